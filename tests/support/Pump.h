// Driving a runtime while real requests travel: frames are stepped until the condition holds.
// The deadline only stops a broken test from hanging; no assertion depends on time.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"

namespace fairo::testing {

inline bool PumpUntil(engine::Runtime& runtime, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runtime.Step(1.0f / 60.0f);
    }
    return true;
}

// Steps until every request has finished and its handler has run (or been dropped).
inline bool Settle(engine::Runtime& runtime) {
    auto& http = runtime.GetService<engine::HttpClient>();
    const bool finished = PumpUntil(runtime, [&] { return http.InFlight() == 0; });
    runtime.Step(1.0f / 60.0f);
    return finished;
}

}  // namespace fairo::testing
