// Picture files in and out: PNG and JPEG decoded into plain RGBA pixels, and
// PNG written with its alpha channel. Works without a video device, so the
// headless runner and the tests can use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/ImageHeader.h"

namespace engine {

// Straight (not premultiplied) alpha; bytes R, G, B, A; rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// PNG and JPEG only, and only when the header's size is at most largestSide
// pixels a side: the decoder allocates by that size, so it is checked before
// a pixel is decoded. Relative names are looked up in the asset search paths.
// On failure, one log line naming the file.
std::optional<Image> decodeImageFile(const std::string& path, int largestSide = kLargestPictureSide);
// The same from bytes in memory; name is only used in the log line.
std::optional<Image> decodeImageData(const std::vector<uint8_t>& bytes, const std::string& name = "(memory)",
                                     int largestSide = kLargestPictureSide);
// The same, logging nothing (so it may run on any thread): on failure,
// failure says why.
std::optional<Image> decodeImage(const std::vector<uint8_t>& bytes, int largestSide, std::string& failure);

// Replaces the file at path in one step (AtomicFile.h): a failed or killed
// save leaves the picture that was there. Logs a failure, naming the file.
bool savePng(const Image& image, const std::string& path);
// savePng in two halves: the encoding and writing, which logs nothing (so it
// may run on any thread), and the report of its outcome, which logs as
// savePng does and says whether the picture was saved.
struct PngWrite {
    std::string failure;       // empty: written
    bool fileRefused = false;  // the file system said no (logged once until the folder changes)
};
PngWrite writePng(const Image& image, const std::string& path);
bool reportPngWrite(const std::string& path, const PngWrite& outcome);

}  // namespace engine
