// Shows a mesh at its object's place through every perspective camera. Meshes draw back to
// front: a whole layer before the next (the room's floor and walls under everything standing in
// it), and within a layer each face piece by its farthest point, so that an item inside a bin
// shows between the bin's back and its front. Drawing is a backend's job; this component only
// holds what the backend needs.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Mesh3D.h"

namespace engine {

class MeshRenderer3D : public Component {
  public:
    Mesh3D mesh;
    Color color;          // multiplies every face's tint
    std::string texture;  // the main texture: when set, every face shows it instead of its own
    int layer = 1;
    // The faces turn to the camera (a flat waste item always shows its picture).
    bool billboard = false;
    // Faces longer than this (world units) are drawn in pieces: the drawing maps pictures
    // linearly on screen, which warps them visibly across a large face seen at a slant.
    float maxPieceSize = 1.5f;
};

}  // namespace engine
