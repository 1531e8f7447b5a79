#pragma once

#include "desktop/TrayShell.h"

#include <QObject>
#include <QSystemTrayIcon>

namespace morvane {

// The notification area through QSystemTrayIcon (an XEmbed tray or a StatusNotifier host).
class QtTrayShell final : public QObject, public ITrayShell {
    Q_OBJECT
public:
    explicit QtTrayShell(QObject *parent = nullptr);

    bool AddIcon(const TIconPicture &picture, const QString &toolTip) override;
    bool ModifyIcon(const TIconPicture &picture, const QString &toolTip) override;
    bool DeleteIcon() override;
    void SetMouseHandler(std::function<void(TrayMouse)> handler) override;
    QPoint CursorPos() const override;
    void ForegroundApplication() override;
    void ProcessPendingEvents() override;

    QSystemTrayIcon &Icon() { return icon_; }

private:
    void Apply(const TIconPicture &picture, const QString &toolTip);
    void Activated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon icon_;
    std::function<void(TrayMouse)> handler_;
    bool added_ = false;
};

} // namespace morvane
