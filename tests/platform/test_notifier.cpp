/*
 * Checks that a notification which no desktop service takes reaches the fallback callback. One
 * test runs on a private bus, where the fallback comes later through the event loop; the other
 * uses a connection that was never opened.
 */
#include "PrivateBus.h"
#include "desktop/linux/DbusNotifier.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

// Where no notification service runs, the notification becomes the fallback's message, and the
// call waits for nothing meanwhile.
TEST(DbusNotifier, WithoutAServiceTheFallbackShowsIt) {
    test::PrivateBus bus;
    ASSERT_TRUE(bus.Ok());
    QStringList shown;
    TDbusNotifier notifier(bus.Bus(), QStringLiteral("Morvane Pro"),
                           [&](const QString &summary, const QString &body) {
                               shown << summary + QLatin1Char('|') + body;
                           });
    notifier.Notify(QStringLiteral("Budget: 80 % reached"), QStringLiteral("Isp: 24.00"));
    EXPECT_TRUE(shown.isEmpty()); // not inside the call
    ASSERT_TRUE(test::WaitUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Budget: 80 % reached|Isp: 24.00")});
}

TEST(DbusNotifier, WithoutABusTheFallbackShowsItAtOnce) {
    QStringList shown;
    // QDBusConnection built from a name that was never connected is a disconnected object. With no
    // reply to wait for, the fallback must already have run when Notify returns.
    TDbusNotifier notifier(QDBusConnection(QStringLiteral("no-such-bus")), QStringLiteral("x"),
                           [&](const QString &summary, const QString &) { shown << summary; });
    notifier.Notify(QStringLiteral("s"), QStringLiteral("b"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("s")});
}

} // namespace
