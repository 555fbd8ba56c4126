/*
 * Fills a database with demo accounts, a video catalogue and a first event day, in one
 * transaction. Each of the three parts first looks at what is stored, so seeding again leaves
 * existing data as it is.
 */
#include "store/DemoSeed.h"

#include "store/Accounts.h"
#include "store/EventSchedule.h"
#include "store/Videos.h"

namespace fairo::server {

namespace {

struct DemoAccount {
    const char* email;
    const char* name;
};

constexpr DemoAccount kAccounts[] = {
    {"demo@fairo.test", "Demo Visitor"},
    {"demo2@fairo.test", "Second Visitor"},
    {"demo3@fairo.test", "Third Visitor"},
};

// Names in the media folder, where DemoMedia puts the files.
Video DemoVideo(const char* description, const char* slug, const char* type) {
    Video video;
    video.description = description;
    video.path = std::string("videos/") + slug + ".mp4";
    video.thumbnail = std::string("thumbnails/") + slug + ".png";
    video.type = type;
    return video;
}

}  // namespace

// Either the whole seed is stored or none of it. Seed begins and ends its own transaction, so call
// it outside any other.
void DemoSeed::Seed(Database& db, const PasswordHasher& passwords,
                    std::chrono::year_month_day firstDay) {
    db.BeginWrite();
    try {
        for (const DemoAccount& account : kAccounts) {
            // Checked for each account, so one that is missing comes back while the others keep
            // their changed names and passwords. The password is hashed only for an account about
            // to be added.
            if (!Accounts::FindByEmail(db, account.email)) {
                Accounts::Add(db, account.email, account.name, passwords.Hash(kDemoPassword));
            }
        }
        // The catalogue goes in whole or not at all: a single stored video is enough to skip it.
        if (Videos::Count(db) == 0) {
            for (const Video& video : {
                     DemoVideo("Welcome to the Fairo", "ceo-welcome", "CEO"),
                     DemoVideo("What the fair is for", "ceo-purpose", "CEO"),
                     DemoVideo("Morning at the harbour branch", "day-harbour", "A DAY IN A LIFE"),
                     DemoVideo("The hill branch after hours", "day-hill", "A DAY IN A LIFE"),
                     DemoVideo("A market day at the square branch", "day-square",
                               "A DAY IN A LIFE"),
                     DemoVideo("Harbour branch cheer", "cheer-harbour", "BRANCH CHEER"),
                     DemoVideo("Hill branch cheer", "cheer-hill", "BRANCH CHEER"),
                     DemoVideo("Square branch cheer", "cheer-square", "BRANCH CHEER"),
                 }) {
                Videos::Add(db, video);
            }
        }
        if (!EventSchedule::Start(db)) {
            EventSchedule::SetStart(db, firstDay);
        }
        db.Execute("COMMIT");
    } catch (...) {
        // Undoes the accounts and videos already added, then hands the error on to the caller.
        db.Execute("ROLLBACK");
        throw;
    }
}

}  // namespace fairo::server
