#pragma once

#include "base/Result.h"

#include <QString>

#include <array>

namespace morvane {

// The tariff editor's size and column widths, kept in section Fenster of the settings file.
struct TEditorLayout {
    static constexpr int kColumns = 7;
    int width = 578;
    int height = 523; // with the Budget group below the fields
    std::array<int, kColumns> columns{170, 50, 50, 50, 70, 80, 50};
    friend bool operator==(const TEditorLayout &, const TEditorLayout &) = default;
};

// The designed values where a key is missing or unreadable.
TEditorLayout ReadEditorLayout(const QString &settingsFile);
// Replaces the file as a whole; an error names it.
Status WriteEditorLayout(const QString &settingsFile, const TEditorLayout &layout);

} // namespace morvane
