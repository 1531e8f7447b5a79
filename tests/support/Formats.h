/*
 * Gives tests the US English and German formats under short names.
 */
#pragma once

#include "platform/RegionalFormats.h"

namespace morvane::test {

inline TFormatSettings EnUs() { return TFormatSettings::EnUs(); }
inline TFormatSettings DeDe() { return TFormatSettings::DeDe(); }

} // namespace morvane::test
