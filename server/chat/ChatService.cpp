/*
 * Keeps the chat's followers, statuses and rates in memory under one mutex, and passes history
 * reads and new lines through the database writer. A request enters by Handle on the caller's
 * thread; Subscribe and Publish check it under the mutex, queue a job and return, and the job's
 * completion takes the mutex again to answer or broadcast. Lines and statuses go out through
 * Broadcast, which serves the subscribers here and, with a bus, the other instances, whose
 * messages come in by FromInstance. Gone must follow a member's last request, since the maps key
 * members by address.
 */
#include "chat/ChatService.h"

#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "chat/ChatProtocol.h"
#include "chat/SlidingWindow.h"
#include "db/GroupCommitter.h"
#include "redis/BusWire.h"
#include "redis/InstanceBus.h"
#include "redis/SharedWindow.h"
#include "rooms/RoomService.h"
#include "store/ChatHistory.h"

namespace fairo::server {

namespace {

Body Share(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}

// Whole seconds read as seconds, other times as milliseconds: 3000 gives "3 s", 1500 gives "1500
// ms".
std::string Duration(std::chrono::milliseconds time) {
    return time.count() % 1000 == 0 ? std::to_string(time.count() / 1000) + " s"
                                    : std::to_string(time.count()) + " ms";
}

}  // namespace

struct ChatService::Impl {
    struct Subscriber {
        std::weak_ptr<ChatMember> member;
        // The lines its history held: one of them arriving from another instance afterwards
        // is not sent again.
        std::set<std::int64_t> history;
    };
    // The members following a channel, by identity (a member that has gone is skipped), and
    // those still reading its history with the lines that came meanwhile, for after it.
    struct Channel {
        std::map<const ChatMember*, Subscriber> subscribers;
        std::map<const ChatMember*, std::vector<std::pair<std::int64_t, Body>>> reading;
    };
    // What a member follows (including subscriptions still reading their history) and the
    // status it gave, if any.
    struct Follower {
        std::set<std::string> channels;
        std::string status;
    };

    Impl(ChatSettings settings, Clock clock, Authenticator authenticate, GroupCommitter& writer,
         const RoomService& rooms, InstanceBus* bus)
        : settings(std::move(settings)),
          clock(std::move(clock)),
          authenticate(std::move(authenticate)),
          writer(writer),
          rooms(rooms),
          bus(bus) {
        if (bus) {
            sharedLines.emplace(*bus, "chat-lines",
                                static_cast<std::size_t>(this->settings.linesPerWindow),
                                this->settings.lineWindow);
        }
    }

    // Answers false in every case, so a caller can return it directly. Deliver often runs under
    // the mutex, so an implementation that called back into the service on the same thread would
    // deadlock.
    bool Refuse(ChatMember& member, ChatError error) {
        member.Deliver(Share(encode::ChatRefusal(error)));
        return false;
    }

    // A room's channel is for the room's current players; any other channel is open.
    bool Allowed(const ChatMember& member, const std::string& channel) const {
        // Seated gets the whole channel name, prefix included. The answer holds only for the
        // moment, so Publish and ToChannel ask again after Subscribe has.
        return !channel.starts_with(kRoomChatPrefix) || rooms.Seated(member.Account(), channel);
    }

    ChatError RateRefusal(const std::string& channel) const {
        return {"rate",
                "at most " + std::to_string(settings.linesPerWindow) + " lines in " +
                    Duration(settings.lineWindow),
                channel};
    }

    // Counts a line of the account unless it has said as much as the window allows.
    bool TakeLine(std::int64_t account) {
        // The account's window is made at its first line and kept across connections. Only
        // accepted lines are recorded, so refused attempts do not lengthen the wait: with 5 lines
        // in 3 s, a sixth is refused until the first is 3 s old.
        auto& sent = lines.try_emplace(account, settings.lineWindow).first->second;
        if (sent.Count() >= static_cast<std::size_t>(settings.linesPerWindow)) {
            return false;
        }
        sent.Record();
        return true;
    }

    // To this instance's subscribers of the channel and, through the bus, to the other
    // instances'. `line` is the id of a chat line, 0 for a status.
    void Broadcast(const std::string& name, const Body& body, std::int64_t line) {
        ToChannel(name, body, line);
        if (bus) {
            // The fields must stay in the order FromInstance reads them: channel, line id, body.
            bus->Share(WireWriter().Add(name).Add(line).Add(*body).Take());
        }
    }

    // To every subscriber of the channel here; a line is kept for those still reading their
    // history. A subscriber who has left the room of a room's channel is let go instead, and
    // told so.
    void ToChannel(const std::string& name, const Body& body, std::int64_t line) {
        const auto found = channels.find(name);
        if (found == channels.end()) {
            return;
        }
        // Statuses are not held: the Subscribed answer lists them as they stand when the history
        // is ready.
        if (line != 0) {
            for (auto& [member, held] : found->second.reading) {
                held.emplace_back(line, body);
            }
        }
        auto& subscribers = found->second.subscribers;
        for (auto it = subscribers.begin(); it != subscribers.end();) {
            const auto member = it->second.member.lock();
            if (!member) {
                it = subscribers.erase(it);
            } else if (!Allowed(*member, name)) {
                // The follower's own list must lose the name too, or the member would still count
                // as subscribed: it could not subscribe again on returning, and the channel would
                // use up one of its places.
                followers[member.get()].channels.erase(name);
                member->Deliver(Share(encode::Unsubscribed(name, "not in the room")));
                it = subscribers.erase(it);
            } else {
                if (!it->second.history.contains(line)) {
                    member->Deliver(body);
                }
                ++it;
            }
        }
        if (subscribers.empty() && found->second.reading.empty()) {
            channels.erase(found);
        }
    }

    // Takes the member off the channel; the others see it offline when it had a status.
    void Leave(const ChatMember& member, const std::string& name, const Follower& follower) {
        const auto found = channels.find(name);
        if (found == channels.end()) {
            return;
        }
        // Taken off before the broadcast, so the member does not receive its own offline status.
        // Which map holds it depends on whether its history has arrived.
        found->second.subscribers.erase(&member);
        found->second.reading.erase(&member);
        // Broadcast may erase the channel through ToChannel, which makes found invalid, so an
        // empty channel is erased here only when nothing was broadcast.
        if (!follower.status.empty()) {
            Broadcast(name,
                      Share(encode::ChatStatus(name, {member.Account(), member.Name(), "offline"})),
                      0);
        } else if (found->second.subscribers.empty() && found->second.reading.empty()) {
            channels.erase(found);
        }
    }

    std::vector<ChatPresence> Present(const std::string& name) {
        std::vector<ChatPresence> present;
        for (const auto& [key, subscriber] : channels[name].subscribers) {
            const auto member = subscriber.member.lock();
            const auto follower = followers.find(key);
            if (member && follower != followers.end() && !follower->second.status.empty()) {
                present.push_back({member->Account(), member->Name(), follower->second.status});
            }
        }
        return present;
    }

    bool Subscribe(const std::shared_ptr<ChatMember>& member, const ChatRequest& request) {
        const std::string& name = request.channel;
        {
            std::lock_guard lock(mutex);
            auto& follower = followers[member.get()];
            if (follower.channels.contains(name)) {
                return Refuse(*member, {"bad_args", "already subscribed", name});
            }
            // Subscriptions still reading count too, since the name is inserted before the job is
            // queued: with the limit at 8 and 8 names held, a ninth is refused.
            if (follower.channels.size() >= settings.maxChannelsPerClient) {
                return Refuse(*member, {"too_many_channels",
                                        "at most " + std::to_string(settings.maxChannelsPerClient) +
                                            " channels a client",
                                        name});
            }
            if (!Allowed(*member, name)) {
                return Refuse(*member,
                              {"not_allowed", "a room's channel is for its players", name});
            }
            follower.channels.insert(name);
            // The entry is made before the job is queued, so a line broadcast while the history is
            // read has somewhere to wait.
            channels[name].reading[member.get()];
        }
        const auto since = UnixSeconds(clock() - settings.historyAge);
        auto history = std::make_shared<std::vector<ChatLine>>();
        // Submitted without the mutex: once the writer is stopping, Submit calls the completion on
        // this very thread, and that locks the mutex again. The first function may run twice, when
        // a job of its batch throws and the batch is rolled back, so it assigns the result and
        // does not append. The member is held weakly, so a waiting job does not keep a closed
        // connection's member alive.
        writer.Submit(
            {[name, count = request.history, since, history](Database& db) {
                 *history = ChatHistory::Last(db, name, count, since);
             },
             [this, name, history, weak = std::weak_ptr(member)](std::exception_ptr error) {
                 const auto member = weak.lock();
                 if (!member) {
                     return;
                 }
                 std::lock_guard lock(mutex);
                 const auto follower = followers.find(member.get());
                 // Unsubscribed or gone while the history was read.
                 if (follower == followers.end() || !follower->second.channels.contains(name)) {
                     return;
                 }
                 auto& channel = channels[name];
                 const auto held = channel.reading.extract(member.get());
                 if (error) {
                     follower->second.channels.erase(name);
                     Refuse(*member, {"unavailable", "the chat cannot be read now", name});
                     return;
                 }
                 // Made a subscriber before Present is called, so the answer includes the member's
                 // own status if it gave one.
                 Subscriber& subscriber = channel.subscribers[member.get()];
                 subscriber.member = member;
                 for (const ChatLine& line : *history) {
                     subscriber.history.insert(line.id);
                 }
                 member->Deliver(Share(encode::Subscribed(name, *history, Present(name))));
                 if (held) {
                     for (const auto& [line, body] : held.mapped()) {
                         if (!subscriber.history.contains(line)) {
                             member->Deliver(body);
                         }
                     }
                 }
             }});
        return true;
    }

    bool Publish(const std::shared_ptr<ChatMember>& member, const ChatRequest& request) {
        const std::string& name = request.channel;
        {
            std::lock_guard lock(mutex);
            const auto follower = followers.find(member.get());
            if (follower == followers.end() || !follower->second.channels.contains(name)) {
                return Refuse(*member, {"not_subscribed", "subscribe to the channel first", name});
            }
            if (!Allowed(*member, name)) {
                return Refuse(*member,
                              {"not_allowed", "a room's channel is for its players", name});
            }
            if (!TakeLine(member->Account())) {
                return Refuse(*member, RateRefusal(name));
            }
        }
        // The player's lines through the other instances count too.
        try {
            // Asked without the mutex, so other members' requests go on while this call waits, and
            // after the local window, so a line refused there never reaches the shared one.
            if (sharedLines && !sharedLines->Take(std::to_string(member->Account()))) {
                return Refuse(*member, RateRefusal(name));
            }
        } catch (const RedisError&) {
            // A limit that cannot be checked refuses the line and does not let it through.
            return Refuse(*member, {"unavailable", "the line was not kept", name});
        }
        const TimePoint now = clock();
        // Copies the text and the name, as the request and the member may be gone when the job
        // runs. The sender comes from the member, not the request, and id 0 stands until the job
        // sets it.
        auto line = std::make_shared<ChatLine>(
            ChatLine{0, member->Account(), member->Name(), request.text, UnixSeconds(now)});
        const auto oldest = UnixSeconds(now - settings.historyAge);
        // Like the read in Subscribe, queued without the mutex and able to run twice; a second run
        // overwrites the id, since the first insert was rolled back.
        writer.Submit({[name, line, oldest, keep = settings.historyKept](Database& db) {
                           line->id = ChatHistory::Add(db, name, *line, keep);
                           ChatHistory::Prune(db, oldest);
                       },
                       [this, name, line, weak = std::weak_ptr(member)](std::exception_ptr error) {
                           std::lock_guard lock(mutex);
                           if (!error) {
                               // Broadcast only after the commit, so no subscriber sees a line
                               // that was not kept. The publisher gets it as a subscriber like the
                               // rest; if it has gone, the line still goes out.
                               return Broadcast(name, Share(encode::ChatMessage(name, *line)),
                                                line->id);
                           }
                           if (const auto member = weak.lock()) {
                               Refuse(*member, {"unavailable", "the line was not kept", name});
                           }
                       }});
        return true;
    }

    bool Unsubscribe(ChatMember& member, const ChatRequest& request) {
        std::lock_guard lock(mutex);
        auto& follower = followers[&member];
        // The name is there while the history is still being read too; that read's completion then
        // finds it missing and stops.
        if (follower.channels.erase(request.channel) == 0) {
            return Refuse(member, {"not_subscribed", "not subscribed", request.channel});
        }
        Leave(member, request.channel, follower);
        member.Deliver(Share(encode::Unsubscribed(request.channel, "unsubscribed")));
        return true;
    }

    bool SetStatus(ChatMember& member, const ChatRequest& request) {
        std::lock_guard lock(mutex);
        auto& follower = followers[&member];
        follower.status = request.status;
        // Copied: a channel whose room the member has left lets it go on the way.
        const std::set<std::string> following = follower.channels;
        for (const std::string& name : following) {
            const auto channel = channels.find(name);
            if (channel != channels.end() && channel->second.subscribers.contains(&member)) {
                Broadcast(name,
                          Share(encode::ChatStatus(
                              name, {member.Account(), member.Name(), request.status})),
                          0);
            }
        }
        return true;
    }

    void Gone(const ChatMember& member) {
        std::lock_guard lock(mutex);
        const auto found = followers.find(&member);
        if (found == followers.end()) {
            return;
        }
        // Moved out and erased first, so the broadcasts in Leave no longer find the follower, and
        // the loop goes over a set that nothing else changes.
        const Follower follower = std::move(found->second);
        followers.erase(found);
        for (const std::string& name : follower.channels) {
            Leave(member, name, follower);
        }
    }

    ChatSettings settings;
    Clock clock;
    Authenticator authenticate;
    GroupCommitter& writer;
    const RoomService& rooms;
    InstanceBus* bus;
    // With a bus, the line limit over every instance.
    std::optional<SharedWindow> sharedLines;

    // Guards the three maps below. TakeLine, Broadcast, ToChannel, Leave and Present touch them
    // without locking, so their callers must hold it; it is not recursive, so locking again in a
    // helper would deadlock.
    std::mutex mutex;
    std::unordered_map<std::string, Channel> channels;
    std::unordered_map<const ChatMember*, Follower> followers;
    std::unordered_map<std::int64_t, SlidingWindow> lines;  // by account
};

ChatService::ChatService(ChatSettings settings, Clock clock, Authenticator authenticate,
                         GroupCommitter& writer, const RoomService& rooms, InstanceBus* bus)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(clock), std::move(authenticate),
                                   writer, rooms, bus)) {}

ChatService::~ChatService() = default;

const ChatSettings& ChatService::Settings() const {
    return impl_->settings;
}

std::optional<ChatIdentity> ChatService::Authenticate(std::string_view authorization) const {
    return impl_->authenticate(authorization);
}

bool ChatService::Handle(const std::shared_ptr<ChatMember>& member, const ChatRequest& request) {
    switch (request.type) {
        case ChatRequestType::Subscribe:
            return impl_->Subscribe(member, request);
        case ChatRequestType::Unsubscribe:
            return impl_->Unsubscribe(*member, request);
        case ChatRequestType::Publish:
            return impl_->Publish(member, request);
        case ChatRequestType::Status:
            return impl_->SetStatus(*member, request);
    }
    return false;
}

void ChatService::Gone(const ChatMember& member) {
    impl_->Gone(member);
}

void ChatService::FromInstance(std::string_view message) {
    WireReader fields(message);
    const auto channel = fields.Next();
    const auto line = fields.NextNumber();
    const auto body = fields.Next();
    if (!channel || !line || !body) {
        return;
    }
    std::lock_guard lock(impl_->mutex);
    // ToChannel and not Broadcast: sharing the message again would send it round the instances
    // without end.
    impl_->ToChannel(std::string(*channel), Share(std::string(*body)), *line);
}

}  // namespace fairo::server
