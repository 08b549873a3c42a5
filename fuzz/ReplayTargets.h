#pragma once

// The table of the replay program: every fuzz target's entry under the name
// of its file (AnimationFileFuzzer for fuzz/AnimationFileFuzzer.cpp).
#include <cstddef>
#include <cstdint>

namespace QuilvanixFuzz {

struct ReplayTarget {
    const char* name;
    int (*entry)(const uint8_t* data, size_t size);
};

extern const ReplayTarget kReplayTargets[];
extern const size_t kReplayTargetCount;

} // namespace QuilvanixFuzz
