// The value-map record of a render shape and of its meshes.
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"

namespace Quilvane {

namespace {

// Feature switches that gate parts of the mesh record.
constexpr int kUnifiedUVListPlugIn = 105;
constexpr int kUVTransformPlugIn = 120;

// The shape's indexed mesh i; null past its list.
IndexedMesh* IndexedMeshOf(Shape* shape, unsigned int index)
{
    if (shape == nullptr || index >= shape->GetIndexedMeshes().size())
        return nullptr;
    return shape->GetIndexedMeshes()[index];
}

} // namespace

void MatShape::Save(KqVariantMap& map)
{
    if (shape == nullptr)
        return;

    KqVariantMap element;
    Element::Save(element);
    KqVariantMapInsert(map, "mapElement", KqVariantFromMap(element));

    // The shape's own save comes first, so an ID it wrote itself wins.
    KqVariantMap shapeMap;
    shape->Save(shapeMap);
    KqVariantMapInsert(shapeMap, "uiID", KqVariantFromUInt(shape->GetID()));
    KqVariantMapInsert(map, "mapShape", KqVariantFromMap(shapeMap));

    KqVariantArray types;
    KqVariantArray meshMaps;
    for (MatMesh* mesh : meshes) {
        types.push_back(KqVariantFromUInt(mesh->GetMeshType() == MAT_MESH_TRIM ? 1u : 0u));
        KqVariantMap meshMap;
        mesh->Save(meshMap);
        meshMaps.push_back(KqVariantFromMap(meshMap));
    }
    KqVariantMapInsert(map, "arrayMatMeshType", KqVariantFromArray(types));
    KqVariantMapInsert(map, "listMatMesh", KqVariantFromList(meshMaps));
    KqVariantMapInsert(map, "enRenderMode", KqVariantFromInt(static_cast<int>(enRenderMode)));
}

RenderShapeStores RenderShapeStores::OfLibrary(Library& library)
{
    return {library.GetShapes(), library.GetMaterials()};
}

void MatShape::Load(const KqVariantMap& map, unsigned int version, std::map<unsigned int, Shape*>& shapeIds,
                    const QString& path)
{
    Load(map, version, shapeIds, path, RenderShapeStores::OfLibrary(*Library::GetInstance()));
}

void MatShape::Load(const KqVariantMap& map, unsigned int version, std::map<unsigned int, Shape*>& shapeIds,
                    const QString& path, const RenderShapeStores& stores)
{
    KqVariantMap element;
    if (KqVariantMapGetMap(map, "mapElement", element))
        Element::Load(element);

    KqVariantMap shapeMap;
    if (KqVariantMapGetMap(map, "mapShape", shapeMap)) {
        auto* loaded = new Shape();
        SetShape(loaded);
        loaded->SetOwner(this);
        // A refused shape record leaves the shape empty; the meshes still
        // keep their materials.
        loaded->LoadRecord(shapeMap, static_cast<int>(version));
        stores.shapes.push_back(loaded);
        unsigned int savedId = 0;
        if (KqVariantMapGetUInt(shapeMap, "uiID", savedId))
            shapeIds.emplace(savedId, loaded);
    }

    KqVariantArray typeValues;
    std::vector<unsigned int> types;
    if (KqVariantMapGetArray(map, "arrayMatMeshType", typeValues)) {
        for (const KqVariant& value : typeValues) {
            unsigned int type = 0;
            value.toUInt(type);
            types.push_back(type);
        }
    }

    KqVariantArray meshMaps;
    if (KqVariantMapGetList(map, "listMatMesh", meshMaps)) {
        for (size_t i = 0; i < meshMaps.size(); ++i) {
            KqVariantMap meshMap;
            if (meshMaps[i].Kind() != KQVARIANT_MAP || !meshMaps[i].toMap(meshMap))
                continue;
            const unsigned int type = i < types.size() ? types[i] : 0u;
            MatMesh* mesh = nullptr;
            if (type == 0)
                mesh = new MatMesh();
            else if (type == 1)
                mesh = new TrimMatMesh();
            else
                continue;
            // Element i always draws indexed mesh i; a record with more
            // elements than the shape has indexed meshes keeps the extra
            // meshes (and their materials) without geometry.
            mesh->Load(meshMap, version, this, IndexedMeshOf(shape, static_cast<unsigned int>(i)), path,
                       stores.materials);
            meshes.push_back(mesh);
        }
    }

    int mode = 0;
    if (KqVariantMapGetInt(map, "enRenderMode", mode))
        enRenderMode = static_cast<uint32_t>(mode);
}

void MatMesh::Save(KqVariantMap& map)
{
    if (material != nullptr) {
        KqVariantMap materialMap;
        material->Save(materialMap);
        KqVariantMapInsert(map, "mapMaterial", KqVariantFromMap(materialMap));
    }
    KqVariantMapInsert(map, "bReinforced", KqVariantFromBool(bReinforced));
    KqVariantMapInsert(map, "fTransparentAlpha", KqVariantFromFloat(fTransparentAlpha));
    Library* library = Library::GetInstance();
    if (library->IsPlugInEnabled(kUnifiedUVListPlugIn) && !arrUnifiedUVs.empty()) {
        KqVariantArray uvs;
        uvs.reserve(arrUnifiedUVs.size());
        for (const vec2& uv : arrUnifiedUVs)
            uvs.push_back(KqVariantFromVec2(uv));
        KqVariantMapInsert(map, "arrUnifiedUVs", KqVariantFromArray(uvs));
    }
    if (library->IsPlugInEnabled(kUVTransformPlugIn))
        KqVariantMapInsert(map, "m3LtoUV", KqVariantFromMat3(m3LtoUV));
}

void MatMesh::Load(const KqVariantMap& map, unsigned int version, MatShape* newOwner, IndexedMesh* newIndexedMesh,
                   const QString& path, ElementVector<Material*>& materials)
{
    Material* loaded = nullptr;
    KqVariantMap materialMap;
    if (KqVariantMapGetMap(map, "mapMaterial", materialMap)) {
        loaded = new Material();
        loaded->Load(materialMap, path, static_cast<int>(version));
        materials.push_back(loaded);
    }
    // A null material takes a new default one from the Library.
    Reset(newOwner, newIndexedMesh, loaded);

    KqVariantMapGetBool(map, "bReinforced", bReinforced);
    KqVariantMapGetFiniteFloat(map, "fTransparentAlpha", fTransparentAlpha, "MatMesh");

    KqVariantArray uvs;
    if (KqVariantMapGetArray(map, "arrUnifiedUVs", uvs)) {
        arrUnifiedUVs.clear();
        arrUnifiedUVs.reserve(uvs.size());
        for (const KqVariant& value : uvs) {
            vec2 uv(0.0f, 0.0f);
            // An entry that is no finite pair keeps its place as (0, 0), so
            // later entries stay paired with their vertices.
            if (!value.toVec2(uv) || !IsFinite(uv))
                uv = vec2(0.0f, 0.0f);
            arrUnifiedUVs.push_back(uv);
        }
    }

    // Valid exactly when the key was read; a matrix that is not finite is
    // refused like a missing one.
    mat3 uvMatrix = m3LtoUV;
    if (KqVariantMapGetMat3(map, "m3LtoUV", uvMatrix) && IsFinite(uvMatrix))
        SetUVTransform(uvMatrix);
    else
        ResetUVTransform();
}

} // namespace Quilvane
