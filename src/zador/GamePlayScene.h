// One play of Zad Or: it builds the chosen place, hands the player one waste item after another
// in a shuffled order with a recycling fact for each, and draws the wind for each item (unless
// crazy mode draws it by the clock). The bins and the floor judge where an item lands.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "framework/SceneBase.h"

namespace engine {
class Runtime;
}

namespace fairo {

class WindManager;

class GamePlayScene : public framework::SceneBase {
  public:
    // Seconds from the start to the first item.
    static constexpr float kFirstItemDelay = 0.5f;

    static GamePlayScene* Instance(engine::Runtime& runtime);

    std::vector<engine::Template> mEnvironmentTemplates;
    std::vector<engine::Template> mTrashCanTemplates;
    // The items: each one's object name is shown to the player and its tag is its waste class.
    std::vector<engine::Template> mPaperBallTemplates;
    // Recycling facts per waste class.
    std::vector<std::string> metal, waste, paper, plastic;
    // Where each item waits to be thrown: low in the middle of the view.
    engine::Vec3 mPaperBallPosition{0, 0.8f, -3};
    engine::Weak<WindManager> mWindManager;
    engine::Weak<engine::SceneObject> mPaperBallObject;
    int i = 0;

    void createNewPaperBall();
    void RandomiseData();
    // Shows a fact of the item's waste class.
    void setinfo(const std::string& tag);

  protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace fairo
