/*
 * Ties a flat piece to the fabric it is cut from and answers questions about its mesh, mass and
 * texture placement. The fabric is held by shared pointer, so changes made through one shape to
 * density, opacity or texture size show on the others that use it. Grain angle and translation are
 * kept per colourway, and the texture matrix combines them with the fabric's material. Mesh
 * queries use the 3D triangles when there are some and fall back to the flat rest mesh otherwise.
 * The UV rectangle has to be set before vertex UVs are computed, and copying takes fabric and
 * grain first, then the meshes.
 */
#include "Source/PatternEditor/Fabric/FabricShape2D.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"

namespace Quilvane {

namespace {

// Passed to kqAssert with the line number to tell where a check failed.
const char* const kSource = "Source/PatternEditor/FabricShape2D";
// The smallest area a meshed piece reports, so that densities stay finite.
constexpr float kMinimumMeshArea = 1e-5f;

// May be null when the library has no current fabric; SetFabric then refuses it and the shape
// starts without one.
std::shared_ptr<Fabric> CurrentLibraryFabric()
{
    return Library::GetInstance()->GetCurrentFabric();
}

// The new fabric is not put into the library here; the shape that receives it holds the only
// reference at first.
std::shared_ptr<Fabric> MakePrivateFabric(const QString& name)
{
    auto privateFabric = std::make_shared<Fabric>();
    privateFabric->SetFabricName(name);
    return privateFabric;
}

} // namespace

// SetFabric runs while only this part of the object exists, so overrides in derived classes are
// not reached from here. A derived class that needs to react has to do so in its own constructor.
FabricShape2D::FabricShape2D()
{
    ResetMembers();
    SetFabric(CurrentLibraryFabric());
    Library::GetInstance()->StoreColorwayGrainLines();
}

FabricShape2D::FabricShape2D(bool copyKind, bool printKindFlag, bool buttonKindFlag, bool noDefault, bool withoutOwn)
{
    Initialize(copyKind, printKindFlag, buttonKindFlag, noDefault, withoutOwn);
}

// The render shape's back link is cleared only while it still points here. Another shape may have
// taken the render shape over through SetRenderMesh, and its link must survive.
FabricShape2D::~FabricShape2D()
{
    if (renderShape && renderShape->GetFabricShape() == this)
        renderShape->SetFabricShape(nullptr);
    renderShape = nullptr;
    vertexUVs.clear();
    fabric.reset();
}

// The print flag is tested before the button flag, so a shape with both counts as a print.
// withoutOwn matters only for prints, which then have no fabric until one is set; noDefault
// matters only for shapes that are neither. Resetting comes first because it clears the very flags
// stored next.
void FabricShape2D::Initialize(bool copyKind, bool printKindFlag, bool buttonKindFlag, bool noDefault, bool withoutOwn)
{
    ResetMembers();
    copyKindFlag = copyKind;
    printKind = printKindFlag;
    buttonKind = buttonKindFlag;
    noDefaultFabric = noDefault;
    withoutOwnFabric = withoutOwn;
    if (printKind) {
        if (!withoutOwnFabric)
            fabric = MakePrivateFabric(QStringLiteral("PT_FABRIC"));
    } else if (buttonKind) {
        fabric = MakePrivateFabric(QStringLiteral("BTN_FABRIC"));
    } else if (!noDefaultFabric) {
        SetFabric(CurrentLibraryFabric());
    }
    Library::GetInstance()->StoreColorwayGrainLines();
}

// Drops the references without touching the back link of the render shape, which is why this suits
// a new object and not one in use. Grain entries and mesh data are left alone.
void FabricShape2D::ResetMembers()
{
    fabric.reset();
    copyKindFlag = false;
    printKind = false;
    buttonKind = false;
    noDefaultFabric = false;
    zipperTeeth = false;
    renderShape = nullptr;
    vertexUVs.clear();
    needsFabricPlacement = true;
    withoutOwnFabric = false;
    placedGrainTranslation = vec2(0.0f, 0.0f);
    placedGrainAngle = 0.0f;
}

// --- Fabric reference. ---

void FabricShape2D::SetFabric(const std::shared_ptr<Fabric>& newFabric)
{
    // A null fabric is refused and the former one stays, so a shape that has a fabric cannot lose
    // it this way.
    kqAssert(newFabric != nullptr, kSource, __LINE__);
    if (!newFabric)
        return;
    // Stored before the hook below runs, so OnFabricAssigned already sees the new fabric. The hook
    // is called only for patterns that are neither print nor button, and only once a simulation
    // mesh exists.
    fabric = newFabric;
    if (printKind || buttonKind || !IsPattern())
        return;
    Controller* controller = Library::GetInstance()->GetClothController();
    if (controller && controller->HasSimulationMesh())
        OnFabricAssigned();
}

// The assertion reports a missing fabric, but null is still returned, so callers have to test the
// result as GetMass does.
std::shared_ptr<Fabric> FabricShape2D::GetFabric()
{
    kqAssert(fabric != nullptr, kSource, __LINE__);
    return fabric;
}

std::shared_ptr<Fabric> FabricShape2D::GetFabricConst() const
{
    kqAssert(fabric != nullptr, kSource, __LINE__);
    return fabric;
}

// Without a fabric the size is 1 by 1, which callers can divide by.
vec2 FabricShape2D::GetFaceTextureSizeOfKind(unsigned int face, int kind) const
{
    return fabric != nullptr ? fabric->GetFaceTextureSizeOfKind(face, kind) : vec2(1.0f, 1.0f);
}

// The size belongs to the fabric, so this resizes the texture on every shape that shares it.
void FabricShape2D::SetFaceTextureSizeOfKind(unsigned int face, const vec2& size, int kind)
{
    if (fabric != nullptr)
        fabric->SetFaceTextureSizeOfKind(face, size, kind);
}

void FabricShape2D::SetFaceTextureWidth(unsigned int face, float width, int kind)
{
    if (fabric != nullptr)
        fabric->SetFaceTextureWidthOfKind(face, width, kind);
}

void FabricShape2D::SetFaceTextureHeight(unsigned int face, float height, int kind)
{
    if (fabric != nullptr)
        fabric->SetFaceTextureHeightOfKind(face, height, kind);
}

int FabricShape2D::GetFabricIndex() const
{
    kqAssert(fabric != nullptr, kSource, __LINE__);
    return Library::GetInstance()->GetFabricIndex(fabric);
}

void FabricShape2D::OnFabricAssigned() {}

// The old render shape is released before the new one is linked. If shape belonged to another
// piece, that piece keeps its pointer, but the back link now names this one; the ownership tests
// here and in the destructor rely on that.
void FabricShape2D::SetRenderMesh(MatShape* shape)
{
    if (renderShape == shape)
        return;
    if (renderShape && renderShape->GetFabricShape() == this)
        renderShape->SetFabricShape(nullptr);
    renderShape = shape;
    if (renderShape)
        renderShape->SetFabricShape(this);
}

// --- Grain line in use. ---

float NormalizeAngle360(float degrees)
{
    // Only one turn is added, so the result lies from 0 up to but not including 360 for input of
    // -360 or more. For example, -30 gives 330, and 750 holds two full turns and gives 30.
    if (degrees < 0.0f)
        degrees += 360.0f;
    const float turns = std::trunc(degrees / 360.0f);
    return degrees - turns * 360.0f;
}

// Buttons keep one grain in entry 0 for all colourways; other shapes use the entry of the current
// colourway.
int FabricShape2D::GetGrainEntryIndex() const
{
    return buttonKind ? 0 : GrainLineInfoList::CurrentColorwayIndex();
}

float FabricShape2D::GetGrainAngle() const
{
    return GetAngleAt(GetGrainEntryIndex());
}

vec2 FabricShape2D::GetGrainTranslation() const
{
    return GetTranslationAt(GetGrainEntryIndex());
}

// Angles are normalized by the setters here, but the stored entries can also be written elsewhere,
// so readers that need the 0 to 360 range ask for it.
float FabricShape2D::GetGrainAngleNormalized() const
{
    return NormalizeAngle360(GetGrainAngle());
}

void FabricShape2D::SetGrainAngle(float degrees)
{
    SetAngleAt(GetGrainEntryIndex(), NormalizeAngle360(degrees));
}

void FabricShape2D::SetGrainTranslation(const vec2& translation)
{
    SetTranslationAt(GetGrainEntryIndex(), translation);
}

// Turns the angle and moves the translation along with it, so the grain rotates as a whole about
// the pivot. An angle of 350 turned by 20 is stored as 10.
void FabricShape2D::RotateGrain(float delta, const vec2& pivot)
{
    SetAngleAt(GetGrainEntryIndex(), NormalizeAngle360(GetGrainAngle() + delta));
    RotateGrainTranslation(delta, pivot);
}

// The angle takes delta as given; only the translation's turn is reversed on a mirrored shape.
void FabricShape2D::RotateGrainMirrored(float delta, const vec2& pivot)
{
    SetAngleAt(GetGrainEntryIndex(), NormalizeAngle360(GetGrainAngle() + delta));
    RotateGrainTranslationMirrored(delta, pivot);
}

void FabricShape2D::RotateGrainTranslation(float delta, const vec2& pivot)
{
    // Translation moves always work on the current colourway's entry, also
    // for a button style's shared grain.
    const vec2 t = GetCurrentTranslation();
    // The pivot is a world position, so the translation goes to world space, turns there and is
    // brought back by the inverse matrix. Elements 0, 3 and 6 make up the x row and 1, 4 and 7 the
    // y row.
    const mat3 world = GetWorldMatrix();
    const vec2 p(world[0] * t.x + world[3] * t.y + world[6], world[1] * t.x + world[4] * t.y + world[7]);
    const float radians = delta * kPi / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const vec2 d(p.x - pivot.x, p.y - pivot.y);
    // A counterclockwise turn with y pointing up: with the pivot at the origin and delta 90, the
    // point (10, 0) goes to (0, 10).
    const vec2 turned(pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c);
    const mat3 inverse = GetInverseWorldMatrix();
    SetCurrentTranslation(vec2(inverse[0] * turned.x + inverse[3] * turned.y + inverse[6],
                               inverse[1] * turned.x + inverse[4] * turned.y + inverse[7]));
}

void FabricShape2D::RotateGrainTranslationMirrored(float delta, const vec2& pivot)
{
    const mat3 world = GetWorldMatrix();
    // Opposite signs on the diagonal mean that one axis is flipped. Scales of -1 and 1 turn a
    // delta of 30 into -30, while -1 and -1 amount to a half turn and keep 30.
    const bool mirrored = (world[0] < 0.0f) != (world[4] < 0.0f);
    RotateGrainTranslation(mirrored ? -delta : delta, pivot);
}

// --- Render meshes of the faces. ---

MatMesh* FabricShape2D::GetMatMesh(const unsigned int& face)
{
    // A render shape still being built has no meshes yet.
    if (renderShape == nullptr || renderShape->GetMatMeshCount() == 0)
        return nullptr;
    return renderShape->GetMatMesh(face);
}

MatMesh* FabricShape2D::GetFaceRenderMesh(unsigned int face)
{
    return renderShape ? renderShape->GetMatMeshOrNull(face) : nullptr;
}

// --- Mass and area. ---

float FabricShape2D::GetMass()
{
    // Rest area times density, so stretching the cloth in 3D does not change the mass.
    const std::shared_ptr<Fabric> shared = GetFabric();
    if (!shared)
        return 0.0f;
    return GetMeshArea() * shared->GetPhysicalProperty().fDensity;
}

void FabricShape2D::SetMass(float mass)
{
    // The mass is reached by changing the density of the shared fabric, so the other pieces cut
    // from it change their mass too.
    const std::shared_ptr<Fabric> shared = GetFabric();
    const float area = GetMeshArea();
    // A piece without a mesh has no area to spread the mass over.
    if (!shared || area <= 0.0f || !std::isfinite(mass))
        return;
    PatternPhysicalProperty property = shared->GetPhysicalProperty();
    // A mass of 50 over an area of 100000 gives a density of 0.0005. The copy then goes through
    // AssignPhysicalProperty, so that a running solver hears of it.
    property.fDensity = mass / area;
    shared->AssignPhysicalProperty(property);
}

float FabricShape2D::GetWeight() const
{
    const std::shared_ptr<Fabric> shared = GetFabricConst();
    if (!shared)
        return 0.0f;
    return GetMeshArea() * shared->GetPhysicalProperty().fDensity;
}

// This is the total for the piece, the same quantity as the mass. Fabric::SetWeight is different:
// it scales its argument and stores it as the density.
void FabricShape2D::SetWeight(float weight)
{
    SetMass(weight);
}

// Sums the triangles of the rest mesh. No vertices give exactly 0, which SetMass uses to detect a
// missing mesh; any other mesh reports at least the minimum, even if its triangles are flat.
float FabricShape2D::GetMeshArea() const
{
    if (baRest.empty())
        return 0.0f;
    float area = 0.0f;
    const size_t vertexCount = baRest.size();
    for (size_t t = 0; t + 2 < baTri.size(); t += 3) {
        const uint32_t a = baTri[t], b = baTri[t + 1], c = baTri[t + 2];
        // A triangle naming a vertex that does not exist is skipped instead of being read out of
        // bounds. The loop condition likewise ignores an incomplete triple at the end.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        const vec2 e1(baRest[b].x - baRest[a].x, baRest[b].y - baRest[a].y);
        const vec2 e2(baRest[c].x - baRest[a].x, baRest[c].y - baRest[a].y);
        // Half the cross product, made positive so that the winding does not matter: (0, 0), (4,
        // 0), (0, 3) gives 6.
        area += 0.5f * std::fabs(e1.x * e2.y - e1.y * e2.x);
    }
    return std::max(area, kMinimumMeshArea);
}

// --- Mesh queries. ---

uint32_t FabricShape2D::GetVertexCount() const
{
    // This, GetTriangleIndices and GetTriangleCount3D switch on the same test, so that counts and
    // indices come from the same mesh. Change them together.
    return HasTriangles() ? vertexCount : uiVertexCount2D;
}

const uint32_t* FabricShape2D::GetTriangleIndices() const
{
    if (HasTriangles())
        return triangleIndices;
    return baTri.empty() ? nullptr : baTri.data();
}

uint32_t FabricShape2D::GetTriangleCount3D() const
{
    return HasTriangles() ? triangleCount : uiTriangleCount;
}

vec2 FabricShape2D::GetTrianglePoint2D(uint32_t triangle, float w0, float w1, float w2) const
{
    // Widened before multiplying, so a very large triangle number cannot wrap around in 32 bits
    // and pass the check.
    const bool valid = static_cast<size_t>(triangle) * 3 + 2 < baTri.size();
    kqAssert(valid, kSource, __LINE__);
    if (!valid)
        return vec2(0.0f, 0.0f);
    const uint32_t* corner = &baTri[static_cast<size_t>(triangle) * 3];
    const bool inside = corner[0] < baRest.size() && corner[1] < baRest.size() && corner[2] < baRest.size();
    kqAssert(inside, kSource, __LINE__);
    if (!inside)
        return vec2(0.0f, 0.0f);
    const vec2& p0 = baRest[corner[0]];
    const vec2& p1 = baRest[corner[1]];
    const vec2& p2 = baRest[corner[2]];
    // The weights are used as given and should add up to 1 for a point in the triangle's plane.
    // With one third each, (0, 0), (6, 0) and (0, 3) give (2, 1).
    return vec2(w0 * p0.x + w1 * p1.x + w2 * p2.x, w0 * p0.y + w1 * p1.y + w2 * p2.y);
}

vec3 FabricShape2D::GetTrianglePoint3D(uint32_t triangle, float w0, float w1, float w2) const
{
    // The indices may come from the flat mesh when there are no 3D triangles, while the positions
    // are always the 3D ones, so both need checking.
    const uint32_t* indices = GetTriangleIndices();
    const bool valid = indices && positions && triangle < GetTriangleCount3D();
    kqAssert(valid, kSource, __LINE__);
    if (!valid)
        return vec3(0.0f, 0.0f, 0.0f);
    const uint32_t* corner = indices + static_cast<size_t>(triangle) * 3;
    // Only the positions actually held are read.
    const bool inside = corner[0] < vertexCount && corner[1] < vertexCount && corner[2] < vertexCount;
    kqAssert(inside, kSource, __LINE__);
    if (!inside)
        return vec3(0.0f, 0.0f, 0.0f);
    const vec3& p0 = positions[corner[0]];
    const vec3& p1 = positions[corner[1]];
    const vec3& p2 = positions[corner[2]];
    return vec3(w0 * p0.x + w1 * p1.x + w2 * p2.x, w0 * p0.y + w1 * p1.y + w2 * p2.y,
                w0 * p0.z + w1 * p1.z + w2 * p2.z);
}

// Lines are searched in list order and the first that holds the vertex wins, which decides the
// answer for a vertex listed by two lines. position is the place in that line's index list, or -1
// together with a null result.
Line* FabricShape2D::FindMeshPointOnLines(uint32_t vertex, int& position)
{
    position = -1;
    for (Line* line : GetLineList()) {
        if (!line)
            continue;
        const std::vector<uint32_t>& indices = line->GetMeshPointIndices();
        const auto found = std::find(indices.begin(), indices.end(), vertex);
        if (found != indices.end()) {
            position = static_cast<int>(found - indices.begin());
            return line;
        }
    }
    return nullptr;
}

// The ratio list runs parallel to the line's index list but may be shorter. value is written only
// when the function returns true.
bool FabricShape2D::GetMeshPointLineValue(uint32_t vertex, float& value)
{
    int position = -1;
    Line* line = FindMeshPointOnLines(vertex, position);
    if (!line)
        return false;
    const std::vector<float>& ratios = line->GetMeshPointRatios();
    if (position < 0 || static_cast<size_t>(position) >= ratios.size())
        return false;
    value = ratios[static_cast<size_t>(position)];
    return true;
}

// The shape itself is not left out: if it is selected and among the parent's children, it is in
// the result. The list is emptied even when there is no parent.
void FabricShape2D::CollectSelectedSiblings(std::vector<Element*>& out)
{
    out.clear();
    Transformer* parent = GetParent();
    if (!parent)
        return;
    for (Transformer* child : parent->GetChildren()) {
        auto* sibling = dynamic_cast<FabricShape2D*>(child);
        if (sibling && sibling->IsSelected())
            out.push_back(sibling);
    }
}

// --- Transforms. ---

mat3 FabricShape2D::GetRigidWorldTransform() const
{
    // Keeps the rotation and position of the world matrix but drops scale and mirroring. At 90
    // degrees elements 0 and 4 become 0, element 1 becomes 1 and element 3 becomes -1.
    const float radians = GetWorldRotationDegrees() * kPi / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const mat3 world = GetWorldMatrix();
    mat3 m = Mat3Identity();
    m[0] = c;
    m[1] = s;
    m[3] = -s;
    m[4] = c;
    m[6] = world[6];
    m[7] = world[7];
    return m;
}

mat3 FabricShape2D::GetUVMatrix() const
{
    // Undoes the rigid and world transforms, the same pair that GetFaceTextureMatrix combines into
    // toSheet, and then goes on from local to UV space. The inverses stand in reverse order, as
    // the inverse of a product requires.
    return Mat3Multiply(Mat3Multiply(m3LtoUV, GetInverseWorldMatrix()), Mat3Inverse(GetRigidWorldTransform()));
}

mat3 FabricShape2D::GetFaceTextureMatrix(unsigned int face) const
{
    const FaceMaterial* material = fabric != nullptr ? fabric->GetFaceMaterialRaw(face) : nullptr;
    if (material == nullptr)
        return Mat3Identity();
    const vec2 size = material->GetTextureSize(kTextureBaseColor);
    // Written as a negated comparison so that NaN is caught as well as zero; either would leave a
    // matrix without a usable inverse.
    if (!(std::fabs(size.x) > 0.0f) || !(std::fabs(size.y) > 0.0f))
        return Mat3Identity();
    // The material's own angle and the grain angle add up: 350 and 30 give 20 degrees.
    const float radians =
        NormalizeAngle360(material->GetTextureAngle(kTextureBaseColor) + GetGrainAngleNormalized()) * kPi / 180.0f;
    const vec2 t = GetGrainTranslation();
    const mat3 toSheet = Mat3Multiply(GetRigidWorldTransform(), GetWorldMatrix());
    const vec2 p(toSheet[0] * t.x + toSheet[3] * t.y + toSheet[6], toSheet[1] * t.x + toSheet[4] * t.y + toSheet[7]);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Describes where one texture tile lies: its size along the axes, turned by the angle and
    // moved to p. The inverse returned then maps a position to tile units. With a 200 by 100 tile,
    // no rotation and p at (50, 0), the position (250, 0) comes out as (1, 0).
    mat3 placed = Mat3Identity();
    placed[0] = size.x * c;
    placed[1] = size.x * s;
    placed[3] = -size.y * s;
    placed[4] = size.y * c;
    placed[6] = p.x;
    placed[7] = p.y;
    return Mat3Inverse(placed);
}

// --- UV layout. ---

void FabricShape2D::SetUVRectangle(const vec2& minCorner, const vec2& maxCorner)
{
    // The box length is taken now and kept, so this has to be called again after the outline
    // changes and before ComputeVertexUVs.
    v2minCornerRatio = minCorner;
    v2maxCornerRatio = maxCorner;
    const BoundingRectangle& box = GetBounds();
    const vec2 size(box.GetMax().x - box.GetMin().x, box.GetMax().y - box.GetMin().y);
    // A shape without outline has an empty (inverted, infinite) box: no size.
    const bool valid = std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 0.0f && size.y >= 0.0f;
    v2Boxlength = valid ? size : vec2(0.0f, 0.0f);
}

void FabricShape2D::ComputeVertexUVs()
{
    // Sized to the rest mesh again on each call, so entries match the vertices one to one.
    vertexUVs.assign(baRest.size(), vec2(0.0f, 0.0f));
    const vec2 minimum = GetBounds().GetMin();
    // A flat box leaves that coordinate at the rectangle's lower corner
    // instead of dividing by zero.
    const auto ratio = [](float offset, float length) { return length != 0.0f ? offset / length : 0.0f; };
    for (size_t i = 0; i < baRest.size(); ++i) {
        const vec2& p = baRest[i];
        // The position within the box is mapped onto the rectangle. With a box 200 wide starting
        // at 100 and a rectangle from 0.25 to 0.75, x = 150 lies a quarter of the way in and gets
        // 0.375.
        vertexUVs[i].x =
            ratio(p.x - minimum.x, v2Boxlength.x) * (v2maxCornerRatio.x - v2minCornerRatio.x) + v2minCornerRatio.x;
        vertexUVs[i].y =
            ratio(p.y - minimum.y, v2Boxlength.y) * (v2maxCornerRatio.y - v2minCornerRatio.y) + v2minCornerRatio.y;
    }
}

// --- Copying and mirroring. ---

void FabricShape2D::CopyFabricParts(FabricShape2D& source, bool mirror, const vec3& offset3D, const vec2& centre2D,
                                    const vec2& origin2D, bool withMeshes, bool alongNormals, float distance)
{
    // If the source has no fabric, SetFabric refuses the null and this shape keeps its own.
    SetFabric(source.GetFabric());
    GrainLineInfoList::CopyFrom(source);

    if (withMeshes) {
        FreeBuffers();
        Mesh2D::Reset();
        Mesh2D::CopyPlaced(*this, source, vec2(offset3D.x, offset3D.y), origin2D, mirror);
    }
    // The cast selects the overload that takes a pointer instead of the one for a single face
    // number.
    UpdateTextureCoordinates(static_cast<int*>(nullptr));

    const uint32_t count = GetVertexCount();
    if (!withMeshes || count == 0 || !source.HasPositions())
        return;
    // Allocated for all vertices before any is filled, since the branches below write by index.
    SetPositions(std::vector<vec3>(count, vec3(0.0f, 0.0f, 0.0f)));
    // Positions beyond those the source holds stay at the origin.
    const uint32_t held = std::min(count, source.GetOwnVertexCount());
    const vec3* from = source.GetPositions();
    // Copying along the normals takes precedence over mirroring, and it uses only distance;
    // offset3D has no effect on the 3D positions in that case.
    if (alongNormals) {
        std::vector<vec3> normals;
        source.ComputeVertexNormals(normals);
        for (uint32_t i = 0; i < held && i < normals.size(); ++i) {
            positions[i] = vec3(from[i].x + distance * normals[i].x, from[i].y + distance * normals[i].y,
                                from[i].z + distance * normals[i].z);
        }
    } else if (mirror) {
        MirrorFrom(source, held, centre2D.x, centre2D.y, offset3D);
    } else {
        for (uint32_t i = 0; i < held; ++i)
            positions[i] = vec3(from[i].x + offset3D.x, from[i].y + offset3D.y, from[i].z + offset3D.z);
    }
}

// Existing data is freed before the copy, so other must be a different shape. Null simply leaves
// this one without meshes.
void FabricShape2D::CopyMeshesFrom(FabricShape2D* other)
{
    FreeBuffers();
    Mesh2D::Reset();
    FreeStorage();
    if (!other)
        return;
    Mesh2D::CopyFrom(other);
    Mesh3D::CopyFrom(*other);
}

void FabricShape2D::MirrorMesh(const vec2& centre2D, const vec2& offset2D)
{
    // A copy is needed because the mirrored mesh is written into this object while the original is
    // still being read.
    const Mesh2D original(static_cast<const Mesh2D&>(*this));
    CopyMirrored(original, centre2D, vec2(0.0f, 0.0f));
    // Only the 3D positions receive the offset; the flat mesh is mirrored about the centre without
    // one.
    MirrorFrom(*this, GetVertexCount(), centre2D.x, centre2D.y, vec3(offset2D.x, offset2D.y, 0.0f));
    UpdateTextureCoordinates(static_cast<int*>(nullptr));
}

void FabricShape2D::FlipHorizontal(const vec2& point, const vec2& offset2D)
{
    // Scaling x by -1 mirrors the shape about the point; MirrorMesh then does the same for the
    // mesh data, which would otherwise keep the old orientation.
    ScaleAboutPoint(vec2(-1.0f, 1.0f), point, true, false, false);
    MirrorMesh(point, offset2D);
}

// --- Virtual operations. ---

void FabricShape2D::CollectMaterials(std::vector<Material*>& materials)
{
    if (!HasFabric())
        return;
    // The face materials of every colourway, in the order of their IDs.
    MaterialSet faces;
    GetFabricConst()->CollectFaceMaterials(faces);
    for (Material* material : faces) {
        // Entries already in the list are kept and not added twice, so one list can gather the
        // materials of several shapes.
        if (std::find(materials.begin(), materials.end(), material) == materials.end())
            materials.push_back(material);
    }
}

void FabricShape2D::SetOpacity(float alpha)
{
    // Shared fabrics: every shape cut from it shows the new opacity.
    if (fabric)
        fabric->SetOpacity(alpha);
}
void FabricShape2D::RestorePlacedGrain() {}
void FabricShape2D::ApplyFaceTexture(int /*face*/, const QString& /*baseTexture*/) {}
void FabricShape2D::UpdateTextureCoordinates(int /*face*/) {}
// Returns a new array with one entry per rest vertex, which the caller has to release with
// delete[]. The result is null when there are no coordinates or their number differs from the
// vertices; the face makes no difference here.
vec2* FabricShape2D::CreateTextureCoordinates(int /*face*/)
{
    if (baTex.empty() || baTex.size() != baRest.size())
        return nullptr;
    auto* coordinates = new vec2[baTex.size()];
    std::copy(baTex.begin(), baTex.end(), coordinates);
    return coordinates;
}

} // namespace Quilvane
