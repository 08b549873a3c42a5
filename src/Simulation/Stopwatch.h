#pragma once

#include <cstdint>

namespace Quilvane {

// Lap timer over a monotonic high-resolution clock (counter ticks are
// nanoseconds). One stopwatch serves either laps or frame rates, never both:
// Lap and Tick share the mark.
class Stopwatch {
public:
    explicit Stopwatch(int framesPerRate);

    // Seconds since the previous lap (the first lap after construction
    // measures from counter value 0, so users take one lap to start).
    double Lap();
    // Counter reading in seconds.
    double Now();
    // Counts one frame; every iFramesPerRate-th call computes a new rate.
    void Tick();
    float GetRate() const { return fRate; }
    bool IsRateUpdated() const { return bRateUpdated; }

    int32_t iFrameCount = 0;
    int32_t iFramesPerRate = 0;
    float fRate = 0.0f;
    bool bRateUpdated = false;
    int64_t llMark = 0;
    int64_t llNow = 0;
    int64_t llFrequency = 0;

private:
    static int64_t ReadCounter();
};

} // namespace Quilvane
