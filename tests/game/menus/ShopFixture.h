#pragma once
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/level/SoundManager.h"
#include "game/menus/NotEnoughCoins.h"
#include "tests/game/enemies/ShotFixture.h"

namespace testutil {

/// A shop scene without widgets: the sound service with the shop's clips and the not-enough-coins
/// popup. It has no ad front, so no rewarded video is ever ready and the popup stays hidden.
class ShopTest : public GameTest {
  protected:
    engine::NullAudioDevice& device = engine::Audio::UseNull();
    game::NotEnoughCoins* popup = nullptr;
    engine::SceneObject* popupPanel = nullptr;

    ShopTest() {
        auto& sound = scene().CreateObject("SoundManager").AddComponent<game::SoundManager>();
        sound.soundUpgrade = TestClip("Upgrade");
        sound.soundNotEnoughCoin = TestClip("NotEnoughCoins");
        sound.soundPurchased = TestClip("Purchased");
        sound.soundClick = TestClip("Click");
        engine::SceneObject& holder = scene().CreateObject("NotEnoughCoins");
        popup = &holder.AddComponent<game::NotEnoughCoins>();
        popupPanel = &holder.CreateChild("Panel");
        popup->Panel = popupPanel;
    }
    ~ShopTest() override {
        engine::Audio::Close();
    }
    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& p : device.Plays()) n += p.clip == clip;
        return n;
    }
    int PlayedAny() const { return static_cast<int>(device.Plays().size()); }
};

}  // namespace testutil
