/*
 * Reports the hero's entry into a gap to GameControl.
 */
#include "vedurodo/Column.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "vedurodo/Bird.h"
#include "vedurodo/GameControl.h"

namespace fairo {

void Column::OnTriggerEnter2D(engine::Collider2D& other) {
    // Other colliders are ignored, as is the hero without a controller.
    if (other.Object().GetComponent<Bird>() && GameControl::instance)
        GameControl::instance->BirdScored();
}

}  // namespace fairo
