#pragma once

#include "desktop/TrayShell.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

namespace morvane {

// The notification area through QSystemTrayIcon (an XEmbed tray or a StatusNotifier host).
class QtTrayShell final : public QObject, public ITrayShell {
    Q_OBJECT
public:
    explicit QtTrayShell(QObject *parent = nullptr);

    bool AddIcon(const TIconPicture &picture, const QString &toolTip) override;
    bool SetPicture(const TIconPicture &picture) override;
    bool SetToolTip(const QString &toolTip) override;
    bool DeleteIcon() override;
    void SetMouseHandler(std::function<void(TrayMouse)> handler) override;
    QPoint CursorPos() const override;
    void ForegroundApplication() override;
    void ProcessPendingEvents() override;

    QSystemTrayIcon &Icon() { return icon_; }

private:
    void ShowPicture(const TIconPicture &picture);
    void ShowOnceItHasAPicture();
    void Activated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon icon_;
    // Every picture is made once and kept: the animation cycles through the same few.
    QHash<QString, QIcon> pictures_;
    std::function<void(TrayMouse)> handler_;
    bool added_ = false;
};

} // namespace morvane
