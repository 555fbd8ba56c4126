// Turns frame times into whole fixed steps: the time left over waits for the next frame, and a
// frame owing more than `maxSteps` drops the rest, so that one stall does not make the frames
// after it slower still.
#pragma once

namespace engine {

class FixedStepper {
  public:
    // Calls `step` once for each whole step of `stepSeconds` that `frameSeconds` completes.
    template <class Step>
    void Advance(float frameSeconds, float stepSeconds, int maxSteps, Step&& step) {
        // Frame times add up in float; without a little slack a step could slip to the next
        // frame.
        constexpr double kSlack = 1e-6;
        accumulator_ += frameSeconds;
        for (int steps = 0; accumulator_ + kSlack >= stepSeconds; ++steps) {
            if (steps == maxSteps) {
                accumulator_ = 0;
                break;
            }
            accumulator_ -= stepSeconds;
            step();
        }
    }

  private:
    double accumulator_ = 0;
};

}  // namespace engine
