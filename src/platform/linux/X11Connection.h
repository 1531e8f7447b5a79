#pragma once

struct xcb_connection_t;

namespace morvane {

// Qt's own connection to the X server; nullptr on Wayland, offscreen or without a GUI application.
xcb_connection_t *QtX11Connection();

} // namespace morvane
