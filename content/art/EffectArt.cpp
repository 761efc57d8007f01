/*
 * Registers three small white shapes: a glow fading to nothing, a four-pointed star and a dot.
 * Because they are white, a colour multiplied over them shows unchanged, while the glow's falloff
 * lies in its alpha.
 */
#include "content/art/EffectArt.h"

#include "content/art/Palette.h"
#include "engine/render/ArtBook.h"

namespace content {

using engine::ArtBook;
using engine::Brush;
using engine::Paint;
using engine::Painter;

void AddEffectArt() {
    ArtBook::Add("fx/soft", 32, 32, [](Painter& p) {
        p.Circle({16, 16}, 15.5f,
                 Brush::Fill(Paint::Radial({16, 16}, 15.5f, palette::white, palette::white.WithAlpha(0))));
    });
    ArtBook::Add("fx/spark", 24, 24, [](Painter& p) {
        p.Polygon(Painter::StarPoints({12, 12}, 11, 3.5f, 4), Brush::Fill(palette::white));
    });
    ArtBook::Add("fx/dot", 12, 12, [](Painter& p) { p.Circle({6, 6}, 5.5f, Brush::Fill(palette::white)); });
}

}  // namespace content
