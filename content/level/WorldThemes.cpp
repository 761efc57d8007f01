/*
 * Holds the fixed table of world looks and finds one by its land name, comparing exactly and
 * case-sensitively.
 */
#include "content/level/WorldThemes.h"

#include <array>

namespace content {

const WorldTheme& WorldTheme::ForLand(const std::string& land) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid.
    static const std::array<WorldTheme, 3> themes = {{
        {"meadow", {"world/hills-far", "world/hills", "world/hills-near"}, "world/ground", {1, 1, 1, 1}, {1, 1, 1, 1},
         "BattleTheme"},
        {"desert",
         {"world/hills-far-desert", "world/hills-desert", "world/hills-near-desert"},
         "world/ground-desert",
         {1, 0.92f, 0.72f, 1},  // sandstone
         {1, 0.93f, 0.85f, 1},  // warm in the low sun
         "DesertTheme"},
        {"snow",
         {"world/hills-far-snow", "world/hills-snow", "world/hills-near-snow"},
         "world/ground-snow",
         {0.62f, 0.68f, 0.8f, 1},  // frozen, under the snow
         {0.5f, 0.58f, 0.72f, 0.85f},  // by night
         "SnowTheme"},
    }};
    for (const WorldTheme& t : themes)
        if (t.land == land) return t;
    // The fallback is whatever stands first, so meadow must keep that place.
    return themes[0];
}

}  // namespace content
