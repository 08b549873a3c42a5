#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "support/DocumentPatternEditor.h"
#include "tests/Source/Cloth/ClothGridFixtures.h"
#include "tests/Source/Cloth/Trim/LiftedSquare.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

using namespace Quilvane;

namespace {

// A flat 20 × 20 mm pattern with a 3 × 3 grid mesh at z = 5, a button sewn
// at its lower left and a 4 × 4 mm buttonhole around (10, 10), one sewing
// area each, both styled; the editor is the document's.
class ButtonArbiterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::GetInstance()->CreateDefaultFabric();
        pattern = QuilvanixTest::LiftedSquare();

        head = std::make_unique<ButtonHead>();
        head->GetSewingAreas().emplace_back();
        head->GetSewingAreas()[0].center.SetFromMesh(pattern.get(), 0, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
        head->SetHeadStyle(&headStyle);
        head->AssignStyle(&headStyle);
        hole = std::make_unique<ButtonHole>();
        hole->GetSewingAreas().emplace_back();
        hole->GetSewingAreas()[0].center.SetFromMesh(pattern.get(), 3, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
        hole->BuildPolygon({vec2(8, 8), vec2(12, 8), vec2(12, 12), vec2(8, 12)}, nullptr, true, false, false);
        hole->SetHoleStyle(&holeStyle);
        hole->AssignStyle(&holeStyle);
        hole->UpdateBindPoints(false);
    }

    void TearDown() override
    {
        head.reset();
        hole.reset();
    }

    QuilvanixTest::DocumentPatternEditor editor;
    ButtonHeadStyle headStyle;
    ButtonHoleStyle holeStyle;
    std::unique_ptr<Pattern> pattern;
    std::unique_ptr<ButtonHead> head;
    std::unique_ptr<ButtonHole> hole;
};

bool SamePoint(const ParametricPoint& a, const ParametricPoint& b)
{
    return a.GetPattern() == b.GetPattern() && a.GetTriangleIndex() == b.GetTriangleIndex() &&
           Vec3Length(a.GetBarycentric() - b.GetBarycentric()) < 1e-6f;
}

KqVariantMap Record(const std::vector<std::pair<const char*, unsigned int>>& entries)
{
    KqVariantMap map;
    for (const auto& [key, value] : entries)
        KqVariantMapInsert(map, key, KqVariantFromUInt(value));
    return map;
}

} // namespace

// A free button is tied at its sewing area to the hole's layer bind point
// and by its model to the bind point; with one sewing area the two are one
// point of the hole's pattern. Both ends are closed, and stay so when the
// arbiter goes: only its tacks go with it.
TEST_F(ButtonArbiterTest, AFreeButtonIsTiedToTheBindPointTwice)
{
    ASSERT_TRUE(hole->GetBindPoint().IsValid());
    auto arbiter = std::make_unique<ButtonArbiter>(head.get(), hole.get());
    EXPECT_EQ(arbiter->GetHead(), head.get());
    EXPECT_EQ(arbiter->GetHole(), hole.get());
    EXPECT_TRUE(head->IsClosed());
    EXPECT_TRUE(hole->IsClosed());

    const std::vector<std::unique_ptr<Tack>>& tacks = arbiter->GetTacks();
    ASSERT_EQ(tacks.size(), 2u);
    const ParametricPointPair& area = tacks[0]->GetPairs().front();
    EXPECT_TRUE(SamePoint(area.mapParamPoint0, head->GetSewingAreas()[0].center));
    EXPECT_TRUE(SamePoint(area.mapParamPoint1, hole->GetLayerBindPoint()));
    EXPECT_FLOAT_EQ(area.fLength, 0.0f);
    const ParametricPointPair& model = tacks[1]->GetPairs().front();
    EXPECT_TRUE(SamePoint(model.mapParamPoint0, head->GetModelPoint(0)));
    EXPECT_TRUE(SamePoint(model.mapParamPoint1, hole->GetBindPoint()));
    EXPECT_TRUE(SamePoint(area.mapParamPoint1, model.mapParamPoint1));

    arbiter.reset();
    EXPECT_TRUE(head->IsClosed());
    EXPECT_TRUE(hole->IsClosed());
}

// Moving the hole's bind point along its slit fastens its arbiters again:
// their tacks end on the new bind point.
TEST_F(ButtonArbiterTest, AMovedBindPointTakesTheArbitersTacksAlong)
{
    auto arbiter = std::make_unique<ButtonArbiter>(head.get(), hole.get());
    ClothItems* items = Library::GetInstance()->GetPatternEditorItems();
    ASSERT_NE(items, nullptr);
    items->GetKindItems<ButtonArbiter>().push_back(arbiter.get());
    const ParametricPoint before = hole->GetBindPoint();

    hole->SetBindPosition(0.0f);
    ASSERT_TRUE(hole->GetBindPoint().IsValid());
    EXPECT_FALSE(SamePoint(hole->GetBindPoint(), before));
    ASSERT_EQ(arbiter->GetTacks().size(), 2u);
    EXPECT_TRUE(SamePoint(arbiter->GetTacks()[0]->GetPairs().front().mapParamPoint1, hole->GetLayerBindPoint()));
    EXPECT_TRUE(SamePoint(arbiter->GetTacks()[1]->GetPairs().front().mapParamPoint1, hole->GetBindPoint()));
    items->GetKindItems<ButtonArbiter>().clear();
}

// Without a placed head, a placed hole or a bind point on the pattern the
// arbiter keeps no tacks, and fastening again drops those it had.
TEST_F(ButtonArbiterTest, NoTacksUntilBothArePlacedOnTheCloth)
{
    ButtonArbiter arbiter(head.get(), hole.get());
    ASSERT_FALSE(arbiter.GetTacks().empty());

    // The bind position far beyond the slit lies off the pattern's mesh.
    hole->SetBindPosition(900.0f);
    ASSERT_FALSE(hole->GetBindPoint().IsValid());
    arbiter.Fasten();
    EXPECT_TRUE(arbiter.GetTacks().empty());

    hole->SetBindPosition(50.0f);
    arbiter.Fasten();
    EXPECT_EQ(arbiter.GetTacks().size(), 2u);
    head->GetSewingAreas()[0].center.Reset();
    arbiter.Fasten();
    EXPECT_TRUE(arbiter.GetTacks().empty());
}

// With no cloth controller in the document the arbiter is neither ready
// for the simulation nor drawn.
TEST_F(ButtonArbiterTest, WithoutAClothControllerItIsNotReady)
{
    ASSERT_EQ(Library::GetInstance()->GetClothController(), nullptr);
    ButtonArbiter arbiter(head.get(), hole.get());
    EXPECT_FALSE(arbiter.IsReadyForSimulation());
    ButtonArbiter unpaired;
    EXPECT_FALSE(unpaired.IsReadyForSimulation());
}

// The record names the first positions of the head and the hole among
// those written; an end not written writes nothing. A record read back
// pairs, closes and fastens; one with a position missing (which must not
// read as 0), out of range or naming another kind is refused untouched.
TEST_F(ButtonArbiterTest, TheRecordNamesWrittenPositionsAndRefusesOthers)
{
    ButtonHead other;
    ButtonArbiter arbiter(head.get(), hole.get());
    const std::vector<Pattern*> heads = {&other, head.get(), head.get()};
    const std::vector<PrintTexture*> holes = {hole.get()};
    EXPECT_EQ(arbiter.GetHeadIndex(heads), 1u);
    EXPECT_EQ(arbiter.GetHoleIndex(holes), 0u);
    EXPECT_EQ(arbiter.GetHeadIndex({}), ButtonArbiter::kAbsentIndex);

    KqVariantMap map;
    ASSERT_TRUE(arbiter.Save(map, heads, holes));
    unsigned int value = 7;
    ASSERT_TRUE(KqVariantMapGetUInt(map, "uiButtonHeadIndex", value));
    EXPECT_EQ(value, 1u);
    ASSERT_TRUE(KqVariantMapGetUInt(map, "uiButtonHoleIndex", value));
    EXPECT_EQ(value, 0u);
    KqVariantMap unwritten;
    EXPECT_FALSE(arbiter.Save(unwritten, {&other}, holes));
    EXPECT_FALSE(KqVariantMapContains(unwritten, "uiButtonHeadIndex"));

    head->SetClosed(false);
    hole->SetClosed(false);
    const std::vector<KqVariantMap> refused = {
        Record({{"uiButtonHoleIndex", 0}}),
        Record({{"uiButtonHeadIndex", 1}}),
        Record({{"uiButtonHeadIndex", 3}, {"uiButtonHoleIndex", 0}}),
        Record({{"uiButtonHeadIndex", 1}, {"uiButtonHoleIndex", 1}}),
    };
    const std::vector<Pattern*> read = {&other, head.get(), pattern.get()};
    for (size_t i = 0; i < refused.size(); ++i) {
        ButtonArbiter loaded;
        EXPECT_FALSE(loaded.Load(refused[i], read, holes)) << "case " << i;
        EXPECT_EQ(loaded.GetHead(), nullptr) << "case " << i;
        EXPECT_EQ(loaded.GetHole(), nullptr) << "case " << i;
    }
    ButtonArbiter wrongKind;
    EXPECT_FALSE(wrongKind.Load(Record({{"uiButtonHeadIndex", 2}, {"uiButtonHoleIndex", 0}}), read, holes));
    EXPECT_FALSE(head->IsClosed());

    ButtonArbiter loaded;
    ASSERT_TRUE(loaded.Load(map, read, holes));
    EXPECT_EQ(loaded.GetHead(), head.get());
    EXPECT_EQ(loaded.GetHole(), hole.get());
    EXPECT_TRUE(head->IsClosed());
    EXPECT_TRUE(hole->IsClosed());
    EXPECT_EQ(loaded.GetTacks().size(), 2u);
}

// The simulated garment sews each tack of its arbiters whose two points it
// simulates: here the one from the sewing area, as the button's own model
// is not part of this cloth.
TEST_F(ButtonArbiterTest, TheClothSewsTheArbitersTacks)
{
    std::unique_ptr<Pattern> cloth = QuilvanixTest::MakeFlatGrid(3, 3, 0.0f, 5.0f);
    head->GetSewingAreas()[0].center.SetFromMesh(cloth.get(), 0, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
    hole->GetSewingAreas()[0].center.SetFromMesh(cloth.get(), 3, vec3(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
    hole->UpdateBindPoints(false);
    ButtonArbiter arbiter(head.get(), hole.get());
    ASSERT_EQ(arbiter.GetTacks().size(), 2u);
    ClothItems items;
    items.GetPatterns().push_back(cloth.get());
    items.GetKindItems<ButtonArbiter>().push_back(&arbiter);

    ClothController controller(items, {}, DeforQuilvaneProperty());
    controller.RebuildSimulationMesh();
    ASSERT_TRUE(controller.HasSimulationMesh());
    ASSERT_EQ(controller.arrTackSpring.size(), 1u);
    const TackSpring& spring = controller.arrTackSpring[0];
    const auto global = [&](int triangle) {
        return static_cast<uint32_t>(controller.GetPatterns().FindTriangleIndex({0, triangle}));
    };
    EXPECT_EQ(spring.pointA.uiTriangle, global(0));
    EXPECT_EQ(spring.pointB.uiTriangle, global(hole->GetLayerBindPoint().GetTriangleIndex()));
    EXPECT_FLOAT_EQ(spring.fLength, 0.0f);
    controller.GetKindItems<ButtonArbiter>().clear();
}
