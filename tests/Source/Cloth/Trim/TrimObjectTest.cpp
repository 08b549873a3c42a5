// The rigid 3D trims: made from a mesh file, copied, scaled within their
// limits, saved and read back with their glue, and riding on their glued
// cloth triangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "support/BoxTrim.h"
#include "support/SquarePattern.h"

using namespace Quilvane;

namespace {

using QuilvanixTest::BoxObj;

// The box starts at 0 on x and y, which the pivot sums in the tests below rely on. A failed read
// is reported with EXPECT because gtest's ASSERT macros need a function that returns void.
std::unique_ptr<TrimObject> BoxTrim(float x, float y, float z)
{
    ObjLoader loader;
    EXPECT_TRUE(loader.ReadText(BoxObj(x, y, z)));
    return std::make_unique<TrimObject>(loader);
}

// Compares addresses without reading through the pointer, so it can also be asked about a shape
// whose trim has already gone.
bool Listed(const MatShape* shape)
{
    const auto& listed = Library::GetInstance()->GetMaterialShapes();
    return std::find(listed.begin(), listed.end(), shape) != listed.end();
}

// The tolerance is 0.2 percent of the expected extent but at least 0.001: 0.02 for 10, about 20
// for 9980, and 0.001 for a flat axis of 0.
void ExpectExtents(const TrimObject& trim, const vec3& expected, const std::string& what)
{
    for (int axis = 0; axis < 3; ++axis) {
        const float want = axis == 0 ? expected.x : axis == 1 ? expected.y : expected.z;
        EXPECT_NEAR(trim.GetExtent(axis), want, std::max(1e-3f, want * 2e-3f)) << what << ", axis " << axis;
    }
}

// Takes the names of the top level alone, not those of nested maps. As a set they compare whatever
// the order of the entries.
std::set<std::string> Keys(const KqVariantMap& map)
{
    std::set<std::string> keys;
    for (const auto& entry : map.GetEntries())
        keys.insert(entry.first);
    return keys;
}

// A cloth whose pattern list the glue checks.
class GlueCloth : public Controller {
public:
    const PatternList* GetSimulationPatternList() const override { return &patterns; }
    // The controller hands out the address of this member, so a test may fill or replace the list
    // after registering the cloth and the new contents are seen.
    PatternList patterns;
};

} // namespace

TEST(TrimObject, MadeFromAMeshFileItHangsBelowANodeOfItsOwnAndFreesBothWhenItGoes)
{
    QTemporaryDir folder;
    // The two dots tell the naming rule apart from a plain removal of the suffix: the trim is to
    // be called Buckle, not Buckle.gold.
    const QString path = folder.filePath(QStringLiteral("Buckle.gold.obj"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BoxObj(10, 20, 30));
    // Closing flushes the buffered text to disk; the loader opens the file again by its path.
    file.close();
    ObjLoader loader(path);
    ASSERT_TRUE(loader.IsLoaded());

    auto trim = std::make_unique<TrimObject>(loader);
    EXPECT_EQ(trim->GetName(), QStringLiteral("Trim"));
    EXPECT_EQ(trim->GetType(), 0);
    EXPECT_EQ(trim->GetTrimName(), QStringLiteral("Buckle"));
    MatShape* shape = trim->GetTrimShape();
    ASSERT_NE(shape, nullptr);
    Transformer3D* node = trim->GetTransformer3D();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetName(), QStringLiteral("Trim"));
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_TRUE(Listed(shape));
    EXPECT_FLOAT_EQ(trim->GetSizeX(), 10.0f);
    EXPECT_FLOAT_EQ(trim->GetSizeY(), 20.0f);
    EXPECT_FLOAT_EQ(trim->GetSizeZ(), 30.0f);
    EXPECT_NEAR(trim->GetCenter().y, 10.0f, 1e-4f);

    // Selection, visibility and the shape lookup go through the meshes, the
    // node and the shape; the trim's own flags stay.
    EXPECT_FALSE(trim->IsAnyMeshSelected());
    trim->SelectUnlessLinkedSelected();
    EXPECT_TRUE(trim->IsAnyMeshSelected());
    EXPECT_FALSE(trim->IsSelected());
    trim->Deselect();
    EXPECT_FALSE(trim->IsAnyMeshSelected());
    trim->SetVisible(false);
    EXPECT_FALSE(trim->IsTransformerVisible());
    EXPECT_FALSE(shape->IsVisible());
    // The qualified call picks Element's own version even if a derived class overrides it, so it
    // reads the base flag and not the visibility of the node or shape.
    EXPECT_TRUE(trim->Element::IsVisible());
    std::vector<MatShape*> shapes;
    std::vector<QString> names;
    trim->CollectMatShapes(shapes, names, true);
    EXPECT_TRUE(shapes.empty()) << "hidden";
    trim->CollectMatShapes(shapes, names, false);
    EXPECT_EQ(shapes, std::vector<MatShape*>{shape});

    auto other = BoxTrim(1, 1, 1);
    // 7 is a marker: a failed lookup must leave kind as it was, while a match writes 1.
    int kind = 7;
    EXPECT_EQ(trim->FindByMatShape(other->GetTrimShape(), kind), nullptr);
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(trim->FindByMatShape(shape, kind), trim.get());
    EXPECT_EQ(kind, 1);

    trim.reset();
    EXPECT_FALSE(Listed(shape)) << "the shape goes with the trim";
}

TEST(TrimObject, WithoutAShapeItAnswersNothingAndKeepsTheDefaultClearance)
{
    TrimObject trim;
    EXPECT_EQ(trim.GetTransformer3D(), nullptr);
    EXPECT_FALSE(trim.IsGlued());
    EXPECT_FLOAT_EQ(trim.GetMinCameraClearance(Camera()), 3000.0f);
    // The pair comes with the maximum first and the minimum second, here and wherever the box is
    // unpacked below. An empty box has them crossed, which is how a caller can tell it from a real
    // one.
    const auto [maximum, minimum] = trim.GetBoundingBox();
    EXPECT_GT(minimum.x, maximum.x) << "the empty box";
    EXPECT_FLOAT_EQ(trim.GetCenter().x, 0.0f);
    trim.SetScale(vec3(0, 0, 0), 2.0f, true, 3);
    EXPECT_FLOAT_EQ(trim.GetScale(), 1.0f);
    // Nothing is left to compare after this call; it has to return without a shape or node to work
    // on.
    trim.ResetPosition();
}

// A copy has a shape and node of its own, its name up to the first dot and
// neither scale nor lock of its source; the paste copy keeps the lock.
TEST(TrimObject, CopiesMakeTheirOwnShapeAndNode)
{
    // Declared first: the trims' nodes leave it as they go.
    Transformer3D parent;
    auto source = BoxTrim(10, 20, 30);
    parent.AddChild(source->GetTransformer3D());
    source->GetTransformer3D()->SetLocalMatrix(Mat4Translation(vec3(5, 6, 7)));
    source->SetTrimName(QStringLiteral("Label.front.v2"));
    source->SetLockAspectRatio(true);
    // The true scales the mesh itself, so x goes from 10 to 20 in the vertices. The copy below
    // takes those vertices and measures 20, yet its own scale reads 1 because the factor is not
    // carried over.
    source->SetScale(vec3(0, 0, 0), 2.0f, true, 0);

    TrimObject kept;
    kept.CopyFrom(*source, true);
    ASSERT_NE(kept.GetTrimShape(), nullptr);
    EXPECT_NE(kept.GetTrimShape(), source->GetTrimShape());
    EXPECT_NE(kept.GetTransformer3D(), source->GetTransformer3D());
    EXPECT_EQ(kept.GetTransformer3D()->GetParent(), &parent);
    EXPECT_FLOAT_EQ(kept.GetTransformer3D()->GetWorldPosition().y, 6.0f);
    EXPECT_EQ(kept.GetTrimName(), QStringLiteral("Label"));
    EXPECT_FALSE(kept.GetLockAspectRatio());
    EXPECT_FLOAT_EQ(kept.GetScale(), 1.0f);
    ExpectExtents(kept, vec3(20, 20, 30), "copied mesh");

    // The caller owns the returned trim, hence the unique_ptr. Unlike the copy above, its node
    // hangs under no parent.
    std::unique_ptr<TrimObject> pasted(source->CopyForPaste(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetTransformer3D()->GetParent(), nullptr);
    EXPECT_TRUE(pasted->GetLockAspectRatio());
    EXPECT_EQ(TrimObject().CopyForPaste(1), nullptr) << "nothing to copy";

    // A trim made from a button's render shape copies the node that carries
    // it under the same parent; its name stays empty.
    TrimObject converted(*source->GetTrimShape());
    EXPECT_EQ(converted.GetTransformer3D()->GetParent(), &parent);
    EXPECT_TRUE(converted.GetTrimName().isEmpty());
}

// The range is tested on the unrounded extents in millimetres; a uniform
// scale is taken or refused whole; an axis without extent neither limits
// nor refuses it.
TEST(TrimObject, ScaleStaysWithinOneToTenThousandMillimetres)
{
    // An applied value of 1 with the box unchanged stands for a refusal, since the scale then
    // keeps its starting value. An axis of 0, 1 or 2 means x, y or z; both 3 and -1 scale all
    // three.
    struct Case {
        const char* what;
        vec3 box;
        int axis;
        float factor;
        float applied;
        vec3 after;
    };
    // Both limits are themselves refused: 20 × 500 gives 10000 and is turned down, 20 × 499 gives
    // 9980 and passes, and 30 × 1/30 gives 1 and is turned down. In the uniform case of 400, x and
    // y would fit at 4000 and 8000, but z at 12000 stops all three. The thin box grows from 0.0004
    // to 2, which is possible only if the test uses the unrounded extent. A flat axis scaled alone
    // has nothing to grow, so its factor stays at 1.
    const Case cases[] = {
        {"factor 1", vec3(10, 20, 30), 0, 1.0f, 1.0f, vec3(10, 20, 30)},
        {"x doubled", vec3(10, 20, 30), 0, 2.0f, 2.0f, vec3(20, 20, 30)},
        {"y to exactly 10000 mm", vec3(10, 20, 30), 1, 500.0f, 1.0f, vec3(10, 20, 30)},
        {"y to just below 10000 mm", vec3(10, 20, 30), 1, 499.0f, 499.0f, vec3(10, 9980, 30)},
        {"z to exactly 1 mm", vec3(10, 20, 30), 2, 1.0f / 30.0f, 1.0f, vec3(10, 20, 30)},
        {"uniform, z would pass 10000 mm", vec3(10, 20, 30), 3, 400.0f, 1.0f, vec3(10, 20, 30)},
        {"uniform halved", vec3(10, 20, 30), 3, 0.5f, 0.5f, vec3(5, 10, 15)},
        {"uniform, x would fall to 1 mm", vec3(2, 20, 30), -1, 0.5f, 1.0f, vec3(2, 20, 30)},
        {"flat label, uniform", vec3(10, 20, 0), 3, 2.0f, 2.0f, vec3(20, 40, 0)},
        {"flat label, along its flat axis", vec3(10, 20, 0), 2, 2.0f, 1.0f, vec3(10, 20, 0)},
        {"thinner than the shown precision", vec3(10, 0.0004f, 10), 1, 5000.0f, 5000.0f, vec3(10, 2, 10)},
        {"negative factor", vec3(10, 20, 30), 0, -2.0f, 1.0f, vec3(10, 20, 30)},
    };
    for (const Case& c : cases) {
        // Each case gets a new box, because a factor accepted in one case would change the extents
        // the next one is measured against.
        auto trim = BoxTrim(c.box.x, c.box.y, c.box.z);
        // Only the thin box comes here. GetSizeY rounds 0.0004 to 0, while GetExtent, used in the
        // check further down, does not.
        if (c.box.y < 0.001f)
            EXPECT_FLOAT_EQ(trim->GetSizeY(), 0.0f) << c.what << ": shown as 0";
        trim->SetScale(vec3(0, 0, 0), c.factor, true, c.axis);
        EXPECT_FLOAT_EQ(trim->GetScale(), c.applied) << c.what;
        ExpectExtents(*trim, c.after, c.what);
    }
}

TEST(TrimObject, ScalingTheNodeLeavesTheMeshAndScalesAboutThePivot)
{
    auto trim = BoxTrim(10, 20, 30);
    // With false the factor goes to the node and the vertices stay, so the extents still read 10
    // while the bounding box grows. About the pivot x = 10 the near side moves to 10 + (0 - 10) ×
    // 3 = -20 and the far side stays at 10.
    trim->SetScale(vec3(10, 0, 0), 3.0f, false, 0);
    EXPECT_FLOAT_EQ(trim->GetScale(), 3.0f);
    ExpectExtents(*trim, vec3(10, 20, 30), "mesh kept");
    const auto [maximum, minimum] = trim->GetBoundingBox();
    EXPECT_NEAR(minimum.x, -20.0f, 1e-3f);
    EXPECT_NEAR(maximum.x, 10.0f, 1e-3f);
    EXPECT_NEAR(maximum.y, 20.0f, 1e-3f);

    // The mesh scaled about a pivot keeps the pivot where it is.
    auto other = BoxTrim(10, 20, 30);
    // The same pivot rule applied to the vertices: the side at 0 goes to 10 + (0 - 10) × 2 = -10.
    other->ScaleMesh(vec3(10, 0, 0), 2.0f, 0);
    const auto [high, low] = other->GetBoundingBox();
    EXPECT_NEAR(low.x, -10.0f, 1e-3f);
    EXPECT_NEAR(high.x, 10.0f, 1e-3f);
}

TEST(TrimObject, ScalingTheMeshFollowsTheNodesTurnedAxis)
{
    auto trim = BoxTrim(10, 20, 30);
    // The node turns the trim a quarter about z: its local x runs along the
    // world's y.
    mat4 turned = Mat4Identity();
    // Matrices are stored by columns, so elements 0 to 3 say where local x goes, here (0, 1, 0),
    // and elements 4 to 7 where local y goes, here (-1, 0, 0).
    turned[0] = 0.0f;
    turned[1] = 1.0f;
    turned[4] = -1.0f;
    turned[5] = 0.0f;
    trim->GetTransformer3D()->SetLocalMatrix(turned);
    // Axis 0 means the trim's own x. Had the world's x been scaled instead, the local y lying
    // along it would have doubled and the extents would read 10, 40, 30.
    trim->ScaleMesh(vec3(0, 0, 0), 2.0f, 0);
    ExpectExtents(*trim, vec3(20, 20, 30), "local x doubled");
}

TEST(TrimObject, SizesSetInTheDisplayUnitScaleOneAxisOrAllWithTheLock)
{
    auto trim = BoxTrim(10, 20, 30);
    trim->SetSizeX(25.0f);
    ExpectExtents(*trim, vec3(25, 20, 30), "x alone");
    trim->SetLockAspectRatio(true);
    // The ratio is taken from the current size: 50 over 25 is 2, and with the lock on, y goes from
    // 20 to 40 and z from 30 to 60.
    trim->SetSizeX(50.0f);
    ExpectExtents(*trim, vec3(50, 40, 60), "all three doubled");
    // 20000 over 60 would take z past the upper limit, and under the lock the refusal holds for
    // all three axes.
    trim->SetSizeZ(20000.0f);
    ExpectExtents(*trim, vec3(50, 40, 60), "out of range: kept");
    // Setting a size changes the mesh but is not added to the stored factor, unlike a call to
    // SetScale.
    EXPECT_FLOAT_EQ(trim->GetScale(), 1.0f);
}

TEST(TrimObject, ResetPositionStandsTheTrimCentredOnTheFloor)
{
    auto trim = BoxTrim(10, 20, 30);
    trim->GetTransformer3D()->SetLocalMatrix(Mat4Translation(vec3(100, 50, -40)));
    trim->ResetPosition();
    const auto [maximum, minimum] = trim->GetBoundingBox();
    EXPECT_NEAR(minimum.y, 0.0f, 1e-3f);
    // Minimum and maximum add up to 0 exactly when the box is centred on 0, whatever its size. On
    // y the bottom is tested instead, since the trim has to stand on the floor.
    EXPECT_NEAR(minimum.x + maximum.x, 0.0f, 1e-3f);
    EXPECT_NEAR(minimum.z + maximum.z, 0.0f, 1e-3f);
}

// The glue record rides in the node's record; the trim file's form leaves
// out only "mapGlueData".
TEST(TrimObject, RecordRoundTripsWithTheNodeAndItsGlue)
{
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    // Takes up index 0 so that the glued pattern is saved at index 1; an index lost on the way and
    // read as 0 would then find the wrong pattern.
    Pattern first(QuilvanixTest::kSquare);
    Pattern glued(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(glued);
    GlueCloth cloth;
    cloth.patterns.push_back(&first);
    cloth.patterns.push_back(&glued);
    Library::GetInstance()->SetClothController(&cloth);

    auto trim = BoxTrim(10, 20, 30);
    trim->GetTransformer3D()->SetLocalMatrix(Mat4Translation(vec3(20, 60, 8)));
    GlueData previous;
    // The weights add up to 1. Laid on the corners (0, 0), (100, 100) and (0, 100) they give x =
    // 0.2 × 100 = 20 and y = 0.2 × 100 + 0.4 × 100 = 60, the place the trim was just moved to.
    trim->GetTransformer3D()->GlueTo(&glued, 1, vec3(0.4f, 0.2f, 0.4f), previous);
    ASSERT_TRUE(trim->IsGlued());

    KqVariantMap map;
    trim->Save(map, false);
    EXPECT_EQ(Keys(map), (std::set<std::string>{"mapTF3D", "qsTrimName"}));
    // The trim was read from text and so had no name; saving gives it one built from its id and
    // leaves it on the trim, not just in the record.
    EXPECT_EQ(trim->GetTrimName(), QStringLiteral("Trim_%1").arg(trim->GetID())) << "named as it was saved";
    KqVariantMap withoutGlue;
    trim->Save(withoutGlue, true);
    KqVariantMap node, bare;
    ASSERT_TRUE(KqVariantMapGetMap(map, "mapTF3D", node));
    ASSERT_TRUE(KqVariantMapGetMap(withoutGlue, "mapTF3D", bare));
    // Whole key sets are compared, so the form without glue fails here if it drops or adds
    // anything else.
    std::set<std::string> expected = Keys(node);
    expected.erase("mapGlueData");
    EXPECT_EQ(Keys(bare), expected);

    // Read into a garment whose patterns start one place later.
    Pattern before(QuilvanixTest::kSquare);
    Pattern readFirst(QuilvanixTest::kSquare);
    Pattern readGlued(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(readGlued);
    PatternList loaded;
    for (Pattern* pattern : {&before, &readFirst, &readGlued})
        loaded.push_back(pattern);
    // The cloth must list the newly read patterns as well, or the trim would be glued to a pattern
    // the controller does not know.
    cloth.patterns = loaded;
    TrimObject read;
    // The offset of 1 is added to the saved index 1, which leads to index 2, readGlued. The
    // triangle index counts within its pattern and is not shifted.
    ASSERT_TRUE(read.Load(map, &loaded, 1, QString()));
    EXPECT_EQ(read.GetTrimName(), trim->GetTrimName());
    ASSERT_NE(read.GetTrimShape(), nullptr);
    EXPECT_TRUE(Listed(read.GetTrimShape()));
    ExpectExtents(read, vec3(10, 20, 30), "read");
    EXPECT_TRUE(read.IsGlued());
    EXPECT_EQ(read.GetGluedPattern(), &readGlued);
    EXPECT_EQ(read.GetTransformer3D()->iGluedPatternTriangleIndex, 1);
    EXPECT_NEAR(read.GetTransformer3D()->GetWorldPosition().y, 60.0f, 1e-3f);

    // An index past the list reads as not glued.
    TrimObject past;
    // 1 + 5 gives 6 in a list of three. The load still succeeds; only the glue is dropped.
    ASSERT_TRUE(past.Load(map, &loaded, 5, QString()));
    EXPECT_FALSE(past.IsGlued());
    Library::GetInstance()->SetClothController(nullptr);
}

TEST(TrimObject, RecordsWithoutNameOrNodeOrShapeLoadAsFarAsTheyGo)
{
    TrimObject nameless;
    KqVariantMap empty;
    // An empty record is accepted, and no pattern list is needed as there is no glue to resolve.
    // The trim just gets a name from its id.
    EXPECT_TRUE(nameless.Load(empty, nullptr, 0, QString()));
    EXPECT_EQ(nameless.GetTrimName(), QStringLiteral("Trim_%1").arg(nameless.GetID()));
    EXPECT_EQ(nameless.GetTrimShape(), nullptr);
    EXPECT_EQ(nameless.GetTransformer3D(), nullptr);

    // A node record whose render shapes are gone is refused, and the node
    // read for it leaves nothing behind.
    auto trim = BoxTrim(10, 20, 30);
    trim->SetTrimName(QStringLiteral("Bow"));
    KqVariantMap map, node;
    trim->Save(map, false);
    ASSERT_TRUE(KqVariantMapGetMap(map, "mapTF3D", node));
    KqVariantMapRemove(node, "listMatShape");
    // The old entry is taken out before the edited node goes in, so the record holds one node and
    // it is the one without shapes.
    KqVariantMapRemove(map, "mapTF3D");
    KqVariantMapInsert(map, "mapTF3D", KqVariantFromMap(node));
    // Counted while trim is still alive, so its shape is in both numbers and a difference could
    // come only from the failed load.
    const size_t shapes = Library::GetInstance()->GetMaterialShapes().size();
    TrimObject broken;
    EXPECT_FALSE(broken.Load(map, nullptr, 0, QString()));
    EXPECT_EQ(broken.GetTrimShape(), nullptr);
    EXPECT_EQ(Library::GetInstance()->GetMaterialShapes().size(), shapes);
}

// After a step the glued trims ride on their triangles; one whose triangle
// is gone stays where it is.
TEST(TrimObject, GluedTrimsFollowTheirClothTriangle)
{
    Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
    Pattern pattern(QuilvanixTest::kSquare);
    QuilvanixTest::GiveSquareMesh(pattern);
    GlueCloth cloth;
    cloth.patterns.push_back(&pattern);
    Library::GetInstance()->SetClothController(&cloth);

    auto riding = BoxTrim(4, 4, 4);
    auto lost = BoxTrim(4, 4, 4);
    for (TrimObject* trim : {riding.get(), lost.get()}) {
        trim->GetTransformer3D()->SetLocalMatrix(Mat4Translation(vec3(20, 60, 8)));
        GlueData previous;
        trim->GetTransformer3D()->GlueTo(&pattern, 1, vec3(0.4f, 0.2f, 0.4f), previous);
    }
    // Breaks the glue by the triangle alone; the pattern stays in the cloth's list, so the index
    // by itself has to make IsGlued answer false.
    lost->GetTransformer3D()->iGluedPatternTriangleIndex = -1;
    EXPECT_FALSE(lost->IsGlued());

    std::vector<vec3> moved;
    // Raises the cloth from z = 5 to 45. The trim was glued at z = 8, 3 above its triangle, and
    // must keep that distance: 45 + 3 = 48.
    for (const vec3& p : {vec3(0, 0, 5), vec3(100, 0, 5), vec3(100, 100, 5), vec3(0, 100, 5)})
        moved.push_back(vec3(p.x, p.y, p.z + 40.0f));
    pattern.SetPositions(moved);
    // The null entry checks that a gap in the list is passed over.
    FollowGluedTrims({riding.get(), lost.get(), nullptr});
    EXPECT_NEAR(riding->GetTransformer3D()->GetWorldPosition().z, 48.0f, 1e-3f);
    EXPECT_NEAR(riding->GetTransformer3D()->GetWorldPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(lost->GetTransformer3D()->GetWorldPosition().z, 8.0f, 1e-3f);
    // The cloth is a local and the library outlives it, so the pointer is cleared before the test
    // ends.
    Library::GetInstance()->SetClothController(nullptr);
}
