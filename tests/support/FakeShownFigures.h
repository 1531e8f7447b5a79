#pragma once

#include "log/ShownFigures.h"

namespace morvane::test {

// The figures a window would show, set by the test; named and preset like the main window's.
struct FakeShownFigures final : IShownFigures {
    QString LblZeit = QStringLiteral("0:00:00");
    QString LblEinheiten = QStringLiteral("0");
    QString LblBetrag = QStringLiteral("0.00");

    QString ShownTime() const override { return LblZeit; }
    QString ShownUnits() const override { return LblEinheiten; }
    QString ShownFees() const override { return LblBetrag; }
};

} // namespace morvane::test
