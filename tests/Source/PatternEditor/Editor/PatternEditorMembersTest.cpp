// Clearing the garment: what goes with the garment's items.
#include <memory>

#include <gtest/gtest.h>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/ClothControllerFactoryImpl.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerFactory.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/GarmentInfoData.h"
#include "Source/PatternEditor/Garment/GarmentInfoTexts.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"

using namespace Quilvane;

namespace {

// Both tests build a cloth controller on the editor's pattern and register it with the Library.
// The Library and the controller factory outlive a single test, so whatever is put there has to be
// taken out again in TearDown.
class PatternEditorMembersTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        QuilvanixTest::WithFabric::SetUp();
        InstallClothControllerFactory();
    }
    // The order matters. The controller was built on this editor's items, so it goes first, while
    // they still exist and the factory that deletes it is still installed. The editor's state and
    // items follow, and the factory is unset last.
    void TearDown() override
    {
        if (ClothControllerFactory* factory = GetClothControllerFactory())
            factory->DeleteClothController(false);
        editor().ClearEditor();
        editor().ClothItems::ReleaseAll();
        SetClothControllerFactory(nullptr);
    }

    PatternEditor& editor() { return garment.editor; }

    QuilvanixTest::LibraryPatternEditor garment;
};

TEST_F(PatternEditorMembersTest, ClearingTheGarmentTakesItsClothBlocksAndGradingSizes)
{
    Library* library = Library::GetInstance();
    // release() gives up the test's ownership, so the editor has to take care of the pattern from
    // here on.
    editor().AddPattern(QuilvanixTest::MakeSquarePattern(100.0f).release(), false, nullptr);
    // Built after the pattern was added, so that the controller picks it up; the count of 1 below
    // confirms it.
    auto* cloth = new ClothController(editor(), {}, DeforQuilvaneProperty());
    library->AddController(cloth);
    library->SetClothController(cloth);
    ASSERT_EQ(cloth->GetPatternCount(), 1);

    PatternList& patterns = editor().GetPatterns();
    patterns.GetSizeNames() = {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")};
    // Points at "L", the last of three sizes. Once the names are gone this index would lie past
    // the end of the list, so clearing has to bring it back to 0.
    patterns.SetCurrentSizeIndex(2);
    // A local object: clearing may drop the pointer from the block list but must not delete the
    // block.
    PatternBlock block;
    editor().GetPatternBlocks().GetBlocks().push_back(&block);
    editor().GetPatternBlocks().SetCurrentZmdrPathValue(QStringLiteral("/designs/Bodice blocks.zmdr"));
    editor().GetGradingRuleTables().push_back(new GradingRuleTable(QStringLiteral("Sizes")));
    editor().GetGarmentInfoData().SetValue(0, QStringLiteral("Summer shirt"));
    editor().GetGarmentInfoTexts().SetText(0, QStringLiteral("Cotton poplin"));

    editor().ClearGarment();
    // An empty garment has no cloth: a controller left behind would
    // simulate the patterns just deleted.
    EXPECT_EQ(library->GetClothController(), nullptr);
    EXPECT_TRUE(patterns.empty());
    EXPECT_TRUE(patterns.GetSizeNames().empty());
    EXPECT_EQ(patterns.GetCurrentSizeIndex(), 0u);
    EXPECT_TRUE(editor().GetPatternBlocks().GetBlocks().empty());
    EXPECT_TRUE(editor().GetPatternBlocks().GetCurrentZmdrPathValue().isEmpty());
    EXPECT_TRUE(editor().GetGradingRuleTables().empty());
    EXPECT_TRUE(editor().GetGarmentInfoData().IsEmpty());
    EXPECT_TRUE(editor().GetGarmentInfoTexts().IsEmpty());
}

TEST_F(PatternEditorMembersTest, AnEditorNotTheLibrarysLeavesTheClothAlone)
{
    Library* library = Library::GetInstance();
    editor().AddPattern(QuilvanixTest::MakeSquarePattern(100.0f).release(), false, nullptr);
    auto* cloth = new ClothController(editor(), {}, DeforQuilvaneProperty());
    library->AddController(cloth);
    library->SetClothController(cloth);

    // A second editor (made and cleared on its own) is not the garment's.
    {
        // This editor is both cleared and destroyed inside the scope, so the checks below cover
        // its destructor as well as ClearGarment.
        PatternEditor other;
        other.ClearGarment();
    }
    EXPECT_EQ(library->GetClothController(), cloth);
    EXPECT_EQ(cloth->GetPatternCount(), 1);
}

} // namespace
