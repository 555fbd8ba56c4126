// The mini-games as score reports name them. The server counts them from 1 ("games" = value
// plus one) and names them back in "game_name" by the enumerator's own name.
#pragma once

#include <optional>
#include <string_view>

namespace fairo {

enum class Games {
    Trivia = 0,
    VeduRodo = 1,
    VideoBooth = 2,
    Scribble = 3,
    Zador = 4,
    LuckyDraw = 5
};

inline constexpr Games kAllGames[] = {Games::Trivia,   Games::VeduRodo, Games::VideoBooth,
                                      Games::Scribble, Games::Zador,    Games::LuckyDraw};

// The "games" form value.
constexpr int WireNumber(Games game) {
    return static_cast<int>(game) + 1;
}
// "Trivia", "VeduRodo", "VideoBooth", "Scribble", "Zador", "LuckyDraw".
std::string_view GameName(Games game);
std::optional<Games> GameFromName(std::string_view name);

}  // namespace fairo
