/*
 * Builds the sign-in screen as a tree of widgets under one canvas and registers it, along with the
 * hub's scenes, with the runtime. A builder for each part creates its widgets, hands the layout a
 * portrait and a landscape placement where the two differ, and notes in LoginScreenParts what the
 * manager will need. BuildLogin calls the builders from back to front and adds the LoginManager at
 * the end with the collected parts. Buttons reach that manager through a weak handle to the
 * canvas, looked up at the time of the click.
 */
#include "account/AccountScenes.h"

#include <iterator>
#include <string>

#include "account/FairoScenes.h"
#include "account/HubScenes.h"
#include "account/LoginManager.h"
#include "account/Palettes.h"
#include "engine/core/Runtime.h"
#include "engine/net/BusyIndicator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/WidgetBuilders.h"

namespace fairo {

namespace {

using engine::Color;
using engine::Placement;
using engine::SceneObject;
using engine::Vec2;
using namespace engine::widgets;

// The one source of colours for the builders below, so the screen is restyled by changing the
// palette.
constexpr const engine::Palette& kLook = kSignInPalette;

// The card every sign-in step shows, and where its rows go (from its centre).
constexpr Vec2 kCardSize{460, 470};
// Fields, buttons and links share a width of 400, which leaves 30 on either side of a 460 wide
// card.
constexpr Vec2 kFieldSize{400, 60};
constexpr Vec2 kButtonSize{400, 64};
constexpr Vec2 kLinkSize{400, 48};

// Primary, Secondary and Link are used on the white cards; OnDark is for a button that lies
// straight on the background.
enum class Look { Primary, Secondary, Link, OnDark };

// The sign-in screen's controls by their look; the caption is the child "<control>Caption".
ButtonStyle Styled(Look look, std::string caption, const std::string& control) {
    // The two strongly filled looks take white ink, the two others the accent colour.
    const bool onColour = look == Look::Primary || look == Look::OnDark;
    // OnDark is the last case of the fill, so a look added to the enum would silently get the
    // accent fill until it has a case of its own. For example, Link with the control "Back" gives
    // the link fill, accent ink, size 22, not bold, and a caption object named "BackCaption".
    return {.caption = std::move(caption),
            .fill = look == Look::Primary     ? kLook.action
                    : look == Look::Secondary ? kLook.secondary
                    : look == Look::Link      ? kLook.link
                                              : kLook.accent,
            .ink = onColour ? Color::White() : kLook.accent,
            .fontSize = look == Look::Link ? 22.0f : 26.0f,
            .bold = look != Look::Link,
            .cornerRadius = look == Look::Link ? 10.0f : 14.0f,
            .captionName = control + "Caption",
            .captionInset = 0};
}

FieldStyle Entry(std::string placeholder, engine::ContentType type) {
    return {.placeholder = std::move(placeholder),
            .contentType = type,
            .fill = kLook.field,
            .fontSize = 26};
}

// A row of a card, `row` reference pixels above (or below) its centre.
Place Row(std::string name, SceneObject& card, float row, Vec2 size) {
    // The offset is that of the row's centre and grows upwards: a field 60 high at row 120 covers
    // 90 to 150, while the card's top edge is at 235.
    return {.name = std::move(name), .parent = &card, .size = size, .offset = {0, row}};
}

// The controls reach the manager through the canvas: it is added last, once the parts it is
// given exist.
LoginManager* ManagerOf(const engine::Weak<SceneObject>& canvas) {
    // Null both when the canvas is gone and when it has no manager yet; the handlers below then
    // ignore the click.
    SceneObject* object = canvas.Get();
    return object ? object->GetComponent<LoginManager>() : nullptr;
}

// The manager's dispatch by control name.
ClickHandler Routed(engine::Weak<SceneObject> canvas) {
    // The handle is captured by value because the handler outlives the builder that made it. The
    // manager receives the control itself, so a control's object name is part of its behaviour and
    // cannot be changed here alone.
    return [canvas](SceneObject& control) {
        if (LoginManager* m = ManagerOf(canvas))
            m->OnClick(control);
    };
}

// A control bound to one operation of the manager.
ClickHandler Bound(engine::Weak<SceneObject> canvas, void (LoginManager::*operation)()) {
    // The operation is fixed when the button is built, so the control's name plays no part in what
    // the click does.
    return [canvas, operation](SceneObject&) {
        if (LoginManager* m = ManagerOf(canvas))
            (m->*operation)();
    };
}

// A white card with a heading, centred on its object, placed by orientation.
SceneObject& Card(engine::Scene& scene, engine::OrientationLayout& layout, std::string name,
                  SceneObject& parent, Placement portrait, Placement landscape,
                  std::string heading) {
    // The name is moved away here, which is why the heading below takes its name from the card.
    SceneObject& card = Widget(scene, layout, std::move(name), parent, portrait, landscape);
    auto& image = card.AddComponent<engine::Image>();
    image.color = kLook.surface;
    image.cornerRadius = 24;
    // Hangs from the card's top edge. The width comes from the portrait card alone: 460 gives 400,
    // in line with the rows, and a wider landscape card keeps the same heading, centred.
    Text(scene,
         {.name = card.Name() + "Heading",
          .parent = &card,
          .anchor = {0.5f, 1},
          .size = {portrait.size.x - 60, 44},
          .offset = {0, -40}},
         {.text = std::move(heading), .fontSize = 30, .color = kLook.ink, .bold = true});
    return card;
}

// One step of the sign-in, on the card every step shows.
SceneObject& StepCard(engine::Scene& scene, engine::OrientationLayout& layout, std::string name,
                      SceneObject& canvas, std::string heading) {
    // The steps share one place, so that changing from one to another looks like a single card
    // with new contents. In landscape the card moves to 0.72 of the width, leaving the left side
    // to the title, hint and guest entry.
    return Card(scene, layout, std::move(name), canvas, {{0.5f, 0.5f}, kCardSize, {0, 20}},
                {{0.72f, 0.5f}, kCardSize, {0, -10}}, std::move(heading));
}

// A panel that covers the screen with a dimmed backdrop, so that what lies under it takes no
// presses, and holds a card.
SceneObject& ModalPanel(engine::Scene& scene, engine::OrientationLayout& layout, std::string name,
                        SceneObject& canvas, Vec2 portraitCard, Vec2 landscapeCard,
                        std::string heading) {
    // The result is the card, for adding rows to; the panel with the backdrop is its parent.
    // Callers must show, hide and hand on that parent, or the backdrop would stay behind and go on
    // taking presses.
    SceneObject& panel = Cover(scene, std::move(name), kLook.shade, &canvas);
    return Card(scene, layout, panel.Name() + "Card", panel, {{0.5f, 0.5f}, portraitCard, {}},
                {{0.5f, 0.5f}, landscapeCard, {}}, std::move(heading));
}

// The questions participants ask at the desk, for the FAQ panel.
constexpr const char* kFaq[] = {
    "<b>How do I sign in?</b>\nUse the email and password of your event account and tap Sign "
    "in. The app fills them in for you next time.",
    "<b>I forgot my password.</b>\nTap \"Forgot password?\", enter your email and tap Send "
    "code. Then enter the code from the email with a new password.",
    "<b>Can I look around without an account?</b>\nYes: tap \"Enter as guest\". Guests can try "
    "two booths, but their points are not kept.",
    "<b>How do I earn points?</b>\nEvery booth on the fair map is a game or a show. Play it to "
    "earn points; your total shows on the map.",
    "<b>Where do I see my rank?</b>\nOpen the leaderboard from the map: it shows the top "
    "players, your points per booth and your rank.",
    "<b>What is the lucky draw?</b>\nOnce a day the daily draw lets you claim a voucher. Come "
    "back the next day for another chance.",
    "<b>It says there is no internet connection.</b>\nCheck your Wi-Fi or mobile data and try "
    "again: signing in and sending points need the network.",
    "<b>Who can help me?</b>\nAsk at the help desk by the fair's entrance; bring the email "
    "address you signed up with.",
};
// The FAQ's rows, as wide as its list but for the scroll bar's room; a landscape card is wider,
// so its answers take fewer lines.
constexpr Vec2 kFaqRowPortrait{416, 144};
constexpr Vec2 kFaqRowLandscape{696, 96};

void BuildFaqList(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& card) {
    SceneObject& list = scene.CreateObject("FAQList", &card);
    auto& listRect = list.AddComponent<engine::UiRect>();
    listRect.Stretch({0, 0}, {1, 1});
    // Leaves 100 at the bottom for the Close button and 76 at the top for the heading. The sides
    // take 24 each: a portrait card of 480 gives a list 432 wide, 16 more than its rows, and a
    // landscape card of 760 gives 712, again 16 more. A change to the card sizes or these insets
    // has to be carried over to the row widths.
    listRect.offsetMin = {24, 100};
    listRect.offsetMax = {-24, -76};
    auto& view = list.AddComponent<engine::ScrollView>();
    // Taken from the array, so a question added to kFaq lengthens the list by itself; its text
    // still has to fit the fixed row height.
    const float rows = static_cast<float>(std::size(kFaq));
    // A stack of rows hanging from the top left of its parent, `row` high each.
    auto stacked = [](Vec2 row, float index, float count) {
        // The offset names the centre of the block, hence the halves. In portrait, rows of 416 by
        // 144, the content with its 8 rows is 1152 high and centred at (208, -576); the third
        // answer, index 2, is centred at y = -144 * 2.5 = -360.
        return Placement{{0, 1}, {row.x, row.y * count}, {row.x / 2, -row.y * (index + count / 2)}};
    };
    // The content is one block as high as its rows together, measured with the same function as
    // they are, so that the two agree in either orientation.
    SceneObject& content =
        Widget(scene, layout, "FAQContent", list, stacked(kFaqRowPortrait, 0, rows),
               stacked(kFaqRowLandscape, 0, rows));
    // Without this the scroll view would not know which object to move.
    view.content = content.Handle();
    for (std::size_t i = 0; i < std::size(kFaq); ++i) {
        const float index = static_cast<float>(i);
        // Answers are numbered from 1, so "Answer1" shows kFaq[0]. Each has a placement for both
        // orientations, since the row height changes from 144 to 96 when the screen turns.
        Text(Widget(scene, layout, "Answer" + std::to_string(i + 1), content,
                    stacked(kFaqRowPortrait, index, 1), stacked(kFaqRowLandscape, index, 1)),
             {.text = kFaq[i],
              .fontSize = 20,
              .color = kLook.ink,
              .align = engine::TextAlign::Left});
    }
}

// Portrait: title, card and guest entry in one column. Landscape: title, message line and
// guest entry on the left, the card on the right.
void BuildTitle(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& canvas) {
    // In landscape the texts are centred on a quarter of the width, the same line that the hint
    // and the guest entry use.
    Text(Widget(scene, layout, "Title", canvas, {{0.5f, 1}, {460, 80}, {0, -120}},
                {{0.25f, 1}, {420, 80}, {0, -120}}),
         {.text = "Fairo", .fontSize = 64, .color = Color::White(), .bold = true});
    Text(Widget(scene, layout, "Subtitle", canvas, {{0.5f, 1}, {460, 40}, {0, -180}},
                {{0.25f, 1}, {420, 40}, {0, -180}}),
         {.text = "Play the booths, earn points", .fontSize = 22, .color = kLook.onBackground});
}

void BuildLoginPanel(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& canvas,
                     LoginScreenParts& parts) {
    // The object names given below are what the manager's OnClick goes by for the routed buttons,
    // while the fields and the toggle reach it through parts.
    SceneObject& login = StepCard(scene, layout, "LoginPanel", canvas, "Sign in");
    parts.UserName = engine::WeakRef(Field(scene, Row("UserName", login, 120, kFieldSize),
                                           Entry("Email", engine::ContentType::Email)));
    parts.Password = engine::WeakRef(Field(scene, Row("Password", login, 45, kFieldSize),
                                           Entry("Password", engine::ContentType::Password)));
    SceneObject& remember = Widget(scene, Row("RememberMe", login, -25, {400, 44}));
    auto& toggle = remember.AddComponent<engine::Toggle>();
    // Remembering is the default; the user has to untick it.
    toggle.SetIsOn(true);
    SceneObject& caption = Fill(scene, "RememberMeCaption", &remember);
    // The caption fills the whole row but starts 48 from its left end, so the words stay clear of
    // the toggle's mark.
    caption.GetComponent<engine::UiRect>()->offsetMin.x = 48;
    Text(caption, {.text = "Remember me",
                   .fontSize = 22,
                   .color = kLook.ink,
                   .align = engine::TextAlign::Left});
    parts.rememberMe = engine::WeakRef(toggle);
    // A weak handle does not keep the canvas alive, so the buttons' handlers cannot hold on to the
    // screen that owns them.
    const engine::Weak<SceneObject> screen = canvas.Handle();
    MakeButton(scene, Row("Login", login, -95, kButtonSize),
               Styled(Look::Primary, "Sign in", "Login"), Routed(screen));
    // This one opens the way to the reset; the button that sends the code is a different control,
    // named "OnClickResetPassword", on the reset card.
    MakeButton(scene, Row("ResetPassword", login, -170, kLinkSize),
               Styled(Look::Link, "Forgot password?", "ResetPassword"), Routed(screen));
    parts.LoginPanel = login.Handle();
}

void BuildResetPanel(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& canvas,
                     LoginScreenParts& parts) {
    // This panel leaves its builder active, as the sign-in and settings panels do; the verify and
    // FAQ panels are switched off in theirs.
    SceneObject& reset = StepCard(scene, layout, "ResetPanel", canvas, "Reset your password");
    Text(scene, Row("ResetExplanation", reset, 135, {400, 56}),
         {.text = "We will email a one-time code to this address.",
          .fontSize = 20,
          .color = kLook.ink});
    parts.ForgetUserName =
        engine::WeakRef(Field(scene, Row("ForgetUserName", reset, 60, kFieldSize),
                              Entry("Email", engine::ContentType::Email)));
    const engine::Weak<SceneObject> screen = canvas.Handle();
    // Bound straight to the manager's method, although its name looks like one meant for the
    // dispatch; the two buttons after it are the routed ones.
    MakeButton(scene, Row("OnClickResetPassword", reset, -15, kButtonSize),
               Styled(Look::Primary, "Send code", "OnClickResetPassword"),
               Bound(screen, &LoginManager::OnClickResetPassword));
    MakeButton(scene, Row("VerifyOtp", reset, -95, kButtonSize),
               Styled(Look::Secondary, "I have a code", "VerifyOtp"), Routed(screen));
    // The verify card has a control of the same name, so the manager's dispatch sees "Back" from
    // either card.
    MakeButton(scene, Row("Back", reset, -170, kLinkSize),
               Styled(Look::Link, "Back to sign in", "Back"), Routed(screen));
    parts.ResetPanel = reset.Handle();
}

void BuildVerifyPanel(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& canvas,
                      LoginScreenParts& parts) {
    SceneObject& verify = StepCard(scene, layout, "VerifyOtpPanel", canvas, "Set a new password");
    // The code is entered as standard text, so nothing here restricts it to digits.
    parts.OtpField =
        engine::WeakRef(Field(scene, Row("OtpField", verify, 120, kFieldSize),
                              Entry("Code from the email", engine::ContentType::Standard)));
    parts.NewPassword =
        engine::WeakRef(Field(scene, Row("NewPassword", verify, 45, kFieldSize),
                              Entry("New password", engine::ContentType::Password)));
    const engine::Weak<SceneObject> screen = canvas.Handle();
    // The gap between this button and the link at -170 is where the reset card has its second
    // button; the link keeps the same place on the three step cards.
    MakeButton(scene, Row("OnClickVerifyPassword", verify, -35, kButtonSize),
               Styled(Look::Primary, "Set password", "OnClickVerifyPassword"),
               Bound(screen, &LoginManager::OnClickVerifyPassword));
    MakeButton(scene, Row("Back", verify, -170, kLinkSize),
               Styled(Look::Link, "Back to sign in", "Back"), Routed(screen));
    // Hidden from the start, since this step makes sense after a code has been asked for. The
    // handle stored next still refers to the inactive panel, so it can be shown later.
    verify.SetActive(false);
    parts.VerifyOtpPanel = verify.Handle();
}

void BuildHint(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& canvas,
               LoginScreenParts& parts) {
    // In portrait the line sits just under the card: the card's bottom edge is at 20 - 235 = -215
    // and the hint's top at -250 + 28 = -222. In landscape it moves to the left side, narrower but
    // 80 high, so that a long message can wrap.
    SceneObject& hint = Widget(scene, layout, "hint", canvas, {{0.5f, 0.5f}, {460, 56}, {0, -250}},
                               {{0.25f, 0.5f}, {420, 80}, {0, -10}});
    // Starts without text; the manager gets the label itself, so that it can write messages there.
    parts.hint =
        engine::WeakRef(Text(hint, {.fontSize = 22, .color = kLook.highlight, .bold = true}));
}

void BuildGuestArea(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& canvas) {
    // Anchored to the bottom edge, so it keeps its distance from there whatever the screen's
    // height: in portrait, 120 high and centred at 85, it covers 25 to 145.
    SceneObject& guest =
        Widget(scene, layout, "GuestArea", canvas, {{0.5f, 0}, {400, 120}, {0, 85}},
               {{0.25f, 0}, {400, 120}, {0, 95}});
    MakeButton(scene, Row("LoginAnom", guest, 25, kButtonSize),
               Styled(Look::OnDark, "Enter as guest", "LoginAnom"),
               Bound(canvas.Handle(), &LoginManager::LoginAnom));
    Text(scene, Row("GuestNote", guest, -35, {400, 30}),
         {.text = "Guests try two booths; points are not kept.",
          .fontSize = 18,
          .color = kLook.onBackground});
}

void BuildSettingPanel(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& canvas,
                       LoginScreenParts& parts) {
    // The same card size serves both orientations, as the two buttons and the note fit either way.
    SceneObject& settings =
        ModalPanel(scene, layout, "SettingPanel", canvas, {420, 330}, {420, 330}, "Settings");
    const engine::Weak<SceneObject> screen = canvas.Handle();
    MakeButton(scene, Row("OnClickFAQs", settings, 45, {380, 60}),
               Styled(Look::Secondary, "Questions and answers", "OnClickFAQs"),
               Bound(screen, &LoginManager::OnClickFAQs));
    MakeButton(scene, Row("Quit", settings, -35, {380, 60}),
               Styled(Look::Primary, "Quit the app", "Quit"), Routed(screen));
    Text(scene, Row("SettingNote", settings, -115, {360, 30}),
         {.text = "Tap Close to go back.", .fontSize = 18, .color = kLook.accent});
    // The variable holds the card, so its parent, the panel with the backdrop, is what the manager
    // is given to show and hide.
    parts.SettingPanel = settings.Parent()->Handle();
}

// Over the settings panel, so that it can close it. Its caption reads as what it will do.
void BuildSettingControl(engine::Scene& scene, engine::OrientationLayout& layout,
                         SceneObject& canvas, LoginScreenParts& parts) {
    // In the top right corner in portrait and the top left in landscape, where the card takes the
    // right side. Half the width of 150 is 75, so the offsets leave a margin of 15 and 20 to the
    // side.
    SceneObject& setting = Widget(scene, layout, "Setting", canvas, {{1, 1}, {150, 52}, {-90, -44}},
                                  {{0, 1}, {150, 52}, {95, -44}});
    // Made on the existing widget, because the control needs a placement for each orientation,
    // which Row does not offer. The style is spelled out since no Look combines the accent fill
    // with a small, light caption.
    MakeButton(scene, setting,
               {.caption = "Settings",
                .fill = kLook.accent,
                .fontSize = 22,
                .bold = false,
                .cornerRadius = 14,
                .captionName = "SettingCaption",
                .captionInset = 0},
               Routed(canvas.Handle()));
    parts.Setting = setting.Handle();
}

void BuildFaqPanel(engine::Scene& scene, engine::OrientationLayout& layout, SceneObject& canvas,
                   LoginScreenParts& parts) {
    // Built after the Setting control and so lying over it, which puts that control out of reach
    // while the questions are open.
    SceneObject& faq = ModalPanel(scene, layout, "FAQPanel", canvas, {480, 800}, {760, 500},
                                  "Questions and answers");
    BuildFaqList(scene, layout, faq);
    // The FAQ panel has no other way out: this control closes it.
    MakeButton(scene,
               {.name = "CloseFAQ",
                .parent = &faq,
                .anchor = {0.5f, 0},
                .size = {300, 60},
                .offset = {0, 48}},
               Styled(Look::Primary, "Close", "CloseFAQ"),
               [panel = faq.Parent()->Handle()](SceneObject&) {
                   // Works on the panel through its own weak handle, without the manager; if the
                   // panel has gone, the click does nothing.
                   if (SceneObject* p = panel.Get())
                       p->SetActive(false);
               });
    // Switched off once its contents are in place, so the screen opens without it.
    faq.Parent()->SetActive(false);
    parts.FAQPanel = faq.Parent()->Handle();
}

void BuildLogin(engine::Scene& scene) {
    SceneObject& canvas = Cover(scene, "Canvas", kLook.background);
    // One layout on the canvas serves the whole screen: the builders register their placements
    // with it, so it has to exist before the first of them runs.
    auto& layout = canvas.AddComponent<engine::OrientationLayout>();
    LoginScreenParts parts;
    // The order from here is also the stacking order, later parts lying over earlier ones. The
    // settings panel must come after the cards that it dims, the Setting control after that panel,
    // and the FAQ panel after both.
    BuildTitle(scene, layout, canvas);
    BuildLoginPanel(scene, layout, canvas, parts);
    BuildResetPanel(scene, layout, canvas, parts);
    BuildVerifyPanel(scene, layout, canvas, parts);
    BuildHint(scene, layout, canvas, parts);
    BuildGuestArea(scene, layout, canvas);
    BuildSettingPanel(scene, layout, canvas, parts);
    BuildSettingControl(scene, layout, canvas, parts);
    BuildFaqPanel(scene, layout, canvas, parts);
    AddBusyIndicator(scene);
    // The parts are moved into the manager, so a builder that fills in a part has to be called
    // before this line.
    canvas.AddComponent<LoginManager>(std::move(parts));
}

}  // namespace

void RegisterAccountScenes(engine::Runtime& runtime) {
    // Hands over the function, not a finished scene; the runtime supplies the scene to fill when
    // it calls it.
    runtime.RegisterScene(FairoScenes::Login, BuildLogin);
    // Registered from here so that the application needs a single call for the sign-in and the
    // hub.
    RegisterHubScenes(runtime);
}

}  // namespace fairo
