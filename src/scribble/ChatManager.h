// The match's chat panel: one line per message, the newest last, the panel scrolled to the
// bottom shortly after each line so that the new line has been laid out first. Lines may hold
// the colour and bold tags of rich text.
//
// It also talks in one channel of the chat service: ConnectChat subscribes to it with its
// recent history, every line of it is shown as "sender: text" (the sender as the service names
// the account, whatever a client claims), and the chat input publishes there. An own line shows
// only when the service sends it back. Service errors go to the log only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/net/ChatData.h"

namespace engine {
class ChatClient;
class ScrollView;
class TextField;
}  // namespace engine

namespace fairo {

class ChatManager : public engine::Component {
  public:
    static constexpr float kScrollDelay = 0.2f;
    static constexpr int kHistoryLines = 10;

    // One chat line, holding a label.
    engine::Template messageTemplate;
    // The scrolled content, anchored along the top of the view: it grows downwards by one
    // line height per line.
    engine::Weak<engine::SceneObject> MessageContainer;
    engine::Weak<engine::ScrollView> scrollView;
    engine::Weak<engine::TextField> inputField;
    float lineHeight = 30;  // reference pixels

    // The runtime's chat client once ConnectChat has run; null before and after LeaveChat.
    engine::ChatClient* chatClient = nullptr;
    // The channel in use; empty: none.
    std::string selectedChannel;

    // Adds a line named "ChatLine<n>", n counting the lines shown so far from 0.
    void ShowMessage(const std::string& message);
    void GotoBottom();

    // Connects with the stored sign-in token; once connected, subscribes to `channel` (unless
    // it is empty) with its last lines and says the player is online.
    void ConnectChat(const std::string& channel);
    // Leaves the channel and closes the connection; nothing more is shown from it.
    void LeaveChat();
    bool ChatConnected() const { return connected_; }

    // The chat input's handler: publishes the text and empties the input. An empty text is
    // ignored and the input left as it is; so is any text while no channel is followed.
    void SendChatMessage(const std::string& inputValue);
    // A batch of received lines: "sender: text" for each pair both lists have.
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages);

  protected:
    void OnDestroy() override;

  private:
    void Handle(const engine::ChatEvent& event);
    void OnConnected();
    void ShowLines(const std::string& channel, const std::vector<engine::ChatLine>& lines);

    int lines_ = 0;
    bool connected_ = false;
};

}  // namespace fairo
