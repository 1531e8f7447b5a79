#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

namespace morvane {

// A picture the tray can show: image `index` of the named image list, or nothing. The GUI side
// turns it into pixels; the rules only copy and compare it.
struct TIconPicture {
    QString imageList;
    int index = -1;

    bool Empty() const { return index < 0; }
    friend bool operator==(const TIconPicture &, const TIconPicture &) = default;
};

// The frames of an animation. Only its name and size matter to the rules; destroying it tells the
// tray icon that uses it.
class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(QString name, int count, QObject *parent = nullptr)
        : QObject(parent), name_(std::move(name)), count_(count) {}

    const QString &Name() const { return name_; }
    int Count() const { return count_; }
    TIconPicture Picture(int index) const { return {name_, index}; }

private:
    QString name_;
    int count_;
};

// What the shell reports about the mouse on the icon.
enum class TrayMouse { LeftButtonUp, LeftButtonDblClk, RightButtonUp, Other };

// A menu that can be opened at a screen position.
class IPopupMenu {
public:
    virtual ~IPopupMenu() = default;
    virtual void PopupAt(QPoint screenPos) = 0;
};

// The notification area of the desktop: one icon with a picture and a tooltip. The icon asks
// for each of the two only when it changes, so a tooltip that changes every second never makes
// the tray redraw the picture.
class ITrayShell {
public:
    virtual ~ITrayShell() = default;
    virtual bool AddIcon(const TIconPicture &picture, const QString &toolTip) = 0;
    virtual bool SetPicture(const TIconPicture &picture) = 0;
    virtual bool SetToolTip(const QString &toolTip) = 0;
    virtual bool DeleteIcon() = 0;
    // Mouse actions on the icon arrive here; an empty handler stops them.
    virtual void SetMouseHandler(std::function<void(TrayMouse)> handler) = 0;
    virtual QPoint CursorPos() const = 0;
    // Makes the application the foreground application, so a menu opened next gets the input.
    virtual void ForegroundApplication() = 0;
    virtual void ProcessPendingEvents() = 0;
};

} // namespace morvane
