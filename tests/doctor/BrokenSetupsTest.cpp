#include "support/Fixtures.h"
#include "support/ProgramHarness.h"
#include "support/RealKeyring.h"
#include "support/ScriptedServer.h"
#include "support/TestCertificates.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QSslServer>

#include <gmock/gmock.h>

using namespace lumora::tests;
using namespace Qt::Literals::StringLiterals;
using testing::HasSubstr;

namespace {

const QByteArray usersToken = "tell-this-to-no-bug-tracker";
const QByteArray asJson = "Content-Type: application/json\r\n";

/// What the doctor says of one link.
struct Said {
    QString verdict;
    QString found;
    QString remedy;
};

/// A user with a token in the keyring and a service that works, until a test breaks one of it.
class BrokenSetups : public testing::Test {
protected:
    void SetUp() override {
        keyring.startUnlocked();
        ASSERT_TRUE(storeToken(keyring, usersToken));
        server = std::make_unique<ScriptedServer>(briefing());
        useEndpoint(server->url(u"/api/briefing"_s).toString());
    }

    static ScriptedServer::Script briefing() {
        return ScriptedServer::always(
            ScriptedServer::answer("200 OK", fixture(u"briefing-full.json"_s), asJson));
    }

    void useEndpoint(const QString& endpoint) {
        lumora.writePreferences({{u"endpointURL"_s, endpoint}});
    }

    void serve(const QByteArray& status, const QByteArray& body, const QByteArray& head = asJson) {
        server = std::make_unique<ScriptedServer>(
            ScriptedServer::always(ScriptedServer::answer(status, body, head)));
        useEndpoint(server->url(u"/api/briefing"_s).toString());
    }

    /// Serves over TLS with such a certificate. Whom the user trusts is left to the test.
    void serveWith(TestCertificates::Server kind) {
        certificates = std::make_unique<TestCertificates>(kind);
        auto listener = std::make_unique<QSslServer>();
        listener->setSslConfiguration(certificates->serverConfiguration());
        server = std::make_unique<ScriptedServer>(briefing(), std::move(listener));
        useEndpoint(server->url(u"/api/briefing"_s, u"https"_s).toString());
    }

    void trustTheAuthority() {
        lumora.setVariable(u"SSL_CERT_FILE"_s, certificates->authorityFile());
    }

    void consult() {
        outcome = lumora.run({u"doctor"_s, u"--json"_s});
        EXPECT_EQ(outcome.out.count('\n'), 1) << outcome.out.toStdString();
        EXPECT_FALSE((outcome.out + outcome.err).contains(usersToken));
        links = QJsonDocument::fromJson(outcome.out).object().value(u"links"_s).toArray();
        EXPECT_EQ(links.size(), 16);
    }

    Said said(const QString& link) const {
        for (const QJsonValue entry : links) {
            if (entry[u"link"_s] == link)
                return {
                    entry[u"verdict"_s].toString(), entry[u"found"_s].toString(),
                    entry[u"remedy"_s].toString()};
        }
        ADD_FAILURE() << "no link " << link.toStdString();
        return {};
    }

    /// Has the doctor look, and expects this to be the first broken link.
    void expectFirstBroken(const QString& link, const char* found, const char* remedy) {
        consult();
        EXPECT_EQ(outcome.exitCode, 1);
        for (const QJsonValue entry : links) {
            if (entry[u"verdict"_s] != u"failed"_s)
                continue;
            EXPECT_EQ(entry[u"link"_s], link);
            EXPECT_THAT(entry[u"found"_s].toString().toStdString(), HasSubstr(found));
            EXPECT_THAT(entry[u"remedy"_s].toString().toStdString(), HasSubstr(remedy));
            EXPECT_TRUE(outcome.err.startsWith("lumora: " + link.toUtf8() + ": "))
                << outcome.err.toStdString();
            return;
        }
        ADD_FAILURE() << "nothing is broken: " << outcome.out.toStdString();
    }

    ProgramHarness lumora;
    RealKeyring keyring{lumora.sessionBus()};
    std::unique_ptr<TestCertificates> certificates;
    std::unique_ptr<ScriptedServer> server;
    ProgramHarness::Outcome outcome;
    QJsonArray links;
};

} // namespace

TEST_F(BrokenSetups, OneThatIsWholeIsFine) {
    consult();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.err, "");
    for (const QString& link :
         {u"preferences"_s, u"endpoint"_s, u"token"_s, u"proxy"_s, u"name"_s, u"connection"_s,
          u"TLS"_s, u"answer"_s, u"briefing"_s, u"clock"_s})
        EXPECT_EQ(said(link).verdict, u"ok"_s) << link.toStdString();
    EXPECT_EQ(server->requests().size(), 1);
    EXPECT_EQ(header(server->requests().value(0), "X-Api-Key"), usersToken);
    EXPECT_EQ(said(u"display"_s).verdict, u"warning"_s); // there is none, and it works all the same
}

TEST_F(BrokenSetups, PeopleReadALineForEachLink) {
    serve("401 Unauthorized", "{}");
    outcome = lumora.run({u"doctor"_s});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.out.contains("\nok         token          It is in "));
    EXPECT_TRUE(outcome.out.contains("\nfailed     answer         The token is rejected (401)\n"
                                     "                          → Save the token "))
        << outcome.out.toStdString();
    EXPECT_TRUE(outcome.out.contains("\nnot tried  briefing\n"));
    EXPECT_EQ(outcome.err, "lumora: answer: The token is rejected (401)\n");
    EXPECT_FALSE(outcome.out.contains(usersToken));
}

TEST_F(BrokenSetups, WithoutPreferences) {
    ASSERT_TRUE(QFile::remove(lumora.preferencesPath()));
    expectFirstBroken(u"endpoint"_s, "No address is set", "into the settings");
    EXPECT_EQ(said(u"preferences"_s).verdict, u"warning"_s);
    EXPECT_EQ(said(u"connection"_s).verdict, u"not tried"_s);
}

TEST_F(BrokenSetups, WithPreferencesThatAreNone) {
    QFile file(lumora.preferencesPath());
    ASSERT_TRUE(file.open(QFile::WriteOnly));
    file.write("{ endpoint }\n");
    file.close();
    expectFirstBroken(u"preferences"_s, "no INI file", "Mend it in an editor");
}

TEST_F(BrokenSetups, WithoutAScheme) {
    useEndpoint(u"day.example/api/briefing"_s);
    expectFirstBroken(u"endpoint"_s, "no https address", "from https:// on");
}

TEST_F(BrokenSetups, WithATokenThatWouldGoUnencrypted) {
    useEndpoint(u"http://day.example/api/briefing"_s);
    expectFirstBroken(u"endpoint"_s, "must start with https://", "from https:// on");
    EXPECT_FALSE(outcome.out.contains("day.example"));
}

TEST_F(BrokenSetups, WithoutATokenInTheKeyring) {
    ASSERT_TRUE(keyring.secretTool(
        {u"clear"_s, u"service"_s, u"com.lumora.app"_s, u"account"_s, u"briefingToken"_s}));
    expectFirstBroken(u"token"_s, "There is none", "Save the token");
    EXPECT_EQ(said(u"connection"_s).verdict, u"ok"_s);
    EXPECT_EQ(said(u"answer"_s).verdict, u"not tried"_s);
}

TEST_F(BrokenSetups, WithALockedKeyring) {
    keyring.lock();
    expectFirstBroken(u"token"_s, "locked", "Unlock it");
}

TEST_F(BrokenSetups, WithoutAKeyring) {
    keyring.kill();
    expectFirstBroken(u"token"_s, "", "Install and start a keyring");
}

TEST_F(BrokenSetups, WithoutASessionBus) {
    lumora.setVariable(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/bus"_s);
    expectFirstBroken(u"token"_s, "no session bus", "DBUS_SESSION_BUS_ADDRESS");
}

TEST_F(BrokenSetups, WithAProxyThatIsGone) {
    useEndpoint(u"https://day.invalid/api/briefing"_s);
    lumora.setVariable(u"https_proxy"_s, u"http://me:hidden@127.0.0.1:1"_s);
    expectFirstBroken(u"proxy"_s, "127.0.0.1:1", "Correct https_proxy");
    EXPECT_EQ(said(u"name"_s).verdict, u"not tried"_s);
    EXPECT_FALSE(outcome.out.contains("hidden"));
}

TEST_F(BrokenSetups, WithAProxyThatRefuses) {
    const ScriptedServer proxy(ScriptedServer::always("HTTP/1.1 403 No\r\n\r\n"));
    useEndpoint(u"https://day.invalid/api/briefing"_s);
    lumora.setVariable(u"https_proxy"_s, proxy.url({}).toString());
    expectFirstBroken(u"proxy"_s, "403", "no_proxy");
}

TEST_F(BrokenSetups, WithANameThatNobodyKnows) {
    useEndpoint(u"https://user:pass@day.invalid/api/briefing?key=hidden"_s);
    expectFirstBroken(u"name"_s, "", "host's name is written right");
    EXPECT_FALSE(outcome.out.contains("day.invalid")); // it is for a bug report
    EXPECT_FALSE(outcome.out.contains("hidden"));
    EXPECT_FALSE(outcome.out.contains("pass@"));
}

TEST_F(BrokenSetups, WithAServiceThatDoesNotRun) {
    server.reset();
    expectFirstBroken(
        u"connection"_s, "Nobody takes connections at port", "whether the service runs");
}

TEST_F(BrokenSetups, WithACertificateByNobodyKnown) {
    serveWith(TestCertificates::Server::Valid);
    expectFirstBroken(u"TLS"_s, "nobody whom this computer trusts", "SSL_CERT_FILE");
}

TEST_F(BrokenSetups, WithACertificateThatHasExpired) {
    serveWith(TestCertificates::Server::Expired);
    trustTheAuthority();
    expectFirstBroken(u"TLS"_s, "has expired", "Renew");
}

TEST_F(BrokenSetups, WithACertificateForAnotherName) {
    serveWith(TestCertificates::Server::OtherHost);
    trustTheAuthority();
    expectFirstBroken(u"TLS"_s, "for another name", "Use the name");
}

TEST_F(BrokenSetups, WithALogInBeforeTheService) {
    serve("200 OK", "<!DOCTYPE html><title>Log in</title>", "Content-Type: text/html\r\n");
    expectFirstBroken(u"answer"_s, "an HTML page such as for logging in", "Exempt");
    serve("302 Found", "", "Location: https://login.example/?next=hidden\r\n");
    expectFirstBroken(u"answer"_s, "leads to https://login.example/", "Exempt");
    EXPECT_FALSE(outcome.out.contains("hidden"));
}

TEST_F(BrokenSetups, WithAServiceThatFails) {
    serve("503 Service Unavailable", "{}");
    expectFirstBroken(u"answer"_s, "Status 503", "service's log");
}

TEST_F(BrokenSetups, WithABriefingThatIsNone) {
    QByteArray body = fixture(u"briefing-full.json"_s);
    serve("200 OK", body.replace("\"eventsToday\"", "\"events\""));
    expectFirstBroken(u"briefing"_s, "eventsToday", "lumora check");
}

TEST_F(BrokenSetups, WithAClockThatIsWrong) {
    serve(
        "200 OK", fixture(u"briefing-full.json"_s),
        asJson + "Date: Tue, 04 Mar 2025 09:30:00 GMT\r\n");
    consult();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(said(u"clock"_s).verdict, u"warning"_s);
    EXPECT_TRUE(said(u"clock"_s).found.contains(u"ahead of the service's"_s));
}

TEST_F(BrokenSetups, WhereEverythingHangs) {
    QTemporaryDir folder;
    QLocalServer bus; // takes connections, and nothing more
    ASSERT_TRUE(bus.listen(folder.filePath(u"bus"_s)));
    const QString address = u"unix:path="_s + folder.filePath(u"bus"_s);
    lumora.setVariable(u"DBUS_SESSION_BUS_ADDRESS"_s, address);
    lumora.setVariable(u"DBUS_SYSTEM_BUS_ADDRESS"_s, address);
    server = std::make_unique<ScriptedServer>([](QTcpSocket&, const QByteArray&) {});
    useEndpoint(server->url(u"/api/briefing"_s).toString());
    QElapsedTimer timer;
    timer.start();
    expectFirstBroken(u"token"_s, "", "Restart your keyring");
    EXPECT_LT(timer.elapsed(), 10'000);
    EXPECT_EQ(said(u"answer"_s).found, u"It does not come in time"_s);
}
