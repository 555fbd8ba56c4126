// Authored content read by resource name: "TriviaQuestionsDB/QuestionBank" names
// assets/TriviaQuestionsDB/QuestionBank.<extension>. Names are relative and may not climb out
// of the assets folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace engine {

class Runtime;

class Resources : public Service {
  public:
    explicit Resources(Runtime& runtime);
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    // The file of a resource, if it exists. `extension` has no dot ("json", "png").
    std::optional<std::filesystem::path> Find(std::string_view name,
                                              std::string_view extension) const;
    std::optional<std::string> LoadText(std::string_view name, std::string_view extension) const;
    // The width and height in pixels of the PNG picture of a resource name ("hub/map"), read
    // from its header; none when the file is missing or no PNG.
    std::optional<Vec2> PictureSize(std::string_view name) const;
    const std::filesystem::path& Root() const { return root_; }

  private:
    std::filesystem::path root_;
};

// True for a name made of plain relative path segments (no "..", no leading slash).
bool IsSafeResourceName(std::string_view name);

}  // namespace engine
