// Authored content read by resource name: "TriviaQuestionsDB/QuestionBank" names
// assets/TriviaQuestionsDB/QuestionBank.<extension>. Names are relative and may not climb out
// of their folder.
//
// An organiser's content folder, when the runtime has one, replaces built-in files: a file there
// of the same relative name is read instead. One that is present but does not load (unreadable,
// not what its reader expects) gives one log line naming it, and the built-in file is read.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace engine {

class Runtime;

// The whole file as bytes, or none when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

class Resources : public Service {
  public:
    explicit Resources(Runtime& runtime);
    // `content` empty: nothing is replaced.
    explicit Resources(std::filesystem::path root, std::filesystem::path content = {})
        : root_(std::move(root)), content_(std::move(content)) {}

    // The file a resource is read from, the content folder's first, if either exists; nothing
    // checks that it loads. `extension` has no dot ("json", "png").
    std::optional<std::filesystem::path> Find(std::string_view name,
                                              std::string_view extension) const;

    // Reads a resource with `load`, which returns none (having logged why to the log it is
    // given) for a file it cannot use: the content folder's replacement if it loads, else the
    // built-in file. None, with a log line, when neither exists.
    template <class T, class Loader>
    std::optional<T> Load(std::string_view name, std::string_view extension, Log& log,
                          Loader&& load) const {
        std::optional<T> value;
        LoadFirst(name, extension, log, [&](const std::filesystem::path& file, Log& fileLog) {
            value = load(file, fileLog);
            return value.has_value();
        });
        return value;
    }

    // The width and height in pixels of the PNG picture of a resource name ("hub/map"), read
    // from its header; none when the file is missing or no PNG.
    std::optional<Vec2> PictureSize(std::string_view name) const;

    // Load for a text resource: the file's text goes to `parse`, which returns none (having
    // logged why) for a text it cannot use.
    template <class T, class Parser>
    std::optional<T> LoadText(std::string_view name, std::string_view extension, Log& log,
                              Parser&& parse) const {
        return Load<T>(name, extension, log,
                       [&](const std::filesystem::path& file, Log& fileLog) -> std::optional<T> {
                           const auto text = ReadTextFile(file);
                           if (!text) {
                               fileLog.Error("Cannot read " + file.string());
                               return std::nullopt;
                           }
                           return parse(*text, fileLog);
                       });
    }

    const std::filesystem::path& Root() const { return root_; }

  private:
    using Attempt = std::function<bool(const std::filesystem::path& file, Log& log)>;
    void LoadFirst(std::string_view name, std::string_view extension, Log& log,
                   const Attempt& attempt) const;

    std::filesystem::path root_;
    std::filesystem::path content_;
};

// True for a name made of plain relative path segments (no "..", no leading slash).
bool IsSafeResourceName(std::string_view name);

}  // namespace engine
