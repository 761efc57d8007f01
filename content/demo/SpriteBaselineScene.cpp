/*
 * Builds a still, repeatable frame: camera, stretched backdrop, then coins whose places and draw
 * order come from the loop index alone, so two runs can be compared. Both art sets are registered
 * before the first ArtBook lookup, since the sprites are fetched by name.
 */
#include "content/demo/SpriteBaselineScene.h"

#include "content/art/Art.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

void BuildSpriteBaselineScene(engine::Scene& scene) {
    RegisterArt();
    RegisterLandArt();
    constexpr int kSprites = 300;
    constexpr float kHalfHeight = 3.6f;
    engine::Time::targetFrameRate = 60;  // what the level asks for

    engine::SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.GetTransform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().orthographicSize = kHalfHeight;

    engine::SceneObject& back = scene.CreateObject("Background");
    const engine::Sprite* meadow = engine::ArtBook::Find("background/meadow");
    const float height = meadow ? meadow->WorldSize().y : 5.12f;
    // The view is 7.2 units high and the picture is made 5 % taller: at height 5.12 the scale is
    // 7.56 / 5.12, about 1.48. A zero height falls back to 1 instead of dividing by it.
    const float scale = height > 0 ? 2.1f * kHalfHeight / height : 1.0f;
    back.GetTransform().SetLocalPosition({0, 0, 10});
    back.GetTransform().SetLocalScale({scale * 1.8f, scale, 1});
    auto& picture = back.AddComponent<engine::SpriteRenderer>();
    picture.sprite = meadow;
    picture.sortingLayerName = "Background";

    const engine::Sprite* coin = engine::ArtBook::Find("world/coin");
    for (int i = 0; i < kSprites; ++i) {
        engine::SceneObject& o = scene.CreateObject("Sprite");
        // Multiplying and wrapping scatters the coins without a random generator: i = 1 lands at x
        // = -4.52, y = -1.25.
        o.GetTransform().SetLocalPosition(
            {-6.0f + 12.0f * static_cast<float>((i * 37) % 300) / 300.0f,
             -3.3f + 6.6f * static_cast<float>((i * 91) % 293) / 293.0f, 0});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = coin;
        r.sortingOrder = i % 7;
    }
}

}  // namespace content
