/*
 * Opens font files for shaping and drawing, and finds those files through an XML index. A face is
 * read twice, by FreeType for glyph indices, metrics and bitmaps and by HarfBuzz for shaping, so a
 * pixel size set on the FreeType face does not disturb shaped positions. A name from content leads
 * to an index entry, whose bare file name is then looked for in the installed font folders. The
 * index has to be loaded before a name can be found.
 */
#include "engine/text/Font.h"

#include "engine/base/Log.h"
#include "engine/text/TextSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <sstream>

namespace gf {

FontFace::FontFace(std::shared_ptr<FT_LibraryRec_> lib, std::string p, std::string f)
    : library(std::move(lib)), path(std::move(p)), family(std::move(f)) {
    // On failure the face stays null, shaper is never made and the metrics keep their defaults, so
    // GlyphIndex returns 0 and Shape adds nothing.
    if (!library || FT_New_Face(library.get(), path.c_str(), 0, &face) != 0) {
        face = nullptr;
        Log::Error("the font file of '{}' cannot be read", family);
        return;
    }
    // Shaping in font units, divided by units per em: a layout is the same at every size.
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    // Index 0 picks the same face of the file as FT_New_Face above. HarfBuzz counts references, so
    // the local face and blob can be released once the font holds them.
    hb_face_t* shapeFace = hb_face_create(blob, 0);
    shaper = hb_font_create(shapeFace); // scaled in font units by default
    hb_face_destroy(shapeFace);
    hb_blob_destroy(blob);
    // A face without scalable outlines reports 0 units per em; 1000 avoids a division by zero.
    int upem = face->units_per_EM ? face->units_per_EM : 1000;
    float em = float(upem);
    ascent = face->ascender / em;
    // FreeType gives the descender as negative below the baseline, so the sign is turned. With
    // 1000 units per em, -275 becomes 0.275.
    descent = -face->descender / em;
    // The line never gets shorter than its glyphs' extent: a height of 1.2 with ascent 1.025 and
    // descent 0.275 gives 1.3.
    lineHeight = std::max(face->height / em, ascent + descent);
}

// The face goes before the library: this body runs first, and the shared library pointer is
// released only afterwards, as a member.
FontFace::~FontFace() {
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
}

uint32_t FontFace::GlyphIndex(char32_t c) const {
    return face ? FT_Get_Char_Index(face, c) : 0;
}

void FontFace::Shape(std::u32string_view text, std::size_t start, std::size_t count,
                     std::vector<ShapedGlyph>& out) const {
    if (!shaper || count == 0) return;
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole text is handed over with the range to shape, so letters at the range's edges join
    // according to their neighbours, and clusters count from the start of the text.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()), unsigned(start),
                        int(count));
    // Direction, script and language are guessed for the buffer as a whole, so a range should hold
    // a single script and direction.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, nullptr, 0);
    unsigned n = 0;
    // After shaping, codepoint holds a glyph index, no longer a character. Both arrays belong to
    // the buffer and must be copied out before it is destroyed.
    auto* info = hb_buffer_get_glyph_infos(buffer, &n);
    auto* pos = hb_buffer_get_glyph_positions(buffer, &n);
    float em = float(face->units_per_EM ? face->units_per_EM : 1000);
    for (unsigned i = 0; i < n; ++i)
        out.push_back(
            {info[i].codepoint, info[i].cluster, pos[i].x_advance / em, pos[i].x_offset / em, pos[i].y_offset / em});
    hb_buffer_destroy(buffer);
}

void FontIndex::Load(const std::string& contentRoot) {
    std::string path = contentRoot + "/fonts.xml";
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    ContentContext context(path, text);
    pugi::xml_document doc;
    if (!in || !doc.load_string(text.c_str())) {
        Log::Error("{}: the font index is missing or broken", path);
        return;
    }
    auto root = doc.child("Fonts");
    fallback = root.attribute("fallback").as_string();
    defaultName = root.attribute("default").as_string();
    for (auto f : root.children("Font")) {
        Entry e{f.attribute("name").as_string(), f.attribute("family").as_string(), f.attribute("file").as_string()};
        // A bad entry is skipped and the rest still load. Refusing a slash keeps the file a bare
        // name, which is what Locate compares.
        if (e.name.empty() || e.file.empty() || e.file.find('/') != std::string::npos)
            context.Error(f, "a font needs a name and a plain file name");
        else
            entries.push_back(std::move(e));
    }
    for (auto* name : {&fallback, &defaultName})
        if (!Find(*name)) context.Error(root, "the font '" + *name + "' is not listed");
    for (auto& e : context.Errors()) Log::Error("{}", e);
}

const FontIndex::Entry* FontIndex::Find(std::string_view name) const {
    // Names are searched through the whole list before families, so a role wins over a family of
    // the same name wherever it is listed. A family gives its first entry.
    for (auto& e : entries)
        if (e.name == name) return &e;
    for (auto& e : entries)
        if (e.family == name) return &e;
    return nullptr;
}

std::string FontIndex::Locate(const std::string& file) const {
    // The folders are walked once, on the first call, even if nothing is found; a font installed
    // later is not seen by this index.
    if (!scanned) {
        scanned = true;
        namespace fs = std::filesystem;
        // The fonts folders of the data directories, where font packages install.
        std::vector<std::string> roots;
        if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home)
            roots.emplace_back(home);
        else if (const char* user = std::getenv("HOME"); user && *user)
            roots.push_back(std::string(user) + "/.local/share");
        const char* shared = std::getenv("XDG_DATA_DIRS");
        std::string_view dirs = shared && *shared ? shared : "/usr/local/share:/usr/share";
        // Empty parts are skipped: "/a::/b" gives "/a" and "/b". The last part ends at the
        // string's end, and the step past it stops the loop.
        for (std::size_t at = 0; at <= dirs.size();) {
            auto colon = std::min(dirs.find(':', at), dirs.size());
            if (colon > at) roots.emplace_back(dirs.substr(at, colon - at));
            at = colon + 1;
        }
        for (auto& root : roots) {
            std::error_code ec;
            fs::path dir = fs::path(root) / "fonts";
            if (!fs::is_directory(dir, ec)) continue;
            // Errors come back in ec and do not throw; one met while walking ends this root's
            // walk, and the next root is still tried.
            for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec))
                if (it->is_regular_file(ec))
                    installed.emplace_back(it->path().filename().string(), it->path().string());
        }
    }
    // The user's folder was scanned first, so its copy of a file wins over a system one.
    for (auto& [name, full] : installed)
        if (name == file) return full;
    return {};
}

bool FieldTraits<Font>::Parse(std::string_view text, Font& out, const FieldParse& p) {
    auto* system = TextSystem::Current();
    if (!system) {
        p.Error("fonts can only be read with the text system running");
        return true;
    }
    // An unknown name returns false and leaves out untouched; without a text system the error is
    // reported here and the result is true.
    if (!system->KnowsFont(text)) return false;
    out.name = std::string(text);
    out.face = system->FindFont(text);
    return true;
}

} // namespace gf
