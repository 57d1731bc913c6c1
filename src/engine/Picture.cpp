/*
 * Turns encoded PNG or JPEG bytes into a texture, refusing bad input step by step from the
 * cheapest check to the dearest. DecodePicture tests the byte count, the signature, the PNG chunk
 * lengths and the header's size, and then lets stb_image decode the pixels. They are copied bottom
 * row first into the texture. Each refusal goes through Refuse, which gives null and the reason.
 */
#include "engine/Picture.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <climits>

namespace engine {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 3> kJpegSignature{0xFF, 0xD8, 0xFF};

template <size_t N>
bool StartsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& head) {
    // The size test comes first, as std::equal would read past the end of a shorter input.
    return bytes.size() >= N && std::equal(head.begin(), head.end(), bytes.begin());
}

std::shared_ptr<Texture2D> Refuse(std::string* why, std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return nullptr;
}

struct StbPixels {
    stbi_uc* data = nullptr;
    ~StbPixels() { stbi_image_free(data); }
};

}  // namespace

bool LooksLikePicture(std::span<const uint8_t> bytes) {
    return StartsWith(bytes, kPngSignature) || StartsWith(bytes, kJpegSignature);
}

// A PNG's chunks each fit in the bytes there are. The decoder grows its buffer to a chunk's
// declared length before reading it, so one lying length (up to 1 GiB) in a few hundred bytes
// would have it allocate gigabytes.
static bool PngChunksFit(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Anything but a PNG passes, so a JPEG goes on to the decoder unchecked by this function.
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return true;
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        const uint64_t length = (uint64_t{bytes[at]} << 24) | (uint64_t{bytes[at + 1]} << 16) |
                                (uint64_t{bytes[at + 2]} << 8) | uint64_t{bytes[at + 3]};
        // A chunk takes 12 bytes besides its data: length, type and checksum, four each. In a
        // 60-byte file the first chunk, at 8, may declare up to 60 - 8 - 12 = 40 bytes; 41 is
        // refused. This also keeps `at` within the size, so the subtraction in the loop condition
        // cannot wrap.
        if (length > bytes.size() - at - 12) return false;
        const bool end = bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' &&
                         bytes[at + 7] == 'D';
        at += 12 + static_cast<size_t>(length);
        if (end) break;
    }
    return true;
}

std::shared_ptr<Texture2D> DecodePicture(std::span<const uint8_t> bytes,
                                         const PictureLimits& limits, std::string* why) {
    if (bytes.empty()) return Refuse(why, "no bytes");
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<size_t>(INT_MAX))
        return Refuse(why, "the file is larger than " + std::to_string(limits.maxBytes) + " bytes");
    if (!LooksLikePicture(bytes)) return Refuse(why, "not a PNG or JPEG file");
    if (!PngChunksFit(bytes)) return Refuse(why, "a damaged picture (a chunk longer than the file)");
    const auto length = static_cast<int>(bytes.size());
    // The header first: the size is checked before anything is allocated for the pixels.
    int w = 0, h = 0, channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) == 0 || w <= 0 || h <= 0)
        return Refuse(why, "a damaged picture");
    // The product is taken in 64 bits. With the default limits 4096x1024 passes, while 4096x4096
    // fits both sides but exceeds maxPixels.
    if (w > limits.maxWidth || h > limits.maxHeight ||
        static_cast<int64_t>(w) * static_cast<int64_t>(h) > limits.maxPixels)
        return Refuse(why, "the picture is " + std::to_string(w) + "x" + std::to_string(h) +
                               ", over the limit of " + std::to_string(limits.maxWidth) + "x" +
                               std::to_string(limits.maxHeight));
    int dw = 0, dh = 0;
    StbPixels px;
    px.data = stbi_load_from_memory(bytes.data(), length, &dw, &dh, &channels, 4);
    // The copy below indexes by w and h, so the decoded size must equal the checked one.
    if (px.data == nullptr || dw != w || dh != h) return Refuse(why, "a damaged picture");

    auto texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
    std::vector<Color> colors;
    colors.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    // The file's rows run from the top; the texture's from the bottom.
    for (int y = h - 1; y >= 0; --y) {
        // Four bytes a pixel, as the load asked for: with w = 10, file row 2 starts at byte 80.
        const stbi_uc* row = px.data + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = row + static_cast<size_t>(x) * 4;
            colors.push_back({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
    }
    texture->SetPixels(0, 0, w, h, colors);
    texture->Apply();
    return texture;
}

}  // namespace engine
