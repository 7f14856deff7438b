/*
 * Decodes PNG and JPEG bytes to tightly packed RGBA and writes such pixels back as PNG. Decoding
 * reads the header first, and only a picture that passes its checks reaches SDL_image; the surface
 * is then converted into the Image's own buffer. The inner functions hand their failure back as
 * text, and the outer ones log it with the name of the file. Saving is split the same way:
 * writePng does the work, and reportPngWrite logs the outcome and keeps the write failure memo up
 * to date.
 */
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
// SDL names packed formats from the highest byte down, so R, G, B, A in memory is ABGR8888 on a
// little-endian machine.
static_assert(SDL_BYTEORDER != SDL_LIL_ENDIAN || kRgbaFormat == SDL_PIXELFORMAT_ABGR8888);

// Null and why, logging nothing.
SDL_Surface* decodeWithin(const std::vector<uint8_t>& bytes, int largestSide, std::string& failure) {
    const std::optional<ImageHeader> header = readImageHeader(bytes);
    if (!header) {
        failure = "cannot decode: not a PNG or JPEG with a whole header";
        return nullptr;
    }
    if (!header->fitsWithin(largestSide)) {
        failure = "cannot decode: " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                  " pixels, more than the " + std::to_string(largestSide) + " a side a picture may have";
        return nullptr;
    }
    // libpng would read past the end of a cut-off file and never stop.
    if (header->format == ImageFormat::Png && !header->endsWhole) {
        failure = "cannot decode: the PNG is cut off, or a chunk runs past its end";
        return nullptr;
    }
    // The size fits an int because decodeImage turns away anything above INT_MAX. The stream reads
    // from bytes without copying, so bytes must outlive it.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        failure = std::string("cannot decode: ") + SDL_GetError();
        return nullptr;
    }
    // The decoder of the format whose header was checked, not one guessed from the bytes.
    SDL_Surface* loaded = header->format == ImageFormat::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
    // The format loaders leave the stream open, so it is closed here whether or not the decoding
    // worked.
    SDL_RWclose(stream);
    if (!loaded) failure = std::string("cannot decode: ") + IMG_GetError();
    return loaded;
}

}  // namespace

std::optional<Image> decodeImage(const std::vector<uint8_t>& bytes, int largestSide, std::string& failure) {
    if (bytes.empty() || bytes.size() > INT_MAX) {
        failure = "no data to decode";
        return std::nullopt;
    }
    // Owned from here on, so each return below frees the surface.
    SurfacePtr loaded(decodeWithin(bytes, largestSide, failure));
    if (!loaded) return std::nullopt;
    Image image;
    image.width = loaded->w;
    image.height = loaded->h;
    // Rows are packed without padding: a picture 100 pixels wide has 400 bytes a row.
    const int rowBytes = image.width * 4;
    image.rgba.resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(image.height));
    // Straight into the picture's own pixels where SDL can; a palette or a
    // colour key goes through a converted copy, which turns the key into alpha.
    if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded.get())) {
        // A failed conversion is not final: control falls through to the converted copy below.
        if (SDL_ConvertPixels(image.width, image.height, loaded->format->format, loaded->pixels, loaded->pitch,
                              kRgbaFormat, image.rgba.data(), rowBytes) == 0)
            return image;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), kRgbaFormat, 0));
    if (!converted) {
        failure = std::string("cannot convert to RGBA: ") + SDL_GetError();
        return std::nullopt;
    }
    const auto* pixels = static_cast<const uint8_t*>(converted->pixels);
    // Copied row by row because SDL may pad a surface's rows, making its pitch larger than
    // rowBytes.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + static_cast<size_t>(rowBytes) * static_cast<size_t>(y),
                    pixels + static_cast<size_t>(converted->pitch) * static_cast<size_t>(y),
                    static_cast<size_t>(rowBytes));
    return image;
}

std::optional<Image> decodeImageData(const std::vector<uint8_t>& bytes, const std::string& name, int largestSide) {
    std::string failure;
    std::optional<Image> image = decodeImage(bytes, largestSide, failure);
    if (!image) log("image %s: %s", name.c_str(), failure.c_str());
    return image;
}

std::optional<Image> decodeImageFile(const std::string& path, int largestSide) {
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
    // An empty file ends here too, so it is logged as unreadable and not as a decoding failure.
    if (bytes.empty()) {
        log("image %s: file not found or unreadable", path.c_str());
        return std::nullopt;
    }
    return decodeImageData(bytes, path, largestSide);
}

PngWrite writePng(const Image& image, const std::string& path) {
    // The width check keeps the pitch an int and the product below from overflowing.
    const bool sized = image.width > 0 && image.height > 0 && image.width <= INT_MAX / 4 &&
                       image.rgba.size() ==
                           static_cast<size_t>(image.width) * 4 * static_cast<size_t>(image.height);
    // A 2 x 3 picture must hold exactly 24 bytes. Anything else stops here, before the encoder is
    // run with those dimensions.
    if (!sized) return {"not saved, the picture is empty or its size does not match its pixels", false};
    const std::vector<uint8_t> png = encodePng(image);
    if (png.empty()) return {"cannot save: the pixels did not compress", false};
    const FileWrite written = replaceFileAtomically(path, png);
    // Only this failure sets fileRefused, since the ones above come from the picture itself and
    // say nothing about the disk.
    if (!written) return {"cannot save: " + written.describe(), true};
    return {};
}

// Failures that come from the picture are logged each time and leave the memo alone. A refused
// file goes through noteFailure, which answers true the first time and again once the file at path
// has changed. If nothing exists there, repeated refusals have equal stamps and stay quiet.
bool reportPngWrite(const std::string& path, const PngWrite& outcome) {
    if (outcome.failure.empty()) {
        // Forgetting after a success makes a later refusal news again, even if the file has not
        // changed since.
        writeFailures().forget(path);
        return true;
    }
    // A folder that refuses once refuses at every save: one line is enough.
    if (!outcome.fileRefused || writeFailures().noteFailure(path))
        log("image %s: %s", path.c_str(), outcome.failure.c_str());
    return false;
}

bool savePng(const Image& image, const std::string& path) { return reportPngWrite(path, writePng(image, path)); }

}  // namespace engine
