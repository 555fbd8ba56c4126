// The video booth's screen: fetches the catalogue of event videos, lists them as tiles in three
// categories, plays a chosen one with play/pause, a seek bar and controls that hide themselves,
// offers the next video of its category at the end, and awards the booth's points into
// "VideoBoothScores": 500 for the first full watch of a video, 100 for a like. An award that
// would reach the booth's cap of 7000 is still reported to the server but not stored.
//
// When a first watch has earned its award and the video has a question, the question panel
// opens over the finished panel: so each video's question is answered once, as the server's
// "is_view" decides, and its points cannot be farmed on every visit.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/FairoConstants.h"
#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "videobooth/VideoQuestions.h"

namespace engine {
class Image;
class JsonNode;
class Label;
class SceneObject;
class Slider;
class VideoPlayer;
}  // namespace engine

namespace fairo {

struct EventReply;
class VideoBoothHandler;
class VideoView;
class videoQuestManager;

class VideoBoothController : public engine::Component {
  public:
    enum class VideoType { CEO = 0, A_DAY_IN_BRANCH = 1, BRANCH_CHEER = 2 };

    // One video of the catalogue; its tile shares the record.
    struct VideoData {
        std::string VideoName;
        int Id = 0;
        std::string Link;
        VideoType videoType = VideoType::CEO;
        int Views = 0;
        int Likes = 0;
        std::string ImageLink;
        bool IsLiked = false;
        bool IsWatched = false;
    };

    // A tile template: makes a tile object (with a VideoView) inside the container.
    using TileTemplate = std::function<engine::SceneObject&(engine::SceneObject& container)>;

    static constexpr int kWatchPoints = 500;
    static constexpr int kLikePoints = 100;
    // An award is stored only while the counter stays below the cap.
    static constexpr int kHighestStored = FairoConstants::MaxVideoBoothScores - 1;
    static constexpr float kStartDelay = 3;
    static constexpr float kHideControlsDelay = 1.5f;
    static constexpr float kBackDelay = 1.5f;
    static constexpr float kQuestionDelay = 1.5f;

    // The category of a catalogue element's "type" (its JSON text, case-sensitive).
    static VideoType Classify(const engine::JsonNode& type);
    static VideoData FromCatalogue(const engine::JsonNode& element);

    std::vector<std::shared_ptr<VideoData>> AllVideos;
    std::shared_ptr<VideoData> currentVideo;
    // Scratch list for finding the next video.
    std::vector<std::shared_ptr<VideoData>> list;

    engine::Weak<engine::SceneObject> ListingPanel;
    engine::Weak<engine::SceneObject> PlayingPanel;
    engine::Weak<engine::SceneObject> VideoFinishedPanel;
    engine::Weak<engine::SceneObject> QuitPopUp;
    engine::Weak<engine::SceneObject> QuestionPanel;
    engine::Weak<engine::SceneObject> LoadingPanel;

    engine::Weak<engine::SceneObject> CEOContainer;
    engine::Weak<engine::SceneObject> ADayContainer;
    engine::Weak<engine::SceneObject> BranchCheerContainer;
    TileTemplate CEOPrefab;
    TileTemplate ADayPrefab;
    TileTemplate BranchCheerPrefab;

    engine::Weak<engine::VideoPlayer> player;
    engine::Weak<engine::Image> PlayPause;
    std::string Play;   // sprite shown while paused
    std::string Pause;  // sprite shown while playing
    engine::Weak<engine::Slider> ProgressBar;
    engine::Weak<engine::SceneObject> HideAbles;
    bool ControlsShown = false;
    engine::Weak<engine::SceneObject> HomeButton;
    engine::Weak<engine::SceneObject> NextButton;

    engine::Weak<engine::Label> PointsText;
    engine::Weak<engine::Label> ScoresText;
    engine::Weak<engine::Label> TotalScore;

    bool ProgressSelect = false;

    // The quiz of the question panel and the panel's handler.
    engine::Weak<videoQuestManager> quiz;
    engine::Weak<VideoBoothHandler> handler;

    void PlayVideo(const std::shared_ptr<VideoData>& video);
    void TogglePlayPause();
    void ToggleButtons();
    void OnSelectProgress(bool selected);
    void SeekProgressBar(float seconds);
    void OnClickNextVideo();
    void BackToListing();
    // The next video of the current one's category, if any.
    std::shared_ptr<VideoData> NextVideo();

    // The view and like requests of a tile, run here so that they complete even if the tile
    // is gone; each shows the loading panel until it completes.
    void RequestView(VideoView& tile);
    void RequestLike(const VideoData& video);
    // Adds an award to "VideoBoothScores", stored only while it stays within the cap, and
    // reports the new value; answers what is stored now.
    int Award(int points);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void OnCatalogue(const EventReply& reply);
    void AddTile(const std::shared_ptr<VideoData>& video);
    void OnReady();
    void OnEnd();
    void OnPlaybackError(const std::string& message);
    void ShowScore(int stored);
    void Show(const engine::Weak<engine::SceneObject>& panel, bool shown);

    VideoQuestions questions_;
    int playback_ = 0;         // raised by each PlayVideo: timers of an earlier one do nothing
    bool endHandled_ = false;  // the end of this playback has been handled
};

}  // namespace fairo
