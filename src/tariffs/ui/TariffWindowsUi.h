#pragma once

#include "tariffs/TariffWindows.h"

#include <QString>

#include <optional>

class QWidget;

namespace morvane {

// The tariff editor, shown modally and gone when it closes. name: the caller's tariff (the
// first entry when it is not in the list); nullopt: the first entry stays, as the menu opens
// it. Without overviewButton its "Tariff Overview" button is disabled. Gives the name of the
// tariff shown last.
QString ShowTariffEditor(const TTariffWindowContext &context, const std::optional<QString> &name,
                         bool overviewButton = true, QWidget *parent = nullptr);

// The tariff overview, likewise; without editorButton its editor button is disabled.
void ShowTariffOverview(const TTariffWindowContext &context, const std::optional<QString> &name,
                        bool editorButton = true, QWidget *parent = nullptr);

} // namespace morvane
