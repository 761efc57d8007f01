#pragma once
#include <string>

#include "engine/Engine.h"

namespace game {

/// The run's settings: shop prices, the reference resolution the camera is fitted to, the target
/// frame rate, the frame-time overlay and, in developer mode, the developer keys. It lives for the
/// whole run: the first one marks itself to survive scene loads, and a later copy (the first scene
/// loaded again) removes itself at once, so there is one overlay and each key acts once.
///
/// Developer keys, with Left Ctrl held, on the frame the letter goes down: U opens every level and
/// loads the first scene, R wipes the progress (`ResetDATA`), G adds 999999 coins, A opens every
/// level. In a level scene the level controller has its own U and R, so there only G and A are
/// the run settings'.
///
/// Put it on a root object of its own: surviving a load takes the whole root along.
class GameMode : public engine::Component {
    FORTRESS_COMPONENT(GameMode)
  public:
    static GameMode* Instance() { return instance.Get(); }

    int upgradeFortressPrice = 1000;
    int doubleArrowPrice = 1000;
    int poisonArrowPrice = 1000;
    int freezeArrowPrice = 1000;
    bool showInfor = true;
    engine::Vec2 resolution{1280, 720};
    int setFPS = 60;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;

    /// Deletes every stored key, then loads the first scene of the build.
    void ResetDATA();
    /// The smoothed real frame time in seconds; 0 until a frame has been timed.
    float DeltaTime() const { return deltaTime; }

    // The frame-time overlay, shared with FPSDisplay.
    /// An exponential average over about ten frames. The first timed frame seeds it, and a frame
    /// that took no time (the very first, or one while the window was away) leaves it as it is.
    static float SmoothFrameTime(float average, float frameTime);
    /// "16.7 ms (60 fps)"; "-- ms (-- fps)" before any frame was timed.
    static std::string FrameTimeText(float average);
    /// 2 % of the screen height, in whole pixels.
    static int OverlayFontSize(int screenHeight);
    /// The two overlay labels at the top left: the frame time, and the screen size at x = 250.
    static void DrawOverlay(float average);

  private:
    void DeveloperKeys();

    float deltaTime = 0;
    bool duplicate = false;
    static inline engine::Ref<GameMode> instance;
};

}  // namespace game
