/*
 * Reads and writes the tariff editor's window size and column widths in the settings file. Both
 * directions load the whole document first: reading overlays its values on the designed defaults,
 * and writing changes only the layout keys before saving everything back.
 */
#include "tariffs/EditorLayout.h"

#include "platform/ProfileFile.h"

namespace morvane {

namespace {
const QString kFenster = QStringLiteral("Fenster");
// Columns count from 0, so the keys run from Editor_Row0 to Editor_Row6.
QString ColumnKey(int i) { return QStringLiteral("Editor_Row%1").arg(i); }
} // namespace

TEditorLayout ReadEditorLayout(const QString &settingsFile) {
    TEditorLayout layout;
    const TProfileFile file(settingsFile);
    auto loaded = file.Load();
    // A file that does not load yields the defaults, without an error to the caller.
    if (!loaded) return layout;
    const TProfileDocument &doc = *loaded;
    layout.width = doc.ReadInteger(kFenster, QStringLiteral("Editor_Width"), layout.width);
    layout.height = doc.ReadInteger(kFenster, QStringLiteral("Editor_Height"), layout.height);
    for (int i = 0; i < TEditorLayout::kColumns; ++i)
        layout.columns[i] = doc.ReadInteger(kFenster, ColumnKey(i), layout.columns[i]);
    return layout;
}

Status WriteEditorLayout(const QString &settingsFile, const TEditorLayout &layout) {
    const TProfileFile file(settingsFile);
    auto loaded = file.Load();
    // Stops before saving, so a file that could not be loaded is not overwritten with the layout
    // alone.
    if (!loaded) return Error{loaded.error()};
    TProfileDocument &doc = loaded.value();
    doc.WriteInteger(kFenster, QStringLiteral("Editor_Width"), layout.width);
    doc.WriteInteger(kFenster, QStringLiteral("Editor_Height"), layout.height);
    for (int i = 0; i < TEditorLayout::kColumns; ++i)
        doc.WriteInteger(kFenster, ColumnKey(i), layout.columns[i]);
    return file.Save(*loaded);
}

} // namespace morvane
