/*
 * Builds the objects behind the game's ads and a demo scene for trying them. The services are
 * three components on children of one root, configured here through their public fields. The demo
 * scene creates the sound and ad services first, then a canvas whose buttons reach their handlers
 * by operation name. Its coin and counter texts are only created here; AdsDemoController writes
 * their contents every frame.
 */
#include "content/ads/AdServices.h"

#include "content/ads/AdsDemoController.h"
#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/level/SoundService.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GiftVideoAd.h"
#include "game/ads/PlaceholderAds.h"
#include "game/ads/WatchVideoItem.h"

namespace content {

using engine::ArtBook;
using engine::UiAnchor;
using engine::UiBuilder;

void AddAdServices(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("AdServices");
    auto& admob = root.CreateChild("AdmobController").AddComponent<game::AdmobController>();
    // This flag, set on the front below as well, is meant to keep the service alive across scene
    // loads, so one set up by the first scene can serve later ones.
    admob.useDontDestroy = true;
    admob.useBanner = true;
    auto& front = root.CreateChild("AdsManager").AddComponent<game::AdsManager>();
    front.useDontDestroy = true;
    // Rewarded videos and level-end interstitials each have their own network choice; both point
    // at the same one here, and either can be changed alone.
    front.rewardedUnit = game::AdsManager::AD_NETWORK::Admob;
    front.adGameOverUnit = game::AdsManager::AD_NETWORK::Admob;
    front.showAdGameOverCounter = 2;  // an interstitial after every second level end
    front.getRewarded = 25;
    root.CreateChild("PlaceholderAds").AddComponent<game::PlaceholderAds>();
}

namespace {

// Creates centred text in the shared palette colours with no content yet. The caller sets it
// through the returned reference or stores its address for a component to fill, as the demo does
// with its coins and counter.
engine::Text& Label(engine::SceneObject& parent, const char* name, UiAnchor anchor, engine::Vec2 at,
                    engine::Vec2 size, int fontSize) {
    engine::Text& t = UiBuilder::CreateText(parent, name, anchor, at, size, "", fontSize,
                                            engine::TextAnchor::MiddleCenter);
    t.color = palette::text;
    t.outlineColor = palette::textOutline;
    return t;
}

}  // namespace

void BuildAdsDemoScene(engine::Scene& scene) {
    RegisterArt();
    AddSoundService(scene.CreateObject("SoundManager"), "MenuTheme");
    // Added here too, so that the demo has an ad front for its handlers to look up even when it is
    // the first scene to run.
    AddAdServices(scene);
    engine::SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.GetTransform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().backgroundColor = palette::skyTop;

    engine::Canvas& canvas = UiBuilder::CreateCanvas(scene, "Ads Demo Canvas");
    engine::SceneObject& c = canvas.Object();
    // The controller sits on the canvas object, and its Update skips a text reference that is not
    // set, so the two labels can be wired after it is added.
    auto& demo = c.AddComponent<AdsDemoController>();
    engine::Text& title = Label(c, "Title", UiAnchor::Top, {0, -60}, {900, 70}, 48);
    title.text = "Ads";
    title.bold = true;
    demo.coins = &Label(c, "Coins", UiAnchor::Top, {0, -130}, {600, 44}, 30);
    demo.counter = &Label(c, "Counter", UiAnchor::Top, {0, -180}, {900, 36}, 22);

    // A shop row: the reward and its watch button.
    engine::Image& row = UiBuilder::CreateImage(c, "Watch Video Row", UiAnchor::Center, {0, 40}, {560, 96},
                                                ArtBook::Find("ui/panel"), palette::white);
    auto& watch = row.Object().AddComponent<game::WatchVideoItem>();
    watch.rewardedTxt = &Label(row.Object(), "Reward", UiAnchor::Left, {24, 0}, {300, 60}, 30);
    engine::Button& watchButton = UiBuilder::CreateButton(row.Object(), "Watch", UiAnchor::Right, {-110, 0},
                                                          {180, 64}, ArtBook::Find("ui/button-gold"),
                                                          palette::white, "Watch", 30);
    // The call is bound by name rather than by function pointer, so renaming the operation means
    // changing this string too; the compiler will not catch a mismatch.
    watchButton.onClick.AddPersistentCall(watch, "WatchVideoAd");
    watch.but = &watchButton.Object();

    // The gift button.
    engine::SceneObject& giftHolder = UiBuilder::CreateWidget(c, "Gift", UiAnchor::Center, {0, -80}, {200, 80}).Object();
    // The component goes on the holder and not on the button it refers to, so switching the button
    // object off leaves the component's own object active.
    auto& gift = giftHolder.AddComponent<game::GiftVideoAd>();
    engine::Button& giftButton = UiBuilder::CreateButton(giftHolder, "Gift Button", UiAnchor::Center, {0, 0},
                                                         {200, 80}, ArtBook::Find("ui/button-blue"),
                                                         palette::white, "", 30);
    giftButton.onClick.AddPersistentCall(gift, "WatchVideoAd");
    gift.button = &giftButton.Object();
    // The button is created with an empty caption; this separate label is the one the gift
    // component holds.
    gift.rewardedTxt = &UiBuilder::AddLabel(giftButton.Object(), "", 30);

    engine::Button& end = UiBuilder::CreateButton(c, "End Level", UiAnchor::Bottom, {-160, 70}, {280, 72},
                                                  ArtBook::Find("ui/button-red"), palette::white, "End a level", 28);
    // The name must match the one given in AdsDemoController::DeclareOperations. This button and
    // the next are 280 wide with x offsets of -160 and 160, which leaves a gap of 320 - 280 = 40
    // between them.
    end.onClick.AddPersistentCall(demo, "EndLevel");
    engine::Button& banner = UiBuilder::CreateButton(c, "Banner", UiAnchor::Bottom, {160, 70}, {280, 72},
                                                     ArtBook::Find("ui/button-dark"), palette::white,
                                                     "Banner on/off", 28);
    banner.onClick.AddPersistentCall(demo, "ToggleBanner");
}

}  // namespace content
