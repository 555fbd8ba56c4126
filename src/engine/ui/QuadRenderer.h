// A textured quad in world space, centred on its object, drawn with a material; sprites are
// quads. Quads with a higher sorting order are drawn over those with a lower one. Drawing is a
// backend's job; this component only holds what the backend needs.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Material.h"

namespace engine {

class QuadRenderer : public Component {
  public:
    QuadRenderer() : material_(std::make_shared<Material>()) {}

    Material& GetMaterial() const { return *material_; }
    // The material itself, for sharing it with other quads or referring to it weakly.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    // An empty pointer gives the quad a fresh default material: a quad always has one.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Width and height in world units.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

  private:
    std::shared_ptr<Material> material_;
    Vec2 size_{1, 1};
    int sortingOrder_ = 0;
};

}  // namespace engine
