/*
 * Keeps the design resolution as a service of the runtime, so scenes of one runtime share it, and
 * answers geometry questions from static functions. The pointer tests form a chain: an object
 * becomes its bounding box, the pointer becomes a world point, and both end in
 * isRectContainsPoint(), whose strict comparison decides. A missing camera or box collider has a
 * fallback instead of stopping the call.
 */
#include "framework/CommonData.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Camera.h"
#include "framework/CAction.h"

namespace framework {

namespace {

// The design resolution of one runtime and the ratios taken from the first screen size seen.
class DesignResolution : public engine::Service {
  public:
    explicit DesignResolution(engine::Runtime& runtime)
        : widthRatio(static_cast<float>(runtime.GetScreen().Width()) /
                     CommonData::kDefaultDesignResolution.x),
          heightRatio(static_cast<float>(runtime.GetScreen().Height()) /
                      CommonData::kDefaultDesignResolution.y) {}

    // OnCreate() may replace this; the two ratios are const and stay relative to the default size.
    engine::Vec2 size = CommonData::kDefaultDesignResolution;
    const float widthRatio;
    const float heightRatio;
};

DesignResolution& designOf(engine::Scene& scene) {
    return scene.GetRuntime().GetService<DesignResolution>();
}

engine::Vec2 boxSize(const engine::SceneObject& object) {
    const auto* box = object.GetComponent<engine::BoxCollider2D>();
    // Without a collider the size is zero, and the strict hit test then fails everywhere, since no
    // x is both above and below the same edge.
    return box ? box->Size() : engine::Vec2{};
}

}  // namespace

engine::Vec2 CommonData::win_sz(engine::Scene& scene) {
    return designOf(scene).size;
}

float CommonData::widthRatio(engine::Scene& scene) {
    return designOf(scene).widthRatio;
}

float CommonData::heightRatio(engine::Scene& scene) {
    return designOf(scene).heightRatio;
}

void CommonData::OnCreate() {
    DesignResolution& design = designOf(GetScene());
    // Both components are taken once either is non-zero, so the two have to be set together.
    if (screenSize.x != 0 || screenSize.y != 0)
        design.size = screenSize;
}

bool CommonData::isRectContainsPoint(engine::Rect rect, engine::Vec2 point) {
    return point.x > rect.x && point.x < rect.x + rect.width && point.y > rect.y &&
           point.y < rect.y + rect.height;
}

bool CommonData::isRectContainsRect(engine::Rect outer, engine::Rect inner) {
    const float right = inner.x + inner.width;
    const float top = inner.y + inner.height;
    // Because edges are excluded, a rectangle does not contain itself.
    return isRectContainsPoint(outer, {inner.x, inner.y}) &&
           isRectContainsPoint(outer, {right, inner.y}) &&
           isRectContainsPoint(outer, {inner.x, top}) && isRectContainsPoint(outer, {right, top});
}

engine::Vec3 CommonData::pointerWorldPosition(engine::Scene& scene) {
    const engine::Vec2 screen = scene.GetRuntime().GetInput().PointerPosition();
    const engine::Camera* camera = engine::Camera::Main(scene);
    return camera ? camera->ScreenToWorldPoint(screen) : engine::Vec3{screen.x, screen.y, 0};
}

bool CommonData::isMouseTouchInsideRect(engine::Scene& scene, engine::Rect rect) {
    return isRectContainsPoint(rect, pointerWorldPosition(scene).XY());
}

bool CommonData::isMouseTouchDownInsideRect(engine::Scene& scene, engine::Rect rect) {
    return scene.GetRuntime().GetInput().PointerDown() && isMouseTouchInsideRect(scene, rect);
}

bool CommonData::isMouseTouchInsideObject(const engine::SceneObject& object) {
    return isMouseTouchInsideRect(object.GetScene(), getBoundingBox(object));
}

bool CommonData::isMouseTouchDownInsideObject(const engine::SceneObject& object) {
    return isMouseTouchDownInsideRect(object.GetScene(), getBoundingBox(object));
}

engine::Rect CommonData::getBoundingBox(engine::Vec3 position, engine::Vec2 size) {
    // A position of (2, 3) and a size of (4, 2) give (0, 2, 4, 2).
    return {position.x - size.x / 2, position.y - size.y / 2, size.x, size.y};
}

engine::Rect CommonData::getBoundingBox(const engine::SceneObject& object) {
    return getBoundingBox(object.GetTransform().Position(), boxSize(object));
}

engine::Rect CommonData::getScreenBoundary(engine::Scene& scene) {
    const engine::Screen& screen = scene.GetRuntime().GetScreen();
    const engine::Vec2 corner{static_cast<float>(screen.Width() - 30),
                              static_cast<float>(screen.Height() - 40)};
    const engine::Camera* camera = engine::Camera::Main(scene);
    const engine::Vec2 p = camera ? camera->ScreenToWorldPoint(corner).XY() : corner;
    // Mirrors the corner through the origin: a world point of (8, 5) gives (-8, -5, 16, 10).
    return {-p.x, -p.y, 2 * p.x, 2 * p.y};
}

float CommonData::getAngle(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d = to - from;
    if (d.x == 0 && d.y == 0)
        return 0;
    // The arc tangent lies between -180 and 180 degrees, so straight down comes out as -90 and is
    // normalized to 270.
    return engine::NormalizeDegrees(std::atan2(d.y, d.x) * engine::kRadToDeg);
}

std::vector<int> CommonData::generateRandomNumbers(engine::Random& random, int min, int max,
                                                   int count) {
    if (max < min)
        return {};
    // Subtracting as unsigned keeps a wide range from overflowing int; wrap-around still gives the
    // right size, 6 for -2 to 3.
    std::vector<int> numbers(static_cast<std::size_t>(max) - static_cast<std::size_t>(min) + 1);
    std::iota(numbers.begin(), numbers.end(), min);
    std::shuffle(numbers.begin(), numbers.end(), random.Engine());
    // Cutting after the shuffle keeps the numbers distinct without any retries; a negative count
    // acts like 0.
    if (count > 0 && static_cast<std::size_t>(count) < numbers.size())
        numbers.resize(static_cast<std::size_t>(count));
    return numbers;
}

void CommonData::removeAllActionsFrom(engine::SceneObject& object) {
    // The cast matches any class derived from CAction; other components, and actions on other
    // objects, stay.
    for (const auto& component : object.Components())
        if (auto* action = dynamic_cast<CAction*>(component.get()))
            object.GetRuntime().Destroy(*action);
}

}  // namespace framework
