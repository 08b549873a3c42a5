/*
 * Describes a coordinate system by a signed up axis, a front axis chosen by parity and a
 * handedness, and turns a scene from one system to another. GetMatrix maps a system to a common
 * reference; ConvertScene joins two such matrices into one change of axes, which ApplyAxisChange
 * puts in front of the transforms directly below the root and of the cluster matrices. The old
 * system is read from the scene settings before they are overwritten, so a later conversion starts
 * from the new one.
 */
#include "Source/Fbx/Sdk/FbxAxisSystem.h"

#include <cmath>
#include <cstdlib>

#include "Source/Fbx/Sdk/FbxAnimation.h"
#include "Source/Fbx/Sdk/FbxDeformer.h"
#include "Source/Fbx/Sdk/FbxMath.h"
#include "Source/Fbx/Sdk/FbxNode.h"
#include "Source/Fbx/Sdk/FbxScene.h"

const FbxAxisSystem FbxAxisSystem::MayaZUp(eMayaZUp);
const FbxAxisSystem FbxAxisSystem::MayaYUp(eMayaYUp);
const FbxAxisSystem FbxAxisSystem::Max(eMax);
const FbxAxisSystem FbxAxisSystem::Motionbuilder(eMotionBuilder);
const FbxAxisSystem FbxAxisSystem::OpenGL(eOpenGL);
const FbxAxisSystem FbxAxisSystem::DirectX(eDirectX);
const FbxAxisSystem FbxAxisSystem::Lightwave(eLightwave);

namespace {

// Unit vector of axis 1..3 (X, Y, Z) with a sign.
FbxVector4 Axis(int axis, int sign)
{
    FbxVector4 v(0, 0, 0, 0);
    v[axis - 1] = sign;
    return v;
}

// The front axis that a parity selects among the two axes beside up.
int FrontAxis(int up, FbxAxisSystem::EFrontVector front)
{
    // With X up the pair is Y and Z, with Y up X and Z, with Z up X and Y; even parity takes the
    // first, odd the second.
    const int first = up == FbxAxisSystem::eXAxis ? FbxAxisSystem::eYAxis : FbxAxisSystem::eXAxis;
    const int second = up == FbxAxisSystem::eZAxis ? FbxAxisSystem::eYAxis : FbxAxisSystem::eZAxis;
    return front == FbxAxisSystem::eParityEven ? first : second;
}

const char* kChannelNames[3] = {FBXSDK_CURVENODE_COMPONENT_X, FBXSDK_CURVENODE_COMPONENT_Y,
                                FBXSDK_CURVENODE_COMPONENT_Z};

int ChannelIndex(const FbxString& channel)
{
    for (int i = 0; i < 3; ++i)
        if (channel == kChannelNames[i])
            return i;
    return -1;
}

// Puts the change of axes c (a signed permutation) in front of the
// transform of every child of the root: translation (with its curves, whose
// channels permute) and pre-rotation; the bind matrices of the clusters
// follow.
void ApplyAxisChange(FbxScene& scene, const FbxAMatrix& c)
{
    FbxNode* root = scene.GetRootNode();
    // Deeper nodes inherit the change through their parents; changing them here too would apply it
    // twice.
    for (int i = 0; root && i < root->GetChildCount(); ++i) {
        FbxNode* child = root->GetChild(i);
        child->LclTranslation.Set(c.MultT(FbxVector4(child->LclTranslation.Get())).ToDouble3());
        const FbxAMatrix pre(FbxVector4(0, 0, 0), FbxVector4(child->PreRotation.Get()), FbxVector4(1, 1, 1));
        child->PreRotation.Set((c * pre).GetR().ToDouble3());
        if (FbxPropertyRecord* record = child->LclTranslation.Record())
            for (auto& curve : record->curves) {
                const int from = ChannelIndex(curve.channel);
                if (from < 0 || !curve.curve)
                    continue;
                // A row of a signed permutation has one nonzero entry, so a channel moves to
                // exactly one axis. From Z up with front -Y to the Y-up reference, Z becomes Y
                // with factor 1 and Y becomes Z with factor -1.
                for (int to = 0; to < 3; ++to)
                    if (const double factor = c.Get(from, to); factor != 0.0) {
                        curve.channel = FbxString(kChannelNames[to]);
                        for (int k = 0; k < curve.curve->KeyGetCount(); ++k)
                            curve.curve->KeySetValue(k, float(curve.curve->KeyGetValue(k) * factor));
                    }
            }
    }
    // The cluster matrices get nothing through the node tree, so they are multiplied here;
    // otherwise the skin would stay bound in the old axes.
    for (FbxCluster* cluster : scene.GetSrcObjects<FbxCluster>()) {
        FbxAMatrix m;
        cluster->SetTransformMatrix(c * cluster->GetTransformMatrix(m));
        cluster->SetTransformLinkMatrix(c * cluster->GetTransformLinkMatrix(m));
        cluster->SetTransformAssociateModelMatrix(c * cluster->GetTransformAssociateModelMatrix(m));
    }
}

} // namespace

FbxAxisSystem::FbxAxisSystem() = default;

FbxAxisSystem::FbxAxisSystem(EPreDefinedAxisSystem system)
{
    switch (system) {
    case eMayaZUp:
    // Odd parity beside Z is the Y axis, so front is -Y and right is (0,0,1) x (0,-1,0) = (1,0,0).
    case eMax: *this = FbxAxisSystem(eZAxis, EFrontVector(-eParityOdd), eRightHanded); break;
    case eDirectX:
    case eLightwave: *this = FbxAxisSystem(eYAxis, eParityOdd, eLeftHanded); break;
    default: *this = FbxAxisSystem(eYAxis, eParityOdd, eRightHanded); break;
    }
}

FbxAxisSystem::FbxAxisSystem(EUpVector signedUp, EFrontVector signedFront, ECoordSystem coord)
{
    const int u = std::abs(int(signedUp));
    const int f = std::abs(int(signedFront));
    // An up value outside 1..3 falls back to Y, so Axis never indexes outside the vector.
    up = u >= eXAxis && u <= eZAxis ? EUpVector(u) : eYAxis;
    upSign = int(signedUp) < 0 ? -1 : 1;
    front = f == eParityEven ? eParityEven : eParityOdd;
    frontSign = int(signedFront) < 0 ? -1 : 1;
    coordSystem = coord;
}

FbxAxisSystem::EUpVector FbxAxisSystem::GetUpVector(int& sign) const
{
    sign = upSign;
    return up;
}

FbxAxisSystem::EFrontVector FbxAxisSystem::GetFrontVector(int& sign) const
{
    sign = frontSign;
    return front;
}

void FbxAxisSystem::GetMatrix(FbxAMatrix& matrix) const
{
    // Rows: this system's right, up and front axes, which become the
    // reference X, Y and Z.
    const FbxVector4 u = Axis(up, upSign);
    const FbxVector4 f = Axis(FrontAxis(up, front), frontSign);
    FbxVector4 r = u.CrossProduct(f);
    if (coordSystem == eLeftHanded)
        r = r * -1.0;
    const FbxVector4 rows[3] = {r, u, f};
    matrix.SetIdentity();
    // The first index is this system's axis and the second the reference axis, the order in which
    // ApplyAxisChange reads Get(from, to).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            matrix.Set(j, i, rows[i][j]);
}

void FbxAxisSystem::ConvertScene(FbxScene* scene) const
{
    if (!scene)
        return;
    FbxAxisSystem source = scene->GetGlobalSettings().GetAxisSystem();
    source.coordSystem = coordSystem; // handedness is not converted
    FbxAMatrix fromSource, toTarget;
    source.GetMatrix(fromSource);
    GetMatrix(toTarget);
    // The transpose of a signed permutation is its inverse: source to reference first, then
    // reference to target.
    const FbxAMatrix change = toTarget.Transpose() * fromSource;
    if (!change.IsIdentity())
        ApplyAxisChange(*scene, change);
    scene->GetGlobalSettings().SetAxisSystem(*this);
}
