// The pattern's grain angle with what depends on it in the solver, the
// stored grain reference, the placement of a face texture when an image is
// assigned, and the grade-rule name.

#include <cmath>

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PatternGrain";

// x' = m·(x, y, 1) for a 2D affine mat3 (translation in 6, 7).
vec2 TransformPoint2D(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

} // namespace

void Pattern::SetGrainAngle(float degrees)
{
    FabricShape2D::SetGrainAngle(degrees);
    // The solver's rest shapes and bending rest data are taken in the grain
    // frame.
    UpdateSolverRestShape();
    if (clothController && clothController->HasSimulationMesh())
        clothController->RefreshBendingRestData();
    // The pattern editor keeps the last grain angle for new pieces once it
    // exists as a class of its own.
}

void Pattern::StoreGrainReference(const vec3& point)
{
    v2GrainReferencePoint = vec2(point.x, point.y);
    fGrainReferenceAngle = GetGrainAngle();
}

void Pattern::RestoreGrainReference()
{
    // Turning the grain about any pivot and then setting its translation
    // leaves the reference angle and position on the entry in use.
    FabricShape2D::SetGrainAngle(fGrainReferenceAngle);
    SetGrainTranslation(v2GrainReferencePoint);
}

void Pattern::AssignFaceTextureImage(int face, const Texture& texture)
{
    kqAssert(HasFabric(), kSource, __LINE__);
    if (!HasFabric() || face < 0)
        return;
    const std::shared_ptr<Fabric> fabric = GetFabric();
    const int kind = texture.GetTextureType();
    const auto faceIndex = static_cast<unsigned int>(face);
    fabric->SetFaceTextureSizeOfKind(faceIndex, texture.GetImageSizeMM(), kind);
    if (face != 0) {
        // A back or side face follows the placement of a front image of the
        // same kind.
        const FaceMaterial* front = fabric->GetFaceMaterialRaw(0);
        const Texture* frontTexture = front ? front->FindTextureByType(kind) : nullptr;
        if (frontTexture && frontTexture->GetImage())
            return;
    }
    const float radians = GetWorldRotationDegrees() * 3.1415927f / 180.0f;
    const vec2 size = fabric->GetFaceTextureSizeOfKind(faceIndex, kind);
    const vec2 half(-size.x / 2.0f, -size.y / 2.0f);
    const float c = std::cos(radians), s = std::sin(radians);
    const vec2 v(half.x * c - half.y * s, half.x * s + half.y * c);
    const mat3 world = GetWorldMatrix();
    const vec2 p = v + vec2(world[6], world[7]);
    SetGrainTranslation(TransformPoint2D(GetInverseWorldMatrix(), p));
}

Annotation2D* Pattern::AddAnnotation(const QString& text, const vec2& worldPosition, bool flag)
{
    auto* annotation = new Annotation2D(this, text, worldPosition, flag);
    listMemo.push_back(annotation);
    listMemoOwned.push_back(annotation);
    listMemoOwned.SetOwnsItems(true);
    AddChild(annotation);
    return annotation;
}

void Pattern::ApplyImportedPieceInfo(const ImportedPieceInfo& info)
{
    SetName(info.qsName);
    qsImportedName = info.qsName;
    qsCategoryForDXF = info.qsCategory;
    uiQuantityForDXF = info.uiQuantity;
    qsGradeRuleName = info.qsGradeRuleName;
    if (!info.qsMainText.isEmpty())
        AddAnnotation(info.qsMainText, vec2(0.0f, 0.0f), false);
    for (const ImportedPieceInfo::Text& entry : info.listText) {
        if (!entry.text.isEmpty())
            AddAnnotation(entry.text, vec2(entry.x, entry.y), true);
    }
    listImportedAnnotation.assign(listMemo.begin(), listMemo.end());
    bImported = true;
    SetGrainAngle(info.fGrainAngle);
}

void Pattern::AssignGradingRule(const Element& rule)
{
    qsGradeRuleName = rule.GetName();
}

} // namespace Quilvane
