#include "platform/LinkPolicy.h"

#include "platform/PreferenceKeys.h"
#include "platform/memory/MemoryPreferences.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace Qt::Literals::StringLiterals;

namespace {

/// What is handed to the desktop for `text`; empty when nothing is.
QByteArray opened(const QString& text, const QString& furtherSchemes = {}) {
    const auto url = LinkPolicy(furtherSchemes).link(text);
    return url ? url->toEncoded() : QByteArray();
}

struct Case {
    const char* name;
    QString text;
    QByteArray opened; ///< empty: refused
};

class Link : public testing::TestWithParam<Case> {};

std::vector<Case> refused(std::initializer_list<std::pair<const char*, QString>> texts) {
    std::vector<Case> cases;
    for (const auto& [name, text] : texts)
        cases.push_back({name, text, {}});
    return cases;
}

std::vector<Case> asItStands(std::initializer_list<std::pair<const char*, QString>> texts) {
    std::vector<Case> cases;
    for (const auto& [name, text] : texts)
        cases.push_back({name, text, text.toUtf8()});
    return cases;
}

const auto nameOf = [](const auto& tested) { return tested.param.name; };

} // namespace

TEST_P(Link, IsOpenedAs) {
    EXPECT_EQ(opened(GetParam().text), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    OfTheWebAndOfMeetingPrograms, Link,
    testing::ValuesIn(asItStands({
        {"Https", u"https://meet.example/a?b=c&d=%7Be%7D#f"_s},
        {"Http", u"http://meet.example:8080/a"_s},
        {"Loopback", u"http://127.0.0.1/a"_s},
        {"Sixth", u"https://[2001:db8::1]/a"_s},
        {"UserInfo", u"https://user:word@meet.example/a"_s},
        {"Tel", u"tel:+49-30-1234"_s},
        {"Zoommtg", u"zoommtg://zoom.example/join?action=join&confno=1"_s},
        {"Zoomus", u"zoomus://zoom.example/join?confno=1"_s},
        {"Msteams", u"msteams:/l/meetup-join/19%3Ameeting_a%40thread.v2/0"_s},
        {"Webex", u"webex://meet.example/a"_s},
        {"Sip", u"sip:room@meet.example;transport=tls"_s},
        {"Sips", u"sips:room@meet.example"_s},
        {"Xmpp", u"xmpp:room@conference.example?join"_s},
        {"Facetime", u"facetime:someone@example.org"_s},
    })),
    nameOf);

INSTANTIATE_TEST_SUITE_P(
    OfAnythingElse, Link,
    testing::ValuesIn(refused({
        {"File", u"file:///etc/passwd"_s},
        {"FileOfAnotherHost", u"file://files.example/a"_s},
        {"Javascript", u"javascript:alert(1)"_s},
        {"Vbscript", u"vbscript:msgbox(1)"_s},
        {"Data", u"data:text/html,x"_s},
        {"ViewSource", u"view-source:https://meet.example/a"_s},
        {"Jar", u"jar:https://meet.example/a.jar!/b"_s},
        {"Filesystem", u"filesystem:https://meet.example/temporary/a"_s},
        {"Blob", u"blob:https://meet.example/1"_s},
        {"Smb", u"smb://files.example/a"_s},
        {"Admin", u"admin:///etc/shadow"_s},
        {"Trash", u"trash:///a"_s},
        {"Qrc", u"qrc:/a"_s},
        {"MsWord", u"ms-word:ofe|u|https://meet.example/a.docx"_s},
        {"MsSettings", u"ms-settings:privacy"_s},
        {"Mailto", u"mailto:a@example.org?attach=/etc/passwd"_s},
        {"Ftp", u"ftp://files.example/a"_s},
        {"Ssh", u"ssh://-oProxyCommand=a/"_s},
        {"Steam", u"steam://run/1"_s},
        {"Apt", u"apt:a"_s},
        {"About", u"about:blank"_s},
    })),
    nameOf);

INSTANTIATE_TEST_SUITE_P(
    ThatLeadsNowhere, Link,
    testing::ValuesIn(refused({
        {"Empty", u""_s},
        {"Blank", u" "_s},
        {"NoScheme", u"meet.example/a"_s},
        {"NoSchemeButSlashes", u"//meet.example/a"_s},
        {"AbsolutePath", u"/etc/passwd"_s},
        {"NoHost", u"https://"_s},
        {"NoHostButAPath", u"https:///etc/passwd"_s},
        {"NoHostButAPort", u"https://:443/a"_s},
        {"NoHostButAUser", u"https://user@/a"_s},
        {"NoSlashes", u"https:meet.example/a"_s},
        {"Backslashes", uR"(https:\\meet.example\a)"_s},
        {"OpenBracket", u"https://[::1"_s},
        {"BlankInTheHost", u"https://meet example/a"_s},
        {"BlankInTheScheme", u"htt ps://meet.example/a"_s},
        {"NoNumber", u"tel:"_s},
        {"NoRoom", u"zoommtg://"_s},
        {"NothingButAQuery", u"msteams:?url=a"_s},
    })),
    nameOf);

INSTANTIATE_TEST_SUITE_P(
    ThatIsADisguise, Link,
    testing::ValuesIn(refused({
        {"LineBreak", u"https://meet.example/a\nb"_s},
        {"CarriageReturn", u"https://meet.example/a\rb"_s},
        {"Tab", u"java\tscript:alert(1)"_s},
        {"TabInThePath", u"https://meet.example/a\tb"_s},
        {"Nul", u"https://meet.example/a"_s + QChar(0) + u"b"_s},
        {"LeadingNul", QChar(0) + u"https://meet.example/a"_s},
        {"Escape", u"https://meet.example/\u001b[2J"_s},
        {"Delete", u"https://meet.example/\u007f"_s},
        {"SecondControls", u"https://meet.example/\u009b2J"_s},
        {"Override", u"https://meet.example/\u202egpj.exe"_s},
        {"OverrideInTheHost", u"https://meet.\u202eexample/a"_s},
        {"OverrideInFront", u"\u202ehttps://meet.example/a"_s},
        {"Isolate", u"https://meet.example/\u2067a\u2069"_s},
        {"Embedding", u"https://meet.example/\u202ba\u202c"_s},
    })),
    nameOf);

INSTANTIATE_TEST_SUITE_P(
    WrittenCarelessly, Link,
    testing::Values(
        Case{"Capitals", u"HTTPS://Meet.Example/A"_s, "https://meet.example/A"},
        Case{"CapitalsOfAProgram", u"ZoomMtg://Zoom.example/a"_s, "zoommtg://zoom.example/a"},
        Case{"CapitalFile", u"FILE:///etc/passwd"_s, ""},
        Case{"CapitalScript", u"JavaScript:alert(1)"_s, ""},
        Case{"LeadingBlank", u" https://meet.example/a"_s, "https://meet.example/a"},
        Case{"BlanksAround", u"\t\u00a0https://meet.example/a \r\n"_s, "https://meet.example/a"},
        Case{"LeadingBlankOfAFile", u" file:///etc/passwd"_s, ""},
        Case{"Bar", u"https://meet.example/a|b"_s, "https://meet.example/a%7Cb"},
        Case{
            "Braces", uR"(https://meet.example/a?context={"Tid":"1"})"_s,
            "https://meet.example/a?context=%7B%22Tid%22:%221%22%7D"},
        Case{"Blank", u"https://meet.example/a b?c d"_s, "https://meet.example/a%20b?c%20d"},
        Case{"Percent", u"https://meet.example/100%"_s, "https://meet.example/100%25"},
        Case{
            "EncodedAlready", u"https://meet.example/%7Ba%20b|"_s,
            "https://meet.example/%7Ba%20b%7C"},
        Case{"OtherLetters", u"https://meet.example/ä"_s, "https://meet.example/%C3%A4"},
        Case{"OtherHost", u"https://bücher.example/"_s, "https://xn--bcher-kva.example/"}),
    nameOf);

TEST(LinkPolicy, MayBeWidened) {
    EXPECT_EQ(opened(u"slack://open?id=1"_s), "");
    EXPECT_EQ(opened(u"slack://open?id=1"_s, u"slack"_s), "slack://open?id=1");
    EXPECT_EQ(opened(u"Slack://open?id=1"_s, u" gotomeeting,\tSLACK "_s), "slack://open?id=1");
    EXPECT_EQ(opened(u"gotomeeting:1"_s, u"gotomeeting, slack"_s), "gotomeeting:1");
    EXPECT_EQ(opened(u"smb://files.example/a"_s, u"slack smb"_s), "smb://files.example/a");
    EXPECT_EQ(opened(u"slacker://open"_s, u"slack"_s), "");
    EXPECT_EQ(opened(u"slack:"_s, u"slack"_s), "");
    EXPECT_EQ(opened(u"https:///a"_s, u"https"_s), "");
}

TEST(LinkPolicy, IsNotWidenedToWhatReadsFilesOrRunsCode) {
    for (const auto& [scheme, text] :
         {std::pair(u"file"_s, u"file:///etc/passwd"_s), std::pair(u"FILE"_s, u"file:///a"_s),
          std::pair(u"javascript"_s, u"javascript:alert(1)"_s),
          std::pair(u"vbscript"_s, u"vbscript:a"_s), std::pair(u"data"_s, u"data:text/html,x"_s),
          std::pair(u"qrc"_s, u"qrc:/a"_s), std::pair(u"admin"_s, u"admin:///etc/shadow"_s),
          std::pair(u"view-source"_s, u"view-source:file:///a"_s),
          std::pair(u"jar"_s, u"jar:file:///a!/b"_s),
          std::pair(u"filesystem"_s, u"filesystem:file:///a"_s),
          std::pair(u"blob"_s, u"blob:null/1"_s)})
        EXPECT_EQ(opened(text, u"slack, "_s + scheme), "") << text.toStdString();
}

TEST(LinkPolicy, RefusesWhatNoProgramCanBeHanded) {
    const QString stem = u"https://meet.example/"_s;
    const QString longest = stem + QString(32 * 1024 - stem.size(), u'a');
    EXPECT_EQ(opened(u" "_s + longest + u" "_s), longest.toUtf8());
    EXPECT_EQ(opened(longest + u'a'), "");
}

TEST(LinkPolicy, JudgesAddressesToo) {
    const LinkPolicy policy;
    EXPECT_TRUE(policy.allows(QUrl(u"https://day.example"_s)));
    EXPECT_FALSE(policy.allows(QUrl(u"https:///a"_s)));
    EXPECT_FALSE(policy.allows(QUrl(u"file:///a"_s)));
    EXPECT_FALSE(policy.allows(QUrl(u"https://[::1"_s)));
    EXPECT_FALSE(policy.allows(QUrl()));
}

TEST(LinkPolicy, IsWhatThePreferencesSayByNow) {
    MemoryPreferences preferences;
    EXPECT_FALSE(linkPolicy(preferences).link(u"slack://open"_s));
    EXPECT_TRUE(preferences.setValue(PreferenceKeys::linkSchemes.name, u"slack"_s));
    EXPECT_TRUE(linkPolicy(preferences).link(u"slack://open"_s));
}
