#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

namespace morvane {

// Splits a parameter text into words as a POSIX shell does for a plain command: blanks separate
// words, '...' keeps everything literally, "..." keeps blanks and lets a backslash escape
// " \ $ `, and a backslash outside quotes keeps the next character. Nothing is expanded. An
// unterminated quote is an error.
Result<QStringList> SplitCommandWords(const QString &text);

} // namespace morvane
