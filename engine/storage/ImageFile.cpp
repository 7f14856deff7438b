#include "engine/storage/ImageFile.h"

#include <climits>
#include <cstring>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PngEncoder.h"

namespace engine {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// In memory R, G, B, A on any byte order.
constexpr Uint32 kRgbaFormat = SDL_PIXELFORMAT_RGBA32;
static_assert(SDL_BYTEORDER != SDL_LIL_ENDIAN || kRgbaFormat == SDL_PIXELFORMAT_ABGR8888);

uint32_t bigEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

std::optional<ImageSize> pngSize(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr uint8_t kIhdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    static constexpr uint8_t kIend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    // Signature, IHDR (length, type, 13 bytes of data, CRC), then at least IEND.
    constexpr size_t kHeaderBytes = sizeof kSignature + sizeof kIhdr + 13 + 4;
    if (bytes.size() < kHeaderBytes + sizeof kIend) return std::nullopt;
    const uint8_t* data = bytes.data();
    if (std::memcmp(data, kSignature, sizeof kSignature) != 0 ||
        std::memcmp(data + sizeof kSignature, kIhdr, sizeof kIhdr) != 0 ||
        std::memcmp(data + bytes.size() - sizeof kIend, kIend, sizeof kIend) != 0)
        return std::nullopt;
    const uint32_t width = bigEndian32(data + 16), height = bigEndian32(data + 20);
    // The format allows up to 2^31 - 1; no texture is ever near the limit below.
    constexpr uint32_t kLargest = 16384;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<Image> decodeImageData(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.empty() || bytes.size() > INT_MAX) {
        log("image %s: no data to decode", name.c_str());
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!loaded) {
        log("image %s: cannot decode: %s", name.c_str(), IMG_GetError());
        return std::nullopt;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), kRgbaFormat, 0));
    if (!converted) {
        log("image %s: cannot convert to RGBA: %s", name.c_str(), SDL_GetError());
        return std::nullopt;
    }

    Image image;
    image.width = converted->w;
    image.height = converted->h;
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    image.rgba.resize(rowBytes * static_cast<size_t>(image.height));
    const auto* pixels = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + rowBytes * static_cast<size_t>(y),
                    pixels + static_cast<size_t>(converted->pitch) * static_cast<size_t>(y),
                    rowBytes);
    return image;
}

std::optional<Image> decodeImageFile(const std::string& path) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
    if (bytes.empty()) {
        log("image %s: file not found or unreadable", path.c_str());
        return std::nullopt;
    }
    return decodeImageData(bytes, path);
}

bool savePng(const Image& image, const std::string& path) {
    // The width check keeps the pitch an int and the product below from overflowing.
    const bool sized = image.width > 0 && image.height > 0 && image.width <= INT_MAX / 4 &&
                       image.rgba.size() ==
                           static_cast<size_t>(image.width) * 4 * static_cast<size_t>(image.height);
    if (!sized) {
        log("image %s: not saved, the picture is empty or its size does not match its pixels",
            path.c_str());
        return false;
    }
    const std::vector<uint8_t> png = encodePng(image);
    if (png.empty()) {
        log("image %s: cannot save: the pixels did not compress", path.c_str());
        return false;
    }
    const FileWrite written = replaceFileAtomically(path, png);
    if (written) {
        writeFailures().forget(path);
        return true;
    }
    // A folder that refuses once refuses at every save: one line is enough.
    if (writeFailures().noteFailure(path))
        log("image %s: cannot save: %s", path.c_str(), written.describe().c_str());
    return false;
}

}  // namespace engine
