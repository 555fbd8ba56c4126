/*
 * Fills a listing tile from a shared video record and passes its clicks on to the booth's
 * controller. OnCreate looks the controller up and Show supplies the record; until both are there,
 * the click handlers do nothing. Because the record is shared, a like counted here is also seen by
 * its other holders.
 */
#include "videobooth/VideoView.h"

#include "account/ServerSettings.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace fairo {

void VideoView::OnCreate() {
    if (auto* found = GetScene().FindComponent<VideoBoothController>())
        controller = engine::WeakRef(*found);
}

// The record must not be null, as it is read straight away.
void VideoView::Show(std::shared_ptr<VideoBoothController::VideoData> video) {
    videoData = std::move(video);
    Object().SetName("Video." + std::to_string(videoData->Id));
    SetText(NameText, videoData->VideoName);
    ShowViews(videoData->Views);
    // For other types the like button is hidden and LikesText keeps whatever it held.
    const bool likeable = videoData->videoType == VideoBoothController::VideoType::BRANCH_CHEER;
    if (likeable) {
        SetText(LikesText, std::to_string(videoData->Likes) + " Likes");
        ShowLiked(videoData->IsLiked);
    }
    if (engine::Button* like = LikeButton.Get())
        like->Object().SetActive(likeable);

    engine::Runtime& runtime = GetRuntime();
    const std::string& link = videoData->ImageLink;
    // A link that carries its own scheme is used as it stands; one without, such as
    // "pictures/a.png", is turned into an address by ServerSettings.
    const std::string address =
        engine::UrlScheme(link).empty() ? runtime.GetService<ServerSettings>().Address(link) : link;
    runtime.GetService<engine::HttpClient>().DownloadImage(
        Object(), address, [this](const engine::HttpResponse& response) {
            if (response.TransportFailed()) {
                GetRuntime().GetLog().Error(*response.error);
                return;
            }
            if (engine::Image* picture = Thumbnail.Get())
                picture->picture = std::make_shared<const std::string>(response.body);
        });
}

// Separate from Show so that the count can be redrawn without fetching the thumbnail again.
void VideoView::ShowViews(int views) {
    SetText(ViewsText, std::to_string(views) + " Views");
}

void VideoView::ShowLiked(bool liked) {
    if (engine::Button* like = LikeButton.Get())
        like->interactable = !liked;
    SetText(LikeCaption, liked ? "Liked" : "Like");
}

void VideoView::OnClickVideo() {
    VideoBoothController* c = controller.Get();
    if (!c || !videoData)
        return;
    c->PlayVideo(videoData);
    c->RequestView(*this);
}

// IsLiked lets a record be liked once: 4 likes become 5, the button stops responding and the
// points are awarded; a second click returns early. RequestLike runs before the record changes, so
// it is given the record still unliked.
void VideoView::OnClickLike() {
    VideoBoothController* c = controller.Get();
    if (!c || !videoData || videoData->IsLiked)
        return;
    c->RequestLike(*videoData);
    // Shown at once, whatever the server answers.
    ++videoData->Likes;
    SetText(LikesText, std::to_string(videoData->Likes) + " Likes");
    videoData->IsLiked = true;
    ShowLiked(true);
    c->Award(VideoBoothController::kLikePoints);
}

}  // namespace fairo
