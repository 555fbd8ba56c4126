// The icon of the board's selected tool.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "scribble/DrawingTools.h"

namespace engine {
class Image;
}

namespace fairo {

class DrawingCursor : public engine::Component {
  public:
    engine::Weak<engine::Image> CursorImage;
    // Picture resource names.
    std::string NoneCursor;
    std::string PenCursor;
    std::string EraserCursor;
    std::string FillCursor;

    void ChangeCursor(DrawingTools tool);
};

}  // namespace fairo
