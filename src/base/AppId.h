#pragma once

#include <QString>

namespace morvane {

// The one reverse-domain name of the program: desktop file, AppStream data, icon, autostart entry.
// It is set once, in the top CMakeLists.txt.
inline QString AppId() { return QStringLiteral(MORVANE_APP_ID); }

} // namespace morvane
