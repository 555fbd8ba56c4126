/*
 * Builds the whole match scene in code: the controller's object first, then full-screen panels for
 * the start, the drawing, the results, loading and quitting. Each builder makes its widgets and
 * stores weak references to them in the controller, the chat or the results component, which work
 * the screen through those fields afterwards. Presses and submitted text travel the other way,
 * through callbacks bound to those components. Roster rows, chat lines and result lines are not
 * made here; their builder functions are handed over as templates. RegisterScribbleScenes ties the
 * scene builder to its scene name.
 */
#include "scribble/ScribbleScene.h"

#include <string>

#include "account/FairoScenes.h"
#include "account/Palettes.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/QuitConfirmation.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetBuilders.h"
#include "scribble/ChatManager.h"
#include "scribble/ChooseWord.h"
#include "scribble/DrawingBoardScene.h"
#include "scribble/MultiplayerManager.h"
#include "scribble/PlayerListEntry.h"
#include "scribble/RoomView.h"
#include "scribble/ScribbleGameOver.h"
#include "scribble/WordsBank.h"

namespace fairo {

namespace {

using engine::Color;
using engine::Placement;
using engine::SceneObject;
using engine::Vec2;
using namespace engine::widgets;

constexpr const engine::Palette& kLook = kBoothPalette;
const Color kGuessed = Color::Rgb(196, 236, 200);
const Color kRowColor = Color::Rgb(244, 248, 247);
const Color kWrong = Color::Rgb(200, 60, 50);

// A widget's place by its top-left corner and size, in reference pixels from the top left of
// its parent.
Placement Box(float left, float top, float width, float height) {
    // The anchor is the parent's top-left corner and y points up, so the offset leads to the
    // widget's centre with y negated: Box(10, 80, 520, 380) gives {270, -270}.
    return {{0, 1}, {width, height}, {left + width / 2, -(top + height / 2)}};
}

// Where the match screen's parts go. Portrait, 540 x 960: the board on top, the roster and the
// chat (its input under its lines) side by side under it, the guess input at the bottom.
// Landscape, 960 x 540: the board on the left, the roster, the chat and the inputs in a column
// on the right.
struct Layout {
    Placement portrait;
    Placement landscape;
};
// The parts are laid out by hand and must not overlap in either orientation, so a change to one
// size means moving its neighbours. In portrait the header ends at 70, the board runs from 80 to
// 460, the roster from 470 to 840, the wrong-guess line from 845 to 875 and the guess input from
// 880 to 944. In landscape the right column spans 540 to 950 and ends at 522 of 540.
const Layout kHeader{Box(0, 0, 540, 70), Box(0, 0, 960, 60)};
const Layout kBoard{Box(10, 80, 520, 380), Box(10, 70, 520, 460)};
const Layout kRoster{Box(10, 470, 250, 370), Box(540, 70, 410, 150)};
const Layout kChat{Box(270, 470, 260, 314), Box(540, 228, 410, 140)};
// Together with the chat lines this ends level with the roster in portrait: the lines run from 470
// to 784 and the input from 790 to 840. In landscape the input ends at 856 and its button fills
// 862 to 950, the column's right edge.
const Layout kChatInput{Box(270, 790, 184, 50), Box(540, 374, 316, 44)};
const Layout kSendChat{Box(460, 790, 70, 50), Box(862, 374, 88, 44)};
const Layout kIncorrect{Box(10, 845, 520, 30), Box(540, 422, 410, 30)};
const Layout kGuess{Box(10, 880, 400, 64), Box(540, 458, 300, 64)};
const Layout kSend{Box(420, 880, 110, 64), Box(850, 458, 100, 64)};
// Centred in both orientations: 30 + 480 + 30 is 540 across and 120 + 720 + 120 is 960 down; in
// landscape 180 + 600 + 180 is 960 and 30 + 480 + 30 is 540.
const Layout kResultsCard{Box(30, 120, 480, 720), Box(180, 30, 600, 480)};

// Ten players, the most a room takes, need 400 at this height, more than the roster panel's 370 in
// portrait or 150 in landscape, which is why the roster scrolls.
constexpr float kRosterRowHeight = 40;
// Room for a line that wraps once.
constexpr float kChatLineHeight = 42;
// A guess or a chat line typed here, with its sender's name, fits the two rows a line has.
constexpr std::size_t kTypedCharacterLimit = 40;
// Less than the component's default of 56 so that ten players fit in portrait: the card's 720 less
// the margins of 110 and 100 leaves 510, and ten lines take 500 where they would take 560.
constexpr float kResultLineHeight = 50;

SceneObject& Placed(engine::Scene& scene, engine::OrientationLayout& layout, std::string name,
                    SceneObject& parent, const Layout& where) {
    return Widget(scene, layout, std::move(name), parent, where.portrait, where.landscape);
}

// A scrolled list in a panel: the content, named `contentName`, hangs from the panel's top and
// grows downwards with its rows.
SceneObject& ScrolledList(engine::Scene& scene, SceneObject& panel, std::string contentName) {
    panel.AddComponent<engine::Image>().color = kLook.surface;
    panel.GetComponent<engine::Image>()->cornerRadius = 12;
    auto& scroll = panel.AddComponent<engine::ScrollView>();
    SceneObject& content = scene.CreateObject(std::move(contentName), &panel);
    auto& rect = content.AddComponent<engine::UiRect>();
    // Both anchors lie on the top edge, so the content follows the panel's width but not its
    // height.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    // The equal y offsets give the content a height of 0 to begin with, 6 below the panel's top;
    // adding rows has to enlarge it. The sides are inset by 6 as well, so the 250 wide roster has
    // rows 238 wide.
    rect.offsetMin = {6, -6};
    rect.offsetMax = {-6, -6};
    scroll.content = content.Handle();
    return content;
}

// A picture that shows a state and takes no presses.
engine::Image& Mark(engine::Scene& scene, const Place& place, PanelStyle style) {
    auto& image = *Panel(scene, place, style).GetComponent<engine::Image>();
    // Without this the picture would catch presses meant for what lies under it.
    image.raycastTarget = false;
    return image;
}

// One roster row, "Player.<actor>" once the match names it: the tint behind the row, the drawing
// marker, the name, the speaking indicator, the microphone toggle and the score.
SceneObject& PlayerRow(engine::Scene& scene) {
    // Serves as the roster's template, so it runs once for each row made. It fills the entry's
    // references to the row's parts but chooses no size or place for the row; the height goes to
    // the controller separately as playerRowHeight.
    SceneObject& row = scene.CreateObject("Player");
    row.AddComponent<engine::UiRect>();
    auto& entry = row.AddComponent<PlayerListEntry>();
    entry.GuessedColor = kGuessed;
    entry.NormalColor = kRowColor;

    // Made before the other parts so that they lie on top of it.
    SceneObject& tint = Fill(scene, "PlayerColorImage", &row, 2);
    auto& tintImage = tint.AddComponent<engine::Image>();
    tintImage.cornerRadius = 8;
    tintImage.raycastTarget = false;  // the row's microphone toggle lies on it
    entry.PlayerColorImage = engine::WeakRef(tintImage);

    engine::Image& marker = Mark(scene,
                                 {.name = "PlayerDrawingImage",
                                  .parent = &row,
                                  .anchor = {0, 0.5f},
                                  .size = {24, 24},
                                  .offset = {18, 0}},
                                 {.color = kLook.highlight, .cornerRadius = 12});
    // A child of the marker, so it appears and disappears with it.
    Text(Fill(scene, "Pencil", &marker.Object()),
         {.text = "\u270E", .fontSize = 16, .color = kLook.ink});
    entry.PlayerDrawingImage = engine::WeakRef(marker);

    SceneObject& name = Fill(scene, "PlayerNameText", &row);
    // The margins keep the name clear of the parts on both sides. On the left the marker covers 6
    // to 30, so the name starts at 34. Measured from the right edge, the score covers 2 to 42, the
    // microphone 42 to 66 and the speaking indicator 68 to 78, so the name stops at 80. Moving or
    // widening any of these means changing the margins too.
    name.GetComponent<engine::UiRect>()->offsetMin = {34, 0};
    name.GetComponent<engine::UiRect>()->offsetMax = {-80, 0};
    auto& nameText =
        Text(name, {.fontSize = 15, .color = kLook.ink, .align = engine::TextAlign::Left});
    // A long name must stay on one line, as the row has height for no more than one beside its
    // markers.
    nameText.wrap = false;
    entry.PlayerNameText = engine::WeakRef(nameText);

    entry.SpeakingIndicator = engine::WeakRef(Mark(scene,
                                                   {.name = "SpeakingIndicator",
                                                    .parent = &row,
                                                    .anchor = {1, 0.5f},
                                                    .size = {10, 10},
                                                    .offset = {-73, 0}},
                                                   {.cornerRadius = 5}));

    // A check box: ticked, the player is muted.
    SceneObject& mic = Widget(scene, {.name = "MicToggle",
                                      .parent = &row,
                                      .anchor = {1, 0.5f},
                                      .size = {24, 24},
                                      .offset = {-54, 0}});
    mic.AddComponent<engine::Image>().color = Color::Clear();
    auto& toggle = mic.AddComponent<engine::Toggle>();
    // The reference is weak because the row can be removed while the callback still exists; a
    // press then does nothing.
    toggle.AddListener([weak = engine::WeakRef(entry)](bool on) {
        if (PlayerListEntry* e = weak.Get())
            e->ToggleMic(on);
    });
    entry.MicToggle = engine::WeakRef(toggle);

    entry.ScoresText = engine::WeakRef(Text(
        scene,
        {.name = "ScoresText",
         .parent = &row,
         .anchor = {1, 0.5f},
         .size = {40, 34},
         .offset = {-22, 0}},
        {.fontSize = 18, .color = kLook.accent, .bold = true, .align = engine::TextAlign::Right}));
    return row;
}

SceneObject& ChatLine(engine::Scene& scene) {
    SceneObject& line = scene.CreateObject("ChatLine");
    line.AddComponent<engine::UiRect>();
    // Wrapping is left as it is, unlike in a roster name: a long message takes a second row, which
    // kChatLineHeight allows for.
    Text(line, {.fontSize = 15, .color = kLook.ink, .align = engine::TextAlign::Left});
    return line;
}

SceneObject& ResultLine(engine::Scene& scene) {
    SceneObject& line = scene.CreateObject("Result");
    line.AddComponent<engine::UiRect>();
    Text(line, {.fontSize = 28, .color = kLook.ink, .bold = true});
    return line;
}

void BuildHeader(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& panel,
                 MultiplayerManager& match) {
    SceneObject& header = Placed(scene, layout, "Header", panel, kHeader);
    header.AddComponent<engine::Image>().color = kLook.accent;
    // In portrait the three header parts just clear each other: the button covers 12 to 108, the
    // centred hint 120 to 420 and the timer 440 to 530. The 300 of the hint is therefore close to
    // the most it can have.
    MakeButton(scene,
               {.name = "OpenQuitScreen",
                .parent = &header,
                .anchor = {0, 0.5f},
                .size = {96, 46},
                .offset = {60, 0}},
               {.caption = "QUIT", .ink = kLook.accent, .fontSize = 20},
               On(match, &MultiplayerManager::enableQuitPanel));
    match.hintText =
        engine::WeakRef(Text(scene, {.name = "hintText", .parent = &header, .size = {300, 50}},
                             {.fontSize = 26, .color = Color::White(), .bold = true}));
    match.timerText = engine::WeakRef(
        Text(scene,
             {.name = "timerText",
              .parent = &header,
              .anchor = {1, 0.5f},
              .size = {90, 46},
              .offset = {-55, 0}},
             {.text = "0s", .fontSize = 26, .color = Color::White(), .bold = true}));
}

// The overlays on the board: the drawer's word choice, the turn's result and the wait for
// players. Each covers the board alone, so that the roster, the chat and the quit control stay
// in reach.
void BuildBoardOverlays(engine::Scene& scene, SceneObject& board, MultiplayerManager& match,
                        WordsBank words) {
    SceneObject& choose = Cover(scene, "ChooseWordPanel", kLook.surface, &board);
    choose.GetComponent<engine::Image>()->cornerRadius = 12;
    auto& chooser = choose.AddComponent<ChooseWord>();
    // The bank is moved in, so the chooser owns the words from here on.
    chooser.wordsBank = std::move(words);
    chooser.multiplayer = engine::WeakRef(match);
    Text(scene, {.name = "ChooseWordTitle", .parent = &choose, .size = {440, 50}, .top = 30},
         {.text = "Choose a word to draw", .fontSize = 28, .color = kLook.ink, .bold = true});
    // The buttons stand 80 apart and are 64 high, starting below the title, which ends at 80. The
    // third ends at 110 + 160 + 64 = 334, inside the board's 380 in portrait; a fourth would end
    // at 414, so more suggestions need a tighter spacing.
    for (int i = 0; i < ChooseWord::kSuggestions; ++i) {
        auto& button = MakeButton(
            scene,
            {.name = "Word" + std::to_string(i),
             .parent = &choose,
             .size = {300, 64},
             .top = 110 + i * 80.0f},
            {.fill = kLook.accent, .fontSize = 26},
            [weak = engine::WeakRef(chooser)](SceneObject& control) {
                // The word is read from the pressed button's own label at the moment of the press,
                // so the callback needs no index and follows whatever the caption has been changed
                // to.
                ChooseWord* c = weak.Get();
                if (const auto* caption = control.GetComponentInChildren<engine::Label>();
                    c && caption)
                    c->OnClickWord(*caption);
            });
        // The chooser gets the same labels in button order. The dereference relies on MakeButton
        // adding a label even though no caption is given above.
        chooser.WordSuggestions.push_back(
            engine::WeakRef(*button.Object().GetComponentInChildren<engine::Label>()));
    }
    choose.SetActive(false);
    match.ChooseWordPanel = choose.Handle();

    SceneObject& over = Cover(scene, "RoundOverScreen", kLook.surface, &board);
    over.GetComponent<engine::Image>()->cornerRadius = 12;
    match.wordText = engine::WeakRef(
        Text(scene, {.name = "wordText", .parent = &over, .size = {480, 50}, .top = 24},
             {.fontSize = 28, .color = kLook.accent, .bold = true}));
    SceneObject& table = Fill(scene, "scoreText", &over, 0);
    // The top margin of 90 leaves room for the word above, which ends at 24 + 50 = 74.
    auto* rect = table.GetComponent<engine::UiRect>();
    rect->offsetMin = {30, 20};
    rect->offsetMax = {-30, -90};
    match.scoreText = engine::WeakRef(
        Text(table, {.fontSize = 22, .color = kLook.ink, .align = engine::TextAlign::Left}));
    over.SetActive(false);
    match.RoundOverScreen = over.Handle();

    SceneObject& waiting = Cover(scene, "WaitingScreen", kLook.surface, &board);
    waiting.GetComponent<engine::Image>()->cornerRadius = 12;
    Text(scene,
         {.name = "WaitingCaption", .parent = &waiting, .size = {440, 50}, .offset = {0, 50}},
         {.text = "Waiting for players", .fontSize = 28, .color = kLook.ink, .bold = true});
    match.waitingText = engine::WeakRef(Text(
        scene, {.name = "waitingText", .parent = &waiting, .size = {460, 80}, .offset = {0, -20}},
        {.text = "Finding a room...", .fontSize = 30, .color = kLook.accent, .bold = true}));
    // Unlike the two overlays before it, this one stays active, so the board starts out covered by
    // the wait for players.
    match.WaitingScreen = waiting.Handle();
}

// The chat's own input, beside the guess input: what is typed here goes to the room's channel.
void BuildChatInput(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& panel,
                    ChatManager& chat) {
    auto& field = Field(scene, {.name = "ChatInput", .parent = &panel},
                        {.placeholder = "Say something",
                         .fill = kLook.surface,
                         .cornerRadius = 10,
                         .fontSize = 18});
    // Field makes its own object, so the rect is handed to the layout here instead of going
    // through Placed.
    layout.Add(*field.Object().GetComponent<engine::UiRect>(), kChatInput.portrait,
               kChatInput.landscape);
    field.characterLimit = kTypedCharacterLimit;
    // Submitting in the field and pressing the button below lead to the same call, so a change to
    // how a line is sent belongs in ChatManager and not in either callback.
    field.AddSubmitListener([weak = engine::WeakRef(chat)](const std::string& text) {
        if (ChatManager* c = weak.Get())
            c->SendChatMessage(text);
    });
    chat.inputField = engine::WeakRef(field);
    MakeButton(scene, Placed(scene, layout, "SendChat", panel, kSendChat),
               {.caption = "SAY", .fill = kLook.accent, .fontSize = 18},
               [weak = engine::WeakRef(chat), input = engine::WeakRef(field)](SceneObject&) {
                   ChatManager* c = weak.Get();
                   // The text is read when the button is pressed, and only if both the chat and
                   // the field still exist.
                   if (engine::TextField* f = input.Get(); c && f)
                       c->SendChatMessage(f->Text());
               });
}

void BuildDrawingPanel(engine::Scene& scene, SceneObject& panel, MultiplayerManager& match,
                       WordsBank words) {
    auto& layout = panel.AddComponent<engine::OrientationLayout>();
    BuildHeader(scene, layout, panel, match);

    SceneObject& board = Placed(scene, layout, "Board", panel, kBoard);
    board.AddComponent<engine::Image>().cornerRadius = 12;
    BuildDrawingBoard(scene, board, match);
    // Comes after the drawing board is built, so that the overlays lie above the drawing surface
    // and its controls.
    BuildBoardOverlays(scene, board, match, std::move(words));

    SceneObject& roster = Placed(scene, layout, "Roster", panel, kRoster);
    // The controller gets the scrolled content and not the panel, because rows must hang from the
    // part that moves.
    match.PlayerList = ScrolledList(scene, roster, "PlayerList").Handle();
    match.playerListEntryTemplate = PlayerRow;
    match.playerRowHeight = kRosterRowHeight;

    SceneObject& chatView = Placed(scene, layout, "Chat", panel, kChat);
    SceneObject& lines = ScrolledList(scene, chatView, "ChatPanel");
    auto& chat = chatView.AddComponent<ChatManager>();
    chat.messageTemplate = ChatLine;
    chat.MessageContainer = lines.Handle();
    // ScrolledList has just put the scroll view on this object, so the component is present; this
    // line must stay after that call.
    chat.scrollView = engine::WeakRef(*chatView.GetComponent<engine::ScrollView>());
    chat.lineHeight = kChatLineHeight;
    match.chatManager = engine::WeakRef(chat);
    BuildChatInput(scene, layout, panel, chat);

    // Given no text, so the line is blank until the controller writes to it.
    match.incorrectText =
        engine::WeakRef(Text(Placed(scene, layout, "incorrectText", panel, kIncorrect),
                             {.fontSize = 18, .color = kWrong, .bold = true}));

    // Built like the chat input but wired to the controller: what is typed here goes to
    // OnMessageSend as a guess, whether it is submitted in the field or sent with the button.
    auto& field = Field(scene, {.name = "GuessInput", .parent = &panel},
                        {.placeholder = "Type your guess",
                         .fill = kLook.surface,
                         .cornerRadius = 10,
                         .fontSize = 24});
    layout.Add(*field.Object().GetComponent<engine::UiRect>(), kGuess.portrait, kGuess.landscape);
    field.characterLimit = kTypedCharacterLimit;
    field.AddSubmitListener([weak = engine::WeakRef(match)](const std::string& text) {
        if (MultiplayerManager* m = weak.Get())
            m->OnMessageSend(text);
    });
    match.GuessInput = engine::WeakRef(field);
    MakeButton(scene, Placed(scene, layout, "SendGuess", panel, kSend),
               {.caption = "SEND", .fill = kLook.accent, .fontSize = 22},
               [weak = engine::WeakRef(match), input = engine::WeakRef(field)](SceneObject&) {
                   MultiplayerManager* m = weak.Get();
                   if (engine::TextField* f = input.Get(); m && f)
                       m->OnMessageSend(f->Text());
               });
}

void BuildGameOverScreen(engine::Scene& scene, SceneObject& screen, MultiplayerManager& match) {
    // This panel is a root of its own, so it has its own layout component for the card.
    auto& layout = screen.AddComponent<engine::OrientationLayout>();
    auto& results = screen.AddComponent<ScribbleGameOver>();
    match.gameOver = engine::WeakRef(results);
    SceneObject& card = Placed(scene, layout, "Card", screen, kResultsCard);
    card.AddComponent<engine::Image>().cornerRadius = 24;
    Text(scene, {.name = "GameOverTitle", .parent = &card, .size = {440, 60}, .top = 24},
         {.text = "Final ranking", .fontSize = 36, .color = kLook.accent, .bold = true});
    SceneObject& lines = Fill(scene, "Results", &card);
    auto* rect = lines.GetComponent<engine::UiRect>();
    // The results keep clear of the title, which ends 84 below the card's top, and of the buttons,
    // which reach 55 + 33 = 88 above its bottom.
    rect->offsetMin = {30, 110};
    rect->offsetMax = {-30, -100};
    results.Template = ResultLine;
    results.Container = lines.Handle();
    results.lineHeight = kResultLineHeight;
    // The two buttons sit either side of the middle with 20 between them: this one covers -200 to
    // -10, the other 10 to 200. Playing again is the controller's work, while going home is
    // handled by the results component itself.
    MakeButton(scene,
               {.name = "Restart",
                .parent = &card,
                .anchor = {0.5f, 0},
                .size = {190, 66},
                .offset = {-105, 55}},
               {.caption = "PLAY AGAIN", .fill = kLook.accent},
               On(match, &MultiplayerManager::OnClickRestartGame));
    MakeButton(scene,
               {.name = "Home",
                .parent = &card,
                .anchor = {0.5f, 0},
                .size = {190, 66},
                .offset = {105, 55}},
               {.caption = "HOME", .ink = kLook.accent},
               On(results, &ScribbleGameOver::OnClickHomeButton));
}

void BuildQuitPanel(engine::Scene& scene, MultiplayerManager& match) {
    // The header's QUIT button opens this panel through enableQuitPanel; NO closes it through the
    // matching disableQuitPanel, and YES goes to the controller's back handler. On the 440 wide
    // card the buttons cover -185 to -15 and 15 to 185.
    SceneObject& quit = QuitConfirmation(
        scene,
        {.name = "quitPanel",
         .shade = kLook.shade,
         .cardName = "Card",
         .cardSize = {440, 300},
         .texts = {{.place = {.name = "QuitText", .size = {400, 120}, .offset = {0, 60}},
                    .style = {.text = "Leave the match and go back to the hub?",
                              .fontSize = 30,
                              .color = kLook.ink,
                              .bold = true}}},
         .controls = {{.place = {.name = "QuitYes", .size = {170, 70}, .offset = {-100, -80}},
                       .style = {.caption = "YES", .fill = kLook.accent},
                       .onClick = On(match, &MultiplayerManager::OnClickBackButton)},
                      {.place = {.name = "QuitNo", .size = {170, 70}, .offset = {100, -80}},
                       .style = {.caption = "NO", .ink = kLook.accent},
                       .onClick = On(match, &MultiplayerManager::disableQuitPanel)}}});
    match.quitPanel = quit.Handle();
}

}  // namespace

void BuildScribbleScene(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    // May come back empty; an empty bank then takes its place below, and the scene is still built.
    auto words = WordsBank::Load(runtime.GetService<engine::Resources>(), runtime.GetLog());

    // Roots are drawn in creation order: each panel lies above the ones made before it; the
    // quit panel lies above them all.
    SceneObject& root = scene.CreateObject("MultiplayerManager");
    // Made before the panels because the builders below store their references in it and bind
    // their buttons to it.
    auto& match = root.AddComponent<MultiplayerManager>();
    // The controller's remote calls go through this view. It is placed in the scene and not
    // network-instantiated, so its owner number stays 0.
    match.view = engine::WeakRef(root.AddComponent<RoomView>());

    SceneObject& starting = Cover(scene, "StartingPanel", kLook.background);
    Text(scene, {.name = "StartingTitle", .parent = &starting, .size = {440, 80}},
         {.text = "Scribble", .fontSize = 48, .color = kLook.accent, .bold = true});
    starting.SetActive(false);
    match.StartingPanel = starting.Handle();

    // Left active, unlike the starting panel before it and the results after it, so the match
    // screen is ready under the loading panel.
    SceneObject& drawing = Cover(scene, "DrawingPanel", kLook.background);
    BuildDrawingPanel(scene, drawing, match, words ? std::move(*words) : WordsBank{});
    match.DrawingPanel = drawing.Handle();

    SceneObject& over = Cover(scene, "GameOverScreen", kLook.background);
    BuildGameOverScreen(scene, over, match);
    over.SetActive(false);
    match.GameOverScreen = over.Handle();

    // Also left active, and made after the three panels above, so it covers them when the scene
    // opens; the controller gets its handle in order to hide it.
    SceneObject& loading = Cover(scene, "LoadingPanel", kLook.accent);
    Text(scene, {.name = "LoadingText", .parent = &loading, .size = {400, 60}},
         {.text = "Loading...", .fontSize = 36, .color = Color::White(), .bold = true});
    match.LoadingPanel = loading.Handle();

    // Must stay the last root made: a panel added after it would cover the question.
    BuildQuitPanel(scene, match);
}

// Has to run before anything loads the scene by this name.
void RegisterScribbleScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(FairoScenes::Scribble, BuildScribbleScene);
}

}  // namespace fairo
