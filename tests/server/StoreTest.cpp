// The store below the API: group commit, the schema version, demo seeding, form decoding.
#include <gtest/gtest.h>
#include <sodium.h>

#include <future>

#include "TestPostgres.h"
#include "db/GroupCommitter.h"
#include "db/PostgresDatabase.h"
#include "db/SqliteDatabase.h"
#include "http/FormFields.h"
#include "store/Accounts.h"
#include "store/DataDirectory.h"
#include "store/DemoSeed.h"
#include "store/EventSchedule.h"
#include "store/Videos.h"
#include "support/TempDir.h"

namespace fairo::server::test {
namespace {

class StoreFolderTest : public ::testing::Test {
  protected:
    fairo::testing::TempDir temp;
    // A reference into temp, so temp has to stay declared above it: members are initialised in
    // declaration order.
    const std::filesystem::path& dir = temp.Path();
};

// On both engines, since a database server is where a batch's round trips cost.
class GroupCommitterTest : public StoreFolderTest, public ::testing::WithParamInterface<bool> {
  protected:
    std::string DatabaseUrl() const { return GetParam() ? TestPostgres().CreateDatabase() : ""; }
};

// Jobs 0, 1 and 2 insert k0, k1 and k2, and job 1 throws after its insert. The test then checks
// three things: which callbacks got an error, what the last run of job 2 counted, and which rows a
// newly opened database shows.
TEST_P(GroupCommitterTest, AFailingJobUndoesOnlyItselfAndTheOthersKeepTheirLastRun) {
    const DataDirectory data(dir, DatabaseUrl());
    GroupCommitter writer(data.Source());
    // Holds the writer until every job is queued, so that they make one batch.
    std::promise<void> queued;
    // share() makes the captured future copyable, and with it the lambda, which a std::function
    // needs of what it holds.
    writer.Submit({[ready = queued.get_future().share()](Database&) { ready.wait(); },
                   [](std::exception_ptr) {
                   }});
    std::vector<std::future<bool>> outcomes;
    std::vector<std::shared_ptr<std::int64_t>> seen;
    for (int i = 0; i < 3; ++i) {
        // std::promise can only be moved, so a shared_ptr carries it into a callback that may be
        // copied. set_value throws on a second call, so this also requires that each job's outcome
        // is reported once.
        auto promise = std::make_shared<std::promise<bool>>();
        outcomes.push_back(promise->get_future());
        // On the heap, so that the job and the test share one count. A job that is run again
        // overwrites it, which leaves the figure of its last run.
        seen.push_back(std::make_shared<std::int64_t>(0));
        // i is captured by value, because the loop has moved on by the time the writer reaches the
        // job.
        writer.Submit({[i, count = seen.back()](Database& db) {
                           db.Run("INSERT INTO settings (key, value) VALUES (?, 'x')",
                                  {std::string("k") + std::to_string(i)});
                           *count = AsInt(db.Query("SELECT COUNT(*) FROM settings WHERE key "
                                                   "LIKE 'k%'")
                                              .at(0)
                                              .at(0));
                           // Thrown after the insert and the count, so that there is a written row
                           // to undo.
                           if (i == 1) {
                               throw DatabaseError("job 1 fails after writing");
                           }
                       },
                       [promise](std::exception_ptr error) {
                           promise->set_value(!error);
                       }});
    }
    // Must come before the first get() below: the writer is still waiting in the opening job, and
    // no outcome can arrive until it is released.
    queued.set_value();
    // get() blocks until the job's callback has run, so after these three lines the counts can be
    // read without a race.
    EXPECT_TRUE(outcomes[0].get());
    EXPECT_FALSE(outcomes[1].get());
    EXPECT_TRUE(outcomes[2].get());
    // What job 2 saw is the batch as committed: job 1's row undone.
    EXPECT_EQ(*seen[2], 2);
    const auto db = data.Source().Open();
    // k0 and k2 make 2. A count of 3 would mean that k1 had been kept.
    EXPECT_EQ(db->Query("SELECT key FROM settings WHERE key LIKE 'k%' ORDER BY key").size(), 2u);
    EXPECT_TRUE(db->Query("SELECT 1 FROM settings WHERE key = 'k1'").empty());
}

// Bool() runs the suite with false and true. The names given here have to agree with
// DatabaseUrl(), where true asks for a PostgreSQL database.
INSTANTIATE_TEST_SUITE_P(Engines, GroupCommitterTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PostgreSQL" : "SQLite"; });

using SchemaTest = StoreFolderTest;

// The first block creates a current database and closes it at its brace. The version is then
// raised to 99, far above the 7 this code writes, and opening the folder again has to throw.
TEST_F(SchemaTest, ANewerDatabaseIsRefused) {
    { const DataDirectory data(dir); }
    {
        SqliteDatabase db(dir / "fairo.db");
        db.Execute("UPDATE schema_version SET version = 99");
    }
    // Braces matter here: DataDirectory(dir) as a statement of its own would declare a new
    // variable called dir instead of opening the folder.
    EXPECT_THROW(DataDirectory{dir}, DatabaseError);
}

// Builds a current database, strips it back to its older shape, adds rows, then lets DataDirectory
// open it again. The upgrade has to start from 4, reach 7 and keep the rows.
TEST_F(SchemaTest, ADatabaseFromBeforeTheVersionTableIsBroughtUpToDate) {
    { const DataDirectory data(dir); }
    {
        // As a server of four migrations left it: the number in user_version only.
        SqliteDatabase db(dir / "fairo.db");
        db.Execute(
            "DROP TABLE schema_version; DROP TABLE sign_in_pairs; DROP TABLE sign_in_attempts; "
            "DROP TABLE limit_keys; DROP TABLE limit_hits; DROP TABLE organiser_sessions; "
            "DROP TABLE audit_log; DROP TABLE score_events; DROP TABLE sign_ins; "
            "ALTER TABLE accounts DROP COLUMN role; ALTER TABLE accounts DROP COLUMN disabled; "
            "PRAGMA user_version = 4;");
        // Written before the upgrade, to show that existing rows survive it. The account names
        // neither role nor disabled, since those columns are gone at this point.
        db.Run("INSERT INTO settings (key, value) VALUES ('kept', 'yes')");
        db.Run(
            "INSERT INTO accounts (email, email_key, name, password_hash) "
            "VALUES ('a@fairo.test', 'a@fairo.test', 'A', 'hash')");
    }
    { const DataDirectory data(dir); }
    SqliteDatabase db(dir / "fairo.db");
    // The upgrade records its number in both places: the new table and SQLite's own user_version.
    EXPECT_EQ(AsInt(db.Query("SELECT version FROM schema_version").at(0).at(0)), 7);
    EXPECT_EQ(AsInt(db.Query("PRAGMA user_version").at(0).at(0)), 7);
    // A count of 0 also proves that the table is back, since querying a missing table would fail.
    EXPECT_EQ(AsInt(db.Query("SELECT COUNT(*) FROM sign_in_pairs").at(0).at(0)), 0);
    EXPECT_EQ(AsInt(db.Query("SELECT COUNT(*) FROM audit_log").at(0).at(0)), 0);
    // An account of before is a participant's, and enabled.
    const auto account = Accounts::FindByEmail(db, "a@fairo.test");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->role, Role::Participant);
    EXPECT_FALSE(account->disabled);
    EXPECT_EQ(db.Query("SELECT value FROM settings WHERE key = 'kept'").size(), 1u);
}

using DemoSeedTest = StoreFolderTest;

// Seeds twice, with a changed password, a changed like count and a different first day in between.
// The second run must leave all three as they were and add no duplicates.
TEST_F(DemoSeedTest, SeedingAddsOnlyWhatIsMissing) {
    const DataDirectory data(dir);
    SqliteDatabase db(data.DatabaseFile());
    // libsodium's minimum limits keep the several hashes of this test quick.
    const PasswordHasher cheap({crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN});
    const auto firstDay = EventSchedule::ParseDate("2027-01-28").value();
    DemoSeed::Seed(db, cheap, firstDay);
    Accounts::SetPassword(db, Accounts::FindByEmail(db, "demo@fairo.test")->id, cheap.Hash("mine"));
    db.Run("UPDATE videos SET like_count = 7 WHERE id = 1");

    // A later first day than the stored one: it must be ignored, so Start() still answers
    // 2027-01-28 below.
    DemoSeed::Seed(db, cheap, EventSchedule::ParseDate("2030-05-01").value());
    EXPECT_EQ(AsInt(db.Query("SELECT COUNT(*) FROM accounts").at(0).at(0)), 3);
    EXPECT_TRUE(cheap.Verify("mine", Accounts::FindByEmail(db, "demo@fairo.test")->passwordHash));
    EXPECT_EQ(Videos::Count(db), 8);
    EXPECT_EQ(AsInt(db.Query("SELECT like_count FROM videos WHERE id = 1").at(0).at(0)), 7);
    EXPECT_EQ(EventSchedule::Start(db), firstDay);
    // The booth's three categories.
    EXPECT_EQ(AsInt(db.Query("SELECT COUNT(DISTINCT type) FROM videos").at(0).at(0)), 3);
}

// Pairs are split at & and = before decoding, so a%26b%3Dc%2Bd+e keeps its escaped &, = and + and
// gives "a&b=c+d e", where only the bare + turns into a space. Names are decoded too: %41 is found
// as A.
TEST(FormFieldsTest, DecodesFormsAndQueries) {
    struct Case {
        const char* text;
        const char* name;
        // Tells a field that is present but empty, as in "a=" or a bare "b", from one that is
        // absent, which is nullopt.
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"a=1&b=2", "b", "2"},
        {"pw=a%26b%3Dc%2Bd+e", "pw", "a&b=c+d e"},
        {"a=1&a=2", "a", "1"},
        {"a=&b", "a", ""},
        {"b", "b", ""},
        {"&&a=x&&", "a", "x"},
        {"a=1", "c", std::nullopt},
        {"%41=%7e", "A", "~"},
    };
    for (const Case& c : cases) {
        const auto form = FormFields::Parse(c.text);
        // ASSERT rather than EXPECT, since the next line dereferences the form.
        ASSERT_TRUE(form) << c.text;
        EXPECT_EQ(form->Get(c.name), c.value) << c.text;
    }
    // No digits, one digit, digits that are not hexadecimal, and a bad escape in a name: each
    // fails the whole form, not just its own field.
    for (const char* bad : {"a=%", "a=%4", "a=%zz", "%g1=x"}) {
        EXPECT_FALSE(FormFields::Parse(bad)) << bad;
    }
}

TEST(EventScheduleTest, ParsesOnlyRealDates) {
    EXPECT_TRUE(EventSchedule::ParseDate("2028-02-29"));
    // 2027 is no leap year, so its 29 February fails where that of 2028 passes. The others have a
    // month 13, a one-digit month, a two-digit year and a trailing character.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-1-01", "27-01-28", "2027-01-28x"}) {
        EXPECT_FALSE(EventSchedule::ParseDate(bad)) << bad;
    }
    EXPECT_EQ(EventSchedule::FormatDate(*EventSchedule::ParseDate("2027-01-08")), "2027-01-08");
}

}  // namespace
TEST(PostgresParametersTest, QuestionMarksBecomeNumberedOutsideQuotedText) {
    struct Case {
        const char* stores;
        const char* postgres;
    };
    // ?1 keeps its own number, so one value can serve twice. A doubled quote does not end the
    // quoted text: in 'it''s?' the question mark stays, and the next one outside becomes $1.
    for (const Case c : {
             Case{"SELECT 1", "SELECT 1"},
             Case{"WHERE a = ? AND b = ?", "WHERE a = $1 AND b = $2"},
             Case{"WHERE a = ?1 OR b = ?1 LIMIT ?2", "WHERE a = $1 OR b = $1 LIMIT $2"},
             Case{"WHERE key = 'what?' AND v = ?", "WHERE key = 'what?' AND v = $1"},
             Case{"VALUES ('it''s?', ?)", "VALUES ('it''s?', $1)"},
         }) {
        EXPECT_EQ(PostgresDatabase::NumberedParameters(c.stores), c.postgres) << c.stores;
    }
}

// 41 + 1 checks an integer both ways. The comparison has to arrive as 1, not as a boolean, and the
// sum as the integer 5, although PostgreSQL's SUM over bigint yields numeric.
TEST(PostgresDatabaseTest, ValuesComeBackAsTheStoresReadThem) {
    PostgresDatabase db(TestPostgres().CreateDatabase());
    const DbRow row = db.Query(
                            "SELECT ?::bigint + 1, ?, NULL, 2 > 1, "
                            "(SELECT SUM(v) FROM (VALUES (2::bigint), (3::bigint)) AS t (v))",
                            {std::int64_t{41}, std::string("zoë")})
                          .at(0);
    EXPECT_EQ(row, (DbRow{std::int64_t{42}, std::string("zoë"), nullptr, std::int64_t{1},
                          std::int64_t{5}}));
    // Text goes as a C string: a NUL byte is refused, not cut short into another value.
    EXPECT_THROW(db.Query("SELECT ?", {std::string("ana\0x", 5)}), DatabaseError);
}

}  // namespace fairo::server::test
