#include "companion/agenda/JoinLink.h"

#include "ReadAgenda.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace lumora::companion::tests {

namespace {

const QString zoom = u"https://example.zoom.us/j/123?pwd=a"_s;

// As text; empty: none.
std::string linkOf(const LinkTexts& texts) {
    const auto url = joinLink(texts, {u"talk.example.org"_s});
    return url ? url->toString(QUrl::FullyEncoded).toStdString() : std::string();
}

std::string linkInText(const QString& description) {
    return linkOf({.description = description});
}

std::string linkOfEvent(const QByteArray& lines) {
    const Agenda agenda = readAgenda(calendarOf("DTSTART:20250304T090000Z\r\n" + lines));
    const auto url = agenda.at(0).meetingUrl;
    return url ? url->toString(QUrl::FullyEncoded).toStdString() : std::string();
}

} // namespace

TEST(JoinLink, OfAnEventWithoutLinksIsNone) {
    EXPECT_EQ(linkOf({}), "");
    EXPECT_EQ(linkInText(u"See https://example.org/agenda and bring http cake"_s), "");
}

TEST(JoinLink, IsTheFirstInTheOrderOfPlaces) {
    const auto of = [](int number) { return u"https://zoom.us/j/%1"_s.arg(number); };
    LinkTexts texts{
        .conferences = {of(1)},
        .google = of(2),
        .teams = of(3),
        .outlook = of(4),
        .url = of(5),
        .location = of(6),
        .description = of(7),
        .html = of(8)};
    const auto expect = [&texts](const char* link) { EXPECT_EQ(linkOf(texts), link); };
    expect("https://zoom.us/j/1");
    texts.conferences.clear();
    expect("https://zoom.us/j/2");
    texts.google.clear();
    expect("https://zoom.us/j/3");
    texts.teams.clear();
    expect("https://zoom.us/j/4");
    texts.outlook.clear();
    expect("https://zoom.us/j/5");
    texts.url.clear();
    expect("https://zoom.us/j/6");
    texts.location.clear();
    expect("https://zoom.us/j/7");
    texts.description.clear();
    expect("https://zoom.us/j/8");
}

TEST(JoinLink, ThatAProgramPutThereMayLeadAnywhere) {
    EXPECT_EQ(linkOf({.conferences = {u"https://example.org/x"_s}}), "https://example.org/x");
    EXPECT_EQ(linkOf({.google = u"https://example.org/x"_s}), "https://example.org/x");
    EXPECT_EQ(linkOf({.teams = u"https://example.org/x"_s}), "https://example.org/x");
    EXPECT_EQ(linkOf({.outlook = u"https://example.org/x"_s}), "https://example.org/x");
    EXPECT_EQ(linkOf({.url = u"https://example.org/x"_s}), "");
    EXPECT_EQ(linkOf({.description = u"https://example.org/x"_s}), "");
    EXPECT_EQ(linkOf({.html = u"https://example.org/x"_s}), "");
}

TEST(JoinLink, IsALocationThatIsNothingElse) {
    EXPECT_EQ(linkOf({.location = u" https://example.org/room "_s}), "https://example.org/room");
    EXPECT_EQ(linkOf({.location = u"Room 5, https://example.org/room"_s}), "");
    EXPECT_EQ(linkOf({.location = u"Room 5 ("_s + zoom + u")"_s}), zoom.toStdString());
}

TEST(JoinLink, InATextLeadsToWhereMeetingsAre) {
    for (const QString& link :
         {u"https://meet.google.com/abc-defg-hij"_s, u"https://us02web.zoom.us/my/me"_s,
          u"https://teams.microsoft.com/l/meetup-join/19%3Ameeting/0?context=%7B%7D"_s,
          u"https://teams.microsoft.com/meet/123"_s, u"https://teams.live.com/meet/9"_s,
          u"https://company.webex.com/company/j.php?MTID=m1"_s, u"https://meet.jit.si/Room"_s,
          u"https://8x8.vc/a/b"_s, u"https://whereby.com/me"_s, u"https://app.chime.aws/1"_s,
          u"https://meet.gnome.com/x"_s, u"https://talk.example.org/call/abc"_s,
          u"https://sub.talk.example.org/call/abc"_s}) {
        EXPECT_EQ(linkInText(u"Join: %1 now"_s.arg(link)), link.toStdString());
    }
}

TEST(JoinLink, IsComparedByItsWholeHost) {
    for (const QString& link :
         {u"https://evilzoom.us/j/1"_s, u"https://example.org/?q=zoom.us/j/1"_s,
          u"https://zoom.us.example.org/j/1"_s, u"https://zoom.us@example.org/j/1"_s,
          u"https://zoom.us:secret@zoom.us/j/1"_s, u"https://zoom.us/pricing"_s,
          u"https://teams.microsoft.com/downloads"_s, u"https://nottalk.example.org/x"_s,
          u"https://teams.live.com/l/meetup-join/1"_s}) {
        EXPECT_EQ(linkInText(link), "") << qPrintable(link);
    }
    EXPECT_EQ(linkInText(u"https://ZOOM.US/j/1"_s), "https://zoom.us/j/1");
}

TEST(JoinLink, IsEncryptedUnlessTheUserNamedTheHost) {
    EXPECT_EQ(linkInText(u"http://zoom.us/j/1"_s), "");
    EXPECT_EQ(linkOf({.conferences = {u"http://example.org/x"_s}}), "");
    EXPECT_EQ(linkOf({.conferences = {u"javascript:alert(1)"_s}}), "");
    EXPECT_EQ(linkOf({.conferences = {u"tel:+4930123456"_s, zoom}}), zoom.toStdString());
    EXPECT_EQ(linkInText(u"http://talk.example.org/call/x"_s), "http://talk.example.org/call/x");
}

TEST(JoinLink, EndsWhereItsTextGoesOn) {
    for (const QString& text :
         {u"<%1>"_s, u"(%1)"_s, u"[%1]"_s, u"%1."_s, u"\"%1\""_s, u"see %1, then"_s, u"%1\nnext"_s,
          u"(see %1)."_s, u"<a href=\"%1\">join</a>"_s}) {
        EXPECT_EQ(linkInText(text.arg(zoom)), zoom.toStdString()) << qPrintable(text);
    }
    EXPECT_EQ(linkInText(u"https://meet.jit.si/Room(1)"_s), "https://meet.jit.si/Room(1)");
}

TEST(JoinLink, MayBeTheSecondOfAText) {
    EXPECT_EQ(
        linkInText(u"https://example.org/x https://zoom.us/pricing "_s + zoom), zoom.toStdString());
}

TEST(JoinLink, IsTakenOutOfASafeLinkOnce) {
    const QString wrap =
        u"https://eur01.safelinks.protection.outlook.com/?url=%1&data=05%7C01&reserved=0"_s;
    const auto wrapped = [&wrap](const QString& url) {
        return wrap.arg(QString::fromLatin1(QUrl::toPercentEncoding(url)));
    };
    EXPECT_EQ(linkInText(wrapped(zoom)), zoom.toStdString());
    EXPECT_EQ(linkInText(wrapped(u"https://example.org/"_s)), "");
    EXPECT_EQ(linkInText(wrapped(wrapped(zoom))), "");
    EXPECT_EQ(linkInText(wrapped(u"javascript:alert(1)"_s)), "");
    EXPECT_EQ(
        linkInText(
            u"https://evilsafelinks.protection.outlook.com/?url="_s +
            QString::fromLatin1(QUrl::toPercentEncoding(zoom))),
        "");
}

TEST(JoinLink, IsBounded) {
    EXPECT_EQ(
        linkInText(u"https://zoom.us/j/"_s + QString(3'000, u'1') + u' ' + zoom),
        zoom.toStdString());
    EXPECT_EQ(linkInText(QString(200'000, u' ') + zoom), "");
}

TEST(JoinLink, OfAnEventComesFromItsProperties) {
    EXPECT_EQ(linkOfEvent("URL:https://zoom.us/j/4\r\n"), "https://zoom.us/j/4");
    EXPECT_EQ(linkOfEvent("URL:https://example.org/event\r\n"), "");
    EXPECT_EQ(
        linkOfEvent("X-GOOGLE-CONFERENCE:https://meet.google.com/a?b=1,2\r\n"),
        "https://meet.google.com/a?b=1,2");
    EXPECT_EQ(
        linkOfEvent("X-MICROSOFT-SKYPETEAMSMEETINGURL:https://teams.example/x\r\n"),
        "https://teams.example/x");
    EXPECT_EQ(
        linkOfEvent("X-MICROSOFT-ONLINEMEETINGEXTERNALLINK:https://meet.example/x\r\n"),
        "https://meet.example/x");
    EXPECT_EQ(linkOfEvent("LOCATION:Room\\, https://zoom.us/j/5\r\n"), "https://zoom.us/j/5");
    EXPECT_EQ(
        linkOfEvent("DESCRIPTION:Join\\nhttps://zoom.us/j/6\\nsoon\r\n"), "https://zoom.us/j/6");
    EXPECT_EQ(
        linkOfEvent("DESCRIPTION: \r\nX-ALT-DESC;FMTTYPE=text/html:<a href=\"https:\r\n"
                    " //zoom.us/j/7?a=1&amp;b=2\">Join</a>\\n\r\n"),
        "https://zoom.us/j/7?a=1&b=2");
}

TEST(JoinLink, OfConferencesIsThatWithAPicture) {
    EXPECT_EQ(
        linkOfEvent("CONFERENCE;VALUE=URI;FEATURE=PHONE:tel:+49301234\r\n"
                    "CONFERENCE;VALUE=URI;FEATURE=AUDIO,VIDEO:https://example.org/video\r\n"
                    "CONFERENCE;VALUE=URI;FEATURE=AUDIO:https://example.org/audio\r\n"),
        "https://example.org/video");
    EXPECT_EQ(
        linkOfEvent("CONFERENCE;VALUE=URI;FEATURE=AUDIO;LABEL=Dial:https://example.org/audio\r\n"),
        "https://example.org/audio");
}

} // namespace lumora::companion::tests
