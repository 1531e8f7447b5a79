#pragma once

#include "platform/ForegroundCaption.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

#include <xcb/xcb.h>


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
    // True once the caption is sent; whether the window took it is learnt at the next
    // ForegroundWindow, which waits for the server anyway.
    bool SetCaption(WindowHandle w, const QString &caption) override;

  private:
    struct Atoms;
    xcb_connection_t *connection_;
    OwnWindows ownWindows_;
    std::unique_ptr<Atoms> atoms_;
    // Asks for both names of a window; its replies wait in names_ until Caption takes them.
    void AskNames(WindowHandle w);
    void DropNames();
    // The result of the writes sent last; false when one failed.
    bool CheckWrites();

    // The window whose caption was read last, and whether it keeps a _NET_WM_NAME.
    WindowHandle readWindow_ = 0;
    bool readHasNetName_ = false;
    // The window written last; its names are asked for with the focused window.
    WindowHandle writtenWindow_ = 0;
    struct Names {
        WindowHandle window = 0; // 0: none asked for
        unsigned int net = 0;    // request numbers of _NET_WM_NAME and WM_NAME
        unsigned int wm = 0;
    } names_;
    std::vector<xcb_void_cookie_t> writes_;
};

// The program's own top-level windows that exist on the display.
QList<WindowHandle> QtTopLevelWindowIds();

// The X11 shell on Qt's own connection; elsewhere (Wayland, offscreen) a shell that does nothing.
std::unique_ptr<ICaptionShell>
CreateCaptionShell(TX11CaptionShell::OwnWindows ownWindows = &QtTopLevelWindowIds);

} // namespace morvane
