#include "Source/Cloth/Trim/ButtonHole.h"

#include "Source/PatternEditor/Pattern/IPatternPiece.h"

#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonBase.h"
#include "Source/Cloth/Trim/ButtonStyleRecord.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"

namespace Quilvane {

ButtonHole::ButtonHole() : PrintTexture(false) {}

ButtonHole::ButtonHole(ButtonHole& source, const vec2& offset, bool linkCopy)
    : PrintTexture(false)
    , holeStyleID(source.holeStyleID)
{
    CopyPrintFrom(source, offset, linkCopy);
}

ButtonHole::~ButtonHole() = default;

PrintTexture* ButtonHole::CopyPrint(const vec2& offset, bool linkCopy)
{
    return new ButtonHole(*this, offset, linkCopy);
}

void ButtonHole::TakeFrontMaterialImage()
{
    Material* front = HasFabric() ? GetFabricConst()->GetFaceMaterial(kFaceFront) : nullptr;
    if (front != nullptr)
        SetPrintTexture(front->GetTextures().empty() ? nullptr : front->GetTextures().front());
}

void ButtonHole::CollapseBoundsToAnchor()
{
    if (!anchor)
        return;
    const vec2 position = anchor->GetPosition2D();
    GetBoundsRef().SetCorners(position, position);
}

void ButtonHole::UpdateMeasures()
{
    IPatternPiece* pattern = anchor ? anchor->GetPattern() : nullptr;
    if (!pattern || !anchor->IsValid())
        return;
    anchorMeasure.BuildForPoint(pattern->GetPatternShape(), anchor->GetPosition2D(), false);
}

void ButtonHole::FollowPatternTransform(const mat3& previous, const mat3& current)
{
    const PointList& points = GetPointList();
    if (points.size() != 4)
        return;
    vec2 mean(0.0f, 0.0f);
    for (const Point* point : points)
        mean = mean + point->GetPosition2D() * 0.25f;
    const vec2 centre = LineDetail::Map2D(GetWorldMatrix(), mean);
    // The point of the pattern under the hole, in the pattern's own frame.
    const vec2 onPattern = LineDetail::Map2D(Mat3Inverse(previous), centre);
    const vec2 target = LineDetail::Map2D(current, onPattern);
    TranslateByWorldOffset(target - centre);
    RefreshBounds(true, false);
    if (anchor && anchor->GetPattern()) {
        const Shape2D* shape = anchor->GetPattern()->GetPatternShape();
        anchor->SetLocalPosition(LineDetail::Map2D(shape->GetInverseWorldMatrix(), target));
        anchor->Relocate();
    }
}

Texture* ButtonHole::GetPrintTexture() const
{
    return dynamic_cast<Texture*>(printTexture.Get());
}

void ButtonHole::SetPrintTexture(Texture* texture)
{
    printTexture.Set(texture);
}

void ButtonHole::SavePrint(KqVariantMap& map, const PieceWriteStores& stores)
{
    PrintTexture::SavePrint(map, stores);
    SaveButtonStyleIndex(map, "iButtonHoleStyleIndex", Library::GetInstance()->GetListedButtonHoleStyles(),
                         GetHoleStyle());
    if (anchor)
        SaveAnchorRecord(map, *anchor);
}

bool ButtonHole::LoadPrint(const KqVariantMap& map, int version, const QString& folder, unsigned int patternBase)
{
    const bool read = PrintTexture::LoadPrint(map, version, folder, patternBase);
    SetHoleStyle(
        LoadButtonStyleIndex(map, "iButtonHoleStyleIndex", Library::GetInstance()->GetListedButtonHoleStyles(), 0));
    ParametricPoint point;
    anchorPending = false;
    switch (LoadAnchorRecord(map, version, patternBase, point)) {
    case AnchorRecordRead::Pending:
        anchor = std::make_unique<ParametricPoint>(point);
        anchorPending = true;
        break;
    case AnchorRecordRead::Damaged:
    case AnchorRecordRead::Absent:
        // The hole itself is kept, unplaced: dropping it would lose more.
        break;
    }
    return read;
}

void ButtonHole::ResolveAnchor(const PatternList& patterns)
{
    if (anchorPending && anchor)
        anchor->ResolveDeferredPattern(patterns);
    anchorPending = false;
}

void ButtonHole::RelocateAnchor()
{
    if (anchor)
        anchor->Relocate();
}

void ButtonHole::SetHoleStyle(ButtonHoleStyle* style)
{
    holeStyleID = style != nullptr ? style->GetID() : 0u;
}

ButtonHoleStyle* ButtonHole::GetHoleStyle() const
{
    if (holeStyleID == 0)
        return nullptr;
    return dynamic_cast<ButtonHoleStyle*>(UIDElement::GetInstance()->Find(holeStyleID));
}

} // namespace Quilvane
