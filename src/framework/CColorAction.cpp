/*
 * Stores a colour change's destination and duration, and reads the start colour from the target
 * when a run begins.
 */
#include "framework/CColorAction.h"

namespace framework {

void CColorAction::configure(engine::Color pEndColor, float pDuration) {
    _DestinationColor = Vec4::From(pEndColor);
    _duration = pDuration;
}

bool CColorAction::readEnds() {
    engine::Color start;
    if (!readColor(start))
        return false;
    _StartColor = Vec4::From(start);
    return true;
}

}  // namespace framework
