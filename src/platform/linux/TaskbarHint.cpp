/*
 * Changes a window's _NET_WM_STATE hints over Qt's own X11 connection. Both public functions first
 * ask for that connection; without one, KeepOffTaskbar does nothing and KeepAbove falls back to
 * Qt's flag. ChangeNetWmState then takes one of two routes: it edits the property itself while the
 * window is not visible, or sends a request to the window manager once it is.
 */
#include "platform/linux/TaskbarHint.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace morvane {

namespace {

xcb_atom_t Atom(xcb_connection_t *c, const char *name) {
    // The 0 asks the server to create a missing atom, so XCB_ATOM_NONE here means that the request
    // failed.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_connection_t *X11Connection() {
    // The native interface queried next belongs to the xcb platform plugin; on Wayland, for
    // example, callers get null.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Adds (or removes) up to two _NET_WM_STATE atoms of the window, leaving the others as they are.
void ChangeNetWmState(xcb_connection_t *c, QWindow *window, bool add,
                      std::initializer_list<const char *> names) {
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> changed;
    for (const char *name : names)
        changed.push_back(Atom(c, name));
    // One unresolved name gives up the whole change, before anything is written or sent.
    if (state == XCB_ATOM_NONE ||
        std::find(changed.begin(), changed.end(), xcb_atom_t(XCB_ATOM_NONE)) != changed.end())
        return;

    if (!window->isVisible()) {
        // Before mapping the window manager reads the property; Qt keeps what it finds there.
        std::vector<xcb_atom_t> atoms;
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(
                c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr),
            &std::free);
        // A window without the property yet fails this test, and the list starts empty.
        if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
            // The length is in bytes and an atom takes four, so 8 bytes are 2 atoms.
            atoms.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
        }
        for (xcb_atom_t a : changed) {
            const auto at = std::find(atoms.begin(), atoms.end(), a);
            // Adding only what is absent keeps repeated calls from piling up duplicates.
            if (add && at == atoms.end()) atoms.push_back(a);
            if (!add && at != atoms.end()) atoms.erase(at);
        }
        // Replaces the whole property, which is why the existing atoms had to be read first.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            uint32_t(atoms.size()), atoms.data());
    } else {
        // A mapped window asks the window manager with a client message.
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = id;
        ev.type = state;
        // In the _NET_WM_STATE message 1 adds and 0 removes.
        ev.data.data32[0] = add ? 1 : 0;
        // The message has room for two atoms, in slots 1 and 2; with a single name slot 2 stays
        // zero from the initialiser.
        for (size_t i = 0; i < changed.size() && i < 2; ++i)
            ev.data.data32[1 + i] = changed[i];
        ev.data.data32[3] = 1; // from a normal application
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        // Goes to the root window with the substructure masks, since that is where a window
        // manager listens for such requests.
        xcb_send_event(c, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&ev));
    }
    // xcb buffers requests; without the flush the change could wait until something else is sent.
    xcb_flush(c);
}

} // namespace

void KeepOffTaskbar(QWindow *window) {
    xcb_connection_t *c = window ? X11Connection() : nullptr;
    if (!c) return;
    ChangeNetWmState(c, window, true, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
}

void KeepAbove(QWindow *window, bool on) {
    if (!window) return;
    xcb_connection_t *c = X11Connection();
    if (!c) {
        window->setFlag(Qt::WindowStaysOnTopHint, on);
        return;
    }
    ChangeNetWmState(c, window, on, {"_NET_WM_STATE_ABOVE"});
}

} // namespace morvane
