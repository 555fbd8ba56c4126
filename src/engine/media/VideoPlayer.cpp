#include "engine/media/VideoPlayer.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/media/Mp4Duration.h"

namespace engine {

void VideoPlayer::SetSource(std::string source) {
    source_ = std::move(source);
    prepared_ = playing_ = ended_ = false;
    length_ = time_ = 0;
}

bool VideoPlayer::Open() {
    if (prepared_)
        return true;
    const auto length = Mp4DurationOfFile(source_);
    if (!length) {
        GetRuntime().GetLog().Error("Cannot open video " + source_);
        Notify(errorHandlers_, std::string("Cannot open video ") + source_);
        return false;
    }
    length_ = *length;
    prepared_ = true;
    Notify(readyHandlers_);
    return true;
}

void VideoPlayer::Prepare() {
    Open();
}

void VideoPlayer::Play() {
    if (!Open())
        return;
    if (ended_) {
        time_ = 0;
        ended_ = false;
    }
    playing_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    ended_ = false;
    time_ = 0;
}

void VideoPlayer::Seek(double seconds) {
    time_ = std::clamp(seconds, 0.0, length_);
    ended_ = false;
}

void VideoPlayer::OnUpdate() {
    if (!playing_)
        return;
    time_ += GetRuntime().GetClock().DeltaTime();
    if (time_ < length_)
        return;
    if (loop) {
        time_ = length_ > 0 ? time_ - length_ : 0;
        Notify(endHandlers_);
        return;
    }
    time_ = length_;
    playing_ = false;
    ended_ = true;
    Notify(endHandlers_);
}

}  // namespace engine
