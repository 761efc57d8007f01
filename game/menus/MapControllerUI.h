#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/audio/SoundClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

/// The world map's strip of pages, one page per world. The arrows turn it a page at a time behind a
/// short black flash (both arrows do nothing until the page has turned); the label reads the page's
/// number, "/" and the number of pages ("2/3"). While the map is open it plays its own music, and the
/// menu's music again when it closes.
///
/// The strip's anchored x is the scroll offset: page p (from 0) shows at −`step` × p, so `step` must
/// be the width of a page in the scene's layout.
class MapControllerUI : public engine::Component {
    FORTRESS_COMPONENT(MapControllerUI)
  public:
    engine::Ref<engine::RectTransform> BlockLevel;
    int howManyBlocks = 3;
    float step = 720;
    engine::Ref<engine::Text> worldTxt;
    engine::SoundClip music;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// The right arrow: the next page, unless on the last one or a page change is running.
    void Next();
    /// The left arrow: the page before, unless on the first one or a page change is running.
    void Pre();
    /// Turns the strip `world` − 1 pages on from where it stands, at once and without a flash; the
    /// button of the next level to play calls it while the strip still stands on the first page.
    void SetCurrentWorld(int world);
    void SetMapPosition();
    void SetWorldNumber();
    /// A developer button: opens every level and reloads the scene.
    void UnlockAllLevels();

    int CurrentPage() const { return currentPos; }
    float TargetX() const { return newPosX; }
    bool AllowPressButton() const { return allowPressButton; }

    /// The leftmost strip offset: −step × (pages − 1).
    static float LastOffset(float step, int pages);
    /// "2/3" for the second of three pages.
    static std::string PageLabel(int currentPos, int pages);

  private:
    engine::TimedTask Turn(int direction);

    float newPosX = 0;
    int currentPos = 0;
    bool allowPressButton = true;
};

}  // namespace game
