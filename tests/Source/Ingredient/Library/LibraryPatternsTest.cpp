/*
 * Puts a small garment into a pattern editor and checks what Library finds in it: patterns,
 * prints, fabrics and materials, by selection, by fabric or by block. The fixture registers two
 * fabrics and fills the editor with raw pointers to patterns that it owns itself. Library reaches
 * the editor and the simulated cloth through installed query functions, so a test can add a source
 * or take one away. The last tests move selected patterns to a new fabric and drive the resulting
 * undo record by hand through a recording stack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlockList.h"
#include "Source/PatternEditor/UnRe/UnReAssignToNewFabric.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::ExpectAssertions;

namespace {

// Carries its own item list, so that a test can give the simulation patterns which the editor does
// not have.
class FakeClothController : public Controller {
public:
    ClothItems items;
};

// Installed as the query by which Library gets from its cloth controller to the items. The cast
// result is used unchecked, so while this is installed the cloth controller must be a
// FakeClothController.
ClothItems* ControllerItems(Controller* controller)
{
    return &dynamic_cast<FakeClothController*>(controller)->items;
}

class ButtonHeadPattern : public Pattern {
public:
    bool IsButtonHeadPattern() const override { return true; }
};

// A pattern whose fabric has one material (fabrics do not carry theirs).
class PatternWithMaterial : public Pattern {
public:
    explicit PatternWithMaterial(Material* material) : material(material) {}
    void CollectMaterials(std::vector<Material*>& materials) override
    {
        // The list is shared by the patterns being asked, so each looks before it adds. With two
        // patterns on one material, the second finds it and adds nothing.
        if (std::find(materials.begin(), materials.end(), material) == materials.end())
            materials.push_back(material);
    }
    Material* material;
};

// Takes ownership of the records and keeps them in order of arrival, so that a test can count the
// steps and call Undo and Redo on one directly.
class RecordingUndoStack : public UndoStackHolder {
public:
    void AddUndo(std::unique_ptr<UnReFunction> record) override { records.push_back(std::move(record)); }
    std::vector<std::unique_ptr<UnReFunction>> records;
};

class RecordingMainFrame : public MainFrameBase {
public:
    void RebuildFabricList(bool) override { ++fabricListRebuilds; }
    void RebuildColorwayList(bool) override { ++colorwayListRebuilds; }
    int fabricListRebuilds = 0;
    int colorwayListRebuilds = 0;
};

// A shape is selected through its outline, so each test shape has one.
void GiveOutline(Shape2D& shape)
{
    // The test shapes get the same 100 by 100 square and lie on top of each other. That does no
    // harm, because the tests select by calling Select and not by position.
    shape.BuildPolygon({vec2(0, 0), vec2(100, 0), vec2(100, 100), vec2(0, 100)}, nullptr, true, false, false);
}

std::shared_ptr<Fabric> NamedFabric(const char* name)
{
    auto fabric = std::make_shared<Fabric>();
    fabric->SetFabricName(QString::fromLatin1(name));
    return fabric;
}

// A garment of the pattern editor: cotton (current) and silk fabrics; front
// and back cut from cotton, sleeve from silk; the front carries a print with
// its own fabric and one without.
class LibraryPatternsTest : public ::testing::Test {
protected:
    // The order matters: a new pattern takes the current fabric, so both fabrics must be
    // registered before the first pattern is made. Silk goes in first and cotton second, which
    // leaves cotton current and makes the fabric list silk at 0, cotton at 1.
    void SetUp() override
    {
        library = Library::GetInstance();
        SetClothControllerItemsQuery(&ControllerItems);

        library->AddFabric(silk, false, false);
        library->AddFabric(cotton, false, false);
        front = std::make_unique<Pattern>();
        back = std::make_unique<Pattern>();
        sleeve = std::make_unique<Pattern>();
        // Front and back got cotton on construction; only the sleeve has to be moved to another
        // fabric.
        sleeve->SetFabric(silk);
        // The flag decides about the fabric: with false the print has one of its own, with true it
        // has none.
        ownPrint = std::make_unique<PrintTexture>(false);
        sharedPrint = std::make_unique<PrintTexture>(true);
        front->listPrintTexture.push_back(ownPrint.get());
        front->listPrintTexture.push_back(sharedPrint.get());
        // The editor gets plain pointers. The fixture keeps ownership, so a test that destroys a
        // pattern has to take it out of this list first.
        for (Pattern* pattern : {front.get(), back.get(), sleeve.get()})
            editor.GetPatterns().push_back(pattern);
        for (Shape2D* shape : {static_cast<Shape2D*>(front.get()), static_cast<Shape2D*>(back.get()),
                               static_cast<Shape2D*>(sleeve.get()), static_cast<Shape2D*>(ownPrint.get()),
                               static_cast<Shape2D*>(sharedPrint.get())})
            GiveOutline(*shape);
    }

    void TearDown() override
    {
        // Members are destroyed in reverse order of declaration, so the prints go before the
        // front. Emptying the list first keeps the front from holding pointers to destroyed
        // prints.
        front->listPrintTexture.clear();
        // The controller was a local of the test body and no longer exists here, so the library
        // must let go of its pointer.
        library->SetClothController(nullptr);
        editor.DetachFromParent();
    }

    Library* library = nullptr;
    QuilvanixTest::DocumentPatternEditor editor;
    std::shared_ptr<Fabric> silk = NamedFabric("Silk");
    std::shared_ptr<Fabric> cotton = NamedFabric("Cotton");
    std::unique_ptr<Pattern> front;
    std::unique_ptr<Pattern> back;
    std::unique_ptr<Pattern> sleeve;
    std::unique_ptr<PrintTexture> ownPrint;
    std::unique_ptr<PrintTexture> sharedPrint;
};

// The sleeve is known to both sources and must show up once, at its place in the editor; the
// pattern known only to the controller follows after the editor's.
TEST_F(LibraryPatternsTest, PatternsOfEditorAndControllerAreListedOnce)
{
    FakeClothController controller;
    Pattern simulatedOnly;
    controller.items.GetPatterns().push_back(sleeve.get());
    controller.items.GetPatterns().push_back(&simulatedOnly);
    library->SetClothController(&controller);

    std::vector<Pattern*> patterns;
    library->CollectAllPatterns(patterns);
    EXPECT_EQ(patterns, (std::vector<Pattern*>{front.get(), back.get(), sleeve.get(), &simulatedOnly}));

    std::vector<FabricShape2D*> shapes;
    library->CollectAllPatternsInto(shapes);
    // The prints come directly after the pattern that carries them, so both stand between front
    // and back.
    EXPECT_EQ(shapes, (std::vector<FabricShape2D*>{front.get(), ownPrint.get(), sharedPrint.get(), back.get(),
                                                   sleeve.get(), &simulatedOnly}));

    // Only prints with a fabric of their own are fabric pieces.
    std::vector<FabricShape2D*> pieces;
    library->CollectAllFabricPieces(pieces);
    EXPECT_EQ(pieces, std::vector<FabricShape2D*>{ownPrint.get()});
}

// The fixture sets no cloth controller, so removing the editor query takes away the only remaining
// source. The result is an empty list and not a failure.
TEST_F(LibraryPatternsTest, WithoutInstalledQueriesThereAreNoPatterns)
{
    SetPatternEditorItemsQuery(nullptr);
    std::vector<Pattern*> patterns;
    library->CollectAllPatterns(patterns);
    EXPECT_TRUE(patterns.empty());
}

// Runs one selection through several filters. The selection holds two ordinary patterns, a pattern
// of a kind without fabric, and both prints; the back stays unselected and must not turn up in a
// result.
TEST_F(LibraryPatternsTest, SelectedShapesOfKind)
{
    Pattern noFabric(Pattern::FabricKind{false, false, false, true, false});
    GiveOutline(noFabric);
    editor.GetPatterns().push_back(&noFabric);
    front->Select();
    sleeve->Select();
    noFabric.Select();
    ownPrint->Select();
    sharedPrint->Select();

    struct Case {
        int kind;
        bool skipMarked;
        std::vector<FabricShape2D*> expected;
    };
    // With skipMarked the shapes without a fabric of their own drop out: of the five selected
    // shapes, sharedPrint and noFabric go and three remain. Kind 17 fits none of the selected
    // shapes and gives an empty list.
    const std::vector<Case> cases = {
        {Library::kAnyShapeKind, false, {front.get(), sleeve.get(), ownPrint.get(), sharedPrint.get(), &noFabric}},
        {Library::kAnyShapeKind, true, {front.get(), sleeve.get(), ownPrint.get()}},
        {Pattern::kElementType, false, {front.get(), sleeve.get(), &noFabric}},
        {PrintTexture::kElementType, true, {ownPrint.get()}},
        {17, false, {}},
    };
    for (const Case& c : cases) {
        std::vector<FabricShape2D*> out;
        library->GetSelectedShapesOfKind(c.kind, out, c.skipMarked);
        // Both sides are sorted by address before the comparison, so the test fixes which shapes
        // are found but not their order.
        std::sort(out.begin(), out.end());
        std::vector<FabricShape2D*> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(out, expected) << "kind " << c.kind << " skipMarked " << c.skipMarked;
    }
}

// Neither the head nor the hole is put into the editor, so they can be found only through the
// selection. The selected front and print are there to be filtered out.
TEST_F(LibraryPatternsTest, SelectedButtonHeadsAndHoles)
{
    ButtonHeadPattern head;
    ButtonHole hole;
    GiveOutline(head);
    GiveOutline(hole);
    // A buttonhole's selection is that of its sewing areas: it needs one.
    hole.GetSewingAreas().emplace_back();
    head.Select();
    hole.Select();
    front->Select();
    ownPrint->Select();

    std::vector<Pattern*> heads;
    library->GetSelectedButtonHeads(heads);
    EXPECT_EQ(heads, std::vector<Pattern*>{&head});
    std::vector<ButtonHole*> holes;
    library->GetSelectedButtonHoles(holes);
    EXPECT_EQ(holes, std::vector<ButtonHole*>{&hole});
}

TEST_F(LibraryPatternsTest, FabricAndPatternLookups)
{
    // Fabric by fabric, every shape cut from it.
    std::vector<FabricShape2D*> shapes;
    // The order of the fabrics asked for leads: cotton gives front and back, then silk gives the
    // sleeve.
    library->CollectPatternsOfFabrics({cotton.get(), silk.get()}, shapes);
    EXPECT_EQ(shapes, (std::vector<FabricShape2D*>{front.get(), back.get(), sleeve.get()}));
    // The vector still holds three shapes from the call before. Only the sleeve is left
    // afterwards, so the call replaces the content and does not append.
    library->CollectPatternsOfFabricLibrary(FabricLibrary{silk}, shapes);
    EXPECT_EQ(shapes, std::vector<FabricShape2D*>{sleeve.get()});

    FabricLibrary used;
    // Front and back share cotton, which is listed once, and the print without a fabric adds
    // nothing.
    library->CollectFabricsOfShapes({sleeve.get(), front.get(), back.get(), sharedPrint.get()}, used);
    EXPECT_EQ(used, (FabricLibrary{silk, cotton}));

    // In fabric-list order, whatever the pattern order.
    PatternList list;
    list.push_back(front.get());
    list.push_back(sleeve.get());
    FabricLibrary ofPatterns;
    // Going by the patterns would give cotton before silk, as the front comes first in the list;
    // the expected order is the reverse.
    library->CollectFabricsOfPatterns(ofPatterns, list);
    EXPECT_EQ(ofPatterns, (FabricLibrary{silk, cotton}));
    list.Reset();

    // Listed fabrics first, then the print's private one.
    std::vector<std::shared_ptr<Fabric>> all;
    library->CollectAllFabrics(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], silk);
    EXPECT_EQ(all[1], cotton);
    EXPECT_EQ(all[2], ownPrint->GetFabricConst());

    // Used fabrics that some block pattern is cut from.
    auto unusedByBlocks = NamedFabric("Linen");
    library->AddFabric(unusedByBlocks, false, false);
    for (const auto& fabric : {silk, cotton, unusedByBlocks})
        fabric->SetUsed(true);
    // All three fabrics carry the used mark, but the block links only the back (cotton) and the
    // sleeve (silk). Linen is missing from the result because no linked pattern is cut from it,
    // not for want of the mark.
    PatternBlock block;
    block.GetLinkedPatterns().push_back(back.get());
    block.GetLinkedPatterns().push_back(sleeve.get());
    PatternBlockList blocks;
    blocks.push_back(&block);
    FabricLibrary usedByBlocks;
    library->CollectUsedFabricsOfBlocks(blocks, usedByBlocks);
    EXPECT_EQ(usedByBlocks, (FabricLibrary{silk, cotton}));
    // The other half of the condition: the sleeve is still in the block, but without the used mark
    // its silk drops out.
    silk->SetUsed(false);
    usedByBlocks.Clear();
    library->CollectUsedFabricsOfBlocks(blocks, usedByBlocks);
    EXPECT_EQ(usedByBlocks, FabricLibrary{cotton});
    blocks.Clear();
}

TEST_F(LibraryPatternsTest, ShapesSharingFabricWithTheSelection)
{
    back->Select();
    // The sleeve is in the list beforehand to show that old content is dropped. The back is
    // selected and cut from cotton, so the unselected front, also cotton, is listed with it, and
    // the silk sleeve is not.
    std::vector<FabricShape2D*> out{sleeve.get()};
    library->CollectShapesSharingFabricWithSelection(front.get(), out);
    EXPECT_EQ(out, (std::vector<FabricShape2D*>{front.get(), back.get()}));
}

// Both extra patterns take the current cotton, whose materials the front has already given, so the
// lining is all they add.
TEST_F(LibraryPatternsTest, UsedMaterialsAreListedOnce)
{
    Material lining;
    PatternWithMaterial a(&lining);
    PatternWithMaterial b(&lining);
    editor.GetPatterns().push_back(&a);
    editor.GetPatterns().push_back(&b);
    std::vector<Material*> materials;
    library->CollectUsedMaterials(materials);
    // In pattern order, every colourway's faces: the front's cotton, its
    // print's own fabric (the other print and the back add nothing), the
    // sleeve's silk, then the lining once.
    std::vector<Material*> expected;
    ASSERT_TRUE(ownPrint->HasFabric());
    for (const std::shared_ptr<Fabric>& fabric : {cotton, ownPrint->GetFabricConst(), silk}) {
        MaterialSet faces;
        fabric->CollectFaceMaterials(faces);
        // A fabric without face materials would add nothing to the expected list, and the
        // comparison would then pass without testing that fabric.
        ASSERT_FALSE(faces.empty());
        expected.insert(expected.end(), faces.begin(), faces.end());
    }
    expected.push_back(&lining);
    EXPECT_EQ(materials, expected);
    // Backs up the claim that the back adds nothing: it holds only while the back shares the
    // front's cotton.
    ASSERT_EQ(back->GetFabricConst(), cotton);
}

// Two patterns with different fabrics move together, so the single record has to remember an
// earlier fabric for each. The test goes forward, back, and forward again with one pattern gone.
TEST_F(LibraryPatternsTest, AssignToNewFabricIsOneStepThatUndoes)
{
    RecordingUndoStack stack;
    library->SetUndoStackHolder(&stack);
    RecordingMainFrame frame;
    library->SetMainFrame(&frame);
    front->Select();
    sleeve->Select();

    library->AssignToNewFabric();
    ASSERT_EQ(library->GetFabricCount(), 3);
    // Silk and cotton hold indices 0 and 1, so the new fabric is found at 2.
    std::shared_ptr<Fabric> added = library->GetFabric(2);
    EXPECT_EQ(added->GetFabricName(), "FABRIC 1");
    EXPECT_EQ(front->GetFabricConst(), added);
    EXPECT_EQ(sleeve->GetFabricConst(), added);
    EXPECT_EQ(back->GetFabricConst(), cotton);
    EXPECT_EQ(library->GetCurrentFabric(), added);
    EXPECT_EQ(library->GetListedFabrics().size(), 3u);
    EXPECT_TRUE(added->IsSelected());
    // The selection moves from the patterns to the new fabric, and Undo has to move it back.
    EXPECT_FALSE(front->IsSelected());
    // At least one rebuild is needed for the lists to show the new fabric; how many there are is
    // left open.
    EXPECT_GE(frame.fabricListRebuilds, 1);
    EXPECT_GE(frame.colorwayListRebuilds, 1);
    ASSERT_EQ(stack.records.size(), 1u);
    UnReFunction& step = *stack.records[0];
    EXPECT_EQ(step.GetText(), "Assign to New Fabric");

    // Each pattern returns to its own former fabric, front to cotton and sleeve to silk. The list
    // shown shrinks to two, while the document's count stays at three.
    step.Undo(nullptr);
    EXPECT_EQ(front->GetFabricConst(), cotton);
    EXPECT_EQ(sleeve->GetFabricConst(), silk);
    EXPECT_EQ(library->GetCurrentFabric(), cotton);
    EXPECT_EQ(library->GetListedFabrics(), (FabricLibrary{silk, cotton}));
    // The new fabric stays in the document.
    EXPECT_EQ(library->GetFabricCount(), 3);
    EXPECT_TRUE(front->IsSelected());
    EXPECT_TRUE(sleeve->IsSelected());
    EXPECT_FALSE(added->IsSelected());

    // A pattern deleted in between is skipped.
    editor.GetPatterns().erase(std::find(editor.GetPatterns().begin(), editor.GetPatterns().end(), sleeve.get()));
    // The editor's pointer went first, and now the pattern is really destroyed. Redo must
    // therefore find out that it is gone before touching it.
    sleeve.reset();
    step.Redo(nullptr);
    EXPECT_EQ(front->GetFabricConst(), added);
    EXPECT_EQ(library->GetCurrentFabric(), added);
    EXPECT_EQ(library->GetListedFabrics().size(), 3u);
    // Redo works on the existing record and adds no second one to the stack.
    EXPECT_EQ(stack.records.size(), 1u);

    // Frame and stack are locals of this test, so the library must drop both pointers before they
    // go out of scope.
    library->SetMainFrame(nullptr);
    library->SetUndoStackHolder(nullptr);
    stack.records.clear();
}

// A selected print does not count as a selected pattern, even with a fabric of its own. The call
// must leave before it makes a fabric or a record.
TEST_F(LibraryPatternsTest, AssignToNewFabricWithoutSelectedPatternCreatesNothing)
{
    RecordingUndoStack stack;
    library->SetUndoStackHolder(&stack);
    ownPrint->Select();
    library->AssignToNewFabric();
    EXPECT_EQ(library->GetFabricCount(), 2);
    EXPECT_TRUE(stack.records.empty());
    library->SetUndoStackHolder(nullptr);
}

TEST_F(LibraryPatternsTest, AssignToNewFabricNeedsThePatternEditor)
{
    // Without the cast the library cannot recognise the editor among its elements. The call then
    // raises one assertion and returns before anything has changed, although a pattern is
    // selected.
    SetPatternEditorCast(nullptr);
    front->Select();
    ExpectAssertions guard;
    library->AssignToNewFabric();
    EXPECT_EQ(guard.Count(), 1);
    EXPECT_EQ(library->GetFabricCount(), 2);
    EXPECT_EQ(front->GetFabricConst(), cotton);
}

} // namespace
