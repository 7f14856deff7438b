#include "engine/particles/ParticleTexture.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Compression.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ImageFile.h"

namespace engine {
namespace {

// The role of a particle file's failures in the memo: its picture, not the file.
constexpr const char* kEmbedded = "embedded texture";
constexpr const char* kNoTexture = "texture";

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Editors write the picture as base64 text; a <data> element arrives decoded.
std::optional<std::vector<uint8_t>> compressedPicture(const Value& embedded) {
    if (const std::vector<uint8_t>* data = embedded.asData()) return *data;
    return base64Decode(embedded.asString());
}

Texture* decodeEmbedded(const std::string& particleFilePath, const Value& embedded, const std::string& key) {
    std::optional<std::vector<uint8_t>> compressed = compressedPicture(embedded);
    std::optional<std::vector<uint8_t>> picture = compressed ? gunzip(*compressed) : std::nullopt;
    if (!picture) {
        log("particles %s: the embedded texture is not base64 of a gzip or zlib stream", particleFilePath.c_str());
        return nullptr;
    }
    std::optional<Image> image = decodeImageData(*picture, particleFilePath + " (embedded texture)");
    if (!image) return nullptr;  // the decoder has logged it
    return TextureCache::getInstance()->addImage(*image, key);
}

// Remembered by the particle file's own path: every screen that builds the
// system asks again.
Texture* fromEmbedded(const std::string& particleFilePath, const Value& embedded, const std::string& key) {
    FailureMemo& failures = loadFailures();
    const std::string source = FileUtils::getInstance().resolvePath(particleFilePath);
    if (failures.knownToFail(source, kEmbedded)) return nullptr;
    Texture* texture = decodeEmbedded(particleFilePath, embedded, key);
    if (!texture) failures.noteFailure(source, kEmbedded);
    return texture;
}

}  // namespace

Texture* loadParticleTexture(const std::string& particleFilePath, const ParticleFile& file) {
    TextureCache* cache = TextureCache::getInstance();
    if (!cache->renderer()) return nullptr;

    // The name is the file's own: an absolute one would reach outside the assets.
    const std::string& name = file.textureFileName;
    const bool named = !name.empty() && name.front() != '/';
    const std::string key = named ? folderOf(particleFilePath) + name : particleFilePath;
    if (Texture* cached = cache->textureForKey(key)) return cached;

    if (named && FileUtils::getInstance().isFileExist(key))
        if (Texture* texture = cache->addImage(key)) return texture;
    if (!file.embeddedTexture.isNull()) return fromEmbedded(particleFilePath, file.embeddedTexture, key);

    if (loadFailures().noteFailure(FileUtils::getInstance().resolvePath(particleFilePath), kNoTexture))
        log("particles %s: no texture (\"%s\" not found and none embedded)", particleFilePath.c_str(), name.c_str());
    return nullptr;
}

}  // namespace engine
