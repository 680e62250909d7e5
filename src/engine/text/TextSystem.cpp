/*
 * Turns a font name into a loaded face: the index maps the name to a file, and the face made from
 * that file is cached under it, so names that share a file share one face. Failures are cached as
 * null too, so a missing or invalid file is tried only once.
 */
#include "engine/text/TextSystem.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gf {
namespace {
TextSystem* current = nullptr;
}

TextSystem::TextSystem(std::string contentRoot) {
    current = this;
    FT_Library raw = nullptr;
    // On failure `library` stays null, and FindFont then returns null for every name.
    if (FT_Init_FreeType(&raw) == 0)
        library = std::shared_ptr<FT_LibraryRec_>(raw, [](FT_Library l) { FT_Done_FreeType(l); });
    else
        Log::Error("the font rasteriser could not start");
    index.Load(contentRoot);
}

TextSystem::~TextSystem() {
    // A newer service may have taken over as current; destroying an older one must leave that
    // pointer alone.
    if (current == this) current = nullptr;
}

TextSystem* TextSystem::Current() {
    return current;
}

std::shared_ptr<FontFace> TextSystem::FindFont(std::string_view name) {
    const auto* entry = index.Find(name);
    if (!entry || !library) {
        Log::Error("there is no font '{}'; fonts are listed in content/fonts.xml", name);
        return nullptr;
    }
    if (auto it = faces.find(entry->file); it != faces.end()) return it->second;
    std::string path = index.Locate(entry->file);
    if (path.empty()) {
        Log::Error("the font file '{}' of '{}' is not installed", entry->file, entry->name);
        return faces[entry->file] = nullptr;
    }
    auto face = std::make_shared<FontFace>(library, path, entry->family);
    if (!face->Valid()) face = nullptr;
    return faces[entry->file] = face;
}

std::shared_ptr<FontFace> TextSystem::DefaultFont() {
    return FindFont(index.DefaultName());
}

std::shared_ptr<FontFace> TextSystem::FallbackFont() {
    return FindFont(index.FallbackName());
}

} // namespace gf
