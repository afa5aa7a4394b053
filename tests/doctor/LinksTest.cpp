#include "doctor/Links.h"

#include "doctor/DoctorReport.h"
#include "support/Builders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::tests;
using namespace Qt::Literals::StringLiterals;

namespace {

using Verdict = Finding::Verdict;

SessionProbe wholeSession() {
    SessionProbe session;
    session.hasBus = true;
    session.hasTray = true;
    session.trayProcess = u"waybar"_s;
    session.hasNotifications = true;
    session.notificationServer = u"dunst"_s;
    session.notifiesWithActions = true;
    return session;
}

Evidence with(const SessionProbe& session) {
    Evidence evidence;
    evidence.session = session;
    return evidence;
}

} // namespace

TEST(DoctorTray, SaysHowTheTextIsShown) {
    EXPECT_EQ(
        trayLink(with(wholeSession())),
        Finding::ok(u"tray"_s, u"waybar shows symbol and text as one picture"_s));
    Evidence wishful = with(wholeSession());
    wishful.settings[u"label"_s] = u"symbol"_s;
    EXPECT_EQ(trayLink(wishful).found, u"waybar shows the symbol alone"_s);
    wishful.settings[u"label"_s] = u"short"_s;
    EXPECT_EQ(trayLink(wishful).found, u"waybar shows four characters in the symbol's place"_s);
}

TEST(DoctorTray, SaysWhatTheDesktopLacks) {
    Evidence evidence = with(SessionProbe());
    evidence.environment[u"XDG_CURRENT_DESKTOP"_s] = u"GNOME"_s;
    EXPECT_EQ(trayLink(evidence).verdict, Verdict::Warning);
    EXPECT_TRUE(trayLink(evidence).remedy.contains(u"gnome-shell-extension-appindicator"_s));
    EXPECT_EQ(trayLink(Evidence()).verdict, Verdict::Warning);
}

TEST(DoctorBar, SaysWhereItsColourWasRead) {
    Evidence evidence = with(wholeSession());
    EXPECT_EQ(
        barLink(evidence).found, u"It is taken to be dark, by what is usual on this desktop"_s);
    evidence.environment[u"XDG_CURRENT_DESKTOP"_s] = u"LXQt"_s;
    evidence.session->barThemeIsDark = false;
    EXPECT_EQ(barLink(evidence).found, u"It is taken to be light, by the bar's theme"_s);
    evidence.settings[u"barTone"_s] = u"dark"_s;
    EXPECT_EQ(barLink(evidence).found, u"It is taken to be dark, by barTone in the preferences"_s);
}

TEST(DoctorNotifications, NeedAServerWithActions) {
    SessionProbe session = wholeSession();
    EXPECT_EQ(notificationsLink(with(session)).verdict, Verdict::Ok);
    session.notifiesWithActions = false;
    EXPECT_TRUE(notificationsLink(with(session)).remedy.contains(u"lumora join"_s));
    session.hasNotifications = false;
    EXPECT_TRUE(notificationsLink(with(session)).found.contains(u"no reminders"_s));
}

TEST(DoctorLoginItem, IsFineWhereItIsOffOrStartsTheProgram) {
    const auto verdict = [](LoginItemStatus status) {
        Evidence evidence;
        evidence.loginItem = LoginItemEvidence{status, u"~/entry"_s};
        return loginItemLink(evidence).verdict;
    };
    EXPECT_EQ(verdict(LoginItemStatus::NotRegistered), Verdict::Ok);
    EXPECT_EQ(verdict(LoginItemStatus::Enabled), Verdict::Ok);
    EXPECT_EQ(verdict(LoginItemStatus::RequiresApproval), Verdict::Warning);
    EXPECT_EQ(verdict(LoginItemStatus::NotFound), Verdict::Warning);
}

TEST(DoctorDisplay, SaysWhoPlacesThePanel) {
    const auto found = [](const QHash<QString, QString>& environment) {
        Evidence evidence;
        evidence.environment = environment;
        return displayLink(evidence).found;
    };
    EXPECT_EQ(found({}), u"There is none here"_s);
    EXPECT_EQ(found({{u"DISPLAY"_s, u":0"_s}}), u"X11: the panel opens at the label"_s);
    EXPECT_TRUE(
        found({{u"DISPLAY"_s, u":0"_s}, {u"WAYLAND_DISPLAY"_s, u"w"_s}}).contains(u"XWayland"_s));
    const QString native = u"Wayland: the compositor places the panel"_s;
    EXPECT_EQ(found({{u"WAYLAND_DISPLAY"_s, u"w"_s}}), native);
    EXPECT_EQ(
        found(
            {{u"DISPLAY"_s, u":0"_s},
             {u"WAYLAND_DISPLAY"_s, u"w"_s},
             {u"QT_QPA_PLATFORM"_s, u"wayland"_s}}),
        native);
}

TEST(DoctorProxy, IsTheOneThatTheEnvironmentNames) {
    const auto proxy = [](const QString& endpoint, const QHash<QString, QString>& environment) {
        Evidence evidence;
        evidence.settings[u"endpointURL"_s] = endpoint;
        evidence.environment = environment;
        return proxyOnTheWay(evidence);
    };
    const QString there = u"https://day.example/api"_s;
    EXPECT_EQ(proxy(there, {}), QString());
    EXPECT_EQ(proxy(there, {{u"https_proxy"_s, u"me:secret@p.example:81"_s}}), u"p.example:81"_s);
    EXPECT_EQ(proxy(there, {{u"ALL_PROXY"_s, u"socks5://p.example"_s}}), u"p.example"_s);
    for (const QString& exempt : {u"*"_s, u"x, day.example"_s, u".example"_s, u"example"_s})
        EXPECT_EQ(proxy(there, {{u"https_proxy"_s, u"p"_s}, {u"no_proxy"_s, exempt}}), QString())
            << exempt.toStdString();
    EXPECT_EQ(proxy(there, {{u"https_proxy"_s, u"p"_s}, {u"no_proxy"_s, u"y.example"_s}}), u"p"_s);
    EXPECT_EQ(proxy(u"http://127.0.0.1/api"_s, {{u"all_proxy"_s, u"p"_s}}), QString());
}

TEST(DoctorProxy, IsBlamedForWhatIsBeforeIt) {
    using Stage = ServiceProbe::Stage;
    Evidence evidence;
    evidence.settings[u"endpointURL"_s] = u"https://day.example/api"_s;
    EXPECT_EQ(wayTo(evidence), std::nullopt);
    evidence.askedService = true;
    EXPECT_EQ(wayTo(evidence), Stage::NameLookup); // it hangs
    evidence.service = ServiceProbe();
    evidence.service->reached = Stage::Connection;
    EXPECT_EQ(wayTo(evidence), Stage::Connection);
    evidence.environment[u"https_proxy"_s] = u"p.example"_s;
    EXPECT_EQ(wayTo(evidence), Stage::Proxy);
    EXPECT_EQ(nameLink(evidence).verdict, Verdict::NotTried);
    evidence.service->reached = Stage::Tls;
    EXPECT_EQ(wayTo(evidence), Stage::Tls);
    EXPECT_EQ(connectionLink(evidence).found, u"The proxy makes it"_s);
}

TEST(DoctorAddresses, AreWrittenWithoutSecrets) {
    EXPECT_EQ(
        forPeople(QUrl(u"https://me:word@day.example:81/api?key=k#f"_s)),
        u"https://day.example:81/api"_s);
}

TEST(DoctorAnswer, IsJudgedByWhatComesWithAToken) {
    Evidence evidence;
    evidence.askedService = true;
    evidence.service = ServiceProbe();
    evidence.service->reached = ServiceProbe::Stage::Complete;
    evidence.service->status = 401;
    EXPECT_EQ(answerLink(evidence).verdict, Verdict::NotTried);
    evidence.token.emplace();
    evidence.token->status = SecretLookup::Status::Found;
    EXPECT_EQ(answerLink(evidence).found, u"The token is rejected (401)"_s);
    evidence.service->status = 200;
    evidence.service->body = "\n <!DOCTYPE HTML>";
    EXPECT_EQ(answerLink(evidence).found, u"Status 200, an HTML page such as for logging in"_s);
    EXPECT_EQ(briefingLink(evidence).verdict, Verdict::NotTried);
    evidence.service->body = "{}";
    EXPECT_EQ(answerLink(evidence).verdict, Verdict::Warning); // of what type it is stays unsaid
    EXPECT_EQ(briefingLink(evidence).verdict, Verdict::Failed);
    evidence.service->contentType = "application/json; charset=utf-8";
    EXPECT_EQ(answerLink(evidence).verdict, Verdict::Ok);
    evidence.token->isEmpty = true;
    EXPECT_EQ(answerLink(evidence).verdict, Verdict::NotTried);
}

TEST(DoctorClock, IsComparedWithTheServices) {
    Evidence evidence;
    evidence.service = ServiceProbe();
    evidence.service->reached = ServiceProbe::Stage::Complete;
    evidence.service->date = "Tue, 04 Mar 2025 09:30:00 GMT";
    const auto found = [&evidence](std::string_view now) {
        evidence.now = at(now);
        return clockLink(evidence).found;
    };
    EXPECT_EQ(found("2025-03-04T09:31:00Z"), u"It agrees with the service's"_s);
    EXPECT_EQ(found("2025-03-04T09:29:00Z"), u"It agrees with the service's"_s);
    EXPECT_EQ(found("2025-03-04T09:31:01Z"), u"It is 61 s ahead of the service's"_s);
    EXPECT_EQ(found("2025-03-04T08:30:00Z"), u"It is 3600 s behind the service's"_s);
    evidence.service->date = "yesterday";
    EXPECT_EQ(found("2025-03-04T08:30:00Z"), u"The service does not tell its own"_s);
}

TEST(DoctorReport, LeavesTheHostOutOfBugReports) {
    const std::vector<Finding> findings{
        Finding::failed(u"name"_s, u"Nobody knows Day.Example\u001b[2J"_s, u"Ask day.example"_s),
        Finding::notTried(u"TLS"_s)};
    const QByteArray json = doctorJson(findings, u"1.2.3"_s, u"day.example"_s);
    EXPECT_FALSE(json.toLower().contains("day.example"));
    EXPECT_FALSE(json.contains('\x1b'));
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(object.value(u"version"_s), u"1.2.3"_s);
    EXPECT_EQ(object.value(u"links"_s).toArray().at(1)[u"verdict"_s], u"not tried"_s);
    EXPECT_EQ(firstBroken(findings), &findings.front());
    EXPECT_EQ(firstBroken({}), nullptr);
    EXPECT_EQ(
        doctorText(findings), u"failed     name           Nobody knows Day.Example [2J\n"
                              "                          → Ask day.example\n"
                              "not tried  TLS\n"_s);
}
