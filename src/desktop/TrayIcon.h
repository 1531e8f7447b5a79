#pragma once

#include "desktop/TrayShell.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace morvane {

// One icon in the notification area: picture, tooltip, animation through an image list, and the
// mouse actions on it. The shell does the drawing; the rules live here.
class TTrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxToolTip = 62;

    explicit TTrayIcon(ITrayShell &shell, QObject *parent = nullptr);
    ~TTrayIcon() override;

    bool Active() const { return active_; }
    void SetActive(bool on);

    bool Animate() const { return animate_; }
    // On is accepted only while Active with a non-empty Images; off always.
    void SetAnimate(bool on);

    int AnimateInterval() const { return animateInterval_; }
    // 0 or less is ignored.
    void SetAnimateInterval(int ms);

    const TIconPicture &Icon() const { return icon_; }
    void SetIcon(const TIconPicture &picture);

    TImageList *Images() const { return images_; }
    void SetImages(TImageList *images);

    const QString &ToolTip() const { return toolTip_; }
    // Keeps the first kMaxToolTip characters.
    void SetToolTip(const QString &text);

    IPopupMenu *PopupMenu = nullptr;
    std::function<void(TTrayIcon *sender)> OnClick;
    std::function<void(TTrayIcon *sender)> OnDblClick;
    std::function<void(TTrayIcon *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                       int x, int y)>
        OnRightClick;

    // A mouse action the shell reported.
    void IconWindowProc(TrayMouse message);
    void ShowPopup();

    // The frame timer's tick: the next frame of Images.
    void AnimationTick();

    int FrameIndex() const { return frameIndex_; }
    const TIconPicture &SavedIcon() const { return savedIcon_; }
    const QTimer &FrameTimer() const { return frameTimer_; }

private:
    bool AddIcon();
    bool ModifyIcon();
    bool DeleteIcon();
    void ImagesDestroyed();

    ITrayShell &shell_;
    bool active_ = false;
    bool animate_ = false;
    int animateInterval_ = 100;
    TIconPicture icon_;
    TIconPicture savedIcon_;
    QPointer<TImageList> images_;
    QMetaObject::Connection imagesGone_;
    QString toolTip_;
    // What the shell shows now; nothing after a delete, so the next add sends both.
    std::optional<TIconPicture> shownIcon_;
    std::optional<QString> shownToolTip_;
    int frameIndex_ = 0;
    QTimer frameTimer_;
};

} // namespace morvane
