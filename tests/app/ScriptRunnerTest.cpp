/*
 * Runs short text scripts against small hand-built scenes and checks what they print, which shots
 * they ask for and which error they end in. The fixture opens a sign-in form, and its Run parses a
 * whole script, then takes turns between the runner and one frame of the runtime until the script
 * ends or fails. Printed text and shots collect in the fixture's members across calls, so a test
 * that runs several scripts clears the output itself where it compares it. Small probe components
 * placed in the scene record what a script's input looks like frame by frame. The parser tests
 * call ParseScript alone and need no runtime.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/store/CredentialStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "support/TempDir.h"

namespace {

using testing::HasSubstr;

// A small sign-in form: two fields, a button that writes what it read into a label, a toggle,
// two rows that share a child name, and a panel that can be shown over the button.
void BuildForm(engine::Scene& scene) {
    // Places a widget by its centre, measured from the parent's lower left corner, or from the
    // screen's when there is no parent.
    auto widget = [&](const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                      engine::SceneObject* parent = nullptr) -> engine::SceneObject& {
        auto& o = scene.CreateObject(name, parent);
        o.AddComponent<engine::UiRect>().Place({0, 0}, size, centre);
        return o;
    };
    // The references taken here are captured by the listeners below, so those listeners may run
    // only while these objects exist.
    auto& user = widget("UserName", {270, 800}, {400, 60}).AddComponent<engine::TextField>();
    auto& password = widget("Password", {270, 700}, {400, 60}).AddComponent<engine::TextField>();
    password.contentType = engine::ContentType::Password;
    auto& hint = widget("hint", {270, 620}, {400, 40}).AddComponent<engine::Label>();
    auto& login = widget("Login", {270, 500}, {300, 80});
    login.AddComponent<engine::Image>();
    // (150, 40) is the middle of the 300 x 80 button, so the caption covers it exactly and a click
    // aimed at the caption lands on the button.
    auto& caption = widget("Caption", {150, 40}, {300, 80}, &login);
    caption.AddComponent<engine::Label>().text = "Sign in";
    login.AddComponent<engine::Button>().AddListener([&user, &password, &hint] {
        hint.text = password.Text() == "right" ? "welcome " + user.Text() : "wrong password";
    });
    // A text of its own lets a test tell the enter key in this field from a press on the button,
    // which writes one of the two other texts.
    password.AddSubmitListener([&hint](const std::string&) { hint.text = "submitted"; });
    widget("Remember", {270, 400}, {300, 50}).AddComponent<engine::Toggle>();
    // The child is called "userName", which differs from the field "UserName" only by case.
    // Looking it up must find two objects, not three, and a path such as Row2/userName picks one.
    for (const char* row : {"Row1", "Row2"}) {
        // The fourth character is the row's digit: Row1 stands at height 300 and Row2 at 200.
        auto& r = widget(row, {270, row[3] == '1' ? 300.0f : 200.0f}, {400, 80});
        widget("userName", {200, 40}, {200, 60}, &r).AddComponent<engine::Label>().text = row;
    }
    // Spans heights 400 to 600 and so hides the whole button, which reaches from 460 to 540. It is
    // created after the button to lie in front of it, and stays inactive until ShowCover, placed
    // well below it, is pressed.
    auto& cover = widget("Cover", {270, 500}, {540, 200});
    cover.AddComponent<engine::Image>();
    cover.SetActive(false);
    widget("ShowCover", {270, 100}, {300, 60}).AddComponent<engine::Button>().AddListener([&cover] {
        cover.SetActive(true);
    });
}

// Drags the camera as the hub's map does: the view follows the first touch, within limits.
class MapDrag : public engine::Component {
  public:
    // Limit on either side of zero for the camera's x; its y has no limit.
    float maxX = 100;

  protected:
    void OnUpdate() override {
        const auto& touches = GetRuntime().GetInput().Touches();
        if (touches.empty() || touches.front().phase != engine::TouchPhase::Moved)
            return;
        engine::Vec3 p = GetTransform().Position();
        // The camera moves against the finger so that the map follows it. A move of 100 pixels to
        // the left adds 2 units to x; with a limit of 12, a camera at 11 stops at 12 instead of
        // reaching 13.
        p.x = std::clamp(p.x - touches.front().deltaPosition.x * 0.02f, -maxX, maxX);
        p.y -= touches.front().deltaPosition.y * 0.02f;
        GetTransform().SetPosition(p);
    }
};

// A booth on the map: counts the taps (short presses) released on it.
class Booth : public engine::Component {
  public:
    int taps = 0;

  protected:
    void OnUpdate() override {
        engine::Input& input = GetRuntime().GetInput();
        // The time is noted for a press anywhere, not just on this booth; where the finger comes
        // up decides the rest. Unscaled time keeps the measure right when the game's time is
        // slowed or stopped.
        if (input.PointerDown())
            pressedAt_ = GetRuntime().GetClock().UnscaledTime();
        // A release more than a quarter of a second after the press is taken for a drag or a hold
        // and counts nothing.
        if (!input.PointerUp() || GetRuntime().GetClock().UnscaledTime() - pressedAt_ > 0.25)
            return;
        // Needs a main camera in the scene, which BuildMap provides.
        const auto* camera = engine::Camera::Main(GetScene());
        const engine::Vec3 at = camera->ScreenToWorldPoint(input.PointerPosition());
        const engine::Vec3 me = GetTransform().Position();
        // The booth answers within a square of 2 x 2 units about its position, edges excluded.
        if (std::abs(at.x - me.x) < 1 && std::abs(at.y - me.y) < 1)
            ++taps;
    }

  private:
    double pressedAt_ = 0;
};

void BuildMap(engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    // With x held within 12, the view can be centred on Far at x = 10, but stays at least 28 units
    // away from Beyond at x = 40. One click can succeed by dragging and the other has to give up.
    camera.AddComponent<MapDrag>().maxX = 12;
    scene.CreateObject("Near").AddComponent<Booth>();
    auto& far = scene.CreateObject("Far");
    far.AddComponent<Booth>();
    far.GetTransform().SetPosition({10, -6, 0});
    scene.CreateObject("Beyond").GetTransform().SetPosition({40, 0, 0});
}

class ScriptRunnerTest : public testing::Test {
  protected:
    // The runtime is given the temporary directory's path, so dir_ must be declared before
    // runtime_: it is then created first and removed last.
    ScriptRunnerTest() : runtime_({.dataDir = dir_.Path(), .echoLog = false}) {
        // Captured lines let the typing test search the log for entered text.
        runtime_.GetLog().SetCapture(true);
        runtime_.RegisterScene("Form", BuildForm);
        runtime_.RegisterScene("Next", [](engine::Scene& s) { s.CreateObject("Arrived"); });
        runtime_.RegisterScene("Map", BuildMap);
        runtime_.LoadScene("Form");
        runtime_.Step(1.0f / 60);
    }

    // Runs the script to its end at 60 frames a second; returns the error, if any.
    std::string Run(const std::string& script) {
        // Parsing happens inside the try as well, so a malformed line and a command that fails
        // midway both come back as text. Other exceptions pass through and fail the test.
        try {
            // The callback only records what would be drawn. The last argument names a stored key
            // that scripts must treat as a credential.
            fairo::ScriptRunner runner(
                runtime_, fairo::ParseScript(script), out_,
                [this](const std::filesystem::path& f, const std::optional<engine::Rect>& area) {
                    shots_.push_back(f);
                    areas_.push_back(area);
                },
                {"TokenSavedKey"});
            while (runner.Advance()) runtime_.Step(1.0f / 60);
        } catch (const fairo::ScriptError& e) {
            return e.what();
        }
        // An empty string means that the script ran to its end.
        return "";
    }

    fairo::testing::TempDir dir_;
    engine::Runtime runtime_;
    std::ostringstream out_;
    // Entry i here and entry i of areas_ describe the same shot; an area without a value stands
    // for a shot that named no object.
    std::vector<std::filesystem::path> shots_;
    std::vector<std::optional<engine::Rect>> areas_;
};

TEST_F(ScriptRunnerTest, SignsInThroughTheFormAndReadsItBack) {
    EXPECT_EQ(Run("fill UserName ada@example.org\n"
                  "fill Password right\n"
                  "click Login\n"
                  "print hint\n"
                  "print Password\n"
                  "fill Password wrong\n"
                  "click \"Caption\"\n"
                  "print hint\n"
                  "print Remember\n"
                  "click Remember\n"
                  "print Remember\n"
                  "scene\n"),
              "");
    // Clicking the caption pressed the button around it, the password shows only as asterisks, and
    // the toggle starts off.
    EXPECT_EQ(out_.str(), "welcome ada@example.org\n*****\nwrong password\noff\non\nForm\n");
}

TEST_F(ScriptRunnerTest, TypingGoesToTheFocusedFieldAndKeysAct) {
    EXPECT_EQ(Run("click UserName\n"
                  "type ada@exa\n"
                  "type mple.org\n"
                  "key tab\n"
                  "type rightx\n"
                  "key backspace\n"
                  "print UserName\n"
                  "print Password\n"
                  "key enter\n"
                  "print hint\n"),
              "");
    // The two typed pieces joined up in the first field, tab moved on to the password, and
    // backspace took the x off "rightx", leaving five characters. "submitted" comes from the
    // field's submit listener, not from the button.
    EXPECT_EQ(out_.str(), "ada@example.org\n*****\nsubmitted\n");
    // Select all, and the next typing replaces the field's text.
    out_.str("");
    EXPECT_EQ(Run("click UserName\nkey ctrl+a\ntype bo@fairo.test\nprint UserName\n"), "");
    EXPECT_EQ(out_.str(), "bo@fairo.test\n");
    // Nothing entered reaches the log.
    for (const std::string& line : runtime_.GetLog().Captured()) {
        EXPECT_THAT(line, testing::Not(HasSubstr("right")));
        EXPECT_THAT(line, testing::Not(HasSubstr("ada@")));
    }
}

TEST_F(ScriptRunnerTest, ListsControlsAndLabelsAndTakesShots) {
    EXPECT_EQ(Run("controls\nlabels\nshot \"out/form one.png\"\n"), "");
    EXPECT_EQ(shots_, (std::vector<std::filesystem::path>{"out/form one.png"}));
    // Objects appear in the order BuildForm creates them. A label with empty text is still listed,
    // and names that occur twice are listed twice.
    EXPECT_EQ(out_.str(),
              "UserName\nPassword\nLogin\nRemember\nShowCover\n"
              "hint=\nCaption=Sign in\nuserName=Row1\nuserName=Row2\n");
}

TEST_F(ScriptRunnerTest, WhereAndShotOfANameGiveThatObjectsRectangle) {
    // Login is placed 300 x 80 about (270, 500) at a UI scale of 1.
    const engine::Rect rect = engine::ScreenRectOf(*runtime_.CurrentScene().Find("Login"));
    // The rectangle is in screen pixels, after scaling, so the form's 300 units are multiplied by
    // the scale before they are compared.
    ASSERT_FLOAT_EQ(rect.width, 300 * engine::UiScale(runtime_.GetScreen().Width(),
                                                      runtime_.GetScreen().Height()));
    EXPECT_EQ(Run("where Login\nshot out/login.png Login\nshot out/all.png\n"), "");
    EXPECT_EQ(out_.str(), std::to_string(std::lround(rect.x)) + " " +
                              std::to_string(std::lround(rect.y)) + " " +
                              std::to_string(std::lround(rect.width)) + " " +
                              std::to_string(std::lround(rect.height)) + "\n");
    // Stops the test here if a shot is absent, since the checks below index both entries.
    ASSERT_EQ(areas_.size(), 2u);
    ASSERT_TRUE(areas_[0]);
    EXPECT_EQ(areas_[0]->x, rect.x);
    EXPECT_EQ(areas_[0]->height, rect.height);
    EXPECT_FALSE(areas_[1]);
    EXPECT_NE(Run("where Nobody\n"), "");
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndTheReason) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The cases share one form, so their order matters: no case before "type hello" may give a
    // field the focus, and the cover stays up after its own case. The two cases behind that one
    // press nothing.
    const Case cases[] = {
        {"scene\nclick Missing\n", "line 2: click: no active object named \"Missing\""},
        {"print userName\n", "names 2 active objects (Row1/userName, Row2/userName)"},
        {"type hello\n", "no text field has the focus"},
        {"fill hint text\n", "\"hint\" is not a text field"},
        {"print Login\n", "\"Login\" is not a label, text field or toggle"},
        {"click ShowCover\nclick Login\n", "line 2: click: \"Login\" is covered by \"Cover\""},
        {"await Arrived 0.5\n", "no active object named \"Arrived\" after 0.5 s"},
        {"set TokenSavedKey abc\n", "scripts cannot set credentials"},
    };
    for (const Case& c : cases) {
        out_.str("");
        EXPECT_THAT(Run(c.script), HasSubstr(c.error)) << c.script;
    }
}

TEST_F(ScriptRunnerTest, PointerCommandsActAsAFingerWould) {
    auto* login = runtime_.CurrentScene().Find("Login")->GetComponent<engine::Button>();
    int clicks = 0;
    int heldFrames = 0;
    login->AddListener([&] { ++clicks; });
    auto& probe = runtime_.CurrentScene().CreateObject("Probe");
    struct Held : engine::Component {
        // Points at a counter on the test's stack, so it must be set before the first frame and no
        // frame may run once the test has returned.
        int* frames = nullptr;
        void OnUpdate() override { *frames += GetRuntime().GetInput().PointerHeld(); }
    };
    probe.AddComponent<Held>().frames = &heldFrames;

    // A tap on the button clicks it; a press that slides off before its release does not.
    EXPECT_EQ(Run("tap 270 500\npress 270 500\nmove 270 900\nrelease 270 900\n"), "");
    EXPECT_EQ(clicks, 1);
    // A hold keeps the finger down for its time (half a second at 60 frames a second).
    heldFrames = 0;
    EXPECT_EQ(Run("hold Login 0.5\n"), "");
    // The hold's release is still on the button, so it counts as a click too.
    EXPECT_EQ(clicks, 2);
    // 0.5 s at 60 frames a second is 30 frames; more are accepted, as the press and release may
    // add to them.
    EXPECT_GE(heldFrames, 30);
}

TEST_F(ScriptRunnerTest, TiltSetsTheDeviceAccelerationUntilTheNextTilt) {
    EXPECT_EQ(Run("tilt 0.5 -0.75 -0.25\nframes 2\n"), "");
    // Read after the script has ended and two more frames have run, so the value has to outlast
    // its command.
    const engine::Vec3 tilted = runtime_.GetInput().Acceleration();
    EXPECT_FLOAT_EQ(tilted.x, 0.5f);
    EXPECT_FLOAT_EQ(tilted.y, -0.75f);
    EXPECT_FLOAT_EQ(tilted.z, -0.25f);
}

// Scripts that play a game by the clock (scripts/flappy.fairo flaps in a rhythm through the
// obstacles) rely on the frames each command takes: a tap is down for one frame and up the next,
// then a wait lets its time run in whole frames, and the next command acts on the frame after.
TEST_F(ScriptRunnerTest, TheWheelTurnsForOneFrameWhereTheScriptSays) {
    struct WheelLog : engine::Component {
        std::vector<std::pair<float, engine::Vec2>> turns;
        void OnUpdate() override {
            const engine::Input& input = GetRuntime().GetInput();
            // Logs each frame in which the wheel turns. If a turn lasted longer than one frame,
            // the three frames between the commands would add entries and the count of two would
            // fail.
            if (input.WheelSteps() != 0)
                turns.emplace_back(input.WheelSteps(), input.WheelPosition());
        }
    };
    auto& log = runtime_.CurrentScene().CreateObject("WheelLog").AddComponent<WheelLog>();
    EXPECT_EQ(Run("wheel 100 200 -2\nframes 3\nwheel 5 6 0.5\n"), "");
    ASSERT_EQ(log.turns.size(), 2u);
    EXPECT_FLOAT_EQ(log.turns[0].first, -2);
    EXPECT_EQ(log.turns[0].second, (engine::Vec2{100, 200}));
    EXPECT_FLOAT_EQ(log.turns[1].first, 0.5f);
}

TEST_F(ScriptRunnerTest, TapsAndWaitsTakeTheFramesTheyAre) {
    auto& probe = runtime_.CurrentScene().CreateObject("Probe");
    struct Presses : engine::Component {
        std::vector<int>* at = nullptr;
        int frame = 0;
        void OnUpdate() override {
            ++frame;
            if (GetRuntime().GetInput().PointerDown())
                at->push_back(frame);
        }
    };
    std::vector<int> pressedOnFrames;
    probe.AddComponent<Presses>().at = &pressedOnFrames;
    EXPECT_EQ(Run("tap 10 10\nwait 0.51\ntap 10 10\nwait 0.79\ntap 10 10\n"), "");
    ASSERT_EQ(pressedOnFrames.size(), 3u);
    // A tap takes 2 frames and a wait is rounded up to whole frames: 0.51 s is 30.6 frames and
    // becomes 31, while 0.79 s is 47.4 and becomes 48. The presses therefore lie 33 and 50 frames
    // apart.
    EXPECT_EQ(pressedOnFrames[1] - pressedOnFrames[0], 2 + 31);
    EXPECT_EQ(pressedOnFrames[2] - pressedOnFrames[1], 2 + 48);
}

TEST_F(ScriptRunnerTest, PathsPickOneOfSeveralObjects) {
    EXPECT_EQ(Run("print Row2/userName\n"), "");
    EXPECT_EQ(out_.str(), "Row2\n");
}

TEST_F(ScriptRunnerTest, AwaitsAnObjectOrAScene) {
    auto* login = runtime_.CurrentScene().Find("Login")->GetComponent<engine::Button>();
    // The click replaces the scene that owns this button, so the pointer must not be used after
    // the script has run.
    login->AddListener([this] { runtime_.LoadScene("Next"); });
    EXPECT_EQ(Run("click Login\nawait scene Next 1\nawait Arrived\nscene\n"), "");
    EXPECT_EQ(out_.str(), "Next\n");
}

TEST_F(ScriptRunnerTest, StoresReadAndWritePreferencesButNotCredentials) {
    // Written straight to the store, because a script is refused when it tries to set a
    // credential.
    runtime_.GetService<engine::CredentialStore>().SetString("Password", "hunter2");
    EXPECT_EQ(Run("set FairoDay 3\n"
                  "set-text Code 007\n"
                  "set Greeting hello there\n"
                  "set-text Empty \n"
                  "set Zero 0\n"
                  "store FairoDay\n"
                  "store Code\n"
                  "store Greeting\n"
                  "store Empty\n"
                  "store Zero\n"
                  "store Absent\n"
                  "store Password\n"
                  "store TokenSavedKey\n"),
              "");
    // "007" keeps its zeros. A stored empty text and an absent key both print an empty line, and
    // so does TokenSavedKey, which holds nothing here; a credential that has a value prints as
    // "(secret)".
    EXPECT_EQ(out_.str(), "3\n007\nhello there\n\n0\n\n(secret)\n\n");
    // Password is refused although the list that Run hands to the runner does not name it.
    EXPECT_THAT(Run("set Password x\n"), HasSubstr("cannot set credentials"));
}

TEST_F(ScriptRunnerTest, ClicksSceneObjectsThroughTheCameraDraggingThemIntoView) {
    runtime_.LoadScene("Map");
    runtime_.Step(1.0f / 60);
    auto taps = [this](const char* name) {
        // Works only for objects that carry a Booth, so not for Beyond.
        return runtime_.CurrentScene().Find(name)->GetComponent<Booth>()->taps;
    };
    EXPECT_EQ(Run("click Near\nclick Far\n"), "");
    // The drags that brought the far booth into view tapped nothing on the way.
    EXPECT_EQ(taps("Near"), 1);
    EXPECT_EQ(taps("Far"), 1);
    // The map ends before the next booth comes into view.
    EXPECT_THAT(Run("click Beyond\n"), HasSubstr("cannot bring \"Beyond\" into view by dragging"));
}

TEST(ScriptParserTest, RejectsMalformedLinesBeforeRunning) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"# fine\n\nfly away\n", "line 3: fly: unknown command \"fly\""},
        {"wait soon\n", "line 1: wait: expects a number of seconds, not \"soon\""},
        {"frames -2\n", "expects a whole number of frames"},
        {"tap 10\n", "expects X and Y"},
        {"key space\n", "expects escape, enter, tab, backspace or ctrl+a"},
        {"wheel 10 20\n", "expects a number of steps"},
        {"wheel 10 -20 1\n", "expects X and Y in screen pixels, not \"-20\""},
        {"click \"Daily Rewards\n", "not closed"},
        {"scene now\n", "too many arguments"},
        {"await scene \"Daily Rewards\" 2 3\n", "too many arguments"},
        // Numbers that would make a wait or a timeout never end, or that lie behind zero.
        {"wait inf\n", "line 1: wait: expects a number of seconds, not \"inf\""},
        {"scene\nawait Arrived nan\n", "line 2: await: expects a timeout in seconds, not \"nan\""},
        {"await scene Home -infinity\n", "expects a timeout in seconds, not \"-infinity\""},
        {"hold Login -0.5\n", "expects a number of seconds, not \"-0.5\""},
        {"wait 1e999\n", "expects a number of seconds"},
        {"tap 10 -1\n", "expects X and Y in screen pixels, not \"-1\""},
        {"tilt 0 -1\n", "expects an acceleration X Y Z"},
    };
    for (const Case& c : cases) {
        try {
            fairo::ParseScript(c.script);
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.script;
        } catch (const fairo::ScriptError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.error)) << c.script;
        }
    }
}

// A script's bytes reach the terminal only escaped: an escape sequence in a command word, a name
// or a label's text shows as text and drives nothing.
TEST_F(ScriptRunnerTest, ControlCharactersInPrintedTextAreEscaped) {
    struct Case {
        std::string script;
        std::string error;
    };
    // The literal holding \x9b is split before "31m" because a hexadecimal escape takes in every
    // hex digit that follows, and 3 and 1 would become part of it.
    const Case cases[] = {
        {"\x1b[2Jwipe\n", "line 1: \\x1b[2Jwipe: unknown command \"\\x1b[2Jwipe\""},
        {"wait \x07\x7f\n", "not \"\\x07\\x7f\""},
        {"scene\nclick \"\x1b]0;title\x07\tx\"\n",
         "line 2: click: no active object named \"\\x1b]0;title\\x07\\tx\""},
        // C1 controls as UTF-8 encodes them; other UTF-8 text stays as it is.
        {"print \"\xc2\x9b"
         "31m\xc3\xbc\"\n",
         "named \"\\u009b31m\xc3\xbc\""},
    };
    for (const Case& c : cases) {
        const std::string error = Run(c.script);
        EXPECT_THAT(error, HasSubstr(c.error)) << c.script;
        // The parameter is an unsigned char so that bytes from 0x80 up, such as those of the "ü"
        // that stays as it is, do not turn negative and count as control characters.
        EXPECT_EQ(
            std::ranges::count_if(error, [](unsigned char b) { return b < 0x20 || b == 0x7f; }), 0)
            << error;
    }
    runtime_.CurrentScene().Find("hint")->GetComponent<engine::Label>()->text =
        "two\nlines\r\x1b[31mred";
    // The case that starts with "scene" has already printed the scene's name, which would
    // otherwise precede the label's text.
    out_.str("");
    EXPECT_EQ(Run("print hint\n"), "");
    // Line breaks inside the label are escaped too, so one print gives one line; the closing
    // newline is the command's own.
    EXPECT_EQ(out_.str(), "two\\nlines\\r\\x1b[31mred\n");
}

TEST(ScriptParserTest, ReadsQuotedNamesAndTextToTheEndOfTheLine) {
    // The first line ends in \r\n to show that the \r does not become part of the timeout.
    const auto commands = fairo::ParseScript(
        "await scene \"Daily Rewards\" 5\r\n"
        "await scene\n"
        "fill \"Row 3/user\"  two  spaces \n"
        "type <b>as typed</b>\n");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].verb, "await-scene");
    const auto& scene = std::get<fairo::script::Await>(commands[0].arguments);
    EXPECT_EQ(scene.name, "Daily Rewards");
    EXPECT_TRUE(scene.scene);
    EXPECT_EQ(scene.timeoutSeconds, 5);
    // A lone "scene" is an object's name.
    EXPECT_EQ(commands[1].verb, "await");
    const auto& object = std::get<fairo::script::Await>(commands[1].arguments);
    EXPECT_EQ(object.name, "scene");
    EXPECT_FALSE(object.scene);
    const auto& fill = std::get<fairo::script::Fill>(commands[2].arguments);
    EXPECT_EQ(fill.name, "Row 3/user");
    // One space separates the name from the text. The second space and the one at the end of the
    // line belong to the text.
    EXPECT_EQ(fill.text, " two  spaces ");
    EXPECT_EQ(std::get<fairo::script::Type>(commands[3].arguments).text, "<b>as typed</b>");
}

}  // namespace
