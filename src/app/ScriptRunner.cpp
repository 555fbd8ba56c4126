#include "app/ScriptRunner.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/IntoViewDrag.h"
#include "app/SceneQuery.h"
#include "engine/core/Runtime.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Preferences.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace fairo {

namespace {

constexpr double kDefaultAwaitSeconds = 10;

double ToNumber(const std::string& s) {
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

std::optional<int> WholeNumber(const std::string& s) {
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

engine::Key KeyNamed(const std::string& name) {
    if (name == "escape")
        return engine::Key::Escape;
    if (name == "enter")
        return engine::Key::Enter;
    if (name == "tab")
        return engine::Key::Tab;
    return engine::Key::Backspace;
}

// One output line per entry: line breaks inside a text are written as \n.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line.push_back(c);
    }
    return line;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Runtime& runtime, std::vector<ScriptCommand> commands,
                           std::ostream& out, ShotFunction shot,
                           std::set<std::string> credentialKeys)
    : runtime_(runtime),
      commands_(std::move(commands)),
      out_(out),
      shot_(std::move(shot)),
      credentialKeys_(std::move(credentialKeys)) {}

bool ScriptRunner::Advance() {
    try {
        while (true) {
            if (steps_.empty()) {
                if (next_ == commands_.size())
                    return false;
                current_ = &commands_[next_++];
                Expand(*current_);
                continue;
            }
            const StepResult result = steps_.front()();
            if (result == StepResult::Repeat)
                return true;
            steps_.pop_front();
            if (result == StepResult::Yield)
                return true;
        }
    } catch (const ScriptError& e) {
        steps_.clear();
        next_ = commands_.size();
        throw ScriptError("line " + std::to_string(current_->line) + ": " + current_->verb + ": " +
                          e.what());
    }
}

void ScriptRunner::Expand(const ScriptCommand& command) {
    const std::string& verb = command.verb;
    const auto& args = command.args;
    engine::Input& input = runtime_.GetInput();
    auto& ui = runtime_.GetService<engine::UiSystem>();

    if (verb == "wait") {
        auto deadline = std::make_shared<std::optional<double>>();
        const double seconds = ToNumber(args[0]);
        Then([this, deadline, seconds] {
            const double now = runtime_.GetClock().UnscaledTime();
            if (!*deadline)
                *deadline = now + seconds;
            return now < **deadline ? StepResult::Repeat : StepResult::Next;
        });
    } else if (verb == "frames") {
        auto left = std::make_shared<int>(*WholeNumber(args[0]));
        Then([left] { return (*left)-- > 0 ? StepResult::Repeat : StepResult::Next; });
    } else if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
        ExpandPointer(command);
    } else if (verb == "click") {
        ExpandClick(args[0], 0);
    } else if (verb == "hold") {
        ExpandClick(args[0], ToNumber(args[1]));
    } else if (verb == "type") {
        Then([&input, &ui, text = args[0]] {
            if (!ui.FocusedField())
                throw ScriptError("no text field has the focus (click or fill one first)");
            input.TypeText(text);
            return StepResult::Yield;
        });
    } else if (verb == "fill") {
        Then([this, &ui, name = args[0], text = args[1]] {
            engine::SceneObject& object = FindOne(runtime_, name);
            auto* field = object.GetComponent<engine::TextField>();
            if (!field)
                throw ScriptError("\"" + name + "\" is not a text field");
            ui.Focus(field);
            field->SetText(text);
            return StepResult::Yield;
        });
    } else if (verb == "key") {
        const engine::Key key = KeyNamed(args[0]);
        Then([&input, key] {
            input.PressKey(key);
            return StepResult::Yield;
        });
        Then([&input, key] {
            input.ReleaseKey(key);
            return StepResult::Yield;
        });
    } else if (verb == "shot") {
        Then([this, file = args[0]] {
            shot_(file);
            return StepResult::Next;
        });
    } else if (verb == "print") {
        Then([this, name = args[0]] {
            Print(name);
            return StepResult::Next;
        });
    } else if (verb == "controls") {
        Then([this, &ui] {
            for (const engine::SceneObject* o : ui.Controls()) out_ << o->Name() << '\n';
            out_.flush();
            return StepResult::Next;
        });
    } else if (verb == "labels") {
        Then([this, &ui] {
            for (const engine::SceneObject* o : ui.DrawOrder())
                if (const auto* label = o->GetComponent<engine::Label>();
                    label && label->IsActiveAndEnabled())
                    out_ << o->Name() << '=' << OneLine(label->text) << '\n';
            out_.flush();
            return StepResult::Next;
        });
    } else if (verb == "scene") {
        Then([this] {
            out_ << runtime_.CurrentScene().Name() << std::endl;
            return StepResult::Next;
        });
    } else if (verb == "store") {
        Then([this, key = args[0]] {
            PrintStore(key);
            return StepResult::Next;
        });
    } else if (verb == "set" || verb == "set-text") {
        Then([this, key = args[0], value = args[1], asText = verb == "set-text"] {
            SetPreference(key, value, asText);
            return StepResult::Next;
        });
    } else if (verb == "await" || verb == "await-scene") {
        ExpandAwait(command, verb == "await-scene");
    }
}

void ScriptRunner::ExpandPointer(const ScriptCommand& command) {
    const engine::Vec2 point{static_cast<float>(ToNumber(command.args[0])),
                             static_cast<float>(ToNumber(command.args[1]))};
    engine::Input& input = runtime_.GetInput();
    const std::string& verb = command.verb;
    if (verb == "tap" || verb == "press")
        Then([&input, point] {
            input.PressPointer(point);
            return StepResult::Yield;
        });
    if (verb == "move")
        Then([&input, point] {
            input.MovePointer(point);
            return StepResult::Yield;
        });
    if (verb == "tap" || verb == "release")
        Then([&input, point] {
            input.ReleasePointer(point);
            return StepResult::Yield;
        });
}

void ScriptRunner::ExpandClick(const std::string& name, double holdSeconds) {
    // The point is found when the press is made, and the release lands where the press did.
    auto point = std::make_shared<engine::Vec2>();
    engine::Input& input = runtime_.GetInput();
    auto drag = std::make_shared<IntoViewDrag>(runtime_, name);
    Then([drag] { return drag->Step() ? StepResult::Next : StepResult::Repeat; });
    Then([this, &input, name, point] {
        *point = PressPoint(runtime_, FindOne(runtime_, name), name);
        input.PressPointer(*point);
        return StepResult::Yield;
    });
    if (holdSeconds > 0) {
        auto deadline = std::make_shared<std::optional<double>>();
        Then([this, deadline, holdSeconds] {
            const double now = runtime_.GetClock().UnscaledTime();
            if (!*deadline)
                *deadline = now + holdSeconds;
            return now < **deadline ? StepResult::Repeat : StepResult::Next;
        });
    }
    Then([&input, point] {
        input.ReleasePointer(*point);
        return StepResult::Yield;
    });
}

void ScriptRunner::ExpandAwait(const ScriptCommand& command, bool scene) {
    const std::string target = command.args[0];
    const double timeout =
        command.args.size() > 1 ? ToNumber(command.args[1]) : kDefaultAwaitSeconds;
    auto deadline = std::make_shared<std::optional<double>>();
    Then([this, target, timeout, scene, deadline] {
        // A scene that has just loaded gets one frame to start its components first.
        if (scene && runtime_.CurrentScene().Name() == target)
            return StepResult::Yield;
        if (!scene && !FindActive(runtime_, target).empty())
            return StepResult::Next;
        const double now = runtime_.GetClock().UnscaledTime();
        if (!*deadline)
            *deadline = now + timeout;
        if (now >= **deadline) {
            const std::string what = scene ? "scene \"" + target + "\" is not current"
                                           : "no active object named \"" + target + "\"";
            char waited[32];
            std::snprintf(waited, sizeof waited, "%g s", timeout);
            throw ScriptError(what + " after " + waited + " (scene now \"" +
                              runtime_.CurrentScene().Name() + "\")");
        }
        return StepResult::Repeat;
    });
}

void ScriptRunner::Print(const std::string& name) {
    engine::SceneObject& object = FindOne(runtime_, name);
    if (const auto* field = object.GetComponent<engine::TextField>())
        out_ << OneLine(field->DisplayText()) << std::endl;
    else if (const auto* toggle = object.GetComponent<engine::Toggle>())
        out_ << (toggle->IsOn() ? "on" : "off") << std::endl;
    else if (const auto* label = object.GetComponent<engine::Label>())
        out_ << OneLine(label->text) << std::endl;
    else
        throw ScriptError("\"" + name + "\" is not a label, text field or toggle");
}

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
    if (preferences.HoldsText(key))
        out_ << OneLine(preferences.GetString(key)) << std::endl;
    else if (preferences.HasKey(key))
        out_ << preferences.GetInt(key) << std::endl;
    else
        out_ << std::endl;
}

void ScriptRunner::SetPreference(const std::string& key, const std::string& value, bool asText) {
    if (credentialKeys_.contains(key) || runtime_.GetService<engine::CredentialStore>().HasKey(key))
        throw ScriptError("\"" + key + "\" is a credential; scripts cannot set credentials");
    auto& preferences = runtime_.GetService<engine::Preferences>();
    if (const auto number = WholeNumber(value); number && !asText)
        preferences.SetInt(key, *number);
    else
        preferences.SetString(key, value);
}

}  // namespace fairo
