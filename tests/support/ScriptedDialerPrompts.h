/*
 * Answers the password, redial and input dialogs from three separate queues, taking the front
 * entry each time, and logs each dialog as one line of text first. The two callbacks run after
 * that logging and before the answer is taken, so a callback can still queue the answer for the
 * dialog that is open.
 */
#pragma once

#include "dialup/DialerPrompts.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace morvane::test {

// The dialer's dialogs answered from a script; an unscripted dialog answers Cancel.
class ScriptedDialerPrompts final : public IDialerPrompts {
  public:
    std::optional<QString> AskPassword() override {
        shown << QStringLiteral("password");
        return Next(passwords);
    }
    bool AskRedial(const QString &errorText, int intervalSeconds) override {
        // An error text of "busy" and 30 seconds are logged as "redial:busy:30".
        shown << QStringLiteral("redial:%1:%2").arg(errorText).arg(intervalSeconds);
        if (whileRedialOpen) whileRedialOpen();
        if (redials.empty()) return false;
        const bool again = redials.front();
        redials.pop_front();
        return again;
    }
    std::optional<QString> InputBox(const QString &caption, const QString &prompt,
                                    const QString &initial) override {
        shown << QStringLiteral("input:%1:%2:%3").arg(caption, prompt, initial);
        if (whileInputOpen) whileInputOpen();
        return Next(inputs);
    }

    std::deque<std::optional<QString>> passwords;
    std::deque<bool> redials;
    std::deque<std::optional<QString>> inputs;
    // Runs while the redial window is "open".
    std::function<void()> whileRedialOpen;
    // Runs while the input box is "open".
    std::function<void()> whileInputOpen;
    QStringList shown;

  private:
    static std::optional<QString> Next(std::deque<std::optional<QString>> &answers) {
        // An empty queue and a queued nullopt give the same result, so the caller sees Cancel
        // either way.
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace morvane::test
