#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace content {

/// The game's own widgets in one call each, in the look every screen shares: bold light labels,
/// buttons on the atlas faces bound to a component's named operation, icons that let clicks through,
/// full-screen backdrops and centred modal panels.
class UiKit {
  public:
    /// A bold label in the interface's text colour, not wrapped.
    static engine::Text& Label(engine::SceneObject& parent, const std::string& name, engine::UiAnchor anchor,
                               engine::Vec2 at, engine::Vec2 size, const std::string& text, int fontSize,
                               engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
    /// A Label showing the string table's text for `key` (with its arguments), kept in the selected
    /// language, and shrinking down to half its size where a translation runs long.
    static engine::Text& LocalLabel(engine::SceneObject& parent, const std::string& name, engine::UiAnchor anchor,
                                    engine::Vec2 at, engine::Vec2 size, const std::string& key, int fontSize,
                                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
    /// Makes `label` show the text of `key`, shrinking to fit down to half its size.
    static engine::Text& Localize(engine::Text& label, const std::string& key,
                                  std::vector<std::string> arguments = {});
    /// The label of `button`: the text of `key` on one line, shrinking to fit the button less
    /// `kButtonTextInset` on either side.
    static engine::Text& ButtonLabel(engine::Button& button, const std::string& key, int fontSize);
    static constexpr float kButtonTextInset = 12;
    /// A button on the face `sprite` ("ui/button-gold", ...) that calls `operation` on `target`; its
    /// label, when it has one, is the string table's text for the key `label`.
    static engine::Button& TextButton(engine::SceneObject& parent, const std::string& name, engine::UiAnchor anchor,
                                      engine::Vec2 at, engine::Vec2 size, const char* sprite,
                                      const std::string& label, engine::Component& target, const char* operation,
                                      int fontSize = 26);
    /// A picture centred in `parent` that keeps its aspect and lets clicks through to the button.
    static engine::Image& Icon(engine::SceneObject& parent, const char* sprite, engine::Vec2 size,
                               engine::Vec2 at = {0, 2});
    /// A full-screen colour in tiles that share their edges. One screen-sized quad is the natural way,
    /// but the software renderer of the off-screen pictures mis-steps its texture on triangles that
    /// large and leaves most of them undrawn; tiles of a quarter of the screen each draw true.
    static engine::SceneObject& Backdrop(engine::SceneObject& parent, const std::string& name, engine::Rgba colour);
    /// A centred panel over a dimmed full-screen backdrop, which catches clicks so nothing under it
    /// can be pressed while the panel is up. Returns the panel; its parent is the whole overlay.
    /// With `opaque` the panel gets a solid plate under it, for a panel that opens over another one.
    static engine::SceneObject& ModalPanel(engine::SceneObject& canvas, const std::string& name, engine::Vec2 size,
                                           float dim = 0.6f, bool opaque = false);

    /// A loading screen on a canvas of its own (order 20) over everything but the black screen:
    /// `title` over a gold bar and its percentage. Shown as it is built; the menus hide it.
    struct LoadingScreen {
        engine::SceneObject* screen = nullptr;
        engine::Slider* bar = nullptr;
        engine::Text* percent = nullptr;
    };
    static LoadingScreen BuildLoadingScreen(engine::Scene& scene, const std::string& title);
    /// "Black Screen Canvas" (order 30) with the BlackScreenUI, clear until something fades it in.
    static void BuildBlackScreen(engine::Scene& scene);
};

}  // namespace content
