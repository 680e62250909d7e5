#pragma once
// The text service: the font index, the loaded faces and the glyph atlas. Made without a window, so tests
// and the content check lay out and rasterise text headless.

#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

#include <map>
#include <memory>
#include <string>

namespace gf {

class TextSystem final : public Subsystem {
public:
    explicit TextSystem(std::string contentRoot = "content");
    ~TextSystem() override;
    static TextSystem* Current();

    const FontIndex& Index() const { return index; }
    /// A face by role or family as the index names it; null (and an error) when unknown or not installed.
    std::shared_ptr<FontFace> FindFont(std::string_view nameOrFamily);
    bool KnowsFont(std::string_view nameOrFamily) const { return index.Find(nameOrFamily) != nullptr; }
    /// The body font, for labels that name none.
    std::shared_ptr<FontFace> DefaultFont();
    /// Drawn for characters the label's font lacks.
    std::shared_ptr<FontFace> FallbackFont();

    GlyphAtlas& Atlas() { return atlas; }

    /// Drawable pixels per interface unit, for labels that no interface layout places. The interface sets it
    /// on every resize.
    float InterfaceScale() const { return interfaceScale; }
    void SetInterfaceScale(float pixelsPerUnit) { interfaceScale = pixelsPerUnit > 0 ? pixelsPerUnit : 1; }

private:
    std::shared_ptr<FT_LibraryRec_> library;
    FontIndex index;
    std::map<std::string, std::shared_ptr<FontFace>, std::less<>> faces; // by file
    // One large page rather than several small ones: labels side by side then draw in one batch, where
    // glyphs spread over pages split the interface into a draw for every label.
    GlyphAtlas atlas{2048};
    float interfaceScale = 1;
};

} // namespace gf
