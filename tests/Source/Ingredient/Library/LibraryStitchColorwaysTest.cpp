/*
 * Checks that the stitch bands along a garment's thick lines show the material of the Library's
 * current colourway, and that lines release their style and materials when they go. The fixture
 * hangs one seam group on a pattern editor, and its lines take their bands from one shared style.
 * A test moves the colourway index without telling the bands, calls the refresh and compares each
 * band with the style entry it came from. The refresh reaches the lines through the editor, so the
 * editor has to be in the Library's document at that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "support/DocumentPatternEditor.h"

using namespace Quilvane;

namespace {

// A small garment in two colourways: one seam whose topstitch pair has a
// stitch on each side, whose puckering pair has one stitch, and whose two
// sides have one thick line each; every line draws a style of two stitch
// lines.
class LibraryStitchColorwaysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        // Gives SwitchIndex(1) a colourway to switch to. It is added before the stitches are made,
        // whose material rows 0 and 1 the tests read.
        library->GetColorwaysRef().emplace_back(QStringLiteral("Colorway B"), QImage(), 1);
        for (int i = 0; i < 2; ++i) {
            auto stitch = std::make_unique<StitchProperty>();
            stitch->SetEnabled(true);
            stitch->SetNumberOfLines(1);
            // The plain pointer is taken before the move hands the stitch to the style, since the
            // unique_ptr is empty afterwards.
            entries.push_back(stitch.get());
            style.GetMultiStitch()->AppendStitch(std::move(stitch));
        }

        group = std::make_unique<SeamLinePairGroup>();
        auto* pair = new SeamLineStitchPair();
        for (int side = 0; side < 2; ++side)
            pair->AddStitch(side, NewStitch(lines));
        group->GetStitchPairs().push_back(pair);
        auto* puckering = new SeamLineStitchPair();
        puckering->AddStitch(0, NewStitch(lines));
        group->GetPuckeringPairs().push_back(puckering);
        for (int side = 0; side < 2; ++side) {
            auto* line = new ThickParametricLine();
            line->SetTopStitchStyle(&style);
            group->GetSideLines(side).push_back(line);
            lines.push_back(line);
        }
        // The editor gets a plain pointer while the fixture stays the owner, so TearDown empties
        // this list before it frees the group.
        editor.GetSeamLinePairGroups().push_back(group.get());
    }

    void TearDown() override
    {
        DetachEditor();
        editor.GetSeamLinePairGroups().clear();
        group.reset();
        editor.DetachFromParent();
    }

    SeamLineStitch* NewStitch(std::vector<ThickParametricLine*>& all)
    {
        auto* stitch = new SeamLineStitch();
        stitch->SetTopStitchStyle(&style);
        all.push_back(stitch);
        return stitch;
    }

    void DetachEditor()
    {
        // When the editor is not in the list, remove returns the end and nothing is erased, so
        // detaching twice, as the second test and TearDown do, is harmless.
        auto& children = library->GetDocumentChildren();
        children.erase(std::remove(children.begin(), children.end(), &editor), children.end());
    }

    // The index alone, without the rest of the colourway switch.
    void SwitchIndex(int index)
    {
        // With the editor out of the document the switch has no garment to update, so the bands
        // stay on the old row until a test refreshes them.
        DetachEditor();
        ASSERT_TRUE(library->SwitchColorwayQuietly(index));
        library->GetDocumentRoot().AddChild(&editor);
    }

    Material* EntryMaterial(int entry, int row) const
    {
        return entries[static_cast<size_t>(entry)]->GetMaterials().GetRow(row)->GetFace(kFaceFront);
    }

    Library* library = nullptr;
    QuilvanixTest::DocumentPatternEditor editor;
    // Declared before group, so it is destroyed after the lines that refer to it.
    TopStitchStyleProperty style;
    std::vector<StitchProperty*> entries;
    std::unique_ptr<SeamLinePairGroup> group;
    std::vector<ThickParametricLine*> lines;
};

} // namespace

TEST_F(LibraryStitchColorwaysTest, RefreshReachesEveryStitchBandOfTheGarment)
{
    // Two stitches of the topstitch pair, one of the puckering pair and two side lines make 5.
    ASSERT_EQ(lines.size(), 5u);
    for (const ThickParametricLine* line : lines) {
        ASSERT_EQ(line->GetRegions().size(), 2u);
        for (const ThickRegion* region : line->GetRegions())
            EXPECT_EQ(region->GetShownMaterial(), EntryMaterial(region->GetStitchIndex(), 0));
    }

    SwitchIndex(1);
    library->RefreshStitchLayersForColorway();
    for (const ThickParametricLine* line : lines) {
        for (const ThickRegion* region : line->GetRegions()) {
            EXPECT_EQ(region->GetShownMaterial(), EntryMaterial(region->GetStitchIndex(), 1));
            // Rules out that both rows share one material, which would let the check above pass
            // without any refresh.
            EXPECT_NE(region->GetShownMaterial(), EntryMaterial(region->GetStitchIndex(), 0));
        }
    }
}

TEST_F(LibraryStitchColorwaysTest, WithoutAPatternEditorNothingChanges)
{
    SwitchIndex(1);
    DetachEditor();
    library->RefreshStitchLayersForColorway();
    // The index is 1 by now, yet the band still shows row 0.
    EXPECT_EQ(lines.front()->GetRegions().front()->GetShownMaterial(), EntryMaterial(0, 0));
}

TEST_F(LibraryStitchColorwaysTest, LinesHoldTheirStyleAndShownMaterialsOnlyWhileTheyLive)
{
    EXPECT_EQ(style.GetReferCount(), 5u);
    const unsigned int shown = EntryMaterial(1, 0)->GetReferCount();
    // A disabled stitch line lays no band; the retired bands let go of
    // their materials once deleted; no style retires the bands.
    entries[1]->SetEnabled(false);
    lines.front()->RebuildStitchRegions();
    EXPECT_EQ(lines.front()->GetRegions().size(), 1u);
    // The dropped band is only retired at this point and still holds its material.
    EXPECT_EQ(EntryMaterial(1, 0)->GetReferCount(), shown);
    lines.front()->DeleteRetiredRegions();
    EXPECT_EQ(EntryMaterial(1, 0)->GetReferCount(), shown - 1);
    lines.back()->SetTopStitchStyle(nullptr);
    EXPECT_TRUE(lines.back()->GetRegions().empty());
    EXPECT_EQ(lines.back()->GetRetiredRegions().size(), 2u);
    EXPECT_EQ(style.GetReferCount(), 4u);

    editor.GetSeamLinePairGroups().clear();
    group.reset();
    // The four lines that were left have let go of the style. The last reference on entry 0's
    // material belongs to no line.
    EXPECT_EQ(style.GetReferCount(), 0u);
    EXPECT_EQ(EntryMaterial(0, 0)->GetReferCount(), 1u);
}
