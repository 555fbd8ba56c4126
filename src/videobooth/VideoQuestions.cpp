/*
 * Turns a JSON list of quiz questions into records that are looked up by video title. Load finds
 * the resource and hands its text to Parse, which drops each record that fails its checks. For can
 * therefore return only questions with a title, a text and a correct index that lies inside the
 * answers.
 */
#include "videobooth/VideoQuestions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/JsonNode.h"

namespace fairo {

VideoQuestions VideoQuestions::Load(const engine::Resources& resources, engine::Log& log) {
    auto loaded = resources.Load<VideoQuestions>(
        kResourceName, "json", log,
        [](const std::filesystem::path& file,
           engine::Log& fileLog) -> std::optional<VideoQuestions> {
            const auto text = engine::ReadTextFile(file);
            if (!text) {
                fileLog.Error("Cannot read the video questions " + file.string());
                return std::nullopt;
            }
            return Parse(*text, fileLog);
        });
    // An unreadable file or refused text ends as an empty set, so callers need no error path: For
    // then answers null for every title.
    return loaded ? std::move(*loaded) : VideoQuestions();
}

std::optional<VideoQuestions> VideoQuestions::Parse(std::string_view json, engine::Log& log) {
    const auto document = engine::JsonNode::Parse(json);
    // Text that does not parse is replaced by a default node, so the one array check below covers
    // both cases.
    const engine::JsonNode records = document ? (*document)["questions"] : engine::JsonNode();
    if (!records.IsArray()) {
        log.Error("The video questions hold no list of questions");
        return std::nullopt;
    }
    VideoQuestions questions;
    for (std::size_t i = 0; i < records.Size(); ++i) {
        const engine::JsonNode record = records[i];
        VideoQuestion question{.video = record["video"].AsString(),
                               .question = record["question"].AsString(),
                               .answers = {},
                               .correct = record["correct"].AsInt()};
        const engine::JsonNode answers = record["answers"];
        for (std::size_t k = 0; answers.IsArray() && k < answers.Size(); ++k)
            question.answers.push_back(answers[k].AsString());
        // With three answers, correct may be 0, 1 or 2, and 3 fails. The upper limit matches the
        // panel's Options array, which has one slot per possible answer.
        const bool askable = !question.video.empty() && !question.question.empty() &&
                             question.answers.size() >= 2 &&
                             question.answers.size() <= kMaxAnswers && question.correct >= 0 &&
                             question.correct < static_cast<int>(question.answers.size());
        // A bad record costs only itself. The logged number is its position in the file, counted
        // from 0, not in questions_.
        if (!askable) {
            log.Warning("Video question " + std::to_string(i) + " cannot be asked");
            continue;
        }
        questions.questions_.push_back(std::move(question));
    }
    return questions;
}

const VideoQuestion* VideoQuestions::For(std::string_view video) const {
    // The match is exact, case included, and the first of two records with the same title wins.
    // The pointer leads into questions_, so it must not outlive this object.
    const auto it = std::ranges::find(questions_, video, &VideoQuestion::video);
    return it == questions_.end() ? nullptr : &*it;
}

}  // namespace fairo
