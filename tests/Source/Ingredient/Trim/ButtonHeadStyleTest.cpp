/*
 * Tests a button head style: where its anchors land on the mesh, which fabric and icons it
 * carries, how a size change reaches the buttons using it, and how its model is replaced. The
 * meshes come from CylinderObj with known dimensions, so expected positions and sizes follow from
 * plain geometry. In the fixture tests a style reaches its buttons through the editor's pattern
 * list, and RecordingButton keeps what it receives in scales and contents for the checks to read.
 * The Library's cloth controller and the QV_DATA_DIR variable outlive a single test, so the tests
 * that set them clear them again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ButtonStyleFixtures.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "support/DocumentPatternEditor.h"
#include "support/TestFiles.h"

using namespace Quilvane;
using QuilvanixTest::BuildStyleMeshes;
using QuilvanixTest::CylinderObj;
using QuilvanixTest::RecordingButton;

namespace {

constexpr float kPi = 3.14159265f;

// Compares component by component, so a failure names the axis that is off. The bound is
// inclusive: a tolerance of 0 demands equal values, which some callers use for anchors that must
// stay untouched.
void ExpectNear(const vec3& actual, const vec3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Scans the style's own vertices for the smallest y. A style without vertices yields the largest
// float, so build the meshes first.
float LowestY(const ButtonHeadStyle& style)
{
    float lowest = std::numeric_limits<float>::max();
    for (uint32_t i = 0; i < style.GetOwnVertexCount(); ++i)
        lowest = std::min(lowest, style.GetPositions()[i].y);
    return lowest;
}

} // namespace

TEST(ButtonHeadStyleAnchors, ACylinderIsLiftedOntoZeroWithItsBottomTopAndRim)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("cylinder.obj"));
    QuilvanixTest::WriteTestFile(path, CylinderObj(6.0f, -1.5f, 1.5f, 15, true));
    ButtonHeadStyle style;
    ASSERT_TRUE(QuilvanixTest::BuildStyleMeshesFromFile(style, path));
    style.ComputeAnchors();
    EXPECT_EQ(style.GetHeightOffset(), 0.0f);
    EXPECT_NEAR(LowestY(style), 0.0f, 1e-5f);
    ExpectNear(style.GetAnchorPosition(0), vec3(0.0f, 0.0f, 0.0f), 1e-4f);
    ExpectNear(style.GetAnchorPosition(1), vec3(0.0f, 3.0f, 0.0f), 1e-4f);
    // The rim anchor sits where the +X axis meets the side wall at half height. With 15 flat sides
    // that is the middle of a facet, not a corner: 6 * cos(12°) is about 5.869 rather than 6.
    ExpectNear(style.GetAnchorPosition(2), vec3(6.0f * std::cos(kPi / 15.0f), 1.5f, 0.0f), 1e-4f);
    for (int i = 0; i < 3; ++i) {
        // Weights that sum to 1 keep the anchor in the plane of its triangle; any other sum would
        // shift the position computed from them.
        const vec3 w = style.GetAnchor(i).barycentric;
        EXPECT_NEAR(w.x + w.y + w.z, 1.0f, 1e-5f) << i;
    }
}

TEST(ButtonHeadStyleAnchors, AModelStandingAboveZeroKeepsItsHeightAsOffset)
{
    ButtonHeadStyle style;
    ASSERT_TRUE(BuildStyleMeshes(style, CylinderObj(4.0f, 2.0f, 5.0f, 9, true)));
    style.ComputeAnchors();
    // Only a model reaching below zero is moved. Here the bottom is already at 2, so the vertices
    // stay, the gap of 2 becomes the offset, and the top anchor remains at 5.
    EXPECT_NEAR(style.GetHeightOffset(), 2.0f, 1e-4f);
    EXPECT_NEAR(LowestY(style), 2.0f, 1e-5f);
    ExpectNear(style.GetAnchorPosition(1), vec3(0.0f, 5.0f, 0.0f), 1e-4f);
}

// A ring's axis meets no triangle: the bounding box stands in, so the style
// gets a finite offset and sits on the cloth instead of 3.4e38 mm away.
TEST(ButtonHeadStyleAnchors, ARingTheAxisMissesFallsBackToItsBoundingBox)
{
    ButtonHeadStyle style;
    ASSERT_TRUE(BuildStyleMeshes(style, CylinderObj(6.0f, -1.5f, 1.5f, 15, false)));
    // Recognisable values that ComputeAnchors would hardly produce by itself. They must survive,
    // because without a hit on the axis there is no triangle to store for anchors 0 and 1.
    const ButtonStyleAnchor kept{7u, vec3(0.25f, 0.25f, 0.5f)};
    style.SetAnchor(0, kept);
    style.SetAnchor(1, kept);
    style.ComputeAnchors();
    EXPECT_EQ(style.GetHeightOffset(), 0.0f);
    EXPECT_NEAR(LowestY(style), 0.0f, 1e-5f);
    for (int i : {0, 1}) {
        EXPECT_EQ(style.GetAnchor(i).triangleIndex, kept.triangleIndex);
        ExpectNear(style.GetAnchor(i).barycentric, kept.barycentric, 0.0f);
    }
    // The rim anchor looks sideways instead of along the axis, so the open ends do not affect it
    // and it is still found on the wall.
    ExpectNear(style.GetAnchorPosition(2), vec3(6.0f * std::cos(kPi / 15.0f), 1.5f, 0.0f), 1e-4f);
}

TEST(ButtonHeadStyleAnchors, AStyleWithoutAMeshStaysAtZero)
{
    ButtonHeadStyle style;
    style.ComputeAnchors();
    EXPECT_EQ(style.GetHeightOffset(), 0.0f);
    // With no triangles to refer to, the anchor position has to resolve to the origin instead of
    // reading vertices.
    ExpectNear(style.GetAnchorPosition(0), vec3(0.0f, 0.0f, 0.0f), 0.0f);
}

TEST(ButtonHeadStyle, EveryHeadStyleHasAButtonFabric)
{
    ButtonHeadStyle style;
    ASSERT_TRUE(style.GetFabric());
    EXPECT_EQ(style.GetFabric()->GetFabricName(), QStringLiteral("BTN_FABRIC"));
    const PatternPhysicalProperty physical = style.GetFabric()->GetPhysicalProperty();
    EXPECT_EQ(physical.fSuK, 320000.0f);
    EXPECT_EQ(physical.fHK, 320000.0f);
    EXPECT_EQ(physical.fBvK, 15000.0f);
    EXPECT_EQ(physical.fBuLR, 0.01f);
    EXPECT_EQ(physical.fBucklingStiffnessV, 0.99f);
    EXPECT_EQ(physical.fDensity, 0.0003f);
    EXPECT_EQ(style.GetType(), kButtonHeadStyleType);
    EXPECT_TRUE(style.IsHeadStyle());
    EXPECT_EQ(style.GetObjPath(), kNoStyleFile);
    // Index 0 has no icon, unlike 1 and 2, so callers must expect null here even when the icon
    // files are present.
    EXPECT_EQ(style.GetLockIcon(0), nullptr);
    // The style is drawn with its fabric's front material.
    Material* front = style.GetFabric()->GetMaterial(kFaceFront);
    // Must stop here on null: otherwise the next comparison could pass with two null pointers.
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(style.GetMaterial(kFaceFront), front);
    std::vector<Material*> materials;
    style.CollectMaterials(materials);
    EXPECT_NE(std::find(materials.begin(), materials.end(), front), materials.end());
}

// The data folder the program installs ships the three lock icons.
TEST(ButtonHeadStyle, TheShippedLockIconsLoadWithEveryStyle)
{
    const QString shipped = QFileInfo(QStringLiteral(QV_TEST_DATA_DIR "/../../data")).canonicalFilePath();
    // canonicalFilePath returns an empty string for a path that does not exist, so a wrong data
    // folder is reported here and not as missing icons later.
    ASSERT_FALSE(shipped.isEmpty());
    qputenv("QV_DATA_DIR", QFile::encodeName(shipped));
    {
        // The style is built while the variable is set, and the inner scope ends it before the
        // variable is removed. The bare style below is built afterwards and must find nothing.
        const ButtonHeadStyle style;
        const Texture* move = style.GetLockIcon(1);
        const Texture* unlock = style.GetLockIcon(2);
        const Texture* lock = style.GetLockedIcon();
        for (const Texture* icon : {move, unlock, lock}) {
            ASSERT_NE(icon, nullptr);
            EXPECT_NE(icon->GetImage(), nullptr);
            EXPECT_EQ(icon->GetImageWidth(), 32);
            EXPECT_EQ(icon->GetImageHeight(), 32);
        }
        EXPECT_TRUE(move->GetFileName().endsWith(QStringLiteral("Button_Lock_Move.png")));
        EXPECT_TRUE(unlock->GetFileName().endsWith(QStringLiteral("Button_Unlock.png")));
        EXPECT_TRUE(lock->GetFileName().endsWith(QStringLiteral("Button_Lock.png")));
    }
    qunsetenv("QV_DATA_DIR");
    // Without them a style simply has no icons.
    const ButtonHeadStyle bare;
    EXPECT_EQ(bare.GetLockIcon(1), nullptr);
    EXPECT_EQ(bare.GetLockedIcon(), nullptr);
}

// --- Size and the buttons that use the style. ---

class ButtonHeadStyleUsers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // StoreSize records 10 by 2 without scaling any button, which gives the later SetSize
        // calls a known size to divide by.
        style.StoreSize(10.0f, 2.0f);
        editor.GetPatterns().push_back(&button);
        editor.GetPatterns().push_back(&stranger);
    }
    // The editor is declared before the buttons and so is destroyed after them. Clearing the list
    // first keeps it from holding pointers to buttons that are gone.
    void TearDown() override { editor.GetPatterns().clear(); }

    QuilvanixTest::DocumentFabric fabric;
    QuilvanixTest::DocumentPatternEditor editor;
    ButtonHeadStyle style;
    ButtonHeadStyle other;
    // Takes the address of a style, so both styles are declared above the buttons and outlive
    // them.
    RecordingButton button{&style};
    RecordingButton stranger{&other};
};

TEST_F(ButtonHeadStyleUsers, SetSizeScalesEveryButtonOfTheStyleInItsOwnFrame)
{
    std::vector<ButtonHead*> users;
    style.CollectButtonsUsingStyle(users);
    EXPECT_EQ(users, std::vector<ButtonHead*>{&button});

    style.SetSize(15.0f, 3.0f);
    EXPECT_EQ(style.GetPlanarSize(), 15.0f);
    EXPECT_EQ(style.GetThickness(), 3.0f);
    ASSERT_EQ(button.scales.size(), 1u);
    // Each recorded pair holds the planar factor, then the factor along the axis, as new size over
    // old: 15 / 10 and 3 / 2.
    EXPECT_FLOAT_EQ(button.scales[0].first, 1.5f);
    EXPECT_FLOAT_EQ(button.scales[0].second, 1.5f);
    EXPECT_TRUE(stranger.scales.empty());

    // Factors are relative to the size just before the call, not to the first one: 30 / 15 gives
    // 2, then 1.5 / 3 gives 0.5. The dimension left alone gets factor 1.
    style.SetWidth(30.0f);
    style.SetThickness(1.5f);
    ASSERT_EQ(button.scales.size(), 3u);
    EXPECT_FLOAT_EQ(button.scales[1].first, 2.0f);
    EXPECT_FLOAT_EQ(button.scales[1].second, 1.0f);
    EXPECT_FLOAT_EQ(button.scales[2].first, 1.0f);
    EXPECT_FLOAT_EQ(button.scales[2].second, 0.5f);
}

TEST_F(ButtonHeadStyleUsers, AStyleWithoutAWidthScalesItsButtonsOnlyAlongTheAxis)
{
    // A stored width of 0 cannot serve as a divisor, so the planar factor falls back to 1 while
    // the thickness still scales by 5 / 2.
    style.StoreSize(0.0f, 2.0f);
    style.SetSize(12.0f, 5.0f);
    ASSERT_EQ(button.scales.size(), 1u);
    EXPECT_EQ(button.scales[0].first, 1.0f);
    EXPECT_FLOAT_EQ(button.scales[0].second, 2.5f);
}

namespace {

// Stands in for the cloth simulation and only counts how often it is told to start over.
class CountingCloth : public Controller {
public:
    void ClearSimulation() override { ++clears; }
    int clears = 0;
};

} // namespace

// The simulation starts over only when a button really changed size.
TEST_F(ButtonHeadStyleUsers, OnlyARealResizeOfAButtonClearsTheSimulation)
{
    CountingCloth cloth;
    Library::GetInstance()->SetClothController(&cloth);
    style.SetSize(10.0f, 2.0f);
    // This width is one float step above 10, so the test for a real change needs a tolerance; an
    // exact comparison would throw away the simulation for rounding noise.
    style.SetSize(10.000001f, 2.0f);
    EXPECT_EQ(cloth.clears, 0);
    style.SetThickness(2.5f);
    EXPECT_EQ(cloth.clears, 1);
    // A first size after none scales no button.
    other.SetSize(40.0f, 9.0f);
    EXPECT_EQ(cloth.clears, 1);
    // The Library still points at the local cloth, so it must be reset before cloth goes out of
    // scope. The checks above are EXPECTs, which do not leave the test early.
    Library::GetInstance()->SetClothController(nullptr);
}

TEST(ButtonHeadStyle, SetSizeWithoutButtonsOnlyStoresTheValues)
{
    ButtonHeadStyle style;
    style.SetSize(11.0f, 2.5f);
    EXPECT_EQ(style.GetPlanarSize(), 11.0f);
    EXPECT_EQ(style.GetThickness(), 2.5f);
}

// --- Sizes from the OBJ file. ---

TEST(ButtonHeadStyleObjSize, TheBoundingBoxGivesTheUnsetSizes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("button.obj"));
    QuilvanixTest::WriteTestFile(path, CylinderObj(6.0f, -1.5f, 1.5f, 15, true));

    ButtonHeadStyle style;
    style.SetObjPath(path);
    style.UpdateObjSize();
    // Narrower than the diameter of 12, because 15 is odd: a facet faces +X at about 5.869 and a
    // corner lies at -6, giving about 11.869.
    const float width = 6.0f * (std::cos(kPi / 15.0f) - std::cos(kPi));
    EXPECT_NEAR(style.GetObjWidth(), width, 1e-4f);
    EXPECT_NEAR(style.GetPlanarSize(), width, 1e-4f);
    EXPECT_NEAR(style.GetObjThickness(), 3.0f, 1e-5f);
    EXPECT_NEAR(style.GetThickness(), 3.0f, 1e-5f);

    // A set width and thickness stay.
    ButtonHeadStyle sized;
    sized.SetObjPath(path);
    sized.StoreSize(20.0f, 4.0f);
    sized.UpdateObjSize();
    EXPECT_EQ(sized.GetPlanarSize(), 20.0f);
    EXPECT_EQ(sized.GetThickness(), 4.0f);
}

TEST(ButtonHeadStyleObjSize, AMissingFileGivesThicknessOneAndAKnownThicknessOpensNothing)
{
    ButtonHeadStyle missing;
    missing.SetObjPath(QStringLiteral("/nonexistent/button.obj"));
    missing.UpdateObjSize();
    // An unreadable file still yields a usable thickness of 1 instead of 0, and the unset style
    // thickness takes it over.
    EXPECT_EQ(missing.GetObjThickness(), 1.0f);
    EXPECT_EQ(missing.GetThickness(), 1.0f);

    ButtonHeadStyle known;
    known.SetObjPath(QStringLiteral("/nonexistent/button.obj"));
    // A nonzero OBJ thickness counts as already measured. Had the missing file been tried, the
    // thickness would read 1; it stays 0 because UpdateObjSize returns without touching it.
    known.SetObjThickness(2.0f);
    known.UpdateObjSize();
    EXPECT_EQ(known.GetObjThickness(), 2.0f);
    EXPECT_EQ(known.GetThickness(), 0.0f);

    ButtonHeadStyle none;
    // Having no path differs from having a bad one: nothing is measured and the value stays 0
    // rather than becoming 1.
    none.UpdateObjSize();
    EXPECT_EQ(none.GetObjThickness(), 0.0f);
}

// --- Replacing the content. ---

TEST_F(ButtonHeadStyleUsers, CopyFromSharesTheModelAndKeepsEveryButtonsSize)
{
    ButtonHeadStyle source;
    ASSERT_TRUE(BuildStyleMeshes(source, CylinderObj(6.0f, -1.5f, 1.5f, 15, true)));
    source.ComputeAnchors();
    MatShape* model = QuilvanixTest::BuildModelShape(CylinderObj(6.0f, -1.5f, 1.5f, 15, true));
    ASSERT_NE(model, nullptr);
    // CopyFrom turns down a source with no model or with two meshes, so the copy below depends on
    // this count being one.
    ASSERT_EQ(model->GetMatMeshCount(), 1u);
    source.SetMatShape(model);
    source.SetObjWidth(12.0f);
    source.SetObjThickness(3.0f);
    source.StoreSize(24.0f, 6.0f);
    source.SetName(QStringLiteral("Source"));
    source.SetButtonType(3);
    source.SetObjPath(QStringLiteral("/a/b/model.obj"));
    style.SetObjWidth(6.0f);
    style.SetObjThickness(2.0f);
    style.SetName(QStringLiteral("Kept"));

    // With these flags the style keeps its own name but takes over the button type, path, sizes,
    // anchors and model. The model is shared, not cloned, hence the count of 2.
    ASSERT_TRUE(style.CopyFrom(source, false, true, false));
    EXPECT_EQ(style.GetMatShape(), model);
    EXPECT_EQ(model->GetReferCount(), 2u);
    EXPECT_EQ(style.GetOwnVertexCount(), source.GetOwnVertexCount());
    EXPECT_EQ(style.GetAnchor(2).triangleIndex, source.GetAnchor(2).triangleIndex);
    EXPECT_EQ(style.GetName(), QStringLiteral("Kept"));
    EXPECT_EQ(style.GetButtonType(), 3);
    EXPECT_EQ(style.GetObjPath(), QStringLiteral("/a/b/model.obj"));
    EXPECT_EQ(style.GetObjWidth(), 12.0f);
    EXPECT_EQ(style.GetPlanarSize(), 24.0f);
    ASSERT_EQ(button.contents.size(), 1u);
    EXPECT_EQ(button.contents[0].first, &style);
    // Old model size over new cancels the change of model: 6 / 12 across x and z, 2 / 3 along y. A
    // button showing the 12 wide model at 0.5 is still 6 wide.
    EXPECT_FLOAT_EQ(button.contents[0].second.x, 0.5f);
    EXPECT_FLOAT_EQ(button.contents[0].second.y, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(button.contents[0].second.z, 0.5f);
    // Then the package's size: 10 → 24 and 2 → 6.
    ASSERT_EQ(button.scales.size(), 1u);
    EXPECT_FLOAT_EQ(button.scales[0].first, 2.4f);
    EXPECT_FLOAT_EQ(button.scales[0].second, 3.0f);

    // A deep copy has a model of its own.
    ButtonHeadStyle deep(source, true);
    ASSERT_NE(deep.GetMatShape(), nullptr);
    EXPECT_NE(deep.GetMatShape(), model);
    EXPECT_EQ(deep.GetName(), QStringLiteral("Source"));
    style.SetMatShape(nullptr);
    source.SetMatShape(nullptr);
}

TEST_F(ButtonHeadStyleUsers, CopyFromAStyleWithoutOneRenderMeshChangesNothing)
{
    ButtonHeadStyle empty;
    empty.SetName(QStringLiteral("Empty"));
    empty.StoreSize(30.0f, 9.0f);
    // A refused copy must leave no trace, so the source is judged before anything is written. The
    // checks at the end cover size, name, model and buttons.
    EXPECT_FALSE(style.CopyFrom(empty, false, true, true));

    ButtonHeadStyle twoMeshes;
    MatShape model;
    model.AddMatMesh(new TrimMatMesh);
    model.AddMatMesh(new TrimMatMesh);
    twoMeshes.SetMatShape(&model);
    EXPECT_FALSE(style.CopyFrom(twoMeshes, false, true, true));
    // The model is a local declared after the style and is destroyed before it, so the style has
    // to let go of it here.
    twoMeshes.SetMatShape(nullptr);

    EXPECT_EQ(style.GetPlanarSize(), 10.0f);
    EXPECT_TRUE(style.GetName().isEmpty());
    EXPECT_EQ(style.GetMatShape(), nullptr);
    EXPECT_TRUE(button.contents.empty());
    EXPECT_TRUE(button.scales.empty());
}
