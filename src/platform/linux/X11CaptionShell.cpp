#include "platform/linux/X11CaptionShell.h"

#include "platform/linux/X11Connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>

namespace morvane {

struct TX11CaptionShell::Atoms {
    xcb_ewmh_connection_t ewmh{};
    bool ready = false;
};

namespace {

// Property values longer than this (in 32-bit units) are cut; no caption comes near it.
constexpr uint32_t kMaxPropertyLength = 1 << 16;

// What is selected on the window in use: its names, and its end.
constexpr uint32_t kWatchMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

struct Freer {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, Freer>;

XcbPtr<xcb_get_property_reply_t> Reply(xcb_connection_t *c, xcb_get_property_cookie_t cookie) {
    xcb_generic_error_t *error = nullptr;
    XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, &error));
    std::free(error);
    return reply;
}

XcbPtr<xcb_get_property_reply_t> GetProperty(xcb_connection_t *c, xcb_window_t w, xcb_atom_t prop,
                                             xcb_atom_t type) {
    return Reply(c, xcb_get_property(c, 0, w, prop, type, 0, kMaxPropertyLength));
}

// Errors of requests on other programs' windows are dropped by xcb: such a window may go at any
// moment, and Qt would log them.
void Dropped(xcb_connection_t *c, xcb_void_cookie_t cookie) {
    xcb_discard_reply(c, cookie.sequence);
}

uint32_t Change(xcb_connection_t *c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type,
                const QByteArray &bytes) {
    const xcb_void_cookie_t cookie =
        xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, prop, type, 8,
                                    static_cast<uint32_t>(bytes.size()), bytes.constData());
    Dropped(c, cookie);
    return cookie.sequence;
}

void SelectEvents(xcb_connection_t *c, xcb_window_t w, uint32_t mask) {
    Dropped(c, xcb_change_window_attributes_checked(c, w, XCB_CW_EVENT_MASK, &mask));
}

// Whether request a was sent before request b (sequences wrap around).
bool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

} // namespace

TX11CaptionShell::TX11CaptionShell(xcb_connection_t *connection, OwnWindows ownWindows,
                                   OwnX11Connection watch)
    : connection_(connection), ownWindows_(std::move(ownWindows)), watch_(std::move(watch)),
      atoms_(std::make_unique<Atoms>()) {
    if (!connection_) return;
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(connection_, &atoms_->ewmh);
    atoms_->ready = cookies && xcb_ewmh_init_atoms_replies(&atoms_->ewmh, cookies, nullptr);
    if (!atoms_->ready) return;
    const xcb_screen_t *screen = atoms_->ewmh.screens ? atoms_->ewmh.screens[0] : nullptr;
    if (!screen) {
        xcb_ewmh_connection_wipe(&atoms_->ewmh);
        atoms_->ready = false;
        return;
    }
    root_ = screen->root;
    if (watch_) {
        // Atoms and windows are the server's: the own connection must reach the same one.
        bool sameServer = false;
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(watch_.get())); it.rem;
             xcb_screen_next(&it))
            sameServer = sameServer || it.data->root == root_;
        if (!sameServer) watch_.reset();
    }
    // Qt selects PropertyChange on the root itself; whatever it selected there stays.
    xcb_generic_error_t *error = nullptr;
    XcbPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, root_), &error));
    std::free(error);
    if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    if (QCoreApplication *app = QCoreApplication::instance()) {
        app->installNativeEventFilter(this);
        events_ = true;
    }
}

TX11CaptionShell::~TX11CaptionShell() {
    if (!atoms_->ready) return;
    if (QCoreApplication *app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    Unwatch();
    xcb_flush(windowConnection());
    // Frees the atom tables only; Qt's connection stays Qt's.
    xcb_ewmh_connection_wipe(&atoms_->ewmh);
}

void TX11CaptionShell::TakeWatchEvents(bool fromSocket) {
    if (!watch_) return;
    // One read of the socket at most: what comes later is seen at the next call.
    xcb_generic_event_t *event =
        fromSocket ? xcb_poll_for_event(watch_.get()) : xcb_poll_for_queued_event(watch_.get());
    while (event) {
        HandleWatchEvent(event);
        std::free(event);
        event = xcb_poll_for_queued_event(watch_.get());
    }
}

void TX11CaptionShell::HandleWatchEvent(const xcb_generic_event_t *event) {
    switch (event->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY:
        // The sequence in full is xcb's, past the 32 bytes of the event itself.
        PropertyChanged(*reinterpret_cast<const xcb_property_notify_event_t *>(event),
                        event->full_sequence);
        break;
    case XCB_DESTROY_NOTIFY: {
        const auto &destroyed = *reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
        // Gone with its event mask: nothing to restore, nothing to write.
        if (watched_.window != XCB_WINDOW_NONE && destroyed.window == watched_.window)
            watched_ = {};
        if (destroyed.window == active_) activeKnown_ = false;
        break;
    }
    default:
        break;
    }
}

WindowHandle TX11CaptionShell::ForegroundWindow() {
    if (!atoms_->ready) return 0;
    // A tick begins here: what the own connection got since the last one is taken in once.
    TakeWatchEvents(true);
    justRead_ = true;
    if (!activeKnown_ || !events_) {
        const xcb_get_property_cookie_t cookie = xcb_ewmh_get_active_window(&atoms_->ewmh, 0);
        xcb_window_t active = XCB_WINDOW_NONE;
        xcb_generic_error_t *error = nullptr;
        const uint8_t ok = xcb_ewmh_get_active_window_reply(&atoms_->ewmh, cookie, &active, &error);
        std::free(error);
        // No _NET_ACTIVE_WINDOW is an answer too: the window manager's first one is an event.
        active_ = ok ? active : xcb_window_t{XCB_WINDOW_NONE};
        activeRead_ = cookie.sequence;
        activeKnown_ = true;
    }
    return active_;
}

WindowHandle TX11CaptionShell::Owner(WindowHandle w) {
    // Asked only when the focus has moved: read each time, nothing kept.
    if (!atoms_->ready || w == 0) return 0;
    const auto reply = GetProperty(windowConnection(), static_cast<xcb_window_t>(w),
                                   XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    const xcb_window_t owner = *static_cast<xcb_window_t *>(xcb_get_property_value(reply.get()));
    // Transient for the root means for the whole group, not for one window.
    if (owner == root_) return 0;
    return owner;
}

bool TX11CaptionShell::IsOwnWindow(WindowHandle w) {
    return ownWindows_ && ownWindows_().contains(w);
}

void TX11CaptionShell::Watch(xcb_window_t w) {
    Unwatch();
    watched_.window = w;
    watched_.own = w == root_ || IsOwnWindow(w);
    // Selected before the names are read, so that every change after the read is an event. The
    // own connection has nothing else selected anywhere: no mask of Qt's to keep.
    if (watch_ && !watched_.own) {
        SelectEvents(watch_.get(), w, kWatchMask);
        watched_.selected = true;
    }
    ReadNames();
}

void TX11CaptionShell::ReadNames() {
    xcb_connection_t *c = windowConnection();
    const xcb_window_t w = watched_.window;
    const xcb_atom_t utf8 = atoms_->ewmh.UTF8_STRING;
    // Both names asked at once: one wait for the server instead of two for a program that
    // keeps only WM_NAME.
    const xcb_get_property_cookie_t netCookie =
        xcb_get_property(c, 0, w, atoms_->ewmh._NET_WM_NAME, utf8, 0, kMaxPropertyLength);
    const xcb_get_property_cookie_t wmCookie = xcb_get_property(
        c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxPropertyLength);
    auto reply = Reply(c, netCookie);
    auto wmName = Reply(c, wmCookie);
    watched_.read = netCookie.sequence;
    watched_.echoes.clear();
    watched_.known = watched_.selected;
    watched_.caption.reset();
    watched_.hasNetName = false;
    if (!reply) return; // the window has gone
    watched_.hasNetName = reply->type == utf8;
    if (reply->type != utf8 || reply->format != 8) reply = std::move(wmName);
    if (!reply) return;
    if (reply->format != 8) {
        watched_.caption = QString();
        return;
    }
    const char *data = static_cast<const char *>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    watched_.caption =
        reply->type == utf8 ? QString::fromUtf8(data, length) : QString::fromLatin1(data, length);
}

void TX11CaptionShell::Unwatch() {
    if (watched_.selected) SelectEvents(watch_.get(), watched_.window, 0);
    watched_ = {};
}

std::optional<QString> TX11CaptionShell::Caption(WindowHandle w) {
    if (!atoms_->ready || w == 0) return std::nullopt;
    // Right after ForegroundWindow the socket was just read; elsewhere (a restore) it is read.
    TakeWatchEvents(!justRead_);
    justRead_ = false;
    const auto win = static_cast<xcb_window_t>(w);
    if (win != watched_.window)
        Watch(win);
    else if (!watched_.known)
        ReadNames();
    const std::optional<QString> caption = watched_.caption;
    if (!caption) Unwatch(); // gone: nothing to keep
    return caption;
}

bool TX11CaptionShell::SetCaption(WindowHandle w, const QString &caption) {
    if (!atoms_->ready || w == 0) return false;
    TakeWatchEvents(false);
    justRead_ = false;
    const auto win = static_cast<xcb_window_t>(w);
    // Which names the window keeps is known from its read: asked for only when not kept.
    if (win != watched_.window || !watched_.known) {
        if (!Caption(w)) return false;
    }
    if (watched_.own) return false; // this program's own windows are never written
    xcb_connection_t *c = windowConnection();
    const xcb_atom_t utf8 = atoms_->ewmh.UTF8_STRING;
    bool latin1 = true;
    for (const QChar ch : caption)
        latin1 = latin1 && ch.unicode() <= 0xff;
    // _NET_WM_NAME only where the program keeps one: the window manager prefers it to WM_NAME,
    // and a program that updates only WM_NAME would otherwise be stuck with our copy.
    const uint32_t wm = latin1
                            ? Change(c, win, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, caption.toLatin1())
                            : Change(c, win, XCB_ATOM_WM_NAME, utf8, caption.toUtf8());
    if (watched_.selected) watched_.echoes.push_back({wm, XCB_ATOM_WM_NAME});
    if (watched_.hasNetName) {
        const uint32_t net = Change(c, win, atoms_->ewmh._NET_WM_NAME, utf8, caption.toUtf8());
        if (watched_.selected) watched_.echoes.push_back({net, atoms_->ewmh._NET_WM_NAME});
    }
    watched_.caption = caption;
    xcb_flush(c);
    return true;
}

void TX11CaptionShell::Release(WindowHandle w) {
    if (w == 0 || static_cast<xcb_window_t>(w) != watched_.window) return;
    Unwatch();
    xcb_flush(windowConnection());
}

bool TX11CaptionShell::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (!atoms_->ready || eventType != "xcb_generic_event_t" || !message) return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Of Qt's events only the root's active window is ours; the window in use is watched on the
    // own connection.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
    const auto &changed = *reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (changed.window == root_ && changed.atom == atoms_->ewmh._NET_ACTIVE_WINDOW &&
        activeKnown_ && !Before(event->full_sequence, activeRead_))
        activeKnown_ = false;
    return false;
}

void TX11CaptionShell::PropertyChanged(const xcb_property_notify_event_t &event,
                                       uint32_t sequence) {
    if (event.window != watched_.window || !watched_.known) return;
    if (event.atom != XCB_ATOM_WM_NAME && event.atom != atoms_->ewmh._NET_WM_NAME) return;
    if (Before(sequence, watched_.read)) return; // the read already saw it
    // Our own writes come back as events of their own request; a write whose event passed by
    // unseen has failed. Anything else is the other program's.
    auto &echoes = watched_.echoes;
    while (!echoes.empty() && Before(echoes.front().sequence, sequence))
        echoes.erase(echoes.begin());
    const auto own = std::find_if(echoes.begin(), echoes.end(), [&](const Watched::Echo &e) {
        return e.sequence == sequence && e.atom == event.atom;
    });
    if (event.state == XCB_PROPERTY_NEW_VALUE && own != echoes.end()) {
        echoes.erase(own);
        return;
    }
    watched_.known = false;
}

QList<WindowHandle> QtTopLevelWindowIds() {
    QList<WindowHandle> ids;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return ids;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Only windows that exist on the display; winId() would create the others.
        if (window->handle()) ids << static_cast<WindowHandle>(window->winId());
    }
    return ids;
}

std::unique_ptr<ICaptionShell> CreateCaptionShell(TX11CaptionShell::OwnWindows ownWindows) {
    if (xcb_connection_t *c = QtX11Connection())
        return std::make_unique<TX11CaptionShell>(c, std::move(ownWindows),
                                                  OpenX11ConnectionBesideQt());
    return std::make_unique<TNoCaptionShell>();
}

} // namespace morvane
