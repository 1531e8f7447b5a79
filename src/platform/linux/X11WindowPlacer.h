#pragma once

#include "platform/ProcessLauncher.h"

#include <QObject>

#include <memory>

struct xcb_connection_t;

namespace morvane {

// Shows a started program's first top-level window minimized or maximized: the window manager's
// client list is searched for a window whose _NET_WM_PID is the process, for a few seconds after
// the start. Without X11, or when no such window shows, nothing happens.
class TX11WindowPlacer : public QObject {
  public:
    explicit TX11WindowPlacer(xcb_connection_t *connection, QObject *parent = nullptr);
    ~TX11WindowPlacer() override;

    void Place(qint64 pid, TWindowMode mode);

  private:
    struct Atoms;
    bool TryPlace(qint64 pid, TWindowMode mode);

    xcb_connection_t *connection_;
    std::unique_ptr<Atoms> atoms_;
};

} // namespace morvane
