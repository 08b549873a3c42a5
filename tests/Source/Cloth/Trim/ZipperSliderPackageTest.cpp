/*
 * Checks a zipper slider made of two packages, a body and a puller that hangs from the body's
 * marker, through loading, resizing, turning, saving and reading back. Loading gives each part a
 * mesh under its own node, with the puller's node below the slider's and standing at the pivot, so
 * the tests compare both the raw mesh coordinates and the vertices as placed by the nodes. Size
 * acts on the meshes and the pivot together, while turning acts on the nodes alone. Failed loads
 * and refused records must leave no half-made parts, no stray shapes in the Library and no change
 * to parts already loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"
#include "support/VectorExpect.h"
#include "support/ZipperPackages.h"

using namespace Quilvane;
using QuilvanixTest::ExpectNear;
using QuilvanixTest::Messages;

namespace {

// A positive angle turns the x axis towards the y axis: a quarter turn takes (-4.5, 0) to (0,
// -4.5).
mat4 TurnZ(float angle)
{
    mat4 m = Mat4Identity();
    Mat4SetRotationAxisAngle(m, angle, vec3(0, 0, 1));
    return m;
}

// The shape's first vertex, placed by its node.
vec3 FirstWorldVertex(const MatShape* shape)
{
    // GetWorldPositions writes into the caller's buffer, so it is sized to the vertex count first.
    // With an empty shape, at(0) throws instead of reading past the end.
    std::vector<vec3> positions(shape->GetVertexCount());
    shape->GetWorldPositions(positions.data());
    return positions.at(0);
}

// The largest coordinate of the shape's own (unplaced) vertices.
float LargestCoordinate(const MatShape* shape)
{
    // Reads the flat x, y, z array directly, three floats per vertex. A scale held only in the
    // node would not show here, which is how the tests tell that the mesh itself was resized.
    const float* p = shape->GetShape()->GetPositionData();
    float largest = 0.0f;
    for (uint32_t i = 0; i < 3 * shape->GetShape()->GetVertexCount(); ++i)
        largest = std::max(largest, std::fabs(p[i]));
    return largest;
}

// Used as a difference around a load, so folders that were there earlier do not matter.
int WorkFolderCount()
{
    return static_cast<int>(QDir(GetProcessDataFolder(true)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Each test gets a fresh temporary folder with one slider and one puller package in it.
class ZipperSliderPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sliderPath = dir.filePath("Slider_01.zsd");
        pullerPath = dir.filePath("Puller_01.zpl");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its packages.
        ASSERT_TRUE(QuilvanixTest::WriteZipperPackage(sliderPath, true, QuilvanixTest::SliderEntries()));
        ASSERT_TRUE(QuilvanixTest::WriteZipperPackage(pullerPath, false, QuilvanixTest::PullerEntries()));
    }

    std::unique_ptr<ZipperSlider> LoadedSlider()
    {
        auto slider = std::make_unique<ZipperSlider>();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(slider->LoadPackages(sliderPath, pullerPath));
        return slider;
    }

    QTemporaryDir dir;
    QString sliderPath;
    QString pullerPath;
};

} // namespace

TEST_F(ZipperSliderPackageTest, PackagesGiveMeshesAtTheSizesScaleWithThePullerOnItsMarker)
{
    // Taken before loading, so that the folders kept by the slider can be counted exactly further
    // down.
    const int before = WorkFolderCount();
    std::unique_ptr<ZipperSlider> slider = LoadedSlider();
    ASSERT_NE(slider->GetSliderShape(), nullptr);
    ASSERT_NE(slider->GetPullerShape(), nullptr);
    // The shape names carry the slider's ID, so they are built from it here instead of being fixed
    // texts.
    const QString id = QString::number(slider->GetID());
    EXPECT_EQ(slider->GetSliderShape()->GetName(), "ZipperSlider_" + id);
    EXPECT_EQ(slider->GetPullerShape()->GetName(), "ZipperPuller_" + id);
    EXPECT_EQ(slider->GetSize(), 90.0f);
    EXPECT_EQ(slider->GetSizePresetIndex(), 2);

    // Size 90 reads at scale 9; the marker quad is no part of the mesh.
    EXPECT_EQ(slider->GetSliderShape()->GetShape()->GetVertexCount(), 4u);
    EXPECT_FLOAT_EQ(LargestCoordinate(slider->GetSliderShape()), 9.0f);
    // At scale 9 the pivot (13.5, 22.5) stands for (1.5, 2.5) in the package's own units. The
    // puller's node is at that pivot, and its mesh is stored relative to it: the first vertex lies
    // 4.5 to the left, which is 0.5 × 9.
    ExpectNear(slider->GetPullerPosition(), vec3(13.5f, 22.5f, 0.0f));
    ExpectNear(slider->GetPullerNode()->GetWorldPosition(), vec3(13.5f, 22.5f, 0.0f));
    ExpectNear(FirstWorldVertex(slider->GetPullerShape()), vec3(13.5f - 4.5f, 22.5f, 0.0f));

    EXPECT_EQ(slider->GetSliderThumbnail().size(), QSize(4, 4));
    EXPECT_EQ(slider->GetPullerThumbnail().size(), QSize(3, 3));
    EXPECT_EQ(QFileInfo(slider->GetSliderImageName()).fileName(), "Slider_01.png");
    EXPECT_TRUE(QFileInfo(slider->GetSliderImageName()).isFile()) << "kept for the document";
    EXPECT_TRUE(QFileInfo(slider->GetPullerImageName()).isFile());
    // The extractions went; what stays are the kept images and texture.
    EXPECT_EQ(WorkFolderCount(), before + 3);

    // Every mesh shows its list's material, white, with the package texture.
    Material* body = slider->GetSliderShape()->GetMatMeshAt(0)->GetMaterial();
    // Compares addresses: the mesh must use the very material in the slider's list, so that a
    // change to the list entry shows on the mesh.
    EXPECT_EQ(body, slider->GetSliderMaterial(0));
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetBaseColorTexture(), nullptr);
    EXPECT_EQ(slider->GetPullerShape()->GetMatMeshAt(0)->GetMaterial(), slider->GetPullerMaterial(0));
    EXPECT_EQ(slider->GetPullerMaterial(0)->GetBaseColorTexture(), nullptr) << "the puller names no texture";
    EXPECT_TRUE(slider->GetSliderShape()->GetMatMeshAt(0)->IsSelected()) << "a loaded part selects the slider";
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(ZipperSliderPackageTest, ResizingScalesBothMeshesAndThePivotBySizeOverOldSize)
{
    std::unique_ptr<ZipperSlider> slider = LoadedSlider();
    const vec3 pullerVertex = FirstWorldVertex(slider->GetPullerShape());

    // The factor is 175 / 90, about 1.944. The largest coordinate goes from 9 to 17.5 and the
    // pivot from (13.5, 22.5) to (26.25, 43.75).
    slider->SetSize(6, ZipperSlider::GetPresetSize(6));
    const float f = 175.0f / 90.0f;
    EXPECT_EQ(slider->GetSize(), 175.0f);
    EXPECT_EQ(slider->GetSizePresetIndex(), 6);
    EXPECT_NEAR(LargestCoordinate(slider->GetSliderShape()), 9.0f * f, 1e-4f);
    ExpectNear(slider->GetPullerPosition(), vec3(13.5f * f, 22.5f * f, 0.0f), 1e-4f);
    ExpectNear(slider->GetPullerNode()->GetWorldPosition(), vec3(13.5f * f, 22.5f * f, 0.0f), 1e-4f);
    // Mesh and pivot grow by the same factor, so a placed vertex simply scales about the origin:
    // (9, 22.5) becomes (17.5, 43.75). Scaling only one of the two would pull the puller off its
    // marker.
    ExpectNear(FirstWorldVertex(slider->GetPullerShape()), pullerVertex * f, 1e-4f);

    // The same size again only stores the index.
    slider->SetSize(0, 175.0f);
    EXPECT_EQ(slider->GetSizePresetIndex(), 0);
    EXPECT_NEAR(LargestCoordinate(slider->GetSliderShape()), 9.0f * f, 1e-4f);
}

TEST(ZipperSliderSizes, TheSizeBoxIndexNamesTheLibrarysEntryBeforeIt)
{
    // Only indices 2 to 6 name a size; 0, 1 and 7 give 0.
    const std::pair<int, float> table[] = {{0, 0.0f},   {1, 0.0f},   {2, 90.0f},  {3, 110.0f},
                                           {4, 130.0f}, {5, 155.0f}, {6, 175.0f}, {7, 0.0f}};
    for (const auto& [index, size] : table)
        EXPECT_EQ(ZipperSlider::GetPresetSize(index), size) << index;
}

TEST_F(ZipperSliderPackageTest, APackageThatDoesNotReadLeavesThePartAsItWas)
{
    std::unique_ptr<ZipperSlider> slider = LoadedSlider();
    // Kept as an address, so that a puller rebuilt with equal content would still be noticed as a
    // replacement.
    MatShape* puller = slider->GetPullerShape();
    const QString image = slider->GetPullerImageName();
    Messages().Reset();

    EXPECT_FALSE(slider->LoadPullerPackage(dir.filePath("missing.zpl")));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().errorCode, "E12013");

    Messages().Reset();
    // This package opens well but holds no mesh, which makes the load fail without a message.
    const QString noMesh = dir.filePath("noMesh.zpl");
    ASSERT_TRUE(QuilvanixTest::WriteZipperPackage(noMesh, false, {{"a.png", QuilvanixTest::PngBytes()}}));
    EXPECT_FALSE(slider->LoadPullerPackage(noMesh));
    EXPECT_EQ(Messages().Count(), 0) << "silently";

    // With an image and an OBJ entry the package itself is valid. The failure comes later, when
    // the mesh turns out to have a vertex but no face, and it is reported with a different text.
    // The count of 1 relies on the previous case having left the recorder empty.
    const QString noFaces = dir.filePath("noFaces.zpl");
    ASSERT_TRUE(QuilvanixTest::WriteZipperPackage(noFaces, false,
                                                  {{"b.png", QuilvanixTest::PngBytes()}, {"b.obj", "v 0 0 0\n"}}));
    EXPECT_FALSE(slider->LoadPullerPackage(noFaces));
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, "Failed to load OBJ.");

    EXPECT_EQ(slider->GetPullerShape(), puller);
    EXPECT_EQ(slider->GetPullerImageName(), image);

    // The slider is tried first; a failed slider leaves the puller unread.
    ZipperSlider fresh;
    EXPECT_FALSE(fresh.LoadPackages(dir.filePath("missing.zsd"), pullerPath));
    EXPECT_EQ(fresh.GetPullerShape(), nullptr);
}

TEST_F(ZipperSliderPackageTest, TheRecordReadsBackInBothFormsAndSavingLeavesThePullerInPlace)
{
    std::unique_ptr<ZipperSlider> slider = LoadedSlider();
    // A size other than the 90 a loaded slider starts with, so a reader that ignored the stored
    // size would be caught.
    slider->SetSize(4, 130.0f);
    slider->SetNormalVector(vec3(0, 1, 0));
    slider->SetSliderShapePresetIndex(3);
    // Taken before saving, both to show that Save leaves the puller where it was and as the
    // reference for the two reads.
    const vec3 pullerVertex = FirstWorldVertex(slider->GetPullerShape());
    const vec3 pivot = slider->GetPullerPosition();

    KqVariantMap map;
    slider->Save(map);
    // The tolerance is 0: the puller must be in exactly the same place after Save, without even a
    // rounding difference.
    ExpectNear(FirstWorldVertex(slider->GetPullerShape()), pullerVertex, 0.0f);
    QString stored;
    ASSERT_TRUE(GetValueMapString(map, "strSliderImageName", stored));
    EXPECT_EQ(stored, "Slider_01.png") << "the file name only";
    unsigned int pullerIndex = 0;
    // In the older form the shapes sit in one list and this index tells which of them is the
    // puller; the body comes before it.
    ASSERT_TRUE(KqVariantMapGetUInt(map, "uiPullerIndex", pullerIndex));
    EXPECT_EQ(pullerIndex, 1u);

    // The document folder holds the slider's image but not the puller's.
    QTemporaryDir project;
    ASSERT_TRUE(QFile::copy(slider->GetSliderImageName(), project.filePath("Slider_01.png")));
    // Run on both record forms, which must give the same slider. A fatal assertion leaves only
    // this lambda, and the trace names the form that failed.
    auto check = [&](ZipperSlider& read, const char* form) {
        SCOPED_TRACE(form);
        ASSERT_NE(read.GetSliderNode(), nullptr);
        ASSERT_NE(read.GetPullerNode(), nullptr);
        EXPECT_EQ(read.GetSliderNode()->GetType(), 70);
        EXPECT_EQ(read.GetPullerNode()->GetType(), 71);
        EXPECT_EQ(read.GetSliderNode()->GetParent(), &read);
        // The puller hangs below the slider's node, so moving the slider carries the puller along.
        EXPECT_EQ(read.GetPullerNode()->GetParent(), read.GetSliderNode());
        ASSERT_NE(read.GetSliderShape(), nullptr);
        ASSERT_NE(read.GetPullerShape(), nullptr);
        EXPECT_EQ(read.GetSliderShape()->GetParent(), read.GetSliderNode());
        ExpectNear(read.GetPullerPosition(), pivot, 1e-5f);
        ExpectNear(read.GetPullerNode()->GetWorldPosition(), pivot, 1e-4f);
        ExpectNear(FirstWorldVertex(read.GetPullerShape()), pullerVertex, 1e-4f);
        ExpectNear(read.GetNormalVector(), vec3(0, 1, 0));
        EXPECT_EQ(read.GetSize(), 130.0f);
        EXPECT_EQ(read.GetSizePresetIndex(), 4);
        EXPECT_EQ(read.GetSliderShapePresetIndex(), 3u);
        // The record holds the bare file name, and the reader joins it to the document folder. An
        // image that is not found there gives an empty name and a null thumbnail, but the load
        // still succeeds.
        EXPECT_EQ(read.GetSliderImageName(), project.filePath("Slider_01.png"));
        EXPECT_EQ(read.GetSliderThumbnail().size(), QSize(4, 4));
        EXPECT_EQ(read.GetPullerImageName(), "") << "its image is missing";
        EXPECT_TRUE(read.GetPullerThumbnail().isNull());
        EXPECT_EQ(read.GetSliderShape()->GetMatMeshAt(0)->GetMaterial(), read.GetSliderMaterial(0));
    };
    ZipperSlider current;
    ASSERT_TRUE(current.LoadRecord(map, nullptr, 0, project.path()));
    check(current, "current");

    // Save writes both forms into one map. With the new node tree and the two material maps
    // removed, the reader has to fall back on mapTF3D.
    KqVariantMap older = map;
    KqVariantMapRemove(older, "mapNewTF3D");
    KqVariantMapRemove(older, "mapSliderMaterial2D");
    KqVariantMapRemove(older, "mapPullerMaterial2D");
    ZipperSlider fromOlder;
    ASSERT_TRUE(fromOlder.LoadRecord(older, nullptr, 0, project.path()));
    check(fromOlder, "older");
}

TEST_F(ZipperSliderPackageTest, RecordsWithoutTheirPartsAreRefusedWithoutParts)
{
    std::unique_ptr<ZipperSlider> slider = LoadedSlider();
    KqVariantMap map;
    slider->Save(map);

    // Removes both node trees, so neither form can be read.
    KqVariantMap noTree = map;
    KqVariantMapRemove(noTree, "mapNewTF3D");
    KqVariantMapRemove(noTree, "mapTF3D");
    // Leaves only the older tree, without the index that picks the puller from its list of shapes.
    KqVariantMap unsetIndex = map;
    KqVariantMapRemove(unsetIndex, "mapNewTF3D");
    KqVariantMapRemove(unsetIndex, "uiPullerIndex");
    KqVariantMap noChildren = map;
    KqVariantMap tree;
    ASSERT_TRUE(KqVariantMapGetMap(map, "mapNewTF3D", tree));
    KqVariantMapRemove(tree, "listChildrenTransformer3D");
    // Puts the tree back without its list of children. The older tree is still in the record, yet
    // the load is refused: a new tree that is present but incomplete does not lead to the older
    // one.
    KqVariantMapRemove(noChildren, "mapNewTF3D");
    KqVariantMapInsert(noChildren, "mapNewTF3D", KqVariantFromMap(tree));
    // An older form of a single shape.
    KqVariantMap oneShape = map;
    KqVariantMapRemove(oneShape, "mapNewTF3D");
    KqVariantMap olderTree;
    ASSERT_TRUE(KqVariantMapGetMap(map, "mapTF3D", olderTree));
    KqVariantArray shapes;
    ASSERT_TRUE(KqVariantMapGetList(olderTree, "listMatShape", shapes));
    // One shape remains, at index 0, while uiPullerIndex still says 1 and so points past the end
    // of the list.
    shapes.pop_back();
    KqVariantMapRemove(olderTree, "listMatShape");
    KqVariantMapInsert(olderTree, "listMatShape", KqVariantFromList(shapes));
    KqVariantMapRemove(oneShape, "mapTF3D");
    KqVariantMapInsert(oneShape, "mapTF3D", KqVariantFromMap(olderTree));

    const std::pair<const char*, const KqVariantMap*> cases[] = {
        {"no node record", &noTree},
        {"older form, puller index not replaced", &unsetIndex},
        {"no part nodes", &noChildren},
        {"older form with one shape", &oneShape},
    };
    // Counted once before the loop and once after it, so a shape left behind by one of the refused
    // reads shows in the total. The loaded slider's own shapes are in both counts.
    const size_t shapesBefore = Library::GetInstance()->GetMaterialShapes().size();
    for (const auto& [what, record] : cases) {
        ZipperSlider read;
        EXPECT_FALSE(read.LoadRecord(*record, nullptr, 0, dir.path())) << what;
        EXPECT_EQ(read.GetSliderShape(), nullptr) << what;
        EXPECT_EQ(read.GetPullerShape(), nullptr) << what;
        // Nodes made before the refusal have to be gone too, from the children as well as from the
        // scene objects.
        EXPECT_EQ(read.GetSliderNode(), nullptr) << what;
        EXPECT_TRUE(read.GetChildren().empty()) << what;
        EXPECT_TRUE(read.GetSceneObjects().empty()) << what;
    }
    EXPECT_EQ(Library::GetInstance()->GetMaterialShapes().size(), shapesBefore) << "no shape left behind";
}

TEST_F(ZipperSliderPackageTest, PartsTurnAboutTheirOwnOriginWithinTwentyMillimetres)
{
    std::unique_ptr<ZipperSlider> slider = LoadedSlider();
    const vec3 hinge = slider->GetPullerNode()->GetWorldPosition();
    const mat4 quarter = TurnZ(static_cast<float>(M_PI / 2));
    // The turn is about the puller node's own origin, so the hinge stays put and only the mesh
    // swings around it.
    ASSERT_TRUE(slider->RotatePuller(quarter));
    ExpectNear(slider->GetPullerNode()->GetWorldPosition(), hinge, 1e-4f);
    // The tab's first corner (−4.5, 0) about the hinge turns to (0, −4.5).
    ExpectNear(FirstWorldVertex(slider->GetPullerShape()), vec3(hinge.x, hinge.y - 4.5f, 0), 1e-3f);

    // The slider node turned about a point 25 mm away would leave it: refused.
    const mat4 around = Mat4Multiply(Mat4Translation(vec3(25, 0, 0)),
                                     Mat4Multiply(TurnZ(static_cast<float>(M_PI)), Mat4Translation(vec3(-25, 0, 0))));
    ASSERT_TRUE(slider->RotateSlider(quarter));
    EXPECT_FALSE(slider->RotateSlider(Mat4Translation(vec3(25, 0, 0)))) << "a move of 25 mm";
    EXPECT_FALSE(slider->RotateSlider(around));
    // The refused calls must not have moved the node, so these 15 mm count from its starting
    // place.
    EXPECT_TRUE(slider->RotateSlider(Mat4Translation(vec3(15, 0, 0)))) << "within the limit";

    // Resetting puts both back, as one undoable step.
    QuilvanixTest::DocumentPatternEditor editor;
    // Made before the reset, so that the step it records can be counted and undone below.
    QuilvanixTest::RecordingUndoStack stack;
    slider->ResetArrangement();
    ExpectNear(slider->GetSliderNode()->GetWorldPosition(), vec3(0, 0, 0), 1e-5f);
    ExpectNear(slider->GetPullerNode()->GetWorldPosition(), slider->GetPullerPosition(), 1e-4f);
    ASSERT_EQ(stack.records.size(), 1u);
    stack.records[0]->Undo(nullptr);
    // Undo returns to the last accepted arrangement, 15 mm along x, and not to the state right
    // after loading.
    ExpectNear(slider->GetSliderNode()->GetWorldPosition(), vec3(15, 0, 0), 1e-3f);
}

TEST(ZipperSliderPresets, TheShippedPackagesMakeANewZippersParts)
{
    // The variable belongs to the whole process, so its old value is kept to be put back at the
    // end.
    const QByteArray previous = qgetenv("QV_DATA_DIR");
    // canonicalFilePath resolves the ".." parts and gives an empty string when the folder does not
    // exist.
    qputenv("QV_DATA_DIR", QFile::encodeName(QFileInfo(QV_TEST_DATA_DIR "/../../data").canonicalFilePath()));
    ZipperSlider slider;
    ASSERT_TRUE(
        slider.LoadPackages(ZipperSlider::GetDefaultSliderPackagePath(), ZipperSlider::GetDefaultPullerPackagePath()))
        << qPrintable(ZipperSlider::GetDefaultSliderPackagePath());
    // Divided by the scale of 9, the pivot expected below is -0.4 in y and 0.5 in z in the
    // package's own units.
    EXPECT_FALSE(slider.GetSliderThumbnail().isNull());
    EXPECT_FALSE(slider.GetPullerThumbnail().isNull());
    // The hinge marker on the body's top face, at size 90 (scale 9).
    ExpectNear(slider.GetPullerPosition(), vec3(0.0f, -3.6f, 4.5f), 1e-4f);
    EXPECT_GT(slider.GetSliderShape()->GetShape()->GetVertexCount(), 0u);
    EXPECT_EQ(Messages().Count(), 0);
    // qgetenv returns an empty array for a variable that is not set, so in that case the variable
    // is removed instead of being set to an empty text.
    if (previous.isEmpty())
        qunsetenv("QV_DATA_DIR");
    else
        qputenv("QV_DATA_DIR", previous);
}
