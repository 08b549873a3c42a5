#include "Simulation/BoundingTriangle.h"

#include <algorithm>
#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/Quaternion.h"
#include "Simulation/Base/VectorMath.h"
#include "Simulation/BlockSparseMatrix.h"
#include "Simulation/DeforQuilvane.h"
#include "Simulation/InteractiveMesh.h"

namespace Quilvane {

namespace {

// State codes the ground leaves alone: the bit of value 4 (sticking, fixed)
// and the line pin.
bool SkipsGround(int32_t state)
{
    return (state & 4) != 0 || state == 2;
}

} // namespace

BoundingTriangle::BoundingTriangle(const vec3& point, const vec3& direction)
{
    vec3 n = direction;
    const float length = Vec3Length(n);
    n = length < 1e-5f ? vec3(1.0f, 0.0f, 0.0f) : n * (1.0f / length);

    m3Rotation = Mat3Identity();
    // a = n × (0, 1, 0): the axis that turns n onto the y axis.
    const vec3 axis(-n.z, 0.0f, n.x);
    if (Vec3Length(axis) < 1e-4f) {
        if (n.y < 0.0f)
            m3Rotation[4] = -1.0f;
    } else {
        const float c = std::fmax(-1.0f, std::fmin(1.0f, n.y));
        m3Rotation = Mat3FromQuaternion(quat(axis, std::acos(c)));
    }
    fHeight = Mat3Apply(m3Rotation, point).y;

    const float h = fHeight;
    const vec3 corners[3] = {vec3(0.0f, h, 0.0f), vec3(1.0f, h, 0.0f), vec3(0.0f, h, -1.0f)};
    const uint32_t indices[3] = {0, 1, 2};
    // Also sets the frictions 0.8 and 0.05 and the collidable flag.
    SetGeometry(std::vector<vec3>(corners, corners + 3), std::vector<uint32_t>(indices, indices + 3));
}

void BoundingTriangle::SetHeight(float h)
{
    fHeight = h;
    if (arrPosition.size() < 3)
        return;
    arrPosition[0] = vec3(0.0f, h, 0.0f);
    arrPosition[1] = vec3(1.0f, h, 0.0f);
    arrPosition[2] = vec3(0.0f, h, -1.0f);
}

vec3 BoundingTriangle::GetVertexPosition(uint32_t i) const
{
    return Mat3Apply(Mat3Inverse(m3Rotation), arrPosition[i]);
}

vec3 BoundingTriangle::GetTriangleNormal(uint32_t t) const
{
    return Mat3Apply(Mat3Inverse(m3Rotation), arrTriangleNormal[t]);
}

void BoundingTriangle::CollideClothVertices(DeforQuilvane* cloth, int /*pass*/)
{
    if (!bCollidable || cloth == nullptr)
        return;
    size_t n = cloth->uiVertexCount;
    n = std::min({n, cloth->arrPosition.size(), cloth->arrPreviousPosition.size(), cloth->arrVertexState.size(),
                  cloth->arrInteractiveVertex.size(), cloth->arrSolverVertex.size()});
    for (size_t i = 0; i < n; ++i) {
        if (SkipsGround(cloth->arrVertexState[i]))
            continue;
        InteractiveVertex& vertex = cloth->arrInteractiveVertex[i];
        // In contact: the vertex is attached to a solid.
        const bool inContact = cloth->arrSolverVertex[i].pContactMesh != nullptr;
        CollideVertex(static_cast<uint32_t>(i), cloth->arrPosition[i], cloth->arrPreviousPosition[i], inContact,
                      vertex.fThickness, vertex.arrSolidContact);
    }
}

void BoundingTriangle::CollideVertex(uint32_t /*i*/, const vec3& position, const vec3& previous, bool inContact,
                                     float thickness, std::vector<VertexSolidTriangleCollision>& contacts)
{
    const vec3 normal = GetTriangleNormal(0);
    const vec3 now = Mat3Apply(m3Rotation, position);
    const vec3 before = Mat3Apply(m3Rotation, previous);
    const float h = fHeight;
    const bool touches = (inContact && now.y <= h + thickness + 0.1f) ||
                         (!inContact && now.y <= h + thickness - 0.1f && now.y - before.y < 0.0f) || now.y <= h;
    if (!touches)
        return;

    float s = 0.0f;
    float x = now.x;
    float z = now.z;
    const float above = before.y - h;
    const float below = now.y - h;
    if (above > 0.0f && below <= 0.0f) {
        // Crossed the plane in this step: where and when.
        s = above / (above - below);
        x = before.x * (1.0f - s) + now.x * s;
        z = before.z * (1.0f - s) + now.z * s;
    } else {
        s = (above <= 0.0f || inContact) ? 0.0f : 1.0f;
    }

    VertexSolidTriangleCollision contact;
    contact.uiTriangle = 0;
    contact.fWeight[0] = 1.0f - x + z;
    contact.fWeight[1] = x;
    contact.fWeight[2] = -z;
    contact.fTime = s;
    contact.vNormal = normal;
    contact.bCovered = false;
    contact.bFrontSide = true;
    contact.pSolid = this;
    // The solver takes the first record: keep the earliest in front.
    if (contacts.empty() || s < contacts.front().fTime)
        contacts.insert(contacts.begin(), contact);
    else
        contacts.push_back(contact);
}

void BoundingTriangle::ConstrainVelocityOnTriangle(vec3& v, uint32_t t, float, float, float) const
{
    Vec3RemoveComponent(v, GetTriangleNormal(t));
}

void BoundingTriangle::ConstrainVelocityAtVertex(vec3& v, uint32_t) const
{
    Vec3RemoveComponent(v, GetTriangleNormal(0));
}

} // namespace Quilvane
