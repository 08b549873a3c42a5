// The FBX import refuses a file whose records break the scene (vertex and
// layer indices out of range, open polygons, parent loops, duplicate ids,
// damaged bytes) with a message, and leaves the scene as it was.
#include <gtest/gtest.h>

#include <functional>

#include "FbxSdkScene.h"
#include "Source/Fbx/Sdk/FbxBinaryFile.h"
#include "Source/Fbx/Sdk/FbxFileVersions.h"
#include "Source/Fbx/Sdk/FbxImporter.h"
#include "Source/Fbx/Sdk/FbxSceneRecords.h"
#include "support/FbxCubeScene.h"

namespace {

using Type = FbxRecordValue::Type;

// Takes the records of a valid skinned scene, lets a test break them, and imports the resulting
// bytes. A single checked import path serves valid and broken input alike.
class FbxImporterTest : public FbxSdkScene {
protected:
    // Imports the bytes into a scene holding one node; returns whether it
    // was read, checking that a refusal left the scene unchanged.
    bool ImportBytes(const std::string& bytes, std::string& error)
    {
        FbxScene* target = FbxScene::Create(manager, "target");
        FbxNode* kept = FbxNode::Create(target, "Kept");
        target->GetRootNode()->AddChild(kept);
        // Counted after the kept node is in place, so any object left behind by a refused import
        // makes the count differ.
        const int objects = target->GetSrcObjectCount();
        MemoryFbxStream stream;
        stream.bytes = bytes;
        FbxImporter* importer = FbxImporter::Create(manager, "");
        // A file may be refused in either step: Initialize or Import. The tests don't tell the two
        // apart.
        bool ok = importer->Initialize(&stream, nullptr, -1, nullptr) && importer->Import(target);
        // Copied out before Destroy, since the message belongs to the importer.
        error = importer->GetStatus().GetErrorString();
        importer->Destroy();
        if (!ok) {
            EXPECT_EQ(target->GetSrcObjectCount(), objects);
            // The one child is the node put there above: not removed, and not joined by nodes of
            // the refused file.
            EXPECT_EQ(target->GetRootNode()->GetChildCount(), 1);
        }
        return ok;
    }

    // The cube scene with a skin: a cluster on the first mesh bound to the arm.
    FbxRecord CubeRecords()
    {
        // Fills the fixture's own scene, so call it once in a test; a second call would add to the
        // scene already filled. The records returned are then changed without touching that scene.
        FillCubeScene(scene);
        FbxNode* cube = scene->GetRootNode()->GetChild(0);
        FbxSkin* skin = FbxSkin::Create(scene, "Skin");
        cube->GetMesh()->AddDeformer(skin);
        FbxCluster* cluster = FbxCluster::Create(scene, "Cluster");
        cluster->SetLink(cube->GetChild(0));
        cluster->AddControlPointIndex(1, 0.5);
        cluster->AddControlPointIndex(2, 0.5);
        skin->AddCluster(cluster);
        return FbxSceneRecords::ToRecords(*scene, kFbxFileVersion7400);
    }
};

// The broken records have to be writable too: the check on Write makes sure a refusal comes from
// the import and not from a file that was never completed.
std::string Binary(const FbxRecord& records)
{
    std::string bytes, error;
    EXPECT_TRUE(FbxBinaryFile::Write(records, kFbxFileVersion7400, bytes, error));
    return bytes;
}

// Returns a reference into the records, so changes through it reach the file. The records must
// hold at least one geometry.
FbxRecord& FirstGeometry(FbxRecord& records)
{
    return *records.Find("Objects")->Find("Geometry");
}

FbxRecord* ClusterOf(FbxRecord& records)
{
    // Skins and clusters are both stored as Deformer records; the third value tells them apart.
    // Null when there is no cluster, but the cases below use records that have one.
    for (FbxRecord& object : records.Find("Objects")->children) {
        if (object.name == "Deformer" && object.values[2].AsText() == "Cluster")
            return &object;
    }
    return nullptr;
}

// Replaces the whole array held as the child's first value; the child has to exist and have a
// value.
void SetInts(FbxRecord& record, const char* child, std::vector<int64_t> values)
{
    record.Find(child)->values[0] = FbxRecordValue::Integers(Type::Int32Array, std::move(values));
}

} // namespace

// The control for the refusals below: if the unbroken records weren't read, those tests would pass
// for the wrong reason.
TEST_F(FbxImporterTest, TheUntouchedRecordsAreRead)
{
    std::string error;
    EXPECT_TRUE(ImportBytes(Binary(CubeRecords()), error)) << error;
}

TEST_F(FbxImporterTest, RecordsThatBreakTheSceneAreRefused)
{
    // Never changed: each case below breaks its own copy, so the breaks don't add up.
    const FbxRecord good = CubeRecords();
    struct Case {
        const char* what;
        std::function<void(FbxRecord&)> garble;
    };
    const std::vector<Case> cases = {
        {"vertex index out of range",
         [](FbxRecord& r) {
             // The last corner of a polygon is stored as -(index + 1), so -9 means point 8, one
             // past the cube's last point, 7.
             SetInts(FirstGeometry(r), "PolygonVertexIndex", {0, 1, -9});
         }},
        {"open last polygon",
         [](FbxRecord& r) {
             // -3 closes the triangle 0, 1, 2; the corners 4 and 5 that follow are never closed by
             // a negative entry.
             SetInts(FirstGeometry(r), "PolygonVertexIndex", {0, 1, -3, 4, 5});
         }},
        {"incomplete vertex",
         [](FbxRecord& r) {
             // Four coordinates make one point and a third of the next.
             FirstGeometry(r).Find("Vertices")->values[0] = FbxRecordValue::Reals(Type::DoubleArray, {1, 2, 3, 4});
         }},
        {"too few normals",
         [](FbxRecord& r) {
             // One normal where the cube's 24 polygon corners need one each.
             FirstGeometry(r).Find("LayerElementNormal")->Find("Normals")->values[0] =
                 FbxRecordValue::Reals(Type::DoubleArray, {0, 0, 1});
         }},
        {"UV index out of range",
         [](FbxRecord& r) {
             // The count is right, one index for each of the 24 corners, so the 4 is the only
             // thing wrong.
             std::vector<int64_t> indices(24, 0);
             indices[5] = 4;
             SetInts(*FirstGeometry(r).Find("LayerElementUV"), "UVIndex", indices);
         }},
        {"material beyond the model's",
         [](FbxRecord& r) {
             // One entry for each of the six quads, but the node has only the materials 0 and 1.
             SetInts(*FirstGeometry(r).Find("LayerElementMaterial"), "Materials", {0, 1, 2, 0, 1, 0});
         }},
        {"unknown mapping",
         [](FbxRecord& r) {
             FirstGeometry(r).Find("LayerElementNormal")->Find("MappingInformationType")->values[0] =
                 FbxRecordValue::Text("ByEdgeAndMore");
         }},
        {"duplicate id",
         [](FbxRecord& r) {
             FbxRecord& objects = *r.Find("Objects");
             // The copy carries the id of the original in its first value, so two objects claim
             // it.
             objects.children.push_back(*objects.Find("Model"));
         }},
        {"parent loop",
         [](FbxRecord& r) {
             // Cube (first model) under Arm, Arm under Cube.
             std::vector<const FbxRecord*> models = r.Find("Objects")->FindAll("Model");
             const int64_t cube = models[0]->values[0].AsInt();
             const int64_t arm = models[1]->values[0].AsInt();
             // A connection holds the child's id in values[1] and the parent's in values[2]. The
             // cube's parent becomes the arm while the arm's own connection stays, which closes
             // the loop.
             for (FbxRecord& c : r.Find("Connections")->children) {
                 if (c.values[1].AsInt() == cube)
                     c.values[2] = FbxRecordValue::Integer(Type::Int64, arm);
             }
         }},
        {"cluster index beyond the mesh",
         [](FbxRecord& r) {
             // Still two indices for the two weights, so only the 8 is wrong: the mesh ends at 7.
             SetInts(*ClusterOf(r), "Indexes", {1, 8});
         }},
        {"fewer weights than indices",
         [](FbxRecord& r) {
             ClusterOf(r)->Find("Weights")->values[0] = FbxRecordValue::Reals(Type::DoubleArray, {1.0});
         }},
        {"short cluster matrix",
         [](FbxRecord& r) {
             // A 4 x 4 matrix needs 16 numbers.
             ClusterOf(r)->Find("TransformLink")->values[0] =
                 FbxRecordValue::Reals(Type::DoubleArray, std::vector<double>(15, 0.0));
         }},
        {"key times without their values",
         [](FbxRecord& r) {
             // Two key times but one value. No connection is added for the curve, so it has to be
             // refused on its own account.
             FbxRecord& curve = r.Find("Objects")->Add("AnimationCurve");
             curve.AddLong(999).AddString("").AddString("");
             curve.Add("KeyTime").AddValue(FbxRecordValue::Integers(Type::Int64Array, {0, 1}));
             curve.Add("KeyValueFloat").AddValue(FbxRecordValue::Reals(Type::FloatArray, {1.0}));
         }},
        {"key value beyond a float",
         [](FbxRecord& r) {
             // 1e300 is stored as a double, so the file holds it intact, but it lies far beyond
             // the largest float, about 3.4e38.
             FbxRecord& curve = r.Find("Objects")->Add("AnimationCurve");
             curve.AddLong(999).AddString("").AddString("");
             curve.Add("KeyTime").AddValue(FbxRecordValue::Integers(Type::Int64Array, {0}));
             curve.Add("KeyValueFloat").AddValue(FbxRecordValue::Reals(Type::DoubleArray, {1e300}));
         }},
        {"model without id",
         [](FbxRecord& r) { r.Find("Objects")->Find("Model")->values[0] = FbxRecordValue::Text("x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FbxRecord records = good;
        c.garble(records);
        std::string error;
        EXPECT_FALSE(ImportBytes(Binary(records), error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(FbxImporterTest, DamagedBytesAreRefused)
{
    const std::string bytes = Binary(CubeRecords());
    std::string error;
    // Empty, cut within the header, cut in the middle, and cut near the end. The last length
    // relies on the file being longer than 200 bytes, as the unsigned subtraction would wrap
    // otherwise.
    for (size_t length : {size_t(0), size_t(10), bytes.size() / 2, bytes.size() - 200}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(ImportBytes(bytes.substr(0, length), error));
        EXPECT_FALSE(error.empty());
    }
    // Flipped bytes through the whole file: read or refused, never a crash.
    for (size_t at = 27; at < bytes.size(); at += 7) {
        // One damaged byte at a time, in a fresh copy. The positions begin right after the 27-byte
        // header of a binary file.
        std::string garbled = bytes;
        garbled[at] = char(garbled[at] ^ 0xa5);
        // The result is ignored, since some flips only change a value and still give a readable
        // file. A refusal is still checked inside ImportBytes for leaving the scene unchanged.
        ImportBytes(garbled, error);
    }
}
