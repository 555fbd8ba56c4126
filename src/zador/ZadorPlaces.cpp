/*
 * Builds one of the four places as a tree of objects under a single root: the room, its furniture,
 * four bins and a floor trigger. Most differences between places are table data indexed by the
 * place number, while the furniture is chosen by a switch. Drawing and collision are kept apart:
 * meshes show things, and boxes without a picture stop a thrown item. The outcome of a throw is
 * told by triggers, one in each bin's mouth and one over the floor.
 */
#include "zador/ZadorContent.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/ui/MeshRenderer3D.h"
#include "zador/GroundLayer.h"
#include "zador/TrashCan.h"
#include "zador/WasteClass.h"

namespace fairo {

namespace {

using engine::Color;
using engine::Mesh3D;
using engine::MeshFace;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The room: 8 wide, 5.5 high, from 5 behind the throw to 6 ahead of it.
constexpr float kHalfWidth = 4;
constexpr float kHeight = 5.5f;
constexpr float kNear = -5;
constexpr float kFar = 6;
constexpr float kWallThickness = 0.5f;

// One place's row of data. The tile counts become the far uv corner of a face, and bins lists the
// waste classes from left to right.
struct PlaceLook {
    const char* name;
    const char* floor;
    Vec2 floorTiles;
    const char* wall;
    Vec2 wallTiles;
    Color ceiling;
    std::array<const char*, 4> bins;
};

// Rows stand in place-number order, as do kBackPartXScale and the cases of BuildProps; moving a
// row alone would mix two places.
const PlaceLook kLooks[ZadorContent::kPlaces] = {
    {"Cafe",
     "zador/cafe_floor",
     {4, 5},
     "zador/cafe_wall",
     {4, 2},
     Color::Rgb(238, 226, 205),
     {WasteClass::Paper, WasteClass::Plastic, WasteClass::Metal, WasteClass::General}},
    {"Class",
     "zador/class_floor",
     {4, 6},
     "zador/class_wall",
     {3, 2},
     Color::Rgb(235, 235, 225),
     {WasteClass::Paper, WasteClass::Metal, WasteClass::Plastic, WasteClass::General}},
    {"Office",
     "zador/office_floor",
     {4, 5},
     "zador/office_wall",
     {4, 2},
     Color::Rgb(225, 230, 236),
     {WasteClass::Metal, WasteClass::Paper, WasteClass::General, WasteClass::Plastic}},
    {"Park",
     "zador/park_floor",
     {4, 5},
     "zador/park_wall",
     {2, 1},
     Color::Rgb(150, 200, 245),
     {WasteClass::Plastic, WasteClass::General, WasteClass::Paper, WasteClass::Metal}},
};

// The back part's width share as authored; kids mode sets it to the wider value of its place.
constexpr float kBackPartXScale[ZadorContent::kPlaces] = {2.57f / 1.5f, 2.5f / 1.5f, 2.305f / 1.5f,
                                                          2.35f / 1.5f};
// Scaled by the cafe's 2.57 / 1.5, the board is about 0.86 wide against the bin's 0.8.
constexpr float kBackPartWidth = 0.5f;
constexpr float kBackPartHeight = 1.3f;

// Gives the word used in picture names for a class tag. The tag is copied into a string so that
// the comparisons go by content; comparing the bare pointers would compare addresses. A class that
// matches none of the three becomes general.
const char* PictureName(const char* wasteClass) {
    const std::string c = wasteClass;
    if (c == WasteClass::Paper)
        return "paper";
    if (c == WasteClass::Metal)
        return "metal";
    if (c == WasteClass::Plastic)
        return "plastic";
    return "general";
}

// Corners and uv pair up by index, so the first corner gets uv {0, 0} and the third the full tile
// count. A null texture is turned into an empty name before it reaches the face.
MeshFace Face(std::array<Vec3, 4> corners, const char* texture, Vec2 tiles, Color tint) {
    return {.corners = corners,
            .uv = {Vec2{0, 0}, Vec2{tiles.x, 0}, tiles, Vec2{0, tiles.y}},
            .texture = texture ? texture : "",
            .tint = tint};
}

// A fixed box that stops items: the floor, the walls, a bin's sides.
void Solid(engine::Scene& scene, SceneObject& parent, const char* name, Vec3 at, Vec3 size) {
    // The position is the box's middle in the parent's space, not its foot as in Prop.
    SceneObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    o.AddComponent<engine::BoxCollider3D>(size);
}

// The near side, behind the eye, has neither a face nor a solid, and the ceiling is drawn but has
// no solid. The side walls take twice the far wall's tiles along their length and a darker tint.
void BuildRoom(engine::Scene& scene, SceneObject& place, const PlaceLook& look) {
    SceneObject& room = scene.CreateObject("Room", &place);
    auto& mesh = room.AddComponent<engine::MeshRenderer3D>();
    mesh.layer = 0;
    const float w = kHalfWidth;
    const Color white = Color::White();
    mesh.mesh.faces = {
        Face({Vec3{-w, 0, kNear}, {w, 0, kNear}, {w, 0, kFar}, {-w, 0, kFar}}, look.floor,
             look.floorTiles, white),
        Face({Vec3{-w, 0, kFar}, {w, 0, kFar}, {w, kHeight, kFar}, {-w, kHeight, kFar}}, look.wall,
             look.wallTiles, white),
        Face({Vec3{-w, 0, kNear}, {-w, 0, kFar}, {-w, kHeight, kFar}, {-w, kHeight, kNear}},
             look.wall, {look.wallTiles.x * 2, look.wallTiles.y}, Color{0.8f, 0.8f, 0.8f, 1}),
        Face({Vec3{w, 0, kFar}, {w, 0, kNear}, {w, kHeight, kNear}, {w, kHeight, kFar}}, look.wall,
             {look.wallTiles.x * 2, look.wallTiles.y}, Color{0.8f, 0.8f, 0.8f, 1}),
        Face({Vec3{-w, kHeight, kNear},
              {w, kHeight, kNear},
              {w, kHeight, kFar},
              {-w, kHeight, kFar}},
             nullptr, {1, 1}, look.ceiling),
    };
    // What stops a throw: the floor and the walls.
    Solid(scene, room, "FloorSolid", {0, -kWallThickness / 2, 0.5f},
          {2 * w, kWallThickness, kFar - kNear});
    // Set back by half its thickness, so that its inner face is at 6.25 - 0.25 = 6, where the wall
    // is drawn.
    Solid(scene, room, "BackWall", {0, kHeight / 2, kFar + kWallThickness / 2},
          {2 * w, kHeight, kWallThickness});
    // The 0.5 is the room's middle in z, (-5 + 6) / 2, written out. A change of kNear or kFar
    // needs it changed here, in the floor, in the right wall and in the Ground trigger.
    Solid(scene, room, "LeftWall", {-w - kWallThickness / 2, kHeight / 2, 0.5f},
          {kWallThickness, kHeight, kFar - kNear});
    Solid(scene, room, "RightWall", {w + kWallThickness / 2, kHeight / 2, 0.5f},
          {kWallThickness, kHeight, kFar - kNear});
}

// A piece of furniture: a box with one look, standing on the floor.
void Prop(engine::Scene& scene, SceneObject& place, const char* name, Vec3 at, Vec3 size,
          Color colour, const char* texture = nullptr) {
    SceneObject& o = scene.CreateObject(name, &place);
    // The given y is the prop's foot, so half the height is added: the coffee machine on the
    // 1.1-high counter has its middle at 1.1 + 0.35 = 1.45.
    o.GetTransform().SetLocalPosition({at.x, at.y + size.y / 2, at.z});
    o.AddComponent<engine::MeshRenderer3D>().mesh =
        Mesh3D::Box(size, {.texture = texture ? texture : "", .tint = colour});
}

// Props get no collider, so they do not stop an item. They all stand at z 4.1 or farther, behind
// the bins, whose backs are at 2.9.
void BuildProps(engine::Scene& scene, SceneObject& place, int number) {
    switch (number) {
        case 0:  // a counter with a coffee machine, and a table
            Prop(scene, place, "Counter", {-2.4f, 0, 4.9f}, {2.6f, 1.1f, 0.9f},
                 Color::Rgb(140, 92, 60));
            Prop(scene, place, "CoffeeMachine", {-2.8f, 1.1f, 5.0f}, {0.6f, 0.7f, 0.5f},
                 Color::Rgb(70, 70, 75));
            Prop(scene, place, "Table", {2.6f, 0, 4.6f}, {1.2f, 0.75f, 1.0f},
                 Color::Rgb(190, 140, 95));
            break;
        case 1:  // a blackboard, the teacher's desk
            Prop(scene, place, "Blackboard", {0, 1.5f, 5.95f}, {4.5f, 1.8f, 0.05f}, Color::White(),
                 "zador/class_board");
            Prop(scene, place, "TeachersDesk", {2.7f, 0, 4.7f}, {1.4f, 0.8f, 0.8f},
                 Color::Rgb(160, 110, 70));
            break;
        case 2:  // desks with screens, a plant
            Prop(scene, place, "Desk", {-2.5f, 0, 4.8f}, {1.8f, 0.75f, 0.9f},
                 Color::Rgb(200, 200, 205));
            Prop(scene, place, "Screen", {-2.5f, 0.75f, 5.0f}, {0.8f, 0.5f, 0.06f},
                 Color::Rgb(40, 45, 55));
            Prop(scene, place, "PlantPot", {2.9f, 0, 5.2f}, {0.5f, 0.5f, 0.5f},
                 Color::Rgb(180, 90, 60));
            Prop(scene, place, "Plant", {2.9f, 0.5f, 5.2f}, {0.8f, 1.0f, 0.8f},
                 Color::Rgb(70, 150, 80));
            break;
        default:  // trees and a bench
            Prop(scene, place, "TreeTrunk", {-2.8f, 0, 5.0f}, {0.35f, 1.6f, 0.35f},
                 Color::Rgb(120, 85, 55));
            Prop(scene, place, "TreeTop", {-2.8f, 1.6f, 5.0f}, {1.6f, 1.4f, 1.6f},
                 Color::Rgb(70, 150, 70));
            Prop(scene, place, "Bench", {2.4f, 0, 4.8f}, {1.8f, 0.5f, 0.6f},
                 Color::Rgb(150, 105, 70));
            break;
    }
}

// Puts a bin together from a trigger that catches, a board that shows the class and four thin
// solids as sides. Child positions count from the bin's middle, so y 0 is half-way up and 0.5 is
// the rim.
void BuildBin(engine::Scene& scene, SceneObject& place, int number, int slot,
              const char* wasteClass) {
    const Vec3 size = ZadorContent::kBinSize;
    const std::string picture = PictureName(wasteClass);
    SceneObject& bin = scene.CreateObject(std::string("Bin_") + picture, &place);
    bin.SetTag(wasteClass);
    bin.GetTransform().SetLocalPosition(
        {ZadorContent::kBinX[static_cast<std::size_t>(slot)], size.y / 2, ZadorContent::kBinZ});
    bin.AddComponent<engine::MeshRenderer3D>().mesh = Mesh3D::Box(
        size, {.texture = "zador/bin_" + picture}, {engine::BoxSide::Top, engine::BoxSide::Back});
    // The catching volume fills the bin's upper part, under its rim.
    auto& mouth = bin.AddComponent<engine::BoxCollider3D>(Vec3{0.7f, 0.35f, 0.7f});
    // The volume reaches from 0.075 to 0.425 above the bin's middle, which is 0.575 to 0.925 above
    // the floor, with the rim at 1.
    mouth.SetCenter({0, 0.25f, 0});
    // A solid box here would close the mouth; a trigger lets the item in and reports it.
    mouth.SetTrigger(true);
    auto& can = bin.AddComponent<TrashCan>();
    // The back part: the bin's back wall, rising above it as a board with the class's sign.
    SceneObject& back = scene.CreateObject("BackPart", &bin);
    // Raising the middle by (1.3 - 1) / 2 = 0.15 keeps the board's foot on the floor: 0.5 + 0.15 -
    // 0.65 = 0.
    back.GetTransform().SetLocalPosition({0, (kBackPartHeight - size.y) / 2, size.z / 2});
    back.GetTransform().SetLocalScale({kBackPartXScale[number], 1, 1});
    back.AddComponent<engine::MeshRenderer3D>().mesh =
        Mesh3D::Quad({kBackPartWidth, kBackPartHeight}, "zador/board_" + picture);
    can._TrashBackPart = engine::WeakRef(back);
    // The sides stop an item that flies too low or too far.
    const float t = 0.04f;
    Solid(scene, bin, "FrontSide", {0, 0, -size.z / 2}, {size.x, size.y, t});
    Solid(scene, bin, "BackSide", {0, 0, size.z / 2}, {size.x, size.y, t});
    Solid(scene, bin, "LeftSide", {-size.x / 2, 0, 0}, {t, size.y, size.z});
    Solid(scene, bin, "RightSide", {size.x / 2, 0, 0}, {t, size.y, size.z});
}

}  // namespace

std::array<const char*, 4> ZadorContent::BinClasses(int place) {
    return kLooks[place].bins;
}

// The number indexes the tables without a check, so it must be 0 to kPlaces - 1. All parts hang
// under the returned object.
SceneObject& ZadorContent::BuildPlace(engine::Scene& scene, int number) {
    const PlaceLook& look = kLooks[number];
    SceneObject& place = scene.CreateObject(look.name);
    BuildRoom(scene, place, look);
    BuildProps(scene, place, number);
    for (int slot = 0; slot < 4; ++slot) BuildBin(scene, place, number, slot, look.bins[slot]);
    // A miss: the floor's volume, just above the floor.
    SceneObject& ground = scene.CreateObject("Ground", &place);
    // Covers heights from 0 to 0.2, so an item of radius 0.15 lying on the floor is well inside.
    // It runs under the bins too, but an item falling into a bin meets the mouth, at 0.575 and up,
    // first.
    ground.GetTransform().SetLocalPosition({0, 0.1f, 0.5f});
    ground.AddComponent<engine::BoxCollider3D>(Vec3{2 * kHalfWidth, 0.2f, kFar - kNear})
        .SetTrigger(true);
    ground.AddComponent<GroundLayer>();
    return place;
}

}  // namespace fairo
