// The root of what the director shows. Screens are hosted alone in one.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    const char* kind() const override { return "Scene"; }
    bool init() override;
    Scene();
};

}  // namespace engine
