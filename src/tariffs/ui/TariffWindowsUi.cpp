#include "tariffs/ui/TariffWindowsUi.h"

#include "tariffs/ui/FrmEditor.h"
#include "tariffs/ui/FrmTarif.h"

namespace morvane {

QString ShowTariffEditor(const TTariffWindowContext &context, const std::optional<QString> &name,
                         bool overviewButton, QWidget *parent) {
    TFrmEditor editor(context, nullptr, parent);
    if (overviewButton) {
        editor.Editor().showOverview = [&context, &editor](const QString &shown) {
            ShowTariffOverview(context, shown, false, &editor);
        };
    }
    if (name) editor.Editor().Open(*name);
    editor.Render();
    editor.exec();
    // The loop may have been ended from outside (the program is told to end): the tariff is
    // written all the same, and nothing is asked.
    editor.FormClose(false);
    return editor.Editor().EdtName();
}

void ShowTariffOverview(const TTariffWindowContext &context, const std::optional<QString> &name,
                        bool editorButton, QWidget *parent) {
    TFrmTarif overview(context, parent);
    if (editorButton) {
        overview.Overview().showEditor = [&context, &overview](const QString &shown) {
            return ShowTariffEditor(context, shown, false, &overview);
        };
    }
    if (name) overview.Overview().Open(*name);
    overview.Render();
    overview.exec();
    overview.StoreView();
}

} // namespace morvane
