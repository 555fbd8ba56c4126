// A short text of digits and slashes (a score such as 12/40) drawn as one sprite quad per
// character, cut from one atlas frame holding twelve equal glyph cells side by side: cell 0
// for any other character, cell 1 for '/', cells 2 to 11 for the digits 0 to 9.
//
// Made from code with create(), or placed in a scene with its fields set: then at its first
// frame step it makes a drawing label as its child (named "LabelAtlas") and hands everything
// on to it; the operations below act on that drawing label.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/ui/SpriteQuad.h"
#include "engine/ui/SpriteQuadManager.h"
#include "framework/SpriteAtlasDataHandler.h"

namespace framework {

class CLabelAtlas : public engine::Component {
  public:
    enum class LabelTextAlignment : int { Left = 0, Right = 1, Center = 2 };

    engine::Weak<engine::SpriteQuadManager> mSpriteManager;
    engine::Weak<SpriteAtlasDataHandler> mSpriteAtlasDataHandler;
    std::string mFontFileName;
    int mZorder = 0;
    float mLineSpacing = 0;  // extra pixels between characters
    engine::Color mColor = engine::Color::White();
    std::vector<engine::SpriteQuad> mArrSprite;
    std::string mString;
    bool mInitialized = false;
    bool mIsVisible = true;
    engine::Vec2 mfScale{1, 1};
    float mfInversePTMRatio = 0.03125f;
    LabelTextAlignment mCurrentTextAlignment = LabelTextAlignment::Center;
    engine::Weak<CLabelAtlas> _labelAtlas;

    static CLabelAtlas& create(engine::Scene& scene, std::string _strValue,
                               engine::Weak<engine::SpriteQuadManager> _quadManager,
                               engine::Weak<SpriteAtlasDataHandler> _spriteAtlasDataHandler,
                               std::string _fontFileName, int _zOrder,
                               LabelTextAlignment _alignment = LabelTextAlignment::Center);
    void init(std::string _strValue, engine::Weak<engine::SpriteQuadManager> _quadManager,
              engine::Weak<SpriteAtlasDataHandler> _spriteAtlasDataHandler,
              std::string _fontFileName, int _zOrder, LabelTextAlignment _alignment);
    // The set-up of a label placed in a scene.
    void init();

    void setString(std::string strValue);
    void addSpriteAt(std::size_t _index);
    void setSpacing(float _space);
    void setPosition(engine::Vec3 position);
    void addParent(engine::SceneObject& object);
    void setVisible(bool visible);
    bool isVisible();
    void changeSprite(std::string _fontFileName);
    void setScale(float scale) { setScale({scale, scale}); }
    void setScale(engine::Vec2 scale);
    engine::Vec2 getScale();
    engine::Color getLabelColor();
    // Recolours every glyph quad.
    void setLabelColor(engine::Color labelColor);
    void destroyLabel();
    const LoadedSpriteDataParams* getSpriteDataParamWithName(std::string_view p_filename);

  protected:
    void OnStart() override;

  private:
    // The label at the end of the `_labelAtlas` chain: the one that draws.
    CLabelAtlas& drawing();
    void removeGlyphs();
};

}  // namespace framework
