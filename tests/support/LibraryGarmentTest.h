#pragma once

// A garment in the pattern editor the Library finds, on the test fabric,
// that a test fills with patterns of its own.

#include <memory>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

namespace QuilvanixTest {

class LibraryGarmentTest : public WithFabric {
protected:
    // A pattern of the garment, moved by x, without an undo step; the
    // Library deletes it with the garment's lists. The test's TearDown
    // detaches the patterns of made.
    Quilvane::Pattern* Add(std::unique_ptr<Quilvane::Pattern> owned, float x)
    {
        Quilvane::Pattern* pattern = owned.release();
        pattern->TranslateByWorldOffset(Quilvane::vec2(x, 0));
        pattern->RefreshBounds(true, false);
        made.push_back(pattern);
        editor().AddPattern(pattern, false, nullptr);
        return pattern;
    }

    Quilvane::PatternEditor& editor() { return garment.editor; }

    LibraryPatternEditor garment;
    std::vector<Quilvane::Pattern*> made;
};

} // namespace QuilvanixTest
