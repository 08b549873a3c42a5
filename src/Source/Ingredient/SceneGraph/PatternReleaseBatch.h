#pragma once

namespace Quilvane {

// While one lives, releasing a pattern or a seam line pair group through the
// Library only drops its reference: the purge that follows each release walks
// every pattern, group and material, so releasing a whole garment would be
// quadratic in its size. The last one to go purges once what was asked for
// meanwhile (patterns, then groups, then materials, textures and images),
// which deletes what the purges after each release would have deleted.
class PatternReleaseBatch {
public:
    PatternReleaseBatch();
    ~PatternReleaseBatch();
    PatternReleaseBatch(const PatternReleaseBatch&) = delete;
    PatternReleaseBatch& operator=(const PatternReleaseBatch&) = delete;

    // For the Library's releases: true (the purge noted for later) while
    // one lives.
    static bool PostponePatternPurge();
    static bool PostponeGroupPurge();
};

} // namespace Quilvane
