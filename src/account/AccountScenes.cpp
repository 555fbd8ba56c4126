#include "account/AccountScenes.h"

#include <functional>
#include <iterator>
#include <string>

#include "account/FairoScenes.h"
#include "account/HubScenes.h"
#include "account/LoginManager.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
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
using engine::widgets::Text;
using engine::widgets::Widget;

constexpr Color kBackground = Color::Rgb(0x1F, 0x4E, 0x5F);
constexpr Color kPanel = Color::Rgb(0xFF, 0xFF, 0xFF);
constexpr Color kAccent = Color::Rgb(0x1F, 0x6F, 0x8B);
constexpr Color kPrimary = Color::Rgb(0xD9, 0x5D, 0x39);
constexpr Color kSecondary = Color::Rgb(0xDC, 0xEE, 0xF2);
constexpr Color kLink = Color::Rgb(0xF3, 0xF7, 0xF8);
constexpr Color kFieldColour = Color::Rgb(0xF4, 0xF6, 0xF7);
constexpr Color kInk = Color::Rgb(0x1B, 0x26, 0x2C);
constexpr Color kOnDark = Color::Rgb(0xCF, 0xE6, 0xEA);
constexpr Color kHint = Color::Rgb(0xFF, 0xD1, 0x66);
constexpr Color kBackdrop = Color::Rgb(0x0B, 0x1A, 0x20, 0xB0);

// The card every sign-in step shows, and where its rows go (from its centre).
constexpr Vec2 kCardSize{460, 470};
constexpr Vec2 kFieldSize{400, 60};
constexpr Vec2 kButtonSize{400, 64};
constexpr Vec2 kLinkSize{400, 48};

enum class Look { Primary, Secondary, Link, OnDark };

// A widget placed one way on a portrait screen and another on a landscape one.
SceneObject& Placed(engine::Scene& scene, engine::OrientationLayout& layout, std::string name,
                    SceneObject& parent, Placement portrait, Placement landscape) {
    SceneObject& object = scene.CreateObject(std::move(name), &parent);
    layout.Add(object.AddComponent<engine::UiRect>(), portrait, landscape);
    return object;
}

engine::Label& Caption(engine::Scene& scene, SceneObject& parent, std::string text,
                       Color colour = Color::White()) {
    SceneObject& object = scene.CreateObject(parent.Name() + "Caption", &parent);
    object.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    auto& label = object.AddComponent<engine::Label>();
    label.text = std::move(text);
    label.color = colour;
    label.fontSize = 26;
    return label;
}

// A white card with a heading, centred on its object.
SceneObject& Card(engine::Scene& scene, std::string name, SceneObject& parent, Vec2 size,
                  std::string heading) {
    SceneObject& card = Widget(scene, std::move(name), &parent, {0.5f, 0.5f}, size);
    auto& image = card.AddComponent<engine::Image>();
    image.color = kPanel;
    image.cornerRadius = 24;
    SceneObject& title =
        Widget(scene, card.Name() + "Heading", &card, {0.5f, 1}, {size.x - 60, 44}, {0, -40});
    Text(title, std::move(heading), 30, kInk, true);
    return card;
}

// A panel that covers the screen with a dimmed backdrop, so that what lies under it takes no
// presses, and holds a card.
SceneObject& ModalPanel(engine::Scene& scene, engine::OrientationLayout& layout, std::string name,
                        SceneObject& canvas, Vec2 portraitCard, Vec2 landscapeCard,
                        std::string heading) {
    SceneObject& panel = scene.CreateObject(std::move(name), &canvas);
    panel.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    panel.AddComponent<engine::Image>().color = kBackdrop;
    SceneObject& card = Card(scene, panel.Name() + "Card", panel, portraitCard, std::move(heading));
    layout.Add(*card.GetComponent<engine::UiRect>(), {{0.5f, 0.5f}, portraitCard, {}},
               {{0.5f, 0.5f}, landscapeCard, {}});
    return card;
}

SceneObject& ButtonAt(engine::Scene& scene, std::string name, SceneObject& parent, float row,
                      std::string caption, Look look, std::function<void(SceneObject&)> onClick,
                      Vec2 size = kButtonSize) {
    SceneObject& object = Widget(scene, std::move(name), &parent, {0.5f, 0.5f}, size, {0, row});
    auto& image = object.AddComponent<engine::Image>();
    image.cornerRadius = look == Look::Link ? 10 : 14;
    image.color = look == Look::Primary     ? kPrimary
                  : look == Look::Secondary ? kSecondary
                  : look == Look::Link      ? kLink
                                            : kAccent;
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener([control = object.Handle(), onClick = std::move(onClick)] {
        if (SceneObject* o = control.Get())
            onClick(*o);
    });
    auto& label = Caption(scene, object, std::move(caption),
                          look == Look::Primary || look == Look::OnDark ? Color::White() : kAccent);
    label.bold = look != Look::Link;
    if (look == Look::Link)
        label.fontSize = 22;
    return object;
}

engine::TextField& FieldAt(engine::Scene& scene, std::string name, SceneObject& parent, float row,
                           std::string placeholder, engine::ContentType type) {
    SceneObject& object =
        Widget(scene, std::move(name), &parent, {0.5f, 0.5f}, kFieldSize, {0, row});
    auto& image = object.AddComponent<engine::Image>();
    image.color = kFieldColour;
    image.cornerRadius = 8;
    auto& field = object.AddComponent<engine::TextField>();
    field.placeholder = std::move(placeholder);
    field.contentType = type;
    field.fontSize = 26;
    return field;
}

// The settings control flips its own name between "Setting" and "SettingClose"; its caption
// follows, so that the same control reads as what it will do.
class SettingCaption : public engine::Component {
  protected:
    void OnUpdate() override {
        auto* label = Object().GetComponent<engine::Label>();
        const SceneObject* control = Object().Parent();
        if (label && control)
            label->text = control->Name() == "SettingClose" ? "Close" : "Settings";
    }
};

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
constexpr float kFaqRowHeight = 132;

void BuildFaqList(engine::Scene& scene, SceneObject& card) {
    SceneObject& list = scene.CreateObject("FAQList", &card);
    auto& listRect = list.AddComponent<engine::UiRect>();
    listRect.Stretch({0, 0}, {1, 1});
    listRect.offsetMin = {24, 100};
    listRect.offsetMax = {-24, -76};
    auto& view = list.AddComponent<engine::ScrollView>();
    SceneObject& content = scene.CreateObject("FAQContent", &list);
    auto& contentRect = content.AddComponent<engine::UiRect>();
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    const int rows = static_cast<int>(std::size(kFaq));
    contentRect.offsetMin = {0, -kFaqRowHeight * static_cast<float>(rows)};
    contentRect.offsetMax = {0, 0};
    view.content = content.Handle();
    for (int i = 0; i < rows; ++i) {
        SceneObject& row = scene.CreateObject("Answer" + std::to_string(i + 1), &content);
        auto& rect = row.AddComponent<engine::UiRect>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.offsetMin = {0, -kFaqRowHeight * static_cast<float>(i + 1)};
        rect.offsetMax = {0, -kFaqRowHeight * static_cast<float>(i)};
        auto& label = Text(row, kFaq[i], 20, kInk);
        label.align = engine::TextAlign::Left;
    }
}

void BuildLogin(engine::Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    canvas.AddComponent<engine::Image>().color = kBackground;
    auto& layout = canvas.AddComponent<engine::OrientationLayout>();
    // The manager is added last, once its parts exist; controls reach it through the canvas.
    const engine::Weak<SceneObject> screen = canvas.Handle();
    auto manager = [screen]() -> LoginManager* {
        SceneObject* object = screen.Get();
        return object ? object->GetComponent<LoginManager>() : nullptr;
    };
    auto routed = [manager](SceneObject& control) {
        if (LoginManager* m = manager())
            m->OnClick(control);
    };
    auto bound = [manager](void (LoginManager::*operation)()) {
        return [manager, operation](SceneObject&) {
            if (LoginManager* m = manager())
                (m->*operation)();
        };
    };
    LoginScreenParts parts;

    // Portrait: title, card and guest entry in one column. Landscape: title, message line and
    // guest entry on the left, the card on the right.
    Text(Placed(scene, layout, "Title", canvas, {{0.5f, 1}, {460, 80}, {0, -120}},
                {{0.25f, 1}, {420, 80}, {0, -120}}),
         "Fairo", 64, Color::White(), true);
    Text(Placed(scene, layout, "Subtitle", canvas, {{0.5f, 1}, {460, 40}, {0, -180}},
                {{0.25f, 1}, {420, 40}, {0, -180}}),
         "Play the booths, earn points", 22, kOnDark);

    const Placement cardPortrait{{0.5f, 0.5f}, kCardSize, {0, 20}};
    const Placement cardLandscape{{0.72f, 0.5f}, kCardSize, {0, -10}};
    auto card = [&](std::string name, std::string heading) -> SceneObject& {
        SceneObject& panel = Card(scene, std::move(name), canvas, kCardSize, std::move(heading));
        layout.Add(*panel.GetComponent<engine::UiRect>(), cardPortrait, cardLandscape);
        return panel;
    };

    SceneObject& login = card("LoginPanel", "Sign in");
    parts.UserName = engine::WeakRef(
        FieldAt(scene, "UserName", login, 120, "Email", engine::ContentType::Email));
    parts.Password = engine::WeakRef(
        FieldAt(scene, "Password", login, 45, "Password", engine::ContentType::Password));
    SceneObject& remember = Widget(scene, "RememberMe", &login, {0.5f, 0.5f}, {400, 44}, {0, -25});
    auto& toggle = remember.AddComponent<engine::Toggle>();
    toggle.SetIsOn(true);
    auto& rememberCaption = Caption(scene, remember, "Remember me", kInk);
    rememberCaption.align = engine::TextAlign::Left;
    rememberCaption.fontSize = 22;
    rememberCaption.Object().GetComponent<engine::UiRect>()->offsetMin.x = 48;
    parts.rememberMe = engine::WeakRef(toggle);
    ButtonAt(scene, "Login", login, -95, "Sign in", Look::Primary, routed);
    ButtonAt(scene, "ResetPassword", login, -170, "Forgot password?", Look::Link, routed,
             kLinkSize);

    SceneObject& reset = card("ResetPanel", "Reset your password");
    Text(Widget(scene, "ResetExplanation", &reset, {0.5f, 0.5f}, {400, 56}, {0, 135}),
         "We will email a one-time code to this address.", 20, kInk);
    parts.ForgetUserName = engine::WeakRef(
        FieldAt(scene, "ForgetUserName", reset, 60, "Email", engine::ContentType::Email));
    ButtonAt(scene, "OnClickResetPassword", reset, -15, "Send code", Look::Primary,
             bound(&LoginManager::OnClickResetPassword));
    ButtonAt(scene, "VerifyOtp", reset, -95, "I have a code", Look::Secondary, routed);
    ButtonAt(scene, "Back", reset, -170, "Back to sign in", Look::Link, routed, kLinkSize);

    SceneObject& verify = card("VerifyOtpPanel", "Set a new password");
    parts.OtpField = engine::WeakRef(FieldAt(scene, "OtpField", verify, 120, "Code from the email",
                                             engine::ContentType::Number));
    parts.NewPassword = engine::WeakRef(
        FieldAt(scene, "NewPassword", verify, 45, "New password", engine::ContentType::Password));
    ButtonAt(scene, "OnClickVerifyPassword", verify, -35, "Set password", Look::Primary,
             bound(&LoginManager::OnClickVerifyPassword));
    ButtonAt(scene, "Back", verify, -170, "Back to sign in", Look::Link, routed, kLinkSize);
    verify.SetActive(false);

    SceneObject& hint = Placed(scene, layout, "hint", canvas, {{0.5f, 0.5f}, {460, 56}, {0, -250}},
                               {{0.25f, 0.5f}, {420, 80}, {0, -10}});
    auto& hintLabel = Text(hint, "", 22, kHint, true);
    parts.hint = engine::WeakRef(hintLabel);

    SceneObject& guest =
        Placed(scene, layout, "GuestArea", canvas, {{0.5f, 0}, {400, 120}, {0, 85}},
               {{0.25f, 0}, {400, 120}, {0, 95}});
    ButtonAt(scene, "LoginAnom", guest, 25, "Enter as guest", Look::OnDark,
             bound(&LoginManager::LoginAnom));
    Text(Widget(scene, "GuestNote", &guest, {0.5f, 0.5f}, {400, 30}, {0, -35}),
         "Guests try two booths; points are not kept.", 18, kOnDark);

    SceneObject& settings =
        ModalPanel(scene, layout, "SettingPanel", canvas, {420, 330}, {420, 330}, "Settings");
    // Opening the FAQ hides the settings panel; the settings control is renamed back with it,
    // or it would stay "SettingClose" and take two taps to open the panel again.
    auto openFaq = [manager, control = canvas.Handle()](SceneObject&) {
        LoginManager* m = manager();
        if (!m)
            return;
        m->OnClickFAQs();
        if (SceneObject* c = control.Get())
            if (SceneObject* setting = c->FindChild("SettingClose"))
                setting->SetName("Setting");
    };
    ButtonAt(scene, "OnClickFAQs", settings, 45, "Questions and answers", Look::Secondary, openFaq,
             {380, 60});
    ButtonAt(scene, "Quit", settings, -35, "Quit the app", Look::Primary, routed, {380, 60});
    Text(Widget(scene, "SettingNote", &settings, {0.5f, 0.5f}, {360, 30}, {0, -115}),
         "Tap Close to go back.", 18, kAccent);

    // Over the settings panel, so that it can close it.
    SceneObject& setting = Placed(scene, layout, "Setting", canvas, {{1, 1}, {150, 52}, {-90, -44}},
                                  {{0, 1}, {150, 52}, {95, -44}});
    auto& settingImage = setting.AddComponent<engine::Image>();
    settingImage.color = kAccent;
    settingImage.cornerRadius = 14;
    setting.AddComponent<engine::Button>().AddListener([routed, control = setting.Handle()] {
        if (SceneObject* o = control.Get())
            routed(*o);
    });
    Caption(scene, setting, "Settings").Object().AddComponent<SettingCaption>();
    setting.GetComponentInChildren<engine::Label>()->fontSize = 22;

    SceneObject& faq = ModalPanel(scene, layout, "FAQPanel", canvas, {480, 800}, {760, 500},
                                  "Questions and answers");
    BuildFaqList(scene, faq);
    // The FAQ panel has no other way out: this control closes it.
    SceneObject& close = Widget(scene, "CloseFAQ", &faq, {0.5f, 0}, {300, 60}, {0, 48});
    auto& closeImage = close.AddComponent<engine::Image>();
    closeImage.color = kPrimary;
    closeImage.cornerRadius = 14;
    close.AddComponent<engine::Button>().AddListener([panel = faq.Parent()->Handle()] {
        if (SceneObject* p = panel.Get())
            p->SetActive(false);
    });
    Caption(scene, close, "Close").bold = true;
    faq.Parent()->SetActive(false);

    parts.LoginPanel = login.Handle();
    parts.ResetPanel = reset.Handle();
    parts.VerifyOtpPanel = verify.Handle();
    parts.SettingPanel = settings.Parent()->Handle();
    parts.FAQPanel = faq.Parent()->Handle();
    canvas.AddComponent<LoginManager>(std::move(parts));
}

}  // namespace

void RegisterAccountScenes(engine::Runtime& runtime) {
    runtime.RegisterScene(FairoScenes::Login, BuildLogin);
    RegisterHubScenes(runtime);
}

}  // namespace fairo
