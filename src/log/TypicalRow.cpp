/*
 * Builds sample texts per log column with the formatters the viewed log uses, so they follow the
 * regional formats.
 */
#include "log/TypicalRow.h"

#include "log/LogFile.h"

namespace morvane {

std::array<QStringList, 10> TypicalRowTexts(const TFormatSettings &formats) {
    std::array<QStringList, 10> texts;
    // Every day name goes in, as the widest differs by language.
    texts[0] = formats.shortDayNames;
    texts[1] = {formats.ShortDate(QDate(2026, 12, 28))};
    texts[2] = {formats.ClockText(QTime(23, 58, 48))};
    texts[3] = texts[2];
    texts[4] = {TLogFile::FormatDuration(8 * 3600 + 59 * 60 + 58, true, formats.timeSeparator)};
    texts[7] = {QStringLiteral("888")};
    // The fee is in cents: 8888 means 88.88.
    texts[8] = {TLogFile::ShortestFeeText(8888, formats.decimalSeparator)};
    return texts;
}

} // namespace morvane
