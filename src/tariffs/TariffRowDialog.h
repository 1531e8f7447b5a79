#pragma once

#include <QString>

#include "base/Shown.h"
#include <optional>

namespace morvane {

// What the row dialog (TFrmEditRow) edits: the positions of its up-downs and the day button.
struct TRowDialogValues {
    QString name;
    int from = 0;   // UdVon, 0 to 23
    int to = 24;    // UdBis, 1 to 24
    int price = 0;  // UdCost, 0 to 999
    int per = 60;   // UdPro, 1 to 999
    int cycle = 60; // UdZyklus, 1 to 999
    // 0 RadWT, 1 RadWE, 2 RadTaeglich; nullopt when none of the three is selected.
    std::optional<int> day = 0;
    QString steps; // the row's unit steps as the file holds them (tariffs/UnitSteps.h)
    friend bool operator==(const TRowDialogValues &, const TRowDialogValues &) = default;
};

// The row dialog, shown modally; nullopt when it is cancelled.
class ITariffRowDialog {
  public:
    virtual ~ITariffRowDialog() = default;
    virtual std::optional<TRowDialogValues> Edit(const TRowDialogValues &initial) = 0;
};

// The ranges of the row dialog. The tariff file needs at least one second for the price's
// period and the charge cycle, so the dialog starts both at 1.
struct TRowDialogLimits {
    static constexpr int kFromMin = 0, kFromMax = 23;
    static constexpr int kToMin = 1, kToMax = 24;
    static constexpr int kPriceMax = 999;
    static constexpr int kSecondsMin = 1, kSecondsMax = 999;
    static constexpr int kNameMaxLength = 200; // keeps a row line within 255 characters
};

inline const QString kEntryIncomplete =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Entry incomplete."));
inline const QString kToAfterFrom =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "\"To\" must be after \"From\""));

// The checks of OK in the row dialog, in their order: the message of the first that fails, or
// an empty text.
inline QString CheckRowDialog(const QString &name, const QString &priceText, int from, int to) {
    if (name.isEmpty() || priceText.isEmpty()) return kEntryIncomplete;
    if (to <= from) return kToAfterFrom;
    return {};
}

} // namespace morvane
