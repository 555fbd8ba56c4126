/*
 * Builds the list of askable questions from JSON. Load runs Parse inside the resource loader and
 * rejects a bank left empty, whereas Parse itself returns such a bank as a valid result.
 */
#include "trivia/QuestionDataBase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/JsonNode.h"

namespace fairo {

std::optional<QuestionDataBase> QuestionDataBase::Load(const engine::Resources& resources,
                                                       engine::Log& log) {
    return resources.LoadText<QuestionDataBase>(
        kResourceName, "json", log,
        [](std::string_view text, engine::Log& fileLog) -> std::optional<QuestionDataBase> {
            auto bank = Parse(text, fileLog);
            if (bank && bank->Questions.empty()) {
                fileLog.Error("The question bank holds no question that can be asked");
                return std::nullopt;
            }
            return bank;
        });
}

std::optional<QuestionDataBase> QuestionDataBase::Parse(std::string_view json, engine::Log& log) {
    const auto document = engine::JsonNode::Parse(json);
    // A text that does not parse becomes a default node, so it ends in the same error as a
    // document without the list.
    const engine::JsonNode records = document ? (*document)["questions"] : engine::JsonNode();
    if (!records.IsArray()) {
        log.Error("The question bank holds no list of questions");
        return std::nullopt;
    }
    QuestionDataBase bank;
    for (std::size_t i = 0; i < records.Size(); ++i) {
        const engine::JsonNode record = records[i];
        const engine::JsonNode options = record["options"];
        // The empty Options replaces the four blank entries a Question has by default; otherwise
        // the texts pushed below would start at index 4.
        Question question{.QuestionText = record["question"].AsString(),
                          .QuestionImage = record["image"].AsString(),
                          .Options = {},
                          .CorrectAnswer = record["answer"].AsString()};
        for (std::size_t k = 0; k < options.Size() && options.IsArray(); ++k)
            question.Options.push_back(options[k].AsString());
        // The picture is optional and not tested. The number logged is the place in the JSON list,
        // counted from 0, not the place in the bank.
        if (question.QuestionText.empty() || question.Options.empty()) {
            log.Warning("Question " + std::to_string(i) + " of the bank cannot be asked");
            continue;
        }
        bank.Questions.push_back(std::move(question));
    }
    return bank;
}

}  // namespace fairo
