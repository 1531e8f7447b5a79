#include "platform/linux/X11CaptionShell.h"

#include "platform/linux/X11Connection.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>

namespace morvane {

struct TX11CaptionShell::Atoms {
    xcb_ewmh_connection_t ewmh{};
    bool ready = false;
};

namespace {

// Property values longer than this (in 32-bit units) are cut; no caption comes near it.
constexpr uint32_t kMaxPropertyLength = 1 << 16;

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

xcb_void_cookie_t Change(xcb_connection_t *c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type,
                         const QByteArray &bytes) {
    return xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, prop, type, 8,
                                       static_cast<uint32_t>(bytes.size()), bytes.constData());
}

bool Succeeded(xcb_connection_t *c, xcb_void_cookie_t cookie) {
    xcb_generic_error_t *error = xcb_request_check(c, cookie);
    std::free(error);
    return error == nullptr;
}

} // namespace

TX11CaptionShell::TX11CaptionShell(xcb_connection_t *connection, OwnWindows ownWindows)
    : connection_(connection), ownWindows_(std::move(ownWindows)),
      atoms_(std::make_unique<Atoms>()) {
    if (!connection_) return;
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(connection_, &atoms_->ewmh);
    atoms_->ready = cookies && xcb_ewmh_init_atoms_replies(&atoms_->ewmh, cookies, nullptr);
}

TX11CaptionShell::~TX11CaptionShell() {
    DropNames();
    for (const xcb_void_cookie_t &cookie : writes_) xcb_discard_reply(connection_, cookie.sequence);
    // Frees the atom tables only; the connection stays Qt's.
    if (atoms_->ready) xcb_ewmh_connection_wipe(&atoms_->ewmh);
}

void TX11CaptionShell::AskNames(WindowHandle w) {
    DropNames();
    const auto win = static_cast<xcb_window_t>(w);
    names_.window = w;
    names_.net = xcb_get_property(connection_, 0, win, atoms_->ewmh._NET_WM_NAME,
                                  atoms_->ewmh.UTF8_STRING, 0, kMaxPropertyLength)
                     .sequence;
    names_.wm = xcb_get_property(connection_, 0, win, XCB_ATOM_WM_NAME,
                                 XCB_GET_PROPERTY_TYPE_ANY, 0, kMaxPropertyLength)
                    .sequence;
}

void TX11CaptionShell::DropNames() {
    if (names_.window == 0) return;
    xcb_discard_reply(connection_, names_.net);
    xcb_discard_reply(connection_, names_.wm);
    names_.window = 0;
}

WindowHandle TX11CaptionShell::ForegroundWindow() {
    if (!atoms_->ready) return 0;
    // The caption of the window written last is asked for with it: mostly the focus has not moved,
    // and the tick then waits for the server once for both.
    const xcb_get_property_cookie_t activeCookie = xcb_ewmh_get_active_window(&atoms_->ewmh, 0);
    if (writtenWindow_ != 0) AskNames(writtenWindow_);
    xcb_window_t active = XCB_WINDOW_NONE;
    xcb_generic_error_t *error = nullptr;
    const uint8_t ok = xcb_ewmh_get_active_window_reply(&atoms_->ewmh, activeCookie, &active, &error);
    std::free(error);
    CheckWrites(); // answered by now: no further wait
    return ok ? active : 0;
}

WindowHandle TX11CaptionShell::Owner(WindowHandle w) {
    if (!atoms_->ready || w == 0) return 0;
    const auto reply = GetProperty(connection_, static_cast<xcb_window_t>(w),
                                   XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return 0;
    const xcb_window_t owner = *static_cast<xcb_window_t *>(xcb_get_property_value(reply.get()));
    // Transient for the root means for the whole group, not for one window.
    const xcb_screen_t *screen = atoms_->ewmh.screens ? atoms_->ewmh.screens[0] : nullptr;
    if (screen && owner == screen->root) return 0;
    return owner;
}

bool TX11CaptionShell::IsOwnWindow(WindowHandle w) {
    return ownWindows_ && ownWindows_().contains(w);
}

std::optional<QString> TX11CaptionShell::Caption(WindowHandle w) {
    if (!atoms_->ready || w == 0) return std::nullopt;
    const xcb_atom_t utf8 = atoms_->ewmh.UTF8_STRING;
    // Both names asked at once: one wait for the server instead of two for a program that
    // keeps only WM_NAME.
    if (names_.window != w) AskNames(w);
    auto reply = Reply(connection_, xcb_get_property_cookie_t{names_.net});
    auto wmName = Reply(connection_, xcb_get_property_cookie_t{names_.wm});
    names_.window = 0;
    if (!reply) return std::nullopt; // the window has gone
    readWindow_ = w;
    readHasNetName_ = reply->type == utf8;
    if (reply->type != utf8 || reply->format != 8) reply = std::move(wmName);
    if (!reply) return std::nullopt;
    if (reply->format != 8) return QString();
    const char *data = static_cast<const char *>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return reply->type == utf8 ? QString::fromUtf8(data, length)
                               : QString::fromLatin1(data, length);
}

bool TX11CaptionShell::SetCaption(WindowHandle w, const QString &caption) {
    if (!atoms_->ready || w == 0) return false;
    const auto win = static_cast<xcb_window_t>(w);
    const xcb_atom_t utf8 = atoms_->ewmh.UTF8_STRING;
    // _NET_WM_NAME only where the program keeps one: the window manager prefers it to WM_NAME,
    // and a program that updates only WM_NAME would otherwise be stuck with our copy. The caption
    // read just before tells, which spares a round trip each tick.
    bool hasNetName = readHasNetName_;
    if (readWindow_ != w) {
        const auto netName = GetProperty(connection_, win, atoms_->ewmh._NET_WM_NAME, utf8);
        if (!netName) return false;
        hasNetName = netName->type == utf8;
    }
    readWindow_ = 0; // known for the next write only after the next read
    bool latin1 = true;
    for (const QChar c : caption)
        latin1 = latin1 && c.unicode() <= 0xff;
    // The writes are not waited for: the window was there a moment ago, and the next tick's
    // read, which waits anyway, tells whether they went through.
    CheckWrites();
    writes_.push_back(
        latin1 ? Change(connection_, win, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, caption.toLatin1())
               : Change(connection_, win, XCB_ATOM_WM_NAME, utf8, caption.toUtf8()));
    if (hasNetName)
        writes_.push_back(
            Change(connection_, win, atoms_->ewmh._NET_WM_NAME, utf8, caption.toUtf8()));
    xcb_flush(connection_);
    writtenWindow_ = w;
    return true;
}

bool TX11CaptionShell::CheckWrites() {
    bool ok = true;
    for (const xcb_void_cookie_t &cookie : writes_)
        ok = Succeeded(connection_, cookie) && ok;
    writes_.clear();
    if (!ok) writtenWindow_ = 0;
    return ok;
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
        return std::make_unique<TX11CaptionShell>(c, std::move(ownWindows));
    return std::make_unique<TNoCaptionShell>();
}

} // namespace morvane
