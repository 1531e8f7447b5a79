#pragma once

#include "platform/ForegroundCaption.h"
#include "platform/linux/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

namespace morvane {

// Captions of other programs' windows on X11: the active window as the window manager reports it
// (_NET_ACTIVE_WINDOW), owners through WM_TRANSIENT_FOR, captions in _NET_WM_NAME and WM_NAME.
// The active window is kept from the PropertyNotify events of the root that Qt's connection gets
// anyway. The window in use is read, watched and written on a connection of the shell's own,
// whose events (our own writes coming back, the window manager's answers to them, the other
// program's renames) are read only when the caller comes next: none of them wakes the program.
// So a tick that writes new figures sends the writes alone and waits for nothing. Requests on
// other programs' windows are checked and their errors dropped: a window that has gone costs
// nothing but a false.
class TX11CaptionShell final : public ICaptionShell, public QAbstractNativeEventFilter {
  public:
    using OwnWindows = std::function<QList<WindowHandle>()>;

    // Installs itself as a native event filter of the running application, if there is one.
    // watch: the shell's own connection to the same display; without it nothing of the window in
    // use is kept, and every caption is read from the server.
    TX11CaptionShell(xcb_connection_t *connection, OwnWindows ownWindows,
                     OwnX11Connection watch = nullptr);
    ~TX11CaptionShell() override;

    WindowHandle ForegroundWindow() override;
    WindowHandle Owner(WindowHandle w) override;
    bool IsOwnWindow(WindowHandle w) override;
    std::optional<QString> Caption(WindowHandle w) override;
    // True once the caption is sent; a window that has gone meanwhile is learnt from its
    // DestroyNotify.
    bool SetCaption(WindowHandle w, const QString &caption) override;
    void Release(WindowHandle w) override;

    // The events of Qt's connection; none is taken from Qt.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Where the window in use is read and written: the own connection, or Qt's without one.
    xcb_connection_t *windowConnection() const { return watch_ ? watch_.get() : connection_; }

  private:
    struct Atoms;
    xcb_connection_t *connection_;
    OwnWindows ownWindows_;
    OwnX11Connection watch_;
    std::unique_ptr<Atoms> atoms_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    // Whether Qt's events reach us; without them the active window is read every time.
    bool events_ = false;
    // The own connection was read by the call just before (ForegroundWindow opens a tick).
    bool justRead_ = false;

    // _NET_ACTIVE_WINDOW as last read; events from before that read (sequence) are old news.
    bool activeKnown_ = false;
    xcb_window_t active_ = XCB_WINDOW_NONE;
    uint32_t activeRead_ = 0;

    // The one foreign window in use: events selected on it (own connection), its caption kept.
    struct Watched {
        xcb_window_t window = XCB_WINDOW_NONE;
        bool own = false; // the root or one of this program's windows: never written
        bool selected = false;
        bool known = false; // caption and hasNetName are what the server holds
        uint32_t read = 0;  // the request that read them
        std::optional<QString> caption;
        bool hasNetName = false;
        struct Echo {
            uint32_t sequence;
            xcb_atom_t atom;
        };
        std::vector<Echo> echoes; // our writes whose PropertyNotify is still to come
    } watched_;

    // What came on the own connection since it was last read; fromSocket false takes only what
    // xcb has already read (no system call).
    void TakeWatchEvents(bool fromSocket);
    void HandleWatchEvent(const xcb_generic_event_t *event);
    void Watch(xcb_window_t w);
    // Reads both names of the watched window in one wait for the server.
    void ReadNames();
    void Unwatch();
    // sequence: the last request of ours the server had done when the change happened.
    void PropertyChanged(const xcb_property_notify_event_t &event, uint32_t sequence);
};

// The program's own top-level windows that exist on the display.
QList<WindowHandle> QtTopLevelWindowIds();

// The X11 shell on Qt's own connection and one of its own; elsewhere (Wayland, offscreen) a shell
// that does nothing.
std::unique_ptr<ICaptionShell>
CreateCaptionShell(TX11CaptionShell::OwnWindows ownWindows = &QtTopLevelWindowIds);

} // namespace morvane
