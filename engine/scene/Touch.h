// One finger: where it is in view pixels (origin top left) and in design points.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, Vec2 viewPoint, Vec2 designPoint) : id_(id) {
        moveTo(viewPoint, designPoint);
        start_ = design_;
    }
    int getId() const { return id_; }
    Vec2 getLocationInView() const { return view_; }
    // Already converted to design points.
    Vec2 getLocation() const { return design_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }

    void moveTo(Vec2 viewPoint, Vec2 designPoint) {
        previous_ = design_;
        view_ = viewPoint;
        design_ = designPoint;
    }

private:
    int id_;
    Vec2 view_, design_, previous_, start_;
};

}  // namespace engine
