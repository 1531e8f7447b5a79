/*
 * Waits for a window of a given process to turn up in the window manager's client list, then asks
 * the window manager to maximize or iconify it. Place starts a repeating timer, and each timeout
 * runs TryPlace, which does one full search and sends the request on a match. The atoms fetched in
 * the constructor serve all later calls; if fetching them failed, Place does nothing.
 */
#include "platform/linux/X11WindowPlacer.h"

#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>

namespace morvane {

struct TX11WindowPlacer::Atoms {
    xcb_ewmh_connection_t ewmh{};
    bool ready = false;
};

namespace {
constexpr int kTryEveryMs = 250;
constexpr int kTries = 60; // 15 s: a program may take a while to show its window
constexpr uint32_t kIconicState = 3;
} // namespace

TX11WindowPlacer::TX11WindowPlacer(xcb_connection_t *connection, QObject *parent)
    : QObject(parent), connection_(connection), atoms_(std::make_unique<Atoms>()) {
    if (!connection_) return;
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(connection_, &atoms_->ewmh);
    atoms_->ready = cookies && xcb_ewmh_init_atoms_replies(&atoms_->ewmh, cookies, nullptr);
}

TX11WindowPlacer::~TX11WindowPlacer() {
    if (atoms_->ready) xcb_ewmh_connection_wipe(&atoms_->ewmh);
}

void TX11WindowPlacer::Place(qint64 pid, TWindowMode mode) {
    if (!atoms_->ready || mode == TWindowMode::Normal) return;
    // A timer per call, so several programs can be waited for at once; as a child of the placer it
    // dies with it.
    auto *timer = new QTimer(this);
    timer->setInterval(kTryEveryMs);
    auto tries = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, timer, [this, timer, tries, pid, mode] {
        // A hit ends the tries before the count is raised. Otherwise the first search comes after
        // 250 ms and the 60th, after 15000 ms, is the last.
        if (TryPlace(pid, mode) || ++*tries >= kTries) timer->deleteLater();
    });
    timer->start();
}

bool TX11WindowPlacer::TryPlace(qint64 pid, TWindowMode mode) {
    xcb_ewmh_connection_t *ewmh = &atoms_->ewmh;
    xcb_ewmh_get_windows_reply_t clients{};
    if (!xcb_ewmh_get_client_list_reply(ewmh, xcb_ewmh_get_client_list(ewmh, 0), &clients, nullptr))
        return false;
    xcb_window_t found = XCB_WINDOW_NONE;
    for (uint32_t i = 0; i < clients.windows_len && found == XCB_WINDOW_NONE; ++i) {
        uint32_t windowPid = 0;
        // A window without the property gives no reply value and is passed over. Each window costs
        // a wait for the server.
        if (xcb_ewmh_get_wm_pid_reply(ewmh, xcb_ewmh_get_wm_pid(ewmh, clients.windows[i]),
                                      &windowPid, nullptr) &&
            windowPid == static_cast<uint32_t>(pid))
            found = clients.windows[i];
    }
    // Frees the memory clients.windows points into; found is a copy and stays valid.
    xcb_ewmh_get_windows_reply_wipe(&clients);
    if (found == XCB_WINDOW_NONE) return false;

    xcb_screen_t *screen = ewmh->screens[0];
    if (mode == TWindowMode::Maximized) {
        xcb_ewmh_request_change_wm_state(
            ewmh, 0, found, XCB_EWMH_WM_STATE_ADD, ewmh->_NET_WM_STATE_MAXIMIZED_VERT,
            ewmh->_NET_WM_STATE_MAXIMIZED_HORZ, XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    } else {
        // The ICCCM way to iconify: WM_CHANGE_STATE to the root window.
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection_, 0, 15, "WM_CHANGE_STATE");
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(connection_, cookie, nullptr);
        if (atom) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = found;
            event.type = atom->atom;
            event.data.data32[0] = kIconicState;
            xcb_send_event(connection_, 0, screen->root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                               XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char *>(&event));
            std::free(atom);
        }
    }
    // xcb only buffers requests, so without this they could lie unsent.
    xcb_flush(connection_);
    return true;
}

} // namespace morvane
