#pragma once

namespace content {

/// Small pictures for particles and effects ("fx/").
void AddEffectArt();

}  // namespace content
