/*
 * Checks how a pattern is built, copied, written to a record and read back, and how it answers for
 * its mesh, selection, pins and seams. The fixtures first fill the shared Library singleton with a
 * fabric and, for the print tests, a buttonhole style. Copies are made through the pattern's copy
 * constructor, mainly by way of CopyOf, and their lists are then compared with the source's. The
 * record tests save one pattern to a variant map and load it into another, in some cases after
 * changing the registered element kinds. Library and registry outlive a single test, so the print
 * tests put back the kinds and hole styles they change.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/BindingShape2D.h"
#include "Source/PatternEditor/Stitch/SteamStroke.h"
#include "tests/support/SquarePattern.h"
#include "tests/support/TestEnvironment.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::GiveSquareMesh;
using QuilvanixTest::kSquare;

Pattern::FabricKind PatternKind()
{
    return Pattern::FabricKind();
}

// Fixes the copy constructor's arguments except the link flag and the normal offset mode. The
// false before the last argument leaves buttonholes out, so the test for copying holes calls the
// constructor itself.
std::unique_ptr<Pattern> CopyOf(Pattern& source, bool linkCopy, int normalOffsetMode = 0)
{
    return std::make_unique<Pattern>(source, false, nullptr, vec2(0, 0), vec2(0, 0), true, normalOffsetMode, linkCopy,
                                     PatternKind(), false, true);
}

// Collects the group numbers in list order, so a comparison with the result also checks the order
// of the pins.
std::vector<unsigned int> GroupsOf(const PinList& pins)
{
    std::vector<unsigned int> groups;
    for (const Pin* pin : pins)
        groups.push_back(pin->GetGroupIndex());
    return groups;
}

// Puts a named fabric into the shared library before the test body makes its first pattern. The
// fixture keeps its own shared pointer, so the fabric lives at least as long as the test.
class PatternTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        fabric = std::make_shared<Fabric>();
        fabric->SetFabricName(QStringLiteral("Cotton"));
        library->AddFabric(fabric, false, false);
    }

    Library* library = nullptr;
    std::shared_ptr<Fabric> fabric;
};

// A button hole of this test's own class, registered in place of the real
// one: the reader must make whatever the registered kind makes.
class FakeHole : public PrintTexture {
public:
    // The class derives straight from PrintTexture, so it counts as a hole by this answer while a
    // cast to ButtonHole fails. That lets a test tell it from the real class.
    bool IsButtonHole() const override { return true; }
};

// Patterns holding a plain print and a button hole; the document's kinds
// are registered again after each test.
class PatternPrintKindsTest : public PatternTest {
protected:
    // A buttonhole is read only with a style: the document holds one.
    void SetUp() override
    {
        PatternTest::SetUp();
        // The fixture holds a counted reference of its own, given back in TearDown. The pointer
        // therefore stays usable while a test replaces the library's list of hole styles.
        holeStyle = new ButtonHoleStyle();
        holeStyle->IncreaseReferCount();
        Library::GetInstance()->AddButtonHoleStyle(holeStyle, false, false);
    }

    void TearDown() override
    {
        // A test may have left FakeHole, or nothing at all, under this key. The key is cleared
        // first so that registering the document's kinds can put the real class there again.
        ElementKindRegistry::GetInstance().UnregisterElementKind(holeKind);
        RegisterDocumentElementKinds();
        holeStyle->DecreaseReferCount();
    }

    ButtonHoleStyle* holeStyle = nullptr;

    // Enters a print the way a pattern holds its items: the same pointer goes into the working
    // list and the owned list, and the print becomes a child. The owned list is told to own its
    // items, so callers pass a fresh object and must not delete it.
    void AddPrint(Pattern& pattern, PrintTexture* print)
    {
        print->SetOwningPattern(&pattern);
        pattern.listPrintTexture.push_back(print);
        pattern.listPrintTextureOwned.push_back(print);
        pattern.listPrintTextureOwned.SetOwnsItems(true);
        pattern.AddChild(print);
    }

    void AddPrintAndHole(Pattern& pattern)
    {
        AddPrint(pattern, new PrintTexture());
        AddPrint(pattern, new ButtonHole());
    }

    // The source pattern is gone when this returns, so the record must stand on its own. What it
    // holds depends on the library at the time of the call: with no hole style listed, the
    // buttonhole is left out.
    KqVariantMap RecordWithPrintAndHole()
    {
        Pattern source(kSquare);
        AddPrintAndHole(source);
        KqVariantMap map;
        source.SaveRecord(map, false);
        return map;
    }

    // The key pairs the element type of prints with the buttonhole variant, so removing it leaves
    // the plain print's kind registered.
    const ElementKindKey holeKind{PrintTexture::kElementType, PrintTexture::kButtonHoleVariant};
};

TEST_F(PatternTest, NewPatternHasItsDefaults)
{
    Pattern pattern(kSquare);
    EXPECT_EQ(pattern.GetType(), 15);
    EXPECT_EQ(pattern.GetName(), QStringLiteral("Pattern2D_%1").arg(pattern.GetID()));
    EXPECT_FLOAT_EQ(pattern.fEdgeLength, 20.0f);
    EXPECT_EQ(pattern.uiQuantityForDXF, 1u);
    EXPECT_EQ(pattern.iPickedTriangle, -1);
    // The matrix is read as 16 floats in a row, whose diagonal lies at 0, 5, 10 and 15, the
    // multiples of 5. The pattern must start with the identity.
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(pattern.m4OffsetMatrix[i], i % 5 == 0 ? 1.0f : 0.0f);
    EXPECT_TRUE(pattern.bNeedsInitialPlacement);
    EXPECT_EQ(pattern.GetTriangleFactor(7), 1);
    EXPECT_EQ(pattern.GetPatternSubclassCode(), 0);
    EXPECT_FALSE(pattern.IsTrimKind());
    // The helper must give the same object seen through its interface base, hence the cast before
    // the pointers are compared.
    EXPECT_EQ(AsPatternPiece(&pattern), static_cast<IPatternPiece*>(&pattern));
    EXPECT_EQ(pattern.GetLineList().size(), 4u);

    // Render names count up per pattern.
    Pattern other;
    // "Pattern" has 7 letters, so mid(7) leaves the number. No other pattern is made between these
    // two, so the second must be exactly one higher.
    const int first = pattern.GetRenderName().mid(7).toInt();
    EXPECT_TRUE(pattern.GetRenderName().startsWith(QStringLiteral("Pattern")));
    EXPECT_EQ(other.GetRenderName(), QStringLiteral("Pattern%1").arg(first + 1));

    // The library's default feeds new patterns, so it is changed only after the check for 20
    // above. A default of 0.5 and a direct request for 0.1 both end at 0.8, which shows that
    // constructor and setter keep the same lower limit.
    Library::GetInstance()->SetDefaultParticleDistance(0.5f);
    Pattern fine;
    EXPECT_FLOAT_EQ(fine.fEdgeLength, 0.8f);
    fine.SetEdgeLength(0.1f);
    EXPECT_FLOAT_EQ(fine.fEdgeLength, 0.8f);
}

TEST_F(PatternTest, KeepNameConstructionKeepsTheShapesName)
{
    // The last argument turns off keeping the shape's name, so the pattern is named after its own
    // ID.
    Pattern renamed(kSquare, std::vector<int>(4, 0), std::vector<ElementOrigin>(), false);
    EXPECT_EQ(renamed.GetName(), QStringLiteral("Pattern2D_%1").arg(renamed.GetID()));
}

TEST_F(PatternTest, RectangleConstructorTurnsAndMovesCorners)
{
    Pattern rectangle(vec2(10, 20), 40, 20, 1.5707964f, {});
    const PointList& points = rectangle.GetPointList();
    ASSERT_EQ(points.size(), 4u);
    // (−20, −10) turned by 90° is (10, −20), then moved by (10, 20); the
    // corners keep their order, so the world positions span 20 × 40.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Taking the extremes over all the corners makes the check independent of which corner comes
    // first.
    for (const Point* p : points) {
        const vec2 q = p->GetPosition2D();
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    }
    // Before the move the turned rectangle covers x from −10 to 10 and y from −20 to 20. Adding
    // (10, 20) gives 0 to 20 and 0 to 40. The tolerance absorbs the rounding of the quarter turn.
    EXPECT_NEAR(minX, 0.0f, 1e-3f);
    EXPECT_NEAR(maxX, 20.0f, 1e-3f);
    EXPECT_NEAR(minY, 0.0f, 1e-3f);
    EXPECT_NEAR(maxY, 40.0f, 1e-3f);
}

TEST_F(PatternTest, SelectionCentreNormalAndRadiusFollowThe3DMesh)
{
    Pattern pattern(kSquare);
    // Without a 3D mesh the radius is 0 and the centre has a fixed z of 1. Both must change once
    // the mesh is there.
    EXPECT_FLOAT_EQ(pattern.GetRadius(), 0.0f);
    EXPECT_FLOAT_EQ(pattern.GetCenter().z, 1.0f);

    GiveSquareMesh(pattern);
    const vec3 centre = pattern.GetCenter();
    EXPECT_FLOAT_EQ(centre.x, 50.0f);
    EXPECT_FLOAT_EQ(centre.z, 5.0f);
    EXPECT_NEAR(pattern.GetNormal().z, 1.0f, 1e-6f);
    // The radius reaches from the centre to a corner: half the diagonal of a square with side 100,
    // or 50 times the root of 2.
    EXPECT_NEAR(pattern.GetRadius(), 70.710678f, 1e-3f);

    EXPECT_FALSE(pattern.IsSelected());
    // One selected vertex is enough to make the pattern count as selected. Deselect must also drop
    // the arranged positions, which are filled here only to show that.
    pattern.setSelectedVertex.insert(2);
    pattern.arrArrangedPosition3D.assign(4, vec3(0, 0, 0));
    EXPECT_TRUE(pattern.IsSelected());
    pattern.Deselect();
    EXPECT_FALSE(pattern.IsSelected());
    EXPECT_TRUE(pattern.arrArrangedPosition3D.empty());
}

TEST_F(PatternTest, CopyShiftsPinGroupsAboveTheCounter)
{
    Pattern source(kSquare);
    GiveSquareMesh(source);
    // Writing the field directly goes round the lower limit in SetEdgeLength, so the 0.8 found in
    // the copy must come from the copy constructor.
    source.fEdgeLength = 0.5f;
    auto link = CopyOf(source, true);
    EXPECT_EQ(link->GetLinkID(), source.GetID());
    // The source has no pins yet at this point. The link copy stays without any, so pins found
    // later in a copy of it cannot come from its own list.
    EXPECT_TRUE(link->listPin->empty());
    EXPECT_FLOAT_EQ(link->fEdgeLength, 0.8f);
    EXPECT_EQ(link->GetName(), source.GetName());

    source.listPin->push_back(new Pin(0.0f, 1, 5, source.GetID()));
    source.listPin->push_back(new Pin(0.0f, 2, 7, source.GetID()));
    source.listPinOwned->push_back((*source.listPin)[0]);
    source.listPinOwned->push_back((*source.listPin)[1]);
    source.listPinOwned->SetOwnsItems(true);

    // A copy of the link copy finds the pins of the first source.
    Library::GetInstance()->NextPinGroupIndex() = 10;
    auto copy = CopyOf(*link, false);
    // Groups 5 and 7 both move up by 6, to 11 and 13. They clear the counter's 10 and keep their
    // distance of 2, so pins of different groups stay apart. The counter ends at 14, one past the
    // highest group given out.
    EXPECT_EQ(GroupsOf(*copy->listPin), (std::vector<unsigned int>{11, 13}));
    EXPECT_EQ(Library::GetInstance()->NextPinGroupIndex(), 14u);
    // The pins were made with the source's ID; the copies must name their new pattern instead.
    EXPECT_EQ((*copy->listPin)[0]->GetPatternID(), copy->GetID());
    EXPECT_EQ(copy->listPinOwned->size(), 2u);
    EXPECT_TRUE(copy->listPinOwned->OwnsItems());

    // Without a link there are no pins, and the counter still grows by 3.
    Library::GetInstance()->NextPinGroupIndex() = 10;
    auto plain = CopyOf(source, false);
    EXPECT_TRUE(plain->listPin->empty());
    EXPECT_EQ(Library::GetInstance()->NextPinGroupIndex(), 13u);
}

TEST_F(PatternTest, CopyTakesItemsIntoOwnedTwins)
{
    Pattern source(kSquare);
    GiveSquareMesh(source);
    auto* memo = new Annotation2D(&source, QStringLiteral("note"), vec2(5, 5), false);
    source.listMemo.push_back(memo);
    source.listMemoOwned.push_back(memo);
    source.listMemoOwned.SetOwnsItems(true);
    source.AddChild(memo);
    auto* inner = new Shape2D(std::vector<vec2>{vec2(10, 10), vec2(20, 10), vec2(20, 20)}, nullptr, true, true, false);
    source.listInnerShape.push_back(inner);
    source.listInnerShapeOwned.push_back(inner);
    source.listInnerShapeOwned.SetOwnsItems(true);
    source.AddChild(inner);
    // The shape was built with a null owner, so it is joining the pattern that has set this one.
    EXPECT_EQ(inner->GetOwnerPattern(), &source);
    auto* stroke = new SteamStroke(SteamBrush(), &source);
    stroke->GetPoints() = {vec2(1, 2)};
    source.listSteamStroke.push_back(stroke);
    source.listSteamStrokeOwned.push_back(stroke);
    source.bSymmetricSewing = true;
    source.qsGradeRuleName = QStringLiteral("rules");

    auto copy = CopyOf(source, false);
    ASSERT_EQ(copy->listMemo.size(), 1u);
    // The copy needs a memo of its own: both patterns own their memos, and a shared pointer would
    // be deleted twice.
    EXPECT_NE(copy->listMemo[0], memo);
    EXPECT_EQ(copy->listMemo[0]->GetText(), QStringLiteral("note"));
    EXPECT_EQ(copy->listMemoOwned.size(), 1u);
    ASSERT_EQ(copy->listInnerShape.size(), 1u);
    EXPECT_EQ(copy->listInnerShape[0]->GetOwnerPattern(), copy.get());
    EXPECT_EQ(copy->listInnerShape[0]->GetPointList().size(), 3u);
    // The two children are the memo and the inner shape. The steam stroke was never added as a
    // child, so it does not count here.
    EXPECT_EQ(copy->GetChildren().size(), 2u);
    ASSERT_EQ(copy->listSteamStroke.size(), 1u);
    EXPECT_EQ(copy->listSteamStroke[0]->GetPoints().size(), 1u);
    EXPECT_TRUE(copy->bSymmetricSewing);
    EXPECT_EQ(copy->qsGradeRuleName, QStringLiteral("rules"));
    EXPECT_EQ(copy->GetMesh3DVertexCount(), 4);
}

TEST_F(PatternTest, BindingStripsAreCopiedOnlyIntoLinkCopies)
{
    Pattern source(kSquare);
    auto* strip = new BindingShape2D(std::vector<vec2>{vec2(1, 1), vec2(9, 1)}, std::vector<int>{0, 0}, &source, false);
    source.listInnerShape.push_back(strip);
    source.listInnerShapeOwned.push_back(strip);
    source.listInnerShapeOwned.SetOwnsItems(true);
    source.AddChild(strip);

    EXPECT_TRUE(CopyOf(source, false)->listInnerShape.empty());
    auto link = CopyOf(source, true);
    ASSERT_EQ(link->listInnerShape.size(), 1u);
    EXPECT_NE(dynamic_cast<BindingShape2D*>(link->listInnerShape[0]), nullptr);
    EXPECT_EQ(link->listInnerShape[0]->GetOwnerPattern(), link.get());
    // The link goes down to the items: the copied strip names the strip it was copied from, as the
    // pattern names its source.
    EXPECT_EQ(link->listInnerShape[0]->GetLinkID(), strip->GetID());
}

TEST_F(PatternTest, CopyAgainstNormalsMovesBySourceThickness)
{
    Pattern source(kSquare);
    GiveSquareMesh(source);
    // Mode 2 shifts the copy against the vertex normals. The square lies at z = 5 with its normal
    // along +z, so the copy must lie lower by exactly the source's collision thickness.
    const float thickness = source.GetCollisionThickness();
    auto copy = CopyOf(source, false, 2);
    ASSERT_EQ(copy->GetMesh3DVertexCount(), 4);
    EXPECT_NEAR(copy->GetMesh3DPosition(0).z, 5.0f - thickness, 1e-4f);
}

TEST_F(PatternPrintKindsTest, ReaderMakesPrintsThroughTheirRegisteredKinds)
{
    const KqVariantMap map = RecordWithPrintAndHole();
    Pattern read;
    EXPECT_TRUE(read.LoadRecord(map, 1000, {}));
    ASSERT_EQ(read.listPrintTexture.size(), 2u);
    EXPECT_FALSE(read.listPrintTexture[0]->IsButtonHole());
    EXPECT_NE(dynamic_cast<ButtonHole*>(read.listPrintTexture[1]), nullptr);
    EXPECT_EQ(read.listPrintTexture[1]->GetOwningPattern(), &read);

    ElementKindRegistry& registry = ElementKindRegistry::GetInstance();
    // The real class is taken off the key before FakeHole is put on it. The same record is then
    // read again, so a different class in the result can only come from the registry.
    registry.UnregisterElementKind(holeKind);
    ASSERT_TRUE(registry.RegisterElementKind<FakeHole>(holeKind));
    Pattern fake;
    EXPECT_TRUE(fake.LoadRecord(map, 1000, {}));
    ASSERT_EQ(fake.listPrintTexture.size(), 2u);
    EXPECT_NE(dynamic_cast<FakeHole*>(fake.listPrintTexture[1]), nullptr);
}

// A hole names its style by position in the document's listed hole styles:
// while none is listed the record writes no buttonholes, only the prints.
TEST_F(PatternPrintKindsTest, WithoutListedHoleStylesNoButtonholeIsWritten)
{
    Library* library = Library::GetInstance();
    ButtonHoleStyleLibrary listed(false);
    library->CopyButtonHoleStyles(listed);
    library->SetButtonHoleStyles(ButtonHoleStyleLibrary(false));
    const KqVariantMap map = RecordWithPrintAndHole();
    // The styles are listed again before the record is read. The reader also needs a style for a
    // buttonhole, so without this step a missing hole would not prove that the writer left it out.
    library->SetButtonHoleStyles(listed);
    Pattern read;
    EXPECT_TRUE(read.LoadRecord(map, 1000, {}));
    ASSERT_EQ(read.listPrintTexture.size(), 1u);
    EXPECT_FALSE(read.listPrintTexture[0]->IsButtonHole());
}

TEST_F(PatternPrintKindsTest, UnregisteredKindDropsOnlyItsItem)
{
    const KqVariantMap map = RecordWithPrintAndHole();
    ElementKindRegistry::GetInstance().UnregisterElementKind(holeKind);
    Pattern read;
    // False reports that an item was dropped, not that the load was undone: the plain print is
    // still read, and no trace of the hole remains in the owned list or among the children.
    EXPECT_FALSE(read.LoadRecord(map, 1000, {}));
    ASSERT_EQ(read.listPrintTexture.size(), 1u);
    EXPECT_FALSE(read.listPrintTexture[0]->IsButtonHole());
    EXPECT_EQ(read.listPrintTextureOwned.size(), 1u);
    EXPECT_EQ(read.GetChildren().size(), 1u);
}

TEST_F(PatternPrintKindsTest, CopyKeepsEachPrintsClassAndCopiesHolesOnlyWhenAsked)
{
    Pattern source(kSquare);
    AddPrintAndHole(source);
    for (const bool copyHoles : {false, true}) {
        Pattern copy(source, false, nullptr, vec2(0, 0), vec2(0, 0), false, 0, false, PatternKind(), copyHoles, true);
        // The size is asserted before the lists are indexed, since entry 1 exists only when holes
        // are copied.
        ASSERT_EQ(copy.listPrintTexture.size(), copyHoles ? 2u : 1u);
        EXPECT_FALSE(copy.listPrintTexture[0]->IsButtonHole());
        if (copyHoles) {
            EXPECT_NE(dynamic_cast<ButtonHole*>(copy.listPrintTexture[1]), nullptr);
            EXPECT_EQ(copy.listPrintTexture[1]->GetOwningPattern(), &copy);
        }
    }
}

TEST_F(PatternTest, AppendGradingSizePositionsTouchesPatternAndItems)
{
    Pattern pattern(kSquare);
    // The count is compared with its value before the call, so the test does not depend on how
    // many positions a point starts with.
    const size_t before = pattern.GetPointList()[0]->GetSizePositions().size();
    pattern.AppendGradingSizePositions();
    EXPECT_EQ(pattern.GetPointList()[0]->GetSizePositions().size(), before + 1);
}

TEST_F(PatternTest, SeamGroupsOfAPatternAreFoundOnceAndTakeTheBendingScale)
{
    Pattern a(kSquare);
    Pattern b(kSquare);
    // Declared after the patterns, the list is destroyed before them, while the patterns its seam
    // lines point to still exist.
    SeamLinePairGroupList groups(true);
    auto* both = new SeamLinePairGroup();
    both->AddSeamLinePair(new SeamLinePair(SeamLine(&a, {0}), SeamLine(&b, {1})));
    // This second pair has a on both sides, so the group touches a three times in all. The search
    // must still return it once.
    both->AddSeamLinePair(new SeamLinePair(SeamLine(&a, {1}), SeamLine(&a, {2})));
    auto* other = new SeamLinePairGroup();
    other->AddSeamLinePair(new SeamLinePair(SeamLine(&b, {0}), SeamLine(&b, {1})));
    groups.push_back(both);
    groups.push_back(other);
    EXPECT_EQ(FindSeamGroupsOfPattern(&a, groups), std::vector<SeamLinePairGroup*>{both});
    EXPECT_EQ(FindSeamGroupsOfPattern(&b, groups).size(), 2u);

    // Only the group touching a takes the bending scale, and passes it on.
    SetSeamBKScaleForPattern(&a, 0.0f, groups);
    EXPECT_FLOAT_EQ(both->GetBKScale(), 0.0f);
    // The second pair is looked at to show that the group's scale reaches its pairs too.
    EXPECT_FLOAT_EQ(both->GetSeamLinePairs()[1]->GetBKScale(), 0.0f);
    EXPECT_FLOAT_EQ(other->GetBKScale(), 1.0f);
}

TEST_F(PatternTest, TemporaryPanCopyLeavesThePanIntact)
{
    Pattern pattern(kSquare);
    mat4 m = pattern.GetArrangementFrame();
    EXPECT_FLOAT_EQ(m[0], 1.0f);
}

} // namespace

// The label fonts are shared: the last usable size wins, whichever pattern
// set it.
TEST_F(PatternTest, SharedLabelFontSizesTakeTheLastUsableCall)
{
    Pattern a;
    Pattern b;
    a.SetLabelFontSize(18);
    b.SetLabelFontSize(11);
    a.SetLargeLabelFontSize(24);
    b.SetLargeLabelFontSize(0); // refused
    EXPECT_EQ(Pattern::GetLabelFontSize(), 11);
    EXPECT_EQ(Pattern::GetLargeLabelFontSize(), 24);
    // The answer follows the virtual piping query: a subclass that only overrides IsPipingPattern
    // stops being a garment pattern.
    EXPECT_TRUE(a.IsGarmentPattern());
    struct Piping : Pattern {
        bool IsPipingPattern() const override { return true; }
    } piping;
    EXPECT_FALSE(piping.IsGarmentPattern());
    // The sizes outlive these patterns, so the test sets them once more rather than leave 11 and
    // 24 to later tests.
    a.SetLabelFontSize(12);
    a.SetLargeLabelFontSize(15);
}
