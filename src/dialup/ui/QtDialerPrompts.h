#pragma once

#include "dialup/DialerPrompts.h"

namespace morvane {

// The dialer's dialogs as Qt windows, each run with exec().
class QtDialerPrompts final : public IDialerPrompts {
  public:
    std::optional<QString> AskPassword() override;
    bool AskRedial(const QString &errorText, int intervalSeconds) override;
    std::optional<QString> InputBox(const QString &caption, const QString &prompt,
                                    const QString &initial) override;
};

} // namespace morvane
