// The scene archive corpus: each file opened by the archive reader with the
// outcome its row expects; the archives that open give their objects and
// samples.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "SceneExchange/AbcArchiveReader.h"
#include "support/corpora/CorpusTable.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

const QString kFolder = QStringLiteral("Alembic");

// Searches by full path across the whole archive, relying on ids running from 0 to the object
// count without gaps. A path that is not there gives kAbcNoObject, which the reads in the checks
// then have to refuse.
AbcObjectId FindPath(const AbcArchiveReader& reader, const QString& fullName)
{
    for (AbcObjectId id = 0; static_cast<size_t>(id) < reader.GetObjectCount(); ++id)
        if (reader.GetHeader(id).fullName == fullName)
            return id;
    return kAbcNoObject;
}

} // namespace

// Each row gets a fresh reader, so nothing carries over from the file before. A status mismatch
// ends the whole test, while an ASSERT inside a check leaves only that lambda and the next rows
// still run.
TEST(AbcArchiveCorpus, EachFileOpensOrIsRefusedAsItsRowSays)
{
    struct Row {
        QString name;
        AbcOpenStatus status;
        // Null for files that must be refused; those rows are checked for an error text instead.
        std::function<void(const AbcArchiveReader&)> check;
    };
    const std::vector<Row> rows = {
        {"still-quad.abc", AbcOpenStatus::Opened,
         [](const AbcArchiveReader& r) {
             const AbcObjectId mesh = FindPath(r, "/cloth_parent/cloth_shape_0");
             AbcPolyMeshSample sample;
             ASSERT_TRUE(r.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(0), sample));
             EXPECT_EQ(sample.positions.size(), 4u);
             EXPECT_EQ(sample.faceCounts, std::vector<int32_t>{4});
             EXPECT_EQ(sample.normals.size(), 4u);
             EXPECT_EQ(sample.uvIndices.size(), 4u);
             EXPECT_EQ(r.GetArchiveInfo().applicationWriter, "Quilvanix corpus");
         }},
        {"animated-24fps.abc", AbcOpenStatus::Opened,
         [](const AbcArchiveReader& r) {
             const AbcObjectId mesh = FindPath(r, "/quad");
             ASSERT_EQ(r.GetSampleCount(mesh), 25u);
             // The first sample lies one frame in, at 1/24 s, not at zero, so the start time has
             // to come from the file.
             EXPECT_DOUBLE_EQ(r.GetSampleTime(mesh, 0), 1.0 / 24.0);
             EXPECT_TRUE(r.HasConstantTopology(mesh));
             AbcPolyMeshSample last;
             ASSERT_TRUE(r.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(24), last));
             // Index 24 is the last of the 25 samples, and its height equals its index.
             EXPECT_EQ(last.positions.at(0).y, 24.0f);
         }},
        {"xform-nested.abc", AbcOpenStatus::Opened,
         [](const AbcArchiveReader& r) {
             const AbcObjectId middle = FindPath(r, "/outer/middle");
             EXPECT_EQ(r.GetTimeSampling(middle).kind, AbcTimeSampling::Kind::Acyclic);
             AbcXformSample sample;
             ASSERT_TRUE(r.ReadXformSample(middle, AbcSampleSelector::NearestTo(0.8), sample));
             EXPECT_EQ(sample.matrix.m[12], 10.0);
             ASSERT_TRUE(r.ReadXformSample(FindPath(r, "/outer/middle/inner"), AbcSampleSelector::AtIndex(0), sample));
             EXPECT_FALSE(sample.inherits);
             const AbcObjectId mesh = FindPath(r, "/outer/middle/inner/triangle");
             EXPECT_EQ(r.ReadVisibility(mesh, AbcSampleSelector::AtIndex(0)), AbcVisibility::Visible);
         }},
        {"face-varying-uv.abc", AbcOpenStatus::Opened,
         [](const AbcArchiveReader& r) {
             AbcPolyMeshSample sample;
             ASSERT_TRUE(r.ReadPolyMeshSample(FindPath(r, "/two_triangles"), AbcSampleSelector::AtIndex(0), sample));
             EXPECT_EQ(sample.normalScope, AbcGeometryScope::FaceVarying);
             EXPECT_EQ(sample.uvScope, AbcGeometryScope::FaceVarying);
             // Six corners share five coordinates: corners 0 and 3 both use entry 0, corners 2 and
             // 4 both use entry 2, and entry 3 is used by none. The reader must therefore keep the
             // indices as stored instead of expanding or compacting them.
             EXPECT_EQ(sample.uvs.size(), 5u);
             EXPECT_EQ(sample.uvIndices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 4}));
         }},
        {"truncated.abc", AbcOpenStatus::Damaged, nullptr},
        {"bad-group-offset.abc", AbcOpenStatus::Damaged, nullptr},
        {"huge-count.abc", AbcOpenStatus::Damaged, nullptr},
        {"hdf5-magic.abc", AbcOpenStatus::Hdf5Layout, nullptr},
    };
    ExpectTableCoversCorpus(kFolder, NamesOf(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        AbcArchiveReader reader;
        ASSERT_EQ(reader.Open(CorpusPath(kFolder, row.name)), row.status) << reader.GetError().toStdString();
        // The check runs only after the status matched, so it can count on an open archive.
        if (row.check)
            row.check(reader);
        else
            EXPECT_FALSE(reader.GetError().isEmpty());
    }
    // An HDF5 archive is told apart from a damaged one by its status, and its message must name
    // the format so that the user learns why the file was refused.
    AbcArchiveReader hdf5;
    hdf5.Open(CorpusPath(kFolder, "hdf5-magic.abc"));
    EXPECT_TRUE(hdf5.GetError().contains("HDF5")) << hdf5.GetError().toStdString();
}
