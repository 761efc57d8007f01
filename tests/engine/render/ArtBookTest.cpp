/*
 * Exercises the sprite book: pictures are added by name with a size and a paint function, packed
 * onto pages by Bake, then looked up by name. The calls are static, so the tests share one book
 * and each registers names of its own under "test/". Page numbers, coordinates and painted
 * pictures are read only after Bake, and sprites are compared by address because other code refers
 * to them by pointer. The last test covers the per-column solid bands worked out from a picture's
 * alpha.
 */
#include "engine/render/ArtBook.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/FieldCopy.h"

using engine::ArtBook;
using engine::Painter;

TEST(ArtBook, ReAddingANameKeepsTheSpriteObjectSoHeldPointersStayGood) {
    const engine::Sprite& first = ArtBook::Add("test/readd", 8, 8, [](Painter& p) { p.Clear({1, 0, 0, 1}); });
    const engine::Sprite& second = ArtBook::Add("test/readd", 16, 12, [](Painter& p) {
        p.Clear({0, 1, 0, 1});
    });
    // The same address means a reference from the first Add also sees the new size, 16 × 12.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.width, 16);
    EXPECT_EQ(ArtBook::Find("test/readd"), &first);
    ArtBook::Bake();
    // Green can only come from the second paint function, so adding again replaces the picture as
    // well as the size.
    EXPECT_EQ(ArtBook::Picture("test/readd")->At(3, 3), (engine::Pixel{0, 255, 0, 255}));
}

TEST(ArtBook, UnknownNamesAreReportedAndGiveNothing) {
    engine::LogCapture log;
    EXPECT_EQ(ArtBook::Find("test/no-such-sprite"), nullptr);
    EXPECT_TRUE(log.Contains("test/no-such-sprite", engine::LogLevel::Error));
}

TEST(ArtBook, ASpriteTooLargeForAPageIsClampedWithAnError) {
    engine::LogCapture log;
    // 5000 is meant to exceed the page width. The sprite is still returned, narrowed, so callers
    // always have an object to refer to.
    const engine::Sprite& s = ArtBook::Add("test/huge", 5000, 10, nullptr);
    EXPECT_TRUE(log.Contains("test/huge", engine::LogLevel::Error));
    EXPECT_LE(s.width, ArtBook::kPageSize);
    ArtBook::Bake();  // still packs
    EXPECT_GE(s.page, 0);
}

TEST(ArtBook, BakingPlacesEverySpriteApartWithItsOwnPixelsAtItsCoordinates) {
    // Widths run from 20 to 109 and heights from 10 to 79 in a mixed order: i = 1 gives 57 × 63, i
    // = 2 gives 94 × 46. Each shade is 1/40 from the next, about six byte steps, so a picture in
    // the wrong place shows up as a wrong colour.
    for (int i = 0; i < 40; ++i) {
        float shade = static_cast<float>(i) / 40.0f;
        ArtBook::Add("test/pack" + std::to_string(i), 20 + (i * 37) % 90, 10 + (i * 53) % 70,
                     [shade](Painter& p) {
                         p.Clear({shade, 1 - shade, 0.5f, 1});
                     });
    }
    ArtBook::Bake();
    EXPECT_FALSE(ArtBook::NeedsBake());
    std::vector<const engine::Sprite*> all;
    // Names covers the whole book, so sprites that other tests added in the same process are
    // checked too.
    for (const auto& name : ArtBook::Names()) all.push_back(ArtBook::Find(name));
    const float size = ArtBook::kPageSize;
    for (size_t i = 0; i < all.size(); ++i) {
        const engine::Sprite& a = *all[i];
        ASSERT_GE(a.page, 0) << a.name;
        // Coordinates are fractions of the page. Widths scale by kPageSize, heights by the page's
        // own Height(), and two pixels must stay free along each border.
        EXPECT_GE(a.u0 * size, 2.0f) << a.name;
        EXPECT_LE(a.u1 * size, size - 2) << a.name;
        EXPECT_GE(a.v0 * ArtBook::Page(a.page).Height(), 2.0f) << a.name;
        EXPECT_LE(a.v1 * ArtBook::Page(a.page).Height(), ArtBook::Page(a.page).Height() - 2.0f) << a.name;
        for (size_t j = i + 1; j < all.size(); ++j) {
            const engine::Sprite& b = *all[j];
            if (a.page != b.page) continue;
            // Two pixels apart at least: each one's repeated edge pixels sit in the gap.
            const float h = static_cast<float>(ArtBook::Page(a.page).Height());
            // On each axis the larger difference is the gap, negative when the spans overlap. With
            // a at 2..22 and b at 24..81 the differences are 2 and -79, so the gap is 2. Being
            // apart on one axis is enough, hence the max of both below.
            const float gapX = std::max(b.u0 - a.u1, a.u0 - b.u1) * size;
            const float gapY = std::max(b.v0 - a.v1, a.v0 - b.v1) * h;
            EXPECT_GE(std::max(gapX, gapY), 2.0f) << a.name << " is too close to " << b.name;
        }
        // The page holds the sprite's own picture at its coordinates.
        const engine::Bitmap& page = ArtBook::Page(a.page);
        const engine::Bitmap* pic = ArtBook::Picture(a.name);
        ASSERT_NE(pic, nullptr);
        // Adding one half rounds to the nearest pixel; a product such as 23.9999 would otherwise
        // be cut to 23.
        int x = static_cast<int>(a.u0 * size + 0.5f), y = static_cast<int>(a.v0 * page.Height() + 0.5f);
        EXPECT_EQ(page.At(x + a.width / 2, y + a.height / 2), pic->At(a.width / 2, a.height / 2)) << a.name;
    }
}

TEST(ArtBook, SpriteFieldsTravelByName) {
    const engine::Sprite& s = ArtBook::Add("test/by-name", 4, 4, nullptr);
    engine::SpriteRef ref = s;
    // The snapshot holds the sprite's name rather than its address, and applying it finds the same
    // sprite again through that name.
    engine::FieldSnapshot snap = engine::FieldSnapshot::Of(ref);
    ASSERT_EQ(snap.values.size(), 1u);
    EXPECT_EQ(std::get<std::string>(snap.values[0]), "test/by-name");
    engine::SpriteRef copy;
    snap.ApplyTo(copy, nullptr);
    EXPECT_EQ(copy.Get(), &s);
}

TEST(ArtBook, EachColumnKnowsTheSolidBandUnderItsSkylineWithTheNeighbouringPixelsCounted) {
    // 80 × 40, eight columns of 10: the left half solid up to 30, the right half up to 10 with a
    // see-through pixel at (45, 5); above that, nothing. The painter's y is up.
    const engine::Rgba stone{0.5f, 0.5f, 0.5f, 1};
    const auto fill = engine::Brush::Fill(stone);
    const engine::Sprite& s = ArtBook::Add("test/skyline", 80, 40, [&](Painter& p) {
        p.Clear({0, 0, 0, 0});
        p.Rect({0, 0}, {40, 30}, fill);
        p.Rect({40, 0}, {80, 5}, fill);
        p.Rect({40, 6}, {80, 10}, fill);
        // Together with the next rectangle this fills the row y = 5 except for the one pixel at x
        // = 45, which splits that column into runs of 5 and 4 pixels.
        p.Rect({40, 5}, {45, 6}, fill);
        p.Rect({46, 5}, {80, 6}, fill);
    });
    ArtBook::Bake();
    struct Expected {
        float bottom, top;
        const char* why;
    };
    // Fractions of the height 40: 30/40 = 0.75, 10/40 = 0.25, 5/40 = 0.125. Column 3 covers x =
    // 30..39 but counts pixel 40 too, whose skyline is 10. Column 4 contains the hole, so it keeps
    // only the run 0..5.
    const Expected expected[engine::Sprite::kSolidColumns] = {
        {0, 0.75f, "under the high skyline"},
        {0, 0.75f, ""},
        {0, 0.75f, ""},
        {0, 0.25f, "its right neighbour pixel is under the low skyline"},
        {0, 0.125f, "the longer run, below the hole"},
        {0, 0.25f, "under the low skyline"},
        {0, 0.25f, ""},
        {0, 0.25f, ""},
    };
    for (int c = 0; c < engine::Sprite::kSolidColumns; ++c) {
        EXPECT_FLOAT_EQ(s.solid[static_cast<size_t>(c)].bottom, expected[c].bottom) << c;
        EXPECT_FLOAT_EQ(s.solid[static_cast<size_t>(c)].top, expected[c].top) << c << ": " << expected[c].why;
    }
}
