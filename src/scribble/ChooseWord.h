// The drawer's word choice: each time its panel is shown it offers three words of the list,
// each drawn on its own so that one may come twice; clicking one hands it to the match.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "scribble/WordsBank.h"

namespace engine {
class Label;
}

namespace fairo {

class MultiplayerManager;

class ChooseWord : public engine::Component {
  public:
    static constexpr int kSuggestions = 3;

    WordsBank wordsBank;
    // The captions of the three clickable words.
    std::vector<engine::Weak<engine::Label>> WordSuggestions;
    engine::Weak<MultiplayerManager> multiplayer;

    // A suggestion was clicked: its text becomes the turn's word.
    void OnClickWord(const engine::Label& word);

  protected:
    void OnEnable() override;

  private:
    void ShowSuggestions();
};

}  // namespace fairo
