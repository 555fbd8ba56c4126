/*
 * Turns a constant table of waste items into templates, each of which builds one throwable object
 * in the scene it is given. The object's tag carries its waste class, and its body hangs without
 * gravity until the throw. The launch forces are worked out from the wanted speeds and the mass,
 * so the flight can be tuned by the constants alone. The recycling facts are plain lists per
 * class.
 */
#include "zador/ZadorContent.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody3D.h"
#include "engine/physics/SphereCollider3D.h"
#include "engine/ui/MeshRenderer3D.h"
#include "zador/PaperBall.h"
#include "zador/WasteClass.h"

namespace fairo {

namespace {

// Every item flies alike, so that a flick aimed at a bin reaches it: mass 0.5 launched at 5
// units a second upwards and 5.5 forwards (a force acts for one 1/60 s step: force = velocity
// × mass × 60) reaches the bins' row in about a second.
constexpr float kMass = 0.5f;
constexpr float kRadius = 0.15f;
constexpr float kUpSpeed = 5.0f;
constexpr float kForwardSpeed = 5.5f;
// A force lasts a single step, so this must match the physics step rate; at another rate the same
// force would give another launch speed.
constexpr float kStepsPerSecond = 60;
// A little smaller than the collision sphere, which is 0.3 across.
constexpr engine::Vec2 kShownSize{0.26f, 0.26f};

struct Item {
    const char* name;
    const char* wasteClass;
    const char* picture;  // zador/items/NAME_0 ... _3 are its flight frames
};

constexpr Item kItems[] = {
    {"Newspaper", WasteClass::Paper, "newspaper"},
    {"Cardboard Box", WasteClass::Paper, "cardboard"},
    {"Paper Bag", WasteClass::Paper, "paperbag"},
    {"Soda Can", WasteClass::Metal, "sodacan"},
    {"Food Tin", WasteClass::Metal, "foodtin"},
    {"Foil Tray", WasteClass::Metal, "foiltray"},
    {"Water Bottle", WasteClass::Plastic, "bottle"},
    {"Yoghurt Pot", WasteClass::Plastic, "yoghurt"},
    {"Shampoo Bottle", WasteClass::Plastic, "shampoo"},
    {"Banana Peel", WasteClass::General, "banana"},
    {"Crisp Packet", WasteClass::General, "crisps"},
    {"Used Tissue", WasteClass::General, "tissue"},
};
// Each item needs this many pictures, numbered from 0: newspaper_0 to newspaper_3.
constexpr int kFlightFrames = 4;

engine::SceneObject& MakeItem(engine::Scene& scene, const Item& item) {
    engine::SceneObject& o = scene.CreateObject(item.name);
    o.SetTag(item.wasteClass);
    auto& body = o.AddComponent<engine::Rigidbody3D>();
    body.SetMass(kMass);
    body.SetUseGravity(false);  // it waits where it was made until it is thrown
    body.SetFreezeRotation(true);
    o.AddComponent<engine::SphereCollider3D>(kRadius);
    auto& ball = o.AddComponent<PaperBall>();
    ball.yForce = kUpSpeed * kMass * kStepsPerSecond;
    ball.zForce = kForwardSpeed * kMass * kStepsPerSecond;
    for (int f = 0; f < kFlightFrames; ++f)
        ball._PaperTex.push_back(std::string("zador/items/") + item.picture + "_" +
                                 std::to_string(f));
    auto& look = o.AddComponent<engine::MeshRenderer3D>();
    look.mesh = engine::Mesh3D::Quad(kShownSize);
    // The first flight frame is also the waiting picture, so the loop above must have filled the
    // list: front() of an empty vector is undefined.
    look.texture = ball._PaperTex.front();
    look.billboard = true;
    return o;
}

}  // namespace

std::vector<engine::Template> ZadorContent::WasteItems() {
    std::vector<engine::Template> templates;
    // Each lambda keeps a reference to its table row. That holds however long the template lives,
    // because kItems has static storage; rows of a local table would be left dangling.
    for (const Item& item : kItems)
        templates.push_back([&item](engine::Scene& scene) -> engine::SceneObject& {
            return MakeItem(scene, item);
        });
    return templates;
}

std::vector<std::string> ZadorContent::PaperFacts() {
    return {
        "Paper can be recycled five to seven times", "Recycled paper takes 40% less energy to make",
        "Flattened boxes take a quarter of the space", "Greasy pizza boxes belong in general waste",
        "A tonne of recycled paper saves 26,000 litres of water"};
}

std::vector<std::string> ZadorContent::MetalFacts() {
    return {"A recycled can is back on the shelf in 60 days",
            "Aluminium can be recycled again and again",
            "Recycling aluminium saves 95% of its energy",
            "Steel tins are pulled from waste with magnets", "Rinse tins before recycling them"};
}

std::vector<std::string> ZadorContent::GeneralWasteFacts() {
    return {"Food scraps can become compost in weeks", "Used tissues cannot be recycled",
            "Crisp packets are layers of plastic and foil",
            "Less general waste means smaller landfills",
            "Peels and cores are best in a compost bin"};
}

std::vector<std::string> ZadorContent::PlasticFacts() {
    return {"A plastic bottle can take 450 years to break down",
            "Recycled bottles can become fleece jackets",
            "Leave the caps on plastic bottles when recycling",
            "Empty and rinse pots before recycling them",
            "Look for the number in the recycling triangle"};
}

}  // namespace fairo
