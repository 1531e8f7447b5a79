/*
 * Keeps a table of windows in memory in place of the desktop's. Tests fill the table and choose
 * the foreground window, then read back the captions and the two records. A handle missing from
 * the table acts as a window that is gone.
 */
#pragma once

#include "platform/ForegroundCaption.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace morvane::test {

// Windows with owners and captions; every caption written and every window released is
// recorded.
class FakeCaptionShell final : public ICaptionShell {
  public:
    struct Window {
        QString caption;
        WindowHandle owner = 0;
        bool own = false;
        bool refuses = false;
    };

    WindowHandle ForegroundWindow() override { return foreground; }
    WindowHandle Owner(WindowHandle w) override {
        return windows.contains(w) ? windows[w].owner : 0;
    }
    bool IsOwnWindow(WindowHandle w) override { return windows.contains(w) && windows[w].own; }
    // An unknown window gives nullopt, which differs from a known window with an empty caption.
    std::optional<QString> Caption(WindowHandle w) override {
        if (!windows.contains(w)) return std::nullopt;
        return windows[w].caption;
    }
    bool SetCaption(WindowHandle w, const QString &caption) override {
        if (!windows.contains(w) || windows[w].refuses) return false;
        windows[w].caption = caption;
        // Reached only by successful writes: caption "a" on window 7 is recorded as "7:a".
        writes << QStringLiteral("%1:%2").arg(w).arg(caption);
        return true;
    }

    void Release(WindowHandle w) override { released << w; }

    QString CaptionOf(WindowHandle w) const { return windows.value(w).caption; }

    QMap<WindowHandle, Window> windows;
    WindowHandle foreground = 0;
    QStringList writes;
    QList<WindowHandle> released;
};

} // namespace morvane::test
