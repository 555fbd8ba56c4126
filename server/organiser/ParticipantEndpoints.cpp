// The participants as organisers see them: search, add one, import many, reset a password,
// disable an account.
#include <algorithm>
#include <limits>
#include <set>

#include "api/ApiCall.h"
#include "organiser/CsvRows.h"
#include "organiser/OrganiserApi.h"
#include "store/Accounts.h"
#include "store/Sessions.h"

namespace fairo::server {

namespace {

constexpr int kFoundAtMost = 50;
constexpr std::size_t kSearchLength = 100;
// Each row's password is hashed (some 20 ms) on one of the hashing threads: a full file holds one
// for about 20 s while the other goes on serving sign-ins.
constexpr std::size_t kImportRows = 1000;
constexpr std::size_t kLongestEmail = 254;
constexpr std::size_t kLongestName = 100;
constexpr std::size_t kLongestPassword = 256;
// The upper bound for IntegerField where any positive id is allowed.
constexpr std::int64_t kMaxId = std::numeric_limits<std::int64_t>::max();

// One account to be created, from the form or from a CSV row. line is the row's place in the file,
// for reporting refusals; the form uses 0.
struct NewParticipant {
    std::size_t line = 0;
    std::string email;
    std::string name;
    std::string password;
};

// The unsigned char is needed: as a negative char, each byte of a UTF-8 letter such as "é" would
// be below 0x20 and count as a control character.
bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Why these fields cannot make an account; empty when they can.
std::string Refusal(const NewParticipant& p) {
    const auto at = p.email.find('@');
    // Asks for exactly one "@" with something on both sides: "a@b" passes, while "ab", "@b", "a@"
    // and "a@b@c" do not.
    if (p.email.empty() || p.email.size() > kLongestEmail || at == 0 || at == std::string::npos ||
        at + 1 == p.email.size() || p.email.find('@', at + 1) != std::string::npos ||
        p.email.find(' ') != std::string::npos || HasControl(p.email)) {
        return "the email address is not valid";
    }
    if (p.name.empty() || p.name.size() > kLongestName || HasControl(p.name)) {
        return "the name must be 1 to 100 characters";
    }
    if (p.password.empty() || p.password.size() > kLongestPassword) {
        return "the password must be 1 to 256 characters";
    }
    return "";
}

nlohmann::json ParticipantJson(const Account& account) {
    return {{"id", account.id},
            {"email", account.email},
            {"name", account.name},
            {"total", account.total},
            {"disabled", account.disabled}};
}

// The participant a form's "id" names; none for a missing one or an organiser.
std::optional<Account> Participant(Database& db, std::int64_t id) {
    auto account = Accounts::FindById(db, id);
    // An organiser's id is treated like an unknown one, so no organiser can be reset or disabled
    // through these endpoints.
    if (!account || account->role != Role::Participant) {
        return std::nullopt;
    }
    return account;
}

}  // namespace

void OrganiserApi::FindParticipants(const CallPtr& call) {
    const std::string text = call->fields.Get("q").value_or("");
    if (text.size() > kSearchLength) {
        return call->Refuse(400, "Search for at most 100 characters");
    }
    const auto found = reads_.With(
        [&](Database& db) { return Accounts::SearchParticipants(db, text, kFoundAtMost); });
    // Starts as an explicit array so that a search without matches answers [] and not null.
    nlohmann::json data = nlohmann::json::array();
    for (const Account& account : found) {
        data.push_back(ParticipantJson(account));
    }
    call->Ok({{"data", data}});
}

// Works in three steps: check the fields, hash the password, then write. Bad input is refused
// before it costs a hash.
void OrganiserApi::AddParticipant(const CallPtr& call) {
    NewParticipant added{0, call->fields.Get("email").value_or(""),
                         call->fields.Get("name").value_or(""),
                         call->fields.Get("password").value_or("")};
    if (const std::string why = Refusal(added); !why.empty()) {
        return call->Refuse(400, "The participant was not added: " + why);
    }
    participants_.Hash(call, [this, call, added = std::move(added)] {
        // Carries the result from the write to the reply. It stays 0 when the address was taken,
        // which the reply turns into a 409.
        auto id = std::make_shared<std::int64_t>(0);
        // The hash is computed while the lambda is being built, before Write is entered, so the
        // slow work stays out of the write.
        participants_.Write(
            call,
            [this, call, id, added,
             hash = participants_.Passwords().Hash(added.password)](Database& db) {
                // Looked up inside the write and not before the hashing, so an account added in
                // the meantime is seen. Returning here leaves no audit entry.
                if (Accounts::FindByEmail(db, added.email)) {
                    return;
                }
                *id = Accounts::Add(db, added.email, added.name, hash);
                Audit(db, call, "participant added", added.email);
            },
            [id](const CallPtr& done) {
                if (*id == 0) {
                    return done->Refuse(409, "An account with this address exists");
                }
                done->Ok({{"data", {{"id", *id}}}});
            });
    });
}

// A fault in the file as a whole (not CSV, wrong columns, too many rows) refuses everything. A
// fault in one row refuses only that row, and the rest are still added; the reply gives the count
// added and the reason for each refused line.
void OrganiserApi::ImportParticipants(const CallPtr& call) {
    auto parsed = ParseCsv(call->request.body);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        return call->Refuse(400, "Nothing was imported: " + *error);
    }
    auto& rows = std::get<std::vector<CsvRow>>(parsed);
    constexpr const char* kColumns =
        "Nothing was imported: the first line must name the columns email, name and password";
    if (rows.empty()) {
        return call->Refuse(400, kColumns);
    }
    // The columns in any order and case.
    std::vector<std::string> header;
    for (const std::string& cell : rows.front().cells) {
        header.push_back(Accounts::EmailKey(cell));
    }
    // The index of a column, or header.size() if it is missing. "name,email,password" gives email
    // 1, name 0 and password 2.
    const auto column = [&](const char* name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    const std::size_t email = column("email");
    const std::size_t name = column("name");
    const std::size_t password = column("password");
    // With exactly three cells, 3 is the index that means missing. Finding all three names in
    // three cells also rules out a repeated column: "email,email,name" lacks password and is
    // refused.
    if (header.size() != 3 || email == 3 || name == 3 || password == 3) {
        return call->Refuse(400, kColumns);
    }
    // The header line does not count. rows is not empty here, so the subtraction cannot wrap.
    if (rows.size() - 1 > kImportRows) {
        return call->Refuse(400, "Nothing was imported: a file holds at most 1000 participants");
    }

    // Shared because refusals are collected in two rounds, here from the file alone and later in
    // the write against the database, and read by the reply.
    auto refused = std::make_shared<nlohmann::json>(nlohmann::json::array());
    auto refuse = [refused](std::size_t line, const std::string& address, const std::string& why) {
        refused->push_back({{"line", line}, {"email", address}, {"reason", why}});
    };
    std::vector<NewParticipant> accepted;
    std::set<std::string> seen;
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        // Must come before the cells are read by index. The address is left blank, as it is
        // unclear which cell would hold it.
        if (row->cells.size() != 3) {
            refuse(row->line, "",
                   "the row has " + std::to_string(row->cells.size()) + " cells instead of 3");
            continue;
        }
        NewParticipant p{row->line, row->cells[email], row->cells[name], row->cells[password]};
        if (const std::string why = Refusal(p); !why.empty()) {
            refuse(p.line, p.email, why);
        } else if (!seen.insert(Accounts::EmailKey(p.email)).second) {
            refuse(p.line, p.email, "the address is on an earlier line too");
        } else {
            accepted.push_back(std::move(p));
        }
    }

    // Hashes all accepted rows before the write begins, in the same order, so hashes[i] belongs to
    // accepted[i].
    participants_.Hash(call, [this, call, accepted = std::move(accepted), refused, refuse] {
        std::vector<std::string> hashes;
        for (const NewParticipant& p : accepted) {
            hashes.push_back(participants_.Passwords().Hash(p.password));
        }
        auto added = std::make_shared<std::int64_t>(0);
        participants_.Write(
            call,
            [this, call, accepted, hashes, added, refused, refuse](Database& db) {
                for (std::size_t i = 0; i < accepted.size(); ++i) {
                    const NewParticipant& p = accepted[i];
                    // An address that already has an account refuses its row alone; the loop goes
                    // on with the others in the same write.
                    if (Accounts::FindByEmail(db, p.email)) {
                        refuse(p.line, p.email, "an account with this address exists");
                        continue;
                    }
                    Accounts::Add(db, p.email, p.name, hashes[i]);
                    ++*added;
                }
                // Placed after the loop because both counts are final only then. The entry is
                // written even when nothing was added.
                Audit(db, call, "participants imported",
                      std::to_string(*added) + " added, " + std::to_string(refused->size()) +
                          " refused");
            },
            [added, refused](const CallPtr& done) {
                std::sort(refused->begin(), refused->end(),
                          [](const auto& a, const auto& b) { return a["line"] < b["line"]; });
                done->Ok({{"data", {{"added", *added}, {"refused", *refused}}}});
            });
    });
}

// A missing or malformed id and an id that names no participant get the same 404. The password
// itself is not changed here; the participant is sent a code.
void OrganiserApi::ResetPassword(const CallPtr& call) {
    const auto id = IntegerField(*call, "id", 1, kMaxId);
    const auto account =
        id ? reads_.With([&](Database& db) { return Participant(db, *id); }) : std::nullopt;
    if (!account) {
        return call->Refuse(404, "No such participant");
    }
    // The address is copied into the callback because account is a local that may be gone when it
    // runs. The audit entry is written only after the code was sent, so a failed sending leaves
    // none.
    participants_.QueueCode(call, *account, [this, call, email = account->email](bool sent) {
        if (!sent) {
            return call->Fail();
        }
        participants_.Write(
            call,
            [this, call, email](Database& db) { Audit(db, call, "password reset sent", email); },
            [email](const CallPtr& done) {
                done->Ok({{"message", "A reset code has been sent to " + email}});
            });
    });
}

// Serves both directions: disabled=1 shuts the account and disabled=0 opens it again. Opening it
// does not bring back the sessions that were ended.
void OrganiserApi::DisableParticipant(const CallPtr& call) {
    const auto id = IntegerField(*call, "id", 1, kMaxId);
    const auto disabled = IntegerField(*call, "disabled", 0, 1);
    if (!id || !disabled) {
        return call->Refuse(400, "id must name a participant and disabled be 0 or 1");
    }
    auto found = std::make_shared<bool>(false);
    // The participant is looked up within the write, so the check, the change, the ended sessions
    // and the audit entry belong together. If none is found, nothing is changed and found stays
    // false for the 404.
    participants_.Write(
        call,
        [this, call, id = *id, disable = *disabled == 1, found](Database& db) {
            const auto account = Participant(db, id);
            if (!account) {
                return;
            }
            *found = true;
            Accounts::SetDisabled(db, id, disable);
            if (disable) {
                // Its app sessions end now, not at their next expiry.
                Sessions::RevokeAll(db, id);
            }
            Audit(db, call, disable ? "participant disabled" : "participant enabled",
                  account->email);
        },
        [found, id = *id, disabled = *disabled == 1](const CallPtr& done) {
            if (!*found) {
                return done->Refuse(404, "No such participant");
            }
            done->Ok({{"data", {{"id", id}, {"disabled", disabled}}}});
        });
}

}  // namespace fairo::server
