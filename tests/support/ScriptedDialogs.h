#pragma once

#include "base/Dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace morvane::test {

// Records every dialog and answers from a script. An unscripted question answers No.
class ScriptedDialogs : public IDialogs {
public:
    struct Shown {
        QString kind;
        QString text;
    };

    void Error(const QString &text) override { Record(QStringLiteral("error"), text); }
    void Information(const QString &text) override { Record(QStringLiteral("info"), text); }
    bool Confirm(const QString &text) override {
        Record(QStringLiteral("confirm"), text);
        if (confirmAnswers.empty()) return false;
        const bool a = confirmAnswers.front();
        confirmAnswers.pop_front();
        return a;
    }

    // Runs while a dialog is "open", for nested ticks.
    std::function<void()> whileOpen;
    std::deque<bool> confirmAnswers;
    std::vector<Shown> shown;

    QStringList Texts() const {
        QStringList t;
        for (const auto &s : shown) t << s.text;
        return t;
    }

protected:
    void Record(const QString &kind, const QString &text) {
        shown.push_back({kind, text});
        if (whileOpen) whileOpen();
    }
};

} // namespace morvane::test
