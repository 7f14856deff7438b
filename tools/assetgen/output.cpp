/*
 * Turns a canvas into PNG or JPEG bytes in memory and puts bytes on disk when they differ from
 * what is there. Both encoders go through encode, which hands SDL_image a surface and a stream
 * that appends to a Buffer, then frees both. writeIfChanged is independent of them and takes any
 * bytes, reporting failure through its result and the error text.
 */
#include "output.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>

namespace {

struct Buffer {
    std::string bytes;
    std::size_t at = 0;
};

// The stream only points at the Buffer, so the Buffer must outlive it; encode keeps it on its
// stack until after the close.
Buffer& bufferOf(SDL_RWops* rw) { return *static_cast<Buffer*>(rw->hidden.unknown.data1); }

// A growable in-memory SDL_RWops: the encoders stream into it.
SDL_RWops* openBuffer(Buffer& buffer) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &buffer;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(bufferOf(self).bytes.size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        Buffer& b = bufferOf(self);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.at)
                                                                        : static_cast<Sint64>(b.bytes.size());
        // A position past the end is accepted; the next write fills the gap with zero bytes. One
        // before the start is refused and leaves the position alone.
        if (base + offset < 0) return -1;
        b.at = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(b.at);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        Buffer& b = bufferOf(self);
        std::size_t n = size * count;
        // Grows only when the write runs past the end, so seeking back and rewriting a header
        // keeps the bytes behind it.
        if (b.bytes.size() < b.at + n) b.bytes.resize(b.at + n);
        b.bytes.replace(b.at, n, static_cast<const char*>(data), n);
        b.at += n;
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

template <typename Save>
std::string encode(const Canvas& c, Save save) {
    Buffer buffer;
    SDL_Surface* surface = c.toSurface();
    SDL_RWops* rw = openBuffer(buffer);
    // If the surface or the stream could not be made, nothing is saved and the result is an empty
    // string.
    if (surface && rw) save(surface, rw);
    SDL_FreeSurface(surface);
    if (rw) SDL_RWclose(rw);
    return buffer.bytes;
}

}  // namespace

std::string encodePng(const Canvas& c) {
    // The 0 tells SDL_image not to close the stream; encode closes it, and a second close would
    // free it twice.
    return encode(c, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::string encodeJpg(const Canvas& c, int quality) {
    Canvas flat(c.width(), c.height());
    flat.flood(kWhite);
    flat.draw(c, 0, 0);
    return encode(flat, [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, quality); });
}

bool writeIfChanged(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // An absent file fails to open and falls through to the write. The stream is closed at the end
    // of this if, before the rename replaces the file.
    if (std::ifstream old(file, std::ios::binary); old) {
        std::string current((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
        if (current == bytes) return true;
    }
    // Written beside and renamed, so a reader never sees half a file.
    std::filesystem::path temp = file;
    temp += ".part";
    {
        // The inner scope closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) error = "cannot rename " + temp.string() + ": " + ec.message();
    return !ec;
}
