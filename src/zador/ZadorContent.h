// Zad Or's authored content: the four places (cafe, class, office, park) with their bins and
// floor, the waste items with their names, classes, flight pictures and forces, and the
// recycling facts of each class.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace fairo {

struct ZadorContent {
    static constexpr int kPlaces = 4;
    // Where the bins stand: in a row across the room, their middles this far ahead.
    static constexpr std::array<float, 4> kBinX{-1.5f, -0.5f, 0.5f, 1.5f};
    static constexpr float kBinZ = 2.5f;
    static constexpr engine::Vec3 kBinSize{0.8f, 1.0f, 0.8f};
    // The eye of the play, and its downward tilt in degrees.
    static constexpr engine::Vec3 kEye{0, 1.6f, -4};
    static constexpr float kEyeTilt = 15;
    static constexpr float kEyeFieldOfView = 70;

    // The waste class of each bin of a place, left to right.
    static std::array<const char*, 4> BinClasses(int place);
    // A place by number: its room, bins and floor.
    static engine::SceneObject& BuildPlace(engine::Scene& scene, int place);
    static std::vector<engine::Template> WasteItems();
    // Facts per class, as the play shows them under the item.
    static std::vector<std::string> PaperFacts();
    static std::vector<std::string> MetalFacts();
    static std::vector<std::string> GeneralWasteFacts();
    static std::vector<std::string> PlasticFacts();
};

}  // namespace fairo
