/*
 * Walks the text once, character by character, with a small state machine: outside quotes, inside
 * single quotes, inside double quotes. Characters gather in one buffer, which goes to the list at
 * a blank outside quotes or at the end of the text.
 */
#include "platform/CommandWords.h"
#include "base/Shown.h"

namespace morvane {

Result<QStringList> SplitCommandWords(const QString &text) {
    QStringList words;
    QString word;
    // Tells an empty word from no word: a "" b gives three words, the middle one empty, while two
    // blanks in a row give nothing between them.
    bool inWord = false;
    enum { Plain, Single, Double } state = Plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (state) {
        case Plain:
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
                if (inWord) words << word;
                word.clear();
                inWord = false;
            } else if (c == QLatin1Char('\'')) {
                state = Single;
                inWord = true;
            } else if (c == QLatin1Char('"')) {
                state = Double;
                inWord = true;
            } else if (c == QLatin1Char('\\')) {
                // A trailing backslash stands for itself.
                if (i + 1 < text.size()) {
                    // Backslash-newline joins lines in a shell.
                    if (text.at(++i) != QLatin1Char('\n')) word += text.at(i);
                } else {
                    word += c;
                }
                inWord = true;
            } else {
                word += c;
                inWord = true;
            }
            break;
        case Single:
            if (c == QLatin1Char('\''))
                state = Plain;
            else
                word += c;
            break;
        case Double:
            if (c == QLatin1Char('"')) {
                state = Plain;
            } else if (c == QLatin1Char('\\') && i + 1 < text.size() &&
                       QStringLiteral("\"\\$`").contains(text.at(i + 1))) {
                // Takes the escaped character and steps past it, so an escaped quote does not end
                // the quoting. Before other characters the backslash stays.
                word += text.at(++i);
            } else {
                word += c;
            }
            break;
        }
    }
    // The words collected so far are dropped with the error.
    if (state != Plain)
        return Error{QCoreApplication::translate("Morvane", "a quote is not closed")};
    if (inWord) words << word;
    return words;
}

} // namespace morvane
