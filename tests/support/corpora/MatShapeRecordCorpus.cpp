// Render-shape records as value maps, written by the render shape's save: a
// shape of a trim mesh and a plain mesh with their materials, the form
// written without the unified-UV switches, and damaged records.

#include "support/corpora/CorpusCatalogue.h"

#include <limits>
#include <memory>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "support/ValueMapBytes.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("MatShapeRecord");

void Replace(KqVariantMap& map, const std::string& key, const KqVariant& value)
{
    KqVariantMapRemove(map, key);
    KqVariantMapInsert(map, key, value);
}

// The switches of the unified UV list (105) and the UV transform (120) as
// asked while the record is written; the Library's table is put back after.
KqVariantMap SavedShape(bool uvSwitches)
{
    Library* library = Library::GetInstance();
    if (!library->IsPlugInEnabled(0) && !library->IsPlugInEnabled(121))
        library->InitPlugIns(0);
    const bool list = library->IsPlugInEnabled(105);
    const bool transform = library->IsPlugInEnabled(120);
    library->SetPlugInEnabled(105, uvSwitches);
    library->SetPlugInEnabled(120, uvSwitches);

    auto* geometry = new Shape();
    const float positions[] = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    const uint32_t first[] = {0, 1, 2};
    const uint32_t second[] = {0, 2, 3};
    geometry->BuildFromArrays(4, positions, nullptr, nullptr, {3, 3}, {first, second});
    library->GetShapes().push_back(geometry);
    MatShape shape;
    shape.SetName(QStringLiteral("Button 1"));
    shape.SetShape(geometry);
    shape.SetRenderMode(6913);

    Material* trimMaterial = library->NewMaterial();
    trimMaterial->SetColorName(QStringLiteral("Brass"));
    trimMaterial->SetColor(vec4(0.8f, 0.6f, 0.2f, 1.0f));
    auto* trim = new TrimMatMesh(nullptr, geometry->GetIndexedMeshes()[0], trimMaterial);
    trim->SetReinforced(true);
    trim->SetTransparentAlpha(0.25f);
    const vec2 uvs[] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.75f}};
    trim->SetUnifiedUVs(uvs, 3);
    mat3 uv = Mat3Identity();
    uv[6] = 12.0f;
    trim->SetUVTransform(uv);
    shape.AddMatMesh(trim);

    Material* plainMaterial = library->NewMaterial();
    plainMaterial->SetColorName(QStringLiteral("Navy"));
    plainMaterial->SetColor(vec4(0.1f, 0.2f, 0.6f, 0.8f));
    shape.AddMatMesh(new MatMesh(nullptr, geometry->GetIndexedMeshes()[1], plainMaterial));

    KqVariantMap map;
    shape.Save(map);
    library->SetPlugInEnabled(105, list);
    library->SetPlugInEnabled(120, transform);

    // The shape's ID is whatever the process counted; the corpus keeps 1.
    KqVariantMap shapeMap;
    KqVariantMapGetMap(map, "mapShape", shapeMap);
    Replace(shapeMap, "uiID", KqVariantFromUInt(1));
    Replace(map, "mapShape", KqVariantFromMap(shapeMap));
    return map;
}

// Keys of other kinds, an unknown mesh type and numbers that are not finite.
KqVariantMap DamagedShape()
{
    KqVariantMap map = SavedShape(true);
    KqVariantArray meshes;
    KqVariantMapGetList(map, "listMatMesh", meshes);
    KqVariantMap first;
    meshes[0].toMap(first);
    Replace(first, "fTransparentAlpha", KqVariantFromFloat(std::numeric_limits<float>::quiet_NaN()));
    Replace(first, "bReinforced", KqVariantFromInt(1));
    Replace(first, "arrUnifiedUVs", KqVariantFromInt(3));
    mat3 bad = Mat3Identity();
    bad[0] = std::numeric_limits<float>::infinity();
    Replace(first, "m3LtoUV", KqVariantFromMat3(bad));
    meshes[0] = KqVariantFromMap(first);
    Replace(map, "listMatMesh", KqVariantFromList(meshes));
    KqVariantArray types{KqVariantFromUInt(0), KqVariantFromUInt(9)};
    Replace(map, "arrayMatMeshType", KqVariantFromArray(types));
    Replace(map, "enRenderMode", KqVariantFromFloat(6913.0f));
    Replace(map, "mapElement", KqVariantFromString("Button 1"));
    return map;
}

// A shape record whose index list names a vertex past the positions: the
// shape's reader refuses it and the meshes keep their materials.
KqVariantMap BadIndexShape()
{
    KqVariantMap map = SavedShape(true);
    KqVariantMap shapeMap;
    KqVariantMapGetMap(map, "mapShape", shapeMap);
    KqVariantArray lists;
    KqVariantMapGetList(shapeMap, "listIndexedMesh", lists);
    KqVariantMap first;
    lists[0].toMap(first);
    const uint32_t indices[] = {0, 1, 40};
    Replace(first, "baPositionIndex", KqVariantFromByteArray(reinterpret_cast<const char*>(indices), sizeof indices));
    lists[0] = KqVariantFromMap(first);
    Replace(shapeMap, "listIndexedMesh", KqVariantFromList(lists));
    Replace(map, "mapShape", KqVariantFromMap(shapeMap));
    return map;
}

} // namespace

std::vector<CorpusFile> MatShapeRecordCorpus()
{
    return {
        {kFolder, QStringLiteral("current.map"), [] { return MapBytes(SavedShape(true)); }},
        {kFolder, QStringLiteral("without-uv-switches.map"), [] { return MapBytes(SavedShape(false)); }},
        {kFolder, QStringLiteral("wrong-kinds.map"), [] { return MapBytes(DamagedShape()); }},
        {kFolder, QStringLiteral("bad-index.map"), [] { return MapBytes(BadIndexShape()); }},
        {kFolder, QStringLiteral("truncated.map"), [] { return MapBytes(SavedShape(true)).chopped(9); }},
    };
}

} // namespace QuilvanixTest
