#pragma once
#include <string>

#include "engine/core/Vec.h"
#include "engine/scene/Fields.h"

namespace game {

/// What a floating text shows, for callers that keep it as designer data.
struct FloatingTextParameter {
    std::string message = "MESSAGE";
    engine::Vec2 localTextOffset{0, 1};
    engine::Rgba textColor{1, 0.92156863f, 0.015686275f, 1};
    /// -1: the text's default size.
    int fontSize = -1;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("message", message);
        v.Field("localTextOffset", localTextOffset);
        v.Field("textColor", textColor);
        v.Field("fontSize", fontSize);
    }
};

}  // namespace game
