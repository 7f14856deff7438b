// A row turns into one or more files: their bytes, and a thumbnail of each picture for the
// contact sheet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "manifest.h"
#include "painter.h"

struct Product {
    std::string path;  // relative to the output folder
    std::string bytes;
    std::optional<Canvas> thumbnail;
};

inline constexpr int kThumbnail = 112;

Canvas thumbnailOf(const Canvas& picture);
Product pictureFile(const std::string& path, const Canvas& picture);

Product makePicture(const Row& row);
std::vector<Product> makeSheet(const Row& row);
// writeTexture: this row is the one that writes its texture PNG (no picture row draws it).
std::vector<Product> makeParticle(const Row& row, bool writeTexture);
Product makeSound(const Row& row);

// Every thumbnail with its path under it, on a checkerboard that shows what is transparent.
std::string contactSheet(const std::vector<const Product*>& pictures);
