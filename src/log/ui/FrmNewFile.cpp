#include "log/ui/FrmNewFile.h"

#include "ui_FrmNewFile.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace morvane {

TFrmNewFile::TFrmNewFile(QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFrmNewFile>()) {
    ui_->setupUi(this);
    EdtName = ui_->EdtName;
    BtnOK = ui_->BtnOK;
    BtnCancel = ui_->BtnCancel;
    // A fixed dialog frame without title-bar buttons; Esc still cancels.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The design's sizes fit its font; a larger desktop font or scaling widens the label and the
    // dialog instead of cutting "Filename" off.
    const int grow = qMax(0, ui_->Label1->sizeHint().width() - ui_->Label1->width());
    ui_->Label1->resize(ui_->Label1->width() + grow, ui_->Label1->height());
    for (QWidget *w : {static_cast<QWidget *>(EdtName), static_cast<QWidget *>(BtnOK),
                       static_cast<QWidget *>(BtnCancel)})
        w->move(w->x() + grow, w->y());
    setFixedSize(203 + grow, 66);
    // Pasted text is held to the same characters as typed text, so the name is always a plain
    // file name.
    EdtName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), EdtName));
    EdtName->installEventFilter(this);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    EdtName->setFocus();
}

TFrmNewFile::~TFrmNewFile() = default;

bool TFrmNewFile::Accepts(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == 8;
}

bool TFrmNewFile::eventFilter(QObject *watched, QEvent *event) {
    if (watched == EdtName && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Keys that type no character work as usual: arrows, Home, Backspace and Delete edit,
        // Tab moves on, Enter and Esc answer the dialog, Ctrl+A and Ctrl+V select and paste.
        const bool types =
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
        if (!types) return false;
        for (const QChar c : text)
            if (!Accepts(c)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> TQtNewLogPrompt::Ask() {
    TFrmNewFile dialog(parent_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.EdtName->text();
}

} // namespace morvane
