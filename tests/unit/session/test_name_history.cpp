/*
 * Checks how the list of earlier names changes as names are given, and how that list is kept in an
 * INI file. The table cases call WithName on plain lists, newest name first. The file cases script
 * the prompt's answers, run Query, and then look at the three things it touches: its result, the
 * list it offered and the exact bytes of the file. Each call to Query takes the next scripted
 * answer, so the answers have to be listed in the order of the calls.
 */
#include "session/NameHistory.h"
#include "support/ScriptedNamePrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

QStringList Names(std::initializer_list<const char *> names) {
    QStringList l;
    for (const char *n : names)
        l << QString::fromLatin1(n);
    return l;
}

struct HistoryRow {
    const char *name;
    QStringList before;
    const char *typed;
    QStringList after;
};

class NameHistoryRules : public ::testing::TestWithParam<HistoryRow> {};

// WithName returns a new list and is tested without a file. In the last row ten names are full:
// "new" goes to the top and "10" falls off the end, so the length stays at ten.
TEST_P(NameHistoryRules, KeepsTheListAsTheNamesAreGiven) {
    const HistoryRow &row = GetParam();
    EXPECT_EQ(TNameHistory::WithName(row.before, QString::fromLatin1(row.typed)), row.after);
}

INSTANTIATE_TEST_SUITE_P(
    , NameHistoryRules,
    ::testing::Values(HistoryRow{"FirstName", {}, "Work", Names({"Work"})},
                      HistoryRow{"OlderNameMovesToTheTop", Names({"A", "B", "C"}), "C",
                                 Names({"C", "A", "B"})},
                      HistoryRow{"NoDuplicatesWithoutRegardToCase", Names({"A", "Work"}), "WORK",
                                 Names({"WORK", "A"})},
                      HistoryRow{"EleventhPushesTheOldestOut",
                                 Names({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), "new",
                                 Names({"new", "1", "2", "3", "4", "5", "6", "7", "8", "9"})}),
    [](const auto &info) { return std::string(info.param.name); });

class NameHistoryFile : public ::testing::Test {
  protected:
    // The folder is declared before the path, which is built from it.
    test::TempFolder folder;
    QString path = folder.File(QStringLiteral("morvane.INI"));
    test::ScriptedNamePrompt prompt;
};

// The first answer has to reach the file for the second prompt to offer it, as the history object
// is const. The section and its new entries are added behind the existing one, whose lines must
// stay as they are.
TEST_F(NameHistoryFile, OkStoresTheNameAndOffersItFirstNextTime) {
    folder.Write(QStringLiteral("morvane.INI"), "[Konfiguration]\r\nImmerVorne=0\r\n");
    const TNameHistory history(path);
    prompt.answers = {QStringLiteral("Office"), QStringLiteral("Home")};
    EXPECT_EQ(history.Query(prompt, QString()), QStringLiteral("Office"));
    EXPECT_EQ(history.Query(prompt, QStringLiteral("Was")), QStringLiteral("Home"));
    ASSERT_EQ(prompt.offered.size(), 2u);
    EXPECT_TRUE(prompt.offered[0].isEmpty()) << "the first prompt shows an empty list";
    EXPECT_EQ(prompt.offered[1], Names({"Office"}));
    EXPECT_EQ(prompt.initials[1], QStringLiteral("Was"));
    EXPECT_EQ(folder.Read(QStringLiteral("morvane.INI")),
              "[Konfiguration]\r\nImmerVorne=0\r\n\r\n[History]\r\n0=Home\r\n1=Office\r\n");
}

TEST_F(NameHistoryFile, CancelAndAnEmptyNameLeaveTheFileAlone) {
    const QByteArray before = "[History]\r\n0=Home\r\n1=Office\r\n";
    folder.Write(QStringLiteral("morvane.INI"), before);
    const TNameHistory history(path);
    // nullopt stands for a cancelled prompt and the empty string for OK without a name. The two
    // give different results, but neither may touch the file.
    prompt.answers = {std::nullopt, QString()};
    EXPECT_EQ(history.Query(prompt, QString()), std::nullopt);
    EXPECT_EQ(history.Query(prompt, QString()), QString());
    EXPECT_EQ(prompt.offered[0], Names({"Home", "Office"}));
    EXPECT_EQ(folder.Read(QStringLiteral("morvane.INI")), before);
}

// There is no file at first. The blank answer returns an empty name and stores nothing, so the
// third prompt offers just "home", which " Home " then replaces after trimming.
TEST_F(NameHistoryFile, NamesAreTrimmedBlankOnesIgnoredAndCaseVariantsOne) {
    const TNameHistory history(path);
    prompt.answers = {QStringLiteral("   "), QStringLiteral("home"), QStringLiteral(" Home ")};
    EXPECT_EQ(history.Query(prompt, QString()), QString());
    EXPECT_EQ(history.Query(prompt, QString()), QStringLiteral("home"));
    EXPECT_EQ(history.Query(prompt, QString()), QStringLiteral("Home"));
    EXPECT_EQ(prompt.offered[2], Names({"home"}));
    // The newest spelling wins.
    EXPECT_EQ(folder.Read(QStringLiteral("morvane.INI")), "[History]\r\n0=Home\r\n");
}

// Reading skips the blank entry 2 and drops "home" as a repeat of "Home", keeping the first
// spelling. Storing "Work" then numbers the entries anew, so the old keys 2 and 3 must be gone
// from the file.
TEST_F(NameHistoryFile, AnOlderFilesBlankAndRepeatedNamesAreNotOffered) {
    folder.Write(QStringLiteral("morvane.INI"),
                 "[History]\r\n0=Home\r\n1=home\r\n2=\r\n3=Work\r\n");
    const TNameHistory history(path);
    EXPECT_EQ(history.Names(), Names({"Home", "Work"}));
    prompt.answers = {QStringLiteral("Work")};
    EXPECT_EQ(history.Query(prompt, QString()), QStringLiteral("Work"));
    EXPECT_EQ(folder.Read(QStringLiteral("morvane.INI")), "[History]\r\n0=Work\r\n1=Home\r\n");
}

} // namespace
