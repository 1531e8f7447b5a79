#pragma once

#include "tariffs/Budget.h"

#include <QString>

#include <optional>

namespace morvane {

// The tariff editor's Budget group: the budget shown and whether the user changed it. A budget
// the user left alone is not written, so the section stays as it stands in the file, byte for
// byte, and a file without one gets none.
class TBudgetFields {
  public:
    void Load(const std::optional<TBudget> &budget);

    const TBudget &Shown() const { return shown_; }
    const QString &LevelsText() const { return levelsText_; }
    bool Edited() const { return edited_; }
    // After the user let the changes go.
    void Discard() { edited_ = false; }

    void SetCycleDay(int day);      // 0 (the month's last day) to 28
    void SetMoneyCap(double cap);   // currency units, 0: none
    void SetDataCap(int megabytes); // 0: none
    // The levels as typed: a text that reads sets them, one that does not keeps those before.
    void SetLevelsText(const QString &text);
    void SetHangUp(bool on);

    // What the save writes: nullopt leaves the file's section as it is.
    std::optional<TBudget> ToSave() const;

  private:
    template <typename T> void Set(T &field, T value);

    TBudget shown_;
    QString levelsText_ = BudgetLevelsText(TBudget{}.levels);
    bool edited_ = false;
};

} // namespace morvane
