#pragma once

#include "session/NamePrompt.h"

#include <deque>
#include <functional>

namespace morvane::test {

// Answers the name prompt from a script (nothing scripted: Cancel) and records what it offered.
class ScriptedNamePrompt final : public INamePrompt {
  public:
    std::optional<QString> Ask(const QStringList &names, const QString &initial) override {
        offered.push_back(names);
        initials.push_back(initial);
        if (whileOpen) whileOpen();
        if (answers.empty()) return std::nullopt;
        const std::optional<QString> a = answers.front();
        answers.pop_front();
        return a;
    }

    std::deque<std::optional<QString>> answers;
    std::vector<QStringList> offered;
    QStringList initials;
    // Runs while the prompt is "open", for nested ticks.
    std::function<void()> whileOpen;
};

} // namespace morvane::test
