// Driving a runtime while real requests travel: frames are stepped until the condition holds.
// The deadline only stops a broken test from hanging; no assertion depends on time.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

namespace fairo::testing {

// Runs `step` (a frame of every runtime the test drives) until the condition holds, or false
// after `seconds` of real time.
inline bool StepUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step();
    }
    return true;
}

inline bool PumpUntil(engine::Runtime& runtime, const std::function<bool()>& done) {
    return StepUntil(done, [&] { runtime.Step(1.0f / 60.0f); });
}

// Steps until every request has finished and its handler has run (or been dropped).
inline bool Settle(engine::Runtime& runtime) {
    auto& http = runtime.GetService<engine::HttpClient>();
    const bool finished = PumpUntil(runtime, [&] { return http.InFlight() == 0; });
    runtime.Step(1.0f / 60.0f);
    return finished;
}

}  // namespace fairo::testing
