/*
 * Moves, turns and scales a node of the 3D tree through two matrices: m4Matrix, relative to the
 * parent, and m4LtoW, for the world. World edits compute a new world matrix and hand it to
 * SetWorldMatrix, which converts it to a local one with the parent's stored world matrix, so that
 * one must be current. Moves and turns of joints and zipper parts go through callbacks in one
 * shared Transformer3DHooks. Animation takes another path: OfferAnimationMatrix keeps the best
 * offer and ApplyAnimationMatrix makes it the local matrix. Matrices are column-major, with the
 * translation in elements 12 to 14.
 */
#include <QtDebug>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/Quaternion.h"
#include "Simulation/Base/RotationMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

constexpr int kJointType = 4;
constexpr int kZipperSliderNodeType = 69;
constexpr int kSliderPartType = 70;
constexpr int kPullerPartType = 71;

Transformer3DHooks& Hooks()
{
    // Built on first use, so hooks may be set during static initialization of another file.
    static Transformer3DHooks hooks;
    return hooks;
}

mat4 Mat4FromMat3(const mat3& m)
{
    mat4 r = Mat4Identity();
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row)
            r[c * 4 + row] = m[c * 3 + row];
    }
    return r;
}

// Elements 0, 5 and 10 are the x, y and z diagonal. A code outside 0 to 2 scales x and y by the
// factor, while z takes otherwiseZ, which is where the two callers differ.
mat4 AxisScale(float factor, int axisCode, float otherwiseZ)
{
    mat4 s = Mat4Identity();
    if (axisCode == 0) {
        s[0] = factor;
    } else if (axisCode == 1) {
        s[5] = factor;
    } else if (axisCode == 2) {
        s[10] = factor;
    } else {
        s[0] = factor;
        s[5] = factor;
        s[10] = otherwiseZ;
    }
    return s;
}

} // namespace

void SetTransformer3DHooks(const Transformer3DHooks& hooks)
{
    Hooks() = hooks;
}

const Transformer3DHooks& GetTransformer3DHooks()
{
    return Hooks();
}

void Transformer3D::ResetToDefaults()
{
    m4LtoW = Mat4Identity();
    m4UnifiedAnimationMatrix = Mat4Identity();
    m4Matrix = Mat4Identity();
    matrixChanged = true;
    bUseUnifiedAnimationMatrix = true;
    bReflectAM = false;
    uiAMUpdatePriority = 0;
    // The largest float, so the first offer at any finite distance is not refused for its time.
    fAMClosestTime = 3.4028235e38f;
    bTransformerShapeRender = false;
    bAccessory = false;
    enAccessoryPart = 0;
    bEnableExportOBJ = true;
    // Neither list deletes its items; a node only refers to its scene objects and controllers.
    sceneObjects.SetOwnsItems(false);
    controllers.SetOwnsItems(false);
    weightRows.clear();
}

// The index counts every child, so a child that is not a 3D node gives null just as an index past
// the end does.
Transformer3D* Transformer3D::GetChild3D(unsigned int index) const
{
    return index < children.size() ? dynamic_cast<Transformer3D*>(children[index]) : nullptr;
}

mat4 Transformer3D::GetParentWorldMatrix() const
{
    if (const auto* parent = dynamic_cast<const Transformer3D*>(GetParent()))
        return parent->m4LtoW;
    return Mat4Identity();
}

// Works downwards: a node's world matrix must be final before its children multiply by it. A child
// that is not a 3D node ends its branch.
void Transformer3D::PropagateWorldMatrix(const mat4& parentWorld)
{
    m4LtoW = Mat4Multiply(parentWorld, m4Matrix);
    for (Transformer* child : children) {
        if (auto* node = dynamic_cast<Transformer3D*>(child))
            node->PropagateWorldMatrix(m4LtoW);
    }
}

// Works upwards: the ancestors are recomputed first and their stored world matrices are
// overwritten too. Children are not touched.
void Transformer3D::UpdateWorldMatrixFromRoot()
{
    if (auto* parent = dynamic_cast<Transformer3D*>(GetParent())) {
        parent->UpdateWorldMatrixFromRoot();
        m4LtoW = Mat4Multiply(parent->m4LtoW, m4Matrix);
    } else {
        m4LtoW = m4Matrix;
    }
}

void Transformer3D::SetWorldMatrix(const mat4& w)
{
    // Solves parent * local = w for the local matrix. With unrotated, unscaled matrices, a parent
    // at x = 5 and a target at x = 8 give a local x of 3.
    SetLocalMatrix(Mat4Multiply(Mat4Inverse(GetParentWorldMatrix()), w));
    UpdateWorldMatrix();
}

vec3 Transformer3D::GetWorldPosition() const
{
    return Mat4GetTranslation(m4LtoW);
}

vec3 Transformer3D::GetLocalPosition() const
{
    return Mat4GetTranslation(m4Matrix);
}

void Transformer3D::SetLocalPosition(const vec3& p)
{
    mat4 m = m4Matrix;
    m[12] = p.x;
    m[13] = p.y;
    m[14] = p.z;
    SetLocalMatrix(m);
}

void Transformer3D::ClearMatrixChangedInSubtree()
{
    matrixChanged = false;
    for (Transformer* child : children) {
        if (auto* node = dynamic_cast<Transformer3D*>(child))
            node->ClearMatrixChangedInSubtree();
    }
}

bool Transformer3D::IsChangedInSubtree()
{
    if (IsTransformChanged())
        return true;
    for (Transformer* child : children) {
        auto* node = dynamic_cast<Transformer3D*>(child);
        if (node != nullptr && node->IsChangedInSubtree())
            return true;
    }
    return false;
}

void Transformer3D::MoveBy(const vec3& delta, bool)
{
    const Transformer3DHooks& hooks = Hooks();
    Transformer3D* avatarRoot = hooks.findAvatarRoot ? hooks.findAvatarRoot(this) : nullptr;
    const bool solved = GetType() == kJointType && avatarRoot != nullptr && hooks.solveJoint &&
                        hooks.solveJoint(avatarRoot, this, delta, Mat4Identity(), 0);
    // A joint the solver declines is moved like a plain node.
    if (!solved) {
        if (GetType() == kSliderPartType || GetType() == kPullerPartType) {
            if (hooks.moveZipperPart)
                hooks.moveZipperPart(this, Mat4Translation(delta));
        } else {
            mat4 w = m4LtoW;
            w[12] += delta.x;
            w[13] += delta.y;
            w[14] += delta.z;
            SetWorldMatrix(w);
        }
        // The node has left the place its glue was anchored at, so the anchor is taken anew after
        // the move.
        if (IsGlued())
            ReanchorGlue();
    }
    // Runs whether the solver or the plain path moved the node, since either can change the pose
    // the skins follow.
    if (avatarRoot != nullptr && hooks.refreshSkins)
        hooks.refreshSkins(avatarRoot);
}

void Transformer3D::ScaleBy(float factor, const mat3& orientation, int axisCode)
{
    mat4 r = Mat4FromMat3(Mat3FromMat4(m4LtoW));
    const mat4 a = Mat4Multiply(Mat4FromMat3(orientation), Mat4Inverse(r));
    const mat4 s = AxisScale(factor, axisCode, 1.0f);
    // Only linear matrices are multiplied on the right, so the node's position stays put. When
    // orientation equals the node's own axes, a is the identity and the factor runs along those
    // axes.
    SetWorldMatrix(Mat4Multiply(Mat4Multiply(Mat4Multiply(m4LtoW, a), s), Mat4Inverse(a)));
}

void Transformer3D::ScaleInWorld(float factor, int axisCode)
{
    // Multiplied on the left, so the position scales about the world origin too: a node at x = 10
    // with factor 2 along x ends at x = 20. Codes outside 0 to 2 scale evenly on three axes.
    SetWorldMatrix(Mat4Multiply(AxisScale(factor, axisCode, factor), m4LtoW));
}

void Transformer3D::RotateBy(const vec3& axis, float angle, const vec3& pivot, bool)
{
    qCDebug(lcModel) << "RotateBy angle" << angle;
    mat4 r = Mat4Identity();
    Mat4SetRotationAxisAngle(r, angle, Vec3Normalized(axis));
    const Transformer3DHooks& hooks = Hooks();
    Transformer3D* avatarRoot = hooks.findAvatarRoot ? hooks.findAvatarRoot(this) : nullptr;
    if (GetType() == kJointType && avatarRoot != nullptr && hooks.solveJoint &&
        hooks.solveJoint(avatarRoot, this, vec3(0.0f, 0.0f, 0.0f), r, 1))
        return;
    if (GetType() == kSliderPartType || GetType() == kPullerPartType) {
        // A part without its zipper is refused, not turned on its own.
        if (!hooks.moveZipperPart || !hooks.moveZipperPart(this, r))
            return;
    } else {
        // The pivot is shifted to the origin for the turn and back afterwards. With the pivot at x
        // = 5, a node at x = 6 has offset 1; half a turn about z makes it -1, so the node ends at
        // x = 4.
        mat4 w = m4LtoW;
        w[12] -= pivot.x;
        w[13] -= pivot.y;
        w[14] -= pivot.z;
        w = Mat4Multiply(r, w);
        w[12] += pivot.x;
        w[13] += pivot.y;
        w[14] += pivot.z;
        SetWorldMatrix(w);
    }
    if (IsGlued())
        ReanchorGlue();
}

void Transformer3D::TransformBy(const mat4& m)
{
    SetWorldMatrix(Mat4Multiply(m, m4LtoW));
}

void Transformer3D::RotateLocal(const vec3& axis, float angle, const mat4& frame)
{
    // The axis goes from the given frame to the world and then into the parent's space, where the
    // local matrix lives. The rigid inverse is exact only for a parent without scale.
    vec3 a = Mat4TransformVector(frame, axis);
    a = Mat4TransformVector(Mat4InverseRigid(GetParentWorldMatrix()), a);
    mat4 q = Mat4Identity();
    Mat4SetRotationAxisAngle(q, angle, a);
    const mat3 turned = Mat3Multiply(Mat3FromMat4(q), Mat3FromMat4(m4Matrix));
    // Only the 3x3 part is replaced, so the node turns about its own origin.
    mat4 m = m4Matrix;
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row)
            m[c * 4 + row] = turned[c * 3 + row];
    }
    SetLocalMatrix(m);
}

vec3 Transformer3D::GetWorldAxis(int index) const
{
    if (index < 0 || index > 2)
        return vec3(1.0f, 0.0f, 0.0f);
    return Vec3Normalized(vec3(m4LtoW[index * 4], m4LtoW[index * 4 + 1], m4LtoW[index * 4 + 2]));
}

vec3 Transformer3D::ToWorldDirection(const vec3& v) const
{
    // The columns are made unit length first, because a scale left in them would spoil the
    // quaternion.
    mat3 rotation = Mat3FromMat4(m4LtoW);
    for (int c = 0; c < 3; ++c) {
        const vec3 column = Vec3Normalized(vec3(rotation[c * 3], rotation[c * 3 + 1], rotation[c * 3 + 2]));
        rotation[c * 3] = column.x;
        rotation[c * 3 + 1] = column.y;
        rotation[c * 3 + 2] = column.z;
    }
    rotation = Mat3FromQuaternion(QuatFromMat3(rotation));
    return Vec3Normalized(Mat4TransformVector(Mat4FromMat3(rotation), v));
}

void Transformer3D::OfferAnimationMatrix(unsigned int index, const mat4& m, bool unified, unsigned int priority,
                                         float timeDistance)
{
    // A higher priority wins outright; at equal priority the nearer time wins and a tie replaces.
    // After priority 2 at distance 0.1, an offer of priority 2 at 0.3 is dropped, but priority 3
    // at 0.5 is taken.
    if (priority < uiAMUpdatePriority || (priority == uiAMUpdatePriority && timeDistance > fAMClosestTime))
        return;
    fAMClosestTime = timeDistance;
    bReflectAM = true;
    uiAMUpdatePriority = priority;
    if (unified) {
        m4UnifiedAnimationMatrix = m;
        bUseUnifiedAnimationMatrix = true;
        return;
    }
    bUseUnifiedAnimationMatrix = false;
    if (index < animationMatrixStack.size()) {
        animationMatrixStack[index] = m;
        return;
    }
    // Skipped layers become identities: index 3 on a stack of one entry grows it to three and then
    // appends the fourth.
    animationMatrixStack.resize(index, Mat4Identity());
    animationMatrixStack.push_back(m);
}

mat4 Transformer3D::TakeAnimationMatrix()
{
    // Remembered before the reset, which opens the contest for the next round of offers.
    const bool offered = bReflectAM;
    bReflectAM = false;
    uiAMUpdatePriority = 0;
    fAMClosestTime = 3.4028235e38f;
    if (bUseUnifiedAnimationMatrix)
        return offered ? m4UnifiedAnimationMatrix : m4Matrix;
    if (animationMatrixStack.empty())
        return m4Matrix;
    // The first layer stands leftmost, so the last layer acts on a point first. The stack is kept,
    // and its layers stay in force in later rounds.
    mat4 product = animationMatrixStack.front();
    for (size_t i = 1; i < animationMatrixStack.size(); ++i)
        product = Mat4Multiply(product, animationMatrixStack[i]);
    return product;
}

void Transformer3D::ApplyAnimationMatrix()
{
    // Taking the matrix clears the flag, so a second call without a new offer changes nothing.
    if (bReflectAM)
        SetLocalMatrix(TakeAnimationMatrix());
}

void Transformer3D::ResetAnimationMatrixStack()
{
    for (mat4& m : animationMatrixStack)
        m = Mat4Identity();
}

bool Transformer3D::IsZipperPart() const
{
    const int type = GetType();
    return type == kZipperSliderNodeType || type == kSliderPartType || type == kPullerPartType;
}

// Nodes of other types return themselves. A slider or puller part looks at its parent and, failing
// that, returns its grandparent without checking the type; the result is null when there is no
// such 3D node.
Transformer3D* Transformer3D::GetZipperSliderNode()
{
    if (GetType() != kSliderPartType && GetType() != kPullerPartType)
        return this;
    auto* parent = dynamic_cast<Transformer3D*>(GetParent());
    if (parent == nullptr || parent->GetType() == kZipperSliderNodeType)
        return parent;
    return dynamic_cast<Transformer3D*>(parent->GetParent());
}

} // namespace Quilvane
