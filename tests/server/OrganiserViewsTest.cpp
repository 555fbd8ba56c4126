// The organisers' event days, vouchers, videos and charts over real HTTP: each endpoint for a
// signed-in organiser only, every change with the CSRF token and in the audit log, and bad
// input refused with a message and nothing changed.
#include <httplib.h>

#include <fstream>

#include "DemoMedia.h"
#include "MultipartBody.h"
#include "OrganiserFixture.h"
#include "store/EventSchedule.h"
#include "store/Videos.h"
#include "store/Vouchers.h"

namespace fairo::server::test {
namespace {

// Signs in one organiser, olga, and two participants, ana and ben, and gives the tests short calls
// that act as olga. The tests read results back by other routes: the audit endpoint, the
// participants' video list, the upload folder and the database.
class OrganiserViewsTest : public OrganiserFixture {
  protected:
    void SetUp() override {
        // Ben's name starts with an equals sign and holds quotes and a comma, so the export test
        // meets both a spreadsheet formula and the CSV quoting rules. The account and the sample
        // media are made before the base SetUp runs, the sign-ins after it.
        AddAccount("ben@fairo.test", "=HYPERLINK(\"http://evil\"), Ben", "pw");
        CopyDemoMedia(samples.Path());
        OrganiserFixture::SetUp();
        olga = SignInOrganiser();
        ana = SignIn("ana@fairo.test", "right horse");
        ben = SignIn("ben@fairo.test", "pw");
    }

    Reply Get(const std::string& path) { return Call(olga, "GET", path); }
    // Tests of the token pass a pointer to an empty string as csrf; a null pointer is the ordinary
    // call, which is accepted.
    Reply Post(const std::string& path, const Form& form, const std::string* csrf = nullptr) {
        return Call(olga, "POST", path, EncodeForm(form), csrf);
    }
    // The content type has to come from MultipartType, because it names the boundary that
    // separates the parts of the body.
    Reply Upload(const std::vector<FormPart>& parts, const std::string* csrf = nullptr) {
        return Call(olga, "POST", "videos", MultipartBody(parts), csrf, MultipartType());
    }
    // The audit log's newest entry as "action: detail".
    std::string NewestAudit() {
        // Entry 0 is taken as the newest, so this relies on the log being listed newest first.
        // Reading the log adds no entry of its own, so a test can call this again to show that
        // nothing was recorded in between.
        const Reply audit = Get("audit");
        if (audit.body["data"].empty()) {
            return "";
        }
        const auto& entry = audit.body["data"][0];
        EXPECT_EQ(entry["organiser"], kOrganiser);
        return entry["action"].get<std::string>() + ": " + entry["detail"].get<std::string>();
    }
    std::string Sample(const std::string& name) {
        // Binary mode keeps the bytes exact, which matters when a served video is compared with
        // its sample.
        std::ifstream in(samples.Path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The order of the parts is relied on: tests replace the video at index 2 and the thumbnail at
    // index 3, and drop the thumbnail with pop_back.
    std::vector<FormPart> VideoForm(const std::string& video, const std::string& thumbnail,
                                    const std::string& category = "BRANCH CHEER") {
        return {{"category", category, "", ""},
                {"description", "Harbour choir", "", ""},
                {"video", video, "choir.mp4", "video/mp4"},
                {"thumbnail", thumbnail, "choir.png", "image/png"}};
    }
    // Reads the catalogue as a participant and not as the organiser, to show what a change means
    // for the app.
    nlohmann::json Booth(const Session& who) {
        return Client().Get("/admin/api/videos/" + who.userId, who.token).body["data"];
    }
    // Counts each entry of the upload folder, so a leftover of a refused upload would show as
    // well. A folder not yet made counts as 0, since iterating over it would throw.
    std::size_t UploadedFiles() {
        const auto folder = DataDir() / "media" / "uploads";
        if (!std::filesystem::exists(folder)) {
            return 0;
        }
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                      std::filesystem::directory_iterator()));
    }

    fairo::testing::TempDir samples;
    OrganiserSession olga;
    Session ana, ben;
};

// Who may change the catalogue; the other views' endpoints are in OrganiserTest's table.
TEST_F(OrganiserViewsTest, OnlyAnOrganiserWithTheTokenChangesTheCatalogue) {
    const std::string none;
    const std::pair<const char*, std::string> changes[] = {
        {"videos/edit", "id=1&category=CEO&description=x"},
        {"videos/remove", "id=1"},
    };
    // Each path is tried without a session, then with a session but an empty token, then with
    // both. The final 404 shows that the request got past the first two checks and failed only
    // because the catalogue is empty.
    for (const auto& [path, body] : changes) {
        EXPECT_EQ(Client().Send("POST", std::string("/organiser/api/") + path, {}, body).status,
                  401)
            << path;
        EXPECT_EQ(Call(olga, "POST", path, body, &none).status, 403) << path;
        EXPECT_EQ(Call(olga, "POST", path, body).status, 404) << path;  // no such video yet
    }
    // The parts are not real media, which does not matter here: the session and the token are
    // checked before the contents.
    const std::string upload = MultipartBody(VideoForm("v", "t"));
    const std::string type = MultipartType();
    EXPECT_EQ(Client().Send("POST", "/organiser/api/videos", {}, upload, type).status, 401);
    EXPECT_EQ(Call(olga, "POST", "videos", upload, &none, type).status, 403);
    // The newest entry is still olga's sign-in from SetUp, with an empty detail, so none of the
    // refused changes was logged.
    EXPECT_EQ(NewestAudit(), "signed in: ");
}

TEST_F(OrganiserViewsTest, TheFirstDayIsStoredForEveryInstanceAndAudited) {
    const Reply changed = Post("event-days/start", {{"start", "2031-03-30"}});
    ASSERT_EQ(changed.status, 200) << changed.text;
    // Read through a database connection of the test's own, so the date must be stored and not
    // merely remembered by the server.
    EXPECT_EQ(EventSchedule::Start(*OpenDatabase()), EventSchedule::ParseDate("2031-03-30"));
    EXPECT_EQ(NewestAudit(), "event start changed: 2031-03-30");

    const nlohmann::json days = Get("event-days").body["data"];
    EXPECT_EQ(days["start"], "2031-03-30");
    // The event lasts five days, and the dates cross a month end: 30 and 31 March, then 1, 2 and 3
    // April, which is index 4.
    ASSERT_EQ(days["days"].size(), 5u);
    EXPECT_EQ(days["days"][4]["date"], "2031-04-03");
    EXPECT_LT(days["day"], 1);  // today is before it
    // The app sees it at once: no voucher before the event.
    EXPECT_EQ(Client().Post("/admin/api/add-reward", {{"user_id", ana.userId}}, ana.token).status,
              403);

    // These cover an empty value, a day that does not exist, another order, a missing zero, a
    // word, and extra text after or before a good date. The whole text has to match the format.
    for (const char* bad : {"", "2031-02-30", "30/03/2031", "2031-3-30", "tomorrow",
                            "2031-03-30T00:00", " 2031-03-30"}) {
        const Reply refused = Post("event-days/start", {{"start", bad}});
        EXPECT_EQ(refused.status, 400) << bad;
        EXPECT_NE(refused.body["message"].get<std::string>().find("YYYY-MM-DD"), std::string::npos);
    }
    EXPECT_EQ(EventSchedule::Start(*OpenDatabase()), EventSchedule::ParseDate("2031-03-30"));
    EXPECT_EQ(NewestAudit(), "event start changed: 2031-03-30");
}

TEST_F(OrganiserViewsTest, StoredWeightsDecideTheDrawAndBadOnesChangeNothing) {
    const nlohmann::json before = Get("event-days").body["data"]["weights"];
    ASSERT_EQ(before.size(), 10u);
    EXPECT_EQ(before[0], (nlohmann::json{{"amount", 20}, {"weight", 300}}));

    // Only 350 has a weight above 0, so the random draw has a single possible result and the claim
    // below can be checked exactly.
    const Reply changed =
        Post("event-days/weights",
             {{"weights", "20=0,25=0,30=0,35=0,50=0,70=0,80=0,150=0,250=0,350=7"}});
    ASSERT_EQ(changed.status, 200) << changed.text;
    EXPECT_EQ(NewestAudit(),
              "voucher weights changed: 20=0,25=0,30=0,35=0,50=0,70=0,80=0,150=0,250=0,350=7");
    const Reply claimed =
        Client().Post("/admin/api/add-reward", {{"user_id", ana.userId}}, ana.token);
    ASSERT_EQ(claimed.status, 200) << claimed.body.dump();
    EXPECT_EQ(claimed.body["data"]["amount"], 350);
    EXPECT_EQ(Get("event-days").body["data"]["weights"][9]["weight"], 7);

    // A short list is not wrong in itself, as another test stores "50=1"; "20=0" fails because no
    // amount is left to draw. The rest have an unknown amount, a negative, fractional or
    // non-numeric weight, a repeated amount, a wrong separator and a number too large for 32 bits.
    for (const char* bad : {"", "20=0", "21=5", "20=-1", "20=1.5", "20=x", "20=1,20=2", "20=1;25=2",
                            "20=99999999999"}) {
        EXPECT_EQ(Post("event-days/weights", {{"weights", bad}}).status, 400) << bad;
    }
    // The refused lists left the earlier one whole, with no part of them merged in.
    EXPECT_EQ(Vouchers::StoredWeights(*OpenDatabase()),
              "20=0,25=0,30=0,35=0,50=0,70=0,80=0,150=0,250=0,350=7");
}

TEST_F(OrganiserViewsTest, VouchersPerDayAndTheirExportThatNoSpreadsheetRuns) {
    // With 50 as the only weighted amount, both claims give 50, so day 1 must show 2 vouchers and
    // a sum of 100.
    ASSERT_EQ(Post("event-days/weights", {{"weights", "50=1"}}).status, 200);
    for (const Session* who : {&ana, &ben}) {
        ASSERT_EQ(
            Client().Post("/admin/api/add-reward", {{"user_id", who->userId}}, who->token).status,
            200);
    }
    const nlohmann::json vouchers = Get("vouchers").body["data"];
    ASSERT_EQ(vouchers["days"].size(), 5u);
    EXPECT_EQ(vouchers["days"][0]["count"], 2);
    EXPECT_EQ(vouchers["days"][0]["amount"], 100);
    EXPECT_EQ(vouchers["days"][1]["count"], 0);
    EXPECT_EQ(vouchers["amount"], 100);

    const Reply csv = Get("vouchers.csv");
    ASSERT_EQ(csv.status, 200);
    EXPECT_EQ(csv.Header("Content-Type"), "text/csv; charset=utf-8");
    const std::string today =
        EventSchedule::FormatDate(EventSchedule::LocalDate(std::chrono::system_clock::now()));
    EXPECT_TRUE(csv.text.starts_with("email,name,day,date,amount,claimed at\r\n")) << csv.text;
    // The leading line break ties the match to the start of a row. The last date is the first half
    // of the claim time; the time of day after the space is left unchecked.
    EXPECT_NE(csv.text.find("\r\nana@fairo.test,Ana,1," + today + ",50," + today + " "),
              std::string::npos)
        << csv.text;
    // An apostrophe before the equals sign makes a spreadsheet show the name as text. The field is
    // then quoted because of its comma and quotes, and each inner quote is doubled.
    EXPECT_NE(csv.text.find("\r\nben@fairo.test,\"'=HYPERLINK(\"\"http://evil\"\"), Ben\",1,"),
              std::string::npos)
        << csv.text;
    // The export is a GET, yet it is logged, because it hands out participants' names and
    // addresses.
    EXPECT_EQ(NewestAudit(), "vouchers exported: 2 vouchers");
}

TEST_F(OrganiserViewsTest, AnUploadedVideoIsInTheBoothUntilRemoved) {
    const std::string video = Sample("videos/cheer-hill.mp4");
    const Reply added = Upload(VideoForm(video, Sample("thumbnails/cheer-hill.png")));
    ASSERT_EQ(added.status, 200) << added.text;
    const std::int64_t id = added.body["data"]["id"];
    EXPECT_EQ(NewestAudit(), "video added: BRANCH CHEER: Harbour choir");

    // The participants' catalogue has it, and its signed address serves the very bytes.
    nlohmann::json booth = Booth(ana);
    ASSERT_EQ(booth.size(), 1u);
    EXPECT_EQ(booth[0]["id"], id);
    EXPECT_EQ(booth[0]["type"], "BRANCH CHEER");
    EXPECT_EQ(booth[0]["description"], "Harbour choir");
    const std::string path = booth[0]["path"];
    EXPECT_TRUE(path.starts_with("media/uploads/")) << path;
    // This plain client sends no session token, so the signed address alone has to be enough. The
    // path is relative and needs "/admin/" in front.
    httplib::Client media("127.0.0.1", Port());
    const auto served = media.Get("/admin/" + path);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, video);
    EXPECT_EQ(served->get_header_value("Content-Type"), "video/mp4");
    // One upload stores two files, the video and its thumbnail.
    EXPECT_EQ(UploadedFiles(), 2u);

    // The page's catalogue, by category.
    const nlohmann::json categories = Get("videos").body["data"]["categories"];
    // All three categories are listed although only one has a video, and "BRANCH CHEER" comes
    // last.
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[2]["category"], "BRANCH CHEER");
    ASSERT_EQ(categories[2]["videos"].size(), 1u);
    EXPECT_TRUE(categories[2]["videos"][0]["thumbnail"].get<std::string>().starts_with(
        "/admin/media/uploads/"));

    // An edit changes the category and description without a new upload, and the audit entry holds
    // the new values.
    const Reply edited = Post(
        "videos/edit", {{"id", std::to_string(id)}, {"category", "CEO"}, {"description", "Choir"}});
    ASSERT_EQ(edited.status, 200) << edited.text;
    EXPECT_EQ(Booth(ana)[0]["type"], "CEO");
    EXPECT_EQ(NewestAudit(), "video changed: CEO: Choir");
    EXPECT_EQ(Post("videos/edit",
                   {{"id", std::to_string(id)}, {"category", "OTHER"}, {"description", "x"}})
                  .status,
              400);
    EXPECT_EQ(
        Post("videos/edit", {{"id", "999"}, {"category", "CEO"}, {"description", "x"}}).status,
        404);

    // Removal takes the files as well as the catalogue entry. The audit entry names the video as
    // last edited, and a second removal finds nothing and gives 404.
    ASSERT_EQ(Post("videos/remove", {{"id", std::to_string(id)}}).status, 200);
    EXPECT_TRUE(Booth(ana).empty());
    EXPECT_EQ(UploadedFiles(), 0u);
    EXPECT_EQ(NewestAudit(), "video removed: CEO: Choir");
    EXPECT_EQ(Post("videos/remove", {{"id", std::to_string(id)}}).status, 404);
}

TEST_F(OrganiserViewsTest, AnUploadThatIsNotAVideoAndAPictureChangesNothing) {
    const std::string video = Sample("videos/cheer-hill.mp4");
    const std::string picture = Sample("thumbnails/cheer-hill.png");
    // SVG is an image format that can carry script. VideoForm still names it choir.png and calls
    // it image/png, so only the contents give it away.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" onload=\"alert(1)\"/>";
    // Here the contents are a real picture and only the file name is wrong; in the next form only
    // the declared type is. Each has to be enough for a refusal.
    std::vector<FormPart> svgByName = VideoForm(video, picture);
    svgByName[3] = {"thumbnail", picture, "choir.svg", "image/png"};
    std::vector<FormPart> htmlByType = VideoForm(video, picture);
    htmlByType[2] = {"video", video, "choir.mp4", "text/html"};
    std::vector<FormPart> noThumbnail = VideoForm(video, picture);
    noThumbnail.pop_back();
    // Each case differs from a good form in one part. Recognised SVG or HTML and a missing or
    // unknown field give 400, while contents of the wrong format give 415.
    const struct {
        const char* what;
        std::vector<FormPart> form;
        int status;
        const char* says;
    } cases[] = {
        {"an SVG thumbnail", VideoForm(video, svg), 400, "SVG, HTML"},
        {"an SVG by its name", svgByName, 400, "SVG, HTML"},
        {"HTML as the video", VideoForm("<!doctype html><script>x()</script>", picture), 400,
         "SVG, HTML"},
        {"HTML by its type", htmlByType, 400, "SVG, HTML"},
        {"text as the video", VideoForm("not a video at all", picture), 415, "not an MP4 video"},
        {"a picture as the video", VideoForm(picture, picture), 415, "not an MP4 video"},
        {"a video as the thumbnail", VideoForm(video, video), 415, "not a PNG or JPEG"},
        {"no thumbnail", noThumbnail, 400, "choose a thumbnail"},
        {"another category", VideoForm(video, picture, "SPORTS"), 400, "choose the category"},
    };
    for (const auto& c : cases) {
        const Reply refused = Upload(c.form);
        EXPECT_EQ(refused.status, c.status) << c.what << ": " << refused.text;
        EXPECT_NE(refused.body["message"].get<std::string>().find(c.says), std::string::npos)
            << c.what << ": " << refused.text;
    }
    // Without the CSRF token a video's body is not even read.
    const std::string none;
    // The answer is 413 and not the 403 that a tiny body gets without the token: the sample is
    // larger than the limit for requests that have not earned the upload limit.
    EXPECT_EQ(Upload(VideoForm(video, picture), &none).status, 413);
    EXPECT_TRUE(Booth(ana).empty());
    EXPECT_EQ(UploadedFiles(), 0u);
    EXPECT_EQ(NewestAudit(), "signed in: ");
}

class SmallUploadsTest : public OrganiserViewsTest {
  protected:
    // Set in the constructor, which runs before SetUp, so the limit of 307,200 bytes is in place
    // before the fixture starts its work.
    SmallUploadsTest() { config.api.organiser.uploads.largestRequest = 300 * 1024; }
};

TEST_F(SmallUploadsTest, AnOversizedUploadIsRefusedBeforeItIsRead) {
    // The video alone is 400 KiB against a limit of 300 KiB. Its contents are no MP4 either, so
    // 413 in place of 415 shows that size is judged first.
    const Reply refused = Upload(VideoForm(std::string(400 * 1024, 'v'), "t"));
    EXPECT_EQ(refused.status, 413);
    EXPECT_TRUE(refused.body["message"].is_string());
    // Without a session a body past the usual small limit is refused, whatever its path.
    EXPECT_EQ(
        Client()
            .Send("POST", "/organiser/api/videos", {},
                  MultipartBody(VideoForm(std::string(100 * 1024, 'v'), "t")), MultipartType())
            .status,
        413);
    EXPECT_EQ(UploadedFiles(), 0u);
    // Within the limit, the same organiser's upload goes through.
    EXPECT_EQ(
        Upload(VideoForm(Sample("videos/cheer-hill.mp4"), Sample("thumbnails/cheer-hill.png")))
            .status,
        200);
    EXPECT_EQ(Booth(ana).size(), 1u);
}

TEST_F(OrganiserViewsTest, ChartsSumThePointsEarnedPerGameAndDayAndTheSignInsPerHour) {
    TestClient app = Client();
    // A failed ASSERT leaves only this lambda, not the test, so the later submissions still run.
    const auto submit = [&](const Session& who, int game, int score) {
        ASSERT_EQ(app.Post("/admin/api/leaderboard",
                           {{"user_id", who.userId},
                            {"games", std::to_string(game)},
                            {"scores", std::to_string(score)}},
                           who.token)
                      .status,
                  200);
    };
    submit(ana, 1, 100);
    submit(ana, 1, 150);  // Trivia's value is its running total: 150 earned
    submit(ana, 2, 50);
    submit(ana, 2, 30);  // a Vedu Rodo run below the best adds nothing
    submit(ben, 1, 20);
    // Moves the server's clock to day 2 of the event; the system clock that the test reads below
    // stays where it is.
    AdvanceClock(std::chrono::hours(24));
    submit(ana, 1, 200);  // 50 more on day 2

    // A day later the organiser's idle session has ended.
    olga = SignInOrganiser();
    const Reply charts = Get("charts");
    ASSERT_EQ(charts.status, 200) << charts.text;
    const nlohmann::json& points = charts.body["data"]["points"];
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0]["game"], "Trivia");
    // Day 1 is ana's 150 plus ben's 20, so 170. Day 2 is her new total of 200 less the 150 already
    // counted, so 50.
    EXPECT_EQ(points[0]["days"], (nlohmann::json{170, 50, 0, 0, 0}));
    EXPECT_EQ(points[1]["days"], (nlohmann::json{50, 0, 0, 0, 0}));

    // The fixture's two sign-ins, in this hour of yesterday (by the moved clock).
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // The chart counts by local hour, so the index has to be local too; tm_hour runs from 0 to 23
    // and fits the 24 entries.
    localtime_r(&seconds, &local);
    const std::string yesterday = EventSchedule::FormatDate(EventSchedule::LocalDate(now));
    const nlohmann::json hours = Get("charts?date=" + yesterday).body["data"]["sign_ins"];
    EXPECT_EQ(hours["date"], yesterday);
    ASSERT_EQ(hours["hours"].size(), 24u);
    EXPECT_GE(hours["hours"][local.tm_hour], 2);
    EXPECT_EQ(Get("charts?date=soon").status, 400);
}

}  // namespace
}  // namespace fairo::server::test
