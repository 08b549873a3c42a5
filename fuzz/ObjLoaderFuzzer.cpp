// Reads OBJ text the way a trim or garment import does and builds 3D meshes
// from it: every simulation group together, one group alone, and the whole
// model. The first byte picks the reading mode; the rest is the file text.
// Nothing may crash, hang or trip an assertion; a read either fails with its
// message and nothing kept, or gives meshes whose corners all name positions,
// and the meshes built from it keep their indices below their vertex counts.
// The render shapes of the model (welded and not) keep every corner's
// position and texture index inside their streams.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/PatternEditor/Mesh/Mesh3D.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void CheckMesh(const Mesh3D& mesh)
{
    Check(mesh.HasPositions() == (mesh.GetOwnVertexCount() != 0));
    Check(mesh.HasTriangles() == (mesh.GetOwnTriangleCount() != 0));
    const uint32_t* indices = mesh.GetOwnTriangleIndices();
    for (size_t i = 0; indices && i < static_cast<size_t>(mesh.GetOwnTriangleCount()) * 3; ++i)
        Check(indices[i] < mesh.GetOwnVertexCount());
}

void CheckShape(const Shape& shape)
{
    for (const IndexedMesh* mesh : shape.GetIndexedMeshes()) {
        for (uint32_t index : mesh->GetPositionIndices())
            Check(index < shape.GetVertexCount());
        for (size_t set = 0; set < mesh->GetTexCoordSetCount(); ++set)
            for (uint32_t index : mesh->GetTexCoordIndices(set))
                Check(index < shape.GetTexCoordCount(0));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    const int mode = data[0] % 2 == 0 ? ObjLoader::GeneralMode : ObjLoader::TrimMode;
    ObjLoader loader;
    const bool read =
        loader.ReadText(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)),
                        data[0] % 3 == 0 ? 10.0f : 1.0f, mode);
    Check(read == loader.IsLoaded());
    if (!read) {
        Check(!loader.GetError().isEmpty() && loader.GetMeshes().empty());
        return 0;
    }
    for (const ObjMesh& mesh : loader.GetMeshes()) {
        Check(!mesh.positionIndices.empty());
        // Text read from memory names no library folder: no material.
        Check(mesh.materialIndex == -1);
        for (int index : mesh.positionIndices)
            Check(index >= 0 && static_cast<size_t>(index) < loader.GetPositions().size());
        Check(mesh.texCoordIndices.empty() || mesh.texCoordIndices.size() == mesh.positionIndices.size());
        for (int index : mesh.texCoordIndices)
            Check(index >= 0 && static_cast<size_t>(index) < loader.GetTexCoords().size());
        Check(mesh.normalIndices.empty() || mesh.normalIndices.size() == mesh.positionIndices.size());
        for (int index : mesh.normalIndices)
            Check(index >= 0 && static_cast<size_t>(index) < loader.GetNormals().size());
    }
    CheckShape(Shape(loader, true));
    CheckShape(Shape(loader, false));

    Mesh3D simulation;
    simulation.BuildFromObjLoader(loader, true);
    CheckMesh(simulation);
    Mesh3D all;
    all.BuildFromObjLoader(loader, false);
    CheckMesh(all);
    Mesh3D one;
    one.BuildFromObjMesh(loader, loader.GetMeshes()[data[0] % loader.GetMeshes().size()]);
    CheckMesh(one);

    if (loader.TriangulateMeshes()) {
        Check(loader.CountFaces(false) == static_cast<size_t>(all.GetOwnTriangleCount()));
        for (const ObjMesh& mesh : loader.GetMeshes())
            Check(mesh.positionIndices.size() == mesh.faceSizes.size() * 3);
    }
    return 0;
}
