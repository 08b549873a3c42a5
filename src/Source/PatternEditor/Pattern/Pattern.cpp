/*
 * Keeps a pattern's pins, picked point, vertex selection and placed items in step with its current
 * mesh, and answers the mesh queries made through IPatternPiece. After a new mesh,
 * RefreshAfterMeshChange binds pins and attachments again, then rebuilds the flags and lookup
 * lists and drops vertex numbers that belonged to the old mesh. A pin sits either on an outline
 * line or in listPin; arrPinnedVertex is a per-vertex summary of both, which RebuildPinnedVertices
 * can make anew. Position queries fall back to fixed values or to the 2D bounds while there are no
 * 3D positions.
 */
#include "Source/PatternEditor/Pattern/Pattern.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

// --- Class tests. ---

int Pattern::GetPatternSubclassCode() const
{
    // A button head is also a curved pattern: it is tested first.
    if (IsButtonHeadPattern())
        return 2;
    if (IsCurvedPattern())
        return 3;
    if (IsPipingPattern())
        return 1;
    if (IsZipperTeethPattern())
        return 4;
    if (IsBindingPattern())
        return 5;
    return 0;
}

bool Pattern::IsTrimKind() const
{
    // Curved patterns and button heads are not trims, although GetPatternSubclassCode gives them
    // codes of their own.
    return IsPipingPattern() || IsZipperTeethPattern() || IsBindingPattern();
}

// --- Slots whose work belongs to the drawing, the arrangement, the lines
// and the trims: least bodies. ---

void Pattern::UpdateInstructionLines() {}

void Pattern::RefreshAfterMeshChange(const mat3& transform)
{
    // Pins come first because ResetVertexFlags further down marks pinned vertices from the pins'
    // vertex numbers; flags made before this call would mark places of the old mesh.
    BindPinsToMesh(transform);
    UpdateLineMeshPoints();
    RebuildThickLines();
    RebuildThickLines2();
    RebuildThickLineRegions();
    UpdateMeasures();
    ApplyToAllLines();
    UpdateInstructionLines();
    // Only the prints are asked for here; stitches, puckering and seams are left out of this call.
    UpdateMeshAttachments(true, false, false, false);
    int option = 0;
    UpdateTextureCoordinates(&option);
    ResetVertexFlags(true);
    // Lists, for each 2D vertex, the triangles that use it, in increasing order. Triangles (0, 1,
    // 2) and (2, 1, 3) give {0} for vertex 0, {0, 1} for vertices 1 and 2, and {1} for vertex 3.
    // The second loop condition stops at the end of a short index array.
    arrVertexTriangles2D.assign(uiVertexCount2D, {});
    for (uint32_t t = 0; t < uiTriangleCount && 3 * t + 2 < baTri.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t v = baTri[3 * t + k];
            if (v < arrVertexTriangles2D.size())
                arrVertexTriangles2D[v].push_back(t);
        }
    }
    // Selection and pick are stored as numbers of the old mesh, which can name other places, or
    // none, in the new one.
    setSelectedVertex.clear();
    iPickedTriangle = -1;
    fPickedWeight1 = 0.0f;
    fPickedWeight2 = 0.0f;
}

// Pins a mesh vertex. When the vertex is a mesh point of an outline line, the pin joins that line
// and stores its value along it; otherwise it joins listPin and is placed by its 2D position. The
// line and the previous list tell the caller which list changed and what it held before. For a
// vertex outside the mesh the result is null, previous is left as it was and no group number is
// used up.
Pin* Pattern::AddPinAtVertex(uint32_t vertex, Line*& line, std::vector<Pin*>& previous)
{
    line = nullptr;
    if (vertex >= GetVertexCount())
        return nullptr;
    const unsigned int group = Library::GetInstance()->NextPinGroupIndex()++;
    int position = -1;
    line = FindMeshPointOnLines(vertex, position);
    Pin* pin = nullptr;
    if (line) {
        previous.assign(line->GetPins().begin(), line->GetPins().end());
        float alpha = 0.0f;
        GetMeshPointLineValue(vertex, alpha);
        pin = new Pin(alpha, vertex, group, GetID());
        line->GetPins().push_back(pin);
    } else {
        previous.assign(listPin->begin(), listPin->end());
        pin = new Pin(0.0f, vertex, group, GetID());
        // Where the pin shows in 2D and where a new mesh finds it again.
        if (vertex < baRest.size())
            pin->SetPositionInPatternCoordinate(LineDetail::Map2D(GetInverseWorldMatrix(), baRest[vertex]));
        // The pin enters the current list only; listPinOwned does not get it here.
        listPin->push_back(pin);
    }
    if (arrPinnedVertex.size() != GetVertexCount())
        arrPinnedVertex.assign(GetVertexCount(), 0);
    arrPinnedVertex[vertex] = 1;
    return pin;
}

// Takes out the first pin found at the vertex, looking through the outline lines before listPin.
// The pin is not deleted, so the pointers saved in previous stay usable. Null is returned both for
// a pin taken from listPin and for no pin at all; only a filled previous tells the two apart.
Line* Pattern::RemovePinAtVertex(uint32_t vertex, std::vector<Pin*>& previous)
{
    for (Line* line : GetLineList()) {
        if (!line)
            continue;
        PinList& pins = line->GetPins();
        for (size_t i = 0; i < pins.size(); ++i) {
            if (pins[i] && pins[i]->GetLocalPointIndex() == vertex) {
                previous.assign(pins.begin(), pins.end());
                pins.erase(pins.begin() + static_cast<std::ptrdiff_t>(i));
                if (vertex < arrPinnedVertex.size())
                    arrPinnedVertex[vertex] = 0;
                return line;
            }
        }
    }
    for (size_t i = 0; i < listPin->size(); ++i) {
        Pin* pin = (*listPin)[i];
        if (pin && pin->GetLocalPointIndex() == vertex) {
            previous.assign(listPin->begin(), listPin->end());
            listPin->erase(listPin->begin() + static_cast<std::ptrdiff_t>(i));
            if (vertex < arrPinnedVertex.size())
                arrPinnedVertex[vertex] = 0;
            break;
        }
    }
    return nullptr;
}

void Pattern::SetArrangement(const Arrangement& point, const mat4& offsetMatrix, bool place)
{
    arrangement = point;
    m4OffsetMatrix = offsetMatrix;
    // Without place only the stored values change, and the 3D positions and the draped flag stay.
    // With it the flag is cleared before the pattern is arranged.
    if (place) {
        bDraped = false;
        Arrange(false);
    }
}

void Pattern::RenderTextured(Element*) {}
void Pattern::Render()
{
    RenderTextured(nullptr);
}

vec3 Pattern::GetPickedPointPosition3D() const
{
    if (iPickedTriangle < 0 || static_cast<uint32_t>(iPickedTriangle) >= GetTriangleCount3D() || !HasPositions())
        return GetCenter();
    // The stored weights belong to the second and third corners, and the first takes the rest:
    // 0.25 and 0.5 leave 0.25.
    const float w1 = fPickedWeight1;
    const float w2 = fPickedWeight2;
    return GetTrianglePoint3D(static_cast<uint32_t>(iPickedTriangle), 1.0f - w1 - w2, w1, w2);
}

vec3 Pattern::GetPickedPointNormal3D() const
{
    const uint32_t* indices = GetTriangleIndices();
    if (iPickedTriangle < 0 || static_cast<uint32_t>(iPickedTriangle) >= GetTriangleCount3D() || !indices ||
        !HasPositions())
        return GetNormal();
    const uint32_t t = static_cast<uint32_t>(iPickedTriangle);
    const uint32_t count = GetOwnVertexCount();
    const uint32_t a = indices[3 * t], b = indices[3 * t + 1], c = indices[3 * t + 2];
    // A corner number beyond the positions would read outside the array, so the normal of the
    // whole pattern stands in.
    if (a >= count || b >= count || c >= count)
        return GetNormal();
    vec3 n = Vec3Cross(positions[b] - positions[a], positions[c] - positions[a]);
    const float length = Vec3Length(n);
    // The cross product's length is twice the triangle's area; dividing by one this near zero
    // would give huge or non-finite values.
    if (length < 1e-12f)
        return vec3(1.0f, 0.0f, 0.0f);
    return vec3(n.x / length, n.y / length, n.z / length);
}

bool Pattern::UsesSurfaceOffset() const
{
    return false;
}

vec3 Pattern::GetVertexPosition3D(uint32_t vertex) const
{
    if (!positions || vertex >= GetOwnVertexCount())
        return vec3(0.0f, 0.0f, 0.0f);
    return positions[vertex];
}

void Pattern::ApplyToAllLines()
{
    ApplyToLines();
    for (Shape2D* shape : listInnerShape) {
        if (shape)
            shape->ApplyToLines();
    }
    for (DummyShape2D* shape : listDummyShape) {
        if (shape)
            shape->ApplyToLines();
    }
}

// --- Support operations. ---

void Pattern::AppendGradingSizePositions()
{
    // The pattern's own outline, inner shapes, prints and dummy shapes are extended together;
    // reference lines are not.
    AddSizePositions();
    for (Shape2D* shape : listInnerShape) {
        if (shape)
            shape->AddSizePositions();
    }
    for (PrintTexture* print : listPrintTexture) {
        if (print)
            print->AddSizePositions();
    }
    for (DummyShape2D* shape : listDummyShape) {
        if (shape)
            shape->AddSizePositions();
    }
}

float Pattern::GetCollisionThickness()
{
    // A button piece's fabric is its style's, which may have none.
    float thickness = 0.0f;
    const std::shared_ptr<Fabric> fabric = HasFabric() ? GetFabric() : nullptr;
    if (fabric)
        thickness = fabric->GetPhysicalPropertyRef().fThickness;
    return thickness + fAdditionalCollisionThickness;
}

int Pattern::GetTriangleFactor(uint32_t index) const
{
    return index < arrTriangleFactor.size() ? arrTriangleFactor[index] : 1;
}

void Pattern::SetEdgeLength(float value)
{
    // NaN has to be refused before std::max, which would return it because NaN < 0.8 is false. A
    // finite 0.3 is stored as 0.8.
    if (!std::isfinite(value))
        return;
    fEdgeLength = std::max(value, kMinEdgeLength);
}

// Removes pins whose vertex number the present mesh does not have: with 100 vertices, pins at 40,
// 100 and 250 leave only the one at 40, and the result is 2. The pinned flags are not touched
// here.
unsigned int Pattern::DropPinsBeyondMesh()
{
    const uint32_t count = GetVertexCount();
    // Without a mesh the pins wait for the next meshing, which binds them
    // by position.
    if (count == 0)
        return 0;
    unsigned int dropped = 0;
    auto dropFrom = [&](PinList& pins) {
        for (size_t i = 0; i < pins.size();) {
            Pin* pin = pins[i];
            if (pin && pin->GetLocalPointIndex() >= count) {
                qCWarning(lcModel, "Pattern %s: pin at vertex %u dropped (the mesh has %u vertices)",
                          qUtf8Printable(GetName()), pin->GetLocalPointIndex(), count);
                // The next pin moves into this place, so the index must not advance after an
                // erase.
                pins.erase(pins.begin() + static_cast<std::ptrdiff_t>(i));
                ++dropped;
                continue;
            }
            ++i;
        }
    };
    // Pins of listPin are owned by the pattern's owned twin, which is filled
    // from listPin afterwards, so a dropped one is deleted here.
    for (size_t i = 0; i < listPin->size();) {
        Pin* pin = (*listPin)[i];
        if (pin && pin->GetLocalPointIndex() >= count) {
            qCWarning(lcModel, "Pattern %s: pin at vertex %u dropped (the mesh has %u vertices)",
                      qUtf8Printable(GetName()), pin->GetLocalPointIndex(), count);
            listPin->erase(listPin->begin() + static_cast<std::ptrdiff_t>(i));
            // IndexOf gives the largest unsigned value for a pin it does not hold. A pin it does
            // hold is deleted by the destructor, and deleting it here too would free it twice.
            if (listPinOwned->IndexOf(pin) == static_cast<unsigned int>(-1))
                delete pin;
            ++dropped;
            continue;
        }
        ++i;
    }
    // A line's pins stay in the line's own store, which deletes them.
    for (Line* line : GetLineList()) {
        if (line)
            dropFrom(line->GetPins());
    }
    return dropped;
}

void Pattern::ResetVertexFlags(bool alsoFixed)
{
    const uint32_t count = GetVertexCount();
    arrVertexFlag2.assign(count, 0);
    if (alsoFixed)
        arrVertexFlag1.assign(count, 0);
    // The pinned flags are derived from the pins and not simply cleared, so pins survive a flag
    // reset.
    RebuildPinnedVertices();
}

void Pattern::RebuildPinnedVertices()
{
    // With no mesh the old array is left as it is. Otherwise pins numbered beyond the mesh are
    // passed over, so the order of this call and DropPinsBeyondMesh does not matter for memory
    // access.
    const uint32_t count = GetVertexCount();
    if (count == 0)
        return;
    arrPinnedVertex.assign(count, 0);
    auto mark = [&](const PinList& pins) {
        for (const Pin* pin : pins) {
            if (pin && pin->GetLocalPointIndex() < count)
                arrPinnedVertex[pin->GetLocalPointIndex()] = 1;
        }
    };
    mark(*listPin);
    for (const Line* line : GetLineList()) {
        if (line)
            mark(line->GetPins());
    }
}

// --- Element and Transformer overrides. ---

bool Pattern::IsSelected() const
{
    return Shape2D::IsSelected() || !setSelectedVertex.empty();
}

void Pattern::Select()
{
    Shape2D::Select();
    if (Controller* cloth = Library::GetInstance()->GetClothController())
        cloth->SetArrangementGhostShown(true);
}

void Pattern::Deselect()
{
    Shape2D::Deselect();
    arrArrangedPosition3D.clear();
    arrArrangedPosition3D.shrink_to_fit();
    if (Controller* cloth = Library::GetInstance()->GetClothController()) {
        cloth->SetRefreshFlag(1);
        cloth->SetArrangementGhostShown(true);
    }
    // IsSelected also answers true for a non-empty vertex selection, so without this the pattern
    // would still count as selected.
    setSelectedVertex.clear();
}

void Pattern::DeselectPartial()
{
    DeselectAll();
}

// Takes the middle of the bounding box, not the mean of the vertices, so a densely meshed region
// does not pull it: x from -10 to 30 gives 10 however the vertices are spread. The smaller of the
// two vertex counts limits the reads.
vec3 Pattern::GetCenter() const
{
    const uint32_t count = std::min(GetVertexCount(), GetOwnVertexCount());
    if (positions && count > 0) {
        vec3 lo = positions[0];
        vec3 hi = positions[0];
        for (uint32_t i = 1; i < count; ++i) {
            const vec3& p = positions[i];
            lo = vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
        return vec3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f);
    }
    const BoundingRectangle& box = GetBounds();
    const vec2 c = box.GetCenter();
    return vec3(c.x, c.y, 1.0f);
}

// Adds unit normals, so a small triangle weighs as much as a large one: one facing (0, 0, 1) and
// one facing (1, 0, 0) give about (0.71, 0, 0.71). Triangles with a bad corner or almost no area
// are passed over. When nothing is left, or the normals cancel as on a closed surface, the result
// is (0, 0, 1).
vec3 Pattern::GetNormal() const
{
    const uint32_t* indices = GetTriangleIndices();
    const uint32_t count = GetOwnVertexCount();
    vec3 sum(0.0f, 0.0f, 0.0f);
    if (indices && positions) {
        const uint32_t triangles = GetTriangleCount3D();
        for (uint32_t t = 0; t < triangles; ++t) {
            const uint32_t a = indices[3 * t], b = indices[3 * t + 1], c = indices[3 * t + 2];
            if (a >= count || b >= count || c >= count)
                continue;
            vec3 n = Vec3Cross(positions[b] - positions[a], positions[c] - positions[a]);
            const float length = Vec3Length(n);
            if (length < 1e-12f)
                continue;
            sum = vec3(sum.x + n.x / length, sum.y + n.y / length, sum.z + n.z / length);
        }
    }
    const float length = Vec3Length(sum);
    if (length < 1e-12f)
        return vec3(0.0f, 0.0f, 1.0f);
    return vec3(sum.x / length, sum.y / length, sum.z / length);
}

float Pattern::GetRadius() const
{
    const uint32_t count = std::min(GetVertexCount(), GetOwnVertexCount());
    if (!positions || count == 0)
        return 0.0f;
    const vec3 centre = GetCenter();
    float radius = 0.0f;
    // Measured from the box centre, so the sphere holds all counted vertices but need not be the
    // smallest that does.
    for (uint32_t i = 0; i < count; ++i)
        radius = std::max(radius, Vec3Length(positions[i] - centre));
    return radius;
}

void Pattern::AddChild(Transformer* child)
{
    if (!child)
        return;
    // The parent link is made first because the world transform refreshed next depends on the
    // parent.
    Transformer::AddChild(child);
    child->UpdateWorldTransform();
    // This recorded owner is what FindOwnerPattern asks for before it walks the parents. The
    // pattern is never made its own owner.
    if (auto* shape = dynamic_cast<Shape2D*>(child); shape && shape != this)
        shape->SetOwnerPattern(this);
}

void Pattern::CollectInnerShapes(std::vector<Shape2D*>& out) const
{
    for (Shape2D* shape : listInnerShape) {
        if (shape)
            out.push_back(shape);
    }
}

void Pattern::RenumberDummyShapes()
{
    // The number is the place in the list, and an empty entry still uses one up: a shape, a null
    // and a shape get 0 and 2.
    for (size_t i = 0; i < listDummyShape.size(); ++i) {
        if (listDummyShape[i])
            listDummyShape[i]->SetSelfID(static_cast<uint32_t>(i));
    }
}

// --- IPatternPiece. ---

int Pattern::GetPieceTriangleCount() const
{
    return static_cast<int>(GetTriangleCount3D());
}

int Pattern::GetMesh2DTriangleCount() const
{
    return static_cast<int>(uiTriangleCount);
}

bool Pattern::GetTriangleVertices(int triangle, int (&vertices)[3]) const
{
    const uint32_t* indices = GetTriangleIndices();
    // Refusing before the copy keeps the caller's array unchanged on false.
    if (triangle < 0 || !indices || static_cast<uint32_t>(triangle) >= GetTriangleCount3D())
        return false;
    for (int k = 0; k < 3; ++k)
        vertices[k] = static_cast<int>(indices[3 * triangle + k]);
    return true;
}

int Pattern::GetMesh2DVertexCount() const
{
    return static_cast<int>(uiVertexCount2D);
}

vec2 Pattern::GetMesh2DPosition(int vertex) const
{
    if (vertex < 0 || static_cast<size_t>(vertex) >= baRest.size())
        return vec2(0.0f, 0.0f);
    return baRest[static_cast<size_t>(vertex)];
}

int Pattern::GetMesh3DVertexCount() const
{
    // Reporting 0 without positions makes the 3D helpers in IPatternPiece refuse the triangle and
    // return their fixed values.
    return positions ? static_cast<int>(GetOwnVertexCount()) : 0;
}

vec3 Pattern::GetMesh3DPosition(int vertex) const
{
    if (vertex < 0)
        return vec3(0.0f, 0.0f, 0.0f);
    return GetVertexPosition3D(static_cast<uint32_t>(vertex));
}

void Pattern::LocateWithHint(const vec2& point, int& triangle, vec3& barycentric) const
{
    // Tries the caller's triangle first, which saves the grid search when a point has moved only a
    // little. Both tests use the same tolerance of 1e-6, so a point on an edge shared by two
    // triangles can keep the one it had.
    if (triangle >= 0 && static_cast<uint32_t>(triangle) < uiTriangleCount &&
        TestTriangle(static_cast<uint32_t>(triangle), point, 1e-6f, barycentric))
        return;
    int32_t found = -1;
    vec3 weights(1.0f, 0.0f, 0.0f);
    if (FindInGrid(point, found, weights, 1e-6f)) {
        triangle = found;
        barycentric = weights;
        return;
    }
    // The weights mean nothing once the triangle is negative; callers must test the triangle
    // first.
    triangle = -1;
}

bool Pattern::IsRenderMeshFlagged() const
{
    return GetRenderMesh() != nullptr && GetRenderMesh()->IsVisible();
}

void Pattern::SetRenderMeshShown(bool shown)
{
    if (MatShape* mesh = GetRenderMesh())
        mesh->SetVisible(shown);
}

// --- Free helpers. ---

std::vector<SeamLinePairGroup*> FindSeamGroupsOfPattern(const Pattern* pattern, const SeamLinePairGroupList& groups)
{
    std::vector<SeamLinePairGroup*> found;
    if (!pattern)
        return found;
    for (SeamLinePairGroup* group : groups) {
        if (!group)
            continue;
        for (const SeamLinePair* pair : group->GetSeamLinePairs()) {
            if (pair && (pair->GetSide1().GetPattern() == pattern || pair->GetSide2().GetPattern() == pattern)) {
                found.push_back(group);
                // One matching pair is enough; stopping here lists a group once even when several
                // of its pairs, or both sides of one pair, lie on the pattern.
                // SetSeamBKScaleForPattern relies on this to set each group a single time.
                break;
            }
        }
    }
    return found;
}

void SetSeamBKScaleForPattern(const Pattern* pattern, float value, const SeamLinePairGroupList& groups)
{
    for (SeamLinePairGroup* group : FindSeamGroupsOfPattern(pattern, groups))
        group->SetBKScale(value);
}

} // namespace Quilvane
