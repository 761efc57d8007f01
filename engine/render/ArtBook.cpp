#include "engine/render/ArtBook.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Threads.h"

namespace engine {
namespace {

constexpr int kPadding = 2;  // around every sprite: room for filtering at the edges
constexpr size_t kDrawingThreads = 4;

struct Entry {
    std::unique_ptr<Sprite> sprite;
    ArtBook::Recipe recipe;
    Bitmap picture;
    bool drawn = false;
};

struct Book {
    std::map<std::string, Entry, std::less<>> entries;
    std::vector<Bitmap> pages;
    uint64_t version = 0;
    bool dirty = true;
};

Book& B() {
    static Book book;
    return book;
}

/// Copies `src` into `page` at (x, y) and repeats its outermost pixels one pixel outwards, so that
/// a stretched or filtered sprite never picks up its neighbour.
void Place(Bitmap& page, const Bitmap& src, int x, int y) {
    page.Blit(src, x, y);
    int w = src.Width(), h = src.Height();
    for (int i = 0; i < w; ++i) {
        page.At(x + i, y - 1) = src.At(i, 0);
        page.At(x + i, y + h) = src.At(i, h - 1);
    }
    for (int j = -1; j <= h; ++j) {
        int sj = std::clamp(j, 0, h - 1);
        page.At(x - 1, y + j) = src.At(0, sj);
        page.At(x + w, y + j) = src.At(w - 1, sj);
    }
}

/// Measures what of its picture a sprite covers (see `Sprite::contentMin` and `Sprite::solid`).
void MeasureCoverage(Sprite& s, const Bitmap& picture) {
    const int w = picture.Width(), h = picture.Height();
    s.contentMin = {0, 0};
    s.contentMax = {1, 1};
    s.solid = {};
    if (w <= 0 || h <= 0) return;
    int left = w, right = -1, top = h, bottom = -1;  // rows count from the top
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (picture.At(x, y).a != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (right < 0) {  // nothing shows
        s.contentMin = s.contentMax = {0, 0};
        return;
    }
    s.contentMin = {left / fw, (h - 1 - bottom) / fh};
    s.contentMax = {(right + 1) / fw, (h - top) / fh};
    for (int c = 0; c < Sprite::kSolidColumns; ++c) {
        // The column's pixels and one more on each side: a smoothly filtered edge reads its neighbour.
        const int x0 = std::max(0, c * w / Sprite::kSolidColumns - 1);
        const int x1 = std::min(w, (c + 1) * w / Sprite::kSolidColumns + 1);
        int runStart = 0, bestStart = 0, bestLength = 0;
        for (int y = 0; y < h; ++y) {
            bool solid = true;
            for (int x = x0; x < x1 && solid; ++x) solid = picture.At(x, y).a == 255;
            if (!solid) runStart = y + 1;
            else if (y + 1 - runStart > bestLength) {
                bestStart = runStart;
                bestLength = y + 1 - runStart;
            }
        }
        if (bestLength > 0) s.solid[static_cast<size_t>(c)] = {(h - bestStart - bestLength) / fh, (h - bestStart) / fh};
    }
}

/// The smallest power of two at least `n`, at most a page: texture coordinates on such a page are
/// exact binary fractions, so a sprite's edge samples its own row, never its neighbour's.
int PageHeightFor(int n) {
    int h = 1;
    while (h < n && h < ArtBook::kPageSize) h *= 2;
    return h;
}

/// The outline of what is taken on a page, as seen from below: runs of columns, each with the row
/// its highest cell ends at. A cell goes where its bottom ends highest up the page (then leftmost),
/// so short pictures fill the room beside tall ones instead of starting a new shelf under them.
class Skyline {
  public:
    explicit Skyline(int width) : runs{{0, width, 0}} {}

    /// Takes a `w`×`h` cell whose bottom stays within `maxBottom`; false when there is no room.
    bool Take(int w, int h, int maxBottom, int& x, int& y) {
        size_t best = runs.size();
        int bestBottom = maxBottom + 1;
        for (size_t i = 0; i < runs.size() && runs[i].x + w <= Width(); ++i) {
            int top = 0;
            for (size_t j = i; j < runs.size() && runs[j].x < runs[i].x + w; ++j) top = std::max(top, runs[j].top);
            if (top + h < bestBottom) {
                best = i;
                bestBottom = top + h;
            }
        }
        if (best == runs.size()) return false;
        x = runs[best].x;
        y = bestBottom - h;
        // The cell's run replaces the runs it covers; one it covers in part keeps its rest.
        const int end = x + w;
        size_t last = best;
        while (last < runs.size() && runs[last].x + runs[last].width <= end) ++last;
        if (last < runs.size() && runs[last].x < end) {
            runs[last].width -= end - runs[last].x;
            runs[last].x = end;
        }
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(best), runs.begin() + static_cast<std::ptrdiff_t>(last));
        runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(best), Run{x, w, bestBottom});
        return true;
    }

  private:
    struct Run {
        int x, width, top;
    };
    int Width() const { return runs.back().x + runs.back().width; }
    std::vector<Run> runs;  // left to right, covering the width without gaps
};

/// Packs every picture, tallest first, onto full-width pages, `kPadding` apart and from the edges. A
/// page is only as tall as its pictures need (a power of two): the first scene's few pictures make
/// one short page, which is quicker to clear, copy and upload than a whole one.
void Pack(Book& b) {
    std::vector<Entry*> order;
    for (auto& [name, e] : b.entries) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry* l, const Entry* r) { return l->sprite->height > r->sprite->height; });
    struct Spot {
        Entry* entry;
        int x, y;
    };
    std::vector<Spot> spots;
    std::vector<int> bottoms{0};  // the lowest row each page uses
    // Each picture takes a cell with the padding above and to its left; the page keeps the same
    // padding along its right and bottom edges.
    const int usable = ArtBook::kPageSize - kPadding;
    Skyline skyline(usable);
    for (Entry* e : order) {
        const Sprite& s = *e->sprite;
        int x = 0, y = 0;
        if (!skyline.Take(s.width + kPadding, s.height + kPadding, usable, x, y)) {
            bottoms.push_back(0);
            skyline = Skyline(usable);
            skyline.Take(s.width + kPadding, s.height + kPadding, usable, x, y);
        }
        e->sprite->page = static_cast<int>(bottoms.size()) - 1;
        spots.push_back({e, x + kPadding, y + kPadding});
        bottoms.back() = std::max(bottoms.back(), y + s.height + 2 * kPadding);
    }
    b.pages.clear();
    for (int bottom : bottoms) b.pages.emplace_back(ArtBook::kPageSize, PageHeightFor(bottom));
    const float width = static_cast<float>(ArtBook::kPageSize);
    for (const Spot& spot : spots) {
        Sprite& s = *spot.entry->sprite;
        Bitmap& page = b.pages[static_cast<size_t>(s.page)];
        Place(page, spot.entry->picture, spot.x, spot.y);
        const float height = static_cast<float>(page.Height());
        s.u0 = spot.x / width;
        s.v0 = spot.y / height;
        s.u1 = (spot.x + s.width) / width;
        s.v1 = (spot.y + s.height) / height;
    }
}

}  // namespace

void SpriteRef::VisitFields(FieldVisitor& v) {
    std::string name = sprite ? sprite->name : std::string();
    v.Field("name", name);
    sprite = name.empty() ? nullptr : ArtBook::Find(name);
}

const Sprite& ArtBook::Add(std::string_view name, int width, int height, Recipe recipe,
                           SpriteOptions options) {
    Book& b = B();
    const int maxSide = kPageSize - 2 * kPadding;
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        Log::Error("sprite \"" + std::string(name) + "\" has the size " + std::to_string(width) + "x" +
                   std::to_string(height) + "; sides must be 1 to " + std::to_string(maxSide) + " pixels");
        width = std::clamp(width, 1, maxSide);
        height = std::clamp(height, 1, maxSide);
    }
    auto it = b.entries.find(name);
    if (it == b.entries.end()) {
        it = b.entries.emplace(std::string(name), Entry{}).first;
        it->second.sprite = std::make_unique<Sprite>();
    }
    Entry& e = it->second;
    Sprite& s = *e.sprite;
    s.name = std::string(name);
    s.width = width;
    s.height = height;
    s.pivot = options.pivot;
    s.pixelsPerUnit = options.pixelsPerUnit > 0 ? options.pixelsPerUnit : 100;
    s.border = options.border;
    e.recipe = std::move(recipe);
    e.drawn = false;
    b.dirty = true;
    return s;
}

const Sprite* ArtBook::Find(std::string_view name) {
    Book& b = B();
    auto it = b.entries.find(name);
    if (it == b.entries.end()) {
        Log::Error("there is no sprite \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second.sprite.get();
}

bool ArtBook::Has(std::string_view name) {
    return B().entries.count(name) != 0;
}

const Sprite& ArtBook::White() {
    static const Sprite* white = &Add("engine/white", 4, 4, [](Painter& p) { p.Clear({1, 1, 1, 1}); });
    return *white;
}

bool ArtBook::NeedsBake() {
    return B().dirty;
}

void ArtBook::Bake() {
    White();
    Book& b = B();
    if (!b.dirty) return;
    std::vector<Entry*> undrawn;
    for (auto& [name, e] : b.entries)
        if (!e.drawn) undrawn.push_back(&e);
    // Each recipe draws into its own painter, so they are drawn side by side; each worker takes the
    // next picture left until none is, the largest first so that no large one starts last.
    std::stable_sort(undrawn.begin(), undrawn.end(), [](const Entry* l, const Entry* r) {
        return l->sprite->width * l->sprite->height > r->sprite->width * r->sprite->height;
    });
    std::atomic<size_t> next{0};
    auto draw = [&] {
        for (size_t i; (i = next++) < undrawn.size();) {
            Entry& e = *undrawn[i];
            Painter p(e.sprite->width, e.sprite->height);
            if (e.recipe) e.recipe(p);
            e.picture = p.ToBitmap();
            MeasureCoverage(*e.sprite, e.picture);
        }
    };
    std::vector<std::future<void>> helpers;
    for (size_t w = 1; w < std::min(kDrawingThreads, undrawn.size()); ++w)
        helpers.push_back(std::async(Threads::Background(), draw));
    draw();
    for (auto& helper : helpers) helper.get();
    for (Entry* e : undrawn) e->drawn = true;
    Pack(b);
    b.dirty = false;
    ++b.version;
}

uint64_t ArtBook::Version() {
    return B().version;
}
int ArtBook::PageCount() {
    return static_cast<int>(B().pages.size());
}
const Bitmap& ArtBook::Page(int index) {
    static const Bitmap empty;
    Book& b = B();
    return index >= 0 && index < PageCount() ? b.pages[static_cast<size_t>(index)] : empty;
}

const Bitmap* ArtBook::Picture(std::string_view name) {
    Book& b = B();
    auto it = b.entries.find(name);
    return it != b.entries.end() && it->second.drawn ? &it->second.picture : nullptr;
}

std::vector<std::string> ArtBook::Names() {
    std::vector<std::string> out;
    for (auto& [name, e] : B().entries) out.push_back(name);
    return out;
}

}  // namespace engine
