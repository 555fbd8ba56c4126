// Videos and thumbnails served from the data directory's media folder: byte ranges, signed
// addresses, and no way out of the folder.
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ServerFixture.h"
#include "db/Database.h"
#include "security/CodeHasher.h"
#include "store/Videos.h"

namespace fairo::server::test {
namespace {

// The Content-Range strings in RangesAreServedAsAsked are written out for this size, so the two
// change together: the last byte is 9999, and the final hundred begin at 10000 - 100 = 9900.
constexpr int kSize = 10000;

// Puts one clip on disk and in the catalogue before the server starts, then signs Ana in and keeps
// the two addresses the catalogue gave her. The tests fetch those, or addresses they sign
// themselves.
class MediaTest : public ServerFixture {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(DataDir() / "media" / "videos");
        // The pattern repeats every 251 bytes, a prime, so a range cut at the wrong offset shows
        // up unless it is off by a multiple of 251. Byte 5000, for example, is 5000 - 19 * 251 =
        // 231.
        for (int i = 0; i < kSize; ++i) bytes.push_back(static_cast<char>(i % 251));
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // clip is complete before anything reads it.
        std::ofstream(DataDir() / "media" / "videos" / "clip.mp4", std::ios::binary) << bytes;
        AddAccount("ana@fairo.test", "Ana", "pw");
        {
            // The block ends the use of this connection before the server is started on the same
            // database.
            const auto opened = OpenDatabase();
            Database& db = *opened;
            Video video;
            video.description = "Clip";
            video.path = "videos/clip.mp4";
            // A full address on another host, unlike the path above, which is relative to the
            // media folder. Only the latter is to be signed.
            video.thumbnail = "https://elsewhere.fairo.test/clip.png";
            video.type = "CEO";
            Videos::Add(db, video);
        }
        StartServer();
        const Session ana = SignIn("ana@fairo.test", "pw");
        const Reply catalogue = Client().Get("/admin/api/videos/" + ana.userId, ana.token);
        // The catalogue's path leaves out the leading "/admin/"; its query, with expiry and
        // signature, comes along unchanged.
        address = "/admin/" + catalogue.body["data"][0]["path"].get<std::string>();
        thumbnail = catalogue.body["data"][0]["thumbnail"].get<std::string>();
    }
    // The result is false when no response came at all, so a test checks it before reading a
    // status through it.
    httplib::Result Get(const std::string& target, httplib::Headers headers = {}) {
        httplib::Client client("127.0.0.1", Port());
        return client.Get(target, headers);
    }
    // A correctly signed address of any name, as only the server could make it.
    std::string Signed(const std::string& name, long long expires) {
        // The signature covers the name, a newline and the expiry as decimal text, and the same
        // expiry goes into the query. Changing either in the address afterwards breaks the match.
        const CodeHasher signer(DataDir() / "media.key");
        return "/admin/media/" + name + "?expires=" + std::to_string(expires) +
               "&signature=" + signer.Hash(name + "\n" + std::to_string(expires));
    }

    std::string bytes;
    std::string address;
    std::string thumbnail;
};

TEST_F(MediaTest, TheCatalogueSignsOwnFilesAndKeepsOtherAddresses) {
    EXPECT_TRUE(address.starts_with("/admin/media/videos/clip.mp4?expires=")) << address;
    EXPECT_NE(address.find("&signature="), std::string::npos);
    EXPECT_EQ(thumbnail, "https://elsewhere.fairo.test/clip.png");
    const auto whole = Get(address);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    EXPECT_EQ(whole->body, bytes);
    EXPECT_EQ(whole->get_header_value("Content-Type"), "video/mp4");
    EXPECT_EQ(whole->get_header_value("Accept-Ranges"), "bytes");
    EXPECT_FALSE(whole->get_header_value("ETag").empty());
}

TEST_F(MediaTest, RangesAreServedAsAsked) {
    // `first` and `count` cut the expected body out of `bytes`. An end beyond the file is clipped,
    // so 9990-20000 gives 9999 - 9990 + 1 = 10 bytes, while a start at 10000, one past the last
    // byte, gives 416.
    const struct {
        const char* range;
        int status;
        const char* contentRange;
        int first;
        int count;
    } cases[] = {
        {"bytes=0-99", 206, "bytes 0-99/10000", 0, 100},
        {"bytes=5000-5009", 206, "bytes 5000-5009/10000", 5000, 10},
        {"bytes=-100", 206, "bytes 9900-9999/10000", 9900, 100},
        {"bytes=9990-", 206, "bytes 9990-9999/10000", 9990, 10},
        {"bytes=9990-20000", 206, "bytes 9990-9999/10000", 9990, 10},
        {"bytes=10000-", 416, "bytes */10000", 0, 0},
        {"bytes=20000-20010", 416, "bytes */10000", 0, 0},
        {"bytes=0-9,20-29", 200, "", 0, kSize},  // several ranges: the whole file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        const auto reply = Get(address, {{"Range", c.range}});
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        // An absent header reads as an empty string, which is what the row with several ranges
        // expects.
        EXPECT_EQ(reply->get_header_value("Content-Range"), c.contentRange);
        if (c.status != 416) {
            EXPECT_EQ(reply->body, bytes.substr(c.first, c.count));
        }
    }
    // The text looked for goes straight from the path to the range, so the logged address carries
    // no query, and with it no signature, at that point.
    const auto logged = LogLines(1);
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
        return line.find("/admin/media/videos/clip.mp4 bytes=5000-5009 206") != std::string::npos;
    }));
}

// A range of the file the client began with, or the whole file when it has changed since.
TEST_F(MediaTest, IfRangeServesTheRangeOnlyOfTheSameFile) {
    const std::string etag = Get(address)->get_header_value("ETag");
    auto reply = Get(address, {{"Range", "bytes=100-199"}, {"If-Range", etag}});
    EXPECT_EQ(reply->status, 206);
    reply = Get(address, {{"Range", "bytes=100-199"}, {"If-Range", "\"another-file\""}});
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, bytes);

    // The new file has 9 bytes, so bytes 100-199 lie wholly beyond its end. The outdated ETag
    // makes the server drop the range and send everything with 200, where the range alone would
    // have to fail.
    std::ofstream(DataDir() / "media" / "videos" / "clip.mp4", std::ios::binary) << "replaced!";
    // The time is pushed well ahead so that it differs from the first file's even where the file
    // system keeps coarse times.
    std::filesystem::last_write_time(
        DataDir() / "media" / "videos" / "clip.mp4",
        std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    reply = Get(address, {{"Range", "bytes=100-199"}, {"If-Range", etag}});
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "replaced!");
    EXPECT_NE(reply->get_header_value("ETag"), etag);
}

TEST_F(MediaTest, WrongAndExpiredSignaturesAreRefused) {
    const long long later = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count() +
                            600;
    std::string tampered = address;
    // Swaps the last character for one it certainly is not: '0' becomes '1', anything else becomes
    // '0'.
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    const std::string other = Signed("videos/other.mp4", later);
    // The last target is pieced together from the address up to and including "expires=", 8
    // characters long, then the later time, then the original signature.
    for (const std::string& target :
         {tampered, std::string("/admin/media/videos/clip.mp4"),
          std::string("/admin/media/videos/clip.mp4?expires=99999999999"),
          // another file's signature on this file's name
          "/admin/media/videos/clip.mp4" + other.substr(other.find('?')),
          // the signature of a later expiry than the one sent
          address.substr(0, address.find("expires=") + 8) + std::to_string(later) +
              address.substr(address.find("&signature="))}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(Get(target)->status, 403);
    }
    // The same helper with the right name is accepted, so the refusals above come from the
    // mismatch and not from how the test signs.
    EXPECT_EQ(Get(Signed("videos/clip.mp4", later))->status, 200);
    AdvanceClock(std::chrono::hours(2));
    EXPECT_EQ(Get(address)->status, 403);
}

TEST_F(MediaTest, NothingOutsideTheMediaFolderIsReachable) {
    // The link's own name is an ordinary one inside the folder; only where it leads is outside.
    std::filesystem::create_symlink(DataDir() / "fairo.db",
                                    DataDir() / "media" / "videos" / "link.mp4");
    const long long later = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count() +
                            600;
    // Each name is signed correctly, so the signature cannot be what turns it away: the answer is
    // 404, not the 403 of a wrong signature. Plain, encoded and doubly encoded dots are tried, as
    // well as a folder and a file that is not there.
    for (const char* name :
         {"../fairo.db", "videos/../../fairo.db", "videos/%2e%2e/%2e%2e/fairo.db",
          "videos/..%2f..%2ffairo.db", "videos/%252e%252e/fairo.db", "/etc/passwd",
          "videos//clip.mp4", "videos/./clip.mp4", "videos\\..\\..\\fairo.db", "videos/link.mp4",
          "videos", "videos/missing.mp4"}) {
        SCOPED_TRACE(name);
        const auto reply = Get(Signed(name, later));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 404);
        // An SQLite file begins with the words "SQLite format 3", so finding them would mean the
        // database was sent.
        EXPECT_EQ(reply->body.find("SQLite"), std::string::npos);
    }
}

}  // namespace
}  // namespace fairo::server::test
