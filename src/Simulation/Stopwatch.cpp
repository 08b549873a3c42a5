/*
 * Measures time by subtracting a stored mark from a steady clock, either per lap or averaged over
 * a batch of frames.
 */
#include "Simulation/Stopwatch.h"

#include <chrono>

namespace Quilvane {

// The frequency must match the nanosecond unit of ReadCounter.
Stopwatch::Stopwatch(int framesPerRate) : iFramesPerRate(framesPerRate), llFrequency(1000000000) {}

int64_t Stopwatch::ReadCounter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Stopwatch::Lap()
{
    llNow = ReadCounter();
    const double seconds = static_cast<double>(llNow - llMark) / static_cast<double>(llFrequency);
    llMark = llNow;
    return seconds;
}

double Stopwatch::Now()
{
    // The mark stays put, so a running lap is not disturbed.
    llNow = ReadCounter();
    return static_cast<double>(llNow) / static_cast<double>(llFrequency);
}

void Stopwatch::Tick()
{
    iFrameCount += 1;
    if (iFrameCount < iFramesPerRate) {
        bRateUpdated = false;
        return;
    }
    llNow = ReadCounter();
    const int64_t elapsed = llNow - llMark;
    // Thirty frames in 0.5 s give 60; a zero interval gives 0 instead of a division by zero.
    fRate = elapsed > 0
                ? static_cast<float>(static_cast<double>(llFrequency) * iFramesPerRate / static_cast<double>(elapsed))
                : 0.0f;
    llMark = ReadCounter();
    iFrameCount = 0;
    bRateUpdated = true;
}

} // namespace Quilvane
