#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace morvane {

// File contents are single-byte Windows-1252 text, as the files of the Windows program were.
// Characters that the code page lacks become '?'.
QByteArray ToCp1252(QStringView text);
QString FromCp1252(QByteArrayView bytes);

} // namespace morvane
