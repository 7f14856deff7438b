/*
 * Composes pictures of the running scene and keeps them until the game moves on. The picture
 * getters go through one cached lookup, each with its own map, so a node's own drawing and what
 * lies over it stay apart. Returned references point into those maps, so they end with the next
 * advance.
 */
#include "Frame.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace composition {
namespace {
constexpr Size kDesign(640, 960);
}

Frame::Frame(scenario::Session& session, const Hotspots& hotspots)
    : session_(session), hotspots_(hotspots), composer_(kDesign) {}

Node* Frame::root() const { return Director::getInstance()->getRunningScene(); }

Node* Frame::node(const std::string& name) const { return session_.game().host().find(name); }

// A null node stands for the whole scene and is also the key under which that picture is kept.
const Image& Frame::cached(std::map<const Node*, Image>& cache, const Node* node, bool onlyAbove) {
    auto it = cache.find(node);
    if (it != cache.end()) return it->second;
    std::optional<Image> image = !node       ? composer_.frame(root())
                                 : onlyAbove ? composer_.above(root(), node)
                                             : composer_.subtree(root(), node);
    // Without a draw context nothing is drawn: an empty frame judges as bare.
    if (!image) image = Image{static_cast<int>(kDesign.width), static_cast<int>(kDesign.height),
                              std::vector<uint8_t>(static_cast<size_t>(kDesign.width * kDesign.height * 4), 0)};
    return cache.emplace(node, std::move(*image)).first->second;
}

const Image& Frame::whole() { return cached(whole_, nullptr, false); }
const Image& Frame::alone(const Node* node) { return cached(alone_, node, false); }
const Image& Frame::above(const Node* node) { return cached(above_, node, true); }

// The map is local, so the picture without the node never enters the shared caches; the node's
// former visibility is put back before returning.
Image Frame::without(Node* node) {
    const bool visible = node->isVisible();
    node->setVisible(false);
    std::map<const Node*, Image> fresh;
    Image image = cached(fresh, nullptr, false);
    node->setVisible(visible);
    return image;
}

void Frame::advance() {
    session_.frame();
    alone_.clear();
    above_.clear();
    whole_.clear();
}

}  // namespace composition
