/*
 * Each request follows one path: the handler reads its fields, checks them locally, sends, and the
 * reply comes back to a callback that holds only a weak reference, so a reply arriving after the
 * screen is gone is dropped. A good sign-in reply is first written to the account store, then
 * CheckLogin reads the store back and loads the next scene. A password reset moves through the
 * panels instead, from the address to the one-time code and back to sign-in. Local checks and
 * replies report through SetHint, where a later message replaces an earlier one.
 */
#include "account/LoginManager.h"

#include "account/AccountStore.h"
#include "account/EventEndpoints.h"
#include "account/FairoConstants.h"
#include "account/FairoScenes.h"
#include "account/ServerSettings.h"
#include "account/SignIn.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

namespace fairo {

namespace {

constexpr std::string_view kNoInternet = "No internet connection available";
constexpr std::string_view kEnterEmail = "Please enter an email";
constexpr std::string_view kInvalidEmail = "Please enter a valid email address";

// Empty once trimmed of white space at both ends.
bool IsBlank(std::string_view text) {
    // Empty text counts as blank too, since nothing is found in it. This only tests: " a " passes
    // and is sent with its spaces.
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// A field that no longer exists reads as empty text, so the blank checks turn it away like an
// unfilled one.
std::string TextOf(const engine::Weak<engine::TextField>& field) {
    const engine::TextField* f = field.Get();
    return f ? f->Text() : std::string();
}

void SetText(const engine::Weak<engine::TextField>& field, std::string text) {
    if (engine::TextField* f = field.Get())
        f->SetText(std::move(text));
}

void SetShown(const engine::Weak<engine::SceneObject>& panel, bool shown) {
    if (engine::SceneObject* p = panel.Get())
        p->SetActive(shown);
}

// The message of a failed reset step: "message" when the body parsed, else the transport
// error text (empty when there was none).
std::string ResetFailureText(const EventReply& reply) {
    // A parsed body wins even when it has no "message"; the transport text is used only when there
    // is no body at all.
    if (reply.body)
        return (*reply.body)["message"].MessageText();
    return reply.ErrorText().value_or("");
}

}  // namespace

// The fields are filled from the store whatever the remember toggle says, because CheckLogin
// applies the toggle to the fields and leaves the store alone. The code and FAQ panels are not
// touched here and keep the state they were built with.
void LoginManager::OnCreate() {
    AccountStore store(GetRuntime());
    SetText(UserName, store.GetString(FairoConstants::Email));
    SetText(Password, store.GetString(FairoConstants::Password));
    SetText(ForgetUserName, "");
    SetHint("");
    SetShown(LoginPanel, true);
    SetShown(ResetPanel, false);
    SetShown(SettingPanel, false);
    // The listener may outlive the manager, so it holds a weak reference and does nothing once the
    // manager is gone.
    if (engine::TextField* field = Password.Get())
        field->AddSubmitListener([self = engine::WeakRef(*this)](const std::string&) {
            if (LoginManager* manager = self.Get())
                manager->LoginNow();
        });
}

void LoginManager::OnUpdate() {
    const bool panelShown = engine::IsShown(FAQPanel) || engine::IsShown(SettingPanel);
    // With nothing on top the back key does nothing here.
    if (backKey_.Read(GetRuntime().GetInput(), panelShown) == engine::BackKeyGate::Use::CloseTop)
        CloseTopPanel();
}

void LoginManager::CloseTopPanel() {
    // One press closes one panel, the FAQ first. With both shown, the settings panel needs a
    // second press.
    if (engine::IsShown(FAQPanel))
        return SetShown(FAQPanel, false);
    // The control is renamed along with the panel's closing. Otherwise it would still be
    // "SettingClose" and the next tap would close a hidden panel instead of opening it.
    SetShown(SettingPanel, false);
    if (engine::SceneObject* control = Setting.Get())
        NameSettingControl(*control, false);
}

void LoginManager::LoginNow() {
    // These copies travel with the request, so what is stored on success is what was sent, even if
    // the fields are edited while the reply is on its way.
    const std::string email = TextOf(UserName);
    const std::string password = TextOf(Password);
    if (!AcceptsEmail(email))
        return;
    if (IsBlank(password))
        return SetHint("Please enter password");
    EventEndpoints::Login(email, password)
        .Send(Object(), [self = engine::WeakRef(*this), email, password](const EventReply& reply) {
            if (LoginManager* manager = self.Get())
                manager->OnLoginReply(reply, email, password);
        });
}

void LoginManager::OnLoginReply(const EventReply& reply, const std::string& email,
                                const std::string& password) {
    // The order matters here: without "data" the transport text is shown, then the not-started
    // notice is looked for in the whole dumped "data", whatever its shape, and only then is its
    // first element taken as the message.
    if (reply.TransportFailed()) {
        const engine::JsonNode data = reply.body ? (*reply.body)["data"] : engine::JsonNode();
        if (data.IsMissing())
            SetHint(reply.ErrorText().value_or(""));
        else if (data.Dump().find("Fairo not started yet") != std::string::npos)
            SetHint(NotStartedMessage);
        else if (!data[0].IsMissing())
            SetHint(data[0].MessageText());
        return;
    }
    // Here the server did answer but refused, and "data" itself is the message rather than a list.
    // Without a body the hint is emptied.
    if (!reply.Succeeded()) {
        SetHint(reply.body ? (*reply.body)["data"].MessageText() : std::string());
        return;
    }
    // A success status without a JSON body carries no token: storing its empty members would
    // sign the participant in as nobody.
    if (!reply.body)
        return SetHint("The server sent an unreadable reply");
    // The store and loginState must both be set before CheckLogin, which refills the fields from
    // the one and picks the scene by the other.
    AccountStore store(GetRuntime());
    StoreSignIn(store, *reply.body, email, password);
    loginState = (*reply.body)["data"]["login_first_time"].AsInt();
    CheckLogin();
}

void LoginManager::CheckLogin() {
    AccountStore store(GetRuntime());
    // Marks a real sign-in; LoginAnom writes "Yes" under the same key for a guest.
    store.SetString("TestLogin", "No");
    if (const engine::Toggle* remember = rememberMe.Get()) {
        SetText(UserName, remember->IsOn() ? store.GetString(FairoConstants::Email) : "");
        SetText(Password, remember->IsOn() ? store.GetString(FairoConstants::Password) : "");
    }
    // Only 1 leads to the start scene; every other value goes to the hub.
    GetRuntime().LoadScene(loginState == 1 ? FairoScenes::Start : FairoScenes::Home);
}

void LoginManager::OnClickResetPassword() {
    const std::string email = TextOf(ForgetUserName);
    if (!AcceptsEmail(email))
        return;
    EventEndpoints::ResetPassword(email).Send(
        Object(), [self = engine::WeakRef(*this)](const EventReply& reply) {
            LoginManager* manager = self.Get();
            // On failure ResetStepSucceeded has already put the reason in the hint, so the panel
            // stays as it is and the same step can be tried again.
            if (manager && manager->ResetStepSucceeded(reply)) {
                manager->SetHint("");
                manager->ShowOnly(manager->VerifyOtpPanel);
            }
        });
}

void LoginManager::OnClickVerifyPassword() {
    const std::string otp = TextOf(OtpField);
    const std::string newPassword = TextOf(NewPassword);
    // The network is checked before the texts, as in AcceptsEmail, and only the first failure is
    // shown.
    if (!ServerReachable())
        return SetHint(kNoInternet);
    if (IsBlank(otp))
        return SetHint("Please enter a otp");
    if (IsBlank(newPassword))
        return SetHint("Please enter a password");
    // The new password is not kept: the participant signs in with it by hand.
    EventEndpoints::VerifyOtp(otp, newPassword)
        .Send(Object(), [self = engine::WeakRef(*this)](const EventReply& reply) {
            LoginManager* manager = self.Get();
            if (manager && manager->ResetStepSucceeded(reply))
                manager->ShowOnly(manager->LoginPanel);
        });
}

bool LoginManager::ResetStepSucceeded(const EventReply& reply) {
    if (reply.Succeeded())
        return true;
    SetHint(ResetFailureText(reply));
    return false;
}

// Sends no request, so a guest gets in without a network. The total is zeroed and the email
// emptied, so an earlier account's values do not show up as the guest's.
void LoginManager::LoginAnom() {
    AccountStore store(GetRuntime());
    store.SetString("TestLogin", "Yes");
    store.SetInt(FairoConstants::TotalScores, 0);
    store.SetString(FairoConstants::Email, "");
    GetRuntime().LoadScene(FairoScenes::Home);
}

void LoginManager::OnClickFAQs() {
    SetShown(FAQPanel, true);
    SetShown(SettingPanel, false);
    if (engine::SceneObject* control = Setting.Get())
        NameSettingControl(*control, false);
}

void LoginManager::OnClick(engine::SceneObject& control) {
    SetHint("");
    // The name is read once and one branch runs, so renaming the control to "SettingClose" cannot
    // make the same tap close the panel again.
    const std::string name = control.Name();
    if (name == "Setting") {
        NameSettingControl(control, true);
        SetShown(SettingPanel, true);
    } else if (name == "SettingClose") {
        NameSettingControl(control, false);
        SetShown(SettingPanel, false);
    } else if (name == "Login") {
        LoginNow();
    } else if (name == "ResetPassword") {
        // This only opens the address panel; the request itself is sent by OnClickResetPassword.
        ShowOnly(ResetPanel);
    } else if (name == "VerifyOtp") {
        ShowOnly(VerifyOtpPanel);
    } else if (name == "Back") {
        ShowOnly(LoginPanel);
    } else if (name == "Quit") {
        GetRuntime().Quit();
    }
}

void LoginManager::ShowOnly(const engine::Weak<engine::SceneObject>& panel) {
    // Only these three take turns. The settings and FAQ panels are left alone, and passing a panel
    // outside the three would hide them all.
    for (const auto* p : {&LoginPanel, &ResetPanel, &VerifyOtpPanel}) SetShown(*p, *p == panel);
}

void LoginManager::NameSettingControl(engine::SceneObject& control, bool closes) {
    control.SetName(closes ? "SettingClose" : "Setting");
    if (engine::Label* caption = control.GetComponentInChildren<engine::Label>())
        caption->text = closes ? "Close" : "Settings";
}

void LoginManager::SetHint(std::string_view text) {
    if (engine::Label* label = hint.Get())
        label->text = std::string(text);
}

// Blank text is tested before the pattern, so an empty field asks for an email instead of calling
// it invalid.
bool LoginManager::AcceptsEmail(const std::string& email) {
    if (!ServerReachable())
        SetHint(kNoInternet);
    else if (IsBlank(email))
        SetHint(kEnterEmail);
    else if (!EmailPattern::Matches(email))
        SetHint(kInvalidEmail);
    else
        return true;
    return false;
}

// The base address is read afresh on each call, so a changed server address counts from the next
// check.
bool LoginManager::ServerReachable() {
    engine::Runtime& runtime = GetRuntime();
    return runtime.GetService<engine::Reachability>().CanReach(
        runtime.GetService<ServerSettings>().BaseUrl());
}

}  // namespace fairo
