/*
 * Runs the booth's screen as a chain of callbacks around one player. OnStart requests the
 * catalogue, and OnCatalogue turns each element into a shared record and a tile. PlayVideo sets
 * the source and prepares it, OnReady starts playback after a delay, and OnEnd awards points,
 * offers the next video and may open the quiz. The start and question timers capture playback_ and
 * give up if it has changed since, which ties them to the playback that set them. Scene objects
 * are held weakly and looked up at each use, so a missing one skips its step.
 */
#include "videobooth/VideoBoothController.h"

#include <algorithm>

#include "account/AccountStore.h"
#include "account/EventEndpoints.h"
#include "account/ServerSettings.h"
#include "account/WebService.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/Url.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "videobooth/VideoBoothHandler.h"
#include "videobooth/VideoView.h"
#include "videobooth/videoQuestManager.h"

namespace fairo {

// Searches the dumped JSON text, so it works whether "type" is a plain string or an object holding
// the name. The order of the tests decides: a text with both "CEO" and "A DAY IN A LIFE" is CEO,
// and a text with neither becomes BRANCH_CHEER.
VideoBoothController::VideoType VideoBoothController::Classify(const engine::JsonNode& type) {
    const std::string text = type.Dump();
    if (text.find("CEO") != std::string::npos)
        return VideoType::CEO;
    if (text.find("A DAY IN A LIFE") != std::string::npos)
        return VideoType::A_DAY_IN_BRANCH;
    return VideoType::BRANCH_CHEER;
}

// The initialisers must keep the order in which VideoData declares its fields, as C++ requires.
// "description" becomes VideoName, which OnEnd uses to look up the video's question.
VideoBoothController::VideoData VideoBoothController::FromCatalogue(const engine::JsonNode& e) {
    return {.VideoName = e["description"].AsString(),
            .Id = e["id"].AsInt(),
            .Link = e["path"].AsString(),
            .videoType = Classify(e["type"]),
            .Views = e["video_view_count"].AsInt(),
            .Likes = e["video_like_count"].AsInt(),
            .ImageLink = e["thumbnail"].AsString(),
            .IsLiked = e["is_like"].AsBool(),
            .IsWatched = e["is_view"].AsBool()};
}

void VideoBoothController::Show(const engine::Weak<engine::SceneObject>& panel, bool shown) {
    if (engine::SceneObject* o = panel.Get())
        o->SetActive(shown);
}

void VideoBoothController::OnStart() {
    engine::Runtime& runtime = GetRuntime();
    AccountStore store(runtime);
    SetText(TotalScore, std::to_string(store.GetInt(FairoConstants::VideoBoothScores)));
    questions_ = VideoQuestions::Load(runtime.GetService<engine::Resources>(), runtime.GetLog());

    Show(LoadingPanel, true);
    AllVideos.clear();
    EventEndpoints::Videos(store.GetString(FairoConstants::UserId))
        .Send(Object(), [this](const EventReply& reply) { OnCatalogue(reply); });

    Show(ListingPanel, true);
    for (const auto* panel : {&PlayingPanel, &VideoFinishedPanel, &QuitPopUp, &QuestionPanel})
        Show(*panel, false);

    if (engine::VideoPlayer* video = player.Get()) {
        // Attached once: each handler acts for the playback in the player now.
        const auto self = engine::WeakRef(*this);
        // The handlers hold the controller weakly, so an event that arrives after it is gone does
        // nothing.
        video->OnReady([self] {
            if (VideoBoothController* c = self.Get())
                c->OnReady();
        });
        video->OnEnd([self] {
            if (VideoBoothController* c = self.Get())
                c->OnEnd();
        });
        video->OnError([self](const std::string& message) {
            if (VideoBoothController* c = self.Get())
                c->OnPlaybackError(message);
        });
    }
}

void VideoBoothController::OnCatalogue(const EventReply& reply) {
    // Hidden before the success check, so a failed reply leaves an empty listing and not a loading
    // panel that stays up.
    Show(LoadingPanel, false);
    if (!reply.Succeeded())
        return;
    const engine::JsonNode data = (*reply.body)["data"];
    for (std::size_t i = 0; data.IsArray() && i < data.Size(); ++i) {
        // AllVideos and the tile share this record, so both see IsWatched change in OnEnd. The
        // order of the reply is kept, and NextVideo steps through it.
        auto video = std::make_shared<VideoData>(FromCatalogue(data[i]));
        AllVideos.push_back(video);
        AddTile(video);
    }
}

void VideoBoothController::AddTile(const std::shared_ptr<VideoData>& video) {
    const struct {
        VideoType type;
        const engine::Weak<engine::SceneObject>* container;
        const TileTemplate* prefab;
    } kinds[] = {{VideoType::CEO, &CEOContainer, &CEOPrefab},
                 {VideoType::A_DAY_IN_BRANCH, &ADayContainer, &ADayPrefab},
                 {VideoType::BRANCH_CHEER, &BranchCheerContainer, &BranchCheerPrefab}};
    // At most one row matches the video's category. Without a live container or a template the
    // video gets no tile, but it stays in AllVideos and NextVideo can still find it.
    for (const auto& kind : kinds) {
        engine::SceneObject* container = kind.container->Get();
        if (kind.type != video->videoType || !container || !*kind.prefab)
            continue;
        engine::SceneObject& tile = (*kind.prefab)(*container);
        if (VideoView* view = tile.GetComponent<VideoView>())
            view->Show(video);
    }
}

void VideoBoothController::PlayVideo(const std::shared_ptr<VideoData>& video) {
    engine::VideoPlayer* video_player = player.Get();
    if (!video || !video_player)
        return;
    currentVideo = video;
    // Makes the pending timers of the previous playback stale; clearing endHandled_ then lets
    // OnEnd act for the new one.
    ++playback_;
    endHandled_ = false;
    Show(PlayingPanel, true);
    Show(ListingPanel, false);
    Show(VideoFinishedPanel, false);
    // The catalogue names the server's own files relative to its base address.
    const std::string scheme = engine::UrlScheme(video->Link);
    video_player->SetSource(scheme.empty()
                                ? GetRuntime().GetService<ServerSettings>().Address(video->Link)
                                : video->Link);
    Show(HideAbles, false);
    Show(LoadingPanel, false);
    // Preparing comes last because OnReady shows HideAbles again, and hiding them after that would
    // undo it.
    video_player->Prepare();
}

void VideoBoothController::OnReady() {
    engine::VideoPlayer* video = player.Get();
    if (!video || !currentVideo)
        return;
    if (engine::Image* icon = PlayPause.Get())
        icon->texture = Play;
    ControlsShown = true;
    Show(HideAbles, true);
    // The bar counts in seconds, the unit that Seek takes: a video of 90 seconds gives a range of
    // 0 to 90, and no value needs converting.
    if (engine::Slider* bar = ProgressBar.Get()) {
        bar->minValue = 0;
        bar->maxValue = static_cast<float>(video->Length());
    }
    // If the participant goes back or picks another video during the delay, playback_ has moved
    // on, say from 4 to 5, and this timer must not start the player.
    After(kStartDelay, [this, playback = playback_] {
        if (playback != playback_)
            return;
        Show(LoadingPanel, false);
        if (engine::Image* icon = PlayPause.Get())
            icon->texture = Pause;
        if (engine::VideoPlayer* v = player.Get())
            v->Play();
    });
}

void VideoBoothController::OnUpdate() {
    const engine::VideoPlayer* video = player.Get();
    engine::Slider* bar = ProgressBar.Get();
    // While the bar is held its position belongs to the participant; following the player then
    // would pull it back every frame.
    if (!ProgressSelect && video && bar)
        bar->SetValue(static_cast<float>(video->Time()));
}

void VideoBoothController::TogglePlayPause() {
    engine::VideoPlayer* video = player.Get();
    if (!video)
        return;
    engine::Image* icon = PlayPause.Get();
    if (video->IsPlaying()) {
        if (icon)
            icon->texture = Play;
        video->Pause();
    } else if (video->IsPrepared()) {
        if (icon)
            icon->texture = Pause;
        video->Play();
        // ToggleButtons flips the state, so the flag is checked first: if a tap has already hidden
        // the controls, flipping would bring them back.
        After(kHideControlsDelay, [this] {
            if (ControlsShown)
                ToggleButtons();
        });
    }
}

void VideoBoothController::ToggleButtons() {
    ControlsShown = !ControlsShown;
    Show(HideAbles, ControlsShown);
}

void VideoBoothController::OnSelectProgress(bool selected) {
    engine::VideoPlayer* video = player.Get();
    if (!video)
        return;
    ProgressSelect = selected;
    if (selected) {
        video->Pause();
        return;
    }
    // The seek comes before Play, so playback resumes from the place where the bar was released.
    if (const engine::Slider* bar = ProgressBar.Get())
        video->Seek(bar->Value());
    video->Play();
}

void VideoBoothController::SeekProgressBar(float seconds) {
    // The bar follows the player every frame; only the participant's own moves seek.
    if (!ProgressSelect)
        return;
    if (engine::VideoPlayer* video = player.Get())
        video->Seek(seconds);
}

// Rebuilds the list on each call, in catalogue order, and doesn't wrap round. If the category
// holds A, B and C, B gives C and C gives null. The search compares pointers, so currentVideo must
// be a record from AllVideos.
std::shared_ptr<VideoBoothController::VideoData> VideoBoothController::NextVideo() {
    if (!currentVideo)
        return nullptr;
    list.clear();
    std::ranges::copy_if(AllVideos, std::back_inserter(list),
                         [&](const auto& v) { return v->videoType == currentVideo->videoType; });
    if (list.size() < 2)
        return nullptr;
    const auto at = std::ranges::find(list, currentVideo);
    return at == list.end() || std::next(at) == list.end() ? nullptr : *std::next(at);
}

void VideoBoothController::OnClickNextVideo() {
    if (auto next = NextVideo())
        PlayVideo(next);
}

void VideoBoothController::BackToListing() {
    if (engine::VideoPlayer* video = player.Get()) {
        // Pausing through TogglePlayPause also sets the icon back to Play, which Stop alone would
        // not do here.
        if (video->IsPlaying())
            TogglePlayPause();
        video->Stop();
    }
    // Cancels a start or question still waiting: a question due 1.5 seconds after the end won't
    // open over the listing.
    ++playback_;
    Show(LoadingPanel, true);
    After(kBackDelay, [this] {
        Show(PlayingPanel, false);
        Show(VideoFinishedPanel, false);
        Show(LoadingPanel, false);
        Show(ListingPanel, true);
    });
}

int VideoBoothController::Award(int points) {
    AccountStore store(GetRuntime());
    const int value = store.GetInt(FairoConstants::VideoBoothScores) + points;
    // With the cap at 7000, a stored 6400 plus 500 is kept as 6900. From 6500 the sum is 7000,
    // above the highest stored 6999, so 7000 is reported while 6500 stays stored, shown and
    // returned.
    if (value <= kHighestStored)
        store.SetInt(FairoConstants::VideoBoothScores, value);
    WebService::SubmitLeaderboardScores(Games::VideoBooth, value, nullptr).Start(Object());
    const int stored = store.GetInt(FairoConstants::VideoBoothScores);
    ShowScore(stored);
    return stored;
}

void VideoBoothController::ShowScore(int stored) {
    SetText(TotalScore, std::to_string(stored));
}

void VideoBoothController::OnEnd() {
    // One playback can end more than once, for instance after seeking back from the end; later
    // ends are ignored until PlayVideo resets the flag.
    if (endHandled_)
        return;
    endHandled_ = true;
    Show(VideoFinishedPanel, true);
    // Read before IsWatched is set below, since both the award and the question depend on it.
    // Marking the record stops a replay from earning again without a new catalogue.
    const bool firstWatch = currentVideo && !currentVideo->IsWatched;
    if (firstWatch) {
        currentVideo->IsWatched = true;
        const int stored = Award(kWatchPoints);
        SetText(PointsText, std::to_string(kWatchPoints) + " pts for watching the video");
        SetText(ScoresText, "SCORE: " + std::to_string(stored));
    } else {
        // The labels keep their text between videos, so an earlier award must be cleared.
        SetText(PointsText, "");
        SetText(ScoresText, "");
    }
    Show(NextButton, NextVideo() != nullptr);
    const VideoQuestion* question = firstWatch ? questions_.For(currentVideo->VideoName) : nullptr;
    if (!question)
        return;
    // The question is copied into the timer, and the quiz is filled before its panel opens.
    After(kQuestionDelay, [this, playback = playback_, asked = *question] {
        if (playback != playback_)
            return;
        if (videoQuestManager* q = quiz.Get())
            q->Ask(asked);
        if (VideoBoothHandler* h = handler.Get())
            h->enableQuestionPanel();
    });
}

void VideoBoothController::OnPlaybackError(const std::string& message) {
    // The screen stays on the player, whose controls still answer.
    GetRuntime().GetLog().Error("Video playback Error " + message);
    Show(LoadingPanel, false);
    // PlayVideo hid the controls, and OnReady may never come to show them, so they are brought
    // back here with the way to the listing.
    ControlsShown = true;
    Show(HideAbles, true);
}

void VideoBoothController::RequestView(VideoView& tile) {
    Show(LoadingPanel, true);
    // The tile may be gone when the reply arrives, so it is held weakly; the loading panel is
    // hidden either way.
    const auto view = engine::WeakRef(tile);
    EventEndpoints::VideoView(tile.videoData->Id,
                              AccountStore(GetRuntime()).GetString(FairoConstants::UserId))
        .Send(Object(), [this, view](const EventReply& reply) {
            Show(LoadingPanel, false);
            if (!reply.Succeeded())
                return;
            if (VideoView* t = view.Get())
                t->ShowViews((*reply.body)["data"]["video_count"].AsInt());
        });
}

// Reads only the id, before sending, so the record needn't outlive the call. The reply is just
// logged: its body if there is one, else the error text, else "no reply".
void VideoBoothController::RequestLike(const VideoData& video) {
    Show(LoadingPanel, true);
    EventEndpoints::VideoLike(video.Id,
                              AccountStore(GetRuntime()).GetString(FairoConstants::UserId))
        .Send(Object(), [this](const EventReply& reply) {
            Show(LoadingPanel, false);
            GetRuntime().GetLog().Info(
                "Video like: " +
                (reply.body ? reply.body->Dump() : reply.ErrorText().value_or("no reply")));
        });
}

}  // namespace fairo
