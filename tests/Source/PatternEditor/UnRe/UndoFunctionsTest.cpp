// The refresh functions behind the update codes and the shape collectors of
// the styled lines.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UndoFunctions.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"
#include "tests/Source/PatternEditor/SeamStitchFixtures.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

class UndoFunctions : public ::testing::Test {
protected:
    void SetUp() override { Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false); }
};

// Patterns a and b sewn along their bottom edge; a carries two topstitch
// lines of the style, the seam one stitch pair of it; c carries nothing.
struct StyledGarment {
    StyledGarment()
    {
        for (size_t k = 0; k < 2; ++k) {
            Line* outline = seam.a->GetLineList()[k + 1];
            auto* line = new ThickParametricLine(seam.a.get(), outline, outline, 0.0f, 1.0f, 3);
            line->SetTopStitchStyle(&style);
            seam.a->GetDecorStitches().push_back(line);
        }
        seam.a->SyncOwningCopies();
        auto* pair = new SeamLineStitchPair();
        pair->SetStitchType(5);
        pair->Attach(seam.group.get(), 0.0f, 1.0f, false);
        seam.group->AddStitchPair(pair, 5, false);
        pair->SetStitchStyle(&style);
        stitchPair = pair;
        PatternEditor& editor = library.editor;
        editor.GetPatterns().push_back(seam.a.get());
        editor.GetPatterns().push_back(seam.b.get());
        editor.GetPatterns().push_back(c.get());
        editor.GetSeamLinePairGroups().push_back(seam.group.get());
    }
    ~StyledGarment()
    {
        library.editor.GetPatterns().Reset();
        library.editor.GetSeamLinePairGroups().clear();
    }

    LibraryPatternEditor library;
    TopStitchStyleProperty style;
    TopStitchStyleProperty unused;
    SewnEdges seam{{0, 100}, 1, {0, 100}, 1};
    std::unique_ptr<Pattern> c = MakeEdgePattern({0, 40});
    SeamLineStitchPair* stitchPair = nullptr;
};

} // namespace

TEST_F(UndoFunctions, UpdateCodesReachOnlyTheListsTheyName)
{
    LibraryPatternEditor library;
    struct Case {
        int code;
        int topStitchPanel;
        const char* libraryList;
    };
    const Case cases[] = {
        {kUpdateCodeTopStitchStyles, 1, "RebuildTopStitchStyleList"},
        {kUpdateCodePuckeringStyles, 0, "RebuildPuckeringStyleList"},
        {kUpdateCodeFabricList, 0, "RebuildFabricList"},
        {'x', 0, nullptr},
    };
    for (const Case& c : cases) {
        library.frame.calls.clear();
        RefreshTopStitchPanelByCode(&library.editor, c.code);
        RefreshLibraryListByCode(nullptr, c.code);
        EXPECT_EQ(library.frame.Count("RefreshTopStitchStylePanel"), c.topStitchPanel) << char(c.code);
        EXPECT_TRUE(library.frame.calls.filter("Rebuild").isEmpty()) << char(c.code);
        RefreshLibraryListByCode(&library.editor, c.code);
        EXPECT_EQ(library.frame.calls.filter("Rebuild"), c.libraryList ? QStringList{c.libraryList} : QStringList())
            << char(c.code);
    }
}

TEST_F(UndoFunctions, TheColourwayEditorRefreshesOnlyInTheColourwayMode)
{
    Library* library = Library::GetInstance();
    RefreshColorwayList(); // no main frame: nothing
    RecordingMainFrame frame;
    library->SetPlayMode(PlayModeSimulation);
    RefreshColorwayList();
    EXPECT_EQ(frame.calls, QStringList{"RefreshColorwayList"});
    frame.calls.clear();
    library->SetPlayMode(PlayModeColorway);
    RefreshColorwayList();
    EXPECT_EQ(frame.calls, (QStringList{"RefreshColorwayList", "RefreshColorwayEditor"}));
}

TEST_F(UndoFunctions, TheObjectBrowserNeedsAnElementButTheRowRefreshPassesNullOn)
{
    LibraryPatternEditor library;
    Element element;
    SyncObjectBrowserForEditor(&library.editor, nullptr);
    SyncObjectBrowserForEditor(nullptr, &element);
    RefreshElementRowsForEditor(nullptr, &element);
    EXPECT_TRUE(library.frame.calls.isEmpty());
    SyncObjectBrowserForEditor(&library.editor, &element);
    RefreshElementRowsForEditor(&library.editor, nullptr);
    EXPECT_EQ(library.frame.calls, (QStringList{"SyncObjectBrowser", "RefreshElementRows none"}));
}

TEST_F(UndoFunctions, ShapesOfTheStyledLinesAreCollectedOncePerPart)
{
    StyledGarment garment;
    ASSERT_EQ(garment.stitchPair->GetStitchStyle(), &garment.style);
    Pattern* a = garment.seam.a.get();
    Pattern* b = garment.seam.b.get();

    // Two lines of the style on a: a once.
    std::vector<Shape2D*> shapes;
    CollectShapesOfTopStitchLines({&garment.style}, shapes);
    EXPECT_EQ(shapes, (std::vector<Shape2D*>{a}));
    shapes.clear();
    CollectShapesOfSeamLineStitches({&garment.style}, shapes);
    EXPECT_EQ(shapes, (std::vector<Shape2D*>{a, b}));
    // The combined collector lists a from the lines and again from the seam.
    shapes.clear();
    CollectShapesUsingTopStitchStyles({&garment.style}, shapes);
    EXPECT_EQ(shapes, (std::vector<Shape2D*>{a, a, b}));
    shapes.clear();
    CollectShapesUsingTopStitchStyles({&garment.unused, nullptr}, shapes);
    EXPECT_TRUE(shapes.empty());
}

TEST_F(UndoFunctions, AStyleUpdateMarksTheShapesThatCarryTheStyle)
{
    StyledGarment garment;
    RefreshPatternsForStyleUpdate(4, {&garment.unused});
    EXPECT_EQ(garment.seam.a->GetUpdateLevel(), 0);
    RefreshPatternsForStyleUpdate(4, {&garment.style});
    EXPECT_EQ(garment.seam.a->GetUpdateLevel(), 4);
    EXPECT_EQ(garment.seam.b->GetUpdateLevel(), 4);
    EXPECT_EQ(garment.c->GetUpdateLevel(), 0);
    MarkAllShapesForUpdate(5);
    EXPECT_EQ(garment.c->GetUpdateLevel(), 5);
}

TEST_F(UndoFunctions, ClearingTheFixedStylesLetsAnotherEntryBeTheOneLinesTake)
{
    // The listed styles of the code's kind drop their default mark, so a
    // line takes the entry marked next instead of the first one marked.
    Library* library = Library::GetInstance();
    TopStitchStyleProperty first(QStringLiteral("First"));
    TopStitchStyleProperty second(QStringLiteral("Second"));
    PuckeringProperty ruche(QStringLiteral("Ruche"));
    auto& listed = library->GetListedTopStitchStyles();
    listed.push_back(&first);
    listed.push_back(&second);
    library->GetListedPuckeringStyles().push_back(&ruche);
    first.MarkDefault();
    ruche.MarkDefault();

    ClearFixedStylesByCode(kUpdateCodeFabricList);
    EXPECT_TRUE(first.IsDefault());
    ClearFixedStylesByCode(kUpdateCodeTopStitchStyles);
    EXPECT_FALSE(first.IsDefault());
    EXPECT_TRUE(ruche.IsDefault());
    second.MarkDefault();
    {
        StyledGarment garment;
        Line* outline = garment.seam.a->GetLineList()[0];
        ThickParametricLine line(garment.seam.a.get(), outline, outline, 0.0f, 1.0f, 3);
        line.PickDefaultTopStitchStyle();
        EXPECT_EQ(line.GetTopStitchStyle(), &second);
        line.SetTopStitchStyle(nullptr);
    }
    ClearFixedStylesByCode(kUpdateCodePuckeringStyles);
    EXPECT_FALSE(ruche.IsDefault());
    listed.clear();
    library->GetListedPuckeringStyles().clear();
}

TEST_F(UndoFunctions, NormalMapUpdatesReachTheStylesWhoseLinesOwnThem)
{
    StyledGarment garment;
    Library* library = Library::GetInstance();
    library->GetListedTopStitchStyles().push_back(&garment.style);
    library->GetListedTopStitchStyles().push_back(&garment.unused);
    garment.style.GetMultiStitch()->CreateDefaultStitches(QStringLiteral("Twin"));
    garment.unused.GetMultiStitch()->CreateDefaultStitches(QStringLiteral("Plain"));
    StitchProperty* stitch = garment.style.GetMultiStitch()->GetStitch(1);
    stitch->SetNormalMapEnabled(true);
    ASSERT_NE(stitch->GetNormalMapProperty(), nullptr);

    RefreshPatternsForNormalMaps(4, {nullptr});
    EXPECT_EQ(garment.seam.a->GetUpdateLevel(), 0);
    RefreshPatternsForNormalMaps(4, {stitch->GetNormalMapProperty()});
    EXPECT_EQ(garment.seam.a->GetUpdateLevel(), 4);
    EXPECT_EQ(garment.seam.b->GetUpdateLevel(), 4);
    EXPECT_EQ(garment.c->GetUpdateLevel(), 0);
    library->GetListedTopStitchStyles().clear();
}
