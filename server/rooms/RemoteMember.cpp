/*
 * Collects what a room sends to members on other instances and ships it as one message per
 * instance. RemoteMember turns Deliver, DeliverVoice, Refuse and Tell into RoomOutbox entries for
 * its instance and account. Nothing leaves before Flush, which encodes the entries; Read decodes
 * them again and hands them to a handler in the same order.
 */
#include "rooms/RemoteMember.h"

#include "redis/BusWire.h"

namespace fairo::server {

void RoomOutbox::Add(const std::string& instance, Kind kind, Body body, std::int64_t account) {
    auto& entries = pending_[instance];
    // Bodies are compared by pointer, and just with the last entry: one body added for 30 accounts
    // in a row is stored once with 30 accounts. Joining an earlier entry instead would change the
    // order of messages.
    if (entries.empty() || entries.back().kind != kind || entries.back().body != body) {
        entries.push_back({kind, std::move(body), {}});
    }
    entries.back().accounts.push_back(account);
}

void RoomOutbox::Add(const std::string& instance, Kind kind, std::string body,
                     std::int64_t account) {
    pending_[instance].push_back(
        {kind, std::make_shared<const std::string>(std::move(body)), {account}});
}

void RoomOutbox::Flush(const std::string& room, const std::string& chat, const Send& send) {
    for (auto& [instance, entries] : pending_) {
        WireWriter message;
        message.Add("events").Add(room).Add(chat);
        for (const Entry& entry : entries) {
            message.Add(std::string(1, static_cast<char>(entry.kind))).Add(*entry.body);
            // The count tells Read where the accounts end and the next entry begins.
            message.Add(static_cast<std::int64_t>(entry.accounts.size()));
            for (const std::int64_t account : entry.accounts) {
                message.Add(account);
            }
        }
        send(instance, message.Take());
    }
    pending_.clear();
}

// Expects a reader already past the word "events", the room and the chat. Entries are handled as
// they are parsed, so those before a malformed one have been handled when this returns false.
bool RoomOutbox::Read(WireReader& reader, const Handle& handle) {
    while (!reader.Done()) {
        const auto kind = reader.Next();
        const auto body = reader.Next();
        const auto count = reader.NextNumber();
        if (!kind || kind->size() != 1 || !body || !count || *count < 0) {
            return false;
        }
        std::vector<std::int64_t> accounts;
        for (std::int64_t i = 0; i < *count; ++i) {
            const auto account = reader.NextNumber();
            if (!account) {
                return false;
            }
            accounts.push_back(*account);
        }
        handle(static_cast<Kind>(kind->front()), *body, accounts);
    }
    return true;
}

void RemoteMember::Deliver(Body body) {
    outbox_.Add(instance_, RoomOutbox::Kind::Deliver, std::move(body), account_);
}

void RemoteMember::DeliverVoice(Body frame) {
    outbox_.Add(instance_, RoomOutbox::Kind::Voice, std::move(frame), account_);
}

void RemoteMember::Refuse(const ProtocolError& error) {
    Tell(RoomOutbox::Kind::Refuse, EncodeRefusal(error));
}

void RemoteMember::Tell(RoomOutbox::Kind kind, std::string body) {
    outbox_.Add(instance_, kind, std::move(body), account_);
}

std::string EncodeRefusal(const ProtocolError& error) {
    WireWriter fields;
    fields.Add(error.code).Add(error.message);
    if (error.seq) {
        fields.Add(*error.seq);
    }
    return fields.Take();
}

std::optional<ProtocolError> DecodeRefusal(std::string_view body) {
    WireReader reader(body);
    const auto code = reader.Next();
    const auto message = reader.Next();
    if (!code || !message) {
        return std::nullopt;
    }
    ProtocolError error{std::string(*code), std::string(*message), std::nullopt};
    // EncodeRefusal writes a third field only when the error has a seq, so a reader that is done
    // here means none.
    if (!reader.Done()) {
        error.seq = reader.NextNumber();
    }
    return error;
}

}  // namespace fairo::server
