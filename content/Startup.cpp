#include "content/Startup.h"

#include "content/archers/ArcherTemplates.h"
#include "content/archers/ExtraArcherArt.h"
#include "content/art/Art.h"
#include "content/battlefield/BattlefieldArt.h"
#include "content/enemies/EnemyArt.h"
#include "content/figures/FigureBuilder.h"
#include "content/figures/StatusLook.h"
#include "content/level/BoostPanel.h"
#include "content/level/HealthBarTemplate.h"
#include "content/level/LevelHints.h"
#include "content/level/LevelHud.h"
#include "content/level/PowerArt.h"
#include "content/menu/LanguageMenu.h"
#include "content/menu/MenuArt.h"
#include "content/projectiles/ProjectileArt.h"
#include "content/shop/ShopPanel.h"
#include "content/sounds/Sounds.h"
#include "content/wall/WallArt.h"
#include "engine/animation/StickFigure.h"
#include "engine/render/ArtBook.h"

namespace content {
namespace {

/// Draws the recipes `add` registers into the atlas now, so that no later frame has to.
std::function<void()> Pictures(void (*add)()) {
    return [add] {
        add();
        engine::ArtBook::Bake();
    };
}

}  // namespace

void Startup::SynthesiseSounds() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterSounds();
}

std::vector<std::function<void()>> Startup::Steps() {
    // Grouped so that each step takes about as long as the others: the lands' backgrounds and
    // scenery (the first scene has only the meadow's), the menus' pictures, the battlefield and the
    // wall, the figures and what they shoot, then every sound.
    return {
        Pictures(RegisterLandArt),
        Pictures([] {
            MenuArt::Register();
            AddLevelHudArt();
            AddLevelHintArt();
            AddFlagArt();
            RegisterBoostArt();
            AddPowerArt();
            ShopPanel::RegisterArt();
        }),
        Pictures([] {
            AddBattlefieldArt();
            WallArt::Register();
        }),
        Pictures([] {
            engine::StickFigure::RegisterArt();
            StatusLook::RegisterArt();
            ArcherTemplates::RegisterArt();
            ExtraArcherArt::RegisterWithPortraits();
            EnemyArt::Register();
            AddProjectileArt();
            RegisterHealthBarArt();
            FigureBuilder::RegisterAll();
        }),
        SynthesiseSounds,
    };
}

void Startup::RunAll() {
    for (const auto& step : Steps()) step();
}

}  // namespace content
