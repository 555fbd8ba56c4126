// The framework's shared geometry: 32 atlas pixels to a world unit, the design resolution,
// strict hit tests of the pointer against rectangles and objects (a point on an edge is
// outside), bounding boxes, angles and shuffled number sets. Rectangles are (x, y, width,
// height) in world units with x, y the lower-left corner.
//
// The pointer's world position is the main camera's world point under the screen pointer; a
// scene without a main camera reads the screen position as it is.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace framework {

class CommonData : public engine::Component {
  public:
    // The world size of one sprite pixel.
    static constexpr float mfInversePTMRatio = 0.03125f;
    static constexpr engine::Vec2 kDefaultDesignResolution{1024, 768};

    // When not zero, replaces the runtime's design resolution as this component is created.
    explicit CommonData(engine::Vec2 screenSize = {}) : screenSize(screenSize) {}
    engine::Vec2 screenSize;

    // The design resolution of the scene's runtime, (1024, 768) unless a CommonData set another.
    static engine::Vec2 win_sz(engine::Scene& scene);
    // Screen width and height over the default design resolution, fixed at the runtime's first
    // use of them.
    static float widthRatio(engine::Scene& scene);
    static float heightRatio(engine::Scene& scene);

    static float getInversePTM() { return mfInversePTMRatio; }
    static bool isRectContainsPoint(engine::Rect rect, engine::Vec2 point);
    // All four corners of `inner` strictly inside `outer`.
    static bool isRectContainsRect(engine::Rect outer, engine::Rect inner);
    static bool isMouseTouchInsideRect(engine::Scene& scene, engine::Rect rect);
    // As above, only in the frame the primary pointer went down.
    static bool isMouseTouchDownInsideRect(engine::Scene& scene, engine::Rect rect);
    // The rectangle is centred on the object with its box collider's size.
    static bool isMouseTouchInsideObject(const engine::SceneObject& object);
    static bool isMouseTouchDownInsideObject(const engine::SceneObject& object);
    static engine::Rect getBoundingBox(engine::Vec3 position, engine::Vec2 size);
    // From the object's position and its box collider's size (none: zero).
    static engine::Rect getBoundingBox(const engine::SceneObject& object);
    // The world rectangle centred on the origin reaching the world point of the screen point
    // 30 pixels in from the right and 40 from the top.
    static engine::Rect getScreenBoundary(engine::Scene& scene);
    // Degrees from 0 to below 360, counter-clockwise from +x; 0 for coinciding points.
    static float getAngle(engine::Vec2 from, engine::Vec2 to);
    // `count` distinct integers of min..max in random order; 0, or more than the range holds,
    // gives all of them.
    static std::vector<int> generateRandomNumbers(engine::Random& random, int min, int max,
                                                  int count);
    static std::vector<int> generateRandomNumbers(engine::Random& random, int min, int max) {
        return generateRandomNumbers(random, min, max, 0);
    }
    // Removes every action component (timed actions and their containers) at the end of the
    // frame.
    static void removeAllActionsFrom(engine::SceneObject& object);

    // The pointer's world position; z is the camera's.
    static engine::Vec3 pointerWorldPosition(engine::Scene& scene);

  protected:
    void OnCreate() override;
};

}  // namespace framework
