#pragma once

#include "platform/ForegroundCaption.h"

#include <QList>

#include <functional>
#include <memory>

struct xcb_connection_t;

namespace morvane {

// Captions of other programs' windows on X11: the active window as the window manager reports it
// (_NET_ACTIVE_WINDOW), owners through WM_TRANSIENT_FOR, captions in _NET_WM_NAME and WM_NAME.
// Every request is checked, so a window that has gone meanwhile costs nothing but a false.
class TX11CaptionShell final : public ICaptionShell {
  public:
    using OwnWindows = std::function<QList<WindowHandle>()>;

    TX11CaptionShell(xcb_connection_t *connection, OwnWindows ownWindows);
    ~TX11CaptionShell() override;

    WindowHandle ForegroundWindow() override;
    WindowHandle Owner(WindowHandle w) override;
    bool IsOwnWindow(WindowHandle w) override;
    std::optional<QString> Caption(WindowHandle w) override;
    bool SetCaption(WindowHandle w, const QString &caption) override;

  private:
    struct Atoms;
    xcb_connection_t *connection_;
    OwnWindows ownWindows_;
    std::unique_ptr<Atoms> atoms_;
    // The window whose caption was read last, and whether it keeps a _NET_WM_NAME.
    WindowHandle readWindow_ = 0;
    bool readHasNetName_ = false;
};

// The program's own top-level windows that exist on the display.
QList<WindowHandle> QtTopLevelWindowIds();

// The X11 shell on Qt's own connection; elsewhere (Wayland, offscreen) a shell that does nothing.
std::unique_ptr<ICaptionShell>
CreateCaptionShell(TX11CaptionShell::OwnWindows ownWindows = &QtTopLevelWindowIds);

} // namespace morvane
