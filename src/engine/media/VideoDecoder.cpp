/*
 * Decodes a video on a thread of its own into two queues, pictures and stereo sound, that callers
 * drain through FrameAt and ReadAudio. Run opens the source, then loops: it applies a pending
 * seek, else lets Work take one step, else sleeps on changed_. One mutex guards the queues and
 * flags and is released while FFmpeg reads the source or decodes pictures. Seek only records its
 * target, resets the queues and raises generation_; a packet or picture begun under an older
 * generation is thrown away once the lock is taken back.
 */
#include "engine/media/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/media/MixerFormat.h"

namespace engine {

namespace {

constexpr std::size_t kQueuedFrames = 4;                // pictures decoded ahead
constexpr std::size_t kAudioAhead = mixer::kFrequency;  // a second of sound decoded ahead
constexpr std::size_t kPacketBytes = 32u << 20;         // compressed pictures read ahead
constexpr int kIoBufferBytes = 64 << 10;
constexpr int kDecoderThreads = 4;

std::string OneDecimal(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

std::string FfmpegText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// A picture or sound without a timestamp counts as time 0. With a base of 1/90000, timestamp 9000
// is 0.1 s.
double Seconds(std::int64_t timestamp, AVRational base) {
    return timestamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(timestamp) * av_q2d(base);
}

struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using PacketHandle = std::unique_ptr<AVPacket, PacketFree>;

}  // namespace

// Everything FFmpeg: made, used and freed on the decoder's thread only.
struct VideoDecoder::Codecs {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVFrame* frame = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    // Pictures still compressed, in the order read: reading on for sound also brings video packets
    // for which frames_ has no room yet.
    std::deque<PacketHandle> videoPackets;
    // The sum of the sizes in videoPackets; every push, pop and clear must keep it in step,
    // because Work uses it to stop reading ahead for sound.
    std::size_t packetBytes = 0;
    std::int64_t ioPosition = 0;

    // The frees accept null, so this also tidies up after an Open that stopped halfway.
    // AVFMT_FLAG_CUSTOM_IO makes avformat_close_input leave io alone, so it is freed here, after
    // the format that uses it; the buffer is taken from io because FFmpeg may have replaced the
    // one first allocated.
    ~Codecs() {
        av_frame_free(&frame);
        swr_free(&resampler);
        sws_freeContext(scaler);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

VideoDecoder::VideoDecoder(std::string source, std::unique_ptr<ByteSource> bytes)
    : source_(std::move(source)), bytes_(std::move(bytes)) {
    // FFmpeg's own diagnostics would bypass the runtime's log; what matters reaches the player
    // as the error text.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    thread_ = std::thread([this] { Run(); });
}

// The flag is set under the mutex so that the thread cannot miss it between its check and its
// wait. The join must come before the members the thread uses are destroyed.
VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (bytes_)
        bytes_->Interrupt();
    changed_.notify_all();
    thread_.join();
}

VideoDecoder::State VideoDecoder::WaitOpened(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, timeout, [&] { return state_ != State::Opening; });
    return state_;
}

std::optional<std::string> VideoDecoder::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

// The caller must hold mutex_, which is not recursive. The first reason is kept, so follow-up
// errors cannot hide the cause.
void VideoDecoder::Fail(const std::string& why) {
    if (!error_)
        error_ = why;
    changed_.notify_all();
}

bool VideoDecoder::VideoEndedLocked() const {
    return videoFlushed_ && frames_.empty();
}

bool VideoDecoder::AudioEndedLocked() const {
    return (!info_.hasAudio || audioFlushed_) && audio_.empty();
}

bool VideoDecoder::VideoEnded() const {
    std::lock_guard lock(mutex_);
    return VideoEndedLocked();
}

bool VideoDecoder::AudioEnded() const {
    std::lock_guard lock(mutex_);
    return AudioEndedLocked();
}

// The time of the next frame to be read, not of what is heard: after a seek to 2 s and half a
// second of sound read, it is 2.5.
double VideoDecoder::AudioClock() const {
    std::lock_guard lock(mutex_);
    return audioStart_ + static_cast<double>(audioRead_) / mixer::kFrequency;
}

void VideoDecoder::SetAudioWanted(bool wanted) {
    std::lock_guard lock(mutex_);
    audioWanted_ = wanted;
    if (!wanted)
        audio_.clear();
    changed_.notify_all();
}

// Takes effect at once for the readers, who find empty queues and a clock at the target, while the
// decoder's thread moves within the file later, in ApplySeek. A second call before that replaces
// the target. Negative times become 0.
void VideoDecoder::Seek(double seconds) {
    std::lock_guard lock(mutex_);
    seekTo_ = std::max(0.0, seconds);
    ++generation_;
    frames_.clear();
    shown_.reset();
    audio_.clear();
    audioStart_ = *seekTo_;
    audioRead_ = 0;
    skipBefore_ = *seekTo_;
    lastFrameEnd_ = 0;
    demuxEnded_ = videoFlushed_ = audioFlushed_ = false;
    changed_.notify_all();
}

// Returns the newest picture due at `time`, or null when none has been taken yet. Waiting has an
// effect only in the Ready state, so a caller that needs the first picture calls WaitOpened
// before.
std::shared_ptr<const VideoFrame> VideoDecoder::FrameAt(double time, bool wait,
                                                        std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    for (;;) {
        bool popped = false;
        // With pictures at 0.00, 0.04 and 0.08 queued and a time of 0.05, the first two are taken
        // and 0.04 is shown. With nothing shown yet, the first picture is taken even if it lies
        // after `time`.
        while (!frames_.empty() && (frames_.front()->time <= time || !shown_)) {
            shown_ = frames_.front();
            frames_.pop_front();
            popped = true;
        }
        if (popped)
            changed_.notify_all();
        // Once a later picture is queued, the one shown is the right one for `time`.
        if (!wait || !frames_.empty() || VideoEndedLocked() || error_ || state_ != State::Ready)
            return shown_;
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout)
            return shown_;
    }
}

// `out` holds interleaved left and right samples, so 1024 of them are 512 frames. Returns the
// frames copied, which may be fewer than asked; the rest of `out` is left untouched.
std::size_t VideoDecoder::ReadAudio(std::span<std::int16_t> out, bool wait) {
    const std::size_t wanted = out.size() / 2;
    std::unique_lock lock(mutex_);
    // Far past any decoder's pace: only a stalled source makes a mixdown go on without.
    if (wait)
        changed_.wait_for(lock, std::chrono::seconds(30), [&] {
            // Each condition after the first means that more sound may never come, so the wait
            // must not hold out for it.
            return AudioBufferedLocked() >= wanted || AudioEndedLocked() || error_ ||
                   state_ == State::Failed || stopping_ || !audioWanted_ ||
                   (demuxEnded_ && audioFlushed_);
        });
    const std::size_t frames = std::min(wanted, AudioBufferedLocked());
    std::copy_n(audio_.begin(), frames * 2, out.begin());
    audio_.erase(audio_.begin(), audio_.begin() + static_cast<std::ptrdiff_t>(frames * 2));
    audioRead_ += static_cast<std::int64_t>(frames);
    changed_.notify_all();
    return frames;
}

void VideoDecoder::Run() {
    Codecs codecs;
    const bool opened = Open(codecs);
    std::unique_lock lock(mutex_);
    state_ = opened ? State::Ready : State::Failed;
    changed_.notify_all();
    if (!opened)
        return;
    while (!stopping_) {
        if (seekTo_) {
            ApplySeek(codecs, lock);
            continue;
        }
        // Work returns false when it has nothing to do or has failed. The lock is held from its
        // last check to the wait, so a change in between cannot be missed.
        if (error_ || !Work(codecs, lock))
            changed_.wait(lock);
    }
}

bool VideoDecoder::Open(Codecs& codecs) {
    auto fail = [&](const std::string& why) {
        std::lock_guard lock(mutex_);
        Fail(source_ + ": " + why);
        return false;
    };
    codecs.format = avformat_alloc_context();
    // FFmpeg polls this during blocking operations. It locks mutex_, so calls that may read the
    // source must be made with the mutex released, or the thread would deadlock on itself.
    codecs.format->interrupt_callback = {[](void* self) -> int {
                                             auto* decoder = static_cast<VideoDecoder*>(self);
                                             std::lock_guard lock(decoder->mutex_);
                                             return decoder->stopping_ ? 1 : 0;
                                         },
                                         this};
    AVDictionary* options = nullptr;
    if (bytes_) {
        auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
        codecs.io = avio_alloc_context(
            buffer, kIoBufferBytes, 0, &codecs,
            [](void* opaque, std::uint8_t* data, int size) -> int {
                auto& c = *static_cast<Codecs*>(opaque);
                auto* self = static_cast<VideoDecoder*>(c.format->opaque);
                const long n = self->bytes_->Read(data, static_cast<std::size_t>(size));
                if (n == 0)
                    return AVERROR_EOF;
                if (n < 0)
                    return AVERROR(EIO);
                c.ioPosition += n;
                return static_cast<int>(n);
            },
            nullptr,
            [](void* opaque, std::int64_t offset, int whence) -> std::int64_t {
                auto& c = *static_cast<Codecs*>(opaque);
                auto* self = static_cast<VideoDecoder*>(c.format->opaque);
                const std::optional<std::int64_t> size = self->bytes_->Size();
                // A question for the length, which must not move the position; -1 says it is
                // unknown.
                if (whence & AVSEEK_SIZE)
                    return size ? *size : -1;
                std::int64_t target = offset;
                // The mask strips flags such as AVSEEK_FORCE from whence. At position 1000,
                // SEEK_CUR with offset -200 gives 800; SEEK_END needs a known size.
                if ((whence & 3) == SEEK_CUR)
                    target = c.ioPosition + offset;
                else if ((whence & 3) == SEEK_END) {
                    if (!size)
                        return -1;
                    target = *size + offset;
                }
                if (!self->bytes_->Seek(target))
                    return -1;
                c.ioPosition = target;
                return target;
            });
        // Set before avformat_open_input, whose first reads already go through the callbacks and
        // find the decoder here.
        codecs.format->opaque = this;
        codecs.format->pb = codecs.io;
        codecs.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    } else {
        // FFmpeg opens local files only: network addresses go through our own HTTP stack.
        av_dict_set(&options, "protocol_whitelist", "file", 0);
    }
    int result =
        avformat_open_input(&codecs.format, bytes_ ? nullptr : source_.c_str(), nullptr, &options);
    av_dict_free(&options);
    // A plain EIO says little, so the byte source's own error text is preferred when it has one.
    auto ioError = [&](int code) {
        if (bytes_ && code == AVERROR(EIO) && !bytes_->Error().empty())
            return bytes_->Error();
        return FfmpegText(code);
    };
    if (result < 0)
        return fail(ioError(result));
    // The index of a video file names its streams; reading far into a stream to guess more
    // would fetch much of a streamed file before the first picture.
    codecs.format->max_analyze_duration = AV_TIME_BASE / 2;
    if ((result = avformat_find_stream_info(codecs.format, nullptr)) < 0)
        return fail(ioError(result));

    const AVCodec* videoCodec = nullptr;
    codecs.videoStream =
        av_find_best_stream(codecs.format, AVMEDIA_TYPE_VIDEO, -1, -1, &videoCodec, 0);
    if (codecs.videoStream < 0)
        return fail("no picture to show (" + FfmpegText(codecs.videoStream) + ")");
    const AVStream* videoStream = codecs.format->streams[codecs.videoStream];
    codecs.video = avcodec_alloc_context3(videoCodec);
    avcodec_parameters_to_context(codecs.video, videoStream->codecpar);
    // A few threads: each one holds back a picture, which a stream would have to fetch before
    // the first one shows.
    codecs.video->thread_count = kDecoderThreads;
    if ((result = avcodec_open2(codecs.video, videoCodec, nullptr)) < 0)
        return fail(FfmpegText(result));

    const AVCodec* audioCodec = nullptr;
    codecs.audioStream = av_find_best_stream(codecs.format, AVMEDIA_TYPE_AUDIO, -1,
                                             codecs.videoStream, &audioCodec, 0);
    if (codecs.audioStream >= 0) {
        codecs.audio = avcodec_alloc_context3(audioCodec);
        avcodec_parameters_to_context(codecs.audio,
                                      codecs.format->streams[codecs.audioStream]->codecpar);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (avcodec_open2(codecs.audio, audioCodec, nullptr) < 0 ||
            swr_alloc_set_opts2(&codecs.resampler, &stereo, AV_SAMPLE_FMT_S16, mixer::kFrequency,
                                &codecs.audio->ch_layout, codecs.audio->sample_fmt,
                                codecs.audio->sample_rate, 0, nullptr) < 0 ||
            swr_init(codecs.resampler) < 0) {
            // A video whose sound cannot be decoded still shows its pictures.
            avcodec_free_context(&codecs.audio);
            swr_free(&codecs.resampler);
            codecs.audioStream = -1;
        }
    }
    codecs.frame = av_frame_alloc();

    Info info;
    info.width = codecs.video->width;
    info.height = codecs.video->height;
    info.hasAudio = codecs.audioStream >= 0;
    if (codecs.format->duration != AV_NOPTS_VALUE)
        info.length = static_cast<double>(codecs.format->duration) / AV_TIME_BASE;
    const AVRational rate =
        av_guess_frame_rate(codecs.format, codecs.format->streams[codecs.videoStream], nullptr);
    // A rate of 25 pictures a second gives 0.04 s; an unknown rate is taken as 25.
    info.frameDuration = rate.num > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25;
    std::lock_guard lock(mutex_);
    info_ = info;
    return true;
}

// Entered and left with the lock held. The target is cleared before unlocking, so a Seek made
// meanwhile stays pending and Run applies it next; a failure of the older one is then ignored.
void VideoDecoder::ApplySeek(Codecs& codecs, std::unique_lock<std::mutex>& lock) {
    const double target = *seekTo_;
    seekTo_.reset();
    codecs.videoPackets.clear();
    codecs.packetBytes = 0;
    lock.unlock();
    const auto timestamp = static_cast<std::int64_t>(target * AV_TIME_BASE);
    // The upper bound is the target itself, so reading resumes at or before it, where decoding can
    // start from an earlier key picture; DecodeVideo and DecodeAudio cut what lies in between. The
    // flushes below drop what the decoders still hold from the old place.
    const int result = avformat_seek_file(codecs.format, -1, INT64_MIN, timestamp, timestamp,
                                          AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codecs.video);
    if (codecs.audio)
        avcodec_flush_buffers(codecs.audio);
    lock.lock();
    if (result < 0 && !seekTo_)
        Fail(source_ + ": " + FfmpegText(result));
}

// Takes one step and returns whether Run should look again before sleeping. Packets already read
// are decoded first; a new one is read only if pictures or sound run low.
bool VideoDecoder::Work(Codecs& codecs, std::unique_lock<std::mutex>& lock) {
    const bool roomForFrames = frames_.size() < kQueuedFrames;
    if (roomForFrames && !codecs.videoPackets.empty()) {
        DecodeVideo(codecs, lock, false);
        return true;
    }
    const bool wantsVideo = roomForFrames && !videoFlushed_;
    // Sound may need reading while frames_ is full; the video packets met on the way pile up, and
    // kPacketBytes bounds that pile.
    const bool wantsAudio = codecs.audio && audioWanted_ && !audioFlushed_ &&
                            AudioBufferedLocked() < kAudioAhead &&
                            codecs.packetBytes < kPacketBytes;
    if (!demuxEnded_ && (wantsVideo || wantsAudio))
        return ReadPacket(codecs, lock);
    // With room for frames, the first branch has already used up videoPackets, so the decoder is
    // flushed only after its last packet.
    if (demuxEnded_ && wantsVideo) {
        DecodeVideo(codecs, lock, true);
        return true;
    }
    return false;
}

bool VideoDecoder::ReadPacket(Codecs& codecs, std::unique_lock<std::mutex>& lock) {
    const std::uint64_t generation = generation_;
    PacketHandle packet(av_packet_alloc());
    lock.unlock();
    const int result = av_read_frame(codecs.format, packet.get());
    lock.lock();
    // The packet dates from before a seek, or the thread is to stop; true sends Run back to its
    // checks.
    if (generation != generation_ || stopping_)
        return true;
    if (result == AVERROR_EOF) {
        demuxEnded_ = true;
        if (codecs.audio && audioWanted_)
            DecodeAudio(codecs, lock, true);
        audioFlushed_ = true;
        changed_.notify_all();
        return true;
    }
    if (result < 0) {
        const bool io = bytes_ && result == AVERROR(EIO) && !bytes_->Error().empty();
        Fail(source_ + ": " + (io ? bytes_->Error() : FfmpegText(result)));
        return false;
    }
    if (packet->stream_index == codecs.videoStream) {
        codecs.packetBytes += static_cast<std::size_t>(packet->size);
        codecs.videoPackets.push_back(std::move(packet));
    } else if (packet->stream_index == codecs.audioStream && audioWanted_) {
        lock.unlock();
        const int sent = avcodec_send_packet(codecs.audio, packet.get());
        lock.lock();
        if (generation == generation_ && sent >= 0)
            DecodeAudio(codecs, lock, false);
    }
    return true;
}

// Without `flush` it decodes the oldest packet, so videoPackets must not be empty; with it, the
// null packet makes the decoder hand out the pictures it still holds. The lock is released
// meanwhile, so pictures gather in `made` and reach frames_ only if no seek came in between.
void VideoDecoder::DecodeVideo(Codecs& codecs, std::unique_lock<std::mutex>& lock, bool flush) {
    const std::uint64_t generation = generation_;
    PacketHandle packet;
    if (!flush) {
        packet = std::move(codecs.videoPackets.front());
        codecs.videoPackets.pop_front();
        codecs.packetBytes -= static_cast<std::size_t>(packet->size);
    }
    const double skipBefore = skipBefore_;
    const double frameDuration = info_.frameDuration;
    const AVRational base = codecs.format->streams[codecs.videoStream]->time_base;
    lock.unlock();
    std::vector<std::shared_ptr<const VideoFrame>> made;
    int result = avcodec_send_packet(codecs.video, packet.get());
    while (result >= 0 || result == AVERROR(EAGAIN)) {
        // One packet may give no picture or several. EAGAIN here asks for more input and
        // AVERROR_EOF ends a flush, so neither is reported as an error below.
        result = avcodec_receive_frame(codecs.video, codecs.frame);
        if (result < 0)
            break;
        // After a seek to 1.00 with pictures of 0.04 s, one at 0.96 is over and dropped, while one
        // at 0.98 is kept, as it is still showing at 1.00. The tiny margin absorbs rounding.
        const double time = Seconds(codecs.frame->best_effort_timestamp, base);
        // Pictures that are over before the seek target are not shown.
        if (time + frameDuration <= skipBefore + 1e-6) {
            av_frame_unref(codecs.frame);
            continue;
        }
        auto picture = std::make_shared<VideoFrame>();
        picture->width = codecs.frame->width;
        picture->height = codecs.frame->height;
        picture->pitch = picture->width * 4;
        picture->time = time;
        picture->pixels.resize(static_cast<std::size_t>(picture->pitch) * picture->height);
        codecs.scaler = sws_getCachedContext(
            codecs.scaler, codecs.frame->width, codecs.frame->height,
            static_cast<AVPixelFormat>(codecs.frame->format), picture->width, picture->height,
            AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        std::uint8_t* planes[1] = {picture->pixels.data()};
        const int pitches[1] = {picture->pitch};
        if (codecs.scaler)
            sws_scale(codecs.scaler, codecs.frame->data, codecs.frame->linesize, 0,
                      codecs.frame->height, planes, pitches);
        av_frame_unref(codecs.frame);
        made.push_back(std::move(picture));
    }
    lock.lock();
    if (generation != generation_)
        return;
    for (auto& picture : made) {
        lastFrameEnd_ = std::max(lastFrameEnd_, picture->time + frameDuration);
        frames_.push_back(std::move(picture));
    }
    if (flush) {
        videoFlushed_ = true;
        // A file cut short ends its pictures well before the length its index gives.
        if (info_.length > 0 && lastFrameEnd_ + 4 * frameDuration < info_.length)
            Fail(source_ + ": the data ends at " + OneDecimal(lastFrameEnd_) + " s of " +
                 OneDecimal(info_.length) + " s (a truncated file)");
    } else if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_EOF) {
        Fail(source_ + ": " + FfmpegText(result));
    }
    changed_.notify_all();
}

// Called with the lock held, which it gives up only to send the flush; an ordinary packet has
// already been sent by ReadPacket.
void VideoDecoder::DecodeAudio(Codecs& codecs, std::unique_lock<std::mutex>& lock, bool flush) {
    if (flush) {
        lock.unlock();
        avcodec_send_packet(codecs.audio, nullptr);
        lock.lock();
    }
    const AVRational base = codecs.format->streams[codecs.audioStream]->time_base;
    std::vector<std::int16_t> converted;
    while (avcodec_receive_frame(codecs.audio, codecs.frame) >= 0) {
        const int capacity = swr_get_out_samples(codecs.resampler, codecs.frame->nb_samples);
        converted.resize(static_cast<std::size_t>(std::max(capacity, 0)) * 2);
        std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(converted.data())};
        const int frames =
            swr_convert(codecs.resampler, out, capacity,
                        const_cast<const std::uint8_t**>(codecs.frame->extended_data),
                        codecs.frame->nb_samples);
        const double time = Seconds(codecs.frame->best_effort_timestamp, base);
        av_frame_unref(codecs.frame);
        if (frames <= 0)
            continue;
        // The sound's place in time: what comes before the seek target is cut, a gap before
        // the first sound after it is silence.
        const auto expected = audioStart_ * mixer::kFrequency + audioRead_ +
                              static_cast<double>(AudioBufferedLocked());
        const auto at = static_cast<std::int64_t>(std::llround(time * mixer::kFrequency));
        std::int64_t skip = 0;
        // Only the first sound after a start or seek is aligned; later blocks follow on directly.
        // At 48000 frames a second, say, and a target of 2 s, due is 96000: a block of 1024 frames
        // at 95000 loses its first 1000, and one at 96500 gets 500 frames of silence before it. A
        // block wholly before the target is cut entirely, which leaves the queue empty, so the
        // next block is aligned in its turn.
        if (audio_.empty() && audioRead_ == 0) {
            const auto due = static_cast<std::int64_t>(std::llround(expected));
            if (at < due)
                skip = std::min<std::int64_t>(due - at, frames);
            else if (at > due)
                audio_.insert(audio_.end(), static_cast<std::size_t>((at - due) * 2), 0);
        }
        audio_.insert(audio_.end(), converted.begin() + skip * 2, converted.begin() + frames * 2);
    }
    changed_.notify_all();
}

}  // namespace engine
