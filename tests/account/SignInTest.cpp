/*
 * Runs StoreSignIn on parsed JSON replies and checks what ends up in the two stores behind an
 * AccountStore. Both are in-memory maps that append to one journal, so the order of writes can be
 * compared across them as well as the final values. Each setup creates the journal first, then the
 * stores that refer to it, then the AccountStore.
 */
#include "account/SignIn.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace fairo {
namespace {

// An in-memory store that writes every change into a journal shared by both backends.
class JournalStore : public engine::KeyValueStore {
  public:
    // The journal is held by reference and must outlive the store.
    JournalStore(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}

    int GetInt(std::string_view key) const override {
        auto it = ints_.find(std::string(key));
        // A missing key reads as 0, just like a stored 0; HasKey tells the two apart.
        return it == ints_.end() ? 0 : it->second;
    }
    void SetInt(std::string_view key, int value) override {
        ints_[std::string(key)] = value;
        journal_.push_back(name_ + " set " + std::string(key));
    }
    std::string GetString(std::string_view key) const override {
        auto it = texts_.find(std::string(key));
        return it == texts_.end() ? "" : it->second;
    }
    void SetString(std::string_view key, std::string_view value) override {
        texts_[std::string(key)] = value;
        journal_.push_back(name_ + " set " + std::string(key));
    }
    // A key may hold a number and a text at once, so both maps are cleared. The journal gets its
    // line even when the key was absent, as with FairoDay in the first test.
    void DeleteKey(std::string_view key) override {
        ints_.erase(std::string(key));
        texts_.erase(std::string(key));
        journal_.push_back(name_ + " delete " + std::string(key));
    }
    bool HasKey(std::string_view key) const override {
        return ints_.contains(std::string(key)) || texts_.contains(std::string(key));
    }

  private:
    std::string name_;
    std::vector<std::string>& journal_;
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> texts_;
};

TEST(SignIn, WritesTheReplyInOrderWithSecretsInTheCredentialStore) {
    std::vector<std::string> journal;
    JournalStore preferences("preferences", journal);
    JournalStore credentials("credentials", journal);
    AccountStore store(preferences, credentials);
    const auto reply = engine::JsonNode::Parse(R"({"bearer_token": "tok", "totalScore": "340",
        "fairo_day": 6, "data": {"id": 17, "name": "Ada", "login_first_time": 0}})");
    StoreSignIn(store, *reply, " ada@example.org", "pw ");

    // Compared whole, so an extra, missing or moved write fails. Entries omit the values; the
    // reads below show the text "340" stored as an integer and the number 17 stored as text.
    const std::vector<std::string> expected = {
        "preferences set TotalScoreText", "credentials set TokenSavedKey",
        "preferences set UserIdSavedKey", "preferences set UserEmail",
        "credentials set Password",       "preferences set UserName",
        "preferences delete FairoDay",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(preferences.GetInt("TotalScoreText"), 340);
    EXPECT_EQ(credentials.GetString("TokenSavedKey"), "tok");
    EXPECT_EQ(preferences.GetString("UserIdSavedKey"), "17");
    EXPECT_EQ(preferences.GetString("UserEmail"), " ada@example.org");
    EXPECT_EQ(credentials.GetString("Password"), "pw ");
    EXPECT_EQ(preferences.GetString("UserName"), "Ada");
}

TEST(SignIn, KeepsTheEventDayOnlyUpToFive) {
    struct Case {
        const char* day;
        bool kept;
        int value;
    };
    for (const Case c : {Case{"5", true, 5}, Case{"6", false, 0}, Case{"-2", true, -2},
                         Case{"0", true, 0}, Case{"40", false, 0}}) {
        std::vector<std::string> journal;
        JournalStore preferences("preferences", journal);
        JournalStore credentials("credentials", journal);
        // With 3 already stored, day 6 has to delete the key, not merely skip the write.
        preferences.SetInt("FairoDay", 3);
        AccountStore store(preferences, credentials);
        StoreSignIn(store, *engine::JsonNode::Parse(std::string(R"({"fairo_day": )") + c.day + "}"),
                    "", "");
        // GetInt gives 0 both for a kept day 0 and for the deleted 6, so presence is checked
        // separately.
        EXPECT_EQ(preferences.HasKey("FairoDay"), c.kept) << c.day;
        EXPECT_EQ(preferences.GetInt("FairoDay"), c.value) << c.day;
    }
}

TEST(SignIn, HoldsAServerTotalBeyondTheStoresIntegersAtTheLimit) {
    struct Case {
        const char* total;
        int stored;
    };
    // Keeping only the low 32 bits would turn 4294967294 into -2, 12884901882 into -6 and
    // -3000000000 into 1294967296, so these cases tell clamping from wraparound.
    for (const Case c : {Case{"340", 340}, Case{"\"340\"", 340}, Case{"2147483647", INT_MAX},
                         Case{"4294967294", INT_MAX}, Case{"12884901882", INT_MAX},
                         Case{"-3000000000", INT_MIN}, Case{"null", 0}}) {
        std::vector<std::string> journal;
        JournalStore preferences("preferences", journal);
        JournalStore credentials("credentials", journal);
        AccountStore store(preferences, credentials);
        StoreSignIn(store,
                    *engine::JsonNode::Parse(std::string(R"({"totalScore": )") + c.total + "}"), "",
                    "");
        EXPECT_EQ(preferences.GetInt("TotalScoreText"), c.stored) << c.total;
    }
}

}  // namespace
}  // namespace fairo
