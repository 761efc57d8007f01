#include "content/level/WorldThemes.h"

#include <array>

namespace content {

const WorldTheme& WorldTheme::ForLand(const std::string& land) {
    static const std::array<WorldTheme, 3> themes = {{
        {"meadow", "world/ground", "BattleTheme"},
        {"desert", "world/ground-desert", "DesertTheme"},
        {"snow", "world/ground-snow", "SnowTheme"},
    }};
    for (const WorldTheme& t : themes)
        if (t.land == land) return t;
    return themes[0];
}

}  // namespace content
