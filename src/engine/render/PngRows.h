#pragma once
// Reads an 8-bit RGBA PNG a band of rows at a time, so a large picture goes where it is needed without ever
// being whole in memory.

#include "engine/render/Texture.h"

#include <string>

namespace gf {

/// Hands the rows of the PNG at `path` to `band`, top first, `bandRows` at a time (the last band may be
/// shorter), as RGBA bytes. False, with nothing more written, when the file cannot be read, is not
/// `width` x `height`, or breaks off.
bool ReadPngRows(const std::string& path, int width, int height, int bandRows, const Texture::BandWriter& band);

} // namespace gf
