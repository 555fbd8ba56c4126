// The quiz's question bank, authored as the JSON resource "TriviaQuestionsDB/QuestionBank":
// {"questions": [{"question": ..., "options": [...], "answer": ..., "image": ...}, ...]}.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "trivia/Question.h"

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace fairo {

struct QuestionDataBase {
    static constexpr std::string_view kResourceName = "TriviaQuestionsDB/QuestionBank";

    std::vector<Question> Questions;

    // Read through the resources, so that a content folder may bring its own bank. None, with a
    // log line, when the resource is missing or not a bank. Records without a
    // question text or without options cannot be asked and are left out, each with a log line.
    static std::optional<QuestionDataBase> Load(const engine::Resources& resources,
                                                engine::Log& log);
    static std::optional<QuestionDataBase> Parse(std::string_view json, engine::Log& log);
};

}  // namespace fairo
