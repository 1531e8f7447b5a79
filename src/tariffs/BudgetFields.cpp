/*
 * Keeps the budget being edited: Load fills it, the setters normalise input and mark real changes,
 * and ToSave hands it out only once marked. Setting a value back to the loaded one does not clear
 * the mark; Load and Discard do.
 */
#include "tariffs/BudgetFields.h"

#include <algorithm>
#include <cmath>

namespace morvane {

void TBudgetFields::Load(const std::optional<TBudget> &budget) {
    shown_ = budget.value_or(TBudget{});
    levelsText_ = BudgetLevelsText(shown_.levels);
    edited_ = false;
}

template <typename T> void TBudgetFields::Set(T &field, T value) {
    // Compares the normalised value, so entering 40 while day 28 is shown changes nothing.
    if (field == value) return;
    field = value;
    edited_ = true;
}

void TBudgetFields::SetCycleDay(int day) {
    Set(shown_.cycleDay, std::clamp(day, TBudget::kLastDay, TBudget::kMaxCycleDay));
}

void TBudgetFields::SetMoneyCap(double cap) {
    // Cents, as the file keeps them.
    Set(shown_.moneyCap, std::isfinite(cap) && cap > 0 ? std::round(cap * 100) / 100 : 0.0);
}

void TBudgetFields::SetDataCap(int megabytes) { Set(shown_.dataCapMb, std::max(megabytes, 0)); }

void TBudgetFields::SetLevelsText(const QString &text) {
    // Compares text, not levels, so an added blank already counts as an edit.
    if (text == levelsText_) return;
    levelsText_ = text;
    edited_ = true;
    const auto levels = ParseBudgetLevels(text);
    if (levels && !levels->isEmpty()) shown_.levels = *levels;
}

void TBudgetFields::SetHangUp(bool on) { Set(shown_.hangUp, on); }

std::optional<TBudget> TBudgetFields::ToSave() const {
    if (!edited_) return std::nullopt;
    return shown_;
}

} // namespace morvane
