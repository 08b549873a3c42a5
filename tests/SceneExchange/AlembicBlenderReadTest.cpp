// An animated garment archive as an outside reader sees it: blender imports
// it with the same vertex count and frame count as our own reader finds.
#include <QStringList>

#include <gtest/gtest.h>

#include "SceneExchange/AbcArchiveReader.h"
#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicExport.h"
#include "tests/SceneExchange/AlembicExportFixture.h"
#include "tests/support/IndependentReaders.h"

using namespace Quilvane;

namespace {

using AlembicBlenderRead = QuilvanixTest::AlembicExportFixture;

// Imports the archive at 30 frames per second and prints the mesh's vertex
// count and the scene's frame range.
const char* kImportScript = R"(
import bpy, sys
path = sys.argv[sys.argv.index('--') + 1]
bpy.ops.wm.read_factory_settings(use_empty=True)
scene = bpy.context.scene
scene.render.fps = 30
bpy.ops.wm.alembic_import(filepath=path, set_frame_range=True)
meshes = [o for o in scene.objects if o.type == 'MESH']
vertices = len(meshes[0].data.vertices) if meshes else -1
print('RESULT', vertices, scene.frame_end - scene.frame_start + 1)
)";

} // namespace

// The archive is checked with the project's own reader first, so the vertex and frame counts are
// still tested on a machine where the Blender half is skipped.
TEST_F(AlembicBlenderRead, TheAnimatedGarmentHasTheSameVertexAndFrameCounts)
{
    AddClothAnimation();
    AlembicArchiveContext context(Path("blender.abc"), 1.0f);
    QString log;
    ASSERT_TRUE(ExportAlembic(context, 1, GarmentOptions(), log));

    AbcArchiveReader reader;
    ASSERT_EQ(reader.Open(context.path), AbcOpenStatus::Opened);
    // A new context numbers its shapes from 0, so the single welded garment mesh is found as
    // cloth_shape_0.
    const AbcObjectId mesh =
        Child(reader, Child(reader, kAbcTopObject, QStringLiteral("cloth_parent")), QStringLiteral("cloth_shape_0"));
    ASSERT_NE(mesh, kAbcNoObject);
    AbcPolyMeshSample sample;
    ASSERT_TRUE(reader.ReadPolyMeshSample(mesh, AbcSampleSelector::AtIndex(0), sample));
    const size_t vertices = sample.positions.size();
    const size_t frames = reader.GetSampleCount(mesh);
    // Two squares give 8 vertices, and the default weld merges the two seam pairs, which leaves 6.
    EXPECT_EQ(vertices, 6u);
    // Three keys at 0, 1/30 and 2/30 s come out as four samples, the last at 3/30 s.
    EXPECT_EQ(frames, 4u);

    if (QuilvanixTest::FindBlender().isEmpty())
        GTEST_SKIP() << QuilvanixTest::kBlenderMissing;
    if (!QuilvanixTest::BlenderHasAlembicImport())
        GTEST_SKIP() << QuilvanixTest::kBlenderAlembicMissing;
    const QuilvanixTest::ProcessOutput run = QuilvanixTest::RunBlender(kImportScript, {context.path});
    ASSERT_TRUE(run.finished) << run.err.toStdString();
    // The marker itself is not among the parts: the script prints two numbers after it. Without a
    // mesh the first is -1, which fails the comparison below instead of stopping the script.
    const QStringList counts =
        QuilvanixTest::MarkedLine(run.out, QStringLiteral("RESULT")).split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(counts.size(), 2) << run.out.toStdString();
    EXPECT_EQ(counts[0].toLongLong(), static_cast<long long>(vertices));
    // The script counts both end frames, and its 30 frames per second match the key spacing, so
    // one frame stands for one sample.
    EXPECT_EQ(counts[1].toLongLong(), static_cast<long long>(frames));
}
