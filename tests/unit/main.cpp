#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

#include <ctime>

int main(int argc, char **argv) {
    // Pinned here as well as in the test properties: gtest_discover_tests keeps only the first
    // entry of an ENVIRONMENT list, and the binary may be run by hand. Tests cross the
    // daylight-saving changes of this zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // Pinned so that no test depends on the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
