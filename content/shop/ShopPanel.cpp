/*
 * Builds the shop as a tree of UI objects and wires it to the game components that do the buying.
 * ShopPanel::Build makes the frame, four tabs and their pages, fills the pages from a ShopStock
 * and adds the not-enough-coins popup last. The wall, archer and boost pages follow one pattern:
 * make a card, add its row component, point the row's fields at labels and pictures, and bind the
 * price button to one of the row's methods. Labels handed over empty are for those components to
 * fill. ShopStock::Shipped supplies the data, and BuildShopDemoScene shows the panel on its own.
 */
#include "content/shop/ShopPanel.h"

#include <cmath>
#include <string>

#include "content/ads/AdServices.h"
#include "content/archers/ArcherUpgrades.h"
#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/level/BoostPanel.h"
#include "content/level/SoundService.h"
#include "content/wall/WallArt.h"
#include "content/widgets/UiKit.h"
#include "engine/core/Log.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/WatchVideoItem.h"
#include "game/level/SoundManager.h"
#include "game/menus/CoinBalanceLabel.h"
#include "game/menus/GameMode.h"
#include "game/menus/NotEnoughCoins.h"
#include "game/menus/ShopCharacterUpgrade.h"
#include "game/menus/ShopItemReward.h"
#include "game/menus/ShopItemUpgrade.h"
#include "game/menus/ShopManager.h"
#include "game/menus/ShopTab.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Brush;
using engine::Button;
using engine::Image;
using engine::Painter;
using engine::Rgba;
using engine::SceneObject;
using engine::Text;
using engine::TextAnchor;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;

constexpr Vec2 kPage{1200, 450};
constexpr float kDot = 24;
// Measured from the left edge of one dot to the left edge of the next, so the space between two
// dots is 32 - 24 = 8.
constexpr float kDotGap = 32;

}  // namespace

void ShopPanel::RegisterArt() {
    // Looking for one picture is enough, because the two are added together.
    if (ArtBook::Has("shop/dot-on")) return;
    ArtBook::Add("shop/dot-on", 32, 32, [](Painter& p) {
        p.Circle({16, 16}, 14, Brush::Fill(palette::gold).Outline(palette::goldOutline, 3));
    });
    ArtBook::Add("shop/dot-off", 32, 32, [](Painter& p) {
        p.Circle({16, 16}, 14, Brush::Fill(palette::mortar.WithAlpha(0.8f)).Outline(palette::stoneLight, 2.5f));
    });
}

namespace {

// Makes left alignment the default, as most rows want it. The text is taken as it stands;
// translated texts go through UiKit::LocalLabel, UiKit::Localize or UiKit::ButtonLabel instead.
Text& Label(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size,
            const std::string& text, int fontSize, TextAnchor align = TextAnchor::MiddleLeft) {
    return UiKit::Label(parent, name, anchor, at, size, text, fontSize, align);
}

Image& Picture(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size,
               const std::string& sprite, Rgba colour = palette::white) {
    Image& i = UiBuilder::CreateImage(parent, name, anchor, at, size, ArtBook::Find(sprite), colour);
    // Pictures take no pointer hits, so a coin lying on a price button does not swallow the press.
    i.raycastTarget = false;
    i.preserveAspect = true;
    return i;
}

// Returns the object rather than the image, since callers only hang children and components on it.
// Like the pictures, the card lets pointer hits through.
SceneObject& Card(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size) {
    Image& card = UiBuilder::CreateImage(parent, name, anchor, at, size, ArtBook::Find("ui/panel"),
                                         Rgba{0.8f, 0.88f, 1, 1});
    card.raycastTarget = false;
    return card.Object();
}

/// The gold price button of a row: a coin and the price. Returns the button; `price` gets the label.
Button& PriceButton(SceneObject& card, UiAnchor anchor, Vec2 at, Vec2 size, engine::Ref<Text>& price) {
    Button& b = UiBuilder::CreateButton(card, "Buy Button", anchor, at, size, ArtBook::Find("ui/button-gold"),
                                        palette::white, "", 0);
    Picture(b.Object(), "Coin", UiAnchor::Left, {14, 2}, {40, 40}, "icon/coin");
    // The label is 70 narrower than the button to leave room for the coin. The coin ends at 14 +
    // 40 = 54 and the label starts at 70 - 14 = 56, whatever the button's width.
    Text& label = Label(b.Object(), "Price", UiAnchor::Right, {-14, 2}, {size.x - 70, 44}, "", 30,
                        TextAnchor::MiddleRight);
    label.outlineWidth = 3;
    price = &label;
    return b;
}

/// The string-table key of an archer type's name: "DoubleArcher" → "archer.DoubleArcher".
std::string ArcherNameKey(const std::string& id) {
    return "archer." + id;
}

// The first match wins, so the order matters: an archer with both double arrows and poison is
// tinted poison, not gold.
Rgba ArcherTint(const game::UpgradedCharacterData& type) {
    if (type.weaponEffect.effectType == game::WEAPON_EFFECT::POISON) return palette::poison;
    if (type.weaponEffect.effectType == game::WEAPON_EFFECT::FREEZE) return palette::ice;
    if (type.numberOfArrow == game::NumberArrow::Double) return palette::gold;
    return palette::white;
}

void BuildWallPage(SceneObject& page, const WallUpgradeData& wall) {
    SceneObject& card = Card(page, "Wall Card", UiAnchor::Center, {0, 0}, {1160, 440});
    auto& row = card.AddComponent<game::ShopItemUpgrade>();
    // These are string-table keys, not words to show; the labels made below start empty.
    row.itemName = "shop.wall_name";
    row.infor = "shop.wall_info";
    row.maxUpgrade = wall.maxUpgrade;
    row.coinPrice = wall.price;
    row.StrongPerUpgrade = wall.strongPerUpgrade;

    Image& picture = Picture(card, "Wall Picture", UiAnchor::Left, {40, 0}, {320, 340}, WallArt::SpriteName(0, 0));
    row.wallPicture = &picture;
    // Filled in level order, so the index in the list is the wall's level. Level 0 is also the
    // picture shown until the row picks another.
    for (int level = 0; level < WallArt::kLevels; ++level)
        row.wallLevelPictures.emplace_back(ArtBook::Find(WallArt::SpriteName(level, 0)));

    row.nameTxt = &Label(card, "Name", UiAnchor::TopLeft, {400, -50}, {700, 60}, "", 44);
    Text& info = Label(card, "Information", UiAnchor::TopLeft, {400, -120}, {700, 40}, "", 26);
    info.bold = false;
    row.inforTxt = &info;

    // One gap's width for each upgrade: 5 upgrades make it 5 × 32 = 160 wide. With a maximum of 0
    // the width is 0 and the loop below adds no dots.
    SceneObject& dots = UiBuilder::CreateWidget(card, "Dots", UiAnchor::Left, {400, 10},
                                                {kDotGap * static_cast<float>(wall.maxUpgrade), kDot})
                            .Object();
    row.dotImageOn = ArtBook::Find("shop/dot-on");
    row.dotImageOff = ArtBook::Find("shop/dot-off");
    // The row gets the dots from left to right. Names count from 1 and positions from 0, so the
    // third is "Dot 3" at x = 64.
    for (int i = 0; i < wall.maxUpgrade; ++i)
        row.upgradeDots.emplace_back(&Picture(dots, "Dot " + std::to_string(i + 1), UiAnchor::Left,
                                              {kDotGap * static_cast<float>(i), 0}, {kDot, kDot}, "shop/dot-off"));

    // The price label goes straight into row.coinTxt through the last argument, so the row must
    // exist before its button is made.
    Button& buy = PriceButton(card, UiAnchor::BottomRight, {-40, 40}, {260, 90}, row.coinTxt);
    // The method is found by name at run time, so renaming it in the row class means changing this
    // string too; the compiler will not notice a mismatch.
    buy.onClick.AddPersistentCall(row, "Upgrade");
    row.upgradeButton = &buy;
    // The image of the button itself, not of the coin on it, so the row can restyle the whole
    // face.
    row.priceFace = buy.Object().GetComponent<Image>();
}

// `y` is the offset of the card's top edge from the top of the page, negative going down.
void BuildArcherRow(SceneObject& page, const game::UpgradedCharacterData& type, float y) {
    SceneObject& card = Card(page, "Archer " + type.ID, UiAnchor::Top, {0, y}, {1160, 140});
    // Puts the type's upgrade record on the card first, because the row works through it: the row
    // is given this record and not the type itself.
    game::UpgradedCharacterParameter& record = ArcherUpgrades::Attach(card, type);
    auto& row = card.AddComponent<game::ShopCharacterUpgrade>();
    row.characterID = &record;

    Picture(card, "Picture", UiAnchor::Left, {24, 0}, {96, 96}, "icon/bow", ArcherTint(type));
    UiKit::Localize(Label(card, "Name", UiAnchor::TopLeft, {140, -14}, {300, 44}, "", 32), ArcherNameKey(type.ID));
    // Badges of the type's special abilities, right of the name.
    SceneObject& badges = UiBuilder::CreateWidget(card, "Badges", UiAnchor::TopLeft, {440, -14}, {150, 44}).Object();
    // All three badges are made for each archer, at fixed places 50 apart. The row receives them
    // as objects, so it can hide those that do not apply.
    row.doubleArrow = &Picture(badges, "Double", UiAnchor::Left, {0, 0}, {44, 44}, "icon/boost-double").Object();
    row.poisonFX = &Picture(badges, "Poison", UiAnchor::Left, {50, 0}, {44, 44}, "icon/poison").Object();
    row.freezeFX = &Picture(badges, "Freeze", UiAnchor::Left, {100, 0}, {44, 44}, "icon/ice").Object();

    row.currentRangeDamage = &Label(card, "Damage", UiAnchor::BottomLeft, {140, 52}, {260, 36}, "", 24);
    Text& damageStep = Label(card, "Damage Step", UiAnchor::BottomLeft, {400, 52}, {90, 36}, "", 24);
    damageStep.color = palette::poison;
    row.upgradeRangeDamageStep = &damageStep;
    row.currentCritical = &Label(card, "Critical", UiAnchor::BottomLeft, {140, 14}, {260, 36}, "", 24);
    // Their words run longer in some languages: they shrink rather than run into the steps.
    for (Text* line : {row.currentRangeDamage.Get(), row.currentCritical.Get()}) {
        // The text shrinks from 24 down to 14 at the least. The line is 260 wide from x = 140 and
        // so ends at 400, exactly where the step label begins.
        line->bestFit = true;
        line->minFontSize = 14;
    }
    Text& criticalStep = Label(card, "Critical Step", UiAnchor::BottomLeft, {400, 14}, {90, 36}, "", 24);
    criticalStep.color = palette::poison;
    row.upgradeCriticleStep = &criticalStep;

    // Unlike the wall's page, this makes only the first dot. The row gets it together with its
    // holder and the spacing, so it can add the others itself. Seven dots take 6 × 32 + 24 = 216
    // of the 240 width; an eighth would run over.
    SceneObject& dots = UiBuilder::CreateWidget(card, "Dots", UiAnchor::Left, {540, -20}, {240, kDot}).Object();
    row.dotHoder = &dots;
    row.dotSpacing = kDotGap;
    row.dot = &Picture(dots, "Dot 1", UiAnchor::Left, {0, 0}, {kDot, kDot}, "shop/dot-off").Object();
    row.dotImageOn = ArtBook::Find("shop/dot-on");
    row.dotImageOff = ArtBook::Find("shop/dot-off");

    Button& buy = PriceButton(card, UiAnchor::Right, {-24, 0}, {240, 84}, row.price);
    buy.onClick.AddPersistentCall(row, "Upgrade");
    row.priceFace = buy.Object().GetComponent<Image>();
}

constexpr const char* kPackNames[3] = {"Double Arrow", "Poison Arrow", "Freeze Arrow"};  // object names

// `name` is a string-table key and `icon` a picture's name in the art book; neither is shown as it
// stands.
struct PackLook {
    game::ShopItemReward::ItemType type;
    const char* name;
    const char* icon;
};
// Matched by index with kPackNames, so both lists must keep the same order and length, and the
// loop in BuildBoostPage counts on three.
constexpr PackLook kPacks[3] = {{game::ShopItemReward::ItemType::DoubleArrow, "boost.double", "icon/boost-double"},
                                {game::ShopItemReward::ItemType::Posion, "boost.poison", "icon/boost-poison"},
                                {game::ShopItemReward::ItemType::Freeze, "boost.freeze", "icon/boost-freeze"}};

void BuildBoostPage(SceneObject& page, int packSize) {
    for (int i = 0; i < 3; ++i) {
        const PackLook& look = kPacks[i];
        // The cards stand at x = -390, 0 and 390. Being 370 wide, they leave 20 between them and
        // span 780 + 370 = 1150 of the page's 1200.
        SceneObject& card =
            Card(page, std::string(kPackNames[i]) + " Pack", UiAnchor::Center, {-390.0f + 390.0f * static_cast<float>(i), 0},
                 {370, 440});
        auto& row = card.AddComponent<game::ShopItemReward>();
        row.itemName = look.name;
        row.itemType = look.type;
        row.rewardedUnit = packSize;
        Picture(card, "Picture", UiAnchor::Top, {0, -30}, {130, 130}, look.icon);
        row.nameTxt = &Label(card, "Name", UiAnchor::Top, {0, -176}, {330, 44}, "", 32, TextAnchor::MiddleCenter);
        row.nameTxt->bestFit = true;  // long in some languages
        row.nameTxt->minFontSize = 16;
        Text& amount = Label(card, "Pack", UiAnchor::Top, {0, -222}, {340, 40}, "", 30, TextAnchor::MiddleCenter);
        amount.color = palette::gold;
        row.rewardedAmountTxt = &amount;
        Text& owned = Label(card, "Owned", UiAnchor::Top, {0, -266}, {340, 36}, "", 24, TextAnchor::MiddleCenter);
        owned.bold = false;
        row.currentAmountTxt = &owned;
        Button& buy = PriceButton(card, UiAnchor::Bottom, {0, 30}, {250, 84}, row.coinTxt);
        buy.onClick.AddPersistentCall(row, "UseCoin");
        row.priceFace = buy.Object().GetComponent<Image>();
    }
}

/// The rewarded-video coin row: what a video pays and its watch button, shown while one is ready.
void WatchVideoRow(SceneObject& parent, UiAnchor anchor, Vec2 at) {
    Image& row = UiBuilder::CreateImage(parent, "Watch Video Row", anchor, at, {560, 96}, ArtBook::Find("ui/panel"),
                                        Rgba{0.8f, 0.88f, 1, 1});
    // The component sits on the row and not on the button it is given below, so it stays active
    // while the button is hidden and can bring it back.
    auto& watch = row.Object().AddComponent<game::WatchVideoItem>();
    watch.rewardedTxt = &Label(row.Object(), "Reward", UiAnchor::Left, {24, 0}, {300, 60}, "", 28);
    Button& button = UiBuilder::CreateButton(row.Object(), "Watch Button", UiAnchor::Right, {-20, 0}, {180, 80},
                                             ArtBook::Find("ui/button-gold"), palette::white, "", 30);
    UiKit::ButtonLabel(button, "shop.watch", 30);
    button.onClick.AddPersistentCall(watch, "WatchVideoAd");
    watch.but = &button.Object();
}

// Takes nothing from the stock: the reward's text is left to the WatchVideoItem component in the
// row.
void BuildCoinPage(SceneObject& page) {
    SceneObject& card = Card(page, "Coins Card", UiAnchor::Center, {0, 0}, {1160, 440});
    Picture(card, "Coin Picture", UiAnchor::Top, {0, -40}, {120, 120}, "icon/coin");
    UiKit::LocalLabel(card, "Offer", UiAnchor::Top, {0, -190}, {900, 50}, "shop.video_offer", 32);
    WatchVideoRow(card, UiAnchor::Bottom, {0, 60});
}

game::NotEnoughCoins& BuildNotEnoughCoins(SceneObject& root) {
    // The popup component lives on the shop's root, outside the panel it controls, so hiding the
    // panel does not switch the component off.
    auto& popup = root.AddComponent<game::NotEnoughCoins>();
    // On a solid plate: it opens over a page, which must not show through.
    SceneObject& panel = UiKit::ModalPanel(root, "Not Enough Coins", {660, 380}, 0.6f, true);
    Text& title = UiKit::LocalLabel(panel, "Title", UiAnchor::Top, {0, -36}, {600, 60}, "shop.not_enough", 44);
    title.color = palette::gold;
    // Offered only while a video is ready, so the row's watch button is there to press.
    WatchVideoRow(panel, UiAnchor::Center, {0, 10});
    Button& close = UiBuilder::CreateButton(panel, "Close Button", UiAnchor::Bottom, {0, 22}, {220, 80},
                                            ArtBook::Find("ui/button-dark"), palette::white, "", 30);
    UiKit::ButtonLabel(close, "button.close", 30);
    close.onClick.AddPersistentCall(popup, "Close");
    // The parent is given rather than the plate, so hiding it also takes away what ModalPanel put
    // around the plate.
    popup.Panel = panel.Parent();
    return popup;
}

}  // namespace

// The two reads are independent: when one is refused, the reason is logged and that part is
// emptied, while the other still fills its page. The pack size is not read here and keeps the
// value it has in ShopStock.
ShopStock ShopStock::Shipped() {
    ShopStock stock;
    std::string error;
    if (!CampaignUpgrades::ReadWall(CampaignUpgrades::WallPath(), stock.wall, error)) {
        engine::Log::Error("wall upgrades refused: " + error);
        // Whatever the refused read left behind, a maximum of 0 means there are no upgrade steps
        // to offer and no dots to draw.
        stock.wall.maxUpgrade = 0;
    }
    if (!ArcherUpgrades::ReadFolder(ArcherUpgrades::Folder(), stock.archers, error)) {
        engine::Log::Error("archer upgrades refused: " + error);
        // Drops entries read before the refusal, so the page shows either the full list or no
        // archers at all.
        stock.archers.clear();
    }
    return stock;
}

ShopPanel ShopPanel::Build(SceneObject& canvas, const ShopStock& stock) {
    // The namespace has to be spelled out: inside a member of ShopPanel, a plain RegisterArt would
    // mean the class's own function, which is called three lines below. All the art is registered
    // before the first ArtBook::Find.
    content::RegisterArt();
    WallArt::Register();
    RegisterBoostArt();
    ShopPanel::RegisterArt();

    ShopPanel shop;
    SceneObject& root = UiBuilder::CreateStretched(canvas, "Shop").Object();
    shop.root = &root;
    // Opaque: the shop is a screen of its own, whatever it opens over.
    UiKit::Backdrop(root, "Backdrop", Rgba::Hex(0x507897));

    Text& title = UiKit::LocalLabel(root, "Title", UiAnchor::Top, {0, -18}, {400, 64}, "menu.shop", 52);
    title.color = palette::gold;
    title.outlineWidth = 4;

    // No click handler is bound here. The button is handed out through shop.back, and whoever
    // builds the shop decides where it leads.
    shop.back = &UiBuilder::CreateButton(root, "Back Button", UiAnchor::TopLeft, {16, -16}, {150, 80},
                                         ArtBook::Find("ui/button-dark"), palette::white, "", 30);
    UiKit::ButtonLabel(*shop.back, "button.back", 30);

    Image& coins = UiBuilder::CreateImage(root, "Coins", UiAnchor::TopRight, {-16, -16}, {230, 64},
                                          ArtBook::Find("ui/panel"), palette::white);
    coins.raycastTarget = false;
    Picture(coins.Object(), "Coin Icon", UiAnchor::Left, {14, 0}, {40, 40}, "icon/coin");
    Text& balance = Label(coins.Object(), "Coin Text", UiAnchor::Left, {62, 0}, {156, 44}, "", 30);
    balance.color = palette::gold;
    // The balance stays empty here; the component on the same object is given the label to fill.
    balance.Object().AddComponent<game::CoinBalanceLabel>().label = &balance;

    auto& manager = root.AddComponent<game::ShopManager>();
    shop.manager = &manager;
    manager.buttonActiveImage = ArtBook::Find("ui/button-gold");
    manager.buttonInActiveImage = ArtBook::Find("ui/button-dark");

    // Names, keys and pages share one index, and the page builders after the loop rely on it: 0 is
    // the wall, 1 the archers, 2 the boosts and 3 the coins.
    const char* tabNames[4] = {"Wall", "Archers", "Boosts", "Coins"};
    const char* tabKeys[4] = {"shop.tab_wall", "shop.tab_archers", "shop.tab_boosts", "shop.tab_coins"};
    SceneObject* pages[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The four pages lie on the same spot, and the manager gets them all so that it can show
        // one at a time. They start at 206 from the top, 14 below the tabs, which end at 112 + 80
        // = 192.
        SceneObject& page =
            UiBuilder::CreateWidget(root, std::string(tabNames[i]) + " Page", UiAnchor::Top, {0, -206}, kPage)
                .Object();
        pages[i] = &page;
        manager.shopPanels.emplace_back(&page);
        // The tabs stand at x = -345, -115, 115 and 345, evenly about the centre, with 230 - 210 =
        // 20 between them.
        Button& tab = UiBuilder::CreateButton(root, std::string(tabNames[i]) + " Tab", UiAnchor::Top,
                                              {-345.0f + 230.0f * static_cast<float>(i), -112}, {210, 80},
                                              ArtBook::Find("ui/button-dark"), palette::white, "", 30);
        UiKit::ButtonLabel(tab, tabKeys[i], 30);
        // Added in the same pass as the page, so a tab's image and its page have the same index in
        // the manager's lists.
        manager.tabButtons.emplace_back(tab.Object().GetComponent<Image>());
        // The bound call passes no argument, so each tab carries its own opener that remembers the
        // page to show.
        auto& opener = tab.Object().AddComponent<game::ShopTab>();
        opener.shop = &manager;
        opener.page = &page;
        tab.onClick.AddPersistentCall(opener, "Open");
    }
    BuildWallPage(*pages[0], stock.wall);
    // Cards 140 tall every 150 leave a gap of 10. The third starts at 304 and ends at 444, so
    // three rows fill the page's 450; more would need a smaller step or scrolling.
    for (size_t i = 0; i < stock.archers.size(); ++i)
        BuildArcherRow(*pages[1], stock.archers[i], -4.0f - 150.0f * static_cast<float>(i));
    BuildBoostPage(*pages[2], stock.packSize);
    BuildCoinPage(*pages[3]);

    // Made after the pages and tabs so that it is drawn over them.
    shop.notEnoughCoins = &BuildNotEnoughCoins(root);
    return shop;
}

// Runs the shop alone, with the shipped data. The game mode, sound and ad services are set up
// ahead of the panel whose rows and buttons use them.
void BuildShopDemoScene(engine::Scene& scene) {
    RegisterArt();
    scene.CreateObject("GameMode").AddComponent<game::GameMode>().showInfor = false;
    AddSoundService(scene.CreateObject("SoundManager"), "MenuTheme");
    AddAdServices(scene);
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = palette::skyTop;
    engine::Canvas& canvas = UiBuilder::CreateCanvas(scene, "Shop Canvas");
    ShopPanel shop = ShopPanel::Build(canvas.Object(), ShopStock::Shipped());
    // There is no other screen to return to here, so the button only makes its click sound.
    shop.back->onClick.AddListener([] { game::SoundManager::Click(); });
}

}  // namespace content
