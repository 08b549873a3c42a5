// Imports a scene archive as the avatar loader does: the shapes, then the
// whole load as an avatar beside a dressed one with the vertex animation at
// 30 frames per second. Nothing may crash, hang or trip an assertion; every
// imported index list stays inside its sources, and a failed load leaves
// the scene's avatars as they were.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>

#include "SceneExchange/AlembicArchiveContext.h"
#include "SceneExchange/AlembicShapeImport.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Source.h"
#include "tests/support/AvatarScene.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

// Checks that an index list has exactly one entry per polygon corner and that each entry falls
// inside its source. The null check comes first because the loop reads the source's count.
void CheckIndices(const std::vector<uint32_t>& indices, uint32_t count, const Source* source)
{
    Check(indices.size() == count);
    Check(source != nullptr);
    for (uint32_t index : indices)
        Check(index < source->GetCount());
}

// Holds an imported shape to one non-empty mesh whose positions, normals and texture coordinates
// are all indexed per corner, so the lists must be equally long.
void CheckShape(const Shape& shape)
{
    Check(shape.GetIndexedMeshes().size() == 1);
    const IndexedMesh& mesh = *shape.GetIndexedMeshes()[0];
    const uint32_t count = mesh.GetIndexCount();
    Check(count != 0);
    CheckIndices(mesh.GetPositionIndices(), count, shape.GetSource(mesh.GetPositionSource()));
    // A negative source number means the mesh has no normals, and then the list is not checked.
    if (mesh.GetNormalSource() >= 0)
        CheckIndices(mesh.GetNormalIndices(), count, shape.GetSource(mesh.GetNormalSource()));
    for (size_t set = 0; set < mesh.GetTexCoordSetCount(); ++set)
        CheckIndices(mesh.GetTexCoordIndices(set), count, shape.GetSource(mesh.GetTexCoordSources()[set]));
    // The polygon lengths must use up the index list exactly: a triangle and a quad need 3 + 4 = 7
    // indices.
    uint32_t corners = 0;
    for (uint32_t length : mesh.GetPolygonLengths()) {
        Check(length >= 3);
        corners += length;
    }
    Check(corners == count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QString path = QuilvanixFuzz::WriteInputFile(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), QStringLiteral("f.abc"));
    {
        // The block ends the context, and with it this import, before the avatar load opens the
        // same file.
        AlembicArchiveContext context(path, 10.0f);
        QString log;
        if (ImportAlembic(context, log)) {
            for (const auto& [shape, mesh] : context.shapeMeshes) {
                (void)mesh;
                CheckShape(*shape);
            }
        } else {
            // A failed import must not leave shapes from the part it had already read.
            Check(context.shapeMeshes.empty());
        }
    }
    {
        QuilvanixTest::AvatarScene scene;
        // Added before the load, so it must still be the first root afterwards, whether the load
        // succeeds or not.
        AvatarRoot* existing = scene.AddDressedAvatar();
        const bool loaded =
            scene.scene.LoadAvatar(path, 1.0f, false, 0, 1, 2, false, false, false, 3.0f, 0.8f, 0.05f, true, false,
                                   true, vec3(0.0f, 0.0f, 0.0f), QString(), false, false, 30, 0, 0, false);
        const std::vector<Transformer3D*> roots = scene.Roots();
        Check(roots.front() == existing);
        Check(roots.size() == (loaded ? 2u : 1u));
        // The controller comes from a static getter and is not owned by this block, so the loaded
        // animations are taken out while the scene still exists.
        if (AnimationController* playback = AnimationController::GetPlaybackController())
            playback->RemoveDeformableBodyAnimations();
    }
    // Runs after both blocks have closed, when the context and scene are gone. The fuzzer calls
    // this function repeatedly in one process, so leftover items could otherwise pile up between
    // inputs.
    Library::GetInstance()->PurgeUnreferencedItems();
    return 0;
}
