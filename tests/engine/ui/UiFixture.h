#pragma once
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/EngineFixture.h"

namespace testutil {

/// An engine with the UI event system and a screen of a chosen size; helpers to press the pointer.
class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        engine.AddSystem<engine::EventSystem>();
        Screen(1280, 720);
    }
    void TearDown() override { Screen(1280, 720); }
    static void Screen(int w, int h) {
        engine::Screen::width = w;
        engine::Screen::height = h;
    }
    engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        return engine::UiBuilder::CreateCanvas(scene(), name, order);
    }
    /// A button that notes its clicks as its name in `clicks`.
    engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, engine::UiAnchor anchor,
                               engine::Vec2 at, engine::Vec2 size) {
        auto& b =
            engine::UiBuilder::CreateButton(parent, name, anchor, at, size, nullptr, {1, 1, 1, 1}, "", 0);
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // Pointer positions in screen pixels, origin at the bottom left.
    void Press(float x, float y) {
        engine::Input::QueuePointerButton(0, true, {x, y});
        Frames(1);
    }
    void Release(float x, float y) {
        engine::Input::QueuePointerButton(0, false, {x, y});
        Frames(1);
    }
    void Move(float x, float y) {
        engine::Input::QueuePointerMove({x, y});
        Frames(1);
    }
    void Tap(float x, float y) {
        engine::Input::QueuePointerButton(0, true, {x, y});
        engine::Input::QueuePointerButton(0, false, {x, y});
        Frames(1);
    }
    std::vector<std::string> clicks;
};

}  // namespace testutil
