#pragma once

// The Library's pattern editor for the seam tests: its segment sets and its
// list of seam groups are emptied after each test (the groups belong to the
// tests).

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/SegmentSet.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

namespace QuilvanixTest {

class SeamEditorTest : public WithFabric {
protected:
    void TearDown() override
    {
        editor().GetSeamLinePairGroups().Clear(false);
        editor().GetSegmentSets().Clear(true);
    }

    Quilvane::PatternEditor& editor() { return garment.editor; }

    LibraryPatternEditor garment;
};

} // namespace QuilvanixTest
