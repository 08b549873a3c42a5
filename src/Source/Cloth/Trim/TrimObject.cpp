/*
 * Holds one 3D trim as a render shape hung under a transformer node, and copies, loads, saves,
 * measures and scales it. The trim stores only the shape pointer and finds the node as the shape's
 * parent, so without a shape there is no node either. Shapes made here are also listed in the
 * Library, and ReleaseShape undoes both ties before it deletes one. A size typed by the user goes
 * through SetDisplayedSize to SetScale, which checks the range and then scales either the mesh or
 * the node.
 */
#include "Source/Cloth/Trim/TrimObject.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <QFileInfo>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MeshExchange/ObjLoader.h"
#include "Source/Common/ValueMapText.h"
#include "Source/Ingredient/Element/ElementIdLess.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Image.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Mesh/Shape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Cloth/Trim/TrimObject";
constexpr const char* kGlueKey = "mapGlueData";
// Where camera clearance starts for a trim without meshes.
constexpr float kNoClearance = 3000.0f;

// The name up to its first dot.
QString BeforeFirstDot(const QString& name)
{
    // "snap.v2.obj" becomes "snap". A name that begins with a dot becomes empty, and Save then
    // replaces it with "Trim_<ID>".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

const Shape* GeometryOf(const MatShape* shape)
{
    return shape != nullptr ? shape->GetShape() : nullptr;
}

// A render shape made from loaded meshes, with its geometry welded.
MatShape* MakeLoadedShape(const ObjLoader& loader)
{
    auto* made = new MatShape(loader, false, true);
    if (Shape* geometry = made->GetShape())
        geometry->UpdateGeometry(false);
    return made;
}

} // namespace

TrimObject::TrimObject()
{
    SetName(QStringLiteral("Trim"));
    Reset();
}

TrimObject::TrimObject(const ObjLoader& loader) : TrimObject()
{
    SetMesh(new Transformer3D(QStringLiteral("Trim")), loader);
}

TrimObject::TrimObject(const MatShape& source) : TrimObject()
{
    auto* carrier = dynamic_cast<Transformer3D*>(source.GetParent());
    kqAssert(carrier != nullptr, kSource, __LINE__);
    // Without a node there is no placement to copy, so the new trim stays empty.
    if (carrier == nullptr)
        return;
    auto* node = new Transformer3D();
    node->CopyFrom(carrier, dynamic_cast<Transformer3D*>(carrier->GetParent()));
    AdoptShape(new MatShape(source), node);
}

TrimObject::~TrimObject()
{
    // The node can be reached only through the shape, so it is fetched and deleted before the
    // pointer is cleared. ReleaseShape still reads the shape afterwards, so deleting the node must
    // leave the shape alive.
    Transformer3D* node = shape != nullptr ? dynamic_cast<Transformer3D*>(shape->GetParent()) : nullptr;
    if (node != nullptr)
        Transformer3D::DeleteOwned(node);
    ReleaseShape();
}

// Forgets the shape without releasing it, which suits a new trim; one that holds a shape needs
// ReleaseShape first.
void TrimObject::Reset()
{
    shape = nullptr;
    lockAspectRatio = false;
    scale = 1.0f;
    trimName.clear();
}

// Expects a trim that holds no shape, as the old pointer is simply overwritten. Adding the shape
// to the node is what lets GetTransformer3D find the node later.
void TrimObject::AdoptShape(MatShape* made, Transformer3D* node)
{
    shape = made;
    node->AddSceneObject(made);
    Library::GetInstance()->GetMaterialShapes().push_back(made);
}

void TrimObject::ReleaseShape()
{
    // The member is cleared first, so the trim no longer points at a shape that is about to go.
    MatShape* held = shape;
    shape = nullptr;
    if (held == nullptr)
        return;
    if (auto* node = dynamic_cast<Transformer3D*>(held->GetParent()))
        node->RemoveSceneObject(held);
    // Read after the node has let go of the shape. One that others still refer to stays alive and
    // in the Library's list.
    if (held->GetReferCount() != 0)
        return;
    auto& listed = Library::GetInstance()->GetMaterialShapes();
    auto at = std::find(listed.begin(), listed.end(), held);
    if (at != listed.end())
        listed.erase(at);
    delete held;
}

void TrimObject::CopyFrom(const TrimObject& other, bool keepParent)
{
    const MatShape* source = other.GetTrimShape();
    Transformer3D* carrier = other.GetTransformer3D();
    kqAssert(carrier != nullptr && source != nullptr, kSource, __LINE__);
    if (carrier == nullptr || source == nullptr)
        return;
    auto* node = new Transformer3D();
    // The new node gets the source node's parent only with keepParent; CopyForPaste passes false,
    // so its copy is made with none.
    node->CopyFrom(carrier, keepParent ? dynamic_cast<Transformer3D*>(carrier->GetParent()) : nullptr);
    AdoptShape(new MatShape(*source), node);
    trimName = BeforeFirstDot(other.trimName);
}

void TrimObject::SetMesh(Transformer3D* node, const ObjLoader& loader)
{
    kqAssert(node != nullptr, kSource, __LINE__);
    if (node == nullptr)
        return;
    // Must come before AdoptShape, which would lose the pointer to the old shape.
    ReleaseShape();
    AdoptShape(MakeLoadedShape(loader), node);
    trimName = BeforeFirstDot(QFileInfo(loader.GetFilePath()).fileName());
}

TrimObject* TrimObject::CopyForPaste(int32_t /*kind*/) const
{
    if (GetTransformer3D() == nullptr)
        return nullptr;
    auto* copy = new TrimObject();
    copy->CopyFrom(*this, false);
    copy->SetLockAspectRatio(lockAspectRatio);
    return copy;
}

bool TrimObject::IsAnyMeshSelected() const
{
    const MatShape* held = GetTrimShape();
    if (held == nullptr)
        return false;
    const SuperVector<MatMesh*>& meshes = held->GetMatMeshes();
    return std::any_of(meshes.begin(), meshes.end(), [](const MatMesh* mesh) { return mesh && mesh->IsSelected(); });
}

Transformer3D* TrimObject::GetTransformer3D() const
{
    const MatShape* held = GetTrimShape();
    return held != nullptr ? dynamic_cast<Transformer3D*>(held->GetParent()) : nullptr;
}

TrimObject* TrimObject::FindByMatShape(const MatShape* matShape, int& kind)
{
    if (matShape == nullptr || matShape != GetTrimShape())
        return nullptr;
    // Written only on a match; otherwise the caller's value stays.
    kind = 1;
    return this;
}

void TrimObject::CollectMatShapes(std::vector<MatShape*>& shapes, std::vector<QString>& names, bool visibleOnly)
{
    MatShape* held = GetTrimShape();
    // With visibleOnly both the node and the shape must be visible, and a shape without a node
    // counts as hidden.
    if (held == nullptr || (visibleOnly && !(IsTransformerVisible() && held->IsVisible())))
        return;
    // Both lists grow together, so shapes[i] and names[i] belong to each other. The sets of
    // CollectMatShapesUnique give no such pairing, and equal names merge there.
    shapes.push_back(held);
    names.push_back(held->GetName());
}

void TrimObject::CollectMatShapesUnique(std::set<MatShape*>& shapes, std::set<QString>& names, bool visibleOnly)
{
    MatShape* held = GetTrimShape();
    if (held == nullptr || (visibleOnly && !(IsTransformerVisible() && held->IsVisible())))
        return;
    shapes.insert(held);
    names.insert(held->GetName());
}

void TrimObject::AssignExportVertexIndices(std::map<std::pair<int, int>, int>& indices,
                                           std::map<std::pair<int, int>, bool>& used, int& shapeCounter, int& nextIndex)
{
    const Shape* geometry = GeometryOf(GetTrimShape());
    const int count = geometry != nullptr ? static_cast<int>(geometry->GetVertexCount()) : 0;
    // The key is the shape's number and the vertex's number. With shapeCounter 2, nextIndex 100
    // and three vertices, (2,0) to (2,2) get 100 to 102 and nextIndex ends at 103.
    for (int i = 0; i < count; ++i) {
        const std::pair<int, int> key(shapeCounter, i);
        used[key] = true;
        indices[key] = nextIndex++;
    }
    // Counted up even for a trim without geometry, so the numbering stays in step with the trims
    // passed through here.
    ++shapeCounter;
}

void TrimObject::Save(KqVariantMap& map, bool withoutGlue)
{
    // The name made here stays in the trim, so later saves write the same one.
    if (trimName.isEmpty())
        trimName = QStringLiteral("Trim_%1").arg(GetID());
    SetValueMapString(map, kNameKey, trimName);
    Transformer3D* node = GetTransformer3D();
    // Without a node the map holds the name alone. Load accepts such a map and reports success.
    if (node == nullptr)
        return;
    KqVariantMap record;
    node->Save(record);
    // Only the saved record loses the glue; the node itself stays glued.
    if (withoutGlue)
        KqVariantMapRemove(record, kGlueKey);
    KqVariantMapInsert(map, kNodeKey, KqVariantFromMap(record));
}

bool TrimObject::Load(const KqVariantMap& map, const PatternList* patterns, int patternOffset, const QString& folder)
{
    bool sound = true;
    KqVariantMap record;
    if (KqVariantMapGetMap(map, kNodeKey, record)) {
        auto* node = new Transformer3D();
        node->LoadStandalone(record, patterns, patternOffset, folder);
        node->UpdateWorldMatrix();
        const auto& objects = node->GetSceneObjects();
        auto* first = objects.empty() ? nullptr : dynamic_cast<MatShape*>(objects[0]);
        if (first != nullptr && first->GetShape() != nullptr) {
            // The old shape goes only once a usable new one is found, so a refused record leaves
            // the present shape in place.
            ReleaseShape();
            // The shape already hangs under the loaded node, so only the pointer is set;
            // AdoptShape would add it a second time.
            shape = first;
        } else {
            // A node without its render shape draws nothing and cannot be
            // placed; the shapes it did read go with it.
            qCWarning(lcModel, "TrimObject: a trim record whose node holds no render shape first is left out");
            // Noted down before the node is deleted, because objects refers to a list inside that
            // node.
            std::vector<MatShape*> made;
            for (SceneObject* object : objects)
                if (auto* each = dynamic_cast<MatShape*>(object))
                    made.push_back(each);
            Transformer3D::DeleteOwned(node);
            auto& listed = Library::GetInstance()->GetMaterialShapes();
            for (MatShape* each : made) {
                if (each->GetReferCount() != 0)
                    continue;
                listed.erase(std::remove(listed.begin(), listed.end(), each), listed.end());
                delete each;
            }
            sound = false;
        }
    }
    QString name;
    GetValueMapString(map, kNameKey, name);
    // The name is taken over even when the node was refused, so the trim has one in either case.
    trimName = name.isEmpty() ? QStringLiteral("Trim_%1").arg(GetID()) : name;
    return sound;
}

void TrimObject::SetVisible(bool visible)
{
    if (Transformer3D* node = GetTransformer3D())
        node->SetVisible(visible);
    if (MatShape* held = GetTrimShape())
        held->SetVisible(visible);
}

bool TrimObject::SelectUnlessLinkedSelected()
{
    bool any = false;
    // In the loop the mesh is asked before the "or" looks at any, so the remaining meshes are
    // still selected after a first success. The other way round, the first one would end the
    // selecting.
    if (MatShape* held = GetTrimShape())
        for (MatMesh* mesh : held->GetMatMeshes())
            if (mesh != nullptr)
                any = mesh->SelectUnlessLinkedSelected() || any;
    return any;
}

void TrimObject::Deselect()
{
    if (MatShape* held = GetTrimShape())
        for (MatMesh* mesh : held->GetMatMeshes())
            if (mesh != nullptr)
                mesh->Deselect();
}

bool TrimObject::IsGlued() const
{
    const Transformer3D* node = GetTransformer3D();
    return node != nullptr && node->IsGlued();
}

Element* TrimObject::GetGluedPattern() const
{
    const Transformer3D* node = GetTransformer3D();
    return node != nullptr ? node->GetGluedPattern() : nullptr;
}

bool TrimObject::IsTransformerVisible() const
{
    const Transformer3D* node = GetTransformer3D();
    return node != nullptr && node->IsVisible();
}

vec3 TrimObject::GetCenter() const
{
    const auto [maximum, minimum] = GetBoundingBox();
    // A maximum below the minimum is how GetBoundingBox reports that there are no bounds.
    if (maximum.x < minimum.x)
        return vec3(0.0f, 0.0f, 0.0f);
    return (maximum + minimum) * 0.5f;
}

std::pair<vec3, vec3> TrimObject::GetBoundingBox() const
{
    // The box starts inside out and stays so for a trim without bounds, which callers must test
    // before using it. The maximum comes first in the pair.
    vec3 maximum(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    vec3 minimum(FLT_MAX, FLT_MAX, FLT_MAX);
    const MatShape* held = GetTrimShape();
    vec3 low, high;
    if (held != nullptr && held->GetWorldBounds(low, high)) {
        maximum = high;
        minimum = low;
    }
    return {maximum, minimum};
}

void TrimObject::CollectTextureFiles(std::set<QString>& files) const
{
    const MatShape* held = GetTrimShape();
    if (held == nullptr)
        return;
    // Repeats drop out twice: here an image used more than once, and in files different images
    // with the same path.
    std::set<Image*, ElementIdLess> images;
    held->CollectImages(images);
    for (const Image* image : images)
        if (image != nullptr && !image->GetFilePath().isEmpty())
            files.insert(image->GetFilePath());
}

float TrimObject::GetMinCameraClearance(const Camera& camera) const
{
    const MatShape* held = GetTrimShape();
    const Shape* geometry = GeometryOf(held);
    if (geometry == nullptr || held->GetMatMeshCount() == 0 || geometry->GetPositionData() == nullptr)
        return kNoClearance;
    // Starts at 3000 and can only go down, so a trim further off than that still answers 3000.
    // Each vertex is measured with both values of the camera's flag, and the smallest result wins.
    float clearance = kNoClearance;
    const float* p = geometry->GetPositionData();
    const mat4 toWorld = geometry->GetMatrix();
    for (uint32_t i = 0, n = geometry->GetVertexCount(); i < n; ++i) {
        const vec3 q = Mat4TransformPoint(toWorld, vec3(p[3 * i], p[3 * i + 1], p[3 * i + 2]));
        clearance = std::min({clearance, camera.GetFitClearance(q, true), camera.GetFitClearance(q, false)});
    }
    return clearance;
}

float TrimObject::GetExtent(int axis) const
{
    const Shape* geometry = GeometryOf(GetTrimShape());
    if (geometry == nullptr || geometry->GetVertexCount() == 0 || geometry->GetPositionData() == nullptr || axis < 0 ||
        axis > 2)
        return 0.0f;
    return geometry->GetMax(axis) - geometry->GetMin(axis);
}

float TrimObject::GetDisplayedSize(int axis) const
{
    const float shown = Library::GetInstance()->ToDisplayUnit(GetExtent(axis));
    // Cuts off after three decimals: 12.3456 becomes 12.345. An extent below 0.001 of the shown
    // unit becomes 0, which SetDisplayedSize does not scale.
    return std::floor(shown * 1000.0f) / 1000.0f;
}

void TrimObject::SetDisplayedSize(int axis, float size)
{
    // The factor is taken against the rounded size the user sees. Shown 10 and typed 25 give 2.5,
    // while typing the shown number again gives exactly 1, which SetScale ignores.
    const float current = GetDisplayedSize(axis);
    // An axis without extent cannot be sized by a factor.
    if (!(current > 0.0f) || !(size > 0.0f) || !std::isfinite(size))
        return;
    const vec3 pivot = GetTrimShape() != nullptr ? GetTrimShape()->GetCenter() : vec3(0.0f, 0.0f, 0.0f);
    // The value 3 scales the three axes alike, which keeps the proportions when they are locked.
    SetScale(pivot, size / current, true, lockAspectRatio ? 3 : axis);
}

void TrimObject::SetScale(const vec3& pivot, float factor, bool deformMesh, int axis)
{
    // Set back first, so after the call scale holds the factor that was applied, or 1 when the
    // request was refused. The negated comparison below also turns away NaN.
    scale = 1.0f;
    if (!(factor > 0.0f) || !std::isfinite(factor) || factor == 1.0f)
        return;
    // The range is tested on the unrounded extents: a trim thinner than the
    // shown precision still scales. An axis without extent (a flat label)
    // neither limits nor refuses the scale.
    bool tested = false;
    // An axis of 0 to 2 is checked alone; for another value all three are checked.
    for (int a = 0; a < 3; ++a) {
        if (axis >= 0 && axis <= 2 && a != axis)
            continue;
        const float extent = GetExtent(a);
        if (!(extent > 0.0f))
            continue;
        tested = true;
        const float scaled = extent * factor;
        // One axis at or beyond a limit refuses the whole scale, and as nothing has been changed
        // yet there is nothing to undo.
        if (!(scaled > kMinSize && scaled < kMaxSize))
            return;
    }
    if (!tested)
        return;
    scale = factor;
    const int kind = axis >= 0 && axis <= 2 ? axis : 3;
    if (deformMesh)
        ScaleMesh(pivot, factor, kind);
    else
        ScaleTransformer(pivot, factor, kind);
}

void TrimObject::ScaleMesh(const vec3& pivot, float factor, int kind)
{
    Transformer3D* node = GetTransformer3D();
    kqAssert(node != nullptr, kSource, __LINE__);
    Shape* geometry = GetTrimShape() != nullptr ? GetTrimShape()->GetShape() : nullptr;
    if (node == nullptr || geometry == nullptr)
        return;
    // The pivot and the axis come in world space while the vertices lie in the node's frame, so
    // both go through the inverse.
    const mat4 toLocal = Mat4Inverse(node->GetWorldMatrix());
    mat4 m = Mat4Identity();
    if (kind >= 0 && kind <= 2) {
        // The local axis as the world sees it, back in the shape's frame: a
        // skewed node scales the mesh along what the user sees as that axis.
        vec3 d = Mat4TransformVector(toLocal, node->GetWorldAxis(kind));
        // An axis of almost no length has no direction to normalise, so x stands in for it.
        d = Vec3Length(d) < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : Vec3Normalized(d);
        const vec3 x(1.0f, 0.0f, 0.0f);
        const vec3 turnAxis = Vec3Cross(d, x);
        mat4 r = Mat4Identity();
        // The cross product's length is the sine of the angle between d and x. Up to 0.1, about
        // 5.7 degrees from the x line in either direction, no turn is made and the stretch runs
        // along x itself, which also avoids normalising a vector of no length.
        if (Vec3Length(turnAxis) > 0.1f)
            Mat4SetRotationAxisAngle(r, std::acos(std::clamp(Vec3Dot(d, x), -1.0f, 1.0f)), Vec3Normalized(turnAxis));
        mat4 s = Mat4Identity();
        s[0] = factor;
        // Read from the right: r turns d onto x, s stretches x, and the transpose, which is a
        // rotation's inverse, turns back. With d along y and factor 2, the point (1,1,0) becomes
        // (1,2,0).
        m = Mat4Multiply(Mat4Transposed(r), Mat4Multiply(s, r));
    } else {
        // Elements 0, 5 and 10 are the scaling part of the matrix's diagonal; element 15 must stay
        // 1.
        m[0] = m[5] = m[10] = factor;
    }
    const vec3 at = Mat4TransformPoint(toLocal, pivot);
    // Moves the pivot to the origin, scales there and moves back, so the pivot stays put. With the
    // pivot at 10 and factor 2, a vertex at 12 goes to 2, then 4, then 14.
    geometry->Transform(Mat4Multiply(Mat4Translation(at), Mat4Multiply(m, Mat4Translation(-at))));
    // The vertices were changed in place, so buffers filled from the old positions and normals no
    // longer match them.
    InvalidateShapePositionBuffer(geometry);
    InvalidateShapeNormalBuffer(geometry);
}

void TrimObject::ScaleTransformer(const vec3& pivot, float factor, int kind)
{
    Transformer3D* node = GetTransformer3D();
    if (node == nullptr)
        return;
    // The pivot is brought to the origin before scaling and put back after it, so that the trim
    // grows or shrinks around the pivot.
    node->MoveBy(-pivot, false);
    node->ScaleInWorld(factor, kind >= 0 && kind <= 2 ? kind : 3);
    node->MoveBy(pivot, false);
}

void TrimObject::ResetPosition()
{
    Transformer3D* node = GetTransformer3D();
    const auto [maximum, minimum] = GetBoundingBox();
    if (node == nullptr || maximum.x < minimum.x)
        return;
    const vec3 centre = (maximum + minimum) * 0.5f;
    // Centres the box on x and z and sets its lowest point at y = 0. A box from (2,5,-1) to
    // (4,9,3) has its centre at (3,7,1) and moves by (-3,-5,-1).
    node->MoveBy(vec3(-centre.x, -minimum.y, -centre.z), false);
}

void FollowGluedTrims(const std::vector<TrimObject*>& trims)
{
    // Null entries and trims without a node are passed over.
    for (const TrimObject* trim : trims)
        if (Transformer3D* node = trim != nullptr ? trim->GetTransformer3D() : nullptr)
            node->FollowGluedTriangle();
}

} // namespace Quilvane
