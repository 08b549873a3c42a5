#pragma once

#include <array>
#include <cstdint>

namespace Quilvane {

// Counters that number new items, and the counts and modes that the readers
// set and test.
struct LibraryCounters {
    static constexpr int kProjectLoadFlagCount = 7;

    int seamLineCounter = 0;
    unsigned int nextPinGroupIndex = 0;
    int folderCounter = 1000;
    int textureFileCounter = 1;
    int animationCounter = 0;
    int nextButtonStyleNumber = 1;
    int nextButtonHoleStyleNumber = 1;

    // Style list reading.
    int topStitchIndexBase = 0;
    int puckeringIndexBase = 0;
    uint32_t invalidThickLineCount = 0;
    uint32_t styleMode = 0;
    int styleImportMode = 0;
    int seamStitchChanges = 0;

    bool imageLibraryFlag = true;
    bool resolutionItemsPending = true;
    std::array<bool, kProjectLoadFlagCount> projectLoadFlags{};
};

} // namespace Quilvane
