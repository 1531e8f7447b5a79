/*
 * Keeps the wanted picture and tooltip of a tray icon and passes them to the shell when they
 * differ from what it last accepted. Setters store the value and call ModifyIcon; the frame timer
 * takes the same path, through AnimationTick and SetIcon. Mouse actions come back through the
 * handler given to the shell and end in the owner's callbacks or the popup menu. The shell is held
 * by reference and must outlive this object.
 */
#include "desktop/TrayIcon.h"

namespace morvane {

TTrayIcon::TTrayIcon(ITrayShell &shell, QObject *parent) : QObject(parent), shell_(shell) {
    frameTimer_.setInterval(animateInterval_);
    connect(&frameTimer_, &QTimer::timeout, this, &TTrayIcon::AnimationTick);
    shell_.SetMouseHandler([this](TrayMouse m) { IconWindowProc(m); });
}

TTrayIcon::~TTrayIcon() {
    if (active_) DeleteIcon();
    // The handler captures this object, so it must be taken back before the object goes.
    shell_.SetMouseHandler({});
}

void TTrayIcon::SetActive(bool on) {
    if (on == active_) return;
    active_ = on;
    if (on)
        AddIcon();
    else
        DeleteIcon();
}

void TTrayIcon::SetAnimate(bool on) {
    if (on) {
        if (!images_ || images_->Count() < 1 || !active_) return;
        // Starting again while running would save a frame instead of the picture to go back to.
        if (animate_) return;
        animate_ = true;
        // Taken before the first tick, since each frame overwrites icon_.
        savedIcon_ = icon_;
        frameIndex_ = 0;
        frameTimer_.start();
        return;
    }
    animate_ = false;
    frameTimer_.stop();
    SetIcon(savedIcon_);
}

void TTrayIcon::SetAnimateInterval(int ms) {
    if (ms <= 0) return;
    animateInterval_ = ms;
    frameTimer_.setInterval(ms);
}

void TTrayIcon::SetIcon(const TIconPicture &picture) {
    if (&picture == &icon_) return;
    icon_ = picture;
    ModifyIcon();
}

void TTrayIcon::SetImages(TImageList *images) {
    // Without this, destroying a replaced list would still stop the animation of the new one.
    if (imagesGone_) disconnect(imagesGone_);
    images_ = images;
    if (images)
        imagesGone_ =
            connect(images, &QObject::destroyed, this, &TTrayIcon::ImagesDestroyed);
}

void TTrayIcon::ImagesDestroyed() {
    SetAnimate(false);
    images_ = nullptr;
}

void TTrayIcon::SetToolTip(const QString &text) {
    toolTip_ = text.left(kMaxToolTip);
    ModifyIcon();
}

bool TTrayIcon::AddIcon() {
    const bool ok = shell_.AddIcon(icon_, toolTip_);
    shownIcon_ = icon_;
    shownToolTip_ = toolTip_;
    // Made active before the owner set its tooltip and picture: refresh once events run.
    if (toolTip_.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { SetToolTip(toolTip_); }, Qt::QueuedConnection);
    return ok;
}

bool TTrayIcon::ModifyIcon() {
    // While inactive a new value is just stored; AddIcon sends it on activation.
    if (!active_) return true;
    // Only what changed: the tooltip changes every tick, the picture twice a second at most.
    bool ok = true;
    // The shown value moves on only after the shell accepts the change, so a refused one is tried
    // again at the next call.
    if (shownIcon_ != icon_) {
        ok = shell_.SetPicture(icon_);
        if (ok) shownIcon_ = icon_;
    }
    if (shownToolTip_ != toolTip_) {
        const bool tipOk = shell_.SetToolTip(toolTip_);
        if (tipOk) shownToolTip_ = toolTip_;
        ok = ok && tipOk;
    }
    return ok;
}

bool TTrayIcon::DeleteIcon() {
    shownIcon_.reset();
    shownToolTip_.reset();
    return shell_.DeleteIcon();
}

void TTrayIcon::IconWindowProc(TrayMouse message) {
    switch (message) {
    case TrayMouse::LeftButtonUp:
        if (OnClick) OnClick(this);
        break;
    case TrayMouse::LeftButtonDblClk:
        if (OnDblClick) OnDblClick(this);
        break;
    case TrayMouse::RightButtonUp:
        ShowPopup();
        break;
    case TrayMouse::Other:
        break;
    }
}

void TTrayIcon::ShowPopup() {
    // Read before pending events run, so the menu and OnRightClick get the same position even if
    // the mouse moves on meanwhile.
    const QPoint pos = shell_.CursorPos();
    if (PopupMenu) {
        shell_.ForegroundApplication();
        shell_.ProcessPendingEvents();
        PopupMenu->PopupAt(pos);
    }
    if (OnRightClick) OnRightClick(this, Qt::RightButton, Qt::NoModifier, pos.x(), pos.y());
}

void TTrayIcon::AnimationTick() {
    // The list may have been swapped for a shorter one while running.
    if (!images_ || images_->Count() < 1) return;
    // The index moves before the picture is set: with three pictures the ticks show 1, 2, 0, 1. A
    // single picture stays at 0.
    if (frameIndex_ >= images_->Count() - 1)
        frameIndex_ = 0;
    else
        ++frameIndex_;
    SetIcon(images_->Picture(frameIndex_));
}

} // namespace morvane
