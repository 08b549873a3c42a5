/*
 * Checks how a tree of 3D nodes is written to a value map and read back. Save nests the records of
 * children and render shapes, and LoadTree calls Load with neutral arguments while the two ID maps
 * collect what was restored. Tests either save a tree built in memory or put a record together by
 * hand with wrong kinds, missing types or deep nesting. Nodes made on the heap are released
 * through DeleteChildren on a root that lives on the stack. The joint kind has to be in the
 * registry before joint records can be restored, which the fixture sees to.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Element/ElementKindRegistry.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "support/WarningCapture.h"

using namespace Quilvane;

namespace {

// A joint stand-in with one key of its own, made for type code 4 when the
// avatar layer has not registered its joint.
class RecordJoint : public Transformer3D {
public:
    // The type set here is the one under which the fixture registers this class, so a saved joint
    // record leads back to it.
    RecordJoint() { SetType(ELEMENT_JOINT); }
    void Save(KqVariantMap& map) override
    {
        // The joint adds its own key and leaves the rest to the base. Load mirrors this, so both
        // sides must use the same key.
        KqVariantMapInsert(map, "fJointLength", KqVariantFromFloat(length));
        Transformer3D::Save(map);
    }
    void Load(const KqVariantMap& map, unsigned int version, const KqVariantMap& passThrough, Transformer3DIdMap& idMap,
              ShapeIdMap& shapeMap, const PatternList* patterns, int offset, const QString& path) override
    {
        KqVariantMapGetFloat(map, "fJointLength", length);
        Transformer3D::Load(map, version, passThrough, idMap, shapeMap, patterns, offset, path);
    }
    float length = 0.0f;
};

// IDs differ between a tree and its loaded copy: every "uiID" goes.
KqVariant WithoutIds(const KqVariant& value);

// Works together with the overload for single values: this one walks the entries of a map, the
// other opens nested maps and lists and comes back here. IDs are thus removed at any depth.
KqVariantMap WithoutIds(const KqVariantMap& map)
{
    KqVariantMap out;
    for (const auto& [key, value] : map.GetEntries()) {
        if (key != "uiID")
            KqVariantMapInsert(out, key, WithoutIds(value));
    }
    return out;
}

KqVariant WithoutIds(const KqVariant& value)
{
    KqVariantMap map;
    KqVariantArray list;
    // A value that is neither a map nor a list falls through to the end and is returned as it is.
    if (value.Kind() == KQVARIANT_MAP && value.toMap(map))
        return KqVariantFromMap(WithoutIds(map));
    if (value.Kind() == KQVARIANT_LIST && value.toList(list)) {
        // The list is a local one filled by toList, so its entries can be replaced in place.
        for (KqVariant& entry : list)
            entry = WithoutIds(entry);
        return KqVariantFromList(list);
    }
    return value;
}

// Builds the least that is saved as a render shape: a MatShape with geometry and one MatMesh with
// a material. Shape, material and geometry are also entered in the Library's lists, and the tests
// do not delete them themselves.
MatShape* NewRenderShape(const QString& name)
{
    auto* shape = new MatShape();
    shape->SetName(name);
    auto* geometry = new Shape();
    shape->SetShape(geometry);
    auto* material = new Material();
    shape->AddMatMesh(new MatMesh(shape, nullptr, material));
    Library::GetInstance()->GetShapes().push_back(geometry);
    Library::GetInstance()->GetMaterials().push_back(material);
    Library::GetInstance()->GetMaterialShapes().push_back(shape);
    return shape;
}

void LoadTree(Transformer3D& into, const KqVariantMap& record, Transformer3DIdMap& ids, ShapeIdMap& shapes,
              const PatternList* patterns = nullptr, int offset = 0)
{
    // The tests share version 0, an empty pass-through map and an empty path; what varies is the
    // record, the ID maps and the pattern list with its offset.
    into.Load(record, 0, KqVariantMap(), ids, shapes, patterns, offset, QString());
}

class Transformer3DRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& registry = ElementKindRegistry::GetInstance();
        // The registry outlives a single test, so the kind is registered just once, and a joint
        // class that is already there is left in place.
        if (!registry.HasElementKind({ELEMENT_JOINT, {}}))
            registry.RegisterElementKind<RecordJoint>({ELEMENT_JOINT, {}});
    }
};

TEST_F(Transformer3DRecord, TreeWithShapesRoundTripsEqual)
{
    Transformer3D root(QStringLiteral("Root"));
    root.SetLocalMatrix(Mat4Translation(vec3(1.0f, 2.0f, 3.0f)));
    root.SetEnableExportOBJ(false);
    root.SetTransformerShapeRender(true);
    root.AddSceneObject(NewRenderShape(QStringLiteral("Body")));
    // Made through the registry, so the test works with whichever joint class is registered. The
    // released pointer is handed to the tree by AddChild and freed by DeleteChildren at the end.
    auto* joint = static_cast<Transformer3D*>(
        ElementKindRegistry::GetInstance().Create<Transformer3D>({ELEMENT_JOINT, {}}).release());
    joint->SetName(QStringLiteral("Pelvis"));
    root.AddChild(joint);
    auto* accessory = new Transformer3D(QStringLiteral("Hair"));
    accessory->SetAccessory(true);
    accessory->SetAccessoryPart(1);
    accessory->SetLocalMatrix(Mat4Translation(vec3(0.0f, 1600.0f, 0.0f)));
    accessory->AddSceneObject(NewRenderShape(QStringLiteral("HairMesh")));
    // Gives the animation state values of its own before the tree is saved.
    accessory->OfferAnimationMatrix(0, Mat4Identity(), true, 2, 0.5f);
    joint->AddChild(accessory);
    // World matrices are brought up to date before this save, and again on the loaded tree before
    // its own, so that the two records can be compared.
    root.UpdateWorldMatrix();

    KqVariantMap record;
    root.Save(record);
    // Without a pattern of the cloth the glue is saved as not glued.
    KqVariantMap glue;
    int patternIndex = 0;
    ASSERT_TRUE(KqVariantMapGetMap(record, "mapGlueData", glue));
    ASSERT_TRUE(KqVariantMapGetInt(glue, "iPatternIndex", patternIndex));
    // An index of -1 stands for no pattern.
    EXPECT_EQ(patternIndex, -1);

    // The render shape's record carries its meshes with their materials.
    KqVariantArray shapeRecords, meshRecords;
    KqVariantMap shapeRecord, meshRecord;
    ASSERT_TRUE(KqVariantMapGetList(record, "listMatShape", shapeRecords));
    ASSERT_EQ(shapeRecords.size(), 1u);
    ASSERT_TRUE(shapeRecords[0].toMap(shapeRecord));
    ASSERT_TRUE(KqVariantMapGetList(shapeRecord, "listMatMesh", meshRecords));
    ASSERT_EQ(meshRecords.size(), 1u);
    ASSERT_TRUE(meshRecords[0].toMap(meshRecord));
    EXPECT_TRUE(KqVariantMapContains(meshRecord, "mapMaterial"));

    Transformer3D loaded;
    Transformer3DIdMap ids;
    ShapeIdMap shapes;
    LoadTree(loaded, record, ids, shapes);
    loaded.UpdateWorldMatrix();
    // One entry for "Body" at the root and one for "HairMesh" at the accessory.
    EXPECT_EQ(shapes.size(), 2u);

    ASSERT_EQ(loaded.GetChildren().size(), 1u);
    Transformer3D* loadedJoint = loaded.GetChild3D(0);
    ASSERT_NE(loadedJoint, nullptr);
    EXPECT_EQ(loadedJoint->GetType(), ELEMENT_JOINT);
    Transformer3D* loadedAccessory = loadedJoint->GetChild3D(0);
    ASSERT_NE(loadedAccessory, nullptr);
    EXPECT_TRUE(loadedAccessory->IsAccessory());
    EXPECT_EQ(loadedAccessory->GetAccessoryPart(), 1);
    // The root's y of 2 and the accessory's 1600 add up, as the joint between them has no shift.
    EXPECT_FLOAT_EQ(loadedAccessory->GetWorldPosition().y, 1602.0f);
    EXPECT_EQ(loadedAccessory->GetSceneObjects().size(), 1u);
    EXPECT_EQ(loadedAccessory->GetSceneObjects()[0]->GetName(), QStringLiteral("HairMesh"));
    // Saved IDs resolve to the new nodes; each copy keeps the saved self ID.
    EXPECT_EQ(ids.at(root.GetID()), &loaded);
    EXPECT_EQ(ids.at(joint->GetID()), loadedJoint);
    EXPECT_EQ(ids.at(accessory->GetID()), loadedAccessory);
    EXPECT_EQ(ids.size(), 3u);

    KqVariantMap again;
    loaded.Save(again);
    // Comparing a second save with the first covers every saved field at once, including those not
    // checked one by one above.
    EXPECT_TRUE(WithoutIds(again) == WithoutIds(record));

    // The children were made with new, while both roots are locals, so just the children are
    // deleted.
    root.DeleteChildren();
    loaded.DeleteChildren();
}

TEST_F(Transformer3DRecord, SkipsWhatCannotBeRestored)
{
    Transformer3D root;
    // A render shape without geometry is not written; another scene object
    // is written but not read back.
    auto* empty = new MatShape();
    // It has no geometry, which is why the list of shapes in the root's record is expected to be
    // empty.
    Library::GetInstance()->GetMaterialShapes().push_back(empty);
    root.AddSceneObject(empty);
    Transformer3D other;
    other.SetType(ELEMENT_LIGHT);
    Transformer3D holder;
    // A node that is not a render shape can be a scene object too. It is counted in the saved list
    // but gives no scene object on loading.
    holder.AddSceneObject(&other);
    auto* light = new Transformer3D();
    light->SetType(ELEMENT_LIGHT);
    root.AddChild(light);

    KqVariantMap record;
    root.Save(record);
    KqVariantArray shapes;
    ASSERT_TRUE(KqVariantMapGetList(record, "listMatShape", shapes));
    EXPECT_TRUE(shapes.empty());
    KqVariantMap holderRecord;
    holder.Save(holderRecord);
    ASSERT_TRUE(KqVariantMapGetList(holderRecord, "listMatShape", shapes));
    EXPECT_EQ(shapes.size(), 1u);

    Transformer3D loaded;
    Transformer3DIdMap ids;
    ShapeIdMap shapeIds;
    LoadTree(loaded, record, ids, shapeIds);
    ASSERT_EQ(loaded.GetChildren().size(), 1u);
    // A light's record comes back as a plain node.
    EXPECT_EQ(loaded.GetChild3D(0)->GetType(), ELEMENT_TRANSFORMER);
    Transformer3D loadedHolder;
    LoadTree(loadedHolder, holderRecord, ids, shapeIds);
    EXPECT_TRUE(loadedHolder.GetSceneObjects().empty());

    // The scene object is a local variable, so the holder lets go of it before either of them is
    // destroyed.
    holder.DetachSceneObjects();
    root.DeleteChildren();
    loaded.DeleteChildren();
}

TEST_F(Transformer3DRecord, TheRootOfARecordNeverTakesTheAccessoryFlag)
{
    Transformer3D root(QStringLiteral("Avatar"));
    // Both the root and its child carry the flag, so the test can show that loading treats the two
    // differently.
    root.SetAccessory(true);
    auto* hair = new Transformer3D(QStringLiteral("Hair"));
    hair->SetAccessory(true);
    root.AddChild(hair);
    KqVariantMap record;
    root.Save(record);
    // The record holds its own data and can be loaded after the nodes it came from are gone.
    root.DeleteChildren();

    // Set up before the load, which is when the warning about the root is given.
    QuilvanixTest::WarningCapture warnings;
    Transformer3D loaded;
    Transformer3DIdMap ids;
    ShapeIdMap shapes;
    LoadTree(loaded, record, ids, shapes);
    EXPECT_FALSE(loaded.IsAccessory());
    EXPECT_TRUE(warnings.Contains(QStringLiteral("accessory flag on the root")));
    ASSERT_EQ(loaded.GetChildren().size(), 1u);
    EXPECT_TRUE(loaded.GetChild3D(0)->IsAccessory());
    loaded.DeleteChildren();
}

TEST_F(Transformer3DRecord, BadValuesLeaveFields)
{
    // The node starts with a shift of 5 and accessory part 2, values that differ from a new node's
    // or from the record's, so a field that was overwritten would show.
    const mat4 kept = Mat4Translation(vec3(5.0f, 0.0f, 0.0f));
    mat4 notFinite = Mat4Identity();
    notFinite[12] = std::numeric_limits<float>::quiet_NaN();

    KqVariantMap record;
    // From here on the keys are valid and the values are not: a NaN in a matrix, a number for a
    // matrix, an infinite time, a number for a flag and a word for a number.
    KqVariantMapInsert(record, "m4Matrix", KqVariantFromMat4(notFinite));
    KqVariantMapInsert(record, "m4LtoW", KqVariantFromInt(7));
    KqVariantMapInsert(record, "fAMClosestTime", KqVariantFromFloat(std::numeric_limits<float>::infinity()));
    KqVariantMapInsert(record, "bAccessory", KqVariantFromInt(1));
    KqVariantMapInsert(record, "enAccessoryPart", KqVariantFromString("hair"));
    KqVariantArray children;
    KqVariantMap badType;
    // The type is a word instead of a number. The child is still created, but as a plain node.
    KqVariantMapInsert(badType, "enElementType", KqVariantFromString("joint"));
    children.push_back(KqVariantFromMap(badType));
    KqVariantMapInsert(record, "listChildrenTransformer3D", KqVariantFromList(children));
    KqVariantArray shapes;
    KqVariantMap noType;
    // A shape record without a type is dropped, unlike a child record, which becomes a plain node.
    KqVariantMapInsert(noType, "enRenderMode", KqVariantFromInt(6913));
    shapes.push_back(KqVariantFromMap(noType));
    KqVariantMapInsert(record, "listMatShape", KqVariantFromList(shapes));

    Transformer3D node;
    node.SetLocalMatrix(kept);
    node.SetAccessoryPart(2);
    Transformer3DIdMap ids;
    ShapeIdMap shapeIds;
    LoadTree(node, record, ids, shapeIds);
    EXPECT_FLOAT_EQ(node.GetLocalMatrix()[12], 5.0f);
    EXPECT_FLOAT_EQ(node.GetWorldMatrix()[12], 5.0f);
    EXPECT_FALSE(node.IsAccessory());
    EXPECT_EQ(node.GetAccessoryPart(), 2);
    // A map without a readable type: a plain node.
    ASSERT_EQ(node.GetChildren().size(), 1u);
    EXPECT_EQ(node.GetChild3D(0)->GetType(), ELEMENT_TRANSFORMER);
    EXPECT_TRUE(node.GetSceneObjects().empty());
    // None of the records has an ID, so nothing is entered in the map.
    EXPECT_TRUE(ids.empty());

    // Entries that are not maps are skipped.
    KqVariantMap numbers;
    const KqVariantArray values{KqVariantFromInt(3), KqVariantFromInt(4)};
    KqVariantMapInsert(numbers, "listChildrenTransformer3D", KqVariantFromList(values));
    KqVariantMapInsert(numbers, "listMatShape", KqVariantFromList(values));
    // Loading into the same node again keeps the child from the first load, and the two numbers
    // add none, so the count stays at 1.
    LoadTree(node, numbers, ids, shapeIds);
    EXPECT_EQ(node.GetChildren().size(), 1u);
    EXPECT_TRUE(node.GetSceneObjects().empty());
    node.DeleteChildren();
}

TEST_F(Transformer3DRecord, GluePatternIndexCountsFromTheOffset)
{
    // The pattern list holds raw pointers, so this vector keeps the shapes alive while the rows
    // run.
    std::vector<std::unique_ptr<Shape2D>> owned;
    PatternList patterns;
    for (int i = 0; i < 6; ++i) {
        owned.push_back(std::make_unique<Shape2D>());
        patterns.push_back(owned.back().get());
    }
    struct Row {
        int index;
        int offset;
        unsigned int expected;
    };
    const Row rows[] = {
        {2, 3, owned[5]->GetID()},
        {3, 3, 0}, // past the list
        {-1, 0, 0}, // not glued
        {0, -1, 0}, // a negative offset names nothing
    };
    for (const Row& row : rows) {
        KqVariantMap glue;
        KqVariantMapInsert(glue, "iPatternIndex", KqVariantFromInt(row.index));
        KqVariantMapInsert(glue, "iGluedPatternTriangleIndex", KqVariantFromInt(17));
        KqVariantMap record;
        KqVariantMapInsert(record, "mapGlueData", KqVariantFromMap(glue));
        Transformer3D node;
        // Starting from 99 shows that an index without a pattern sets the ID to 0 and does not
        // just leave the old value.
        node.patternID = 99;
        Transformer3DIdMap ids;
        ShapeIdMap shapeIds;
        LoadTree(node, record, ids, shapeIds, &patterns, row.offset);
        EXPECT_EQ(node.patternID, row.expected) << row.index << " from " << row.offset;
        // The triangle index is taken over even when no pattern is found.
        EXPECT_EQ(node.iGluedPatternTriangleIndex, 17);
    }
}

TEST_F(Transformer3DRecord, DeepNestingIsCut)
{
    // Each level is one child record holding the next.
    KqVariantMap record;
    // Each round wraps the record so far in a new one, so 400 rounds around the empty record give
    // 401 levels.
    for (int level = 0; level < 400; ++level) {
        KqVariantMap outer;
        KqVariantArray list;
        list.push_back(KqVariantFromMap(record));
        KqVariantMapInsert(outer, "listChildrenTransformer3D", KqVariantFromList(list));
        record = outer;
    }
    Transformer3D root;
    Transformer3DIdMap ids;
    ShapeIdMap shapeIds;
    LoadTree(root, record, ids, shapeIds);
    std::vector<Transformer3D*> nodes;
    root.CollectSubtree(nodes);
    // The root counts too, so 255 levels below it are restored and the deeper ones are dropped
    // without failing the load.
    EXPECT_EQ(nodes.size(), 256u);
    root.DeleteChildren();
}

// A process status field in kB ("VmRSS", "VmHWM"); -1 when absent.
long StatusKilobytes(const char* field)
{
    // Linux gives the memory figures of the running process here as text. On a system without this
    // file the result is -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon must follow the name directly, so a longer field name with the same beginning
        // does not match. From "VmRSS:   1234 kB" the part after the colon is trimmed and cut at
        // the blank, which leaves 1234.
        if (line.startsWith(field) && line.size() > qsizetype(std::strlen(field)) && line[std::strlen(field)] == ':')
            return line.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ').front().toLong();
    }
    return -1;
}

TEST_F(Transformer3DRecord, ADeepRecordIsReadInLittleMoreMemoryThanItsOwnBytes)
{
    // 200 levels over a leaf of 1 MiB: a reader that copies each level's
    // subtree holds hundreds of MiB at the deepest level.
    constexpr int kLevels = 200;
    const std::vector<char> padding(size_t(1) << 20, 'p');
    KqVariantMap record;
    KqVariantMapInsert(record, "baPadding", KqVariantFromByteArray(padding.data(), padding.size()));
    for (int level = 0; level < kLevels; ++level) {
        KqVariantMap outer;
        KqVariantMapInsert(outer, "listChildrenTransformer3D", KqVariantFromList({KqVariantFromMap(record)}));
        // Moving hands over the nested record instead of copying it, padding included, in each
        // round.
        record = std::move(outer);
    }
    // Writing 5 there starts the peak resident size afresh.
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    // Where the peak cannot be reset, an earlier and higher peak would make the figure
    // meaningless, so the test is skipped.
    if (!peak.open(QIODevice::WriteOnly) || peak.write("5") != 1 || !peak.flush())
        GTEST_SKIP() << "the peak resident size cannot be reset here";
    peak.close();
    // Measured after the record is built, so its own memory is part of the starting value and not
    // of the growth.
    const long before = StatusKilobytes("VmRSS");
    ASSERT_GT(before, 0);

    Transformer3D root;
    Transformer3DIdMap ids;
    ShapeIdMap shapeIds;
    LoadTree(root, record, ids, shapeIds);
    // The peak is used, not the size after loading, because copies held during the descent are
    // freed again by the time Load returns.
    const long grown = StatusKilobytes("VmHWM") - before;
    std::vector<Transformer3D*> nodes;
    root.CollectSubtree(nodes);
    // 200 wrapping levels and the leaf make 201 nodes, which shows that the reader went all the
    // way down to the padding.
    EXPECT_EQ(nodes.size(), size_t(kLevels) + 1);
    // The limit is 48 MiB. One copy of the 1 MiB leaf held at each of 200 levels would need about
    // 200 MiB, so the gap leaves room for the nodes themselves and for the allocator.
    EXPECT_LT(grown, 48 * 1024) << "peak growth in kB over a record of 1 MiB";
    root.DeleteChildren();
}

} // namespace
