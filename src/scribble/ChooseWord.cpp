#include "scribble/ChooseWord.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Label.h"
#include "scribble/MultiplayerManager.h"

namespace fairo {

void ChooseWord::OnEnable() {
    ShowSuggestions();
}

void ChooseWord::ShowSuggestions() {
    const auto& words = wordsBank.Allwords;
    if (words.empty())
        return;
    // The runtime's generator, not one reseeded from the wall clock: repeatable runs stay
    // repeatable, and two drawers choosing in the same second are not offered the same words.
    engine::Random& random = GetRuntime().GetRandom();
    for (const auto& suggestion : WordSuggestions)
        if (engine::Label* label = suggestion.Get())
            label->text = words[random.Range(0, static_cast<int>(words.size()))];
}

void ChooseWord::OnClickWord(const engine::Label& word) {
    if (MultiplayerManager* match = multiplayer.Get())
        match->WordChoosen(word.text);
}

}  // namespace fairo
