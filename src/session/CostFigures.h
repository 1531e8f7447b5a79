#pragma once

#include "session/CostEngine.h"
#include "session/Display.h"

namespace morvane {

// The cost engine's figures of the last start or tick, in the form the display takes them.
inline TDisplayFigures DisplayFiguresOf(const TCostEngine &engine) {
    TDisplayFigures figures;
    figures.elapsedSeconds = engine.ElapsedSeconds();
    figures.units = static_cast<int>(engine.Units());
    figures.fees = engine.Fees();
    figures.secondsLeft = engine.SecondsLeftInUnit();
    figures.cycleSeconds = engine.CycleSeconds();
    figures.capped = engine.Capped();
    return figures;
}

} // namespace morvane
