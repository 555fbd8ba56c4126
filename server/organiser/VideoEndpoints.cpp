// The video booth's catalogue as organisers see it: by category with its view and like
// counts; a video added (the video and its thumbnail uploaded in one form, each probed in a
// process of its own before anything is kept), described again or removed.
#include <array>
#include <fstream>

#include "api/ApiCall.h"
#include "organiser/MediaProbe.h"
#include "organiser/MultipartForm.h"
#include "organiser/OrganiserApi.h"
#include "security/Tokens.h"

namespace fairo::server {

namespace {

// The booth's categories, as the app sorts its videos.
constexpr std::array<std::string_view, 3> kCategories = {"CEO", "A DAY IN A LIFE", "BRANCH CHEER"};
constexpr std::size_t kLongestDescription = 200;
// The upper bound for ids read from a request, so that every positive 64-bit id is accepted.
constexpr std::int64_t kMaxId = std::numeric_limits<std::int64_t>::max();
// Below the media folder; only files in it are deleted with their video.
constexpr std::string_view kUploads = "uploads/";

// Tabs and line breaks count as control characters. Taking each byte as unsigned keeps the bytes
// of UTF-8 letters, 0x80 and above, from comparing as negative and being refused.
bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Why a category and description cannot describe a video; empty when they can.
std::string DescriptionRefusal(std::string_view category, std::string_view description) {
    if (std::find(kCategories.begin(), kCategories.end(), category) == kCategories.end()) {
        return "choose the category CEO, A DAY IN A LIFE or BRANCH CHEER";
    }
    if (description.empty() || description.size() > kLongestDescription ||
        HasControl(description)) {
        return "the description must be 1 to 200 characters on one line";
    }
    return "";
}

// The unsigned parameter matters: std::tolower is undefined for negative values other than EOF,
// which a plain char above 0x7f may be.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Why an uploaded file is refused before probing: missing, or markup by its name, its type or
// its first bytes. Empty when it may be probed.
std::string FileRefusal(const FormPart* part, std::string_view what) {
    // The null test comes first, so a form without this part is refused here. AddVideo relies on
    // that when it later reads the bytes of both parts.
    if (part == nullptr || part->fileName.empty() || part->bytes.empty()) {
        return "choose " + std::string(what);
    }
    const std::string name = Lower(part->fileName);
    const std::string type = Lower(part->type);
    // The name was lowered before, so "Logo.SVG" is caught as well. A match is refused whatever
    // the file holds, with the refusal that content beginning with "<" gets.
    for (const char* ending : {".svg", ".svgz", ".html", ".htm", ".xhtml", ".xml"}) {
        if (name.ends_with(ending)) {
            return MarkupRefusal("<");
        }
    }
    if (type.find("svg") != std::string::npos || type.find("html") != std::string::npos ||
        type.find("xml") != std::string::npos) {
        return MarkupRefusal("<");
    }
    // substr stops at the end of a shorter file, so small uploads need no case of their own.
    return MarkupRefusal(part->bytes.substr(0, 1024));
}

// The files of an upload on their way into the media folder: removed again unless kept.
class UploadFiles {
  public:
    explicit UploadFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // Runs on every way out, exceptions included. Errors are ignored because a destructor must not
    // throw, and because a renamed file's old name is still on the list and no longer exists.
    ~UploadFiles() {
        if (!kept_) {
            std::error_code ignored;
            for (const auto& file : files_) std::filesystem::remove(file, ignored);
        }
    }
    // Two copies would each delete the same files, one of them perhaps after the other was told to
    // keep them.
    UploadFiles(const UploadFiles&) = delete;
    UploadFiles& operator=(const UploadFiles&) = delete;

    std::filesystem::path Write(const std::string& name, std::string_view bytes) {
        const auto file = folder_ / name;
        // Listed before it is opened, so that a file only partly written is removed too when the
        // write below throws.
        files_.push_back(file);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // Small writes may sit in the stream's buffer, so a full disk can show only at the flush;
        // checking both catches it before the file is probed.
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            throw std::runtime_error("an upload could not be written to " + file.string());
        }
        return file;
    }
    std::filesystem::path Rename(const std::filesystem::path& from, const std::string& name) {
        const auto file = folder_ / name;
        std::filesystem::rename(from, file);
        // The new name joins the list after the rename succeeded; until Keep is called the file is
        // deleted under this name.
        files_.push_back(file);
        return file;
    }
    void Keep() { kept_ = true; }

  private:
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> files_;
    bool kept_ = false;
};

}  // namespace

void OrganiserApi::VideoCatalogue(const CallPtr& call) {
    const auto videos = reads_.With([](Database& db) { return Videos::Catalogue(db, 0); });
    // The page shows thumbnails from this server's own media address.
    const auto pageAddress = [this](const std::string& stored) {
        // An address such as "media/uploads/x.png" becomes "/admin/media/uploads/x.png"; one that
        // does not begin with "media/" is passed on as it is.
        const std::string address = mediaAddress_(stored);
        return address.starts_with("media/") ? "/admin/" + address : address;
    };
    nlohmann::json categories = nlohmann::json::array();
    // Going by the fixed list gives the categories in its order and includes those without videos.
    // A video whose type is not on the list appears nowhere.
    for (const std::string_view category : kCategories) {
        nlohmann::json listed = nlohmann::json::array();
        for (const Video& video : videos) {
            if (video.type != category) {
                continue;
            }
            listed.push_back({{"id", video.id},
                              {"description", video.description},
                              {"thumbnail", pageAddress(video.thumbnail)},
                              {"views", video.viewCount},
                              {"likes", video.likeCount}});
        }
        categories.push_back({{"category", category}, {"videos", listed}});
    }
    call->Ok({{"data", {{"categories", categories}, {"largest_upload", uploads_.largestRequest}}}});
}

void OrganiserApi::AddVideo(const CallPtr& call) {
    const auto form = MultipartForm::Parse(call->request.contentType, call->request.body);
    if (!form) {
        return call->Refuse(400, "The video was not added: the form did not arrive whole");
    }
    // A missing field reads as empty, which DescriptionRefusal then turns down, so absence needs
    // no check of its own.
    const auto field = [&](const char* name) {
        const FormPart* part = form->Find(name);
        return part == nullptr ? std::string() : std::string(part->bytes);
    };
    Video video;
    video.type = field("category");
    video.description = field("description");
    const FormPart* file = form->Find("video");
    const FormPart* thumbnail = form->Find("thumbnail");
    // The checks run from the text fields to the files and stop at the first reason. Nothing is
    // queued or written to disk until all of them pass.
    std::string why = DescriptionRefusal(video.type, video.description);
    if (why.empty()) {
        why = FileRefusal(file, "a video file");
    }
    if (why.empty()) {
        why = FileRefusal(thumbnail, "a thumbnail picture");
    }
    if (!why.empty()) {
        return call->Refuse(400, "The video was not added: " + why);
    }
    // Storing and probing run as a pooled task, queued under the client's address. The call is
    // answered later by that task, or below if it was not queued.
    const auto admission = probing_.Post(
        call->request.clientAddress,
        [this, call, video, videoBytes = file->bytes, thumbnailBytes = thumbnail->bytes](bool run) {
            // The task can be called with run false; it must still answer the call, or the client
            // would wait for nothing.
            if (!run) {
                return call->RefuseBusy(503);
            }
            StoreVideo(call, video, videoBytes, thumbnailBytes);
        });
    // A full queue for this one address answers 429; every other reason for not queueing answers
    // 503.
    if (admission != TaskPool::Admission::Queued) {
        call->RefuseBusy(admission == TaskPool::Admission::KeyFull ? 429 : 503);
    }
}

// Works in the order write, probe, rename, record, keep. Until the database write has completed,
// the files belong to UploadFiles, so each earlier return or exception leaves none of them behind.
void OrganiserApi::StoreVideo(const CallPtr& call, Video video, std::string_view videoBytes,
                              std::string_view thumbnailBytes) {
    try {
        const auto folder = mediaFolder_ / kUploads;
        std::filesystem::create_directories(folder);
        // Unguessable names, so that an upload never meets another's file.
        const std::string stem = NewBearerToken().substr(0, 32);
        // Shared because both callbacks of the database write hold it beyond this method. If the
        // write ends without its completion callback, dropping the last holder deletes the files.
        auto files = std::make_shared<UploadFiles>(folder);
        const auto videoFile = files->Write(stem + ".video.part", videoBytes);
        const auto pictureFile = files->Write(stem + ".thumbnail.part", thumbnailBytes);

        const auto probedVideo = ProbeMedia(videoFile, uploads_.probe);
        const auto* asVideo = std::get_if<ProbedMedia>(&probedVideo);
        // Two things can be wrong: the probe gave no media at all, or it gave another kind, such
        // as a picture sent as the video.
        if (asVideo == nullptr || asVideo->kind != MediaKind::Video) {
            return call->Refuse(415, "The video was not added: the video file is not an MP4 video");
        }
        const auto probedPicture = ProbeMedia(pictureFile, uploads_.probe);
        const auto* asPicture = std::get_if<ProbedMedia>(&probedPicture);
        if (asPicture == nullptr || asPicture->kind != MediaKind::Picture) {
            return call->Refuse(
                415, "The video was not added: the thumbnail is not a PNG or JPEG picture");
        }
        // Stored names come from the stem and the probed extension, never from the client's file
        // name. With stem "ab12" and extension ".mp4" the video is stored as "uploads/ab12.mp4".
        // The renames below leave out "uploads/", since their folder already ends in it, and must
        // otherwise match these two paths.
        video.path = std::string(kUploads) + stem + asVideo->extension;
        video.thumbnail = std::string(kUploads) + stem + "-thumbnail" + asPicture->extension;
        files->Rename(videoFile, stem + asVideo->extension);
        files->Rename(pictureFile, stem + "-thumbnail" + asPicture->extension);

        // Carries the new row's id from the database callback to the completion callback.
        auto id = std::make_shared<std::int64_t>(0);
        participants_.Write(
            call,
            [this, call, video, id, files](Database& db) {
                *id = Videos::Add(db, video);
                Audit(db, call, "video added", video.type + ": " + video.description);
            },
            [id, files](const CallPtr& done) {
                // From here the catalogue names the files, so deleting them would leave a video
                // that cannot be played.
                files->Keep();
                done->Ok({{"data", {{"id", *id}}}});
            });
    } catch (const std::exception& error) {
        // The details, which may include a path on the server, go to the log only; the client gets
        // the general failure answer.
        log_(std::string("an upload failed: ") + error.what());
        call->Fail();
    }
}

void OrganiserApi::EditVideo(const CallPtr& call) {
    const auto id = IntegerField(*call, "id", 1, kMaxId);
    const std::string category = call->fields.Get("category").value_or("");
    const std::string description = call->fields.Get("description").value_or("");
    // Both the id and the text are checked before *id is read below. A reason about the text is
    // reported first, and the id is named only when the text is fine.
    if (const std::string why = DescriptionRefusal(category, description); !id || !why.empty()) {
        return call->Refuse(400, "The video was not changed: " +
                                     (why.empty() ? std::string("id must name a video") : why));
    }
    // Set in the database callback and read on completion, where it decides between 404 and
    // success.
    auto found = std::make_shared<bool>(false);
    participants_.Write(
        call,
        [this, call, id = *id, category, description, found](Database& db) {
            *found = Videos::Describe(db, id, description, category);
            // An id that matches no video changes nothing, so it leaves no audit entry either.
            if (*found) {
                Audit(db, call, "video changed", category + ": " + description);
            }
        },
        [found, id = *id](const CallPtr& done) {
            if (!*found) {
                return done->Refuse(404, "No such video");
            }
            done->Ok({{"data", {{"id", id}}}});
        });
}

void OrganiserApi::RemoveVideo(const CallPtr& call) {
    const auto id = IntegerField(*call, "id", 1, kMaxId);
    if (!id) {
        return call->Refuse(400, "id must name a video");
    }
    // Holds the video as it was before removal. Its paths are needed after the row is gone, and an
    // empty value means there was no such video.
    auto removed = std::make_shared<std::optional<Video>>();
    participants_.Write(
        call,
        [this, call, id = *id, removed](Database& db) {
            *removed = Videos::Find(db, id);
            if (*removed && Videos::Remove(db, id)) {
                Audit(db, call, "video removed", (*removed)->type + ": " + (*removed)->description);
            }
        },
        [this, removed](const CallPtr& done) {
            if (!*removed) {
                return done->Refuse(404, "No such video");
            }
            // Once no catalogue names them, the uploaded files go (never the demo media).
            for (const std::string& stored : {(*removed)->path, (*removed)->thumbnail}) {
                // Both tests must hold: the path lies under "uploads/" and has no further slash
                // after those 8 characters. "uploads/ab12.mp4" is deleted, while
                // "uploads/../x.mp4" and "other/x.mp4" are left alone.
                if (stored.starts_with(kUploads) &&
                    stored.find('/', kUploads.size()) == std::string::npos) {
                    // A file that is already gone or cannot be deleted does not turn the answer
                    // into a failure.
                    std::error_code ignored;
                    std::filesystem::remove(mediaFolder_ / stored, ignored);
                }
            }
            done->Ok({{"data", {{"id", (*removed)->id}}}});
        });
}

}  // namespace fairo::server
