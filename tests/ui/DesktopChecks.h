#pragma once

// Checks every window must pass on the desktops people run: no clipped text at any scaling,
// readable colours under the theme's palette, a name for every control a screen reader reaches.

#include "base/ui/Contrast.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

namespace morvane::test {

inline QString Describe(const QWidget *w, const QString &what) {
    return QStringLiteral("%1 (%2): %3")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), what);
}

// Parts of a compound control (a spin box's line edit, a combo's, a tab bar's scroll buttons)
// are read through the control they belong to.
inline bool IsPartOfAnother(const QWidget *w) {
    if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
    const QWidget *p = w->parentWidget();
    return qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
           qobject_cast<const QTabBar *>(p) || qobject_cast<const QHeaderView *>(w) ||
           qobject_cast<const QScrollBar *>(w);
}

inline QList<QWidget *> ShownWidgets(QWidget *window) {
    QList<QWidget *> shown;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isVisibleTo(window) && !w->isWindow() && !IsPartOfAnother(w)) shown << w;
    }
    return shown;
}

inline QString WithoutMnemonic(QString text) {
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Texts whose bounding rectangle leaves their control, as the widget's own font metrics at the
// screen's scaling measure it.
inline QStringList ClippedTexts(QWidget *window) {
    QStringList clipped;
    for (QWidget *w : ShownWidgets(window)) {
        const QFontMetrics fm = w->fontMetrics();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
            const QRect space = l->contentsRect().adjusted(l->margin(), l->margin(),
                                                           -l->margin(), -l->margin());
            int flags = int(l->alignment());
            if (l->wordWrap()) flags |= Qt::TextWordWrap;
            if (l->buddy()) flags |= Qt::TextShowMnemonic;
            QString need;
            if (l->wordWrap() || l->text().contains(QLatin1Char('\n'))) {
                // The size the text needs where the label wraps it; the leading below the last
                // line is space, not ink.
                flags &= ~int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
                QRect text = fm.boundingRect(QRect(0, 0, space.width(), 100000), flags, l->text());
                text.setHeight(text.height() - qMax(0, fm.leading()));
                if (text.width() > space.width() || text.height() > space.height())
                    need = QStringLiteral("%1x%2").arg(text.width()).arg(text.height());
            } else {
                // One line: its advance across, its ink up and down from where the alignment
                // puts the baseline.
                const QFontMetricsF fmf(l->font());
                const QString shown = l->buddy() ? WithoutMnemonic(l->text()) : l->text();
                const double width = fmf.horizontalAdvance(shown);
                const QRectF ink = fmf.tightBoundingRect(shown);
                double baseline = space.top() + fmf.ascent();
                if (l->alignment() & Qt::AlignBottom) baseline = space.bottom() + 1 - fmf.descent();
                else if (l->alignment() & Qt::AlignVCenter)
                    baseline = space.top() + (space.height() - fmf.height()) / 2 + fmf.ascent();
                const double slack = 0.5; // antialiasing past the ink's box
                if (width > space.width() + slack || baseline + ink.top() < space.top() - slack ||
                    baseline + ink.bottom() > space.bottom() + 1 + slack)
                    need = QStringLiteral("%1 across, ink %2 to %3")
                               .arg(width, 0, 'f', 1)
                               .arg(baseline + ink.top() - space.top(), 0, 'f', 1)
                               .arg(baseline + ink.bottom() - space.top(), 0, 'f', 1);
            }
            if (!need.isEmpty())
                clipped << Describe(w, QStringLiteral("\"%1\" needs %2, has %3x%4")
                                           .arg(l->text(), need)
                                           .arg(space.width())
                                           .arg(space.height()));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // Each choice as the closed box shows it, beside the arrow.
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = c->isEditable();
            const QRect space = c->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                           QStyle::SC_ComboBoxEditField, c);
            for (int i = 0; i < c->count(); ++i) {
                const int needed = fm.horizontalAdvance(c->itemText(i));
                if (needed > space.width())
                    clipped << Describe(w, QStringLiteral("choice \"%1\" needs %2, has %3")
                                               .arg(c->itemText(i))
                                               .arg(needed)
                                               .arg(space.width()));
            }
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            const int needed = fm.horizontalAdvance(WithoutMnemonic(g->title()));
            if (!g->title().isEmpty() && needed > g->width())
                clipped << Describe(w, QStringLiteral("title \"%1\" needs %2, has %3")
                                           .arg(g->title())
                                           .arg(needed)
                                           .arg(g->width()));
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (b->text().isEmpty()) continue;
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox *>(b)) contents = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton *>(b)) contents = QStyle::SE_RadioButtonContents;
            else if (!qobject_cast<QPushButton *>(b)) continue;
            const QRect space = b->style()->subElementRect(contents, &opt, b);
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            const int needed = fm.horizontalAdvance(WithoutMnemonic(b->text())) + icon;
            if (needed > space.width() || fm.height() > space.height())
                clipped << Describe(w, QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                                           .arg(b->text())
                                           .arg(needed)
                                           .arg(fm.height())
                                           .arg(space.width())
                                           .arg(space.height()));
        }
    }
    // Each tab of a tab bar whole within the bar and as wide as its text.
    for (QTabBar *bar : window->findChildren<QTabBar *>()) {
        if (!bar->isVisibleTo(window)) continue;
        const QFontMetrics fm = bar->fontMetrics();
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            const int needed = fm.horizontalAdvance(WithoutMnemonic(bar->tabText(i)));
            if (tab.width() < needed || tab.right() >= bar->width())
                clipped << Describe(bar, QStringLiteral("tab \"%1\" needs %2, has %3 of %4")
                                             .arg(bar->tabText(i))
                                             .arg(needed)
                                             .arg(tab.width())
                                             .arg(bar->width() - tab.left()));
        }
    }
    // The column heads of lists and tables, each as wide as the style needs for its text.
    for (QHeaderView *h : window->findChildren<QHeaderView *>()) {
        if (!h->isVisibleTo(window) || h->orientation() != Qt::Horizontal || !h->model()) continue;
        for (int section = 0; section < h->count(); ++section) {
            if (h->isSectionHidden(section)) continue;
            QStyleOptionHeader opt;
            opt.initFrom(h);
            opt.section = section;
            opt.orientation = Qt::Horizontal;
            opt.text = h->model()->headerData(section, Qt::Horizontal).toString();
            if (opt.text.isEmpty()) continue;
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == section)
                opt.sortIndicator = QStyleOptionHeader::SortDown;
            const int needed =
                h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width();
            if (needed > h->sectionSize(section))
                clipped << Describe(h, QStringLiteral("column \"%1\" needs %2, has %3")
                                           .arg(opt.text)
                                           .arg(needed)
                                           .arg(h->sectionSize(section)));
        }
    }
    return clipped;
}

// Controls whose text does not reach 4.5:1 against their background in the palette they show.
inline QStringList UnreadableTexts(QWidget *window) {
    QStringList unreadable;
    for (QWidget *w : ShownWidgets(window)) {
        if (!w->isEnabled()) continue; // a disabled text is dim on purpose
        const QPalette &p = w->palette();
        QPalette::ColorRole text = QPalette::NoRole;
        QPalette::ColorRole back = QPalette::NoRole;
        if (qobject_cast<QLabel *>(w)) {
            text = QPalette::WindowText;
            back = QPalette::Window;
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractItemView *>(w) ||
                   qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QTextEdit *>(w) ||
                   qobject_cast<QPlainTextEdit *>(w)) {
            text = QPalette::Text;
            back = QPalette::Base;
        } else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)) {
            text = QPalette::ButtonText;
            back = QPalette::Button;
        } else {
            continue;
        }
        const double ratio = ContrastRatio(p.color(text), p.color(back));
        if (ratio < kTextContrast)
            unreadable << Describe(w, QStringLiteral("%1 on %2, %3:1")
                                          .arg(p.color(text).name(), p.color(back).name())
                                          .arg(ratio, 0, 'f', 2));
    }
    return unreadable;
}

// Controls a screen reader reaches without a name to read: a button or label needs its text,
// accessible name or hint; a field holding a value (edit, combo, spin box, list) needs a name
// of its own or a label that names it, since its value names nothing.
inline QStringList UnnamedControls(QWidget *window) {
    QStringList unnamed;
    for (QWidget *w : ShownWidgets(window)) {
        const bool field = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                           qobject_cast<QAbstractSpinBox *>(w) ||
                           qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTextEdit *>(w) ||
                           qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractSlider *>(w);
        const bool control = field || qobject_cast<QAbstractButton *>(w) ||
                             qobject_cast<QTabBar *>(w) ||
                             (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->text().isEmpty());
        if (!control) continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        if (!a) {
            unnamed << Describe(w, QStringLiteral("no accessible interface"));
            continue;
        }
        const bool labelled = !a->relations(QAccessible::Label).isEmpty();
        const QString name = field ? w->accessibleName() : a->text(QAccessible::Name);
        if (name.trimmed().isEmpty() && !labelled) unnamed << Describe(w, QStringLiteral("no name"));
    }
    return unnamed;
}

} // namespace morvane::test
