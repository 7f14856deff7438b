// Textures by asset name: each file is decoded and uploaded once. A missing
// or undecodable file gives null and one log line naming it.
#pragma once

#include <map>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The renderer that new textures go to; null makes every load fail quietly
    // (used before a view exists).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

    // Asset name, resolved through FileUtils, or an absolute path.
    Texture* addImage(const std::string& name);
    // A texture from pixels, cached under key (replacing an older one).
    Texture* addImage(const Image& image, const std::string& key);
    Texture* textureForKey(const std::string& name) const;

    // Drops the textures nobody else holds (those of screens left behind).
    void removeUnusedTextures();
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();

    // After the graphics context was lost: upload every cached texture again
    // from its file (pixel-made textures come back blank-safe: re-uploaded from
    // the copy kept at creation).
    void reloadAllTextures();
    size_t count() const { return textures_.size(); }

private:
    struct Entry {
        Texture* texture = nullptr;
        std::vector<uint8_t> pixels;  // kept only for textures made from pixels
    };
    std::map<std::string, Entry> textures_;
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
