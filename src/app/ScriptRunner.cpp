/*
 * Plays parsed commands as a queue of small steps that share the frames with the running app.
 * Advance takes the next command when the queue is empty, lets the matching Expand overload queue
 * its steps, and runs them until one asks for a frame. Expand itself only queues: objects are
 * looked up and output is written when a step runs, so that a step sees the scene as the earlier
 * ones left it. Steps that last several frames keep their state in shared pointers captured by
 * their lambdas. A ScriptError from a step ends the whole script.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <variant>

#include "app/IntoViewDrag.h"
#include "app/SceneQuery.h"
#include "app/ScriptText.h"
#include "engine/core/Runtime.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace fairo {

// The runtime and the output stream are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(engine::Runtime& runtime, std::vector<ScriptCommand> commands,
                           std::ostream& out, ShotFunction shot,
                           std::set<std::string> credentialKeys)
    : runtime_(runtime),
      commands_(std::move(commands)),
      out_(out),
      shot_(std::move(shot)),
      credentialKeys_(std::move(credentialKeys)) {}

// Commands that need no frame run one after another within a single call. For a tap, the first
// call presses and returns true, and the second releases and returns true; the third goes on with
// the next command.
bool ScriptRunner::Advance() {
    try {
        while (true) {
            if (steps_.empty()) {
                if (next_ == commands_.size())
                    return false;
                // The pointer stays valid because commands_ is not changed after construction. The
                // failure message below needs it for the line and the verb.
                current_ = &commands_[next_++];
                std::visit([this](const auto& arguments) { Expand(arguments); },
                           current_->arguments);
                continue;
            }
            // The step runs while still in the queue and is removed only after it returns, since
            // its captures live in that element. Repeat leaves it at the front for the next call.
            const StepResult result = steps_.front()();
            if (result == StepResult::Repeat)
                return true;
            steps_.pop_front();
            if (result == StepResult::Yield)
                return true;
        }
    } catch (const ScriptError& e) {
        // Emptying the queue and skipping the remaining commands makes Finished true, so a later
        // Advance returns false instead of resuming after the failure.
        steps_.clear();
        next_ = commands_.size();
        throw ScriptError("line " + std::to_string(current_->line) + ": " + current_->verb + ": " +
                          e.what());
    }
}

void ScriptRunner::ThenWait(double seconds) {
    // Empty until the step first runs. It is shared because a Step is a copyable std::function,
    // and copies must see the same deadline.
    auto deadline = std::make_shared<std::optional<double>>();
    Then([this, deadline, seconds] {
        const double now = runtime_.GetClock().UnscaledTime();
        if (!*deadline)
            *deadline = now + seconds;
        // A first run at 12.0 with 1.5 seconds sets 13.5, and the first frame at or past that goes
        // on. With 0 seconds the step is done at once.
        return now < **deadline ? StepResult::Repeat : StepResult::Next;
    });
}

void ScriptRunner::Expand(const script::Wait& wait) {
    ThenWait(wait.seconds);
}

void ScriptRunner::Expand(const script::Frames& frames) {
    auto left = std::make_shared<int>(frames.count);
    // With a count of 2, the first two runs find 2 and 1 and repeat; the third finds 0 and goes
    // on, so two frames have passed. A count of 0 lets none pass.
    Then([left] { return (*left)-- > 0 ? StepResult::Repeat : StepResult::Next; });
}

void ScriptRunner::Expand(const script::Pointer& pointer) {
    using Action = script::Pointer::Action;
    engine::Input& input = runtime_.GetInput();
    const engine::Vec2 point = pointer.point;
    // A tap matches this branch and the release branch below. Each step yields, so the app gets a
    // frame with the pointer down in between.
    if (pointer.action == Action::Tap || pointer.action == Action::Press)
        Then([&input, point] {
            input.PressPointer(point);
            return StepResult::Yield;
        });
    if (pointer.action == Action::Move)
        Then([&input, point] {
            input.MovePointer(point);
            return StepResult::Yield;
        });
    if (pointer.action == Action::Tap || pointer.action == Action::Release)
        Then([&input, point] {
            input.ReleasePointer(point);
            return StepResult::Yield;
        });
}

void ScriptRunner::Expand(const script::Click& click) {
    // The point is found when the press is made, and the release lands where the press did.
    auto point = std::make_shared<engine::Vec2>();
    engine::Input& input = runtime_.GetInput();
    auto drag = std::make_shared<IntoViewDrag>(runtime_, click.name);
    // Once the object is in view the press follows in the same frame, before the view can move
    // again.
    Then([drag] { return drag->Step() ? StepResult::Next : StepResult::Repeat; });
    // The object is looked up again by name, as frames may have passed during the drag and the
    // scene may have changed.
    Then([this, &input, name = click.name, point] {
        *point = PressPoint(runtime_, FindOne(runtime_, name), name);
        input.PressPointer(*point);
        return StepResult::Yield;
    });
    // The press has already yielded a frame, so the hold is counted from the frame after it.
    if (click.holdSeconds > 0)
        ThenWait(click.holdSeconds);
    Then([&input, point] {
        input.ReleasePointer(*point);
        return StepResult::Yield;
    });
}

void ScriptRunner::Expand(const script::Type& type) {
    Then([this, text = type.text] {
        // Checked when the step runs, after earlier clicks had their frame to move the focus.
        if (!runtime_.GetService<engine::UiSystem>().FocusedField())
            throw ScriptError("no text field has the focus (click or fill one first)");
        runtime_.GetInput().TypeText(text);
        return StepResult::Yield;
    });
}

void ScriptRunner::Expand(const script::Fill& fill) {
    Then([this, fill] {
        engine::SceneObject& object = FindOne(runtime_, fill.name);
        auto* field = object.GetComponent<engine::TextField>();
        // The message names the object but leaves out the text, which must not be printed.
        if (!field)
            throw ScriptError("\"" + fill.name + "\" is not a text field");
        runtime_.GetService<engine::UiSystem>().Focus(field);
        field->SetText(fill.text);
        return StepResult::Yield;
    });
}

void ScriptRunner::Expand(const script::KeyPress& press) {
    engine::Input& input = runtime_.GetInput();
    // Press and release are separate steps with a frame between them, so the app can see the key
    // held.
    Then([&input, key = press.key] {
        input.PressKey(key);
        return StepResult::Yield;
    });
    Then([&input, key = press.key] {
        input.ReleaseKey(key);
        return StepResult::Yield;
    });
}

void ScriptRunner::Expand(const script::Wheel& wheel) {
    engine::Input& input = runtime_.GetInput();
    Then([&input, wheel] {
        input.TurnWheel(wheel.point, wheel.steps);
        return StepResult::Yield;
    });
}

void ScriptRunner::Expand(const script::Tilt& tilt) {
    ThenAtOnce([this, acceleration = tilt.acceleration] {
        runtime_.GetInput().SetAcceleration(acceleration);
    });
}

void ScriptRunner::Expand(const script::Shot& shot) {
    // The rectangle is measured when the shot is taken, without waiting for a frame, so it matches
    // the object's current place.
    ThenAtOnce([this, shot] {
        if (shot.name.empty())
            shot_(shot.file, std::nullopt);
        else
            shot_(shot.file, engine::ScreenRectOf(FindOne(runtime_, shot.name)));
    });
}

void ScriptRunner::Expand(const script::Where& where) {
    ThenAtOnce([this, name = where.name] {
        const engine::Rect r = engine::ScreenRectOf(FindOne(runtime_, name));
        // Prints x, y, width and height, rounded to the nearest whole pixel with halves away from
        // zero: 10.4 20.5 100 30 becomes 10 21 100 30.
        out_ << std::lround(r.x) << ' ' << std::lround(r.y) << ' ' << std::lround(r.width) << ' '
             << std::lround(r.height) << std::endl;
    });
}

void ScriptRunner::Expand(const script::Print& print) {
    ThenAtOnce([this, name = print.name] { Print(name); });
}

void ScriptRunner::Expand(const script::Controls&) {
    ThenAtOnce([this] {
        for (const engine::SceneObject* o : runtime_.GetService<engine::UiSystem>().Controls())
            out_ << o->Name() << '\n';
        out_.flush();
    });
}

void ScriptRunner::Expand(const script::Labels&) {
    ThenAtOnce([this] {
        // Objects without a text are left out, while one whose text is empty still prints its name
        // and the equals sign.
        for (const engine::SceneObject* o : runtime_.GetService<engine::UiSystem>().DrawOrder())
            if (const auto text = TextShownBy(*o))
                out_ << o->Name() << '=' << OneLine(*text) << '\n';
        out_.flush();
    });
}

void ScriptRunner::Expand(const script::SceneName&) {
    ThenAtOnce([this] { out_ << runtime_.CurrentScene().Name() << std::endl; });
}

void ScriptRunner::Expand(const script::Store& store) {
    ThenAtOnce([this, key = store.key] { PrintStore(key); });
}

void ScriptRunner::Expand(const script::Set& set) {
    ThenAtOnce([this, set] { SetPreference(set); });
}

void ScriptRunner::Expand(const script::Await& await) {
    auto deadline = std::make_shared<std::optional<double>>();
    Then([this, await, deadline] {
        // A scene that has just loaded gets one frame to start its components first.
        if (await.scene && runtime_.CurrentScene().Name() == await.name)
            return StepResult::Yield;
        // Several matches are enough here, unlike in FindOne, which refuses them.
        if (!await.scene && !FindActive(runtime_, await.name).empty())
            return StepResult::Next;
        const double now = runtime_.GetClock().UnscaledTime();
        if (!*deadline)
            *deadline = now + await.timeoutSeconds;
        // The condition is tested before the deadline, so something that appears in the last frame
        // still counts. A timeout of 0 fails on the first run unless the condition already holds.
        if (now >= **deadline) {
            const std::string what = await.scene ? "scene \"" + await.name + "\" is not current"
                                                 : "no active object named \"" + await.name + "\"";
            char waited[32];
            // %g writes 10 as "10 s" and 2.5 as "2.5 s", without the trailing zeros of
            // std::to_string.
            std::snprintf(waited, sizeof waited, "%g s", await.timeoutSeconds);
            throw ScriptError(what + " after " + waited + " (scene now \"" +
                              runtime_.CurrentScene().Name() + "\")");
        }
        return StepResult::Repeat;
    });
}

// The first component found decides what is printed: an object with both a toggle and a label
// prints on or off.
void ScriptRunner::Print(const std::string& name) {
    engine::SceneObject& object = FindOne(runtime_, name);
    if (const auto* field = object.GetComponent<engine::TextField>())
        out_ << OneLine(field->DisplayText()) << std::endl;
    else if (const auto* toggle = object.GetComponent<engine::Toggle>())
        out_ << (toggle->IsOn() ? "on" : "off") << std::endl;
    else if (const auto* label = object.GetComponent<engine::Label>())
        out_ << OneLine(label->text) << std::endl;
    else if (const auto text = TextShownBy(object))
        out_ << OneLine(*text) << std::endl;
    else
        throw ScriptError("\"" + name + "\" is not a label, text field or toggle");
}

// Prints one line in each case, empty for a key without a value. Credentials come first: a stored
// one shows only that it exists, and its value is not fetched.
void ScriptRunner::PrintStore(const std::string& key) {
    if (runtime_.GetService<engine::CredentialStore>().HasKey(key)) {
        out_ << "(secret)" << std::endl;
        return;
    }
    if (credentialKeys_.contains(key)) {
        out_ << std::endl;
        return;
    }
    auto& preferences = runtime_.GetService<engine::Preferences>();
    // Text is tested first, so GetInt is called only for keys that hold something else.
    if (preferences.HoldsText(key))
        out_ << OneLine(preferences.GetString(key)) << std::endl;
    else if (preferences.HasKey(key))
        out_ << preferences.GetInt(key) << std::endl;
    else
        out_ << std::endl;
}

void ScriptRunner::SetPreference(const script::Set& set) {
    // Both tests are needed: the set refuses known credential keys that have no value yet, the
    // store those it already holds. The check comes before either write.
    if (credentialKeys_.contains(set.key) ||
        runtime_.GetService<engine::CredentialStore>().HasKey(set.key))
        throw ScriptError("\"" + set.key + "\" is a credential; scripts cannot set credentials");
    auto& preferences = runtime_.GetService<engine::Preferences>();
    // `set level 3` arrives with a number and is stored as an integer; `set-text level 3` has none
    // and is stored as a string.
    if (set.number)
        preferences.SetInt(set.key, *set.number);
    else
        preferences.SetString(set.key, set.text);
}

}  // namespace fairo
