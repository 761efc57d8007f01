/*
 * Builds what a level sells for experience: ground spawn points under one manager, wall slots with
 * their archers, and a row of buy buttons. `Build` takes a layout, such as the one from
 * `LevelLayout`, and runs one builder per kind, each wiring plain pointers between game
 * components. Archers and the upgrade effect are looked up by resource name in the current engine,
 * so the archer templates and `Register` have to come first. A wall slot gets only type names at
 * build time; its archers are copied in when `SlotChain` awakes, while the buttons point at the
 * templates themselves.
 */
#include "content/archers/ExtraArchers.h"

#include <string>

#include "content/archers/ArcherTemplates.h"
#include "content/archers/ExtraArcherArt.h"
#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/battlefield/Battlefield.h"
#include "content/battlefield/BattlefieldArt.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ArtBook.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/archers/AddAndUpgradePlayer.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/archers/CharacterManager.h"
#include "game/archers/CharacterSpawnPoint.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/view/AutoDestroy.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::SceneObject;
using engine::Text;
using engine::TextAnchor;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;
using engine::Vec3;

constexpr float kMargin = 16;
constexpr Vec2 kCard{104, 132};
constexpr float kGap = 12;
constexpr float kPortrait = 70;

// Asks for the resource before loading it, so an unregistered name comes back as null. Callers
// turn that null into a hole in a chain, a button left out or an effect not pooled.
SceneObject* Template(const std::string& name) {
    engine::Engine& e = engine::Engine::Current();
    return e.HasResource(name) ? e.LoadResource(name) : nullptr;
}

/// A tap target that nothing else in the world notices: a trigger on the default layer.
void TapArea(SceneObject& object, Vec2 size, Vec2 offset) {
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetOffset(offset);
    box.SetTrigger(true);
}

// All these pictures share the "Default" sorting layer, so the order number alone ranks them: slot
// platforms 2, spawn markers 6, slot marks 12.
engine::SpriteRenderer& Picture(SceneObject& object, const char* sprite, int order) {
    auto& picture = object.AddComponent<engine::SpriteRenderer>();
    picture.sprite = ArtBook::Find(sprite);
    picture.sortingLayerName = "Default";
    picture.sortingOrder = order;
    return picture;
}

/// Stands a slot's chain on its deck once the scene is live (copies can only be made into a live
/// scene), every archer hidden until the slot shows it. Runs before the slot's first frame.
class SlotChain : public engine::Component {
    FORTRESS_COMPONENT(SlotChain)
  public:
    // Type IDs in the order of the slot's steps. `Awake` appends exactly one entry to `Players`
    // per ID, hole or not, so chain[1] stays the second entry even when chain[0] has no template.
    std::vector<std::string> chain;

    void Awake() override {
        auto* slot = GetComponent<game::AddAndUpgradePlayer>();
        if (!slot) return;
        for (const std::string& type : chain) {
            SceneObject* archer = Template(ArcherTemplates::ResourceName(type));
            auto* unit = archer ? archer->GetComponent<game::Player_Archer>() : nullptr;
            if (!unit) {
                // Kept as a hole in the chain: the slot reports the step it cannot sell.
                engine::Log::Error("archers: no archer template \"" + ArcherTemplates::ResourceName(type) +
                                   "\" for the slot \"" + Object().name + "\"");
                slot->Players.emplace_back();
                continue;
            }
            // Position and rotation are both given here, so the half turn about the y axis that
            // the archer stands with has to be passed along with the slot's position.
            SceneObject& copy = engine::Instantiate(*archer, GetTransform().Position(),
                                                    engine::Quat::Euler({0, 180, 0}));
            // Gives the copy exactly the template's name, whatever `Instantiate` may have called
            // it.
            copy.name = archer->name;
            copy.SetActive(false);
            slot->Players.emplace_back(copy.GetComponent<game::Player_Archer>());
        }
    }
};

// One burst and no steady stream: the rate is 0 and 16 sparks leave at time 0, well under the cap
// of 32.
void BuildUpgradeFX(SceneObject& root) {
    auto& ps = root.AddComponent<engine::ParticleSystem>();
    ps.looping = false;
    ps.playOnAwake = true;
    ps.duration = 0.8f;
    ps.rateOverTime = 0;
    ps.bursts = {{0, 16}};
    ps.startLifetime = {0.5f, 0.8f};
    ps.startSpeed = {0.8f, 2.2f};
    ps.angle = 90;
    ps.spread = 120;
    ps.radius = 0.3f;
    ps.startSize = {0.1f, 0.2f};
    ps.startColor = palette::gold;
    ps.colorOverLifetimeEnd = palette::experience.WithAlpha(0);
    ps.sizeOverLifetimeEnd = 0.3f;
    ps.sprite = ArtBook::Find("fx/spark");
    ps.sortingLayerName = "Effects";
    ps.maxParticles = 32;
    // The longest-lived spark is gone after 0.8 seconds, so removal at 1 second leaves 0.2 to
    // spare. Raising `startLifetime` above 1 needs a longer time here, or the sparks vanish in
    // flight.
    root.AddComponent<game::AutoDestroy>().destroyAfterTime = 1;
}

Text& Label(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size,
            const std::string& text, int fontSize, TextAnchor align) {
    Text& t = UiBuilder::CreateText(parent, name, anchor, at, size, text, fontSize, align);
    t.color = palette::text;
    t.bold = true;
    t.wrap = false;
    return t;
}

engine::Image& Decoration(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size,
                          engine::SpriteRef sprite, engine::Rgba colour = palette::white) {
    engine::Image& image = UiBuilder::CreateImage(parent, name, anchor, at, size, sprite, colour);
    // Lets presses on the picture through to the button underneath; otherwise the portrait and the
    // cool-down plate would catch them.
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

// Builds one card centred at `x` in the row, or returns null when the type has no field template
// or the template has no upgrade record. `characterID` and `character` point into the shared
// template, so it must outlive the button, whereas the price is copied once, here.
game::BuyCharacterBtn* BuyButton(SceneObject& row, const BuyButtonDef& def, float x) {
    SceneObject* source = Template(ArcherTemplates::FieldResourceName(def.type));
    auto* record = source ? source->GetComponent<game::UpgradedCharacterParameter>() : nullptr;
    if (!record) {
        engine::Log::Error("archers: no field archer \"" + ArcherTemplates::FieldResourceName(def.type) +
                           "\" with an upgrade record; its buy button is left out");
        return nullptr;
    }
    // Must come before the `Find` of the portrait further down: `ExtraArcherArt::Register` does
    // not draw portraits, so this call makes sure that the type's picture exists.
    ExtraArcherArt::AddPortrait(*record);

    engine::Button& button = UiBuilder::CreateButton(row, "Buy " + def.type + " Button", UiAnchor::Bottom,
                                                     {x, 0}, kCard, ArtBook::Find("ui/button-dark"),
                                                     palette::white, "", 0);
    SceneObject& card = button.Object();
    card.AddComponent<engine::CanvasGroup>();
    auto& buy = card.AddComponent<game::BuyCharacterBtn>();
    buy.characterID = record;
    buy.character = source;
    buy.price = record->price;
    buy.max = def.max;

    // Behind the portrait the cool-down fills up from the bottom; full means ready.
    engine::Image& fill = Decoration(card, "Cool Down", UiAnchor::Center, {0, 0}, kCard - Vec2{12, 12},
                                     ArtBook::Find("archers/cool-down"), palette::experience.WithAlpha(0.45f));
    // Undoes what `Decoration` set. The plate's art is square and the area is 92 by 120 (the card
    // less 12 each way), so keeping the aspect would cover only a 92 by 92 part.
    fill.preserveAspect = false;
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Vertical;
    buy.image = &fill;

    // The portrait is what greys out while the button cannot be used; the card behind it stays.
    engine::Image& portrait = Decoration(card, "Portrait", UiAnchor::Top, {0, -24}, {kPortrait, kPortrait},
                                         ArtBook::Find(ExtraArcherArt::PortraitName(*record)));
    button.targetGraphic = &portrait;
    button.disabledColor = {0.45f, 0.45f, 0.45f, 0.5f};

    // "0/4" for a maximum of 4; this is only the opening text, with no archer bought yet.
    buy.numberTxt = &Label(card, "Number", UiAnchor::TopRight, {-6, -4}, {60, 24}, "0/" + std::to_string(def.max),
                           18, TextAnchor::UpperRight);
    Decoration(card, "Exp Icon", UiAnchor::Bottom, {-24, 8}, {24, 24}, ArtBook::Find("icon/exp"));
    Text& price = Label(card, "Price", UiAnchor::Bottom, {14, 6}, {60, 28}, std::to_string(buy.price), 22,
                        TextAnchor::MiddleLeft);
    price.color = palette::experience;
    buy.priceTxt = &price;

    // The poison and freeze badges take the same corner and size, so they cover each other if both
    // are shown. The button is given their objects rather than their images, as it is for the
    // lock.
    buy.poisonFX = &Decoration(card, "Poison Badge", UiAnchor::TopLeft, {6, -6}, {26, 26},
                               ArtBook::Find("icon/poison"))
                        .Object();
    buy.freezeFX = &Decoration(card, "Freeze Badge", UiAnchor::TopLeft, {6, -6}, {26, 26},
                               ArtBook::Find("icon/ice"))
                        .Object();
    buy.lockIcon = &Decoration(card, "Lock", UiAnchor::Center, {0, 8}, {44, 44}, ArtBook::Find("archers/lock"))
                        .Object();
    return &buy;
}

}  // namespace

ExtraArcherLayout ExtraArchers::LevelLayout(const Battlefield& field) {
    ExtraArcherLayout layout;
    layout.buttons = {{ArcherTemplates::kArcher, 4}, {ArcherTemplates::kDoubleArcher, 3},
                      {ArcherTemplates::kPoisonArcher, 3}};
    // The wall's archers stand on its walkway; the slots hang on its right face, one level with
    // them and one lower down, and the spawn points spread over the ground in front of it.
    const Vec3 walkway = field.wallSlots[1];
    // The x of the wall's right side: its centre plus half its width, or measured from the walkway
    // slot when the field has no wall object. All other x values hang on it: a face at -7 puts the
    // slots at -6.5 and the spawn points at -2, -0.8 and 0.4.
    const float face = (field.wall ? field.wall->GetTransform().Position().x : walkway.x) + WallPicture::kWidth / 2;
    const float ground = field.spawnPoint.y;
    // The lower deck is 1.6 down, which is also the height of the tap area that `BuildWallSlot`
    // gives a slot, so the two areas meet without overlapping. A smaller drop would let one tap
    // reach both.
    layout.slots = {{"Upper", {face + 0.5f, walkway.y, 0}, {ArcherTemplates::kArcher, ArcherTemplates::kDoubleArcher}},
                    {"Lower", {face + 0.5f, walkway.y - 1.6f, 0},
                     {ArcherTemplates::kArcher, ArcherTemplates::kPoisonArcher}}};
    // Right of the buy buttons on a landscape screen, so the archers standing there stay in sight.
    for (float x : {face + 5.0f, face + 6.2f, face + 7.4f}) layout.spawnPoints.push_back({x, ground, 0});
    return layout;
}

void ExtraArchers::Register(engine::Engine& engine) {
    // The engine's own registry serves as the "once" guard, so a different engine gets its own
    // registration. The art is added first because `BuildUpgradeFX` looks up its spark sprite by
    // name.
    if (engine.HasResource(kUpgradeFX)) return;
    RegisterArt();
    engine.RegisterResource(kUpgradeFX, BuildUpgradeFX);
}

game::CharacterManager& ExtraArchers::BuildSpawnPoints(engine::Scene& scene, const std::vector<Vec3>& points) {
    ExtraArcherArt::Register();
    auto& manager = scene.CreateObject("Character Manager").AddComponent<game::CharacterManager>();
    // `points[0]` becomes "Spawn Point 1", and the manager lists the points in the same order. The
    // points of `LevelLayout` lie 1.2 apart and each tap area is 1.0 wide, which leaves 0.2
    // between neighbours; closer points would share taps.
    for (size_t i = 0; i < points.size(); ++i) {
        SceneObject& point = scene.CreateObject("Spawn Point " + std::to_string(i + 1));
        point.GetTransform().SetPosition(points[i]);
        Picture(point, "archers/spawn-point", 6);
        // The marker and the body of the archer that will stand there.
        TapArea(point, {1.0f, 1.5f}, {0, 0.6f});
        // The link runs both ways: the point knows its manager, and the manager lists the point.
        point.AddComponent<game::CharacterSpawnPoint>().characterManager = &manager;
        manager.spawnPoints.emplace_back(&point);
    }
    return manager;
}

game::AddAndUpgradePlayer& ExtraArchers::BuildWallSlot(engine::Scene& scene, const WallSlotDef& def) {
    ExtraArcherArt::Register();
    SceneObject& slot = scene.CreateObject("Wall Slot " + def.name);
    // `SlotChain` stands its copies at this position, so the slot has to be on its deck before the
    // chain awakes.
    slot.GetTransform().SetPosition(def.deck);
    Picture(slot, "archers/slot-platform", 2);
    // The platform, the archer on it once there is one, and the marks beside it; the slots lie far
    // enough apart that no tap reaches two.
    TapArea(slot, {1.8f, 1.6f}, {0.4f, 0.6f});
    SceneObject& add = slot.CreateChild("Add Icon");
    SceneObject& upgrade = slot.CreateChild("Upgrade Icon");
    // Both marks sit at the same place beside the archer and start hidden; the slot receives them
    // below as `addIcon` and `upgradeIcon`.
    for (SceneObject* icon : {&add, &upgrade}) {
        icon->GetTransform().SetLocalPosition({0.9f, 0.8f, 0});
        icon->GetTransform().SetLocalScale({0.6f, 0.6f, 1});
        icon->SetActive(false);
    }
    Picture(add, "archers/slot-add", 12);
    Picture(upgrade, "archers/slot-upgrade", 12);

    auto& player = slot.AddComponent<game::AddAndUpgradePlayer>();
    player.beginPlayer = def.beginPlayer;
    player.addIcon = &add;
    player.upgradeIcon = &upgrade;
    // Null, without a log line, when `Register` has not run for the current engine.
    player.upgradeFX = Template(kUpgradeFX);
    // Goes on the same object as `AddAndUpgradePlayer`, which `SlotChain::Awake` looks up there;
    // without it the chain would stay unused.
    slot.AddComponent<SlotChain>().chain = def.chain;
    return player;
}

std::vector<game::BuyCharacterBtn*> ExtraArchers::BuildBuyButtons(SceneObject& hud,
                                                                  const std::vector<BuyButtonDef>& defs) {
    ExtraArcherArt::Register();
    SceneObject& row = UiBuilder::CreateWidget(hud, "Archer Buttons", UiAnchor::Bottom, {0, kMargin},
                                               {defs.size() * (kCard.x + kGap), kCard.y})
                           .Object();
    std::vector<game::BuyCharacterBtn*> buttons;
    const float step = kCard.x + kGap;
    // Centres the row on x = 0. Three cards with a step of 104 + 12 = 116 stand at -116, 0 and
    // 116, inside a row 348 wide.
    float x = -0.5f * step * static_cast<float>(defs.size() - 1);
    for (const BuyButtonDef& def : defs) {
        if (game::BuyCharacterBtn* button = BuyButton(row, def, x)) buttons.push_back(button);
        // Advances even when a button was left out, so the others keep their places and a gap
        // shows. The returned list has no such gap, so its indices may differ from those of
        // `defs`.
        x += step;
    }
    return buttons;
}

void ExtraArchers::Build(engine::Scene& scene, SceneObject& hud, game::SpawnSystemHelper& pool,
                         const ExtraArcherLayout& layout) {
    // The two pool lists run in parallel, a template and its number of copies at the same index,
    // so both are extended or neither is.
    if (SceneObject* fx = Template(kUpgradeFX)) {
        pool.objectsToPreload.emplace_back(fx);
        pool.objectsToPreloadTimes.push_back(kUpgradeFXCopies);
    }
    // The returned manager, slots and buttons are not kept here; they live on as components of the
    // scene's objects.
    BuildSpawnPoints(scene, layout.spawnPoints);
    for (const WallSlotDef& slot : layout.slots) BuildWallSlot(scene, slot);
    BuildBuyButtons(hud, layout.buttons);
}

}  // namespace content
