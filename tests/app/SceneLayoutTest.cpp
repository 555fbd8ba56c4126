// Every screen of the app as a person sees it, at portrait and landscape sizes and in each of
// its states: every control inside the window and reachable, no two controls on top of each
// other, no loose text under a control, and every text drawn. Checks rectangles and the
// presence of ink, never exact font pixels. One app per window size goes through all the
// states, as a person would go from screen to screen.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "account/AccountScenes.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/media/OffscreenCanvas.h"
#include "engine/media/SdlLibraries.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/QuadRenderer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "leaderboard/LeaderboardScenes.h"
#include "scribble/ScribbleScene.h"
#include "support/SceneDriver.h"
#include "trivia/TriviaScene.h"
#include "vedurodo/VeduRodoScenes.h"
#include "videobooth/VideoBoothScene.h"
#include "zador/ZadorScenes.h"

namespace {

using engine::Rect;
using engine::SceneObject;

struct Size {
    int width;
    int height;
};

struct State {
    const char* name;
    const char* scene;
    const char* script;                 // how a person gets there once the scene has opened
    const char* front;                  // the object whose widgets are in front
    std::vector<std::string> controls;  // what can be pressed there
    // Panels shown and hidden by hand: what a room of the realtime service would show.
    std::vector<std::string> shown{};
    std::vector<std::string> hidden{};
};

const Size kSizes[] = {{540, 960}, {960, 540}, {400, 900}, {1400, 700}};

const State kStates[] = {
    {"sign-in",
     "Login",
     "",
     "Canvas",
     {"Setting", "UserName", "Password", "RememberMe", "Login", "ResetPassword", "LoginAnom"}},
    {"reset",
     "Login",
     "click ResetPassword\n",
     "Canvas",
     {"Setting", "ForgetUserName", "OnClickResetPassword", "VerifyOtp", "Back", "LoginAnom"}},
    {"verify",
     "Login",
     "click ResetPassword\nclick VerifyOtp\n",
     "Canvas",
     {"Setting", "OtpField", "NewPassword", "OnClickVerifyPassword", "Back", "LoginAnom"}},
    {"sign-in settings",
     "Login",
     "click Setting\n",
     "SettingPanel",
     {"OnClickFAQs", "Quit", "SettingClose"}},
    {"sign-in faq", "Login", "click Setting\nclick OnClickFAQs\n", "FAQPanel", {"CloseFAQ"}},
    {"intro", "Start", "", "Page1", {"Next"}},
    {"intro last page", "Start", "click Next\nclick Next\n", "Page3", {"Next"}},
    {"hub", "Home", "", "HubScreen", {"Setting", "Logout"}},
    {"hub popup", "Home", "click Booth.LeaderBoard\n", "HubScreen", {"Play", "Setting", "Logout"}},
    {"hub settings",
     "Home",
     "click Setting\n",
     "HubScreen",
     {"FAQ", "Quit", "SettingClose", "Logout"}},
    {"hub faq",
     "Home",
     "click Setting\nclick FAQ\nclick Question1\n",
     "HubScreen",
     {"Question1", "Question2", "Question3", "Question4", "CloseFAQ", "SettingClose", "Logout"}},
    {"hub quit", "Home", "key escape\n", "QuitScreen", {"QuitNo", "QuitYes"}},
    {"quiz",
     "trivia",
     "wait 2\n",
     "QuestionScreen",
     {"OpenQuitScreen", "Answer0", "Answer1", "Answer2", "Answer3"}},
    {"quiz answer",
     "trivia",
     "wait 2\nclick Answer0\nwait 1\n",
     "AfterAnswerPopupScreen",
     {"OnClickNext"}},
    {"quiz quit",
     "trivia",
     "wait 2\nclick OpenQuitScreen\nawait QuitYes\n",
     "QuitScreen",
     {"QuitYes", "QuitNo"}},
    {"run", "Flappy", "", "scoreText", {"OpenQuitScreen"}},
    {"run over",
     "Flappy",
     "tap 100 100\nwait 4\n",
     "gameOvertext",
     {"restart", "Home", "OpenQuitScreen"}},
    {"run quit", "Flappy", "click OpenQuitScreen\n", "QuitScreen", {"QuitYes", "QuitNo"}},
    {"video booth",
     "VideoBooth",
     "",
     "VideoBooth",
     {"OpenQuitScreen", "Thumbnail", "Thumbnail", "Thumbnail", "Thumbnail", "Thumbnail",
      "Thumbnail", "Thumbnail", "Thumbnail", "Thumbnail", "LikeButton", "LikeButton",
      "LikeButton"}},
    {"video playing",
     "VideoBooth",
     "click Video.1/Thumbnail\nwait 1\n",
     "PlayingPanel",
     {"VideoSurface", "PlayPause", "ProgressBar", "HomeButton", "OpenQuitScreen"}},
    {"video booth quit",
     "VideoBooth",
     "click OpenQuitScreen\n",
     "QuitScreen",
     {"QuitYes", "QuitNo"}},
    {"leaderboard", "LeaderBoard", "", "Body", {"OpenQuitScreen"}},
    {"leaderboard quit",
     "LeaderBoard",
     "click OpenQuitScreen\n",
     "QuitScreen",
     {"QuitYes", "QuitNo"}},
    {"daily rewards", "Daily Rewards", "", "Body", {"OpenQuitScreen", "OnClickClaim"}},
    {"daily rewards quit",
     "Daily Rewards",
     "click OpenQuitScreen\n",
     "QuitScreen",
     {"QuitYes", "QuitNo"}},
    {"scribble",
     "Scribble",
     "",
     "DrawingPanel",
     {"OpenQuitScreen", "Color.1B1B1F", "Color.FFFFFF", "Color.8A8D93", "Color.E53935",
      "Color.FB8C00",   "Color.FDD835", "Color.43A047", "Color.00897B", "Color.1E88E5",
      "Color.8E24AA",   "Color.EC407A", "Color.6D4C41", "Tool.Brush",   "Tool.Eraser",
      "Tool.FloodFill", "BrushSize",    "ClearBoard",   "GuessInput",   "SendGuess",
      "ChatInput",      "SendChat"},
     {"DrawingPanel"},
     {"LoadingPanel", "WaitingScreen"}},
    {"scribble word choice",
     "Scribble",
     "",
     "ChooseWordPanel",
     {"OpenQuitScreen", "Word0", "Word1", "Word2", "GuessInput", "SendGuess", "ChatInput",
      "SendChat"},
     {"DrawingPanel", "ChooseWordPanel"},
     {"LoadingPanel", "WaitingScreen"}},
    {"scribble ranking",
     "Scribble",
     "",
     "GameOverScreen",
     {"Restart", "Home"},
     {"GameOverScreen"},
     {"LoadingPanel"}},
    {"scribble quit",
     "Scribble",
     "click OpenQuitScreen\n",
     "quitPanel",
     {"QuitYes", "QuitNo"},
     {"DrawingPanel"},
     {"LoadingPanel"}},
    {"zad or", "ZadOr", "await scene DuvorEzav\nwait 1\n", "GamePlay", {}},
};

bool IsInside(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == &ancestor)
            return true;
    return false;
}

bool InControl(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (engine::IsUsableControl(*o))
            return true;
    return false;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// The part of an object's rectangle that shows: scroll views cut what they hold.
Rect VisibleRect(const SceneObject& object) {
    Rect r = engine::ScreenRectOf(object);
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        if (o->GetComponent<engine::ScrollView>())
            r = Intersection(r, engine::ScreenRectOf(*o));
    return r;
}

// Scrolls every view that holds the control until the control lies inside it, as a finger
// dragging the list would.
void ScrollIntoView(SceneObject& control) {
    for (SceneObject* o = control.Parent(); o; o = o->Parent()) {
        auto* view = o->GetComponent<engine::ScrollView>();
        if (!view)
            continue;
        const Rect v = engine::ScreenRectOf(*o);
        const Rect c = engine::ScreenRectOf(control);
        if (c.y < v.y)
            view->ScrollBy(v.y - c.y);
        else if (c.y + c.height > v.y + v.height)
            view->ScrollBy(v.y + v.height - (c.y + c.height));
    }
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

std::vector<Uint32> Pixels(const SDL_Surface& surface) {
    std::vector<Uint32> pixels;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        pixels.insert(pixels.end(), row, row + surface.w);
    }
    return pixels;
}

// How many pixels inside `area` (screen coordinates) differ clearly between two pictures of the
// same surface (ARGB8888).
int ChangedPixels(const SDL_Surface& surface, const std::vector<Uint32>& now,
                  const std::vector<Uint32>& before, const Rect& area) {
    int changed = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            const std::size_t i = static_cast<std::size_t>((surface.h - 1 - y) * surface.w + x);
            // Ink that blends into its background changes pixels by a rounding step only.
            for (int shift = 0; shift < 24; shift += 8) {
                const int a = static_cast<int>((now[i] >> shift) & 0xFF);
                const int b = static_cast<int>((before[i] >> shift) & 0xFF);
                if (std::abs(a - b) > 24) {
                    ++changed;
                    break;
                }
            }
        }
    return changed;
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The event server's answers that fill the screens: a full table of top scorers with long
// names, and a catalogue of videos with their thumbnails.
void FillServer(fairo::testing::CannedServer& server) {
    std::string scorers;
    for (int i = 0; i < 10; ++i)
        scorers += std::string(i ? "," : "") + R"({"name": "Participant with a long name )" +
                   std::to_string(i + 1) + R"(", "total_scores": )" +
                   std::to_string(125000 - i * 1000) + "}";
    server.Reply("api/getTopScorers", 200, R"({"code": 200, "data": [)" + scorers + "]}");
    std::string videos;
    const char* types[] = {"CEO", "A DAY IN A LIFE", "BRANCH CHEER"};
    for (int id = 1; id <= 9; ++id) {
        videos += std::string(id > 1 ? "," : "") + R"({"id": )" + std::to_string(id) +
                  R"(, "description": "A video about the fair, number )" + std::to_string(id) +
                  R"(", "path": "media/clip.mp4", "thumbnail": "media/thumb.png", "type": ")" +
                  types[(id - 1) / 3] +
                  R"(", "video_like_count": 12, "video_view_count": 345, "is_like": false, )"
                  R"("is_view": false})";
    }
    server.Reply("media/thumb.png", 200,
                 FileBytes(std::filesystem::path(FAIRO_ASSETS_DIR) / "videobooth/play.png"));
    server.Reply("api/leaderboard", 200, R"({"code": 200})");
    server.Reply("api/video-views-count", 200, R"({"code": 200, "data": {"video_count": 346}})");
    server.Reply("media/clip.mp4", 200,
                 FileBytes(std::filesystem::path(FAIRO_MEDIA_FIXTURES) / "red-blue-tone.mp4"));
    server.Reply("api/videos/42", 200, R"({"code": 200, "data": [)" + videos + "]}");
}

// A control inside the window that a press on its middle reaches.
bool Reachable(const engine::UiSystem& ui, const SceneObject& control, const Rect& window) {
    const Rect r = VisibleRect(control);
    EXPECT_TRUE(window.Contains({r.x, r.y}) && window.Contains({r.x + r.width, r.y + r.height}))
        << control.Path() << " leaves the window: " << Describe(r);
    return ui.HitAt(r.Center()) == &control;
}

class SceneLayoutTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        sdl_ = std::make_unique<engine::SdlLibraries>(engine::VideoMode::Headless);
    }
    static void TearDownTestSuite() { sdl_.reset(); }

    // An app at this size with every scene, signed in, its server filled.
    static std::unique_ptr<fairo::testing::SceneDriver> App(Size size) {
        auto app = std::make_unique<fairo::testing::SceneDriver>();
        app->runtime.GetScreen().SetSize(size.width, size.height);
        fairo::RegisterTriviaScenes(app->runtime);
        fairo::RegisterVideoBoothScenes(app->runtime);
        fairo::RegisterLeaderboardScenes(app->runtime, false);
        fairo::RegisterVeduRodoScenes(app->runtime);
        fairo::RegisterScribbleScenes(app->runtime);
        fairo::RegisterZadorScenes(app->runtime);
        fairo::RegisterAccountScenes(app->runtime);
        app->SignIn({.id = "42", .name = "Mira Kowalczyk-Lindqvist", .token = "token"});
        FillServer(app->server);
        return app;
    }

    // The state's scene, freshly opened, brought to the state by a script as a person would.
    static void Reach(engine::Runtime& runtime, const State& state) {
        // The last state's dialog is left as a person leaves it: time runs again.
        runtime.GetClock().SetTimeScale(1);
        runtime.LoadScene(state.scene);
        runtime.Step(1.0f / 60);
        runtime.Step(1.0f / 60);
        for (const auto& [names, active] : {std::pair{&state.shown, true}, {&state.hidden, false}})
            for (const std::string& name : *names)
                for (SceneObject* o : runtime.CurrentScene().FindAll(name, true))
                    o->SetActive(active);
        runtime.Step(1.0f / 60);
        // The server's replies arrive in real time, the script's frames do not wait for them.
        auto& http = runtime.GetService<engine::HttpClient>();
        std::ostringstream out;
        fairo::ScriptRunner runner(runtime, fairo::ParseScript(state.script), out,
                                   [](const std::filesystem::path&, auto) {});
        do {
            if (http.InFlight() > 0)
                EXPECT_TRUE(fairo::testing::Settle(runtime));
            else
                runtime.Step(1.0f / 60);
        } while (runner.Advance());
        EXPECT_TRUE(fairo::testing::Settle(runtime));
    }

    static inline std::unique_ptr<engine::SdlLibraries> sdl_;
};

TEST_F(SceneLayoutTest, EveryStateIsReadableAndUsableAtEverySize) {
    for (const Size size : kSizes) {
        auto app = App(size);
        engine::Runtime& runtime = app->runtime;
        for (const State& state : kStates) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                         state.name);
            Reach(runtime, state);
            auto& ui = runtime.GetService<engine::UiSystem>();
            const Rect window{0, 0, static_cast<float>(size.width),
                              static_cast<float>(size.height)};
            const SceneObject* front = runtime.CurrentScene().Find(state.front);
            if (!front) {
                ADD_FAILURE() << state.front << " is not shown";
                continue;
            }

            // Controls in view: inside the window, reachable, none on another. Those that a
            // scroll view holds out of sight are looked at once they are scrolled into it.
            std::vector<const SceneObject*> reachable;
            std::vector<SceneObject*> scrolledAway;
            for (SceneObject* control : ui.Controls()) {
                const Rect r = VisibleRect(*control);
                if (r.width < 1 || r.height < engine::ScreenRectOf(*control).height / 2) {
                    scrolledAway.push_back(control);
                    continue;
                }
                if (Reachable(ui, *control, window))
                    reachable.push_back(control);
            }
            for (std::size_t i = 0; i < reachable.size(); ++i)
                for (std::size_t j = i + 1; j < reachable.size(); ++j)
                    EXPECT_FALSE(VisibleRect(*reachable[i]).Overlaps(VisibleRect(*reachable[j])))
                        << reachable[i]->Path() << " overlaps " << reachable[j]->Path();

            // Texts in front: loose ones clear of the controls, and every one drawn: the
            // screen drawn without them differs inside each one's rectangle.
            std::vector<engine::Label*> texts;
            for (const SceneObject* o : ui.DrawOrder()) {
                auto* label = o->GetComponent<engine::Label>();
                if (!label || engine::PlainText(label->text).empty() || !IsInside(*o, *front))
                    continue;
                texts.push_back(label);
                if (InControl(*o))
                    continue;
                for (const SceneObject* control : reachable)
                    EXPECT_FALSE(VisibleRect(*o).Overlaps(VisibleRect(*control)))
                        << "text " << o->Path() << " lies under " << control->Path();
            }
            engine::OffscreenCanvas canvas(runtime);
            canvas.Draw();
            const std::vector<Uint32> withText = Pixels(canvas.Surface());
            std::vector<std::string> saved;
            for (engine::Label* label : texts) saved.push_back(std::exchange(label->text, ""));
            canvas.Draw();
            const std::vector<Uint32> without = Pixels(canvas.Surface());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const Rect shown = Intersection(VisibleRect(texts[i]->Object()), window);
                // A row scrolled out of sight shows nothing, as it should, and one cut by the
                // view's edge may show only the space between its lines.
                const float whole = engine::ScreenRectOf(texts[i]->Object()).height;
                if (shown.width >= 1 && shown.height >= whole / 2) {
                    EXPECT_GT(ChangedPixels(canvas.Surface(), without, withText, shown), 20)
                        << "no text drawn for " << texts[i]->Object().Path();
                }
                texts[i]->text = saved[i];
            }

            for (SceneObject* control : scrolledAway) {
                ScrollIntoView(*control);
                runtime.Step(1.0f / 60);
                if (Reachable(ui, *control, window))
                    reachable.push_back(control);
            }
            std::vector<std::string> names;
            for (const SceneObject* c : reachable) names.push_back(c->Name());
            EXPECT_THAT(names, testing::UnorderedElementsAreArray(state.controls));
        }
    }
}

// The map's booths stand in two columns; their pictures carry their names. Opened at each size,
// and resized to each from the first, the view shows both columns whole, under the top bar.
TEST_F(SceneLayoutTest, TheHubShowsEveryBoothsNameWholeAtEverySize) {
    auto resized = App(kSizes[0]);
    Reach(resized->runtime, {"hub", "Home", "", "HubScreen", {}});
    for (const Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        auto opened = App(size);
        Reach(opened->runtime, {"hub", "Home", "", "HubScreen", {}});
        resized->runtime.GetScreen().SetSize(size.width, size.height);
        resized->runtime.Step(1.0f / 60);
        for (engine::Runtime* runtime : {&opened->runtime, &resized->runtime}) {
            const engine::Camera* camera = engine::Camera::Main(runtime->CurrentScene());
            ASSERT_NE(camera, nullptr);
            const Rect view = camera->PixelRect();
            const Rect bar = engine::ScreenRectOf(*runtime->CurrentScene().Find("TopBar"));
            EXPECT_LE(view.y + view.height, bar.y + 1);
            for (const SceneObject* o : runtime->CurrentScene().Objects()) {
                const auto* quad = o->GetComponent<engine::QuadRenderer>();
                if (!quad || !o->Name().starts_with("Booth."))
                    continue;
                const engine::Vec3 at = o->GetTransform().Position();
                const float half = quad->Size().x / 2;
                const float left = camera->WorldToScreenPoint({at.x - half, at.y, at.z}).x;
                const float right = camera->WorldToScreenPoint({at.x + half, at.y, at.z}).x;
                EXPECT_GE(left, view.x) << o->Name();
                EXPECT_LE(right, view.x + view.width) << o->Name();
            }
        }
    }
}

TEST_F(SceneLayoutTest, TurningTheScreenMovesTheSignInCardBesideTheTitle) {
    auto app = App({540, 960});
    Reach(app->runtime, kStates[0]);
    engine::Runtime& runtime = app->runtime;
    auto centre = [&](const char* name) {
        return engine::ScreenRectOf(*runtime.CurrentScene().Find(name)).Center();
    };
    EXPECT_LT(centre("Title").y - 100, runtime.GetScreen().Height());
    EXPECT_GT(centre("Title").y, centre("LoginPanel").y);  // above it
    runtime.GetScreen().SetSize(960, 540);
    runtime.Step(1.0f / 60);
    EXPECT_GT(centre("LoginPanel").x, 480);  // beside it, on the right
    EXPECT_LT(centre("Title").x, 480);
}

}  // namespace
