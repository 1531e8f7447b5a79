#include "tariffs/ui/NameFilter.h"

namespace morvane {

TCharFilter::TCharFilter(std::function<bool(QChar)> accepts, QObject *parent)
    : QValidator(parent), accepts_(std::move(accepts)) {}

QValidator::State TCharFilter::validate(QString &input, int &pos) const {
    QString kept;
    kept.reserve(input.size());
    int newPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (accepts_(input[i]))
            kept += input[i];
        else if (i < pos)
            --newPos;
    }
    input = kept;
    pos = newPos;
    return Acceptable;
}

} // namespace morvane
