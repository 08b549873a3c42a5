/*
 * Writes small scene archives and reads them back to pin down what the writer and reader agree on:
 * hierarchy, samples, time samplings, visibility and refusals. The fixture opens a writer in
 * SetUp; a test adds objects and samples, then CloseAndRead finishes the archive and opens it in
 * the reader. Further tests damage an archive byte by byte, or build one from raw groups to reach
 * layouts that other writers produce. The last ones check the transform and time arithmetic
 * without any file.
 */
#include <cmath>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SceneExchange/AbcArchiveReader.h"
#include "SceneExchange/AbcArchiveWriter.h"
#include "SceneExchange/AbcLayout.h"
#include "SceneExchange/OgawaArchiveWriter.h"

using namespace Quilvane;

namespace {

// A unit square in the xz plane at height lift, with one four-cornered face and neither normals
// nor texture coordinates. A different lift per sample lets a test tell which one it read:
// Quad(17) gives y = 17 at each point.
AbcPolyMeshSample Quad(float lift = 0.0f)
{
    AbcPolyMeshSample quad;
    quad.positions = {{0, lift, 0}, {1, lift, 0}, {1, lift, 1}, {0, lift, 1}};
    quad.faceIndices = {0, 1, 2, 3};
    quad.faceCounts = {4};
    return quad;
}

// Lays the components out in a row so that whole arrays compare exactly, element by element, with
// the plain vector comparison.
std::vector<float> Flat(const std::vector<vec3>& values)
{
    std::vector<float> flat;
    for (const vec3& v : values)
        flat.insert(flat.end(), {v.x, v.y, v.z});
    return flat;
}

std::vector<float> Flat(const std::vector<vec2>& values)
{
    std::vector<float> flat;
    for (const vec2& v : values)
        flat.insert(flat.end(), {v.x, v.y});
    return flat;
}

// Looks at direct children only, by their short name. A missing child gives kAbcNoObject.
AbcObjectId FindChild(const AbcArchiveReader& reader, AbcObjectId parent, const QString& name)
{
    for (AbcObjectId child : reader.GetChildren(parent))
        if (reader.GetHeader(child).name == name)
            return child;
    return kAbcNoObject;
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AbcArchiveTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Built from folder, so it must stay declared after it. Writer and reader come later still and
    // are destroyed first, before the folder is removed.
    QString path = folder.filePath("scene.abc");
    AbcArchiveWriter writer;
    AbcArchiveReader reader;

    void SetUp() override
    {
        AbcArchiveInfo info;
        info.applicationWriter = "Quilvanix test";
        info.userDescription = "a still quad";
        info.dateWritten = "Sun Jan  3 09:00:00 2027";
        info.metaData = {{"Auther", "tester"}, {"Unit", "mm"}};
        ASSERT_TRUE(writer.Open(path, info));
    }

    // The reader can open the path only after Close, which puts the finished archive there.
    // Nothing can be added to the writer afterwards.
    void CloseAndRead()
    {
        ASSERT_TRUE(writer.Close()) << writer.GetError().toStdString();
        ASSERT_EQ(reader.Open(path), AbcOpenStatus::Opened) << reader.GetError().toStdString();
    }
};

TEST_F(AbcArchiveTest, AStillMeshUnderATransformReadsBack)
{
    const AbcObjectId parent = writer.AddXform(kAbcTopObject, "cloth_parent");
    const AbcObjectId mesh = writer.AddPolyMesh(parent, "cloth_shape_0");
    ASSERT_NE(mesh, kAbcNoObject);
    EXPECT_EQ(writer.GetFullName(mesh), "/cloth_parent/cloth_shape_0");
    EXPECT_EQ(writer.GetName(kAbcTopObject), "ABC");
    EXPECT_EQ(writer.GetFullName(kAbcTopObject), "/");
    AbcXformSample place;
    // Elements 12 to 14 hold the translation, so this moves by 10 in x and -2.5 in y.
    place.matrix.m[12] = 10.0;
    place.matrix.m[13] = -2.5;
    place.inherits = false;
    ASSERT_TRUE(writer.WriteXformSample(parent, place));
    AbcPolyMeshSample quad = Quad();
    quad.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    quad.normalScope = AbcGeometryScope::Vertex;
    quad.uvs = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.25f}};
    // The reversed order differs from a plain 0, 1, 2, 3 list, so indices that were dropped or
    // rebuilt would show.
    quad.uvIndices = {3, 2, 1, 0};
    ASSERT_TRUE(writer.WritePolyMeshSample(mesh, quad));
    ASSERT_TRUE(writer.SetVisibility(mesh, AbcVisibility::Hidden));
    CloseAndRead();

    const AbcArchiveInfo& info = reader.GetArchiveInfo();
    EXPECT_EQ(info.applicationWriter, "Quilvanix test");
    EXPECT_EQ(info.userDescription, "a still quad");
    EXPECT_EQ(info.dateWritten, "Sun Jan  3 09:00:00 2027");
    const std::vector<std::pair<QString, QString>> metaData{{"Auther", "tester"}, {"Unit", "mm"}};
    EXPECT_EQ(info.metaData, metaData);

    // The top object counts too: top, transform and mesh.
    ASSERT_EQ(reader.GetObjectCount(), 3u);
    EXPECT_EQ(reader.GetHeader(kAbcTopObject).fullName, "/");
    const AbcObjectId readParent = FindChild(reader, kAbcTopObject, "cloth_parent");
    const AbcObjectId readMesh = FindChild(reader, readParent, "cloth_shape_0");
    ASSERT_NE(readMesh, kAbcNoObject);
    EXPECT_EQ(reader.GetParent(readMesh), readParent);
    EXPECT_EQ(reader.GetParent(kAbcTopObject), kAbcNoObject);
    EXPECT_EQ(reader.GetHeader(readParent).kind, AbcObjectKind::Xform);
    EXPECT_EQ(reader.GetHeader(readMesh).kind, AbcObjectKind::PolyMesh);
    EXPECT_EQ(reader.GetHeader(readMesh).fullName, "/cloth_parent/cloth_shape_0");

    AbcXformSample readPlace;
    ASSERT_TRUE(reader.ReadXformSample(readParent, AbcSampleSelector::AtIndex(0), readPlace));
    EXPECT_FALSE(readPlace.inherits);
    EXPECT_TRUE(std::equal(readPlace.matrix.m, readPlace.matrix.m + 16, place.matrix.m));
    // Reading an object as the wrong kind fails; the mesh is no transform here, and further down
    // the transform is no mesh.
    EXPECT_FALSE(reader.ReadXformSample(readMesh, AbcSampleSelector::AtIndex(0), readPlace));

    AbcPolyMeshSample read;
    ASSERT_TRUE(reader.ReadPolyMeshSample(readMesh, AbcSampleSelector::AtIndex(0), read));
    EXPECT_EQ(Flat(read.positions), Flat(quad.positions));
    EXPECT_EQ(read.faceIndices, quad.faceIndices);
    EXPECT_EQ(read.faceCounts, quad.faceCounts);
    EXPECT_EQ(Flat(read.normals), Flat(quad.normals));
    EXPECT_EQ(read.normalScope, AbcGeometryScope::Vertex);
    EXPECT_EQ(Flat(read.uvs), Flat(quad.uvs));
    EXPECT_EQ(read.uvIndices, quad.uvIndices);
    EXPECT_EQ(read.uvScope, AbcGeometryScope::FaceVarying);
    EXPECT_FALSE(reader.ReadPolyMeshSample(readParent, AbcSampleSelector::AtIndex(0), read));

    EXPECT_EQ(reader.ReadVisibility(readMesh, AbcSampleSelector::AtIndex(0)), AbcVisibility::Hidden);
    // The transform was never given a visibility, and that reads as Deferred rather than Visible.
    EXPECT_EQ(reader.ReadVisibility(readParent, AbcSampleSelector::AtIndex(0)), AbcVisibility::Deferred);
    EXPECT_TRUE(reader.HasConstantTopology(readMesh));
    EXPECT_EQ(reader.GetSampleCount(readMesh), 1u);
    EXPECT_TRUE(reader.GetTimeSampling(readMesh).IsDefault());
}

TEST_F(AbcArchiveTest, AnAnimatedMeshKeepsItsSamplesAndTimes)
{
    const uint32_t sampling = writer.AddTimeSampling(AbcTimeSampling::Uniform(1.0 / 24.0, 1.0 / 24.0));
    // Index 0 is taken by the default sampling, so the first one added gets 1. Adding an equal one
    // again returns the same index, which is why the reader later finds two samplings, not three.
    EXPECT_EQ(sampling, 1u);
    EXPECT_EQ(writer.AddTimeSampling(AbcTimeSampling::Uniform(1.0 / 24.0, 1.0 / 24.0)), 1u);
    const AbcObjectId mesh = writer.AddPolyMesh(kAbcTopObject, "quad", sampling);
    for (int i = 0; i < 25; ++i) {
        // Later samples give positions only: the topology stays.
        AbcPolyMeshSample sample = Quad(float(i));
        if (i > 0)
            sample.faceIndices.clear(), sample.faceCounts.clear();
        ASSERT_TRUE(writer.WritePolyMeshSample(mesh, sample));
    }
    EXPECT_EQ(writer.GetSampleCount(mesh), 25u);
    CloseAndRead();

    const AbcObjectId read = FindChild(reader, kAbcTopObject, "quad");
    ASSERT_EQ(reader.GetSampleCount(read), 25u);
    ASSERT_EQ(reader.GetTimeSamplings().size(), 2u);
    EXPECT_EQ(reader.GetTimeSampling(read), AbcTimeSampling::Uniform(1.0 / 24.0, 1.0 / 24.0));
    // Start plus index times step: 1/24 + 24/24 = 25/24 s.
    EXPECT_DOUBLE_EQ(reader.GetSampleTime(read, 24), 25.0 / 24.0);
    EXPECT_TRUE(reader.HasConstantTopology(read));
    // 0.5 s lies nearest to sample 11 (12/24 s).
    EXPECT_EQ(reader.GetSampleIndex(read, AbcSampleSelector::NearestTo(0.5)), 11u);
    // An index past the end is held to the last sample instead of failing; the time 100.0 below
    // ends there as well.
    EXPECT_EQ(reader.GetSampleIndex(read, AbcSampleSelector::AtIndex(99)), 24u);
    AbcPolyMeshSample sample;
    ASSERT_TRUE(reader.ReadPolyMeshSample(read, AbcSampleSelector::AtIndex(17), sample));
    EXPECT_EQ(sample.positions.at(2).y, 17.0f);
    // Sample 17 was written without faces, so the reader supplies those of sample 0.
    EXPECT_EQ(sample.faceIndices, Quad().faceIndices);
    ASSERT_TRUE(reader.ReadPolyMeshSample(read, AbcSampleSelector::NearestTo(100.0), sample));
    EXPECT_EQ(sample.positions.at(0).y, 24.0f);
}

// Faces and normals change at different samples, and each must repeat its own latest value.
// Corners go 4, 3, 3, 4 because the third sample gives no faces; the normal's z goes 0, 0, 1, 1
// because the second and fourth give no normals.
TEST_F(AbcArchiveTest, ChangingTopologyAndAttributeGapsKeepTheirSamples)
{
    const AbcObjectId mesh = writer.AddPolyMesh(kAbcTopObject, "changing");
    AbcPolyMeshSample first = Quad();
    first.normals = {{1, 0, 0}};
    first.normalScope = AbcGeometryScope::Constant;
    ASSERT_TRUE(writer.WritePolyMeshSample(mesh, first));
    // No normals: the first sample's repeat.
    AbcPolyMeshSample second = Quad(1.0f);
    second.faceIndices = {0, 1, 2};
    second.faceCounts = {3};
    ASSERT_TRUE(writer.WritePolyMeshSample(mesh, second));
    AbcPolyMeshSample third = Quad(2.0f);
    third.faceIndices.clear();
    third.faceCounts.clear();
    // No scope is set with these normals; the Constant scope given with the first sample is
    // expected for all four.
    third.normals = {{0, 0, 1}};
    ASSERT_TRUE(writer.WritePolyMeshSample(mesh, third));
    // Texture coordinates first given later are left out.
    AbcPolyMeshSample fourth = Quad(3.0f);
    fourth.uvs = {{0, 0}};
    ASSERT_TRUE(writer.WritePolyMeshSample(mesh, fourth));
    CloseAndRead();

    const AbcObjectId read = FindChild(reader, kAbcTopObject, "changing");
    EXPECT_FALSE(reader.HasConstantTopology(read));
    const struct {
        size_t index;
        size_t corners;
        float normalZ;
    } expected[] = {{0, 4, 0.0f}, {1, 3, 0.0f}, {2, 3, 1.0f}, {3, 4, 1.0f}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.index);
        AbcPolyMeshSample sample;
        ASSERT_TRUE(reader.ReadPolyMeshSample(read, AbcSampleSelector::AtIndex(e.index), sample));
        EXPECT_EQ(sample.faceIndices.size(), e.corners);
        ASSERT_EQ(sample.normals.size(), 1u);
        EXPECT_EQ(sample.normals[0].z, e.normalZ);
        EXPECT_EQ(sample.normalScope, AbcGeometryScope::Constant);
        // Coordinates absent from the first sample stay absent throughout, even for the fourth,
        // which did supply some.
        EXPECT_TRUE(sample.uvs.empty());
    }
}

TEST_F(AbcArchiveTest, AcyclicAndCyclicSamplingsReadBack)
{
    const AbcTimeSampling acyclic = AbcTimeSampling::Acyclic({-0.25, 0.25, 0.75, 1.25});
    AbcTimeSampling cyclic;
    cyclic.kind = AbcTimeSampling::Kind::Cyclic;
    cyclic.timePerCycle = 1.0;
    // Two samples per cycle of one second: 0.0, 0.1, 1.0, 1.1 and so on.
    cyclic.times = {0.0, 0.1};
    const uint32_t a = writer.AddTimeSampling(acyclic);
    const uint32_t c = writer.AddTimeSampling(cyclic);
    // A uniform sampling with zero step and zero start adds no entry; it is answered with index 0.
    EXPECT_EQ(writer.AddTimeSampling(AbcTimeSampling::Uniform(0.0, 0.0)), 0u);
    const AbcObjectId xform = writer.AddXform(kAbcTopObject, "moving");
    const AbcObjectId mesh = writer.AddPolyMesh(xform, "shape", c);
    // Moves the transform off the sampling it was created with, before it has any samples. Index 7
    // was never handed out and is refused without disturbing that choice.
    ASSERT_TRUE(writer.SetTimeSampling(xform, a));
    EXPECT_FALSE(writer.SetTimeSampling(xform, 7));
    for (int i = 0; i < 4; ++i) {
        AbcXformSample sample;
        sample.matrix.m[14] = i;
        ASSERT_TRUE(writer.WriteXformSample(xform, sample));
    }
    ASSERT_TRUE(writer.WritePolyMeshSample(mesh, Quad()));
    CloseAndRead();

    const AbcObjectId readXform = FindChild(reader, kAbcTopObject, "moving");
    EXPECT_EQ(reader.GetTimeSampling(readXform), acyclic);
    EXPECT_EQ(reader.GetTimeSampling(FindChild(reader, readXform, "shape")), cyclic);
    ASSERT_EQ(reader.GetSampleCount(readXform), 4u);
    AbcXformSample sample;
    ASSERT_TRUE(reader.ReadXformSample(readXform, AbcSampleSelector::NearestTo(0.7), sample));
    // Of the times -0.25, 0.25, 0.75 and 1.25, the third is nearest to 0.7, and each sample
    // carries its own index as the z translation.
    EXPECT_EQ(sample.matrix.m[14], 2.0);
    EXPECT_TRUE(sample.inherits);
}

TEST_F(AbcArchiveTest, TheWriterRefusesWhatItCannotWrite)
{
    const AbcObjectId xform = writer.AddXform(kAbcTopObject, "x");
    const AbcObjectId mesh = writer.AddPolyMesh(xform, "m");
    EXPECT_EQ(writer.AddXform(mesh, "under a mesh"), kAbcNoObject);
    EXPECT_EQ(writer.AddXform(42, "unknown parent"), kAbcNoObject);
    EXPECT_EQ(writer.AddXform(kAbcTopObject, "x"), kAbcNoObject);
    // Names need to be unique only among siblings, so a second "x" is fine below the first one.
    EXPECT_NE(writer.AddXform(xform, "x"), kAbcNoObject);
    EXPECT_EQ(writer.AddXform(kAbcTopObject, ""), kAbcNoObject);
    EXPECT_EQ(writer.AddXform(kAbcTopObject, "a/b"), kAbcNoObject);
    EXPECT_EQ(writer.AddPolyMesh(kAbcTopObject, "bad sampling", 3), kAbcNoObject);
    AbcPolyMeshSample uneven = Quad();
    // Three corners declared against four indices.
    uneven.faceCounts = {3};
    EXPECT_FALSE(writer.WritePolyMeshSample(mesh, uneven));
    // These counts do add up to four, so the sum alone would accept them; the negative count must
    // be refused by itself.
    uneven.faceCounts = {5, -1};
    EXPECT_FALSE(writer.WritePolyMeshSample(mesh, uneven));
    EXPECT_FALSE(writer.WritePolyMeshSample(xform, Quad()));
    EXPECT_FALSE(writer.WriteXformSample(mesh, AbcXformSample()));
    EXPECT_FALSE(writer.SetVisibility(99, AbcVisibility::Visible));
    EXPECT_EQ(writer.GetSampleCount(mesh), 0u);
    // Refusals leave the archive writable.
    EXPECT_TRUE(writer.IsGood());
    EXPECT_TRUE(writer.WritePolyMeshSample(mesh, Quad()));
    CloseAndRead();
    // Top, "x", "m" and the nested "x". None of the refused objects left a trace in the file.
    EXPECT_EQ(reader.GetObjectCount(), 4u);
}

TEST(AbcArchiveWriterTest, AnArchiveNotClosedLeavesTheTargetAsItWas)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("kept.abc");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old archive");
    }
    {
        AbcArchiveWriter writer;
        ASSERT_TRUE(writer.Open(path, AbcArchiveInfo()));
        // The writer goes out of scope without Close, so its work is dropped and the old bytes
        // must still be at the path.
        writer.WritePolyMeshSample(writer.AddPolyMesh(kAbcTopObject, "m"), Quad());
    }
    EXPECT_EQ(ReadAll(path), QByteArray("old archive"));
    AbcArchiveWriter writer;
    EXPECT_FALSE(writer.Open(folder.filePath("no/such/folder/x.abc"), AbcArchiveInfo()));
    EXPECT_FALSE(writer.GetError().isEmpty());
    // After a failed Open the writer keeps refusing: adding gives no object and Close reports
    // failure.
    EXPECT_EQ(writer.AddPolyMesh(kAbcTopObject, "m"), kAbcNoObject);
    EXPECT_FALSE(writer.Close());
}

// The archive is kept small because the reader opens it twice per byte: once for each shorter
// length, none of which may open, and once for each changed byte, where opening is allowed but
// reading must stay within bounds.
TEST(AbcArchiveReaderTest, EveryTruncationAndEveryFlippedByteIsSurvived)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("small.abc");
    {
        AbcArchiveWriter writer;
        AbcArchiveInfo info;
        info.dateWritten = "fixed";
        ASSERT_TRUE(writer.Open(path, info));
        const AbcObjectId xform = writer.AddXform(kAbcTopObject, "x");
        const AbcObjectId mesh =
            writer.AddPolyMesh(xform, "m", writer.AddTimeSampling(AbcTimeSampling::Uniform(0.5, 0)));
        writer.WriteXformSample(xform, AbcXformSample());
        AbcPolyMeshSample quad = Quad();
        quad.uvs = {{0, 0}, {1, 1}};
        quad.uvIndices = {0, 1, 1, 0};
        writer.WritePolyMeshSample(mesh, quad);
        writer.WritePolyMeshSample(mesh, Quad(1));
        ASSERT_TRUE(writer.Close());
    }
    const QByteArray good = ReadAll(path);
    const QString brokenPath = folder.filePath("broken.abc");
    // A refused file must leave an error text and a closed reader. One that still opens is read in
    // full, with each object tried as mesh and as transform whatever its kind.
    const auto walk = [&](const QByteArray& bytes) {
        QFile file(brokenPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        AbcArchiveReader reader;
        if (reader.Open(brokenPath) != AbcOpenStatus::Opened) {
            EXPECT_FALSE(reader.GetError().isEmpty());
            EXPECT_FALSE(reader.IsOpen());
            return;
        }
        for (AbcObjectId id = 0; size_t(id) < reader.GetObjectCount(); ++id) {
            // Goes one index past the last sample, so objects without samples are tried too.
            for (size_t s = 0; s < reader.GetSampleCount(id) + 1; ++s) {
                AbcPolyMeshSample mesh;
                if (reader.ReadPolyMeshSample(id, AbcSampleSelector::AtIndex(s), mesh))
                    for (uint32_t i : mesh.uvIndices)
                        (void)i;
                AbcXformSample xform;
                reader.ReadXformSample(id, AbcSampleSelector::NearestTo(double(s)), xform);
                reader.ReadVisibility(id, AbcSampleSelector::AtIndex(s));
            }
        }
    };
    for (qsizetype length = 0; length < good.size(); ++length) {
        AbcArchiveReader reader;
        QFile file(brokenPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(good.left(length));
        file.close();
        EXPECT_NE(reader.Open(brokenPath), AbcOpenStatus::Opened) << length;
    }
    for (qsizetype at = 0; at < good.size(); ++at) {
        QByteArray flipped = good;
        // Exclusive or with a nonzero value changes the byte whatever it was.
        flipped[at] = char(flipped[at] ^ 0xa5);
        walk(flipped);
    }
}

// Lowest byte first: LittleEndian(5, 4) gives 05 00 00 00. Bits beyond the width are dropped.
QByteArray LittleEndian(uint64_t value, int width)
{
    QByteArray bytes;
    for (int i = 0; i < width; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}

// Copies each value as the host holds it in memory, eight bytes apiece.
QByteArray Doubles(std::initializer_list<double> values)
{
    QByteArray bytes;
    for (double value : values)
        bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
    return bytes;
}

// Written field by field: a transform whose metadata is shared through the
// archive's list, whose operations are a translation and a scale, and whose
// values change only from sample 2 to 3 of 5.
TEST(AbcArchiveReaderTest, SharedMetaDataAndChangedRangesOfOtherWritersRead)
{
    using namespace AbcLayout;
    QTemporaryDir folder;
    const QString path = folder.filePath("other.abc");
    OgawaArchiveWriter file;
    ASSERT_TRUE(file.Open(path));
    const QByteArray key(16, 'k');
    // Groups refer to blocks already written, so the file is built from the leaves up to the root.
    // The two codes are 0x10 for a translation and 0x00 for a scale, with the kind in the upper
    // four bits.
    const OgawaRef ops = file.WriteGroup({file.WriteData(key + QByteArray("\x10\x00", 2))});
    // Each block holds three translation values and three scale values. Only the x move differs,
    // so m[12] identifies the sample while m[0] stays 1.
    std::vector<OgawaRef> valueBlocks;
    for (double x : {0.0, 1.0, 2.0, 3.0})
        valueBlocks.push_back(file.WriteData(key + Doubles({x, 0, 0, 1, 1, 1})));
    const OgawaRef vals = file.WriteGroup(valueBlocks);
    QByteArray xformHeaders;
    xformHeaders += LittleEndian(
        uint32_t(PropertyType::Scalar) | (uint32_t(Pod::Uint8) << kPodShift) | (2u << kExtentShift) | kConstantBit, 4);
    // The 4 is the length of the name that follows it, as the 5 before ".vals" is.
    xformHeaders += LittleEndian(1, 1) + LittleEndian(4, 1) + QByteArray(".ops");
    xformHeaders += LittleEndian(uint32_t(PropertyType::Scalar) | (uint32_t(Pod::Float64) << kPodShift) |
                                     (6u << kExtentShift) | kHasFirstLastBit | kHasTimeSamplingBit,
                                 4);
    // Five samples, first change at 2, last change at 3, time sampling 1. The flag bits set above
    // announce the last three fields, so flags and fields must change together.
    xformHeaders += LittleEndian(5, 1) + LittleEndian(2, 1) + LittleEndian(3, 1) + LittleEndian(1, 1);
    xformHeaders += LittleEndian(5, 1) + QByteArray(".vals");
    const OgawaRef xformCompound = file.WriteGroup({ops, vals, file.WriteData(xformHeaders)});
    const OgawaRef topCompound = file.WriteGroup(
        {xformCompound, file.WriteData(LittleEndian(0, 4) + LittleEndian(6, 1) + QByteArray(".xform"))});
    const OgawaRef moved = file.WriteGroup({topCompound, file.WriteData(QByteArray(32, '\0'))});
    // The single byte 1 after the name picks the schema text from the archive's shared list, in
    // place of metadata written out here. Without it the reader could not tell that the object is
    // a transform.
    const OgawaRef top = file.WriteGroup(
        {kOgawaEmptyGroup, moved,
         file.WriteData(LittleEndian(5, 4) + QByteArray("moved") + LittleEndian(1, 1) + QByteArray(32, '\0'))});
    const QByteArray shared("schema=AbcGeom_Xform_v3");
    // Two samplings in a row. The second has a step of 0.5 and one start time of 0.0, and it is
    // the one that index 1 in the value header refers to.
    const QByteArray samplings = LittleEndian(0, 4) + Doubles({1.0}) + LittleEndian(1, 4) + Doubles({0.0}) +
                                 LittleEndian(5, 4) + Doubles({0.5}) + LittleEndian(1, 4) + Doubles({0.0});
    // The parts of the root are known by position, so their order is fixed, with the shared list
    // last.
    const OgawaRef root =
        file.WriteGroup({file.WriteData(LittleEndian(0, 4)), file.WriteData(LittleEndian(1, 4)), top,
                         file.WriteData(QByteArray("_ai_Application=elsewhere")), file.WriteData(samplings),
                         file.WriteData(LittleEndian(shared.size(), 1) + shared)});
    ASSERT_TRUE(file.Commit(root));

    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(path), AbcOpenStatus::Opened) << reader.GetError().toStdString();
    EXPECT_EQ(reader.GetArchiveInfo().applicationWriter, "elsewhere");
    const AbcObjectId xform = FindChild(reader, kAbcTopObject, "moved");
    ASSERT_EQ(reader.GetHeader(xform).kind, AbcObjectKind::Xform);
    ASSERT_EQ(reader.GetSampleCount(xform), 5u);
    EXPECT_EQ(reader.GetTimeSampling(xform), AbcTimeSampling::Uniform(0.5, 0.0));
    // Before the first change the first sample holds, after the last the last.
    const double moves[] = {0, 0, 2, 3, 3};
    for (size_t i = 0; i < 5; ++i) {
        AbcXformSample sample;
        ASSERT_TRUE(reader.ReadXformSample(xform, AbcSampleSelector::AtIndex(i), sample)) << i;
        EXPECT_EQ(sample.matrix.m[12], moves[i]) << i;
        EXPECT_EQ(sample.matrix.m[0], 1.0);
    }
}

// Archives of other writers describe a transform by a list of operations.
TEST(AbcXformOperationsTest, LaterOperationsApplyFirst)
{
    // One byte per operation, with the kind in the upper four bits: kind 6 becomes 0x60.
    const auto ops = [](std::initializer_list<int> kinds) {
        QByteArray codes;
        for (int kind : kinds)
            codes.append(char(kind << 4));
        return codes;
    };
    // Multiplies the point as a row vector, which is why the translation sits in elements 12 to
    // 14.
    const auto apply = [](const double(&m)[16], double x, double y, double z) {
        return std::vector<double>{x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
                                   x * m[2] + y * m[6] + z * m[10] + m[14]};
    };
    // A quarter turn leaves rounding residue where the exact result is zero, so the points are
    // compared with a tolerance.
    const auto near = [](const std::vector<double>& a, const std::vector<double>& b) {
        for (size_t i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 1e-9)
                return false;
        return true;
    };
    double m[16];
    // Translate, then scale: the point is scaled, then moved.
    ASSERT_TRUE(AbcLayout::ComposeXformOperations(ops({1, 0}), {1, 2, 3, 2, 2, 2}, m));
    EXPECT_TRUE(near(apply(m, 1, 0, 0), {3, 2, 3}));
    // Translate, then a quarter turn about z.
    ASSERT_TRUE(AbcLayout::ComposeXformOperations(ops({1, 6}), {10, 0, 0, 90}, m));
    EXPECT_TRUE(near(apply(m, 1, 0, 0), {10, 1, 0}));
    // The same turn about an axis, unnormalised.
    ASSERT_TRUE(AbcLayout::ComposeXformOperations(ops({2}), {0, 0, 5, 90}, m));
    EXPECT_TRUE(near(apply(m, 1, 0, 0), {0, 1, 0}));
    // An empty list is valid and gives the identity, so the point comes back unchanged.
    EXPECT_TRUE(AbcLayout::ComposeXformOperations(QByteArray(), {}, m));
    EXPECT_TRUE(near(apply(m, 4, 5, 6), {4, 5, 6}));
    // A translation needs three values and gets two; kind 9 on the next line is not an operation
    // at all. Both are refused.
    EXPECT_FALSE(AbcLayout::ComposeXformOperations(ops({1}), {1, 2}, m));
    EXPECT_FALSE(AbcLayout::ComposeXformOperations(ops({9}), {}, m));
    // A matrix takes 16 values, a turn about a free axis 4 and a turn about x 1, which makes 21.
    EXPECT_EQ(AbcLayout::XformOperationChannels(ops({3, 2, 4})), 21);
}

TEST(AbcTimeSamplingTest, TimesAndNearestSamples)
{
    const AbcTimeSampling uniform = AbcTimeSampling::Uniform(0.5, 1.0);
    const AbcTimeSampling acyclic = AbcTimeSampling::Acyclic({0.0, 0.1, 1.0});
    AbcTimeSampling cyclic;
    cyclic.kind = AbcTimeSampling::Kind::Cyclic;
    cyclic.timePerCycle = 1.0;
    cyclic.times = {0.0, 0.25};
    EXPECT_DOUBLE_EQ(uniform.GetSampleTime(4), 3.0);
    EXPECT_DOUBLE_EQ(acyclic.GetSampleTime(1), 0.1);
    // Past the end the last time is repeated, and an empty list gives 0.
    EXPECT_DOUBLE_EQ(acyclic.GetSampleTime(9), 1.0);
    EXPECT_DOUBLE_EQ(AbcTimeSampling::Acyclic({}).GetSampleTime(2), 0.0);
    // Index 3 is the second entry of the second cycle: 1.0 + 0.25.
    EXPECT_DOUBLE_EQ(cyclic.GetSampleTime(3), 1.25);
    EXPECT_TRUE(AbcTimeSampling().IsDefault());
    EXPECT_FALSE(uniform.IsDefault());

    const struct {
        const AbcTimeSampling* sampling;
        double time;
        // The number of samples that exist, which limits the answer: time 99.0 with 10 samples
        // gives 9, and a count of 0 gives 0.
        size_t count;
        size_t nearest;
    } cases[] = {
        {&uniform, 1.25, 10, 0}, // a tie takes the earlier
        {&uniform, 1.26, 10, 1}, {&uniform, -5.0, 10, 0}, {&uniform, 99.0, 10, 9}, {&uniform, 2.0, 0, 0},
        {&acyclic, 0.6, 3, 2},   {&acyclic, 0.04, 3, 0},  {&cyclic, 1.2, 6, 3},    {&uniform, NAN, 4, 0},
    };
    // Uneven spacing is judged by distance: 0.6 is 0.5 from 0.1 but 0.4 from 1.0, so index 2 wins.
    // In the cyclic case 1.2 is nearest to 1.25, index 3. A time that is not a number gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(c.sampling->GetNearestIndex(c.time, c.count), c.nearest) << c.time;
}

} // namespace
