// One tile of the booth's listing: the video's title, views and (for branch cheers) likes and
// the like control, and its thumbnail fetched from the catalogue's address by a plain image
// download. A failing thumbnail leaves the tile without a picture and the error in the log.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "videobooth/VideoBoothController.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace fairo {

class VideoView : public engine::Component {
  public:
    std::shared_ptr<VideoBoothController::VideoData> videoData;
    engine::Weak<VideoBoothController> controller;
    engine::Weak<engine::Label> NameText;
    engine::Weak<engine::Label> ViewsText;
    engine::Weak<engine::Label> LikesText;
    engine::Weak<engine::Image> Thumbnail;
    engine::Weak<engine::Button> LikeButton;
    engine::Weak<engine::Label> LikeCaption;

    // Fills the tile from its record and fetches its thumbnail.
    void Show(std::shared_ptr<VideoBoothController::VideoData> video);
    void ShowViews(int views);
    void OnClickVideo();
    void OnClickLike();

  protected:
    void OnCreate() override;

  private:
    void ShowLiked(bool liked);
};

}  // namespace fairo
