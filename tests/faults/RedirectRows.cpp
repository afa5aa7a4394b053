#include "faults/Behaviours.h"
#include "faults/FaultTable.h"

using namespace Qt::Literals::StringLiterals;

namespace lumora::tests {

std::vector<FaultRow> redirectRows() {
    const QByteArray found = "302 Found";
    const QByteArray here = "http://127.0.0.1:%1";
    return {
        {"300", serverError(300), 1, 1, answers("300 Multiple Choices")},
        {"300 with a place", serverError(300), 1, 1, redirects("300 Multiple Choices", "/good")},
        {"304", serverError(304), 1, 1, answers("304 Not Modified")},
        {"304 with a place", serverError(304), 1, 1, redirects("304 Not Modified", "/good")},
        {"305", serverError(305), 1, 1, redirects("305 Use Proxy", "/good")},
        {"306", serverError(306), 1, 1, redirects("306 Switch Proxy", "/good")},
        {"309", serverError(309), 1, 1, redirects("309 Odd", "/good")},
        {"399", serverError(399), 1, 1, answers("399 Odd")},

        {"301 within the origin", loaded(), 1, 2, redirects("301 Moved Permanently", "/good")},
        {"302 within the origin", loaded(), 1, 2, redirects(found, "/good")},
        {"303 within the origin", loaded(), 1, 2, redirects("303 See Other", "/good")},
        {"307 within the origin", loaded(), 1, 2, redirects("307 Temporary Redirect", "/good")},
        {"308 within the origin", loaded(), 1, 2, redirects("308 Permanent Redirect", "/good")},
        {"302 over TLS", loaded(), 1, 2, overTls(redirects(found, "/good"))},
        {"302 to the whole address", loaded(), 1, 2, redirects(found, here + "/good")},
        {"302 without a scheme", loaded(), 1, 2, redirects(found, "//127.0.0.1:%1/good")},
        {"302 to a neighbour", loaded(), 1, 2, redirects(found, "../good")},
        {"302 to a part of the page", loaded(), 1, 2, redirects(found, "/good#part")},

        {"301 to nowhere", serverError(301), 1, 1, answers("301 Moved Permanently")},
        {"302 to an empty place", serverError(302), 1, 1, redirects(found, "")},
        {"302 to no address", serverError(302), 1, 1,
         redirects(found, "http://127.0.0.1:99999/good")},
        {"302 to a script", serverError(302), 1, 1, redirects(found, "javascript:alert(1)")},
        {"302 to a file", serverError(302), 1, 1, redirects(found, "file:///etc/passwd")},
        {"302 to another protocol", serverError(302), 1, 1,
         redirects(found, "ftp://127.0.0.1:%1/good")},
        {"301 to another name", serverError(301), 1, 1,
         redirects("301 Moved Permanently", "http://localhost:%1/good")},
        {"302 to another host", serverError(302), 1, 1,
         redirects(found, "https://nobody.invalid/good")},
        {"303 to another port", serverError(303), 1, 1,
         redirects("303 See Other", "http://127.0.0.1:1/good")},
        {"302 to another host without a scheme", serverError(302), 1, 1,
         redirects(found, "//nobody.invalid/good")},
        {"302 to a host behind a name", serverError(302), 1, 1,
         redirects(found, "http://127.0.0.1:%1@nobody.invalid/good")},
        {"302 with a backslash", serverError(302), 1, 1,
         redirects(found, "/\\nobody.invalid/good")},
        {"307 into TLS", serverError(307), 1, 1,
         redirects("307 Temporary Redirect", "https://127.0.0.1:%1/good")},
        {"308 out of TLS", serverError(308), 1, 1,
         overTls(redirects("308 Permanent Redirect", here + "/good"))},

        {"302 with a name and a password", loaded(), 1, 2,
         redirects(found, "http://name:word@127.0.0.1:%1/good")},
        {"a redirect in a circle", serverError(302), 1, 21, redirects(found, "/api/briefing")},
        {"an error behind a redirect", serverError(503), 3, 6, leadsTo(answers("503 Busy"))},
        {"a reset behind a redirect", closed(), 3, 6, leadsTo(saysAndResets(""))},
        {"a refusal behind a redirect", failed(u"Gone"_s), 1, 2,
         leadsTo(answers("404 No", R"({"error":"Gone"})"))},
        {"silence behind a redirect", timedOut(), 3, 6, leadsTo(saysAndWaits(""))},
        {"a body without end before a redirect", invalid(), 1, 1,
         floods("HTTP/1.1 302 Found\r\nLocation: /good\r\n\r\n", " ")},
        {"two places", loaded(), 1, 2, redirects(found, "/good\r\nLocation: //nobody.invalid/")},
    };
}

} // namespace lumora::tests
