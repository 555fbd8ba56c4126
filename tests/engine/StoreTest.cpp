/*
 * Runs one set of checks against two KeyValueStore implementations, with a bool parameter picking
 * the one under test, then checks what CredentialStore adds: values that cannot be read from its
 * files and that depend on a key file. The shared tests get their stores from Open, and the
 * temporary folder is what carries data from one store to the next. A value read after reopening
 * therefore has to come from disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/store/CredentialStore.h"
#include "engine/store/Preferences.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using fairo::testing::TempDir;

// Both stores must behave alike through the six operations.
class StoreContract : public ::testing::TestWithParam<bool> {
  protected:
    // True opens a CredentialStore on the folder itself, false opens Preferences on one named file
    // in it. Calling this again within a test opens the same data.
    std::unique_ptr<KeyValueStore> Open() {
        if (GetParam())
            return std::make_unique<CredentialStore>(dir.Path());
        return std::make_unique<Preferences>(dir.Path() / "preferences.db");
    }
    TempDir dir;
};

TEST_P(StoreContract, AbsentKeysReadAsDefaults) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_FALSE(store->HasKey("missing"));
}

TEST_P(StoreContract, KeysAreCaseSensitiveAndHoldTheLastWrittenValue) {
    auto store = Open();
    store->SetInt("Score", 7);
    store->SetString("score", "seven");
    EXPECT_EQ(store->GetInt("Score"), 7);
    EXPECT_EQ(store->GetString("score"), "seven");
    store->SetString("Score", "now text");
    // A key holds one value of one type: text written over the 7 makes the number read as the
    // default 0.
    EXPECT_EQ(store->GetInt("Score"), 0);
    EXPECT_EQ(store->GetString("Score"), "now text");
    store->SetInt("neg", -12);
    EXPECT_EQ(store->GetInt("neg"), -12);
    store->DeleteKey("score");
    EXPECT_FALSE(store->HasKey("score"));
    EXPECT_TRUE(store->HasKey("Score"));
}

TEST_P(StoreContract, ValuesSurviveClosingAndReopening) {
    // Each temporary store is destroyed at the semicolon, so it is closed before the next one
    // opens.
    Open()->SetString("UserEmail", "a@b.cd");
    Open()->SetInt("TotalScoreText", 420);
    auto store = Open();
    EXPECT_EQ(store->GetString("UserEmail"), "a@b.cd");
    EXPECT_EQ(store->GetInt("TotalScoreText"), 420);
}

TEST_P(StoreContract, WriteIsDurableWhenProcessIsKilledRightAfter) {
    // SIGKILL ends the child without exit handlers or destructors, so its copies of the fixture
    // and the test runner do no cleanup of their own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Open()->SetInt("VeduRodoScores", 90);
        ::kill(::getpid(), SIGKILL);
        // Reached if the signal could not be sent; the normal exit then fails the parent's
        // WIFSIGNALED check.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Open()->GetInt("VeduRodoScores"), 90);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "Credentials" : "Preferences";
                         });

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CredentialStore, SecretNeverAppearsInAnyFileAndKeyFileIsPrivate) {
    TempDir dir;
    const std::string secret = "tok-7f3a9c1e-very-secret";
    {
        CredentialStore store(dir.Path());
        store.SetString("TokenSavedKey", secret);
        EXPECT_EQ(store.GetString("TokenSavedKey"), secret);
        // Still open: the write-ahead log holds the page now.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            EXPECT_EQ(ReadAll(entry.path()).find(secret), std::string::npos) << entry.path();
    }
    // Closing can move pages from the log into the database file, so the files are searched again.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(ReadAll(entry.path()).find(secret), std::string::npos) << entry.path();

    struct stat info {};
    ASSERT_EQ(::stat((dir.Path() / "credentials.key").c_str(), &info), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_EQ(CredentialStore(dir.Path()).GetString("TokenSavedKey"), secret);
}

TEST(CredentialStore, ValueSealedUnderAnotherKeyReadsAsAbsent) {
    TempDir dir;
    CredentialStore(dir.Path()).SetString("Password", "hunter2");
    std::filesystem::remove(dir.Path() / "credentials.key");
    EXPECT_EQ(CredentialStore(dir.Path()).GetString("Password"), "");
}

}  // namespace
}  // namespace engine
