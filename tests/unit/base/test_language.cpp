/*
 * Runs the choice of the window language through a table of settings and desktop language lists. A
 * setting of "en" or "de" decides alone; otherwise the first listed language that is English or
 * German wins, and English is left when none matches.
 */
#include "base/Language.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

struct LanguageCase {
    const char *name;
    const char *choice;
    // In the order the user prefers them, which decides between two languages the program has.
    QStringList uiLanguages;
    const char *expected;
};

// Region and encoding do not count: "de-AT" and "de_DE.UTF-8" both give "de".
const LanguageCase kLanguageCases[] = {
    {"GermanDesktop", "", {QStringLiteral("de-DE"), QStringLiteral("de")}, "de"},
    {"AustrianDesktop", "", {QStringLiteral("de-AT")}, "de"},
    {"EnglishDesktop", "", {QStringLiteral("en-GB")}, "en"},
    // LANGUAGE=fr:de: French is not there, German is the next the user wants.
    {"FirstLanguageTheProgramHas", "", {QStringLiteral("fr-FR"), QStringLiteral("de")}, "de"},
    {"EnglishBeforeGerman", "", {QStringLiteral("en-US"), QStringLiteral("de-DE")}, "en"},
    {"NoneTheProgramHas", "", {QStringLiteral("fr-FR"), QStringLiteral("it")}, "en"},
    {"CLocale", "", {QStringLiteral("C")}, "en"},
    {"NoLanguages", "", {}, "en"},
    {"PosixSpelling", "", {QStringLiteral("de_DE.UTF-8")}, "de"},
    {"SettingEnglishOnGermanDesktop", "en", {QStringLiteral("de-DE")}, "en"},
    {"SettingGermanOnEnglishDesktop", "de", {QStringLiteral("en-US")}, "de"},
    // A value of a hand-edited file that names no language of the program counts as automatic.
    {"UnknownSettingFollowsDesktop", "fr", {QStringLiteral("de-DE")}, "de"},
};

class UiLanguageTest : public testing::TestWithParam<LanguageCase> {};

} // namespace

TEST_P(UiLanguageTest, PicksTheWindowsLanguage) {
    const LanguageCase &c = GetParam();
    EXPECT_EQ(UiLanguage(QLatin1String(c.choice), c.uiLanguages), QLatin1String(c.expected));
}

// The row's name becomes part of the test's name, so it must be unique and without spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(Base, UiLanguageTest, testing::ValuesIn(kLanguageCases),
                         [](const auto &info) { return std::string(info.param.name); });
