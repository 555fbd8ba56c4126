// A bar that fills from 0 to 100 percent in one of four directions: a part of a fill frame cut
// by the percentage, drawn one layer over an optional slot (the empty bar) frame. The anchor
// chooses which end of the frame's area stays put as the fill grows: for x, 0 the left end and
// 1 the right; for y, 1 the bottom and 0 the top; 0.5 grows from the middle. The fill quad is
// made anew at every percentage and is absent while the bar is hidden.
//
// Made from code with create(), or placed in a scene with its fields set: then it sets itself
// up at its first frame step.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/ui/SpriteQuad.h"
#include "engine/ui/SpriteQuadManager.h"
#include "framework/SpriteAtlasDataHandler.h"

namespace framework {

class CProgressBar : public engine::Component {
  public:
    enum class ProgressType : int {
        BottomToTop = 0,
        TopToBottom = 1,
        LeftToRight = 2,
        RightToLeft = 3
    };

    engine::Weak<engine::SpriteQuadManager> mSpriteManager;
    engine::Weak<SpriteAtlasDataHandler> _spriteAtlasDataHandler;
    std::string _progressBarFillName;
    std::string _progressBarSlotName;  // empty: no slot
    int _zOrder = 0;
    ProgressType _ProgressType = ProgressType::LeftToRight;
    engine::Vec2 _anchorPoint{0, 0.5f};
    engine::SpriteQuad _progressBarSlot;
    engine::SpriteQuad _progressBarFill;
    float _percentage = 0;
    bool _isInit = false;
    bool _isVisible = true;
    engine::Vec2 mfScale{1, 1};
    float mfInversePTMRatio = 0.03125f;

    static CProgressBar& create(engine::Scene& scene,
                                engine::Weak<engine::SpriteQuadManager> quadManager,
                                engine::Weak<SpriteAtlasDataHandler> spriteAtlasDataHandler,
                                std::string fileName, int zOrder);
    // The type takes effect at the next setPercentage.
    static CProgressBar& create(engine::Scene& scene,
                                engine::Weak<engine::SpriteQuadManager> quadManager,
                                engine::Weak<SpriteAtlasDataHandler> spriteAtlasDataHandler,
                                std::string fileName, int zOrder, ProgressType progressType);
    void init(engine::Weak<engine::SpriteQuadManager> quadManager,
              engine::Weak<SpriteAtlasDataHandler> spriteAtlasDataHandler, std::string fileName,
              int zOrder);
    void init();

    // Limited to 0 … 100.
    void setPercentage(float _percent);
    float getPercentage() const { return _percentage; }
    void setProgressType(ProgressType progressType);
    void setAnchorPoint(float x, float y);
    void setVisible(bool visible);
    bool isVisible() const { return _isVisible; }
    void setPosition(engine::Vec3 position);
    void addParent(engine::SceneObject& object);
    void setScale(float scale) { setScale({scale, scale}); }
    void setScale(engine::Vec2 scale);
    engine::Vec2 getScale() const;
    // Detaches the bar from its parent and removes both quads.
    void destroyProgressBar();
    void destroy();
    void createProgressBarEmpty();
    const LoadedSpriteDataParams* getSpriteDataParamWithName(std::string_view p_filename);

  protected:
    void OnStart() override;

  private:
    void removeQuad(engine::SpriteQuad& quad);
};

}  // namespace framework
