/*
 * Plays music and effects through two sources that Awake adds to the service's own object. The
 * static calls look up the current instance and end in one of the two PlaySound overloads, which
 * tell music from effects by comparing the source with musicAudio. The overload without a volume
 * ignores the on/off choices, while the one with a volume obeys them.
 */
#include "game/level/SoundManager.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/level/GlobalValue.h"

namespace game {

using engine::AudioSource;

void SoundManager::Awake() {
    instance = this;
    AudioSource& music = Object().AddComponent<AudioSource>();
    music.SetLoop(true);
    // A starting value only: when Start has a clip to play, it replaces this with
    // musicsGameVolume, or with 0 if music is off.
    music.SetVolume(0.5f);
    musicAudio = &music;
    soundFx = &Object().AddComponent<AudioSource>();
}

void SoundManager::Start() {
    PlayMusic(musicsGame, musicsGameVolume);
}

void SoundManager::OnDestroy() {
    // A newer service may have taken the place already, and it must stay registered.
    if (instance.Get() == this) instance = nullptr;
}

void SoundManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("beginSoundInMainMenu", beginSoundInMainMenu);
    v.Field("musicsGame", musicsGame);
    v.Field("musicsGameVolume", musicsGameVolume);
    v.Field("soundClick", soundClick);
    v.Field("coinCollect", coinCollect);
    v.Field("soundFail", soundFail);
    v.Field("soundPause", soundPause);
    v.Field("soundShowStagePanel", soundShowStagePanel);
    v.Field("soundAddArcher", soundAddArcher);
    v.Field("soundUpgradeArcher", soundUpgradeArcher);
    v.Field("soundPurchased", soundPurchased);
    v.Field("soundUpgrade", soundUpgrade);
    v.Field("soundNotEnoughCoin", soundNotEnoughCoin);
    v.Field("soundVictoryPanel", soundVictoryPanel);
    v.Field("soundStar1", soundStar1);
    v.Field("soundStar2", soundStar2);
    v.Field("soundStar3", soundStar3);
    v.Field("BTsoundOpen", BTsoundOpen);
    v.Field("BTsoundHide", BTsoundHide);
    v.Field("BTsoundUseBoost", BTsoundUseBoost);
    v.Field("soundTimeUp", soundTimeUp);
    v.Field("soundTimeDown", soundTimeDown);
}

void SoundManager::DeclareOperations(engine::Operations& ops) {
    ops.Add("ClickBut", &SoundManager::ClickBut);
}

float SoundManager::MusicVolume() {
    SoundManager* s = Instance();
    return s && s->musicAudio ? s->musicAudio->Volume() : 0.0f;
}

void SoundManager::SetMusicVolume(float volume) {
    if (SoundManager* s = Instance(); s && s->musicAudio) s->musicAudio->SetVolume(volume);
}

float SoundManager::SoundVolume() {
    SoundManager* s = Instance();
    return s && s->soundFx ? s->soundFx->Volume() : 0.0f;
}

void SoundManager::SetSoundVolume(float volume) {
    if (SoundManager* s = Instance(); s && s->soundFx) s->soundFx->SetVolume(volume);
}

void SoundManager::Click() {
    if (SoundManager* s = Instance()) PlaySfx(s->soundClick);
}

void SoundManager::PlaySfx(const SoundClip& clip) {
    if (SoundManager* s = Instance(); s && s->soundFx) s->PlaySound(clip, *s->soundFx);
}

void SoundManager::PlaySfx(const SoundClip& clip, float volume) {
    if (SoundManager* s = Instance(); s && s->soundFx) s->PlaySound(clip, *s->soundFx, volume);
}

// The list must not be empty, as there would be no element to return; both list overloads check
// this before calling.
const SoundManager::SoundClip& SoundManager::Pick(const std::vector<SoundClip>& clips) {
    return clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

void SoundManager::PlaySfx(const std::vector<SoundClip>& clips) {
    if (clips.empty() || !Instance()) return;
    PlaySfx(Pick(clips));
}

void SoundManager::PlaySfx(const std::vector<SoundClip>& clips, float volume) {
    if (clips.empty() || !Instance()) return;
    PlaySfx(Pick(clips), volume);
}

void SoundManager::PlayMusic(const SoundClip& clip) {
    if (SoundManager* s = Instance(); s && s->musicAudio) s->PlaySound(clip, *s->musicAudio);
}

void SoundManager::PlayMusic(const SoundClip& clip, float volume) {
    if (SoundManager* s = Instance(); s && s->musicAudio) s->PlaySound(clip, *s->musicAudio, volume);
}

void SoundManager::SetMusicPaused(bool isPause) {
    if (SoundManager* s = Instance()) s->PauseMusic(isPause);
}

void SoundManager::PauseMusic(bool isPause) {
    // Mute is separate from volume, so a music volume set during a pause is not heard until the
    // pause ends.
    if (musicAudio) musicAudio->SetMute(isPause);
}

void SoundManager::ClickBut() {
    Click();
}

void SoundManager::PlaySound(const SoundClip& clip, AudioSource& source) {
    if (!clip || !Instance()) return;
    // Any source other than the music source counts as an effects source, and its clip is fired
    // without replacing the one it holds.
    if (&source != musicAudio.Get()) {
        source.PlayOneShot(clip, SoundVolume());
        return;
    }
    source.SetClip(clip);
    source.Play();
}

void SoundManager::PlaySound(const SoundClip& clip, AudioSource& source, float volume) {
    // Returns before the volume is touched, so a missing clip leaves the current music as it is.
    if (!clip) return;
    if (&source == musicAudio.Get()) {
        // With music off the clip still starts, at volume 0. Turning music on later then only has
        // to raise the volume, and the track is heard from where it has got to.
        source.SetVolume(GlobalValue::isMusic ? volume : 0.0f);
        source.SetClip(clip);
        source.Play();
        return;
    }
    // With the effects source at 0.5 and a volume of 0.8, the clip is fired at 0.4.
    if (GlobalValue::isSound) source.PlayOneShot(clip, SoundVolume() * volume);
}

}  // namespace game
