// One frame of an atlas: its name as the atlas writes it (".png" included) and its rectangle in
// pixels, the bottom edge measured from the texture's top.
#pragma once

#include <string>

#include "engine/ui/SpriteQuad.h"

namespace framework {

struct LoadedSpriteDataParams {
    std::string _filename;
    int _iLeftPixel = 0;
    int _iBottomPixel = 0;
    int _iWidth = 0;
    int _iHeight = 0;

    engine::PixelRect pixelRect() const {
        return {_iLeftPixel, _iBottomPixel - _iHeight, _iWidth, _iHeight};
    }
};

}  // namespace framework
