// Pictures from encoded bytes: PNG and JPEG files (a download, a cached file) decoded into a
// pixel texture the UI can show through a Sprite.
//
// Decoding is bounded: bytes beyond `maxBytes`, a picture wider or taller than the limits, or of
// more than `maxPixels` pixels is refused before any pixel is decoded, so a hostile file cannot
// make the game allocate more than the limits allow. Other formats are refused by their first
// bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/Texture.h"

namespace engine {

struct PictureLimits {
    size_t maxBytes = 8u << 20;  // the encoded file
    int maxWidth = 4096;
    int maxHeight = 4096;
    int64_t maxPixels = 2048 * 2048;  // width x height
};

// The picture as an RGBA32 texture of the picture's own size without a mip chain, pixel (0, 0)
// its bottom-left corner, already applied. nullptr for bytes that are no PNG or JPEG, a damaged
// or cut-off file, or one over the limits; `why` (when given) then says which, for a log line.
std::shared_ptr<Texture2D> DecodePicture(std::span<const uint8_t> bytes,
                                         const PictureLimits& limits = {},
                                         std::string* why = nullptr);

// True when the bytes begin as a PNG or a JPEG file does.
bool LooksLikePicture(std::span<const uint8_t> bytes);

}  // namespace engine
