#include "account/AccountScenes.h"

#include <functional>
#include <string>

#include "account/HubScenes.h"
#include "account/LoginManager.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace fairo {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Color kBackground = Color::Rgb(0xF4, 0xEF, 0xE6);
constexpr Color kPanel = Color::Rgb(0xFF, 0xFF, 0xFF);
constexpr Color kAccent = Color::Rgb(0x1F, 0x6F, 0x8B);
constexpr Color kFieldColour = Color::Rgb(0xEC, 0xEC, 0xEC);
constexpr Vec2 kControlSize{400, 64};

// Rows of a panel, counted down from its top.
Vec2 Row(int index) {
    return {0, 180 - 90.0f * static_cast<float>(index)};
}

SceneObject& Widget(engine::Scene& scene, std::string name, SceneObject* parent, Vec2 anchor,
                    Vec2 size, Vec2 offset = {}) {
    SceneObject& object = scene.CreateObject(std::move(name), parent);
    object.AddComponent<engine::UiRect>().Place(anchor, size, offset);
    return object;
}

engine::Label& Caption(engine::Scene& scene, SceneObject& parent, std::string text,
                       Color colour = Color::White()) {
    SceneObject& object = scene.CreateObject(parent.Name() + "Caption", &parent);
    object.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    auto& label = object.AddComponent<engine::Label>();
    label.text = std::move(text);
    label.color = colour;
    return label;
}

SceneObject& Panel(engine::Scene& scene, std::string name, SceneObject& canvas) {
    SceneObject& panel = Widget(scene, std::move(name), &canvas, {0.5f, 0.5f}, {460, 520});
    panel.AddComponent<engine::Image>().color = kPanel;
    return panel;
}

SceneObject& ButtonAt(engine::Scene& scene, std::string name, SceneObject& parent, Vec2 offset,
                      std::string caption, std::function<void(SceneObject&)> onClick) {
    SceneObject& object =
        Widget(scene, std::move(name), &parent, {0.5f, 0.5f}, kControlSize, offset);
    object.AddComponent<engine::Image>().color = kAccent;
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener([control = object.Handle(), onClick = std::move(onClick)] {
        if (SceneObject* o = control.Get())
            onClick(*o);
    });
    Caption(scene, object, std::move(caption));
    return object;
}

engine::TextField& FieldAt(engine::Scene& scene, std::string name, SceneObject& parent, Vec2 offset,
                           std::string placeholder, engine::ContentType type) {
    SceneObject& object =
        Widget(scene, std::move(name), &parent, {0.5f, 0.5f}, kControlSize, offset);
    object.AddComponent<engine::Image>().color = kFieldColour;
    auto& field = object.AddComponent<engine::TextField>();
    field.placeholder = std::move(placeholder);
    field.contentType = type;
    return field;
}

void BuildLogin(engine::Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::UiRect>().Stretch({0, 0}, {1, 1});
    canvas.AddComponent<engine::Image>().color = kBackground;
    auto& manager = canvas.AddComponent<LoginManager>();
    const engine::Weak<LoginManager> self = engine::WeakRef(manager);
    // Controls reach the manager through a weak handle: the scene owns both.
    auto routed = [self](SceneObject& control) {
        if (LoginManager* m = self.Get())
            m->OnClick(control);
    };
    auto bound = [self](void (LoginManager::*operation)()) {
        return [self, operation](SceneObject&) {
            if (LoginManager* m = self.Get())
                (m->*operation)();
        };
    };

    SceneObject& title = Widget(scene, "Title", &canvas, {0.5f, 1}, {480, 80}, {0, -90});
    auto& heading = Caption(scene, title, "Welcome to the Fairo", kAccent);
    heading.fontSize = 40;
    heading.bold = true;

    SceneObject& login = Panel(scene, "LoginPanel", canvas);
    manager.UserName = engine::WeakRef(
        FieldAt(scene, "UserName", login, Row(0), "Email", engine::ContentType::Email));
    manager.Password = engine::WeakRef(
        FieldAt(scene, "Password", login, Row(1), "Password", engine::ContentType::Password));
    SceneObject& remember = Widget(scene, "RememberMe", &login, {0.5f, 0.5f}, kControlSize, Row(2));
    auto& toggle = remember.AddComponent<engine::Toggle>();
    toggle.SetIsOn(true);
    Caption(scene, remember, "Remember me", Color::Black());
    manager.rememberMe = engine::WeakRef(toggle);
    ButtonAt(scene, "Login", login, Row(3), "Sign in", routed);
    ButtonAt(scene, "ResetPassword", login, Row(4), "Forgot password?", routed);

    SceneObject& reset = Panel(scene, "ResetPanel", canvas);
    manager.ForgetUserName = engine::WeakRef(
        FieldAt(scene, "ForgetUserName", reset, Row(0), "Email", engine::ContentType::Email));
    ButtonAt(scene, "OnClickResetPassword", reset, Row(1), "Send code",
             bound(&LoginManager::OnClickResetPassword));
    ButtonAt(scene, "VerifyOtp", reset, Row(2), "I have a code", routed);
    ButtonAt(scene, "Back", reset, Row(3), "Back", routed);

    SceneObject& verify = Panel(scene, "VerifyOtpPanel", canvas);
    manager.OtpField = engine::WeakRef(
        FieldAt(scene, "OtpField", verify, Row(0), "Code", engine::ContentType::Number));
    manager.NewPassword = engine::WeakRef(FieldAt(scene, "NewPassword", verify, Row(1),
                                                  "New password", engine::ContentType::Password));
    ButtonAt(scene, "OnClickVerifyPassword", verify, Row(2), "Set password",
             bound(&LoginManager::OnClickVerifyPassword));
    ButtonAt(scene, "Back", verify, Row(3), "Back", routed);
    verify.SetActive(false);

    ButtonAt(scene, "LoginAnom", canvas, {0, -330}, "Enter as guest",
             bound(&LoginManager::LoginAnom));

    SceneObject& hint = Widget(scene, "hint", &canvas, {0.5f, 0.5f}, {480, 60}, {0, -280});
    auto& hintLabel = hint.AddComponent<engine::Label>();
    hintLabel.color = Color::Rgb(0xB0, 0x20, 0x20);
    hintLabel.fontSize = 24;
    manager.hint = engine::WeakRef(hintLabel);

    ButtonAt(scene, "Setting", canvas, {190, 430}, "Settings", routed);
    SceneObject& settings = Panel(scene, "SettingPanel", canvas);
    ButtonAt(scene, "OnClickFAQs", settings, Row(1), "FAQ", bound(&LoginManager::OnClickFAQs));
    ButtonAt(scene, "Quit", settings, Row(2), "Quit", routed);

    SceneObject& faq = Panel(scene, "FAQPanel", canvas);
    SceneObject& answers = Widget(scene, "Answers", &faq, {0.5f, 0.5f}, {420, 360}, {0, 40});
    auto& text = answers.AddComponent<engine::Label>();
    text.text =
        "Sign in with the email and password of your event account.\n"
        "Forgot your password? Ask for a code by email, then set a new password with it.\n"
        "As a guest you can visit two booths; your points are not kept.";
    text.color = Color::Black();
    text.align = engine::TextAlign::Left;
    ButtonAt(scene, "CloseFAQ", faq, {0, -210}, "Close", [](SceneObject& control) {
        if (SceneObject* panel = control.Parent())
            panel->SetActive(false);
    });
    faq.SetActive(false);

    manager.LoginPanel = login.Handle();
    manager.ResetPanel = reset.Handle();
    manager.VerifyOtpPanel = verify.Handle();
    manager.SettingPanel = settings.Handle();
    manager.FAQPanel = faq.Handle();
}

}  // namespace

void RegisterAccountScenes(engine::Runtime& runtime) {
    runtime.RegisterScene("Login", BuildLogin);
    RegisterHubScenes(runtime);
}

}  // namespace fairo
