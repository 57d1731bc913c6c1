// A player picture as the avatar download reads it: the reply's bytes decoded under the
// avatars' bounds (size, width, height, pixels), and the cache file name made of its address.
// The first byte picks which, the rest is the reply's bytes or the address.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Picture.h"
#include "online/AsyncImageDownload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::QuietProcess();
        return true;
    }();
    (void)ready;
    fuzz::Input in(data, size);
    if (in.Pick(2) == 0) {
        const std::vector<uint8_t> bytes = in.RestBytes();
        std::string why;
        engine::DecodePicture(std::span<const uint8_t>(bytes.data(), bytes.size()),
                              AsyncImageDownload::Limits(), &why);
    } else {
        AsyncImageDownload::SaveName(in.Rest());
    }
    return 0;
}
