#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"

namespace game {

/// The sound service: the game's music and effects through two sources on its own object, a looping
/// music source and an effects source on which clips are fired once and may overlap. It holds the
/// named clips that menus and game logic play, offers static play operations that need no reference,
/// picks a random clip from a list for varied effects, and mutes the music while the game is paused or
/// a level has ended.
///
/// The effects and music volumes are the two sources' own volumes (not stored); the on/off choices are
/// GlobalValue::isSound and isMusic. One per scene that plays sound; Instance() is the most recently
/// created one.
///
/// Every static operation does nothing (or reads 0) when the scene has no sound service, so a scene
/// without one - a test scene, a tool - still runs; that includes muting the music at a level's end
/// (SetMusicPaused).
class SoundManager : public engine::Component {
    FORTRESS_COMPONENT(SoundManager)
  public:
    using SoundClip = engine::SoundClip;

    static SoundManager* Instance() { return instance.Get(); }

    SoundClip beginSoundInMainMenu;
    SoundClip musicsGame;
    float musicsGameVolume = 0.5f;
    SoundClip soundClick;
    SoundClip coinCollect;
    SoundClip soundFail;
    SoundClip soundPause;
    SoundClip soundShowStagePanel;
    SoundClip soundAddArcher;
    SoundClip soundUpgradeArcher;
    SoundClip soundPurchased;
    SoundClip soundUpgrade;
    SoundClip soundNotEnoughCoin;
    SoundClip soundVictoryPanel;
    SoundClip soundStar1, soundStar2, soundStar3;
    SoundClip BTsoundOpen, BTsoundHide, BTsoundUseBoost;
    SoundClip soundTimeUp, soundTimeDown;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;

    // The two volumes: those of the music source and the effects source. 0 without a service.
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);

    static void Click();
    static void PlaySfx(const SoundClip& clip);
    static void PlaySfx(const SoundClip& clip, float volume);
    /// One clip of the list, picked uniformly at random; an empty list plays nothing.
    static void PlaySfx(const std::vector<SoundClip>& clips);
    static void PlaySfx(const std::vector<SoundClip>& clips, float volume);
    static void PlayMusic(const SoundClip& clip);
    static void PlayMusic(const SoundClip& clip, float volume);
    /// PauseMusic on the current service, if there is one.
    static void SetMusicPaused(bool isPause);

    /// Mutes (true) or unmutes the music source; the music goes on silently, so unmuting resumes
    /// where it has got to. A new clip started while muted starts muted.
    void PauseMusic(bool isPause);
    /// Click() for buttons bound in the scene.
    void ClickBut();
    /// Plays `clip` on `source`: on the music source it becomes the music, started from the beginning
    /// at the source's volume; on any other source it plays once at SoundVolume() (so at the effects
    /// source's volume squared). Ignores isSound and isMusic.
    void PlaySound(const SoundClip& clip, engine::AudioSource& source);
    /// As above, but the music source's volume becomes `volume` (0 when music is off), and an effect
    /// plays at SoundVolume() × `volume`, and only when sound is on.
    void PlaySound(const SoundClip& clip, engine::AudioSource& source, float volume);

    engine::AudioSource* MusicSource() const { return musicAudio.Get(); }
    engine::AudioSource* EffectsSource() const { return soundFx.Get(); }

  private:
    static const SoundClip& Pick(const std::vector<SoundClip>& clips);

    engine::Ref<engine::AudioSource> musicAudio;
    engine::Ref<engine::AudioSource> soundFx;
    static inline engine::Ref<SoundManager> instance;
};

}  // namespace game
