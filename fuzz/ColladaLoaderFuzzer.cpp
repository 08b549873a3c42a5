// Reads COLLADA text the way an avatar or scene-prop import does, with rigid
// skins on and the optimisation skipped or run (the first byte picks which).
// Nothing may crash, hang or trip an assertion; a failed read leaves the
// Library's lists as they were, and a read that succeeds gives shapes whose
// every index names an element of the stream it addresses.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/IndexedMesh.h"
#include "Source/Ingredient/Mesh/Shape.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

size_t Listed()
{
    Library* library = Library::GetInstance();
    return library->GetShapes().size() + library->GetMaterials().size() + library->GetTextures().size() +
           library->GetControllers().size() + library->GetMaterialShapes().size();
}

void CheckIndices(const Shape& shape, const std::vector<uint32_t>& indices, int source)
{
    const Source* stream = shape.GetSource(source);
    Check(stream != nullptr || indices.empty());
    for (uint32_t index : indices)
        Check(index < stream->GetCount());
}

void CheckShape(const Shape& shape)
{
    for (const IndexedMesh* mesh : shape.GetIndexedMeshes()) {
        Check(mesh->GetIndexCount() != 0);
        CheckIndices(shape, mesh->GetPositionIndices(), mesh->GetPositionSource());
        if (mesh->GetNormalSource() >= 0)
            CheckIndices(shape, mesh->GetNormalIndices(), mesh->GetNormalSource());
        if (mesh->GetColorSource() >= 0)
            CheckIndices(shape, mesh->GetColorIndices(), mesh->GetColorSource());
        for (size_t set = 0; set < mesh->GetTexCoordSetCount(); ++set)
            CheckIndices(shape, mesh->GetTexCoordIndices(set), mesh->GetTexCoordSources()[set]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    const QString path = QuilvanixFuzz::WriteInputFile(
        QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)),
        QStringLiteral("input.dae"));
    const bool skipOptimize = data[0] % 2 == 0;
    const size_t shapesBefore = Library::GetInstance()->GetShapes().size();
    const size_t before = Listed();
    AvatarRoot* root = nullptr;
    {
        ColladaLoader loader;
        root = loader.LoadAvatarRoot(path, true, 1.0f, skipOptimize, false);
    }
    if (root == nullptr) {
        Check(Listed() == before);
        return 0;
    }
    auto& shapes = Library::GetInstance()->GetShapes();
    for (size_t i = shapesBefore; i < shapes.size(); ++i)
        CheckShape(*shapes[i]);
    ColladaLoader::DiscardHierarchy(root);
    Library::GetInstance()->PurgeUnreferencedItems();
    return 0;
}
