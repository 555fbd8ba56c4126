// Runs a parsed script against a runtime, one frame at a time: the shell calls Advance before
// each frame, and the runner feeds input, inspects the scene and prints what was asked until a
// command needs the next frame. What `fill` and `type` enter is never printed or logged; a text
// that is printed is one line, its control characters escaped (OneLine).
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/ScriptParser.h"
#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace fairo {

// Saves the screen, or only the area given (screen pixels, origin bottom left), to the file.
using ShotFunction =
    std::function<void(const std::filesystem::path&, const std::optional<engine::Rect>& area)>;

class ScriptRunner {
  public:
    // `credentialKeys` are keys that `set` refuses (secrets are never set by a script); keys the
    // credential store already holds are refused as well.
    ScriptRunner(engine::Runtime& runtime, std::vector<ScriptCommand> commands, std::ostream& out,
                 ShotFunction shot, std::set<std::string> credentialKeys = {});

    // Runs commands until one waits for a frame. Returns false once the script has ended.
    // Throws ScriptError ("line N: command: reason") when a command fails.
    bool Advance();
    bool Finished() const { return steps_.empty() && next_ == commands_.size(); }

  private:
    enum class StepResult {
        Next,    // done; go on to the next step in this frame
        Yield,   // done; the next step runs after a frame
        Repeat,  // not done; run this step again after a frame
    };
    using Step = std::function<StepResult()>;

    // Queues the steps of one command.
    void Expand(const script::Wait& wait);
    void Expand(const script::Frames& frames);
    void Expand(const script::Pointer& pointer);
    void Expand(const script::Click& click);
    void Expand(const script::Type& type);
    void Expand(const script::Fill& fill);
    void Expand(const script::KeyPress& key);
    void Expand(const script::Shot& shot);
    void Expand(const script::Where& where);
    void Expand(const script::Print& print);
    void Expand(const script::Controls&);
    void Expand(const script::Labels&);
    void Expand(const script::SceneName&);
    void Expand(const script::Store& store);
    void Expand(const script::Set& set);
    void Expand(const script::Tilt& tilt);
    void Expand(const script::Wheel& wheel);
    void Expand(const script::Await& await);
    // Lets the app run for that many seconds of unscaled time, counted from the step's first run.
    void ThenWait(double seconds);
    void Print(const std::string& name);
    void PrintStore(const std::string& key);
    void SetPreference(const script::Set& set);
    void Then(Step step) { steps_.push_back(std::move(step)); }
    // Queues a step that is done as soon as it runs: the next one follows in the same frame.
    void ThenAtOnce(std::function<void()> action) {
        Then([action = std::move(action)] {
            action();
            return StepResult::Next;
        });
    }

    engine::Runtime& runtime_;
    std::vector<ScriptCommand> commands_;
    std::ostream& out_;
    ShotFunction shot_;
    std::set<std::string> credentialKeys_;
    std::size_t next_ = 0;
    const ScriptCommand* current_ = nullptr;
    std::deque<Step> steps_;
};

}  // namespace fairo
