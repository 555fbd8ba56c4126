// The frames of one atlas, read from its description: an XML property list as texture-packing
// tools write it, a dictionary whose keys are frame names, each followed by a dictionary whose
// first entry is "frame" with the rectangle {{x,y},{w,h}} in pixels from the texture's top-left.
// Rotation flags, offsets and source sizes are not read. Frames are found by their exact name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/ui/SpriteQuadManager.h"
#include "framework/LoadedSpriteDataParams.h"

namespace framework {

class SpriteAtlasDataHandler : public engine::Component {
  public:
    // What adding one frame's rectangle came to.
    enum class FrameReading { Added, NotARectangle, NotANumber };

    // `description` is read as the component is created.
    explicit SpriteAtlasDataHandler(std::string description = {})
        : _spriteAtlastextAsset(std::move(description)) {}

    std::string _spriteAtlastextAsset;
    // In the description's order.
    std::vector<LoadedSpriteDataParams> marrLoadedSpriteDataParams;
    // The sprite manager drawing this atlas, for those who make quads from it.
    engine::Weak<engine::SpriteQuadManager> mSpriteManager;

    // Adds the frames of a description. A rectangle part that is not a number ends the reading;
    // the frames read before it stay.
    void ParseWithLightWeightParser(std::string_view readText);
    // The first frame of exactly that name, or none.
    const LoadedSpriteDataParams* getLoadedSpriteData(std::string_view strfilename) const;
    // The frame in `atlas`, or none with the line "Sprite frame named <name> unavailable" in
    // the log (also when the atlas is gone): what the sprites, labels and bars look up.
    static const LoadedSpriteDataParams* frameOrLog(
        const engine::Weak<SpriteAtlasDataHandler>& atlas, std::string_view name, engine::Log& log);
    FrameReading ConvertAndAddToSpriteParamsList(std::string_view strFileName,
                                                 std::string_view strContentParams);

  protected:
    void OnCreate() override { ParseWithLightWeightParser(_spriteAtlastextAsset); }
};

}  // namespace framework
