/*
 * Checks where an account store keeps each kind of value and what it gives back. The first test
 * writes through the store, looks into the credential and preference services behind it, then
 * searches the files left on disk. The second keeps a vector and then broken text under one key.
 * Each test has its own temporary directory and runtime, so no value passes between them.
 */
#include "account/AccountStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "account/FairoConstants.h"
#include "engine/core/Runtime.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Preferences.h"
#include "support/TempDir.h"

namespace fairo {
namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(AccountStore, SecretsLiveOnlyInTheCredentialStore) {
    testing::TempDir dir;
    {
        engine::Runtime runtime({.dataDir = dir.Path(), .echoLog = false});
        AccountStore store(runtime);
        store.SetString(FairoConstants::Token, "tok-secret-123");
        store.SetString(FairoConstants::Password, "pa55-secret");
        store.SetString(FairoConstants::Email, "ada@example.org");
        EXPECT_EQ(store.GetString(FairoConstants::Token), "tok-secret-123");

        auto& credentials = runtime.GetService<engine::CredentialStore>();
        auto& preferences = runtime.GetService<engine::Preferences>();
        EXPECT_EQ(credentials.GetString("TokenSavedKey"), "tok-secret-123");
        EXPECT_EQ(credentials.GetString("Password"), "pa55-secret");
        EXPECT_FALSE(preferences.HasKey("TokenSavedKey"));
        EXPECT_FALSE(preferences.HasKey("Password"));
        EXPECT_EQ(preferences.GetString("UserEmail"), "ada@example.org");

        // Deletion has to reach the credential store behind the key; the missing token then reads
        // as an empty string.
        store.DeleteKey(FairoConstants::Token);
        EXPECT_FALSE(credentials.HasKey("TokenSavedKey"));
        EXPECT_EQ(store.GetString(FairoConstants::Token), "");
    }
    // The runtime and store are gone by here, so what they write while closing is searched too.
    // The password was not deleted, so it is still a kept secret.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string bytes = FileBytes(entry.path());
        EXPECT_EQ(bytes.find("pa55-secret"), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find("tok-secret-123"), std::string::npos) << entry.path();
    }
}

TEST(AccountStore, VectorsRoundTripAndMalformedTextReadsAsNone) {
    testing::TempDir dir;
    engine::Runtime runtime({.dataDir = dir.Path(), .echoLog = false});
    AccountStore store(runtime);
    EXPECT_FALSE(store.GetVector3("currentCamPos"));
    // 0.1f has no exact binary form, so the exact comparison below fails if the stored text drops
    // digits.
    const engine::Vec3 position{-12.125f, 0.1f, -10};
    store.SetVector3("currentCamPos", position);
    EXPECT_EQ(store.GetVector3("currentCamPos"), position);
    // A vector needs exactly three whole numbers or decimals between semicolons; "1;2;3x" gives
    // none, not (1, 2, 3).
    for (const char* bad : {"", "1;2", "1;2;3;4", "1;;3", "a;b;c", "1;2;3x"}) {
        store.SetString("currentCamPos", bad);
        EXPECT_FALSE(store.GetVector3("currentCamPos")) << bad;
    }
}

}  // namespace
}  // namespace fairo
