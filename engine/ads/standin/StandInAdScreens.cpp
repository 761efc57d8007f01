/*
 * Builds the widget trees for the consent form, the banner and the full-screen ads. Each gets its
 * own canvas from `NetworkCanvas` and takes its words from `AdTexts` at the moment it is built, so
 * a later language change does not reach a screen already made. The form and the full-screen ad
 * carry an overlay component on the root object, which their buttons call; the caller sets that
 * component's callbacks after getting it back.
 */
#include "engine/ads/standin/StandInAdScreens.h"

#include <algorithm>

#include "engine/ads/standin/AdTexts.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {

const Rgba ink = Rgba::Hex(0x1B2430);
const Rgba paper = Rgba::Hex(0xF4F1EA);
const Rgba accent = Rgba::Hex(0x2F80ED);
const Rgba markYellow = Rgba::Hex(0xF2C94C);

Canvas& NetworkCanvas(Scene& scene, const std::string& name) {
    Canvas& c = UiBuilder::CreateCanvas(scene, name, StandInAdScreens::sortingOrder);
    // The network's own screens opt out of the area that `StandInAdNetwork::Tick` reserves, so a
    // banner is not pushed up by the room it takes itself.
    c.avoidReservedArea = false;
    return c;
}

/// A full-size backdrop that also stops the pointer reaching the game underneath.
void Backdrop(SceneObject& parent, Rgba colour) {
    UiBuilder::CreateStretched(parent, "Backdrop").Object().AddComponent<Image>().color = colour;
}

/// The "Ad" tag, as wide as the word is in the chosen language: one line, never broken.
void AdMark(SceneObject& parent, UiAnchor corner, Vec2 position) {
    const std::string word = AdTexts::Get("ads.mark");
    float glyphs = 0;
    for (unsigned char c : word) glyphs += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;  // UTF-8 lead bytes
    // "Ad" has 2 glyphs, giving 16 + 22 = 38, so the minimum of 44 applies; a five-letter word
    // gets 16 + 55 = 71. Counting bytes instead would make accented or non-Latin words too wide.
    const float width = std::max(44.0f, 16 + 11 * glyphs);
    Image& mark = UiBuilder::CreateImage(parent, "AdMark", corner, position, {width, 26}, {}, markYellow);
    // The tag is decoration and must not catch clicks meant for what lies under it.
    mark.raycastTarget = false;
    Text& t = UiBuilder::AddLabel(mark.Object(), word, 18);
    t.wrap = false;
    t.color = ink;
    t.outlineWidth = 0;
}

Text& Label(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 position, Vec2 size,
            const std::string& text, int fontSize, Rgba colour, TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text& t = UiBuilder::CreateText(parent, name, anchor, position, size, text, fontSize, alignment);
    t.color = colour;
    t.outlineWidth = 0;
    return t;
}

}  // namespace

ConsentFormOverlay& StandInAdScreens::ConsentForm(Scene& scene) {
    SceneObject& root = NetworkCanvas(scene, "AdNetwork ConsentForm").Object();
    // Sits on the root, so when an answer destroys the component's object, the backdrop and panel
    // go with it.
    auto& form = root.AddComponent<ConsentFormOverlay>();
    Backdrop(root, Rgba::Hex(0x000000, 0.65f));
    Image& panel = UiBuilder::CreateImage(root, "Panel", UiAnchor::Center, {0, 0}, {720, 400}, {}, paper);
    SceneObject& p = panel.Object();
    Label(p, "Title", UiAnchor::Top, {0, -46}, {640, 48}, AdTexts::Get("ads.consent_title"), 34, ink).bold = true;
    Label(p, "Body", UiAnchor::Center, {0, 30}, {640, 150}, AdTexts::Get("ads.consent_body"), 22, ink);
    Label(p, "Service", UiAnchor::Bottom, {0, 132}, {640, 26}, AdTexts::Get("ads.consent_service"), 16,
          Rgba::Hex(0x5B6573));
    Button& decline = UiBuilder::CreateButton(p, "Decline", UiAnchor::Bottom, {-150, 56}, {260, 64}, {},
                                              Rgba::Hex(0xD5DAE1), AdTexts::Get("ads.consent_decline"), 24);
    // Capturing by reference works because the button lives under the object that holds the form,
    // so they go together.
    decline.onClick.AddListener([&form] { form.Decline(); });
    Button& agree = UiBuilder::CreateButton(p, "Agree", UiAnchor::Bottom, {150, 56}, {260, 64}, {}, accent,
                                            AdTexts::Get("ads.consent_agree"), 24);
    agree.onClick.AddListener([&form] { form.Agree(); });
    return form;
}

SceneObject& StandInAdScreens::Banner(Scene& scene, bool atTop) {
    SceneObject& root = NetworkCanvas(scene, "AdNetwork Banner").Object();
    UiAnchor edge = atTop ? UiAnchor::Top : UiAnchor::Bottom;
    RectTransform& strip = UiBuilder::CreateWidget(root, "Strip", edge, {0, 0}, {0, bannerHeight});
    // Both anchors share the same y, which pins the strip to one edge, while x runs from 0 to 1.
    // The width of 0 given above therefore means no extra width beyond the full screen.
    strip.anchorMin = {0, atTop ? 1.0f : 0.0f};
    strip.anchorMax = {1, atTop ? 1.0f : 0.0f};
    strip.Object().AddComponent<Image>().color = Rgba::Hex(0x24303F);
    Image& tile = UiBuilder::CreateImage(strip.Object(), "Picture", UiAnchor::Center, {0, 0}, {468, 40}, {}, accent);
    Label(tile.Object(), "Text", UiAnchor::Center, {0, 0}, {440, 36}, AdTexts::Get("ads.banner"), 20, paper);
    AdMark(strip.Object(), UiAnchor::Left, {30, 0});
    // Starts hidden; `Banner::Sync` switches it on.
    root.SetActive(false);
    return root;
}

FullScreenAdOverlay& StandInAdScreens::FullScreen(Scene& scene, bool rewarded, float length) {
    SceneObject& root = NetworkCanvas(scene, rewarded ? "AdNetwork Rewarded" : "AdNetwork Interstitial").Object();
    auto& overlay = root.AddComponent<FullScreenAdOverlay>();
    overlay.rewarded = rewarded;
    // Has to be set before the first `Update`, which already compares the elapsed time with it.
    overlay.closeAfter = length;
    Backdrop(root, Rgba::Hex(0x0E141B, 0.97f));

    Button& picture = UiBuilder::CreateButton(root, "Picture", UiAnchor::Center, {0, 10}, {820, 440}, {},
                                              rewarded ? Rgba::Hex(0x6FCF97) : accent, "", 0);
    // The whole picture is the click target. A click is reported but leaves the ad open.
    picture.onClick.AddListener([&overlay] { overlay.Click(); });
    Label(picture.Object(), "Title", UiAnchor::Center, {0, 0}, {760, 80},
          AdTexts::Get(rewarded ? "ads.rewarded" : "ads.interstitial"), 44, paper).bold = true;
    AdMark(root, UiAnchor::TopLeft, {40, -30});

    // Empty until the overlay's first `Refresh` writes the countdown.
    overlay.countdown = &Label(root, "Countdown", UiAnchor::TopRight, {-220, -40}, {320, 40}, "", 26, paper,
                               TextAnchor::MiddleRight);
    Button& close = UiBuilder::CreateButton(root, "Close", UiAnchor::TopRight, {-80, -40}, {120, 52}, {},
                                            Rgba::Hex(0xE0E4EA), AdTexts::Get("ads.close"), 24);
    close.onClick.AddListener([&overlay] { overlay.Close(); });
    overlay.closeButton = &close.Object();
    // Hidden until `Refresh` finds that the ad may be closed.
    close.Object().SetActive(false);

    // An interstitial gets no bar: its `progressFill` stays empty and `Refresh` skips it.
    if (rewarded) {
        Image& track = UiBuilder::CreateImage(root, "Progress", UiAnchor::Bottom, {0, 60}, {820, 12}, {},
                                              Rgba::Hex(0x3A4654));
        RectTransform& fill = UiBuilder::CreateStretched(track.Object(), "Fill");
        // Starts with no width. `Refresh` moves the right anchor with time: 2 of 8 seconds gives
        // 0.25, which is 205 of the track's 820 units.
        fill.anchorMax = {0, 1};
        fill.Object().AddComponent<Image>().color = markYellow;
        overlay.progressFill = &fill;
    }
    return overlay;
}

}  // namespace engine
