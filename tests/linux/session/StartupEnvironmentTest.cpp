#include "linux/session/StartupEnvironment.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using namespace lumora;
using tests::ScopedEnvironment;

TEST(StartupEnvironment, PrefersX11WhereverThereIsADisplay) {
    EXPECT_EQ(
        startupOverrides({{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}),
        (Environment{{"QT_QPA_PLATFORM", "xcb;wayland"}}));
    EXPECT_TRUE(startupOverrides({{"WAYLAND_DISPLAY", "wayland-0"}}).isEmpty());
    EXPECT_TRUE(startupOverrides({{"DISPLAY", ""}}).isEmpty());
}

TEST(StartupEnvironment, LeavesTheUsersChoiceOfPlatformAlone) {
    EXPECT_TRUE(startupOverrides({{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}).isEmpty());
}

TEST(StartupEnvironment, KeepsTheGtkThemeAway) {
    const Environment noGtk{
        {"QT_QPA_PLATFORMTHEME", "gnome"}, {"XDG_CURRENT_DESKTOP", "X-Generic"}};
    for (const char* desktop : {"GNOME", "ubuntu:GNOME", "XFCE", "MATE", "X-Cinnamon", "Unity"})
        EXPECT_EQ(startupOverrides({{"XDG_CURRENT_DESKTOP", desktop}}), noGtk) << desktop;
    EXPECT_EQ(
        startupOverrides({{"QT_QPA_PLATFORMTHEME", "gtk3"}, {"XDG_CURRENT_DESKTOP", "GNOME"}}),
        noGtk);
    EXPECT_EQ(
        startupOverrides({{"QT_QPA_PLATFORMTHEME", "gtk3"}, {"XDG_CURRENT_DESKTOP", "sway"}}),
        (Environment{{"QT_QPA_PLATFORMTHEME", "gnome"}}));
}

TEST(StartupEnvironment, KeepsTheGtkThemeAwayWhereOlderVariablesNameTheDesktop) {
    const Environment noGtk{
        {"QT_QPA_PLATFORMTHEME", "gnome"}, {"XDG_CURRENT_DESKTOP", "X-Generic"}};
    EXPECT_EQ(startupOverrides({{"DESKTOP_SESSION", "gnome"}}), noGtk);
    EXPECT_EQ(startupOverrides({{"GNOME_DESKTOP_SESSION_ID", "this-is-deprecated"}}), noGtk);
    EXPECT_TRUE(
        startupOverrides({{"KDE_FULL_SESSION", "true"}, {"DESKTOP_SESSION", "plasma"}}).isEmpty());
    EXPECT_TRUE(
        startupOverrides({{"XDG_CURRENT_DESKTOP", "KDE"}, {"DESKTOP_SESSION", "gnome"}}).isEmpty());
}

TEST(StartupEnvironment, LeavesOtherThemesAlone) {
    EXPECT_TRUE(startupOverrides({{"XDG_CURRENT_DESKTOP", "KDE"}}).isEmpty());
    // But when there is no such theme, the desktop's must not take its place.
    EXPECT_EQ(
        startupOverrides({{"XDG_CURRENT_DESKTOP", "XFCE"}, {"QT_QPA_PLATFORMTHEME", "qt6ct"}}),
        (Environment{{"XDG_CURRENT_DESKTOP", "X-Generic"}}));
}

TEST(StartupEnvironment, GivesTheEnvironmentBack) {
    const ScopedEnvironment theme("QT_QPA_PLATFORMTHEME", "gtk3");
    const ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "GNOME");
    {
        const StartupEnvironment environment;
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORMTHEME"), "gnome");
        EXPECT_EQ(qgetenv("XDG_CURRENT_DESKTOP"), "X-Generic");
    }
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORMTHEME"), "gtk3");
    EXPECT_EQ(qgetenv("XDG_CURRENT_DESKTOP"), "GNOME");
}

TEST(StartupEnvironment, AProxyWithoutASchemeIsAnHttpProxy) {
    EXPECT_EQ(
        completedProxies(
            {{"https_proxy", "proxy.example:3128"},
             {"http_proxy", " 10.0.0.1:3128"},
             {"all_proxy", "user:pass@proxy"},
             {"no_proxy", "example.com"}}),
        (Environment{
            {"https_proxy", "http://proxy.example:3128"},
            {"http_proxy", "http://10.0.0.1:3128"},
            {"all_proxy", "http://user:pass@proxy"}}));
}

TEST(StartupEnvironment, ProxiesInCapitalsCountWhereThereAreNoOthers) {
    EXPECT_EQ(
        completedProxies(
            {{"HTTPS_PROXY", "proxy:3128"},
             {"all_proxy", ""},
             {"ALL_PROXY", "socks5://proxy:1080"},
             {"NO_PROXY", "example.com"}}),
        (Environment{
            {"https_proxy", "http://proxy:3128"},
            {"all_proxy", "socks5://proxy:1080"},
            {"no_proxy", "example.com"}}));
    EXPECT_TRUE(completedProxies({{"https_proxy", "http://proxy:3128"},
                                  {"HTTPS_PROXY", "http://other:3128"},
                                  {"HTTP_PROXY", "http://other:3128"}})
                    .isEmpty());
}

TEST(StartupEnvironment, LeavesProxiesThatNeedNothingAlone) {
    EXPECT_TRUE(completedProxies({{"https_proxy", "socks5://proxy:1080"},
                                  {"http_proxy", "http://proxy:3128"},
                                  {"ALL_PROXY", ""},
                                  {"no_proxy", "*"}})
                    .isEmpty());
}

TEST(StartupEnvironment, CompletesProxiesForGood) {
    const ScopedEnvironment https("https_proxy", "proxy:3128");
    const ScopedEnvironment all("all_proxy", std::nullopt);
    const ScopedEnvironment allInCapitals("ALL_PROXY", "proxy:3129");
    const ScopedEnvironment none("http_proxy", std::nullopt);
    completeProxyVariables();
    EXPECT_EQ(qgetenv("https_proxy"), "http://proxy:3128");
    EXPECT_EQ(qgetenv("all_proxy"), "http://proxy:3129");
    EXPECT_FALSE(qEnvironmentVariableIsSet("http_proxy"));
}
