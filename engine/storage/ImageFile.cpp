#include "engine/storage/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// In memory R, G, B, A on any byte order.
constexpr Uint32 kRgbaFormat = SDL_PIXELFORMAT_RGBA32;
static_assert(SDL_BYTEORDER != SDL_LIL_ENDIAN || kRgbaFormat == SDL_PIXELFORMAT_ABGR8888);

}  // namespace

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
    // SDL only reads the pixels here, whatever the pointer's constness says.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32,
                                                          image.width * 4, kRgbaFormat));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log("image %s: cannot save: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
