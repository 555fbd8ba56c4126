// The booth's questions, one per video, read from the content folder's
// "videobooth/Questions.json" (an organiser's own file replaces the built-in one): each names
// its video by its title, as the catalogue's "description" gives it. A video without a
// question (an organiser's upload) has none to ask.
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

struct VideoQuestion {
    std::string video;  // the video's title
    std::string question;
    std::vector<std::string> answers;  // two to four
    int correct = 0;                   // index into answers
};

class VideoQuestions {
  public:
    static constexpr const char* kResourceName = "videobooth/Questions";
    static constexpr std::size_t kMaxAnswers = 4;

    // Empty, with a log line, when the file is missing or holds nothing that can be asked.
    static VideoQuestions Load(const engine::Resources& resources, engine::Log& log);
    static std::optional<VideoQuestions> Parse(std::string_view json, engine::Log& log);

    const VideoQuestion* For(std::string_view video) const;
    std::size_t Size() const { return questions_.size(); }

  private:
    std::vector<VideoQuestion> questions_;
};

}  // namespace fairo
