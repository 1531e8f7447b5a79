/*
 * Checks which Qt platform plugin is chosen for a described desktop environment, and which plugins
 * bring up a notice about limits. The environment is passed in as a value, so the rows need
 * neither a display nor changed variables.
 */
#include "platform/DisplaySession.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

struct PlatformCase {
    const char *name;
    TDisplayEnvironment env;
    const char *plugin; // "" leaves the choice to Qt
};

class PlatformChoice : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoice, WaylandWithAnXServerRunsAsX11Client) {
    EXPECT_EQ(ChoosePlatformPlugin(GetParam().env), QString::fromLatin1(GetParam().plugin));
}

const QString kWl = QStringLiteral("wayland-0");
const QString kX = QStringLiteral(":1");

// With Wayland signs present, the X display decides: with kX the answer is xcb, without it
// wayland. Either the Wayland display or the session type is enough, and "Wayland" with a capital
// counts too. A plugin named by the user or a platform argument leaves the choice alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlatformChoice,
    ::testing::Values(
        PlatformCase{"X11Session", {{}, {}, kX, QStringLiteral("x11"), false}, ""},
        PlatformCase{"WaylandWithXWayland", {{}, kWl, kX, QStringLiteral("wayland"), false}, "xcb"},
        PlatformCase{"WaylandDisplayAlone", {{}, kWl, kX, {}, false}, "xcb"},
        PlatformCase{"SessionTypeAloneWithX", {{}, {}, kX, QStringLiteral("Wayland"), false}, "xcb"},
        PlatformCase{"WaylandWithoutX", {{}, kWl, {}, QStringLiteral("wayland"), false}, "wayland"},
        PlatformCase{"UserChoseWayland", {QStringLiteral("wayland"), kWl, kX, {}, false}, ""},
        PlatformCase{"UserChoseOffscreen", {QStringLiteral("offscreen"), kWl, kX, {}, false}, ""},
        PlatformCase{"PlatformArgument", {{}, kWl, kX, {}, true}, ""},
        PlatformCase{"NoDisplayAtAll", {{}, {}, {}, {}, false}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SessionLimits, OnlyANativeWaylandClientIsTold) {
    // Both native Wayland plugin names must give the notice, so a test for "wayland" alone would
    // miss the EGL one.
    for (const char *name : {"wayland", "wayland-egl"}) {
        const QString notice = SessionLimitsNotice(QString::fromLatin1(name));
        EXPECT_TRUE(notice.contains(QLatin1String("\"Always on top\""))) << name;
        EXPECT_TRUE(notice.contains(QLatin1String("position"))) << name;
        EXPECT_TRUE(notice.contains(QLatin1String("\"Jumping\" window"))) << name;
        EXPECT_TRUE(notice.contains(QLatin1String("\"Display in caption\""))) << name;
    }
    for (const char *name : {"xcb", "offscreen", ""})
        EXPECT_TRUE(SessionLimitsNotice(QString::fromLatin1(name)).isEmpty()) << name;
}

} // namespace
