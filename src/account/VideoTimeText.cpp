/*
 * Writes a video's position and length into a label on each update, and leaves the label alone
 * when either weak reference is empty.
 */
#include "account/VideoTimeText.h"

#include <cstdio>

namespace fairo {

namespace {

// Drops the fraction and counts no hours: 65.9 gives "1:05" and 3600 gives "60:00".
std::string MinutesSeconds(double seconds) {
    const int whole = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

}  // namespace

void VideoTimeText::OnUpdate() {
    const engine::VideoPlayer* video = player.Get();
    engine::Label* text = label.Get();
    if (!video || !text)
        return;
    text->text = MinutesSeconds(video->Time()) + " / " + MinutesSeconds(video->Length());
}

}  // namespace fairo
