#include "tariffs/ui/NameFilter.h"

#include <QLineEdit>

#include <algorithm>

namespace morvane {

TCharFilter::TCharFilter(std::function<bool(QChar)> accepts, QLineEdit *edit)
    : QValidator(edit), accepts_(std::move(accepts)), held_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { held_ = text; });
    edit->setValidator(this);
}

QValidator::State TCharFilter::validate(QString &input, int &pos) const {
    // What changed lies between the part both texts begin with and the part both end with.
    const qsizetype shorter = std::min(input.size(), held_.size());
    qsizetype head = 0;
    while (head < shorter && input[head] == held_[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           input[input.size() - 1 - tail] == held_[held_.size() - 1 - tail])
        ++tail;
    const qsizetype end = input.size() - tail;
    QString kept = input.left(head);
    kept.reserve(input.size());
    int newPos = pos;
    for (qsizetype i = head; i < end; ++i) {
        if (accepts_(input[i]))
            kept += input[i];
        else if (i < pos)
            --newPos;
    }
    kept += input.mid(end);
    input = kept;
    pos = newPos;
    return Acceptable;
}

void TCharFilter::SetUnfiltered(QLineEdit *edit, const QString &text) {
    // Without a validator the text goes in whole; the filter learns it through textChanged.
    const QValidator *filter = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(filter);
}

} // namespace morvane
