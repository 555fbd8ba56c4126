// How the window's mixer plays: the format it opens the audio device in and how many sounds it
// plays at once. The mixdown of headless runs mixes the same way, so that its file sounds as
// the window would. Samples are 16-bit signed in the machine's byte order.
#pragma once

namespace engine::mixer {

inline constexpr int kFrequency = 44100;    // frames a second
inline constexpr int kOutputChannels = 2;   // stereo
inline constexpr int kVoices = 32;          // mixer channels: sounds playing at once
inline constexpr int kBufferFrames = 1024;  // frames mixed at a time
inline constexpr int kFrameBytes = kOutputChannels * 2;

}  // namespace engine::mixer
