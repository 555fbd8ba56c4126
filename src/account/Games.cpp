/*
 * Converts between a game and the name the server uses for it. The reverse lookup compares whole
 * names, case included, so "trivia" finds no game and gives nullopt, not a default.
 */
#include "account/Games.h"

namespace fairo {

std::string_view GameName(Games game) {
    switch (game) {
        case Games::Trivia:
            return "Trivia";
        case Games::VeduRodo:
            return "VeduRodo";
        case Games::VideoBooth:
            return "VideoBooth";
        case Games::Scribble:
            return "Scribble";
        case Games::Zador:
            return "Zador";
        case Games::LuckyDraw:
            return "LuckyDraw";
    }
    return {};
}

std::optional<Games> GameFromName(std::string_view name) {
    for (const Games game : kAllGames)
        if (GameName(game) == name)
            return game;
    return std::nullopt;
}

}  // namespace fairo
