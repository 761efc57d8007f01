/*
 * Turns the object by a fixed angle on each update until a listener event stops it.
 */
#include "game/view/RotateAround.h"

#include <cmath>

namespace game {

void RotateAround::VisitFields(engine::FieldVisitor& v) {
    v.Field("rotateType", rotateType);
    v.Field("speed", speed);
}

void RotateAround::Update() {
    if (isStop) return;
    float step = std::fabs(speed);
    // A positive z angle is counter-clockwise: a speed of -0.5 turns by 0.5 for CClk and by -0.5
    // for Clk.
    GetTransform().Rotate({0, 0, rotateType == Type::CClk ? step : -step});
}

void RotateAround::IOnStopMovingOn() {
    engine::Log::Info("IOnStopMovingOn");
    isStop = true;
}

void RotateAround::IOnStopMovingOff() {
    isStop = false;
}

}  // namespace game
