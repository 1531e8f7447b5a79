#pragma once

#include <QWidget>

namespace morvane {

// The classic 3D look of the main window: a raised panel and sunken frames around the displays,
// in the colours of the desktop's theme (light and dark edges of its palette).
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class TBevel : public QWidget {
    Q_OBJECT
public:
    explicit TBevel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace morvane
