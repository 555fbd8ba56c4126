#include "engine/media/VideoPlayer.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/media/AudioService.h"
#include "engine/media/AudioStream.h"
#include "engine/media/VideoDecoder.h"
#include "engine/media/VideoService.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRangeStream.h"
#include "engine/net/Url.h"

namespace engine {

namespace {

// How long a frame waits for its picture or a mixdown for its sound before going on without:
// far past any decoder's pace, so it only matters when a source has stalled.
constexpr std::chrono::seconds kLongestWait{30};

}  // namespace

// The video's soundtrack as the audio backend pulls it. Paused, it gives silence and keeps its
// place; short of decoded sound while going on, it fills with silence (the window) or waits
// for the decoder (a run of fixed frames).
class VideoSound : public AudioStream {
  public:
    VideoSound(std::shared_ptr<VideoDecoder> decoder, bool wait)
        : decoder_(std::move(decoder)), wait_(wait) {}

    void SetPaused(bool paused) { paused_ = paused; }

    std::size_t Read(std::span<std::int16_t> out) override {
        const std::size_t wanted = out.size() / 2;
        std::size_t frames = 0;
        if (!paused_) {
            frames = decoder_->ReadAudio(out, wait_);
            if (frames < wanted && decoder_->AudioEnded())
                return frames;
        }
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames * 2), out.end(), 0);
        return wanted;
    }

  private:
    std::shared_ptr<VideoDecoder> decoder_;
    const bool wait_;
    std::atomic<bool> paused_ = true;
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::WaitsForFrames() {
    return GetRuntime().GetService<VideoService>().WaitsForFrames();
}

void VideoPlayer::SetSource(std::string source) {
    Close();
    source_ = std::move(source);
}

void VideoPlayer::Close() {
    StopSound();
    decoder_.reset();
    frame_.reset();
    phase_ = Phase::Idle;
    playing_ = ended_ = false;
    length_ = time_ = 0;
}

void VideoPlayer::Prepare() {
    if (phase_ != Phase::Idle)
        return;
    std::unique_ptr<ByteSource> bytes;
    const std::string scheme = UrlScheme(source_);
    if (scheme == "http" || scheme == "https") {
        const HttpClient& http = GetRuntime().GetService<HttpClient>();
        bytes = std::make_unique<HttpRangeStream>(
            source_, HttpRangeStream::Settings{.caFile = http.CaFile(),
                                               .limits = http.Limits(HttpKind::Stream)});
    }
    decoder_ = std::make_shared<VideoDecoder>(source_, std::move(bytes));
    phase_ = Phase::Opening;
    FollowOpening(WaitsForFrames());
}

void VideoPlayer::FollowOpening(bool wait) {
    const auto state = decoder_->WaitOpened(wait ? kLongestWait : std::chrono::seconds(0));
    if (state == VideoDecoder::State::Opening)
        return;
    if (state == VideoDecoder::State::Failed) {
        ReportError(decoder_->Error().value_or(source_ + ": cannot be opened"));
        return;
    }
    phase_ = Phase::Ready;
    length_ = decoder_->GetInfo().length;
    ShowFrame();
    if (playing_)
        StartSound();
    Notify(readyHandlers_);
}

void VideoPlayer::ReportError(const std::string& message) {
    phase_ = Phase::Failed;
    playing_ = false;
    StopSound();
    Notify(errorHandlers_, message);
}

void VideoPlayer::Play() {
    if (phase_ == Phase::Failed)
        return;
    if (ended_)
        Seek(0);
    playing_ = true;
    if (phase_ == Phase::Idle)
        Prepare();
    if (phase_ == Phase::Ready)
        StartSound();
}

void VideoPlayer::Pause() {
    playing_ = false;
    if (sound_)
        sound_->SetPaused(true);
}

void VideoPlayer::Stop() {
    playing_ = false;
    StopSound();
    if (phase_ == Phase::Ready && (time_ > 0 || ended_)) {
        decoder_->Seek(0);
        ShowFrame();
    }
    ended_ = false;
    time_ = 0;
}

void VideoPlayer::Seek(double seconds) {
    time_ = std::clamp(seconds, 0.0, length_);
    ended_ = false;
    if (phase_ != Phase::Ready)
        return;
    decoder_->Seek(time_);
    frame_.reset();
    ShowFrame();
    // A soundtrack that had run out plays again from the new place.
    if (playing_ && voice_ && !GetRuntime().GetService<AudioService>().Backend().IsPlaying(voice_))
        StartSound();
}

void VideoPlayer::StartSound() {
    AudioBackend& backend = GetRuntime().GetService<AudioService>().Backend();
    if (voice_ && backend.IsPlaying(voice_)) {
        sound_->SetPaused(false);
        return;
    }
    StopSound();
    if (!decoder_->GetInfo().hasAudio)
        return;
    sound_ = std::make_shared<VideoSound>(decoder_, WaitsForFrames());
    sound_->SetPaused(false);
    voice_ = backend.PlayStream(source_, sound_, 1.0f);
    // A backend that plays no streams (the silent recorder): the picture keeps the runtime's
    // time, and the sound is not decoded at all.
    decoder_->SetAudioWanted(voice_ != 0);
    if (!voice_)
        sound_.reset();
}

void VideoPlayer::StopSound() {
    if (voice_)
        GetRuntime().GetService<AudioService>().Backend().Stop(voice_);
    voice_ = 0;
    sound_.reset();
}

void VideoPlayer::ShowFrame() {
    const bool wait = WaitsForFrames();
    if (auto frame = decoder_->FrameAt(time_, wait, kLongestWait))
        frame_ = std::move(frame);
}

void VideoPlayer::OnUpdate() {
    if (phase_ == Phase::Opening)
        FollowOpening(false);
    if (phase_ != Phase::Ready)
        return;
    if (const auto error = decoder_->Error()) {
        ReportError(*error);
        return;
    }
    if (!playing_)
        return;
    // The sound's clock leads while there is sound; after it (or without it) the runtime's.
    if (voice_ && !decoder_->AudioEnded())
        time_ = decoder_->AudioClock();
    else
        time_ += GetRuntime().GetClock().DeltaTime();
    if (length_ > 0)
        time_ = std::min(time_, length_);
    ShowFrame();
    const double frameEnd = frame_ ? frame_->time + decoder_->GetInfo().frameDuration : 0;
    if (!decoder_->VideoEnded() ||
        time_ + 1e-6 < std::min(frameEnd, length_ > 0 ? length_ : frameEnd))
        return;
    if (loop) {
        Seek(0);
        Notify(endHandlers_);
        return;
    }
    playing_ = false;
    ended_ = true;
    StopSound();
    Notify(endHandlers_);
}

void VideoPlayer::OnDestroy() {
    Close();
}

}  // namespace engine
