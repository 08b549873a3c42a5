/*
 * Reads one sub-layer from a garment stream: two stored pattern numbers are looked up at once in
 * the caller's list, so that list must already hold the file's patterns.
 */
#include "Source/PatternEditor/Editor/SubLayer.h"

#include <cstdint>

#include <QtGlobal>

#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

Pattern* PatternAt(const PatternList& patterns, unsigned int baseIndex, uint32_t stored)
{
    // Added in 64 bits: base 2 and a stored 4294967295 give 4294967297, which fails the range
    // test, where 32 bits would wrap round to index 1.
    const unsigned long long index = static_cast<unsigned long long>(baseIndex) + stored;
    Pattern* pattern = index < patterns.size() ? dynamic_cast<Pattern*>(patterns[index]) : nullptr;
    if (!pattern)
        qCWarning(lcModel, "Sub-layer stream: pattern %u is not one the file holds", stored);
    return pattern;
}

} // namespace

SubLayer::SubLayer(FILE* file, int /*version*/, const PatternList& patterns, unsigned int baseIndex)
{
    ReadStream(file, patterns, baseIndex);
}

bool SubLayer::ReadStream(FILE* file, const PatternList& patterns, unsigned int baseIndex)
{
    uint32_t mainIndex = 0;
    uint32_t subIndex = 0;
    bool direction = true;
    // All three values are read before a member changes, so a short stream leaves the sub-layer as
    // it was.
    if (!ReadStreamUInt32(file, mainIndex) || !ReadStreamUInt32(file, subIndex) || !ReadStreamBool(file, direction))
        return false;
    mainPattern = PatternAt(patterns, baseIndex, mainIndex);
    subPattern = PatternAt(patterns, baseIndex, subIndex);
    bDirection = direction;
    return true;
}

} // namespace Quilvane
