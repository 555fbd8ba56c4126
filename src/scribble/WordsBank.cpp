/*
 * Turns a JSON text into the list of drawable words. Load passes Parse to the resource loader as
 * its callback and alone turns an empty list into none, so a direct caller of Parse can receive a
 * bank without words.
 */
#include "scribble/WordsBank.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/JsonNode.h"

namespace fairo {

std::optional<WordsBank> WordsBank::Load(const engine::Resources& resources, engine::Log& log) {
    return resources.LoadText<WordsBank>(
        kResourceName, "json", log,
        [](std::string_view text, engine::Log& fileLog) -> std::optional<WordsBank> {
            auto bank = Parse(text, fileLog);
            if (bank && bank->Allwords.empty()) {
                fileLog.Error("The word list holds no word to draw");
                return std::nullopt;
            }
            return bank;
        });
}

std::optional<WordsBank> WordsBank::Parse(std::string_view json, engine::Log& log) {
    const auto document = engine::JsonNode::Parse(json);
    const engine::JsonNode words = document ? (*document)["Allwords"] : engine::JsonNode();
    if (!words.IsArray()) {
        log.Error("The word list holds no list \"Allwords\"");
        return std::nullopt;
    }
    WordsBank bank;
    for (std::size_t i = 0; i < words.Size(); ++i) {
        std::string word = words[i].IsString() ? words[i].AsString() : std::string();
        // all_of is true for an empty string, so this one test drops "", "   " and entries that
        // are not texts, which became empty above, while "ferris wheel" passes.
        if (std::ranges::all_of(word, [](char c) { return c == ' '; })) {
            log.Warning("Entry " + std::to_string(i) + " of the word list is not a word");
            continue;
        }
        bank.Allwords.push_back(std::move(word));
    }
    return bank;
}

}  // namespace fairo
