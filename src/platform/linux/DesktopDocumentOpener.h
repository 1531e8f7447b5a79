#pragma once

#include "platform/DocumentOpener.h"

namespace morvane {

// The desktop's default browser or viewer, through QDesktopServices (xdg-open on most desktops).
class DesktopDocumentOpener final : public IDocumentOpener {
public:
    bool Open(const QString &pathOrUrl) override;
};

} // namespace morvane
