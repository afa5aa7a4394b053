#include "platform/LoopbackHost.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace lumora;
using namespace Qt::Literals::StringLiterals;

namespace {

bool isLoopbackAddress(const QString& url) {
    return isLoopbackHost(QUrl(url).host());
}

} // namespace

TEST(LoopbackHost, ThisComputer) {
    for (const QString& url :
         {u"http://localhost"_s, u"http://LOCALHOST:8080/x"_s, u"http://127.0.0.1"_s,
          u"http://127.255.255.254:1/"_s, u"http://127.1/"_s, u"http://0x7f000001/"_s,
          u"http://2130706433/"_s, u"http://[::1]:8080/"_s, u"http://[0:0:0:0:0:0:0:1]/"_s,
          u"http://user:password@127.0.0.1/"_s})
        EXPECT_TRUE(isLoopbackAddress(url)) << qPrintable(url);
}

TEST(LoopbackHost, NamesHaveNoCase) {
    EXPECT_TRUE(isLoopbackHost(u"LocalHost"_s));
}

TEST(LoopbackHost, AnyOther) {
    for (const QString& url :
         {u"http://example.com"_s, u"http://128.0.0.1"_s, u"http://10.0.0.127"_s,
          u"http://192.168.127.0"_s, u"http://[::2]"_s, u"http://[::]"_s, u"http://0.0.0.0"_s,
          u"http://127.0.0.1.example.com"_s, u"http://127.example.com"_s,
          u"http://localhost.example.com"_s, u"http://notlocalhost"_s,
          u"http://127.0.0.1@example.com"_s, u"http://[fe80::1]"_s, u"http:///x"_s, u"x"_s})
        EXPECT_FALSE(isLoopbackAddress(url)) << qPrintable(url);
    for (const QString& host :
         {QString(), u"127"_s, u"127.0.0"_s, u"127.0.0.256"_s, u"127.0.0."_s, u"127.0.0.1.1"_s,
          u"127.a.b.c"_s, u"127.0.0.-1"_s})
        EXPECT_FALSE(isLoopbackHost(host)) << qPrintable(host);
}
