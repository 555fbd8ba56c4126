// The scoring trigger in the gap of an obstacle pair: the hero passing through scores.
#pragma once

#include "engine/core/Component.h"

namespace fairo {

class Column : public engine::Component {
  protected:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace fairo
