// The pieces behind the organisers' uploads and exports: CSV cells a spreadsheet never runs,
// the browser's multipart form, and the probe that tells a video or a picture from anything
// else in a process of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "DemoMedia.h"
#include "organiser/CsvWriting.h"
#include "organiser/MediaProbe.h"
#include "organiser/MultipartForm.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace fairo::server::test {
namespace {

using namespace std::string_literals;

// The apostrophe goes in first and quoting follows, so "=a,b" becomes '=a,b and then "'=a,b" in
// quotes. A leading tab gets only the apostrophe, while a leading carriage return needs the quotes
// as well.
TEST(CsvCellTest, FormulasAreDefusedAndSeparatorsQuoted) {
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"Ana Ferreira", "Ana Ferreira"},
        {"", ""},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"=1+1", "'=1+1"},
        {"+31 6 1234", "'+31 6 1234"},
        {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcmd", "'\tcmd"},
        {"\rcmd", "\"'\rcmd\""},
        {"1-2=3", "1-2=3"},  // only the first character can start a formula
        {"Ferreira, Ana", "\"Ferreira, Ana\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=a,b", "\"'=a,b\""},
        {"'quoted", "'quoted"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvCell(c.text), c.cell) << c.text;
    }
}

TEST(CsvCellTest, ALineJoinsItsCellsAndEndsInCrLf) {
    // The empty last cell still gets its separator, hence the comma before the line end.
    EXPECT_EQ(CsvLine({"a", "=b", "c,d", ""}), "a,'=b,\"c,d\",\r\n");
}

constexpr const char* kFormType = "multipart/form-data; boundary=XyZ";

TEST(MultipartFormTest, ReadsFieldsAndFilesInPlace) {
    // The s suffix keeps the NUL byte in the body, where a plain literal would be cut off at it.
    // The file's contents end in "--Xy", almost a boundary, to show that only the full one ends a
    // part.
    const std::string body =
        "--XyZ\r\nContent-Disposition: form-data; name=\"category\"\r\n\r\nCEO\r\n"
        "--XyZ\r\nContent-Disposition: form-data; name=\"video\"; filename=\"a b.mp4\"\r\n"
        "Content-Type: video/mp4\r\n\r\n\x00\x01\r\n--Xy\r\n--XyZ--\r\n"s;
    const auto form = MultipartForm::Parse(kFormType, body);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->Parts().size(), 2u);
    EXPECT_EQ(form->Find("category")->bytes, "CEO");
    EXPECT_EQ(form->Find("category")->fileName, "");
    const FormPart* video = form->Find("video");
    EXPECT_EQ(video->fileName, "a b.mp4");
    EXPECT_EQ(video->type, "video/mp4");
    // Length 8 is given because of the NUL: two bytes, CR, LF and the four of "--Xy".
    EXPECT_EQ(video->bytes, std::string_view("\x00\x01\r\n--Xy", 8));
    EXPECT_EQ(form->Find("thumbnail"), nullptr);
}

TEST(MultipartFormTest, RefusesWhatIsNotAWholeForm) {
    // A sound part without a closing boundary. The cases spoil it in one way each, and the last
    // check closes it properly to show that the part itself is not the cause.
    const std::string part = "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n";
    const struct {
        const char* type;
        std::string body;
    } cases[] = {
        {kFormType, part},                             // cut short: no closing boundary
        {kFormType, part.substr(0, 30)},               // cut inside the headers
        {"application/x-www-form-urlencoded", "a=1"},  // another kind of form
        {"multipart/form-data", part + "--XyZ--"},     // no boundary named
        {"multipart/form-data; boundary=Other", part + "--XyZ--"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(MultipartForm::Parse(c.type, c.body)) << c.type << " " << c.body;
    }
    // The media type matches in any case, the boundary may be quoted, and the line break after the
    // closing boundary may be left out.
    EXPECT_TRUE(MultipartForm::Parse("Multipart/Form-Data; boundary=\"XyZ\"", part + "--XyZ--"));
}

class MediaProbeTest : public ::testing::Test {
  protected:
    // Runs before each test, so Bytes() finds the demo files below the folder.
    void SetUp() override { CopyDemoMedia(folder.Path()); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto file = folder.Path() / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // A file that cannot be opened reads as an empty string, not as an error.
    std::string Bytes(const std::string& name) {
        std::ifstream in(folder.Path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fairo::testing::TempDir folder;
    ProbeLimits limits;
};

TEST_F(MediaProbeTest, KnowsAVideoAndAPictureByTheirBytes) {
    // Named without their endings, so only the contents decide.
    const auto video = ProbeMedia(Write("upload-1", Bytes("videos/ceo-welcome.mp4")), limits);
    // googletest evaluates the streamed message only on failure, and then the variant holds the
    // refusal text. Evaluated on success, std::get would throw.
    ASSERT_TRUE(std::holds_alternative<ProbedMedia>(video)) << std::get<std::string>(video);
    EXPECT_EQ(std::get<ProbedMedia>(video).kind, MediaKind::Video);
    EXPECT_EQ(std::get<ProbedMedia>(video).extension, ".mp4");

    const auto picture = ProbeMedia(Write("upload-2", Bytes("thumbnails/ceo-welcome.png")), limits);
    ASSERT_TRUE(std::holds_alternative<ProbedMedia>(picture));
    EXPECT_EQ(std::get<ProbedMedia>(picture).kind, MediaKind::Picture);
    EXPECT_EQ(std::get<ProbedMedia>(picture).extension, ".png");
}

// A refusal is the string alternative of the result. The truncated video and the lone signature
// both begin like real media, so a look at the first bytes alone would let them pass.
TEST_F(MediaProbeTest, RefusesWhatIsNeitherAVideoNorAPicture) {
    const std::string video = Bytes("videos/ceo-welcome.mp4");
    const std::pair<const char*, std::string> cases[] = {
        {"text", "just some words, not a video at all\n"},
        {"empty", ""},
        {"truncated video", video.substr(0, 600)},
        {"a picture's signature alone", "\x89PNG\r\n\x1a\nnot really a picture"},
    };
    for (const auto& [what, bytes] : cases) {
        const auto probed = ProbeMedia(Write("upload", bytes), limits);
        EXPECT_TRUE(std::holds_alternative<std::string>(probed)) << what;
    }
}

// MarkupRefusal answers a reason, or an empty string when it sees no markup. The cases put a byte
// order mark, spaces or a line break in front, which must not hide the tag.
TEST_F(MediaProbeTest, MarkupIsRefusedFromItsFirstBytes) {
    for (const char* markup :
         {"<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>",
          "\xEF\xBB\xBF  <?xml version=\"1.0\"?><svg/>", "\n<!doctype html><p>hi",
          "<html><body>"}) {
        EXPECT_NE(MarkupRefusal(markup), "") << markup;
    }
    // The counterpart: the opening kilobyte of a real picture must not be taken for markup.
    EXPECT_EQ(MarkupRefusal(Bytes("thumbnails/ceo-welcome.png").substr(0, 1024)), "");
}

TEST_F(MediaProbeTest, AProbeThatOverrunsItsTimeIsKilled) {
    // A stand-in for a probe stuck on a hostile file.
    const auto stuck = Write("stuck-probe", "#!/bin/sh\nsleep 30\n");
    // Write() makes an ordinary file, and the script has to be executable to be started as the
    // probe.
    std::filesystem::permissions(stuck, std::filesystem::perms::owner_all);
    limits.program = stuck;
    // The script would sleep for 30 seconds. Returning within 20 shows that it was stopped, and
    // leaves a slow machine ample room beyond the 300 ms.
    limits.time = std::chrono::milliseconds(300);
    const auto started = std::chrono::steady_clock::now();
    const auto probed = ProbeMedia(Write("upload", Bytes("videos/ceo-welcome.mp4")), limits);
    EXPECT_TRUE(std::holds_alternative<std::string>(probed));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(MediaProbeTest, AMissingProbeIsAFaultNotARefusal) {
    // With no program to run, nothing has been learnt about the upload, so the result is an
    // exception and not a refusal string that would blame the file.
    limits.program = folder.Path() / "no-such-probe";
    EXPECT_THROW(ProbeMedia(Write("upload", "anything"), limits), std::runtime_error);
}

}  // namespace
}  // namespace fairo::server::test
