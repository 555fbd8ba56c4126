/*
 * Builds the parts that the booth's screens have in common from the widget builders, drawing on
 * one palette so that the screens match. The functions keep nothing between calls: a screen calls
 * the background builder before its other widgets, passes in its own click handlers, and keeps the
 * returned confirmation panel to show and hide it.
 */
#include "leaderboard/BoardFrame.h"

#include "account/Palettes.h"
#include "engine/ui/Image.h"
#include "engine/ui/QuitConfirmation.h"

namespace fairo {

namespace {

using namespace engine::widgets;

constexpr const engine::Palette& kLook = kBoothPalette;

}  // namespace

void BuildBoardBackground(engine::Scene& scene) {
    Cover(scene, "Background", kLook.background).GetComponent<engine::Image>()->raycastTarget =
        false;
}

void BuildBoardHeader(engine::Scene& scene, TextStyle title, float titleWidth, ClickHandler back) {
    engine::SceneObject& header =
        TopBand(scene, "Header", nullptr, kBoardHeaderHeight, kLook.accent);
    // Colour and weight are set over whatever the caller put in the style, so the titles look
    // alike; text and font size pass through.
    title.color = engine::Color::White();
    title.bold = true;
    Text(scene, {.name = "Title", .parent = &header, .size = {titleWidth, 50}}, std::move(title));
    MakeButton(scene,
               {.name = "OpenQuitScreen",
                .parent = &header,
                .anchor = {0, 0.5f},
                .size = {90, 54},
                .offset = {60, 0}},
               {.caption = "BACK", .ink = kLook.accent}, std::move(back));
}

engine::SceneObject& BackToHubConfirmation(engine::Scene& scene, ClickHandler yes,
                                           ClickHandler no) {
    // The two 170-wide controls at -100 and 100 span -185 to -15 and 15 to 185, which leaves a gap
    // of 30 between them inside the 440-wide card.
    return QuitConfirmation(
        scene,
        {.name = "QuitScreen",
         .shade = kLook.shade,
         .cardName = "Card",
         .cardSize = {440, 280},
         .texts = {{.place = {.name = "QuitText", .size = {400, 100}, .offset = {0, 55}},
                    .style = {.text = "Go back to the hub?",
                              .fontSize = 30,
                              .color = kLook.ink,
                              .bold = true}}},
         .controls = {{.place = {.name = "QuitYes", .size = {170, 70}, .offset = {-100, -75}},
                       .style = {.caption = "YES", .fill = kLook.accent},
                       .onClick = std::move(yes)},
                      {.place = {.name = "QuitNo", .size = {170, 70}, .offset = {100, -75}},
                       .style = {.caption = "NO", .ink = kLook.accent},
                       .onClick = std::move(no)}}});
}

}  // namespace fairo
