#pragma once
// A font face: FreeType for outlines and bitmaps, HarfBuzz for shaping. Shaping works in ems, so a text lays
// out once for every size; bitmaps are made at the pixel size they are drawn at (see GlyphAtlas).
//
// Content names a font by role or family as content/fonts.xml lists it: font="heading", font="Play".

#include "engine/content/ContentReader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct hb_font_t hb_font_t;

namespace gf {

/// A glyph as shaping placed it, in ems of its font.
struct ShapedGlyph {
    uint32_t glyph = 0;
    uint32_t cluster = 0; // index of the first code point it draws, in the shaped text
    float advance = 0, offsetX = 0, offsetY = 0;
};

class FontFace {
public:
    /// Keeps the rasteriser alive while the face lives: labels may hold faces past the text system.
    FontFace(std::shared_ptr<FT_LibraryRec_> library, std::string path, std::string family);
    ~FontFace();
    FontFace(const FontFace&) = delete;

    bool Valid() const { return face != nullptr; }
    const std::string& Family() const { return family; }
    bool HasGlyph(char32_t c) const { return GlyphIndex(c) != 0; }
    /// The glyph drawn for a character; 0 when the font lacks it.
    uint32_t GlyphIndex(char32_t c) const;
    /// Shapes text[start, start + count) in the context of the whole text; clusters index `text`.
    void Shape(std::u32string_view text, std::size_t start, std::size_t count, std::vector<ShapedGlyph>& out) const;

    // Vertical metrics in ems: ascent above the baseline, descent below it (positive), the line's height.
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }
    float LineHeight() const { return lineHeight; }

    FT_Face Face() const { return face; }

private:
    std::shared_ptr<FT_LibraryRec_> library;
    std::string path, family;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    float ascent = 0.8f, descent = 0.2f, lineHeight = 1.2f;
};

/// A font as behaviours hold it: the face a name chose, null for the default body font.
struct Font {
    std::string name;
    std::shared_ptr<FontFace> face;
    bool operator==(const Font& o) const { return face == o.face; }
};

/// The fonts content may name. Files are found by their file name among the system's font folders;
/// no text from outside becomes a path.
class FontIndex {
public:
    struct Entry {
        std::string name, family, file;
    };
    /// Reads content/fonts.xml; errors are logged with file and line.
    void Load(const std::string& contentRoot);
    /// By role name or family; null when the index has neither.
    const Entry* Find(std::string_view nameOrFamily) const;
    const std::string& FallbackName() const { return fallback; }
    const std::string& DefaultName() const { return defaultName; }
    /// Where a file of the index lies on this system; empty when it is not installed.
    std::string Locate(const std::string& file) const;

private:
    std::vector<Entry> entries;
    std::string fallback, defaultName;
    mutable std::vector<std::pair<std::string, std::string>> installed; // file name, path
    mutable bool scanned = false;
};

template <>
struct FieldTraits<Font> {
    static bool Parse(std::string_view text, Font& out, const FieldParse& p);
};

} // namespace gf
