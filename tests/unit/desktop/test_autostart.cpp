/*
 * Checks that switching autostart on and off writes and removes a desktop entry below a given
 * configuration folder, and how the program path is escaped in it. Each test that touches files
 * has a temporary folder of its own, so the user's real autostart entries stay untouched. The
 * state is read back from the file, which the desktop may have changed in the meantime.
 */
#include "desktop/Autostart.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace morvane;
using morvane::test::TempFolder;

namespace {

const QString kId = QStringLiteral("org.example.Test");

} // namespace

TEST(Autostart, OnWritesTheEntryAndOffRemovesIt) {
    TempFolder config;
    const TAutostart autostart(config.Path(), kId, QStringLiteral("/usr/bin/morvane"));
    EXPECT_EQ(autostart.EntryPath(),
              config.File(QStringLiteral("autostart/org.example.Test.desktop")));
    EXPECT_FALSE(autostart.Enabled());
    // Off without an entry is no error.
    EXPECT_TRUE(autostart.SetEnabled(false).ok());

    // The autostart folder is made when missing; on twice keeps one entry.
    ASSERT_TRUE(autostart.SetEnabled(true).ok());
    ASSERT_TRUE(autostart.SetEnabled(true).ok());
    EXPECT_TRUE(autostart.Enabled());
    const QByteArray text = config.Read(QStringLiteral("autostart/org.example.Test.desktop"));
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n")) << text.constData();
    // The line breaks on both sides make each key match as a whole line, so an Exec with further
    // arguments would fail.
    for (const char *line : {"\nType=Application\n", "\nExec=/usr/bin/morvane\n",
                             "\nIcon=org.example.Test\n", "\nName=Morvane Pro\n"})
        EXPECT_TRUE(text.contains(line)) << line;

    ASSERT_TRUE(autostart.SetEnabled(false).ok());
    EXPECT_FALSE(autostart.Enabled());
    EXPECT_FALSE(config.Exists(QStringLiteral("autostart/org.example.Test.desktop")));
}

TEST(Autostart, AnEntryTheDesktopHidSwitchesItOff) {
    TempFolder config;
    const TAutostart autostart(config.Path(), kId, QStringLiteral("/usr/bin/morvane"));
    ASSERT_TRUE(autostart.SetEnabled(true).ok());
    QFile f(autostart.EntryPath());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("Hidden = true\n");
    f.close();
    // The file is still there, so Enabled has to look at its content, and has to accept spaces
    // around the equals sign.
    EXPECT_FALSE(autostart.Enabled());
    // On again writes the whole entry anew.
    ASSERT_TRUE(autostart.SetEnabled(true).ok());
    // This fails if switching on leaves an existing file as it is, because the Hidden line would
    // survive.
    EXPECT_TRUE(autostart.Enabled());
}

TEST(Autostart, AFolderThatCannotBeMadeIsAnError) {
    TempFolder config;
    // A plain file takes the name the folder needs, which makes creating the folder fail whatever
    // rights the test runs with.
    config.Write(QStringLiteral("autostart"), "a file, not a folder");
    const TAutostart autostart(config.Path(), kId, QStringLiteral("/usr/bin/morvane"));
    const Status s = autostart.SetEnabled(true);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().contains(config.File(QStringLiteral("autostart"))))
        << qPrintable(s.error());
}

struct ExecRow {
    const char *name;
    QString program;
    QString exec;
};

class AutostartExec : public ::testing::TestWithParam<ExecRow> {};

// A path with spaces or shell characters must reach the launcher as one program name.
TEST_P(AutostartExec, QuotesAndEscapesThePath) {
    EXPECT_EQ(TAutostart::ExecValue(GetParam().program), GetParam().exec);
}

// Two layers of escaping add up. Inside quotes a dollar, quote, backtick or backslash gets a
// backslash, and then each backslash is doubled for the file's string syntax: one backslash in the
// path becomes two, then four. A percent sign is doubled because it starts a field code, and needs
// no quotes.
INSTANTIATE_TEST_SUITE_P(
    Autostart, AutostartExec,
    ::testing::Values(
        ExecRow{"Plain", QStringLiteral("/usr/bin/morvane"), QStringLiteral("/usr/bin/morvane")},
        ExecRow{"Space", QStringLiteral("/opt/My Apps/morvane"),
                QStringLiteral("\"/opt/My Apps/morvane\"")},
        ExecRow{"Semicolon", QStringLiteral("/a;rm -rf ~/morvane"),
                QStringLiteral("\"/a;rm -rf ~/morvane\"")},
        ExecRow{"Dollar", QStringLiteral("/a$HOME/morvane"),
                QStringLiteral("\"/a\\\\$HOME/morvane\"")},
        ExecRow{"Quote", QStringLiteral("/a\"b/morvane"), QStringLiteral("\"/a\\\\\"b/morvane\"")},
        ExecRow{"Backslash", QStringLiteral("/a\\b/morvane"),
                QStringLiteral("\"/a\\\\\\\\b/morvane\"")},
        ExecRow{"Backtick", QStringLiteral("/a`id`/morvane"),
                QStringLiteral("\"/a\\\\`id\\\\`/morvane\"")},
        ExecRow{"Percent", QStringLiteral("/a%f/morvane"), QStringLiteral("/a%%f/morvane")},
        ExecRow{"Newline", QStringLiteral("/a\nb/morvane"), QStringLiteral("\"/a\\nb/morvane\"")}),
    [](const auto &info) { return std::string(info.param.name); });
