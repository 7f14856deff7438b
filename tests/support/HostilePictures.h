// Small picture files that lie about their size, made from real ones: a PNG
// whose IHDR (with a good CRC) or a JPEG whose frame header claims another
// size, over pixels that are not there; and a watch on SDL's allocations, to
// see that a decoder never allocated by such a claim.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include "engine/storage/PngEncoder.h"

namespace hostile {

inline void putBigEndian(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
}

// A 2 x 2 PNG of 70-odd bytes whose header says width x height.
inline std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = engine::encodePng(engine::Image{2, 2, std::vector<uint8_t>(16, 90)});
    putBigEndian(png.data() + 16, width, 4);
    putBigEndian(png.data() + 20, height, 4);
    putBigEndian(png.data() + 29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)), 4);
    return png;
}

// A real 16 x 16 JPEG whose frame header says width x height.
inline std::vector<uint8_t> jpegClaiming(uint16_t width, uint16_t height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    std::vector<uint8_t> jpeg(64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(jpeg.data(), static_cast<int>(jpeg.size()));
    IMG_SaveJPG_RW(surface, out, 0, 90);
    jpeg.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    for (size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xff && jpeg[at + 1] == 0xc0) {
            putBigEndian(jpeg.data() + at + 5, height, 2);
            putBigEndian(jpeg.data() + at + 7, width, 2);
            break;
        }
    return jpeg;
}

// While it lives, the largest block SDL (and SDL_image through it) was asked for.
class LargestSdlAllocation {
public:
    LargestSdlAllocation() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        originals() = {malloc_, calloc_, realloc_, free_};
        largest().store(0);
        SDL_SetMemoryFunctions(
            [](size_t size) { return note(size), originals().malloc(size); },
            [](size_t count, size_t size) { return note(count * size), originals().calloc(count, size); },
            [](void* block, size_t size) { return note(size), originals().realloc(block, size); },
            [](void* block) { originals().free(block); });
    }
    ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    LargestSdlAllocation(const LargestSdlAllocation&) = delete;
    LargestSdlAllocation& operator=(const LargestSdlAllocation&) = delete;

    size_t bytes() const { return largest().load(); }

private:
    struct Functions {
        SDL_malloc_func malloc;
        SDL_calloc_func calloc;
        SDL_realloc_func realloc;
        SDL_free_func free;
    };
    static Functions& originals() {
        static Functions functions;
        return functions;
    }
    static std::atomic<size_t>& largest() {
        static std::atomic<size_t> bytes{0};
        return bytes;
    }
    static void note(size_t size) {
        size_t seen = largest().load();
        while (size > seen && !largest().compare_exchange_weak(seen, size)) {
        }
    }

    SDL_malloc_func malloc_;
    SDL_calloc_func calloc_;
    SDL_realloc_func realloc_;
    SDL_free_func free_;
};

}  // namespace hostile
