#pragma once

// A garment in the modular design mode with rectangular blocks and edge
// patterns (SewnPatterns), for the tests of block connections and the
// sewing they imply.

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "support/SewnPatterns.h"
#include "support/TestEnvironment.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

namespace QuilvanixTest {

class ModularSewingTest : public WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        garment->KeepLibraryUndoStack();
        Quilvane::Library::GetInstance()->SetPlayMode(Quilvane::PlayModeModularDesign);
    }

    void TearDown() override
    {
        Quilvane::Library* library = Quilvane::Library::GetInstance();
        library->SetPlayMode(Quilvane::PlayModeAnimation);
        library->SetModularHiddenFunctions(false);
        library->ClearSelection();
        // The test's own groups leave the design's lists before they go.
        for (Quilvane::PatternBlock* block : design().GetBlocks())
            std::erase_if(block->GetPatternConnections(),
                          [this](Quilvane::SeamLinePairGroup* group) { return IsOwned(group); });
        std::erase_if(design().GetBlockConnections(),
                      [this](Quilvane::SeamLinePairGroup* group) { return IsOwned(group); });
        owned.clear();
        editor().ClearEditor();
        design().Clear();
        garment->ClearGarment();
        // The filed connections outlive the design's lists: the records of
        // the editor's undo stack hold them, so the pools free them after
        // the editor.
        garment.reset();
        library->PurgePatternBlocks();
        library->PurgeReleased(false, true);
    }

    Quilvane::PatternEditor& editor() { return garment->editor; }
    Quilvane::PatternBlockManager& design() { return editor().GetPatternBlocks(); }

    // An edge pattern over x .. x + 100 (bottom line 0), in the garment.
    Quilvane::Pattern* AddPattern(float x)
    {
        Quilvane::Pattern* pattern = MakeEdgePattern({0.0f, 100.0f}).release();
        pattern->TranslateByWorldOffset(Quilvane::vec2(x, 0.0f));
        editor().GetPatterns().AddPattern(pattern, nullptr);
        editor().AddChild(pattern);
        return pattern;
    }

    // A block over [x0, x1] × [-20, 80] (line 0 its bottom), in the design,
    // holding the given patterns.
    Quilvane::PatternBlock* AddBlock(float x0, float x1, const std::vector<Quilvane::Pattern*>& held = {})
    {
        using Quilvane::vec2;
        Quilvane::Pattern source(
            std::vector<vec2>{vec2(x0, -20.0f), vec2(x1, -20.0f), vec2(x1, 80.0f), vec2(x0, 80.0f)});
        auto* block = new Quilvane::PatternBlock(source);
        design().AddBlock(block, &editor());
        for (Quilvane::Pattern* pattern : held)
            block->AddLinkedPattern(pattern, false);
        return block;
    }

    // Whole line k0 of a on side 0, whole line k1 of b on side 1.
    static Quilvane::SeamLinePairGroup* Sew(Quilvane::Shape2D& a, size_t k0, Quilvane::Shape2D& b, size_t k1)
    {
        auto* group = new Quilvane::SeamLinePairGroup();
        group->AddSideLine(WholeLine(a, k0), 0, false);
        group->AddSideLine(WholeLine(b, k1), 1, false);
        return group;
    }

    // The group stays the test's; it leaves the design's lists at the end.
    Quilvane::SeamLinePairGroup* Own(Quilvane::SeamLinePairGroup* group)
    {
        owned.emplace_back(group);
        return group;
    }
    bool IsOwned(const Quilvane::SeamLinePairGroup* group) const
    {
        for (const auto& item : owned) {
            if (item.get() == group)
                return true;
        }
        return false;
    }

    // The block's bottom line sewn to the bottom lines of the patterns, one
    // group in the block's connections (the test's).
    Quilvane::SeamLinePairGroup* ConnectBottom(Quilvane::PatternBlock& block,
                                               const std::vector<Quilvane::Pattern*>& patterns)
    {
        auto* group = new Quilvane::SeamLinePairGroup();
        group->AddSideLine(WholeLine(block, 0), 0, false);
        for (Quilvane::Pattern* pattern : patterns)
            group->AddSideLine(WholeLine(*pattern, 0), 1, false);
        block.GetPatternConnections().push_back(Own(group));
        return group;
    }

    std::vector<Quilvane::SeamLinePairGroup*> EditorGroups()
    {
        return {editor().GetSeamLinePairGroups().begin(), editor().GetSeamLinePairGroups().end()};
    }

    static Quilvane::Shape2D* ShapeOfSide(Quilvane::SeamLinePairGroup& group, int side)
    {
        return group.GetSide(side).empty() ? nullptr : group.GetSide(side)[0]->GetShape();
    }

    std::unique_ptr<LibraryPatternEditor> garment = std::make_unique<LibraryPatternEditor>();
    std::vector<std::unique_ptr<Quilvane::SeamLinePairGroup>> owned;
};

} // namespace QuilvanixTest
