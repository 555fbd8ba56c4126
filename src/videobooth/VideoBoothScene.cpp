/*
 * Builds the video booth as a tree of scene objects and links it to the controller, the handler
 * and the quiz through weak references and tap handlers. The three components are created before
 * the widgets that report to them, and some fields must be filled before a later step reads them,
 * such as the play sprite and the total score label. The listing gets no tiles here: each category
 * leaves a template on the controller that adds one tile per call. Registration hands the whole
 * builder to the runtime under the booth's scene name.
 */
#include "videobooth/VideoBoothScene.h"

#include <string>

#include "account/FairoScenes.h"
#include "account/Palettes.h"
#include "engine/core/Runtime.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/QuitConfirmation.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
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

constexpr const engine::Palette& kLook = kVideoBoothPalette;
// Sets the header band's height and also where the listing and the player begin below it, so
// changing it moves all three.
constexpr float kHeaderHeight = 90;
// With gaps of 8, three tiles take 3 * 168 + 2 * 8 = 520, which fits the container's width of 540.
constexpr Vec2 kTileSize{168, 180};
// The column formula in BuildTile subtracts 1 to centre the row, which holds for three columns
// only; another count needs another formula.
constexpr int kTilesPerRow = 3;

// Makes `object` take taps, with no look of its own.
void OnTap(SceneObject& object, ClickHandler handler) {
    // The handler receives the object that was tapped. The listener captures it by reference and
    // is kept by the button on that same object.
    object.AddComponent<engine::Button>().AddListener(
        [&object, handler = std::move(handler)] { handler(object); });
}

// A tile of the listing, placed by its turn in its category's container: three to a row.
SceneObject& BuildTile(engine::Scene& scene, SceneObject& container) {
    // Read before the new tile is added, so the first tile gets 0. Each child of the container
    // counts as a tile, so nothing else may be put in it; the category's title is therefore a
    // child of the listing instead.
    const int index = static_cast<int>(container.Children().size());
    // Columns 0, 1 and 2 become -1, 0 and 1 steps of 176 from the centre: the fourth tile has
    // index 3, column 0 and x = -176.
    const float x = static_cast<float>(index % kTilesPerRow - 1) * (kTileSize.x + 8);
    // Integer division gives the row: indices 0 to 2 stay at 0, while index 3 starts the second
    // row at 180 + 8 = 188.
    const float top = static_cast<float>(index / kTilesPerRow) * (kTileSize.y + 8);
    SceneObject& tile = Panel(
        scene,
        {.name = "Video", .parent = &container, .size = kTileSize, .offset = {x, 0}, .top = top},
        {.color = kLook.accent, .cornerRadius = 12});
    // Added before the tile's parts, so that each can be handed to the view and have its taps
    // bound to it as it is made.
    auto& view = tile.AddComponent<VideoView>();

    SceneObject& thumbnail =
        Widget(scene, {.name = "Thumbnail", .parent = &tile, .size = {160, 90}, .top = 4});
    view.Thumbnail = engine::WeakRef(thumbnail.AddComponent<engine::Image>());
    // Only the picture starts the video. The tile panel gets no button of its own, and the like
    // button below has a separate handler.
    OnTap(thumbnail, On(view, &VideoView::OnClickVideo));
    view.NameText = engine::WeakRef(
        Text(scene, {.name = "NameText", .parent = &tile, .size = {160, 38}, .offset = {0, -24}},
             {.fontSize = 15, .color = kLook.onBackground, .bold = true}));
    // Views and likes share one line: 76 wide at -42 and 42, they cover -80 to -4 and 4 to 80, the
    // thumbnail's width with a gap of 8.
    view.ViewsText = engine::WeakRef(
        Text(scene, {.name = "ViewsText", .parent = &tile, .size = {76, 22}, .offset = {-42, -54}},
             {.fontSize = 13, .color = kLook.muted, .align = engine::TextAlign::Left}));
    view.LikesText = engine::WeakRef(
        Text(scene, {.name = "LikesText", .parent = &tile, .size = {76, 22}, .offset = {42, -54}},
             {.fontSize = 13, .color = kLook.muted, .align = engine::TextAlign::Right}));
    // The object is made first and then turned into a button, so that its caption can be looked up
    // by name afterwards.
    SceneObject& like = Widget(
        scene, {.name = "LikeButton", .parent = &tile, .size = {150, 22}, .offset = {0, -78}});
    view.LikeButton = engine::WeakRef(MakeButton(
        scene, like, {.caption = "Like", .fill = kLook.action, .ink = kLook.ink, .fontSize = 14},
        On(view, &VideoView::OnClickLike)));
    // Relies on MakeButton putting the caption in a child named "Text" that has a Label, as both
    // results are dereferenced directly.
    view.LikeCaption = engine::WeakRef(*like.FindChild("Text")->GetComponent<engine::Label>());
    return tile;
}

void BuildListing(engine::Scene& scene, SceneObject& listing, Controller& controller) {
    // Pointers to members let one loop fill the controller's container and template of each
    // category. A further category needs its own two controller fields, a row here and 250 more
    // height in the "Listing" object.
    const struct {
        const char* title;
        const char* name;
        engine::Weak<SceneObject> Controller::*container;
        Controller::TileTemplate Controller::*prefab;
    } kCategories[] = {
        {"From the CEO", "CEOContainer", &Controller::CEOContainer, &Controller::CEOPrefab},
        {"A day in a branch", "ADayContainer", &Controller::ADayContainer, &Controller::ADayPrefab},
        {"Branch cheers", "BranchCheerContainer", &Controller::BranchCheerContainer,
         &Controller::BranchCheerPrefab},
    };
    // Measured down from the listing's top. With a step of 250 the titles lie at 10, 260 and 510
    // and the containers at 50, 300 and 550.
    float top = 10;
    for (const auto& category : kCategories) {
        Text(scene,
             {.name = std::string(category.name) + "Title",
              .parent = &listing,
              .size = {500, 36},
              .top = top},
             {.text = category.title,
              .fontSize = 24,
              .color = kLook.action,
              .bold = true,
              .align = engine::TextAlign::Left});
        SceneObject& container = Widget(
            scene,
            {.name = category.name, .parent = &listing, .size = {540, 200}, .top = top + 40});
        controller.*category.container = container.Handle();
        // The templates are identical; a tile's category follows from the container passed in. The
        // scene is captured by reference, so a template may only be called while the scene exists.
        controller.*category.prefab = [&scene](SceneObject& into) -> SceneObject& {
            return BuildTile(scene, into);
        };
        top += 250;
    }
}

// Portrait: the video with its controls under it. Landscape: the video large on the left, its
// controls beside it.
void BuildPlayer(engine::Scene& scene, SceneObject& playing, Controller& controller) {
    // Each widget made through the layout has two placements of anchor, size and offset: portrait
    // first, landscape second.
    auto& layout = playing.AddComponent<engine::OrientationLayout>();
    // In portrait the video's lower edge is at 80 - 152 = -72 and the controls begin at -190 + 110
    // = -80. In landscape the video ends at -170 + 300 = 130 and the controls begin at 310 - 160 =
    // 150.
    SceneObject& surface =
        Widget(scene, layout, "VideoSurface", playing, {{0.5f, 0.5f}, {540, 304}, {0, 80}},
               {{0.5f, 0.5f}, {600, 338}, {-170, 0}});
    surface.AddComponent<engine::Image>().color = Color::Black();
    controller.player = engine::WeakRef(surface.AddComponent<engine::VideoPlayer>());
    // The surface is a sibling of "HideAbles", not its child, so hiding the controls leaves this
    // tap target in place.
    OnTap(surface, On(controller, &Controller::ToggleButtons));

    SceneObject& controls =
        Widget(scene, layout, "HideAbles", playing, {{0.5f, 0.5f}, {540, 220}, {0, -190}},
               {{0.5f, 0.5f}, {320, 220}, {310, 0}});
    // The play button, the seek bar and the home button are all children of this object, so the
    // controller needs just one handle to switch them together.
    controller.HideAbles = controls.Handle();
    SceneObject& playPause = Widget(
        scene, {.name = "PlayPause", .parent = &controls, .size = {72, 72}, .offset = {0, 60}});
    auto& icon = playPause.AddComponent<engine::Image>();
    // Play must already hold its sprite name here, so BuildVideoBoothScene sets it before it calls
    // this function.
    icon.texture = controller.Play;
    controller.PlayPause = engine::WeakRef(icon);
    OnTap(playPause, On(controller, &Controller::TogglePlayPause));

    SceneObject& bar =
        Widget(scene, layout, "ProgressBar", controls, {{0.5f, 0.5f}, {480, 40}, {0, -10}},
               {{0.5f, 0.5f}, {300, 40}, {0, -10}});
    auto& slider = bar.AddComponent<engine::Slider>();
    // The slider's listeners hold the controller weakly and do nothing once it is gone.
    const auto self = engine::WeakRef(controller);
    slider.AddListener([self](float seconds) {
        if (Controller* c = self.Get())
            c->SeekProgressBar(seconds);
    });
    // Reports both the press and the release, so the controller can tell when the user is holding
    // the bar.
    slider.AddPressListener([self](bool pressed) {
        if (Controller* c = self.Get())
            c->OnSelectProgress(pressed);
    });
    controller.ProgressBar = engine::WeakRef(slider);

    SceneObject& home = Widget(
        scene, {.name = "HomeButton", .parent = &controls, .size = {180, 56}, .offset = {0, -80}});
    MakeButton(scene, home, {.caption = "ALL VIDEOS", .fill = kLook.action, .ink = kLook.ink},
               On(controller, &Controller::BackToListing));
    controller.HomeButton = home.Handle();
}

void BuildFinished(engine::Scene& scene, SceneObject& finished, Controller& controller,
                   videoQuestManager& quiz) {
    SceneObject& card = Panel(scene, {.name = "Card", .parent = &finished, .size = {460, 330}},
                              {.color = kLook.surface, .cornerRadius = 24});
    Text(scene, {.name = "Title", .parent = &card, .size = {400, 50}, .offset = {0, 120}},
         {.text = "Thanks for watching", .fontSize = 30, .color = kLook.ink, .bold = true});
    auto& points =
        Text(scene, {.name = "PointsText", .parent = &card, .size = {420, 80}, .offset = {0, 50}},
             {.fontSize = 22, .color = kLook.ink});
    auto& score =
        Text(scene, {.name = "ScoresText", .parent = &card, .size = {400, 40}, .offset = {0, -10}},
             {.fontSize = 24, .color = kLook.ink, .bold = true});
    controller.PointsText = engine::WeakRef(points);
    controller.ScoresText = engine::WeakRef(score);
    // The quiz gets the same two labels as the controller, so both write to one place on the
    // finished card and the last text set is the one seen.
    quiz.PointsLabel = engine::WeakRef(points);
    quiz.ScoreLabel = engine::WeakRef(score);
    MakeButton(
        scene,
        {.name = "BackToListing", .parent = &card, .size = {190, 64}, .offset = {-105, -110}},
        {.caption = "ALL VIDEOS", .ink = kLook.ink}, On(controller, &Controller::BackToListing));
    // MakeButton returns a component; Object() steps to the scene object that carries it, which is
    // what NextButton refers to.
    SceneObject& next =
        MakeButton(
            scene,
            {.name = "NextButton", .parent = &card, .size = {190, 64}, .offset = {105, -110}},
            {.caption = "NEXT", .fill = kLook.action, .ink = kLook.ink},
            On(controller, &Controller::OnClickNextVideo))
            .Object();
    controller.NextButton = next.Handle();
}

// Portrait: the question over its options. Landscape: the question beside them.
void BuildQuestion(engine::Scene& scene, SceneObject& panel, videoQuestManager& quiz) {
    auto& layout = panel.AddComponent<engine::OrientationLayout>();
    SceneObject& card = Widget(scene, layout, "Card", panel, {{0.5f, 0.5f}, {480, 600}, {}},
                               {{0.5f, 0.5f}, {900, 440}, {}});
    auto& cardImage = card.AddComponent<engine::Image>();
    cardImage.color = kLook.surface;
    cardImage.cornerRadius = 24;
    // In landscape the question covers -430 to -30 and the options -10 to 410, which leaves 20
    // between the two columns.
    quiz.QuestionText = engine::WeakRef(
        Text(Widget(scene, layout, "QuestionText", card, {{0.5f, 0.5f}, {420, 130}, {0, 200}},
                    {{0.5f, 0.5f}, {400, 300}, {-230, 0}}),
             {.fontSize = 26, .color = kLook.ink, .bold = true}));
    // The size of the quiz's Options decides how many answers are built, and each slot gets the
    // answer of its own index.
    for (std::size_t i = 0; i < quiz.Options.size(); ++i) {
        const float row = static_cast<float>(i);
        // Each answer is two objects. The outer one is placed by the layout and keeps its numbered
        // name; the inner one carries the name that the quiz changes, the tag and the tap.
        // Portrait rows are 88 apart and 76 high, leaving gaps of 12: the first is centred at 90,
        // the second at 2.
        SceneObject& option = Widget(scene, layout, "Option" + std::to_string(i), card,
                                     {{0.5f, 0.5f}, {420, 76}, {0, 90 - row * 88}},
                                     {{0.5f, 0.5f}, {420, 76}, {200, 110 - row * 90}});
        // Every answer starts as "Wrong"; the quiz names the right one "Correct" for each question.
        SceneObject& control = Fill(scene, "Wrong", &option);
        control.SetTag("buttons");
        control.AddComponent<engine::Image>().cornerRadius = 16;
        Text(scene, {.name = "Answer", .parent = &control, .size = {340, 60}},
             {.fontSize = 22, .color = kLook.ink});
        SceneObject& tick = Widget(
            scene, {.name = "Tick", .parent = &control, .size = {44, 44}, .offset = {180, 0}});
        tick.SetTag("tick");
        // The tick lies on the option's right end, from 158 to 202 of a half width of 210. Taking
        // no taps itself, it lets them reach the option beneath.
        tick.AddComponent<engine::Image>().raycastTarget = false;
        OnTap(control, On(quiz, &videoQuestManager::onClick));
        quiz.Options[i] = option.Handle();
    }
    // The cross goes to the same onClick as the answers, so a change to that method affects both.
    // Unlike them, it has its own fixed name and no "buttons" tag.
    MakeButton(scene,
               Widget(scene, layout, "Cross", card, {{0.5f, 0.5f}, {56, 56}, {200, 260}},
                      {{0.5f, 0.5f}, {56, 56}, {410, 180}}),
               {.caption = "X", .fill = kLook.accent}, On(quiz, &videoQuestManager::onClick));
}

}  // namespace

// Builds and links only: it calls SetActive on none of the panels, so which one is seen first is
// not decided here.
void BuildVideoBoothScene(engine::Scene& scene) {
    SceneObject& booth = Cover(scene, "VideoBooth", kLook.background);
    auto& controller = booth.AddComponent<Controller>();
    controller.Play = "videobooth/play";
    controller.Pause = "videobooth/pause";
    auto& handler = booth.AddComponent<VideoBoothHandler>();
    controller.handler = engine::WeakRef(handler);

    SceneObject& header = TopBand(scene, "Header", &booth, kHeaderHeight, kLook.accent);
    // The title keeps to the window's left edge, the points and the way out to its right.
    Text(scene,
         {.name = "Title",
          .parent = &header,
          .anchor = {0, 0.5f},
          .size = {300, 50},
          .offset = {180, 0}},
         {.text = "Video booth",
          .fontSize = 30,
          .color = kLook.onBackground,
          .bold = true,
          .align = engine::TextAlign::Left});
    // Must exist before the quiz is set up below, since the quiz copies this reference to reach
    // the same label.
    controller.TotalScore =
        engine::WeakRef(Text(scene,
                             {.name = "TotalScore",
                              .parent = &header,
                              .anchor = {1, 0.5f},
                              .size = {120, 50},
                              .offset = {-150, 0}},
                             {.text = "0", .fontSize = 28, .color = kLook.action, .bold = true}));
    // Opens the same quit screen as the back key.
    MakeButton(scene,
               {.name = "OpenQuitScreen",
                .parent = &header,
                .anchor = {1, 0.5f},
                .size = {70, 50},
                .offset = {-50, 0}},
               {.caption = "X", .fill = kLook.action, .ink = kLook.ink},
               On(handler, &VideoBoothHandler::OpenQuitScreen));

    // The listing scrolls below the header when the window is lower than its three rows.
    SceneObject& listing = BelowTop(scene, "ListingPanel", &booth, kHeaderHeight + 10);
    auto& scroll = listing.AddComponent<engine::ScrollView>();
    // The height of 760 covers the last category's container, which ends at 550 + 200 = 750, and
    // leaves a margin of 10. It has to grow with the listing, as this object is what scrolls.
    SceneObject& rows =
        Widget(scene, {.name = "Listing", .parent = &listing, .size = {540, 760}, .top = 0});
    scroll.content = rows.Handle();
    controller.ListingPanel = listing.Handle();
    BuildListing(scene, rows, controller);

    SceneObject& playing = BelowTop(scene, "PlayingPanel", &booth, kHeaderHeight);
    controller.PlayingPanel = playing.Handle();
    BuildPlayer(scene, playing, controller);

    // The question panel lies over the finished panel, which sits in the player.
    SceneObject& finished = Cover(scene, "VideoFinishedPanel", kLook.shade, &playing);
    controller.VideoFinishedPanel = finished.Handle();
    SceneObject& questionPanel = Cover(scene, "QuestionPanel", kLook.shade, &booth);
    // The quiz sits on the question panel itself and must be created before BuildFinished and
    // BuildQuestion, which both store references in it.
    auto& quiz = questionPanel.AddComponent<videoQuestManager>();
    quiz.currentSprite = "trivia/option_normal";
    quiz.correctSprite = "trivia/option_right";
    quiz.wrongSprite = "trivia/option_wrong";
    quiz.correctTickSprite = "videobooth/tick_right";
    quiz.wrongTickSprite = "videobooth/tick_wrong";
    quiz.videoBoothHandler = engine::WeakRef(handler);
    quiz.TotalLabel = controller.TotalScore;
    controller.quiz = engine::WeakRef(quiz);
    // Handler and controller refer to one panel; the handler's enableQuestionPanel does nothing
    // without this handle.
    handler.QuestionPanel = questionPanel.Handle();
    controller.QuestionPanel = questionPanel.Handle();
    BuildFinished(scene, finished, controller, quiz);
    BuildQuestion(scene, questionPanel, quiz);

    // The booth's last child, added after the panels it is shown over while a request runs.
    SceneObject& loading = Cover(scene, "LoadingPanel", kLook.shade, &booth);
    Text(scene, {.name = "LoadingText", .parent = &loading, .size = {400, 60}},
         {.text = "Loading...", .fontSize = 34, .color = kLook.onBackground, .bold = true});
    controller.LoadingPanel = loading.Handle();

    // The controller's quit panel and the back key's quit screen are one dialog.
    SceneObject& quit = QuitConfirmation(
        scene,
        {.name = "QuitScreen",
         .shade = kLook.shade,
         .cardName = "QuitPopUp",
         .cardSize = {440, 300},
         .texts = {{.place = {.name = "QuitText", .size = {380, 90}, .offset = {0, 60}},
                    .style = {.text = "Leave the video booth?",
                              .fontSize = 28,
                              .color = kLook.ink,
                              .bold = true}}},
         .controls = {{.place = {.name = "QuitYes", .size = {170, 70}, .offset = {-100, -80}},
                       .style = {.caption = "YES", .fill = kLook.action, .ink = kLook.ink},
                       .onClick = On(handler, &VideoBoothHandler::QuitYes)},
                      {.place = {.name = "QuitNo", .size = {170, 70}, .offset = {100, -80}},
                       .style = {.caption = "NO", .ink = kLook.ink},
                       .onClick = On(handler, &VideoBoothHandler::QuitNo)}}});
    // The back key reads this handle to choose between opening and closing the dialog, and the YES
    // and NO buttons hide the dialog through it.
    handler.QuitScreen = quit.Handle();
    controller.QuitPopUp = quit.Handle();
}

void RegisterVideoBoothScenes(engine::Runtime& runtime) {
    // Only the function is handed over; no object is made until the runtime calls it with a scene.
    runtime.RegisterScene(FairoScenes::VideoBooth, BuildVideoBoothScene);
}

}  // namespace fairo
