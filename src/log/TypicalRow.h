#pragma once

#include "platform/RegionalFormats.h"

#include <QStringList>

#include <array>

namespace morvane {

// Texts a typical row shows, column by column, as the list formats them: the widest weekday, a
// date with two-digit day and month, the times and the figures of an ordinary session. The
// columns are sized to them when no widths are stored; the free texts (provider, tariff,
// connection) have none.
std::array<QStringList, 10> TypicalRowTexts(const TFormatSettings &formats);

} // namespace morvane
