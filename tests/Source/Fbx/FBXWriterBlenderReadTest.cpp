// A binary FBX export as an outside reader sees it: blender imports the
// merged garment with the same vertex and face counts and the same extent.
#include <algorithm>
#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Mesh/MeshExchangeOption.h"
#include "tests/SceneExchange/AlembicExportFixture.h"
#include "tests/support/IndependentReaders.h"

using namespace Quilvane;

namespace {

using FBXWriterBlenderRead = QuilvanixTest::AlembicExportFixture;

// Imports the file and prints the meshes' vertex and face counts and the
// box around their vertices in world space, in blender's metres.
const char* kImportScript = R"(
import bpy, sys
path = sys.argv[sys.argv.index('--') + 1]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.fbx(filepath=path)
meshes = [o for o in bpy.context.scene.objects if o.type == 'MESH']
points = [o.matrix_world @ v.co for o in meshes for v in o.data.vertices]
faces = sum(len(o.data.polygons) for o in meshes)
low = [min(p[a] for p in points) for a in range(3)] if points else [0, 0, 0]
high = [max(p[a] for p in points) for a in range(3)] if points else [0, 0, 0]
print('RESULT', len(points), faces, *['%.6f' % x for x in low + high])
)";

} // namespace

TEST_F(FBXWriterBlenderRead, TheGarmentHasTheSameCountsAndExtent)
{
    MeshExchangeOption options = GarmentOptions();
    options.singleObject = true;
    // Metres, blender's own unit.
    options.scale = 0.001f;
    const QString path = Path("blender.fbx");
    ASSERT_TRUE(frame->ExportFbx(path, options, false, false, false));

    if (QuilvanixTest::FindBlender().isEmpty())
        GTEST_SKIP() << QuilvanixTest::kBlenderMissing;
    const QuilvanixTest::ProcessOutput run = QuilvanixTest::RunBlender(kImportScript, {path});
    ASSERT_TRUE(run.finished) << run.err.toStdString();
    const QStringList values =
        QuilvanixTest::MarkedLine(run.out, QStringLiteral("RESULT")).split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(values.size(), 8) << run.out.toStdString();
    // 8 vertices, two welded away; two triangles per square.
    EXPECT_EQ(values[0].toInt(), 6);
    EXPECT_EQ(values[1].toInt(), 4);
    // The squares span 20 by 10 mm in the plane z = 0 of the model, which is
    // blender's ground plane turned up: only the extents are compared.
    std::vector<double> extent;
    for (int a = 0; a < 3; ++a)
        extent.push_back(values[5 + a].toDouble() - values[2 + a].toDouble());
    std::sort(extent.begin(), extent.end());
    EXPECT_NEAR(extent[0], 0.0, 1e-5) << run.out.toStdString();
    EXPECT_NEAR(extent[1], 0.010, 1e-5) << run.out.toStdString();
    EXPECT_NEAR(extent[2], 0.020, 1e-5) << run.out.toStdString();
}
