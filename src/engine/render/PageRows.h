#pragma once
// Atlas pages on disk: the page's premultiplied RGBA rows, top first, as one zstd frame. Read a band of rows at
// a time, so a large page goes where it is needed without ever being whole in memory; zstd unpacks several
// times faster than a PNG decodes, and the page is read on the first frame that draws it.

#include "engine/render/Texture.h"

#include <span>
#include <string>
#include <vector>

namespace gf {

/// Hands the rows of the page file at `path` to `band`, top first, `bandRows` at a time (the last band may be
/// shorter), as RGBA bytes. False, with nothing more written, when the file cannot be read, does not hold
/// `width` x `height` texels, or breaks off.
bool ReadPageRows(const std::string& path, int width, int height, int bandRows, const Texture::BandWriter& band);

/// Whether the page file at `path` says it holds exactly `width` x `height` texels; reads only its header.
bool PageFileFits(const std::string& path, int width, int height);

/// The page file's bytes for `rgba`, `width` x `height` texels (the baker's side).
std::vector<uint8_t> PackPage(std::span<const uint8_t> rgba, int level = 6);

} // namespace gf
