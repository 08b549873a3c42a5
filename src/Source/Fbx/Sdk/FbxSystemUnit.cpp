/*
 * Defines the stock length units and rescales a scene from its own unit to another. One factor is
 * worked out from the two units and applied to whatever holds a length: node offsets and their
 * keys, control points, cluster matrices and camera planes. The scene's recorded unit is changed
 * last, because the factor is derived from it.
 */
#include "Source/Fbx/Sdk/FbxSystemUnit.h"

#include "Source/Fbx/Sdk/FbxAnimation.h"
#include "Source/Fbx/Sdk/FbxCamera.h"
#include "Source/Fbx/Sdk/FbxDeformer.h"
#include "Source/Fbx/Sdk/FbxMesh.h"
#include "Source/Fbx/Sdk/FbxScene.h"

const FbxSystemUnit::ConversionOptions FbxSystemUnit::DefaultConversionOptions;

// Sizes in centimetres.
const FbxSystemUnit FbxSystemUnit::mm(0.1);
const FbxSystemUnit FbxSystemUnit::dm(10.0);
const FbxSystemUnit FbxSystemUnit::cm(1.0);
const FbxSystemUnit FbxSystemUnit::m(100.0);
const FbxSystemUnit FbxSystemUnit::km(100000.0);
const FbxSystemUnit FbxSystemUnit::Inch(2.54);
const FbxSystemUnit FbxSystemUnit::Foot(30.48);
const FbxSystemUnit FbxSystemUnit::Mile(160934.4);
const FbxSystemUnit FbxSystemUnit::Yard(91.44);

namespace {

// Row 3 of the matrix holds the translation; rotation and scaling have no length unit and stay as
// they are.
void ScaleTranslation(FbxAMatrix& m, double f)
{
    for (int i = 0; i < 3; ++i)
        m.Set(3, i, m.Get(3, i) * f);
}

} // namespace

double FbxSystemUnit::GetConversionFactorTo(const FbxSystemUnit& target) const
{
    const double to = target.scaleFactor * target.multiplier;
    // From metres to centimetres this is 100 * 1 / (1 * 1) = 100. A target of size zero gives 1,
    // which leaves lengths unchanged instead of dividing by zero.
    return to != 0.0 ? scaleFactor * multiplier / to : 1.0;
}

void FbxSystemUnit::ConvertScene(FbxScene* scene, const ConversionOptions& options) const
{
    if (!scene)
        return;
    const double f = scene->GetGlobalSettings().GetSystemUnit().GetConversionFactorTo(*this);
    if (f != 1.0) {
        for (FbxNode* node : scene->GetSrcObjects<FbxNode>()) {
            const FbxDouble3 t = node->LclTranslation.Get();
            node->LclTranslation.Set(FbxDouble3(t[0] * f, t[1] * f, t[2] * f));
            // Keys replace the static value during playback, so they need the same factor; their
            // times stay as they are.
            if (FbxPropertyRecord* record = node->LclTranslation.Record())
                for (auto& curve : record->curves)
                    for (int k = 0; curve.curve && k < curve.curve->KeyGetCount(); ++k)
                        curve.curve->KeySetValue(k, float(curve.curve->KeyGetValue(k) * f));
            FbxVector4 g = node->GetGeometricTranslation(FbxNode::eSourcePivot);
            node->SetGeometricTranslation(FbxNode::eSourcePivot, FbxVector4(g[0] * f, g[1] * f, g[2] * f));
        }
        for (FbxGeometryBase* geometry : scene->GetSrcObjects<FbxGeometryBase>())
            for (FbxVector4& p : geometry->ControlPoints())
                p = FbxVector4(p[0] * f, p[1] * f, p[2] * f, p[3]);
        for (FbxCluster* cluster : scene->GetSrcObjects<FbxCluster>()) {
            // Each getter fills m and hands it back by reference, so the scaling acts on m itself
            // before it is stored again.
            FbxAMatrix m;
            ScaleTranslation(cluster->GetTransformMatrix(m), f);
            cluster->SetTransformMatrix(m);
            ScaleTranslation(cluster->GetTransformLinkMatrix(m), f);
            cluster->SetTransformLinkMatrix(m);
            ScaleTranslation(cluster->GetTransformAssociateModelMatrix(m), f);
            cluster->SetTransformAssociateModelMatrix(m);
        }
        if (options.mConvertCameraClipPlanes)
            for (FbxCamera* camera : scene->GetSrcObjects<FbxCamera>()) {
                camera->SetNearPlane(camera->GetNearPlane() * f);
                camera->SetFarPlane(camera->GetFarPlane() * f);
            }
    }
    // From here on the scene counts as converted: a second call with the same unit gets a factor
    // of 1 and scales nothing.
    scene->GetGlobalSettings().SetSystemUnit(*this);
}
