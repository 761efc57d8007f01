/*
 * Draws the enemies' shots in code and stores them in the art book under fixed names.
 */
#include "content/enemies/EnemyArt.h"

#include "content/art/Palette.h"
#include "engine/render/ArtBook.h"

namespace content {

using engine::ArtBook;
using engine::Brush;
using engine::Paint;
using engine::Painter;

void EnemyArt::Register() {
    // The bullet's name stands for both pictures, since they are added together; a repeat call
    // ends here.
    if (ArtBook::Has(kBullet)) return;
    // A slug with a hot core and a short trail, drawn pointing right (shots turn to their direction).
    ArtBook::Add(kBullet, 28, 12, [](Painter& p) {
        // The trail goes down first, fading in from clear at x = 0, so the slug drawn next covers
        // its bright end.
        p.Capsule(
            {3, 6}, {18, 6}, 3.5f,
            Brush::Fill(Paint::Linear({0, 6}, palette::fire.WithAlpha(0), {18, 6}, palette::lightning)));
        p.Capsule({16, 6}, {23, 6}, 4.2f,
                  Brush::Fill(engine::Rgba::Hex(0x4A4E69)).Outline(palette::mortar, 1.2f));
    });
    ArtBook::Add(kGrenade, 28, 28, [](Painter& p) {
        p.Circle({13, 12}, 9.5f, Brush::Fill(engine::Rgba::Hex(0x3D405B)).Outline(palette::mortar, 1.5f));
        p.Circle({10, 15}, 3, Brush::Fill(engine::Rgba::Hex(0x8D99AE)));
        p.Line({17, 19}, {22, 24}, 2, engine::Rgba::Hex(0x6B4423));
        p.Circle({23, 25}, 2.6f, Brush::Fill(palette::lightning));
    });
}

}  // namespace content
