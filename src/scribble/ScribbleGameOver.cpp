/*
 * Turns a score table into result lines: the old lines are retired, a copy of the table is sorted,
 * and one templated line is built per entry.
 */
#include "scribble/ScribbleGameOver.h"

#include <algorithm>

#include "account/FairoScenes.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Label.h"
#include "scribble/ListRows.h"

namespace fairo {

void ScribbleGameOver::Populate(const ScoreTable& scores) {
    engine::SceneObject* container = Container.Get();
    if (!container || !Template)
        return;
    // Hidden at once, so that the new lines' names are the only ones found this frame.
    for (engine::SceneObject* old : std::vector(container->Children())) {
        // The loop walks a copy of the child list, so removing lines cannot disturb it.
        old->SetActive(false);
        GetRuntime().Destroy(*old);
    }
    ScoreTable ranking = scores;
    // Stable, so equal scores keep their table order: Ann 50, Bob 80, Cid 50 becomes Bob, Ann,
    // Cid, numbered 0, 1, 2.
    std::ranges::stable_sort(ranking, std::greater<>(), &ScoreTable::value_type::second);
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        engine::SceneObject& line = GetScene().Instantiate(Template, {}, container);
        line.SetName("Result" + std::to_string(i));
        PlaceRow(line, static_cast<int>(i), lineHeight);
        if (auto* label = line.GetComponentInChildren<engine::Label>())
            label->text = std::to_string(i) + ". " + ranking[i].first + "    " +
                          std::to_string(ranking[i].second);
    }
}

void ScribbleGameOver::OnClickHomeButton() {
    GetRuntime().LoadScene(FairoScenes::Home);
}

}  // namespace fairo
