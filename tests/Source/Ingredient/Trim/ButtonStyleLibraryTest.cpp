/*
 * Checks how the button head and buttonhole style libraries find the styles that are in use,
 * selected or to be stored. The fixture hangs buttons and a hole on an editor and on a fake cloth
 * controller, both living beside the shared Library. Its tests then refresh the marks or collect
 * the used styles and compare them with what was hung where. The remaining tests fill local
 * libraries by hand and need no document.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QTemporaryDir>

#include "ButtonStyleFixtures.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestFiles.h"

using namespace Quilvane;

TEST(ButtonStyleLibrary, WithoutAPatternEditorEveryMarkIsCleared)
{
    // Libraries filled with new styles are made with true here; those that gather pointers another
    // library already holds are made with false.
    ButtonHeadStyleLibrary heads(true);
    heads.push_back(new ButtonHeadStyle);
    heads.push_back(new ButtonHeadStyle);
    for (ButtonHeadStyle* style : heads)
        style->SetUsed(true);
    // Both marks were set by hand above, so a cleared mark can only come from this call.
    heads.RefreshStyles(false);
    for (ButtonHeadStyle* style : heads)
        EXPECT_FALSE(style->IsUsed());
}

namespace {

class FakeClothController : public Controller {
public:
    ClothItems items;
};

// Registered as the query for a controller's items, so the controller passed in must be a
// FakeClothController.
ClothItems* ControllerItems(Controller* controller)
{
    return &dynamic_cast<FakeClothController*>(controller)->items;
}

// Two styles of each kind in the document; the editor's pattern carries a
// buttonhole of hole style 0 and the editor a button of head style 1; the
// cloth alone carries a button of head style 0.
class ButtonStylesInUse : public ::testing::Test {
protected:
    // Styles go into the library before any button or hole takes one, because they are picked by
    // index from its lists.
    void SetUp() override
    {
        SetClothControllerItemsQuery(&ControllerItems);
        for (int i = 0; i < 2; ++i) {
            library->AddButtonHeadStyle(new ButtonHeadStyle, false, false);
            library->AddButtonHoleStyle(new ButtonHoleStyle, false, false);
        }
        editorButton.SetHeadStyle(heads()[1]);
        clothButton.SetHeadStyle(heads()[0]);
        hole.SetHoleStyle(holes()[0]);
        // The hole is reached through its pattern's print texture list, while buttons stand in the
        // pattern lists themselves.
        pattern.listPrintTexture.push_back(&hole);
        editor.GetPatterns().push_back(&pattern);
        editor.GetPatterns().push_back(&editorButton);
        cloth.items.GetPatterns().push_back(&clothButton);
        library->SetClothController(&cloth);
    }
    // The lists hold addresses of fixture members, and hole and the buttons are destroyed before
    // the pattern and editor that list them. Emptying the lists here keeps them from pointing at
    // dead objects.
    void TearDown() override
    {
        library->SetClothController(nullptr);
        cloth.items.GetPatterns().clear();
        editor.GetPatterns().clear();
        pattern.listPrintTexture.clear();
    }
    ButtonHeadStyleLibrary& heads() { return library->GetButtonHeadStyles(); }
    ButtonHoleStyleLibrary& holes() { return library->GetButtonHoleStyles(); }

    Library* library = Library::GetInstance();
    // Declared ahead of the pattern and the buttons, since members are built in this order and
    // those take the fabric when they are made.
    QuilvanixTest::DocumentFabric fabric;
    QuilvanixTest::DocumentPatternEditor editor;
    FakeClothController cloth;
    Pattern pattern;
    ButtonHead editorButton;
    ButtonHead clothButton;
    ButtonHole hole;
};

} // namespace

TEST_F(ButtonStylesInUse, TheMarksFollowTheButtonsOfTheEditorAndOfTheCloth)
{
    // This pass looks at the editor alone, so head style 0 stays unmarked although the cloth's
    // button carries it.
    heads().RefreshStyles2D();
    holes().RefreshStyles(true);
    EXPECT_FALSE(heads()[0]->IsUsed());
    EXPECT_TRUE(heads()[1]->IsUsed());
    EXPECT_TRUE(holes()[0]->IsUsed());
    EXPECT_FALSE(holes()[1]->IsUsed());

    // Now the cloth counts too: style 0 becomes used through clothButton, and style 1 stays used
    // through editorButton.
    heads().RefreshStyles(false);
    EXPECT_TRUE(heads()[0]->IsUsed());
    EXPECT_TRUE(heads()[1]->IsUsed());

    std::vector<ButtonHead*> users;
    heads()[0]->CollectButtonsUsingStyle(users);
    EXPECT_EQ(users, std::vector<ButtonHead*>{&clothButton});
}

// A save stores the styles in use as they are now, not as the marks last
// said.
TEST_F(ButtonStylesInUse, TheDocumentCollectsTheStylesInUseAfresh)
{
    // A stale mark: no hole carries style 1, so it must not be collected.
    holes()[1]->SetUsed(true);
    // Style 1 is carried by the editor's button, yet being unlisted keeps it out and leaves only
    // style 0.
    heads()[1]->SetListed(false);
    ButtonHeadStyleLibrary usedHeads(false);
    library->CollectUsedButtonStyles(usedHeads);
    ASSERT_EQ(usedHeads.size(), 1u);
    EXPECT_EQ(usedHeads[0], heads()[0]);
    ButtonHoleStyleLibrary usedHoles(false);
    library->CollectUsedButtonHoleStyles(usedHoles);
    ASSERT_EQ(usedHoles.size(), 1u);
    EXPECT_EQ(usedHoles[0], holes()[0]);
}

TEST(ButtonStyleLibrary, SelectedStylesInListOrderAndOneMapPerStyle)
{
    ButtonHeadStyleLibrary heads(true);
    for (int i = 0; i < 3; ++i)
        heads.push_back(new ButtonHeadStyle);
    // Selected in the order 2, 0, 1 to show that the result follows the list, giving 0, 2 once the
    // unlisted style 1 drops out.
    heads[2]->Select();
    heads[0]->Select();
    heads[1]->Select();
    heads[1]->SetListed(false);

    // The entry put in beforehand is gone afterwards: the head library replaces the contents of
    // the vector.
    std::vector<ButtonHeadStyle*> out{heads[1]};
    heads.CollectSelectedStyles(out);
    EXPECT_EQ(out, (std::vector<ButtonHeadStyle*>{heads[0], heads[2]}));
    ButtonHeadStyleLibrary selection(false);
    heads.AppendSelectedStyles(selection);
    EXPECT_EQ(selection.size(), 2u);

    ButtonHoleStyleLibrary holes(true);
    holes.push_back(new ButtonHoleStyle);
    holes[0]->Select();
    // The hole library appends instead, so the null entry survives in front of the selected style.
    std::vector<ButtonHoleStyle*> holeOut{nullptr};
    holes.CollectSelectedStyles(holeOut);
    EXPECT_EQ(holeOut, (std::vector<ButtonHoleStyle*>{nullptr, holes[0]}));

    // A thumbnail that exists travels with the project; one that does not
    // stays out.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString thumbnail = folder.filePath(QStringLiteral("thumb.png"));
    QuilvanixTest::WriteTestFile(thumbnail, QByteArray("png"));
    heads[0]->SetName(QStringLiteral("First"));
    heads[0]->SetThumbnailPath(thumbnail);
    heads[1]->SetThumbnailPath(folder.filePath(QStringLiteral("missing.png")));
    KqVariantArray array;
    std::set<QString> files;
    heads.SaveToArray(array, files);
    // Unlisted style 1 is stored as well, so three styles give three maps.
    ASSERT_EQ(array.size(), 3u);
    KqVariantMap first;
    ASSERT_TRUE(array[0].toMap(first));
    ButtonHeadStyle read(first, 1000, folder.path() + QLatin1Char('/'));
    EXPECT_EQ(read.GetName(), QStringLiteral("First"));
    EXPECT_EQ(read.GetThumbnailPath(), thumbnail);
    EXPECT_EQ(files, std::set<QString>{thumbnail});
}
