// The sign-in screen of the "Login" scene: signs in against the event server with email and
// password, resets a password in two steps by a one-time code, or enters as a guest. Every
// message goes to the one hint line.
//
// Nothing blocks a control while a request is in flight: each tap sends its own request and
// each reply is handled as it arrives, while the screen lives. Enter in the password field
// signs in as the sign-in control does; the back key closes the FAQ or the settings panel.
#pragma once

#include <string>
#include <string_view>

#include "account/EmailPattern.h"
#include "account/EventReply.h"
#include "engine/core/BackKeyGate.h"
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class Label;
class SceneObject;
class TextField;
class Toggle;
}  // namespace engine

namespace fairo {

// The screen's parts, built before the manager so that it can open the screen on creation.
struct LoginScreenParts {
    engine::Weak<engine::SceneObject> LoginPanel;
    engine::Weak<engine::SceneObject> ResetPanel;
    engine::Weak<engine::SceneObject> VerifyOtpPanel;
    engine::Weak<engine::SceneObject> SettingPanel;
    engine::Weak<engine::SceneObject> FAQPanel;
    // Named "Setting" while a tap opens the settings panel, "SettingClose" while it closes it.
    engine::Weak<engine::SceneObject> Setting;
    engine::Weak<engine::TextField> UserName;
    engine::Weak<engine::TextField> Password;
    engine::Weak<engine::TextField> ForgetUserName;
    engine::Weak<engine::TextField> OtpField;
    engine::Weak<engine::TextField> NewPassword;
    engine::Weak<engine::Label> hint;
    // On: the sign-in fields are refilled from the store as the next scene loads; off: emptied.
    engine::Weak<engine::Toggle> rememberMe;
};

class LoginManager : public engine::Component, public LoginScreenParts {
  public:
    static constexpr std::string_view MatchEmailPattern = EmailPattern::MatchEmailPattern;
    static constexpr std::string_view NotStartedMessage =
        "Event has not started. Please login on 28 Jan, 8am.";

    explicit LoginManager(LoginScreenParts parts) : LoginScreenParts(std::move(parts)) {}

    // The sign-in reply's "data"."login_first_time": 1 on the account's first sign-in.
    int loginState = 0;

    void LoginNow();
    void OnClickResetPassword();
    void OnClickVerifyPassword();
    void LoginAnom();
    // Opens the FAQ panel over the settings panel and closes that, so the settings control
    // opens it again with one tap.
    void OnClickFAQs();
    // Every other control: clears the hint, then acts by the control's name.
    void OnClick(engine::SceneObject& control);
    // Ends a successful sign-in: "Start" on the first sign-in, "Home" otherwise.
    void CheckLogin();

  protected:
    // Fills the fields from the store and shows the sign-in panel.
    void OnCreate() override;
    void OnUpdate() override;

  private:
    void OnLoginReply(const EventReply& reply, const std::string& email,
                      const std::string& password);
    // Shared by both reset steps: true when "code" was 200, else the failure is shown.
    bool ResetStepSucceeded(const EventReply& reply);
    void ShowOnly(const engine::Weak<engine::SceneObject>& panel);
    // Names the settings control for what its next tap does, and its caption says so.
    static void NameSettingControl(engine::SceneObject& control, bool closes);
    void SetHint(std::string_view text);
    bool ServerReachable();
    // The first checks of both the sign-in and the reset request, in their order: the network,
    // then the address. On a failure the hint says why and the answer is false.
    bool AcceptsEmail(const std::string& email);
    void CloseTopPanel();

    engine::BackKeyGate backKey_;
};

}  // namespace fairo
