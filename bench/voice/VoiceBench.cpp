// Voice, in one run:
//   (1) the codec: encoding and decoding one 20 ms frame of speech-like sound, against the
//       frame's 20 ms. Goal: under 2 % of one core per speaker.
//   (2) a room of 10 players all speaking (50 frames a second each, of an Opus frame's size),
//       relayed by fairo-server as binary frames, against the same byte rate sent as the room's
//       ordinary messages (calls whose argument is as long as a frame) through the same server
//       to the same clients. Deliveries a second and p99 from send to delivery; from capture to
//       playout a frame also waits its 20 ms of capture and the playout's 40 ms buffer. Goal:
//       the voice p99 at most 1.5 times the messages' plus that buffer.
#include <algorithm>
#include <boost/asio.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchClient.h"
#include "BenchServer.h"
#include "engine/media/VoiceCodec.h"
#include "engine/media/VoiceFormat.h"
#include "engine/media/VoicePlayout.h"

namespace {

using namespace fairo::bench;
using Clock = std::chrono::steady_clock;

// The room requests in main spell out max_players as 10, so a change here has to be made there
// too.
constexpr int kSpeakers = 10;
constexpr double kFramesPerSecond = 50;
// Applies to each load in each round. With a second of warm-up and 0.3 s of draining, three rounds
// of two loads take about 3 * 2 * 6.3 = 38 s.
constexpr auto kWindow = std::chrono::seconds(5);
constexpr int kRounds = 3;
constexpr int kCodecFrames = 2000;

// Speech-like: a wandering voiced tone with two formants and breath noise, rising and falling
// like syllables.
std::vector<std::int16_t> SpeechLike(int frames) {
    // The fixed seed repeats the same noise on every run, so codec figures from different runs
    // compare like with like.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 0.02);
    std::vector<std::int16_t> samples;
    const int count = frames * engine::voice::kFrameSamples;
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / engine::voice::kRate;
        // Wanders between 110 and 170 Hz, 0.7 times a second.
        const double pitch = 140 + 30 * std::sin(2 * std::numbers::pi * 0.7 * t);
        // The phase is summed sample by sample because the pitch changes; taking the sine of pitch
        // * t instead would make the frequency swing wider and wider as t grows.
        phase += 2 * std::numbers::pi * pitch / engine::voice::kRate;
        const double syllable = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 4 * t);
        // The overtones follow the pitch: at 140 Hz they lie at 700 and 1,960 Hz.
        const double voiced =
            0.5 * std::sin(phase) + 0.25 * std::sin(5 * phase) + 0.12 * std::sin(14 * phase);
        // The voiced part stays within 0.4 * 0.87, about 0.35, but the noise has no bound; the
        // clamp keeps the product within 16 bits, from -32767 to 32767.
        samples.push_back(static_cast<std::int16_t>(
            std::clamp(0.4 * syllable * voiced + noise(random), -1.0, 1.0) * 32767));
    }
    return samples;
}

struct CodecFigures {
    double encodeMicros = 0;
    double decodeMicros = 0;
    double packetBytes = 0;
};

// One encoder and one decoder go through the frames in order, as for a single speaker's stream.
// All frames are encoded before any is decoded, so two clock readings time each stage and no clock
// call falls between frames.
CodecFigures MeasureCodec() {
    const std::vector<std::int16_t> speech = SpeechLike(kCodecFrames);
    engine::VoiceEncoder encoder;
    engine::VoiceDecoder decoder;
    std::vector<std::vector<std::uint8_t>> packets;
    const auto encodeStart = Clock::now();
    for (int i = 0; i < kCodecFrames; ++i)
        packets.push_back(encoder.Encode(
            std::span(speech).subspan(static_cast<std::size_t>(i) * engine::voice::kFrameSamples,
                                      engine::voice::kFrameSamples)));
    // Ends the encoding time and starts the decoding time.
    const auto decodeStart = Clock::now();
    for (const auto& packet : packets)
        decoder.Decode(
            std::string_view(reinterpret_cast<const char*>(packet.data()), packet.size()));
    const auto end = Clock::now();
    CodecFigures figures;
    figures.encodeMicros =
        std::chrono::duration<double, std::micro>(decodeStart - encodeStart).count() / kCodecFrames;
    figures.decodeMicros =
        std::chrono::duration<double, std::micro>(end - decodeStart).count() / kCodecFrames;
    double bytes = 0;
    for (const auto& packet : packets) bytes += static_cast<double>(packet.size());
    figures.packetBytes = bytes / kCodecFrames;
    return figures;
}

// Every speaker sends at the frame rate for `length`, their schedules spread over one period.
void Speak(const std::vector<std::unique_ptr<BenchClient>>& speakers, Clock::duration length,
           const std::function<void(BenchClient&)>& send) {
    const auto start = Clock::now();
    // Frames sent so far by each speaker, compared below with the number due by now.
    std::vector<std::int64_t> sent(speakers.size(), 0);
    for (auto now = start; now - start < length; now = Clock::now()) {
        const double periods =
            std::chrono::duration<double>(now - start).count() * kFramesPerSecond;
        for (std::size_t i = 0; i < speakers.size(); ++i) {
            // Shifts speaker i by i/n of a period. With ten speakers and 1.6 periods gone, speaker
            // 0 has 1 frame due and speaker 5 has 2, from 1.6 + 0.5 rounded down.
            const double phase = static_cast<double>(i) / static_cast<double>(speakers.size());
            // A loop rather than a single send: if the thread overslept, the missed frames go out
            // at once and the average rate holds.
            for (const auto due = static_cast<std::int64_t>(periods + phase); sent[i] < due;
                 ++sent[i])
                send(*speakers[i]);
        }
        // Short against the 2 ms between two speakers' turns (20 ms over ten speakers), yet it
        // keeps this thread from spinning.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

struct RelayFigures {
    double deliveriesPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
};

// The same clients send and receive. The warm-up second runs before recording is switched on, so
// its latencies stay out of the percentiles.
RelayFigures Measure(const std::vector<std::unique_ptr<BenchClient>>& clients,
                     const std::function<void(BenchClient&)>& send) {
    Speak(clients, std::chrono::seconds(1), send);  // warm-up
    // The clients' counters run on through all rounds, so the deliveries of this window are a
    // difference of two sums.
    std::uint64_t before = 0;
    for (const auto& client : clients) before += client->delivered;
    BenchClient::recording = true;
    const auto start = Clock::now();
    Speak(clients, kWindow, send);
    // The time is taken before the wait that follows, so the pause doesn't lower the rate. The
    // wait lets frames still under way arrive, and they count as delivered.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    BenchClient::recording = false;
    std::uint64_t after = 0;
    std::vector<std::uint32_t> latencies;
    for (const auto& client : clients) {
        after += client->delivered;
        auto own = client->TakeLatencies();
        latencies.insert(latencies.end(), own.begin(), own.end());
    }
    std::ranges::sort(latencies);
    RelayFigures figures;
    figures.deliveriesPerSecond = static_cast<double>(after - before) / seconds;
    // With no samples the figures stay 0. Otherwise the index is below the size: 200 samples give
    // latencies[100] and latencies[198]. Dividing by 1000 turns microseconds into milliseconds.
    if (!latencies.empty()) {
        figures.p50Ms = latencies[latencies.size() / 2] / 1000.0;
        figures.p99Ms = latencies[latencies.size() * 99 / 100] / 1000.0;
    }
    return figures;
}

// Sorts its own copy, leaving the caller's rounds in order. Needs at least one value; an even
// count would give the upper of the middle two.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

}  // namespace

int main() {
    const CodecFigures codec = MeasureCodec();
    const double frameMicros = engine::voice::kFrameSeconds * 1e6;
    // Codec time as a part of the frame's duration: 100 us each way would be 200 / 20,000, or 1 %
    // of a core.
    const double share = (codec.encodeMicros + codec.decodeMicros) / frameMicros;
    // Both loads are sized from the packets just measured, so the codec has to be timed before the
    // relay.
    const auto frameBytes = static_cast<std::size_t>(std::lround(codec.packetBytes)) + 2;

    auto server = std::make_unique<BenchServer>("voice-bench", kSpeakers);
    const std::vector<std::string>& tokens = server->Tokens();

    boost::asio::io_context io;
    // Without the guard, run() could return on both threads before the first client has queued any
    // work.
    auto work = boost::asio::make_work_guard(io);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) threads.emplace_back([&io] { io.run(); });
    std::vector<std::unique_ptr<BenchClient>> clients;
    // Atomic because the connection callbacks count it up on the io threads while this thread
    // polls it.
    std::atomic<int> ready{0};
    for (int i = 0; i < kSpeakers; ++i) {
        clients.push_back(std::make_unique<BenchClient>(io, Protocol::Rooms));
        clients.back()->Open(server->Port(), "/rooms", tokens[static_cast<std::size_t>(i)],
                             [&] { ++ready; });
    }
    WaitFor([&] { return ready == kSpeakers; }, "connected");
    // Seated one at a time: the first client creates the room and is in it before the others ask
    // for a random one to join.
    for (int i = 0; i < kSpeakers; ++i) {
        clients[static_cast<std::size_t>(i)]->Request(
            i == 0 ? R"("type":"create","room":"voice","max_players":10)"
                   : R"("type":"join_random","max_players":10)");
        WaitFor([&] { return clients[static_cast<std::size_t>(i)]->joined == 1; }, "seated");
    }

    // The voice frame as sent, and a call whose argument is as long.
    const auto voice = [frameBytes](BenchClient& c) {
        c.SendStampedVoice(frameBytes);
    };
    const auto message = [frameBytes](BenchClient& c) {
        c.SendStamped(frameBytes);
    };
    std::vector<double> voiceP50, voiceP99, voiceRate, messageP50, messageP99, messageRate;
    for (int round = 0; round < kRounds; ++round) {
        // Both loads run in every round, back to back, so a slow drift in the machine's load
        // touches both rather than one.
        const RelayFigures m = Measure(clients, message);
        const RelayFigures v = Measure(clients, voice);
        std::printf(
            "round %d: messages p50 %.2f p99 %.2f ms %.0f/s, voice p50 %.2f p99 %.2f ms "
            "%.0f/s\n",
            round + 1, m.p50Ms, m.p99Ms, m.deliveriesPerSecond, v.p50Ms, v.p99Ms,
            v.deliveriesPerSecond);
        messageP50.push_back(m.p50Ms);
        messageP99.push_back(m.p99Ms);
        messageRate.push_back(m.deliveriesPerSecond);
        voiceP50.push_back(v.p50Ms);
        voiceP99.push_back(v.p99Ms);
        voiceRate.push_back(v.deliveriesPerSecond);
    }
    int refusals = 0;
    for (const auto& client : clients) {
        refusals += client->refusals;
        client->Close();
    }
    // The io threads are still running here, which gives the closes time to go out.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The clients were built on io, so they are destroyed while it still exists. Then the guard is
    // released and io stopped, which lets run() return; joining before that would hang. The server
    // goes last, when no client is left.
    clients.clear();
    work.reset();
    io.stop();
    for (auto& thread : threads) thread.join();
    server.reset();

    // Playout starts after this many frames are buffered, so two frames of 20 ms would mean 40 ms.
    const double bufferMs =
        engine::VoicePlayout::kStartFrames * engine::voice::kFrameSeconds * 1000;
    const double captureMs = engine::voice::kFrameSeconds * 1000;
    // Each frame is due at everyone but its speaker: 10 * 9 * 50 = 4,500 deliveries a second.
    const double expected = kSpeakers * (kSpeakers - 1) * kFramesPerSecond;
    std::printf(
        "\n(1) codec: encode %.1f us + decode %.1f us per 20 ms frame (%.0f bytes): "
        "%.2f %% of one core per speaker (goal: under 2 %%)\n",
        codec.encodeMicros, codec.decodeMicros, codec.packetBytes, share * 100);
    std::printf(
        "(2) %d speakers, %zu-byte frames at %.0f a second each (%.0f deliveries/s due), "
        "medians of %d rounds\n",
        kSpeakers, frameBytes, kFramesPerSecond, expected, kRounds);
    std::printf("    messages: %.0f deliveries/s, p50 %.2f ms, p99 %.2f ms\n", Median(messageRate),
                Median(messageP50), Median(messageP99));
    std::printf("    voice:    %.0f deliveries/s, p50 %.2f ms, p99 %.2f ms; refusals %d\n",
                Median(voiceRate), Median(voiceP50), Median(voiceP99), refusals);
    // Capture and buffer are constants, so adding them to the relay's p99 gives the p99 of the
    // sum: 20 + 1.5 + 40 = 61.5 ms.
    std::printf(
        "    capture to playout p99: %.1f ms capture + %.2f ms relay + %.0f ms buffer = "
        "%.2f ms\n",
        captureMs, Median(voiceP99), bufferMs, captureMs + Median(voiceP99) + bufferMs);
    // The buffer stands on both sides, so the goal is met exactly when the voice p99 alone is at
    // most 1.5 times the messages'.
    std::printf(
        "    voice p99 %.2f ms against 1.5 x messages' p99 + buffer = %.2f ms (goal: at "
        "most); ratio of p99s %.2f\n",
        Median(voiceP99) + bufferMs, 1.5 * Median(messageP99) + bufferMs,
        Median(messageP99) > 0 ? Median(voiceP99) / Median(messageP99) : 0);
    // The goals are printed for the reader and don't affect the exit code.
    return 0;
}
