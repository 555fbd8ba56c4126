#include "videobooth/VideoBoothScene.h"

#include <string>

#include "account/FairoScenes.h"
#include "engine/core/Runtime.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetBuilders.h"
#include "videobooth/VideoBoothController.h"
#include "videobooth/VideoBoothHandler.h"
#include "videobooth/VideoView.h"
#include "videobooth/videoQuestManager.h"

namespace fairo {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace engine::widgets;
using Controller = VideoBoothController;

const Color kNight = Color::Rgb(0x14, 0x1B, 0x2D);
const Color kPanel = Color::Rgb(0x22, 0x2C, 0x44);
const Color kGold = Color::Rgb(0xF4, 0xA2, 0x61);
const Color kMist = Color::Rgb(0xC9, 0xD3, 0xE6);
const Color kShade = Color::Rgb(0, 0, 0, 170);
const Color kPaper = Color::Rgb(0xF7, 0xF4, 0xEE);
const Color kInk = Color::Rgb(0x21, 0x29, 0x3A);

constexpr Vec2 kTileSize{168, 180};
constexpr int kTilesPerRow = 3;

// A tile of the listing, placed by its turn in its category's container: three to a row.
SceneObject& BuildTile(engine::Scene& scene, SceneObject& container) {
    const int index = static_cast<int>(container.Children().size());
    const float x = (index % kTilesPerRow - 1) * (kTileSize.x + 8);
    const float y = -(index / kTilesPerRow) * (kTileSize.y + 8);
    SceneObject& tile =
        Widget(scene, "Video", &container, {0.5f, 1}, kTileSize, {x, y - kTileSize.y / 2});
    auto& view = tile.AddComponent<VideoView>();
    auto& card = tile.AddComponent<engine::Image>();
    card.color = kPanel;
    card.cornerRadius = 12;

    SceneObject& thumbnail = At(scene, "Thumbnail", &tile, {160, 90}, 4);
    auto& picture = thumbnail.AddComponent<engine::Image>();
    picture.color = Color::White();
    view.Thumbnail = engine::WeakRef(picture);
    thumbnail.AddComponent<engine::Button>().AddListener(On(view, &VideoView::OnClickVideo));
    auto& name =
        TextAt(scene, "NameText", &tile, {160, 38}, {0, -24}, "", 15, Color::White(), true);
    name.wrap = true;
    view.NameText = engine::WeakRef(name);
    view.ViewsText = engine::WeakRef(TextAt(scene, "ViewsText", &tile, {76, 22}, {-42, -56}, "", 13,
                                            kMist, false, engine::TextAlign::Left));
    view.LikesText = engine::WeakRef(TextAt(scene, "LikesText", &tile, {76, 22}, {42, -56}, "", 13,
                                            kMist, false, engine::TextAlign::Right));
    SceneObject& like = Centred(scene, "LikeButton", &tile, {150, 22}, {0, -76});
    view.LikeButton = engine::WeakRef(
        MakeButton(scene, like, "Like", kGold, kInk, On(view, &VideoView::OnClickLike), 14));
    view.LikeCaption = engine::WeakRef(*like.FindChild("Text")->GetComponent<engine::Label>());
    return tile;
}

void BuildListing(engine::Scene& scene, SceneObject& listing, Controller& controller) {
    const struct {
        const char* title;
        const char* name;
        engine::Weak<SceneObject> Controller::*container;
        Controller::TileTemplate Controller::*prefab;
        float fromTop;
    } kCategories[] = {
        {"From the CEO", "CEOContainer", &Controller::CEOContainer, &Controller::CEOPrefab, 0},
        {"A day in a branch", "ADayContainer", &Controller::ADayContainer, &Controller::ADayPrefab,
         240},
        {"Branch cheers", "BranchCheerContainer", &Controller::BranchCheerContainer,
         &Controller::BranchCheerPrefab, 480},
    };
    for (const auto& category : kCategories) {
        TextAt(scene, std::string(category.name) + "Title", &listing, {500, 36},
               {0, 370 - category.fromTop}, category.title, 24, kGold, true,
               engine::TextAlign::Left);
        SceneObject& container =
            At(scene, category.name, &listing, {540, 190}, 60 + category.fromTop);
        controller.*category.container = container.Handle();
        controller.*category.prefab = [&scene](SceneObject& into) -> SceneObject& {
            return BuildTile(scene, into);
        };
    }
}

void BuildPlayer(engine::Scene& scene, SceneObject& playing, Controller& controller) {
    SceneObject& surface = Centred(scene, "VideoSurface", &playing, {540, 304}, {0, 80});
    surface.AddComponent<engine::Image>().color = Color::Black();
    controller.player = engine::WeakRef(surface.AddComponent<engine::VideoPlayer>());
    surface.AddComponent<engine::Button>().AddListener(On(controller, &Controller::ToggleButtons));

    SceneObject& controls = Centred(scene, "HideAbles", &playing, {540, 200}, {-0, -150});
    controller.HideAbles = controls.Handle();
    SceneObject& playPause = Centred(scene, "PlayPause", &controls, {72, 72}, {0, 50});
    auto& icon = playPause.AddComponent<engine::Image>();
    icon.texture = controller.Play;
    controller.PlayPause = engine::WeakRef(icon);
    playPause.AddComponent<engine::Button>().AddListener(
        On(controller, &Controller::TogglePlayPause));

    SceneObject& bar = Centred(scene, "ProgressBar", &controls, {480, 40}, {0, -20});
    auto& slider = bar.AddComponent<engine::Slider>();
    const auto self = engine::WeakRef(controller);
    slider.AddListener([self](float seconds) {
        if (Controller* c = self.Get())
            c->SeekProgressBar(seconds);
    });
    slider.AddPressListener([self](bool pressed) {
        if (Controller* c = self.Get())
            c->OnSelectProgress(pressed);
    });
    controller.ProgressBar = engine::WeakRef(slider);

    SceneObject& home = Centred(scene, "HomeButton", &controls, {180, 56}, {0, -80});
    MakeButton(scene, home, "ALL VIDEOS", kGold, kInk, On(controller, &Controller::BackToListing));
    controller.HomeButton = home.Handle();
}

void BuildFinished(engine::Scene& scene, SceneObject& finished, Controller& controller,
                   videoQuestManager& quiz) {
    SceneObject& card = Card(scene, finished, {460, 330});
    TextAt(scene, "Title", &card, {400, 50}, {0, 120}, "Thanks for watching", 30, kInk, true);
    auto& points = TextAt(scene, "PointsText", &card, {420, 80}, {0, 50}, "", 22, kInk);
    points.wrap = true;
    auto& score = TextAt(scene, "ScoresText", &card, {400, 40}, {0, -10}, "", 24, kInk, true);
    controller.PointsText = engine::WeakRef(points);
    controller.ScoresText = engine::WeakRef(score);
    quiz.PointsLabel = engine::WeakRef(points);
    quiz.ScoreLabel = engine::WeakRef(score);
    MakeButton(scene, Centred(scene, "BackToListing", &card, {190, 64}, {-105, -110}), "ALL VIDEOS",
               Color::White(), kInk, On(controller, &Controller::BackToListing));
    SceneObject& next = Centred(scene, "NextButton", &card, {190, 64}, {105, -110});
    MakeButton(scene, next, "NEXT", kGold, kInk, On(controller, &Controller::OnClickNextVideo));
    controller.NextButton = next.Handle();
}

void BuildQuestion(engine::Scene& scene, SceneObject& panel, videoQuestManager& quiz) {
    SceneObject& card = Card(scene, panel, {480, 600});
    quiz.QuestionText = engine::WeakRef(
        TextAt(scene, "QuestionText", &card, {420, 130}, {0, 200}, "", 26, kInk, true));
    quiz.QuestionText.Get()->wrap = true;
    const auto self = engine::WeakRef(quiz);
    auto answer = [self](SceneObject& control) {
        return [self, &control] {
            if (videoQuestManager* q = self.Get())
                q->onClick(control);
        };
    };
    for (std::size_t i = 0; i < quiz.Options.size(); ++i) {
        SceneObject& option = Centred(scene, "Option" + std::to_string(i), &card, {420, 76},
                                      {0, 90 - static_cast<float>(i) * 88});
        SceneObject& control = Widget(scene, "Wrong", &option, {0.5f, 0.5f}, {420, 76});
        control.SetTag("buttons");
        control.AddComponent<engine::Image>().cornerRadius = 16;
        Text(Centred(scene, "Answer", &control, {340, 60}), "", 22, kInk);
        SceneObject& tick = Centred(scene, "Tick", &control, {44, 44}, {180, 0});
        tick.SetTag("tick");
        tick.AddComponent<engine::Image>().raycastTarget = false;
        control.AddComponent<engine::Button>().AddListener(answer(control));
        quiz.Options[i] = option.Handle();
    }
    SceneObject& cross = Centred(scene, "Cross", &card, {56, 56}, {200, 260});
    MakeButton(scene, cross, "X", kPanel, Color::White(), answer(cross));
}

void BuildQuit(engine::Scene& scene, SceneObject& quit, VideoBoothHandler& handler) {
    SceneObject& card = Card(scene, quit, {440, 300});
    card.SetName("QuitPopUp");
    TextAt(scene, "Question", &card, {380, 90}, {0, 60}, "Leave the video booth?", 28, kInk, true);
    MakeButton(scene, Centred(scene, "QuitYes", &card, {170, 70}, {-100, -80}), "YES", kGold, kInk,
               On(handler, &VideoBoothHandler::QuitYes));
    MakeButton(scene, Centred(scene, "QuitNo", &card, {170, 70}, {100, -80}), "NO", Color::White(),
               kInk, On(handler, &VideoBoothHandler::QuitNo));
}

}  // namespace

void BuildVideoBoothScene(engine::Scene& scene) {
    SceneObject& booth = Cover(scene, "VideoBooth", kNight);
    auto& controller = booth.AddComponent<Controller>();
    controller.Play = "videobooth/play";
    controller.Pause = "videobooth/pause";
    auto& handler = booth.AddComponent<VideoBoothHandler>();
    controller.handler = engine::WeakRef(handler);

    SceneObject& header = At(scene, "Header", &booth, {540, 90}, 0);
    header.AddComponent<engine::Image>().color = kPanel;
    TextAt(scene, "Title", &header, {300, 50}, {-90, 0}, "Video booth", 30, Color::White(), true,
           engine::TextAlign::Left);
    controller.TotalScore = engine::WeakRef(
        TextAt(scene, "TotalScore", &header, {120, 50}, {120, 0}, "0", 28, kGold, true));
    MakeButton(scene, Centred(scene, "OpenQuitScreen", &header, {70, 50}, {220, 0}), "X", kGold,
               kInk, On(handler, &VideoBoothHandler::OpenQuitScreen));

    SceneObject& listing =
        Widget(scene, "ListingPanel", &booth, {0.5f, 0.5f}, {540, 840}, {0, -45});
    controller.ListingPanel = listing.Handle();
    BuildListing(scene, listing, controller);

    SceneObject& playing =
        Widget(scene, "PlayingPanel", &booth, {0.5f, 0.5f}, {540, 840}, {0, -45});
    controller.PlayingPanel = playing.Handle();
    BuildPlayer(scene, playing, controller);

    SceneObject& questionPanel = Cover(scene, "QuestionPanel", kShade);
    auto& quiz = questionPanel.AddComponent<videoQuestManager>();
    quiz.currentSprite = "trivia/option_normal";
    quiz.correctSprite = "trivia/option_right";
    quiz.wrongSprite = "trivia/option_wrong";
    quiz.correctTickSprite = "videobooth/tick_right";
    quiz.wrongTickSprite = "videobooth/tick_wrong";
    quiz.videoBoothHandler = engine::WeakRef(handler);
    quiz.TotalLabel = controller.TotalScore;
    controller.quiz = engine::WeakRef(quiz);
    handler.QuestionPanel = questionPanel.Handle();
    controller.QuestionPanel = questionPanel.Handle();

    SceneObject& finished = Cover(scene, "VideoFinishedPanel", kShade, &playing);
    controller.VideoFinishedPanel = finished.Handle();
    BuildFinished(scene, finished, controller, quiz);
    BuildQuestion(scene, questionPanel, quiz);
    // The question panel goes over the finished panel, which sits in the player.
    questionPanel.SetParent(&booth);

    SceneObject& loading = Cover(scene, "LoadingPanel", kShade, &booth);
    TextAt(scene, "LoadingText", &loading, {400, 60}, {}, "Loading...", 34, Color::White(), true);
    controller.LoadingPanel = loading.Handle();

    SceneObject& quit = Cover(scene, "QuitScreen", kShade, &booth);
    BuildQuit(scene, quit, handler);
    handler.QuitScreen = quit.Handle();
    controller.QuitPopUp = quit.Handle();
}

void RegisterVideoBoothScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(FairoScenes::VideoBooth, BuildVideoBoothScene);
}

}  // namespace fairo
