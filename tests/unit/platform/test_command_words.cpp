/*
 * Checks how SplitCommandWords cuts a command line into words. Each row passes one text through it
 * and compares the whole list, covering blanks, both kinds of quotes and backslashes. Characters a
 * shell would expand, such as $ and *, must come through unchanged. A quote left open is tested
 * separately, because it gives an error instead of a list.
 */
#include "platform/CommandWords.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

struct WordsCase {
    const char *name;
    const char *text;
    QStringList words;
};

class CommandWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CommandWords, SplitAsAShellWould) {
    const Result<QStringList> words = SplitCommandWords(QString::fromUtf8(GetParam().text));
    // This has to be an ASSERT: the next check dereferences the result, which needs a value.
    ASSERT_TRUE(words.ok());
    EXPECT_EQ(*words, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CommandWords,
    ::testing::Values(
        WordsCase{"Empty", "", {}},
        WordsCase{"Blanks", "  a \t b  ", {QStringLiteral("a"), QStringLiteral("b")}},
        WordsCase{
            "DoubleQuotesKeepBlanks", "\"a b\" c", {QStringLiteral("a b"), QStringLiteral("c")}},
        WordsCase{"SingleQuotesAreLiteral",
                  "'a \\\" $x' z",
                  {QStringLiteral("a \\\" $x"), QStringLiteral("z")}},
        WordsCase{
            "EscapesInDoubleQuotes", "\"say \\\"hi\\\" \\n\"", {QStringLiteral("say \"hi\" \\n")}},
        WordsCase{"BackslashBlank", "a\\ b", {QStringLiteral("a b")}},
        WordsCase{"EmptyQuotedWord", "a \"\" ''", {QStringLiteral("a"), QString(), QString()}},
        WordsCase{"QuotesJoinAWord", "--name=\"x y\"z", {QStringLiteral("--name=x yz")}},
        WordsCase{"NothingExpanded",
                  "$HOME * ~ `id` ;|",
                  {QStringLiteral("$HOME"), QStringLiteral("*"), QStringLiteral("~"),
                   QStringLiteral("`id`"), QStringLiteral(";|")}},
        WordsCase{"TrailingBackslash", "a\\", {QStringLiteral("a\\")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandWordsErrors, AnOpenQuoteIsAnError) {
    EXPECT_FALSE(SplitCommandWords(QStringLiteral("\"a b")).ok());
    // The apostrophe opens a quote even in the middle of a word, and nothing closes it.
    EXPECT_FALSE(SplitCommandWords(QStringLiteral("it's")).ok());
}

} // namespace
