/*
 * Gives a MatShape its geometry and the material meshes drawn over it. The constructors and the
 * rebuild get a Shape from an OBJ loader, raw triangles, a copy or the caller, link it through
 * SetShape, then let CreateMatMeshes make one mesh object per indexed mesh, in the same order.
 * Material choices travel as a list of indices into a material list, with -1 for none.
 * CreateMatMeshes reads the shape and thickRegion members, so both must be in place before it
 * runs.
 */
#include "Simulation/Base/MatrixMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/Simulate/ClothShape.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {
constexpr const char* kSource = "Source/Ingredient/MatShapeBuild";

// An index of -1 fails the range test in CreateMatMeshes, so each mesh constructor is handed a
// null material.
std::vector<int32_t> NoMaterials(size_t n)
{
    return std::vector<int32_t>(n, -1);
}

// A null shape counts as zero, which gives an empty index list and skips the loops that run up to
// this count.
uint32_t IndexedMeshCount(const Shape* shape)
{
    return shape != nullptr ? static_cast<uint32_t>(shape->GetIndexedMeshes().size()) : 0u;
}

// A material that copies the source's, listed in the Library.
Material* ListedCopy(const Material* source)
{
    auto* copy = new Material(*source);
    Library::GetInstance()->GetMaterials().push_back(copy);
    return copy;
}
} // namespace

MatShape::MatShape(Shape* newShape, const std::vector<Material*>* materials, ThickRegion* region)
{
    ResetFields();
    kqAssert(newShape != nullptr, kSource, __LINE__);
    AttachShape(newShape, materials, region);
}

MatShape::MatShape(const ObjLoader& loader, bool renderGroupsOnly, bool trim)
{
    ResetFields();
    LinkAndRegister(new Shape(loader, renderGroupsOnly));
    // The loader reads no MTL libraries, so each mesh gets a default
    // material of its own whatever material index its group named.
    CreateMatMeshes(NoMaterials(IndexedMeshCount(shape)), {}, trim ? MAT_MESH_TRIM : MAT_MESH_PLAIN);
}

MatShape::MatShape(const ObjLoader& loader, bool renderGroupsOnly, Mesh2D* mesh2D, FabricShape2D* piece, bool trim)
{
    ResetFields();
    if (piece == nullptr) {
        LinkAndRegister(new Shape(loader, renderGroupsOnly));
        CreateMatMeshes(NoMaterials(IndexedMeshCount(shape)), {}, trim ? MAT_MESH_TRIM : MAT_MESH_PLAIN);
        return;
    }
    (void)mesh2D; // the cloth shape reads its 2D mesh through the piece
    // The cast gives null when the piece is not a Pattern; the ClothShape still receives the piece
    // itself, and the meshes are of the pattern kind either way.
    LinkAndRegister(new ClothShape(loader, piece, dynamic_cast<Pattern*>(piece)));
    CreateMatMeshes(NoMaterials(IndexedMeshCount(shape)), {}, MAT_MESH_PATTERN);
}

MatShape::MatShape(const ObjLoader& loader, ObjMesh& group, Mesh2D* mesh2D, FabricShape2D* piece)
{
    ResetFields();
    if (piece != nullptr)
        LinkAndRegister(new ClothShape(loader, group, piece, dynamic_cast<Pattern*>(piece)));
    else
        LinkAndRegister(new Shape(loader, false));
    (void)mesh2D; // the cloth shape reads its 2D mesh through the piece
    // The loader reads no MTL libraries: the mesh gets a default material.
    CreateMatMeshes(NoMaterials(IndexedMeshCount(shape)), {}, piece != nullptr ? MAT_MESH_PATTERN : MAT_MESH_PLAIN);
}

MatShape::MatShape(const std::vector<vec3>& positions, const std::vector<uint32_t>& triangles)
{
    ResetFields();
    auto* built = new Shape();
    // Rounds down to whole triangles: 8 indices give 8 - 2 = 6, and the last two are ignored.
    const uint32_t indexCount = static_cast<uint32_t>(triangles.size() - triangles.size() % 3);
    // Taking the address of element 0 needs a non-empty vector. With no positions or no full
    // triangle the Shape stays as default-constructed, but is still linked and listed.
    if (!positions.empty() && indexCount > 0)
        built->BuildFromArrays(static_cast<uint32_t>(positions.size()), &positions[0].x, nullptr, nullptr, {indexCount},
                               {triangles.data()});
    LinkAndRegister(built);
    CreateMatMeshes(NoMaterials(IndexedMeshCount(shape)), {}, MAT_MESH_PLAIN);
}

MatShape::MatShape(const MatShape& source) : SceneObject()
{
    // The SceneObject base is default-constructed, so none of its state comes from the source.
    ResetFields();
    const Shape* from = source.GetShape();
    // Copies serve trims and imported objects; a cloth shape belongs to its
    // pattern and is never copied this way.
    kqAssert(from != nullptr && dynamic_cast<const ClothShape*>(from) == nullptr, kSource, __LINE__);
    // Repeats the asserted condition, so that a run in which the assertion does not stop still
    // leaves before a shape is linked.
    if (from == nullptr || dynamic_cast<const ClothShape*>(from) != nullptr)
        return;
    auto* copy = new Shape();
    copy->CopyFrom(*from);
    LinkAndRegister(copy);
    // The first source mesh decides the kind for the whole copy. Only pattern and trim carry over;
    // a print overlay source gives plain meshes.
    int type = MAT_MESH_PLAIN;
    if (!source.meshes.empty()) {
        const int first = source.meshes.front()->GetMeshType();
        if (first == MAT_MESH_PATTERN || first == MAT_MESH_TRIM)
            type = first;
    }
    // Materials are packed while mesh positions are kept: if meshes 0 and 2 have a material and
    // mesh 1 has none, the indices become {0, -1, 1} over a list of two. Source meshes that share
    // one material each get a separate copy.
    std::vector<int32_t> indices;
    std::vector<Material*> materials;
    for (uint32_t i = 0; i < IndexedMeshCount(shape); ++i) {
        const MatMesh* sourceMesh = source.GetMatMeshAt(i);
        // A source with fewer meshes than indexed meshes leaves the rest
        // with default materials.
        if (sourceMesh == nullptr || sourceMesh->GetMaterial() == nullptr) {
            indices.push_back(-1);
            continue;
        }
        indices.push_back(static_cast<int32_t>(materials.size()));
        materials.push_back(ListedCopy(sourceMesh->GetMaterial()));
    }
    CreateMatMeshes(indices, materials, type);
}

void MatShape::LinkAndRegister(Shape* newShape)
{
    SetShape(newShape, true);
}

// A non-null shape gains a reference and has this object as its owner. Registration is optional
// because the Library list is a plain push_back with no duplicate check: a caller that lists the
// shape itself must pass false.
void MatShape::SetShape(Shape* newShape, bool registerShape)
{
    if (newShape != nullptr) {
        newShape->IncreaseReferCount();
        newShape->SetOwner(this);
        if (registerShape)
            Library::GetInstance()->GetShapes().push_back(newShape);
    }
    shape = newShape;
}

// Appends to meshes without clearing, so an object that already has meshes must drop them first,
// as RebuildFromTriangles does. Otherwise meshes[i] would no longer pair with indexed mesh i.
void MatShape::CreateMatMeshes(const std::vector<int32_t>& indices, const std::vector<Material*>& materials, int type)
{
    if (shape == nullptr)
        return;
    bool buttonHole = false;
    if (type == MAT_MESH_PRINT_OVERLAY) {
        const auto* cloth = dynamic_cast<const ClothShape*>(shape);
        buttonHole = cloth != nullptr && cloth->GetButtonHole() != nullptr;
    }
    const auto& indexed = shape->GetIndexedMeshes();
    for (size_t i = 0; i < indexed.size(); ++i) {
        // Short lists are read as "no material" rather than past their end.
        const int32_t index = i < indices.size() ? indices[i] : -1;
        // An index beyond the list also means no material: index 5 with two materials yields null.
        Material* material = index >= 0 && static_cast<size_t>(index) < materials.size()
                                 ? materials[static_cast<size_t>(index)]
                                 : nullptr;
        MatMesh* mesh = nullptr;
        switch (type) {
        case MAT_MESH_PATTERN: mesh = new PatternMatMesh(this, indexed[i], material); break;
        case MAT_MESH_TRIM: mesh = new TrimMatMesh(this, indexed[i], material); break;
        case MAT_MESH_PRINT_OVERLAY:
            // Overlays take their material by mesh position instead of through the indices. The
            // two agree for AttachShape, whose index list is either 0, 1, 2 and so on, or all -1
            // with an empty material list.
            mesh = new PrintOverlayMatMesh(this, indexed[i], i < materials.size() ? materials[i] : nullptr, buttonHole,
                                           thickRegion != nullptr);
            break;
        default: mesh = new MatMesh(this, indexed[i], material); break;
        }
        meshes.push_back(mesh);
    }
}

// Does not list the shape in the Library; that is left to the caller.
void MatShape::AttachShape(Shape* newShape, const std::vector<Material*>* materials, ThickRegion* region)
{
    kqAssert(newShape != nullptr, kSource, __LINE__);
    if (newShape == nullptr)
        return;
    // Counted from the argument, as the shape member is not set yet. Materials are matched to
    // indexed meshes one to one.
    const uint32_t n = IndexedMeshCount(newShape);
    if (materials != nullptr)
        kqAssert(materials->size() == n, kSource, __LINE__);
    SetShape(newShape, false);
    // A cloth shape's piece is pointed back at this object as its render mesh.
    const auto* cloth = dynamic_cast<const ClothShape*>(newShape);
    if (cloth != nullptr) {
        if (FabricShape2D* piece = cloth->GetFabricShape2D())
            piece->SetRenderMesh(this);
    }
    // Must come before CreateMatMeshes, which passes overlays whether a thick region is present.
    SetThickRegion(region);
    if (region != nullptr)
        polygonOffset = 0.5f;
    std::vector<int32_t> indices = NoMaterials(n);
    if (materials != nullptr) {
        for (uint32_t i = 0; i < n; ++i)
            indices[i] = static_cast<int32_t>(i);
    }
    // The kind follows from the shape: not cloth is plain, cloth with a pattern is a pattern mesh,
    // and cloth without one is a print overlay.
    int type = MAT_MESH_PLAIN;
    if (cloth != nullptr)
        type = cloth->GetPattern() != nullptr ? MAT_MESH_PATTERN : MAT_MESH_PRINT_OVERLAY;
    CreateMatMeshes(indices, materials != nullptr ? *materials : std::vector<Material*>(), type);
}

// Makes a single trim mesh from the source's first material. The size assertion therefore holds
// when this object starts without meshes and the source has exactly one.
void MatShape::CopyTrimFrom(const MatShape& source)
{
    const Shape* from = source.GetShape();
    if (from == nullptr || source.meshes.empty())
        return;
    auto* copy = new Shape();
    copy->CopyFrom(*from);
    LinkAndRegister(copy);
    const Material* first = source.meshes.front()->GetMaterial();
    Material* material = first != nullptr ? ListedCopy(first) : nullptr;
    if (!shape->GetIndexedMeshes().empty())
        meshes.push_back(new TrimMatMesh(this, shape->GetIndexedMeshes()[0], material));
    kqAssert(meshes.size() == source.meshes.size(), kSource, __LINE__);
    // UV transforms are paired by position, and both sizes bound the loop so that a mismatch
    // cannot read past either list.
    for (size_t i = 0; i < meshes.size() && i < source.meshes.size(); ++i)
        meshes[i]->SetUVTransform(source.meshes[i]->GetUVTransformMatrix());
}

void MatShape::RebuildFromTriangles(const vec3* points, const vec2* unifiedUVs, uint32_t count, const uint32_t* indices,
                                    uint32_t indexCount)
{
    // Only the first mesh's material survives the rebuild. A FaceMaterial is copied through its
    // own class, because ListedCopy constructs a plain Material and would cut off the derived
    // part.
    Material* material = nullptr;
    if (!meshes.empty() && meshes.front()->GetMaterial() != nullptr) {
        const Material* old = meshes.front()->GetMaterial();
        if (const auto* face = dynamic_cast<const FaceMaterial*>(old)) {
            auto* copy = new FaceMaterial();
            copy->CopyFrom(face, false);
            material = copy;
        } else {
            material = ListedCopy(old);
        }
    }
    // Held while the old meshes let go, so the purge below cannot take it.
    if (material != nullptr)
        material->IncreaseReferCount();
    // Points arrive in the space the object's matrix maps into and are stored in local space. With
    // a matrix that moves by (10, 0, 0), the point (12, 0, 0) is stored as (2, 0, 0). The inverse
    // is taken before the fields are reset.
    const mat4 inverse = Mat4Inverse(GetMatrix());
    SetShape(nullptr);
    ClearMatMeshes();
    ResetFields();
    std::vector<vec3> local(count);
    for (uint32_t i = 0; i < count; ++i)
        local[i] = Mat4TransformPoint(inverse, points[i]);
    auto* built = new Shape();
    const uint32_t usable = indexCount - indexCount % 3;
    if (count > 0 && usable > 0)
        built->BuildFromArrays(count, &local[0].x, nullptr, nullptr, {usable}, {indices});
    // Listed here because AttachShape links without registering.
    Library::GetInstance()->GetShapes().push_back(built);
    // The one material is repeated for each indexed mesh, to meet the size check in AttachShape.
    std::vector<Material*> one;
    if (material != nullptr)
        one.assign(IndexedMeshCount(built), material);
    AttachShape(built, material != nullptr && !one.empty() ? &one : nullptr, nullptr);
    // The UVs run parallel to the points, count of both, so they are applied only when a single
    // mesh covers the shape.
    if (meshes.size() == 1 && unifiedUVs != nullptr)
        meshes.front()->SetUnifiedUVs(unifiedUVs, count);
    if (material != nullptr)
        material->DecreaseReferCount();
    // Comes last, when the new shape already holds the reference taken in SetShape; between
    // listing and attaching it would not have that yet.
    Library::GetInstance()->PurgeShapesMaterialsAndTextures();
}

} // namespace Quilvane
