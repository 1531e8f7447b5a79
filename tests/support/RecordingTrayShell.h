/*
 * Keeps the icon's current state and appends a snapshot to one ordered list for each icon call, so
 * a test can check both the sequence and what was showing at each step. Mouse() invokes the
 * handler that SetMouseHandler stored, which lets a test play clicks without a desktop. The accept
 * flag sets only the answer: a call is recorded and the state updated even when it is false.
 */
#pragma once

#include "desktop/TrayShell.h"

#include <QStringList>

#include <vector>

namespace morvane::test {

// Records every call to the notification area, and lets a test play the user's mouse.
class RecordingTrayShell final : public ITrayShell {
public:
    // picture and toolTip: what the tray shows after the call.
    struct Call {
        QString op; // "add", "picture", "tooltip", "delete", "foreground", "process"
        TIconPicture picture;
        QString toolTip;
    };

    bool AddIcon(const TIconPicture &picture, const QString &toolTip) override {
        shownPicture = picture;
        shownToolTip = toolTip;
        calls.push_back({QStringLiteral("add"), picture, toolTip});
        shown = true;
        return accept;
    }
    bool SetPicture(const TIconPicture &picture) override {
        shownPicture = picture;
        // The tooltip set earlier goes in as well, so the entry holds the whole state after the
        // call.
        calls.push_back({QStringLiteral("picture"), shownPicture, shownToolTip});
        return accept;
    }
    bool SetToolTip(const QString &toolTip) override {
        shownToolTip = toolTip;
        calls.push_back({QStringLiteral("tooltip"), shownPicture, shownToolTip});
        return accept;
    }
    bool DeleteIcon() override {
        // Logged with an empty picture and tooltip, while shownPicture and shownToolTip keep their
        // last values.
        calls.push_back({QStringLiteral("delete"), {}, {}});
        shown = false;
        return accept;
    }
    void SetMouseHandler(std::function<void(TrayMouse)> handler) override {
        mouse = std::move(handler);
    }
    QPoint CursorPos() const override { return cursor; }
    void ForegroundApplication() override { calls.push_back({QStringLiteral("foreground"), {}, {}}); }
    void ProcessPendingEvents() override { calls.push_back({QStringLiteral("process"), {}, {}}); }

    // The user's mouse on the icon.
    void Mouse(TrayMouse m) {
        if (mouse) mouse(m);
    }

    QStringList Ops() const {
        QStringList ops;
        for (const auto &c : calls) ops << c.op;
        return ops;
    }
    int Count(const QString &op) const { return int(Ops().count(op)); }
    // Points into the vector, so a later recorded call can invalidate it; null before the first
    // call.
    const Call *Last() const { return calls.empty() ? nullptr : &calls.back(); }

    std::vector<Call> calls;
    std::function<void(TrayMouse)> mouse;
    QPoint cursor{900, 10};
    bool accept = true;
    bool shown = false;
    TIconPicture shownPicture;
    QString shownToolTip;
};

} // namespace morvane::test
