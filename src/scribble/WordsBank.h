// The words a drawer picks from, authored as the JSON resource "Scribble/WordsBank":
// {"Allwords": ["apple", "ferris wheel", ...]}. Words keep their case and inner blanks; a guess
// is compared without case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace fairo {

struct WordsBank {
    static constexpr std::string_view kResourceName = "Scribble/WordsBank";

    std::vector<std::string> Allwords;

    // Read through the resources, so that a content folder may bring its own list. None, with a
    // log line, when the resource is missing or holds no word. Entries that are not texts, or
    // are empty or only blanks, cannot be drawn and are left out.
    static std::optional<WordsBank> Load(const engine::Resources& resources, engine::Log& log);
    static std::optional<WordsBank> Parse(std::string_view json, engine::Log& log);
};

}  // namespace fairo
