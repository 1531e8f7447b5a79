#pragma once

#include <QIcon>

namespace morvane {

// The log viewer's tool-bar pictures, drawn in code on a 16-pixel grid so they stay clean at
// 16 pixels and scale for larger screens.
enum class LogPicture {
    Close,
    SelectLog,
    NewLog,
    Mark,
    Delete,
    Print,
    Clipboard,
    Export,
    Analyzer
};
QIcon LogIcon(LogPicture picture);

} // namespace morvane
