// The sign-in screen as a person sees it, at portrait and landscape sizes and in each of its
// states: every control inside the window and reachable, no two controls on top of each other,
// no loose text under a control, and every text drawn. Checks rectangles and the presence of
// ink, never exact font pixels.
#include <cstdlib>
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
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

namespace {

using engine::Rect;
using engine::SceneObject;

struct Size {
    int width;
    int height;
};

struct State {
    const char* name;
    const char* script;                 // how a person gets there
    const char* front;                  // the object whose widgets are in front
    std::vector<std::string> controls;  // what can be pressed there
};

const Size kSizes[] = {{540, 960}, {960, 540}, {720, 1280}, {1280, 720}};

const State kStates[] = {
    {"sign-in",
     "",
     "Canvas",
     {"Setting", "UserName", "Password", "RememberMe", "Login", "ResetPassword", "LoginAnom"}},
    {"reset",
     "click ResetPassword\n",
     "Canvas",
     {"Setting", "ForgetUserName", "OnClickResetPassword", "VerifyOtp", "Back", "LoginAnom"}},
    {"verify",
     "click ResetPassword\nclick VerifyOtp\n",
     "Canvas",
     {"Setting", "OtpField", "NewPassword", "OnClickVerifyPassword", "Back", "LoginAnom"}},
    {"settings", "click Setting\n", "SettingPanel", {"OnClickFAQs", "Quit", "SettingClose"}},
    {"faq", "click Setting\nclick OnClickFAQs\n", "FAQPanel", {"CloseFAQ"}},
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

// How many pixels inside `area` (screen coordinates) differ clearly between the picture and
// `before` (both ARGB8888).
int ChangedPixels(const SDL_Surface& surface, const std::vector<Uint32>& before, const Rect& area) {
    const std::vector<Uint32> now = Pixels(surface);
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

class LoginLayoutTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        sdl_ = std::make_unique<engine::SdlLibraries>(engine::VideoMode::Headless);
    }
    static void TearDownTestSuite() { sdl_.reset(); }

    // A fresh app at this size, brought to the state by a script as a person would.
    std::unique_ptr<engine::Runtime> Open(Size size, const State& state) {
        auto runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{
            .dataDir = dir_.Path(), .assetsDir = FAIRO_ASSETS_DIR, .echoLog = false});
        runtime->GetScreen().SetSize(size.width, size.height);
        fairo::RegisterAccountScenes(*runtime);
        runtime->LoadScene("Login");
        runtime->Step(1.0f / 60);
        runtime->Step(1.0f / 60);
        std::ostringstream out;
        fairo::ScriptRunner runner(*runtime, fairo::ParseScript(state.script), out,
                                   [](const std::filesystem::path&, auto) {});
        while (runner.Advance()) runtime->Step(1.0f / 60);
        return runtime;
    }

    static inline std::unique_ptr<engine::SdlLibraries> sdl_;
    fairo::testing::TempDir dir_;
};

TEST_F(LoginLayoutTest, EveryStateIsReadableAndUsableAtEverySize) {
    for (const Size size : kSizes) {
        for (const State& state : kStates) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                         state.name);
            auto runtime = Open(size, state);
            auto& ui = runtime->GetService<engine::UiSystem>();
            const Rect window{0, 0, static_cast<float>(size.width),
                              static_cast<float>(size.height)};
            const SceneObject* front = runtime->CurrentScene().Find(state.front);
            ASSERT_NE(front, nullptr);

            // Controls: inside the window, the expected ones reachable, none on another.
            std::vector<const SceneObject*> reachable;
            for (const SceneObject* control : ui.Controls()) {
                const Rect r = engine::ScreenRectOf(*control);
                EXPECT_TRUE(window.Contains({r.x, r.y}) &&
                            window.Contains({r.x + r.width, r.y + r.height}))
                    << control->Path() << " leaves the window: " << Describe(r);
                if (ui.HitAt(r.Center()) == control)
                    reachable.push_back(control);
            }
            std::vector<std::string> names;
            for (const SceneObject* c : reachable) names.push_back(c->Name());
            EXPECT_THAT(names, testing::UnorderedElementsAreArray(state.controls));
            for (std::size_t i = 0; i < reachable.size(); ++i)
                for (std::size_t j = i + 1; j < reachable.size(); ++j)
                    EXPECT_FALSE(engine::ScreenRectOf(*reachable[i])
                                     .Overlaps(engine::ScreenRectOf(*reachable[j])))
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
                    EXPECT_FALSE(VisibleRect(*o).Overlaps(engine::ScreenRectOf(*control)))
                        << "text " << o->Path() << " lies under " << control->Path();
            }
            engine::OffscreenCanvas canvas(*runtime);
            canvas.Draw();
            const std::vector<Uint32> withText = Pixels(canvas.Surface());
            std::vector<std::string> saved;
            for (engine::Label* label : texts) saved.push_back(std::exchange(label->text, ""));
            canvas.Draw();
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const Rect shown = Intersection(VisibleRect(texts[i]->Object()), window);
                // A row scrolled out of sight shows nothing, as it should.
                if (shown.width >= 1 && shown.height >= 1) {
                    EXPECT_GT(ChangedPixels(canvas.Surface(), withText, shown), 20)
                        << "no text drawn for " << texts[i]->Object().Path();
                }
                texts[i]->text = saved[i];
            }
        }
    }
}

TEST_F(LoginLayoutTest, TurningTheScreenMovesTheCardBesideTheTitle) {
    auto runtime = Open({540, 960}, kStates[0]);
    auto centre = [&](const char* name) {
        return engine::ScreenRectOf(*runtime->CurrentScene().Find(name)).Center();
    };
    EXPECT_LT(centre("Title").y - 100, runtime->GetScreen().Height());
    EXPECT_GT(centre("Title").y, centre("LoginPanel").y);  // above it
    runtime->GetScreen().SetSize(960, 540);
    runtime->Step(1.0f / 60);
    EXPECT_GT(centre("LoginPanel").x, 480);  // beside it, on the right
    EXPECT_LT(centre("Title").x, 480);
}

}  // namespace
