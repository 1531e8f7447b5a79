#pragma once

#include <memory>

struct xcb_connection_t;

namespace morvane {

// Qt's own connection to the X server; nullptr on Wayland, offscreen or without a GUI application.
xcb_connection_t *QtX11Connection();

struct X11Disconnect {
    void operator()(xcb_connection_t *connection) const;
};
using OwnX11Connection = std::unique_ptr<xcb_connection_t, X11Disconnect>;

// A connection of our own to the display Qt is on: its events reach no thread of Qt's and are
// read only when asked for. Nothing when Qt is not on X11 or the server refuses it.
OwnX11Connection OpenX11ConnectionBesideQt();

} // namespace morvane
