#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace morvane {

// A top-level window of the desktop; 0 stands for none.
using WindowHandle = quint64;

// The desktop's windows as far as the foreground caption needs them.
class ICaptionShell {
  public:
    virtual ~ICaptionShell() = default;
    // The window that has the focus; 0 when none, or when the desktop cannot tell.
    virtual WindowHandle ForegroundWindow() = 0;
    // The window w belongs to (a dialog's main window); 0 when it has none.
    virtual WindowHandle Owner(WindowHandle w) = 0;
    // One of this program's own windows, whose captions are never written.
    virtual bool IsOwnWindow(WindowHandle w) = 0;
    // The caption in full; nothing when the window has gone.
    virtual std::optional<QString> Caption(WindowHandle w) = 0;
    // False when the window has gone or refuses the caption.
    virtual bool SetCaption(WindowHandle w, const QString &caption) = 0;
    // The caller has moved on from w: whatever was kept or watched for it may go.
    virtual void Release(WindowHandle) {}
};

// For desktops where another program's caption cannot be reached (Wayland, offscreen).
class TNoCaptionShell final : public ICaptionShell {
  public:
    WindowHandle ForegroundWindow() override { return 0; }
    WindowHandle Owner(WindowHandle) override { return 0; }
    bool IsOwnWindow(WindowHandle) override { return false; }
    std::optional<QString> Caption(WindowHandle) override { return std::nullopt; }
    bool SetCaption(WindowHandle, const QString &) override { return false; }
};

} // namespace morvane
