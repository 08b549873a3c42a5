#pragma once

// Edge patterns (see support/SewnPatterns.h) put into the garment of a pattern
// editor that the Library finds; the garment gives its references back, and
// the test keeps owning the patterns and groups.

#include <memory>
#include <vector>

#include "LibraryPatternEditor.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "support/SewnPatterns.h"

namespace QuilvanixTest {

class EdgePatternGarment : public WithFabric {
protected:
    void TearDown() override
    {
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
    }

    Quilvane::PatternEditor& editor() { return garment.editor; }

    Quilvane::Pattern* AddPattern(const std::vector<float>& edge)
    {
        patterns.push_back(MakeEdgePattern(edge));
        editor().GetPatterns().push_back(patterns.back().get());
        return patterns.back().get();
    }

    Quilvane::SeamLinePairGroup* AddGroup(Quilvane::SeamLinePairGroup* group)
    {
        groups.emplace_back(group);
        editor().GetSeamLinePairGroups().push_back(group);
        return group;
    }

    // Destroyed after the editor has let go of them.
    std::vector<std::unique_ptr<Quilvane::Pattern>> patterns;
    std::vector<std::unique_ptr<Quilvane::SeamLinePairGroup>> groups;
    LibraryPatternEditor garment;
};

} // namespace QuilvanixTest
