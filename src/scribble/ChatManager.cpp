/*
 * Feeds one growing column of text rows from a single chat connection. ConnectChat opens the
 * connection and sends its events to Handle, where received history and single messages take the
 * same path through ShowLines and OnGetMessages to ShowMessage. The Connected event sets
 * connected_, which SendChatMessage requires; ConnectChat, LeaveChat and a Disconnected event
 * clear it. The row counter is not reset by leaving or reconnecting, so later lines continue below
 * the earlier ones.
 */
#include "scribble/ChatManager.h"

#include <algorithm>

#include "account/AccountStore.h"
#include "account/FairoConstants.h"
#include "engine/core/Runtime.h"
#include "engine/net/ChatClient.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiRect.h"
#include "scribble/ChatSettings.h"
#include "scribble/ListRows.h"

namespace fairo {

namespace ev = engine::chat_event;
namespace rq = engine::chat_request;

void ChatManager::ShowMessage(const std::string& message) {
    engine::SceneObject* container = MessageContainer.Get();
    if (!container || !messageTemplate)
        return;
    engine::SceneObject& line = GetScene().Instantiate(messageTemplate, {}, container);
    line.SetName("ChatLine" + std::to_string(lines_));
    PlaceRow(line, lines_, lineHeight);
    // Rows are indexed from 0, so the counter rises only after the row is placed, while the height
    // below needs the new count: the third line sits at index 2 and the content becomes 3 × 30 =
    // 90 reference pixels tall.
    ++lines_;
    if (auto* label = line.GetComponentInChildren<engine::Label>())
        label->text = message;
    // The content grows downwards from where it is scrolled to.
    if (auto* rect = container->GetComponent<engine::UiRect>())
        rect->offsetMin.y = rect->offsetMax.y - lineHeight * static_cast<float>(lines_);
    After(kScrollDelay, [this] { GotoBottom(); });
}

void ChatManager::GotoBottom() {
    if (engine::ScrollView* view = scrollView.Get())
        view->ScrollToBottom();
}

void ChatManager::ConnectChat(const std::string& channel) {
    engine::Runtime& runtime = GetRuntime();
    selectedChannel = channel;
    // Lines are refused again until the new connection reports Connected, even if an earlier one
    // was open.
    connected_ = false;
    chatClient = &runtime.GetService<engine::ChatClient>();
    engine::ChatConnection connection{
        .url = runtime.GetService<ChatSettings>().Url(),
        .token = AccountStore(runtime).GetString(FairoConstants::Token),
        .appId = ChatSettings::AppId(),
        .appVersion = ChatSettings::AppVersion()};
    chatClient->Connect(Object(), std::move(connection),
                        [this](const engine::ChatEvent& event) { Handle(event); });
}

void ChatManager::LeaveChat() {
    if (!chatClient)
        return;
    // The unsubscribe needs the open connection, so it precedes Disconnect.
    if (connected_ && !selectedChannel.empty())
        chatClient->Send(rq::Unsubscribe{selectedChannel});
    chatClient->Disconnect();
    chatClient = nullptr;
    // SendChatMessage tests this flag and not the pointer, so the two must be reset together. A
    // second call, such as OnDestroy after an explicit leave, returns at the null check.
    connected_ = false;
}

void ChatManager::OnDestroy() {
    LeaveChat();
}

void ChatManager::SendChatMessage(const std::string& inputValue) {
    if (inputValue.empty())
        return;
    // Before the connection is open the channel is not yet followed, and the line would be
    // refused.
    if (!connected_ || selectedChannel.empty()) {
        GetRuntime().GetLog().Warning("Not in a chat channel: the line was not sent");
        return;
    }
    chatClient->Send(rq::Publish{selectedChannel, inputValue});
    if (engine::TextField* input = inputField.Get())
        input->SetText("");
}

void ChatManager::OnGetMessages(const std::string& /*channel*/,
                                const std::vector<std::string>& senders,
                                const std::vector<std::string>& messages) {
    // Surplus entries of the longer list are dropped: 3 senders with 2 messages show two lines.
    const std::size_t pairs = std::min(senders.size(), messages.size());
    for (std::size_t i = 0; i < pairs; ++i) ShowMessage(senders[i] + ": " + messages[i]);
}

void ChatManager::ShowLines(const std::string& channel,
                            const std::vector<engine::ChatLine>& lines) {
    // Both lists grow together, so equal indices keep each sender with its own text in the order
    // received.
    std::vector<std::string> senders;
    std::vector<std::string> messages;
    for (const engine::ChatLine& line : lines) {
        senders.push_back(line.from);
        messages.push_back(line.text);
    }
    OnGetMessages(channel, senders, messages);
}

void ChatManager::OnConnected() {
    connected_ = true;
    if (selectedChannel.empty())
        return;
    // The history asked for here arrives with the Subscribed event, which shows it.
    chatClient->Send(rq::Subscribe{selectedChannel, kHistoryLines});
    chatClient->Send(rq::SetStatus{"online"});
}

void ChatManager::Handle(const engine::ChatEvent& event) {
    engine::Log& log = GetRuntime().GetLog();
    // std::visit picks the overload for the event's type, so an event type that no overload
    // accepts fails to compile. A local struct can't use the function's own variables, hence the
    // two references.
    struct {
        ChatManager& self;
        engine::Log& log;
        void operator()(const ev::Connected& e) {
            log.Info("Chat connected as account " + std::to_string(e.account));
            self.OnConnected();
        }
        void operator()(const ev::Subscribed& e) {
            log.Info("Chat subscribed to " + e.channel);
            self.ShowLines(e.channel, e.history);
        }
        void operator()(const ev::Unsubscribed& e) {
            log.Info("Chat unsubscribed from " + e.channel + ": " + e.reason);
        }
        void operator()(const ev::Message& e) { self.ShowLines(e.line.channel, {e.line}); }
        void operator()(const ev::StatusChanged& e) {
            log.Info("Chat status in " + e.channel + ": " + e.presence.from + " is " +
                     e.presence.status);
        }
        void operator()(const ev::Error& e) {
            log.Error("OnErrorInfo for channel " + e.channel + ". Error: " + e.code +
                      " Data: " + e.message);
        }
        void operator()(const ev::Disconnected& e) {
            log.Info("Chat disconnected: " + e.reason);
            // The client pointer and channel stay set, so LeaveChat can still disconnect, and
            // another Connected event would subscribe to the same channel again.
            self.connected_ = false;
        }
    } visit{*this, log};
    std::visit(visit, event);
}

}  // namespace fairo
