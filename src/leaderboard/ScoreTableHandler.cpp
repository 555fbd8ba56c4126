/*
 * Writes a row's name and score into its labels, skipping a label whose weak reference is empty.
 */
#include "leaderboard/ScoreTableHandler.h"

#include "engine/ui/Label.h"

namespace fairo {

void ScoreTableHandler::Show(std::string name, std::string score) {
    if (engine::Label* label = userName.Get())
        label->text = std::move(name);
    if (engine::Label* label = Score.Get())
        label->text = std::move(score);
}

}  // namespace fairo
