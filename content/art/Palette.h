/*
 * Compile-time colours that recipes and scenes read by name, plus Shade to derive darker or
 * lighter tones. Some names share a value, such as hills and grass, yet changing one leaves the
 * other as it is.
 */
#pragma once
#include "engine/core/Vec.h"

/// The game's colours, one place for every recipe and scene.
namespace content::palette {

using engine::Rgba;

// The meadow's background picture, the world/sky gradient and the battlefield camera's background
// all read this, so a change here keeps them matched.
inline constexpr Rgba skyTop = Rgba::Hex(0x8ECAE6);
inline constexpr Rgba skyHorizon = Rgba::Hex(0xDFF3FF);
inline constexpr Rgba mountainsFar = Rgba::Hex(0x7D8FA8);
inline constexpr Rgba hills = Rgba::Hex(0x6A994E);
inline constexpr Rgba hillsNear = Rgba::Hex(0xA7C957);
inline constexpr Rgba earth = Rgba::Hex(0xBC6C25);
inline constexpr Rgba grassEdge = Rgba::Hex(0xDDA15E);
inline constexpr Rgba grass = Rgba::Hex(0x6A994E);
inline constexpr Rgba stoneLight = Rgba::Hex(0x8D99AE);
inline constexpr Rgba stoneDark = Rgba::Hex(0x5C677D);
inline constexpr Rgba mortar = Rgba::Hex(0x2B2D42);
inline constexpr Rgba player = Rgba::Hex(0x3A86FF);
inline constexpr Rgba enemy = Rgba::Hex(0xE63946);
inline constexpr Rgba gold = Rgba::Hex(0xFFD60A);
inline constexpr Rgba goldOutline = Rgba::Hex(0xB08900);
inline constexpr Rgba experience = Rgba::Hex(0x4CC9F0);
inline constexpr Rgba poison = Rgba::Hex(0x70E000);
inline constexpr Rgba ice = Rgba::Hex(0x4CC9F0);
inline constexpr Rgba lightning = Rgba::Hex(0xFFEA00);
inline constexpr Rgba fire = Rgba::Hex(0xFB8500);
inline constexpr Rgba panel = Rgba::Hex(0x1D3557, 0.9f);
inline constexpr Rgba panelBorder = Rgba::Hex(0xF1FAEE);
inline constexpr Rgba text = Rgba::Hex(0xF1FAEE);
inline constexpr Rgba textOutline = Rgba::Hex(0x14213D);
inline constexpr Rgba white = Rgba::Hex(0xFFFFFF);
inline constexpr Rgba black = Rgba::Hex(0x000000);

/// `c` darkened (k < 1) or lightened (k > 1), alpha kept.
inline constexpr Rgba Shade(Rgba c, float k) {
    // The products are not limited: a k above 1 can take a component past 1. AddHills caps its
    // crest colour itself.
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace content::palette
