/*
 * Adds a sound manager component to a scene object and fills its clip fields by looking each clip
 * up by name. Effects are the same for every caller; only the music track varies, so a scene picks
 * its tune through the argument.
 */
#include "content/level/SoundService.h"

namespace content {

game::SoundManager& AddSoundService(engine::SceneObject& object, const std::string& music) {
    using engine::SoundClip;
    auto& s = object.AddComponent<game::SoundManager>();
    s.beginSoundInMainMenu = SoundClip::Named("MenuJingle");
    // The menu scene passes "MenuTheme" here. The name goes straight to the lookup, so it must
    // match a clip's name exactly, including capitals.
    s.musicsGame = SoundClip::Named(music);
    s.soundClick = SoundClip::Named("Click");
    s.coinCollect = SoundClip::Named("CoinCollect");
    s.soundFail = SoundClip::Named("FailureStinger");
    s.soundPause = SoundClip::Named("PauseBlip");
    s.soundShowStagePanel = SoundClip::Named("ShowStagePanel");
    s.soundAddArcher = SoundClip::Named("AddArcher");
    s.soundUpgradeArcher = SoundClip::Named("UpgradeArcher");
    s.soundPurchased = SoundClip::Named("Purchased");
    s.soundUpgrade = SoundClip::Named("Upgrade");
    s.soundNotEnoughCoin = SoundClip::Named("NotEnoughCoins");
    s.soundVictoryPanel = SoundClip::Named("VictoryStinger");
    s.soundStar1 = SoundClip::Named("Star1");
    s.soundStar2 = SoundClip::Named("Star2");
    s.soundStar3 = SoundClip::Named("Star3");
    s.BTsoundOpen = SoundClip::Named("PanelOpen");
    s.BTsoundHide = SoundClip::Named("PanelHide");
    s.BTsoundUseBoost = SoundClip::Named("BoostWhoosh");
    s.soundTimeUp = SoundClip::Named("TimeUp");
    s.soundTimeDown = SoundClip::Named("TimeDown");
    return s;
}

}  // namespace content
