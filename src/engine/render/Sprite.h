#pragma once
// Sprites: named pictures in the baked atlas pages, looked up by name in the atlas index.
//
// Each sprite knows its place on a page, its pivot (0..1 of its full, untrimmed size, from the bottom-left),
// its pixels per world unit, and a nine-slice border in pixels when its art has one. Transparent borders are
// trimmed at bake time; the trim is remembered so the pivot and size stay those of the drawn art.
//
// Sizes, trims, borders and pixels per unit are in art pixels (a pixel of the SVG, one canvas unit of the
// interface). Pages may hold more texels than that (`scale` per art pixel) so art stays sharp on large
// screens; only the place on the page is in texels.

#include "engine/base/Math.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

struct SpriteData {
    std::string name;
    /// For art kept in the store (below), the shared page it was placed on when first drawn; none until then.
    mutable std::shared_ptr<Texture> page;
    /// The trimmed picture's top-left corner on its page, in texels.
    mutable int x = 0, y = 0;
    /// The trimmed picture's size in art pixels.
    int width = 0, height = 0;
    /// Where the trimmed picture sits in the full one, in art pixels from its bottom-left.
    int trimLeft = 0, trimBottom = 0;
    int fullWidth = 0, fullHeight = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    /// Nine-slice border in pixels of the full picture: left, bottom, right, top. All 0: none.
    glm::vec4 border{0, 0, 0, 0};
    /// Texels per art pixel on the page.
    int scale = 1;
    /// What each of a few equal columns of the trimmed picture covers, in art pixels from its bottom, the reach
    /// of filtering included; bottom == top where a column is empty. Renderers skip the transparent space
    /// above and below a silhouette. Empty: the picture is drawn whole.
    struct Span {
        float bottom = 0, top = 0;
        /// Runs inside the span, bottom up, that need no blending however they are filtered: empty rows, not
        /// drawn; opaque rows (no knots), drawn from the page; and rows each one opaque colour, whose
        /// colour runs straight between knots, drawn in vertex colours without reading the page.
        struct Knot {
            float y = 0;
            Color color{1, 1, 1, 1};
        };
        struct Run {
            float bottom = 0, top = 0;
            std::vector<Knot> knots;
            bool empty = false;
            /// The colour at a height inside a run of one-colour rows.
            Color ColorAt(float y) const;
        };
        std::vector<Run> runs;
        bool HasSolid() const {
            for (const Run& r : runs)
                if (!r.knots.empty()) return true;
            return false;
        }
    };
    std::vector<Span> columns;
    /// Where column `i` (0 to columns.size()) begins, as a fraction of the width: on a texel boundary.
    float ColumnEdge(std::size_t i) const;
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    /// A convex polygon holding all the trimmed picture shows, counter-clockwise, in art pixels from its
    /// bottom-left: a renderer drawing the picture whole draws this instead of the rectangle. Empty: none.
    std::vector<Vec2> outline;
    /// A picture that is one opaque colour throughout draws as that colour, without reading its page.
    bool plain = false;
    Color plainColor{1, 1, 1, 1};
    /// Art any scene may draw (a car's parts in every variant, the interface's pictures) stays compressed in its
    /// folder's store, one frame of texels each, until it is first drawn; it is then placed on a page shared with
    /// the other art in use, so the six cars of a race still draw in few batches. A scene's unload lets it go.
    struct Stored {
        int store = -1; // none: the picture lies on its baked page
        uint64_t offset = 0;
        uint32_t bytes = 0;
    };
    Stored stored;
    bool InStore() const { return stored.store >= 0; }
    /// The page that holds the picture, placing art from the store first.
    const Texture* Page() const {
        if (InStore()) Place();
        return page.get();
    }
    /// The page to draw it from: none for a plain picture, whose colour Tint gives instead.
    const Texture* DrawPage() const { return plain ? nullptr : Page(); }
    Color Tint(Color color) const { return plain ? plainColor * color : color; }

    /// The atlas's: puts art from the store on a shared page, once per round of placing.
    void Place() const;
    /// The round of placing it was put on its page in; letting the pages go starts a new round.
    mutable unsigned placedIn = 0;
};

/// A handle to a sprite of a loaded atlas; empty when none. Cheap to copy.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(const SpriteData* data) : data(data) {}

    /// The sprite of this name, or an empty handle.
    static Sprite Find(std::string_view name);

    explicit operator bool() const { return data != nullptr; }
    const SpriteData& operator*() const { return *data; }
    const SpriteData* operator->() const { return data; }
    const SpriteData* Data() const { return data; }
    const std::string& Name() const;
    bool operator==(const Sprite&) const = default;

    /// The full picture's size in world units.
    Vec2 Size() const;
    /// The drawn (trimmed) rectangle in world units, relative to the pivot.
    void Bounds(Vec2& min, Vec2& max) const;
    /// Texture coordinates of the trimmed picture: bottom-left and top-right.
    void UVs(Vec2& min, Vec2& max) const;

private:
    const SpriteData* data = nullptr;
};

/// The loaded atlases. Pages and the index are written by the asset baker.
class SpriteAtlas {
public:
    /// Loads the index and pages of a baked atlas folder, adding its sprites (a later folder wins on a
    /// clash). False, with a logged error, when the folder has no readable index or a page is broken.
    static bool Load(const std::string& folder);
    /// The folder the programs bake art into, beside themselves.
    static std::string DefaultFolder();
    /// Forgets every sprite (tests). Handles taken before become dangling.
    static void Clear();
    static std::vector<std::string> Names();
    static int PageCount();
    /// Sends the pages of common art (not one world's track art) to the GPU now, if not there yet; needs a
    /// current context. A world's pages go up when a scene first draws from them, so a race holds only its
    /// own world's.
    static void UploadCommonPages();
    /// Lets go of the pages that art from the store was placed on: what is drawn next is placed afresh. A scene's
    /// unload and the end of a graphics context call it.
    static void ReleasePlaced();
    /// Lets go of the GPU copies of the pages of a world's or a few screens' art; a page drawn again is read
    /// afresh from its file. A scene's unload calls it, so a scene holds only the pages it draws, not those of
    /// the scenes before it.
    static void ReleaseGroupPages();
    /// Whether a page of placed art grew since the last call: texture coordinates handed out before then are
    /// stale, and what was gathered with them is gathered again.
    static bool TakeRegrown();
    /// The pages art from the store is placed on now.
    static std::vector<const Texture*> PlacedPages();
};

template <>
struct FieldTraits<Sprite> {
    /// "cars/ripsaw-body"; empty or "none" is no sprite. An unknown name is a content error.
    static bool Parse(std::string_view text, Sprite& out, const FieldParse& where);
};

} // namespace gf
