#pragma once

#include "tariffs/TariffRowDialog.h"

#include <deque>
#include <functional>
#include <vector>

namespace morvane::test {

// The row dialog from a script: each answer turns what the dialog was opened with into what OK
// returns, or cancels (an empty function). Unscripted, the dialog is cancelled.
class ScriptedRowDialog : public ITariffRowDialog {
  public:
    using Answer = std::function<TRowDialogValues(TRowDialogValues)>;

    std::optional<TRowDialogValues> Edit(const TRowDialogValues &initial) override {
        opened.push_back(initial);
        if (answers.empty()) return std::nullopt;
        Answer a = std::move(answers.front());
        answers.pop_front();
        if (!a) return std::nullopt;
        return a(initial);
    }

    // OK without changing anything.
    static Answer Ok() {
        return [](TRowDialogValues v) { return v; };
    }
    static Answer Cancel() { return {}; }

    std::deque<Answer> answers;
    std::vector<TRowDialogValues> opened;
};

} // namespace morvane::test
