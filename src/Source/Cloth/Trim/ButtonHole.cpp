#include "Source/Cloth/Trim/ButtonHole.h"

#include <cmath>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/MatrixMath.h"
#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/RayGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleBase.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/Tack.h"

namespace Quilvane {

namespace {

// The style's position among the document's listed hole styles; -1 (all
// bits set) when it is not listed.
unsigned int ListedIndexOf(const ButtonHoleStyle* style)
{
    return static_cast<unsigned int>(Library::GetInstance()->GetListedButtonHoleStyles().IndexOf(style));
}

// The document's style at a stored position: within the document's list the
// style there; otherwise its current hole style, else its first, else none.
ButtonHoleStyle* HoleStyleByIndex(long long index)
{
    Library* library = Library::GetInstance();
    const ButtonHoleStyleLibrary& styles = library->GetButtonHoleStyles();
    if (index >= 0 && index < static_cast<long long>(styles.size()))
        return styles[static_cast<size_t>(index)];
    if (ButtonHoleStyle* current = library->GetCurrentButtonHoleStyle())
        return current;
    return styles.empty() ? nullptr : styles.front();
}

vec3 TriangleNormal(const IPatternPiece& pattern, int triangle)
{
    return GetTriangleNormal3D(pattern, triangle);
}

ButtonHoleDrawing holeDrawing = nullptr;

} // namespace

ButtonHole::ButtonHole() : PrintTexture(false), ButtonBase(false)
{
    InitDefaults();
}

ButtonHole::ButtonHole(ButtonHoleStyle* style, const std::vector<ParametricPoint>& centers,
                       const std::vector<int>& sides, const vec2& centre)
    : PrintTexture(false)
    , ButtonBase(false)
{
    InitDefaults();
    AssignStyle(style);
    const vec2 size = GetStyleImageSize();
    LayRectangle(centre, size.x, size.y);
    textureSize = size;
    InitFromStyle(style, centers, sides);
}

ButtonHole::ButtonHole(const ButtonHole& source, const std::vector<ParametricPoint>& centers,
                       const std::vector<int>& sides, const vec2& centre, bool keepPlacement)
    : PrintTexture(false)
    , ButtonBase(false)
{
    InitDefaults();
    ButtonHoleStyle* style = source.GetHoleStyle();
    AssignStyle(style);
    const vec2 size = GetStyleImageSize();
    LayRectangle(centre, size.x, size.y);
    textureSize = size;
    InitFromStyle(style, centers, sides);
    if (keepPlacement) {
        const PointList& from = source.GetPointList();
        PointList& to = GetPointList();
        for (size_t i = 0; i < from.size() && i < to.size(); ++i)
            to[i]->MoveTo(from[i]->GetPosition2D());
        SetLocalMatrix(source.GetWorldMatrix());
        bindPosition = source.bindPosition;
        RefreshBounds(false, false);
    } else {
        const std::vector<vec2> outline = source.GetOutlineWorldPoints();
        if (outline.size() == 4) {
            int turn = static_cast<int>(
                std::floor(ClothController::Vec2AngleFromTo(vec2(1.0f, 0.0f), outline[1] - outline[0]) + 0.5f));
            if (turn >= 360)
                turn = 0;
            SetAngle(turn);
        }
        SetBindPosition(source.bindPosition);
    }
    SetPendingOffset(source.GetPendingOffset());
    // The stored angle is the source's, whatever the turn of the rectangle.
    ButtonBase::SetAngle(source.GetAngle());
    CopyMeasureFlags(source);
    SetPreview(keepPlacement);
}

ButtonHole::ButtonHole(ButtonHole& source, const vec2& offset, bool linkCopy) : PrintTexture(false), ButtonBase(false)
{
    InitDefaults();
    CopyPrintFrom(source, offset, linkCopy);
    SetClosed(source.IsClosed());
    SetStyle(source.GetHoleStyle());
    GetSewingAreas() = source.GetSewingAreas();
    ButtonBase::SetAngle(source.GetAngle());
    textureSize = source.textureSize;
    printTexture.Set(source.printTexture.Get());
}

ButtonHole::~ButtonHole() = default;

void ButtonHole::InitDefaults()
{
    SetName(QString("ButtonHole_%1").arg(GetID()));
    sizeUpToDate = true;
    bindPosition = 50.0f;
}

PrintTexture* ButtonHole::CopyPrint(const vec2& offset, bool linkCopy)
{
    return new ButtonHole(*this, offset, linkCopy);
}

void ButtonHole::TakeFrontMaterialImage()
{
    // The style's fabric when there is a style, else the print's own.
    const std::shared_ptr<Fabric> fabric = GetFabricConst();
    Material* front = fabric ? fabric->GetFaceMaterial(kFaceFront) : nullptr;
    if (front != nullptr)
        SetPrintTexture(front->GetBaseColorTexture());
}

// --- Element ---

void ButtonHole::SetVisible(bool visible)
{
    PrintTexture::SetVisible(visible);
    if (MatShape* mesh = GetRenderMesh())
        mesh->SetVisible(visible);
}

bool ButtonHole::IsSelected() const
{
    return IsAnySewingAreaSelected();
}

void ButtonHole::Select()
{
    SelectSewingArea(0);
}

bool ButtonHole::SelectUnlessLinkedSelected()
{
    if (GetSewingAreas().empty() || !Library::GetInstance()->IsButtonTool())
        return false;
    SelectSewingArea(0);
    return true;
}

void ButtonHole::Deselect()
{
    ClearSewingAreaSelection();
}

vec3 ButtonHole::GetCenter() const
{
    return GetSewingAreas().empty() ? vec3(0.0f, 0.0f, 0.0f) : GetSewingAreas().front().center.GetPosition3D();
}

vec3 ButtonHole::GetNormal() const
{
    return GetSewingAreas().empty() ? vec3(0.0f, 0.0f, 1.0f) : GetSewingAreas().front().center.GetNormal3D();
}

void ButtonHole::CollectSelectionStates(std::vector<SelectedElement>& out)
{
    CollectSelection(out);
}

void ButtonHole::SelectFromRecord(const SelectedElement& record)
{
    ApplySelection(record);
}

// --- Fabric ---

std::shared_ptr<Fabric> ButtonHole::GetFabric()
{
    ButtonStyleBase* style = GetStyle();
    if (style != nullptr && style->GetFabric())
        return style->GetFabric();
    // An unstyled hole (one being read) answers with the print's own.
    return PrintTexture::GetFabric();
}

std::shared_ptr<Fabric> ButtonHole::GetFabricConst() const
{
    ButtonStyleBase* style = GetStyle();
    if (style != nullptr && style->GetFabric())
        return style->GetFabric();
    return PrintTexture::GetFabricConst();
}

void ButtonHole::CollectMaterials(std::vector<Material*>& materials)
{
    if (GetHoleStyle() == nullptr)
        return;
    if (std::shared_ptr<Fabric> fabric = GetFabricConst()) {
        for (int face = 0; face < 3; ++face) {
            if (Material* material = fabric->GetFaceMaterial(face))
                materials.push_back(material);
        }
    }
}

// --- Style ---

ButtonHoleStyle* ButtonHole::GetHoleStyle() const
{
    return dynamic_cast<ButtonHoleStyle*>(GetStyle());
}

void ButtonHole::InitFromStyle(ButtonHoleStyle* style, const std::vector<ParametricPoint>& centers,
                               const std::vector<int>& sides)
{
    SetStyle(style);
    if (centers.empty())
        return;
    // A new hole shows its style's image from the start.
    TakeFrontMaterialImage();
    std::vector<ButtonSewingArea>& areas = GetSewingAreas();
    areas.clear();
    for (size_t i = 0; i < centers.size(); ++i) {
        ButtonSewingArea area;
        area.center = centers[i];
        area.attachedSide = i < sides.size() && sides[i] == 1 ? 1 : 0;
        areas.push_back(std::move(area));
    }
    bindPoint = centers.front();
    layerBindPoint = centers.back();
}

void ButtonHole::SetStyle(ButtonHoleStyle* style)
{
    AssignStyle(style);
    if (style == nullptr)
        return;
    const vec2 size = GetStyleImageSize();
    if (size.x > 0.0f && size.y > 0.0f)
        SetSize(size.x, size.y);
}

vec2 ButtonHole::GetStyleImageSize() const
{
    const ButtonHoleStyle* style = GetHoleStyle();
    return style != nullptr ? style->GetPrintSize() : vec2(0.0f, 0.0f);
}

void ButtonHole::ApplyStyleFabric()
{
    TakeFrontMaterialImage();
    Shape2D::MarkForUpdate(this, 5, true);
}

// --- Size and turn ---

void ButtonHole::LayRectangle(const vec2& centre, float width, float height)
{
    const std::vector<vec2> corners = {
        vec2(centre.x - width / 2, centre.y - height / 2), vec2(centre.x + width / 2, centre.y - height / 2),
        vec2(centre.x + width / 2, centre.y + height / 2), vec2(centre.x - width / 2, centre.y + height / 2)};
    PointList& points = GetPointList();
    if (points.size() == 4) {
        for (size_t i = 0; i < 4; ++i)
            Point::MoveLinked(points[i], corners[i], false);
    } else if (points.empty()) {
        BuildPolygon(corners, nullptr, true, false, false);
    }
    RefreshBounds(false, false);
}

void ButtonHole::SetSize(float width, float height)
{
    if (GetSewingAreas().empty())
        return;
    const vec2 c = LineDetail::Map2D(Mat3Inverse(GetLocalMatrix()), GetSewingAreas().front().center.GetLocalPosition());
    LayRectangle(c, width, height);
    textureSize = GetStyleImageSize();
    TakeFrontMaterialImage();
    Shape2D::MarkForUpdate(this, 5, true);
    if (Controller* controller = Library::GetInstance()->GetClothController())
        controller->ClearSimulation();
    UpdateBindPoints(true);
}

float ButtonHole::SetAngle(int degrees)
{
    // A hole not hung under its pattern turns in the pattern's frame all the
    // same: it hangs there while it turns.
    Shape2D* owner = GetOwningPattern();
    const bool hung = owner != nullptr && GetParent() == nullptr;
    if (hung)
        owner->AddChild(this);
    const float previous = GetAngleF();
    const vec2 centre = GetBoundingBoxCenter();
    RotateAboutPoint(-previous, centre);
    RotateAboutPoint(static_cast<float>(degrees), centre);
    const float stored = ButtonBase::SetAngle(degrees);
    UpdateBindPoints(true);
    if (hung)
        DetachFromParent();
    Shape2D::MarkForUpdate(this, 4, true);
    return stored;
}

// --- Bind points ---

void ButtonHole::SetBindPosition(float percent)
{
    bindPosition = percent;
    Library* library = Library::GetInstance();
    if (library->GetPatternEditor() != nullptr) {
        if (Controller* controller = library->GetClothController())
            controller->ClearSimulation();
        UpdateBindPoints(true);
        // The tacks of a fastening end on the bind points just moved.
        if (const ClothItems* items = library->GetPatternEditorItems()) {
            for (ButtonArbiter* arbiter : items->GetKindItems<ButtonArbiter>()) {
                if (arbiter != nullptr && arbiter->GetHole() == this)
                    arbiter->Fasten();
            }
        }
    }
    library->RedrawViews();
}

std::vector<vec2> ButtonHole::GetOutlineWorldPoints() const
{
    std::vector<vec2> out;
    const PointList& points = GetPointList();
    if (points.size() != 4)
        return out;
    const mat3 world = GetWorldMatrix();
    for (const Point* point : points)
        out.push_back(LineDetail::Map2D(world, point->GetPosition2D()));
    return out;
}

vec2 ButtonHole::GetBindPoint2D() const
{
    const std::vector<vec2> p = GetOutlineWorldPoints();
    if (p.size() != 4)
        return vec2(0.0f, 0.0f);
    return p[0] + (p[1] - p[0]) * (bindPosition * 0.01f) + (p[3] - p[0]) * 0.5f;
}

ParametricPoint ButtonHole::LocatePointOnPattern(const vec2& v) const
{
    ParametricPoint result;
    if (GetSewingAreas().empty())
        return result;
    IPatternPiece* pattern = GetSewingAreas().front().center.GetPattern();
    if (pattern == nullptr)
        return result;
    const int triangles = pattern->GetMesh2DTriangleCount();
    for (int t = 0; t < triangles; ++t) {
        int vertices[3];
        if (!pattern->GetTriangleVertices(t, vertices))
            continue;
        const vec2 a = pattern->GetMesh2DPosition(vertices[0]);
        const vec2 b = pattern->GetMesh2DPosition(vertices[1]);
        const vec2 c = pattern->GetMesh2DPosition(vertices[2]);
        const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::fabs(det) < 1e-12f)
            continue;
        const float u = ((v.x - a.x) * (c.y - a.y) - (c.x - a.x) * (v.y - a.y)) / det;
        const float w = ((b.x - a.x) * (v.y - a.y) - (v.x - a.x) * (b.y - a.y)) / det;
        const float s = 1.0f - u - w;
        constexpr float tolerance = 1e-6f;
        if (s >= -tolerance && u >= -tolerance && w >= -tolerance && s + u + w <= 1.0f + tolerance) {
            vec3 abc(std::max(0.0f, s), std::max(0.0f, u), std::max(0.0f, w));
            ClampBarycentric(abc);
            result.SetFromMesh(pattern, t, abc);
            return result;
        }
    }
    return result;
}

ParametricPoint ButtonHole::ComputeBindPoint() const
{
    return LocatePointOnPattern(GetBindPoint2D());
}

void ButtonHole::UpdateBindPoints(bool refreshPairedButton)
{
    RelocateSewingAreas();
    const ParametricPoint p = ComputeBindPoint();
    bindPoint = p;
    layerBindPoint = p;
    const std::vector<ButtonSewingArea>& areas = GetSewingAreas();
    if (areas.size() > 1 && p.IsValid()) {
        IPatternPiece* last = GetLastAnchorPattern();
        const int n = last != nullptr ? FindSewingArea(last, false) : -1;
        if (last != nullptr && n >= 0 && areas.front().center.IsValid() &&
            areas[static_cast<size_t>(n)].center.IsValid()) {
            vec3 d = areas[static_cast<size_t>(n)].center.GetPosition3D() - areas.front().center.GetPosition3D();
            if (Vec3Length(d) > 0.01f) {
                Vec3Normalize(d);
            } else {
                d = TriangleNormal(*areas.front().center.GetPattern(), areas.front().center.GetTriangleIndex());
                if (areas.front().attachedSide == 0)
                    d = -d;
            }
            const vec3 origin = p.GetPosition3D() - d;
            const int triangles = last->GetTriangleCount();
            float bestT = 3.4028235e38f;
            for (int t = 0; t < triangles; ++t) {
                int vertices[3];
                if (!last->GetTriangleVertices(t, vertices))
                    continue;
                float u = 0.0f, v = 0.0f, rayT = 0.0f;
                if (!RayTriangleIntersectPoints(last->GetMesh3DPosition(vertices[0]),
                                                last->GetMesh3DPosition(vertices[1]),
                                                last->GetMesh3DPosition(vertices[2]), origin, d, u, v, rayT))
                    continue;
                if (rayT < bestT) {
                    bestT = rayT;
                    layerBindPoint = ParametricPoint(last, t, vec3(1.0f - u - v, u, v));
                }
            }
        }
    }
    if (refreshPairedButton && IsClosed()) {
        if (ButtonHead* head = GetPairedHead())
            head->ApplyStyleMesh(nullptr);
    }
}

bool ButtonHole::IsPlaced() const
{
    return IsAnchoredOnLine() && bindPoint.IsValid() && layerBindPoint.IsValid();
}

ButtonHead* ButtonHole::GetPairedHead() const
{
    if (!IsClosed())
        return nullptr;
    Library* library = Library::GetInstance();
    ClothItems* editor = library->GetPatternEditor() != nullptr ? library->GetPatternEditorItems() : nullptr;
    if (editor == nullptr)
        return nullptr;
    for (ButtonArbiter* arbiter : static_cast<const ClothItems*>(editor)->GetKindItems<ButtonArbiter>()) {
        if (arbiter != nullptr && arbiter->GetHole() == this)
            return arbiter->GetHead();
    }
    return nullptr;
}

bool ButtonHole::IsReadyForSimulation() const
{
    Library* library = Library::GetInstance();
    if (!library->GetClothDisplayState().ShowButton || !IsAnchoredOnLine())
        return false;
    if (library->GetClothController() == nullptr)
        return true;
    const ParametricPoint& center = GetSewingAreas().front().center;
    if (!center.IsValid())
        return false;
    const Shape2D* shape = center.GetPattern()->GetPatternShape();
    const auto* fabricShape = dynamic_cast<const FabricShape2D*>(shape);
    const MatShape* patternMesh = fabricShape != nullptr ? fabricShape->GetRenderMesh() : nullptr;
    const MatShape* ownMesh = GetRenderMesh();
    return patternMesh != nullptr && patternMesh->IsVisible() && ownMesh != nullptr && ownMesh->IsVisible();
}

// --- ButtonBase ---

void ButtonHole::RebuildTacks()
{
    if (GetSewingAreas().empty() || !IsAnchoredOnLine())
        return;
    DeleteTacks();
    AppendAreaChainTacks();
}

void ButtonHole::GetTiltToNormal(vec3& normal, vec3& axis, float& degrees)
{
    if (GetSewingAreas().empty())
        return;
    ComputeTiltAtPoint(GetStyle(), bindPoint, GetSewingAreas().front().attachedSide, normal, axis, degrees);
}

float ButtonHole::GetPickDistance2D(const vec2& v, int areaIndex) const
{
    if (areaIndex == 0) {
        const std::vector<vec2> p = GetOutlineWorldPoints();
        if (p.size() != 4)
            return 3.4028235e38f;
        const vec2 m03 = (p[0] + p[3]) * 0.5f;
        const vec2 m12 = (p[1] + p[2]) * 0.5f;
        return std::min({PointSegmentDistance2D(m03, m12, v), PointSegmentDistance2D(p[0], p[3], v),
                         PointSegmentDistance2D(p[1], p[2], v)});
    }
    if (areaIndex < 0 || static_cast<size_t>(areaIndex) >= GetSewingAreas().size())
        return 3.4028235e38f;
    const mat3 world = GetWorldMatrix();
    const vec2 a =
        LineDetail::Map2D(Mat3Inverse(world), GetSewingAreas()[static_cast<size_t>(areaIndex)].center.GetPosition2D());
    const float s = ColorAndStyle::GetInstance()->ButtonHoleSubsequentLineLength;
    return PointSegmentDistance2D(LineDetail::Map2D(world, vec2(a.x - s, a.y)),
                                  LineDetail::Map2D(world, vec2(a.x + s, a.y)), v);
}

void ButtonHole::RelocateSewingAreas()
{
    ButtonBase::RelocateSewingAreas();
    bindPoint.Relocate();
    layerBindPoint.Relocate();
}

void ButtonHole::ResolveAfterLoad(unsigned int version)
{
    ButtonBase::ResolveAfterLoad(version);
    if (!IsAnchoredOnLine())
        return;
    LayAroundFirstArea();
    UpdateBindPoints(false);
}

void ButtonHole::ResolveAnchor(const PatternList& patterns)
{
    ResolveSewingAreaPatterns(patterns);
    if (!GetSewingAreas().empty() && GetSewingAreas().front().center.GetPattern() != nullptr)
        LayAroundFirstArea();
}

void ButtonHole::RelocateAnchor()
{
    UpdateBindPoints(false);
    RebuildTacks();
}

void ButtonHole::LayAroundFirstArea()
{
    const vec2 size = GetStyleImageSize();
    if (GetSewingAreas().empty() || size.x <= 0.0f || size.y <= 0.0f)
        return;
    const vec2 c = LineDetail::Map2D(Mat3Inverse(GetLocalMatrix()), GetSewingAreas().front().center.GetLocalPosition());
    LayRectangle(c, size.x, size.y);
    if (size.x != textureSize.x || size.y != textureSize.y) {
        textureSize = size;
        TakeFrontMaterialImage();
        sizeUpToDate = false;
    }
}

vec2 ButtonHole::GetPosition2D() const
{
    return bindPoint.GetPosition2D();
}

// --- Following the pattern ---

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
    if (!GetSewingAreas().empty() && GetSewingAreas().front().center.GetPattern()) {
        ParametricPoint& anchor = GetSewingAreas().front().center;
        const Shape2D* shape = anchor.GetPattern()->GetPatternShape();
        anchor.SetLocalPosition(LineDetail::Map2D(shape->GetInverseWorldMatrix(), target));
        anchor.Relocate();
    }
}

void ButtonHole::CollapseBoundsToAnchor()
{
    if (GetSewingAreas().empty() || GetFirstAnchorLine() == nullptr)
        return;
    const vec2 position = GetSewingAreas().front().center.GetPosition2D();
    GetBoundsRef().SetCorners(position, position);
}

// --- Align tools ---

vec2 ButtonHole::ComputeDistributeOffset(const vec2& referenceMin, const vec2& referenceMax, float spacing, int index,
                                         int axis)
{
    const vec2 b = bindPoint.GetPosition2D();
    const float step = static_cast<float>(index) * spacing;
    const vec2 offset = axis == 0 ? vec2(step + referenceMin.x - b.x, 0.0f) : vec2(0.0f, referenceMax.y - step - b.y);
    SetPendingOffset(offset);
    return offset;
}

void ButtonHole::AccumulateDistributeExtent(bool vertical, float& total, const vec2& reference) const
{
    const vec2 b = bindPoint.GetPosition2D();
    total += vertical ? b.y - reference.y : reference.x - b.x;
}

// --- Record ---

void ButtonHole::SavePrint(KqVariantMap& map, const PieceWriteStores& stores)
{
    KqVariantMapInsert(map, "uiButtonHeadStyleIndex", KqVariantFromUInt(ListedIndexOf(GetHoleStyle())));
    KqVariantMap print;
    PrintTexture::SavePrint(print, stores);
    KqVariantMapInsert(print, "v2TextureSize", KqVariantFromVec2(textureSize));
    KqVariantMapInsert(map, "mapPrintTexture", KqVariantFromMap(print));
    KqVariantMap base;
    ButtonBase::Save(base);
    KqVariantMapInsert(map, "mapButtoneBase", KqVariantFromMap(base));
    KqVariantMapInsert(map, "fLockParameter", KqVariantFromFloat(bindPosition));
}

bool ButtonHole::LoadPrint(const KqVariantMap& map, int version, const QString& folder, unsigned int patternBase,
                           int styleIndexOffset)
{
    unsigned int stored = static_cast<unsigned int>(-1);
    long long index = -1;
    if (KqVariantMapGetUInt(map, "uiButtonHeadStyleIndex", stored) && stored != static_cast<unsigned int>(-1))
        index = static_cast<long long>(stored) + styleIndexOffset;
    ButtonHoleStyle* style = HoleStyleByIndex(index);
    if (style == nullptr) {
        qCWarning(lcModel, "Buttonhole record: no buttonhole style to show it; the buttonhole is dropped");
        return false;
    }
    KqVariantMap print;
    if (KqVariantMapGetMap(map, "mapPrintTexture", print) &&
        !PrintTexture::LoadPrint(print, version, folder, patternBase))
        return false;
    vec2 size = textureSize;
    if (KqVariantMapGetVec2(print, "v2TextureSize", size) && IsFinite(size))
        textureSize = size;
    InitFromStyle(style, {}, {});
    KqVariantMap base;
    if (KqVariantMapGetMap(map, "mapButtoneBase", base)) {
        const PatternList none;
        ButtonBase::Load(base, version, none, patternBase);
    }
    float lock = bindPosition;
    if (KqVariantMapGetFiniteFloat(map, "fLockParameter", lock, "Buttonhole"))
        bindPosition = lock;
    return true;
}

bool ButtonHole::LoadLegacy(FILE* file, int version, const PatternList& patterns, const QString& folder,
                            unsigned int patternBase, int styleIndexOffset)
{
    uint32_t stored = 0;
    if (!ReadStreamUInt32(file, stored))
        return false;
    ButtonHoleStyle* style = HoleStyleByIndex(static_cast<long long>(stored) + styleIndexOffset);
    uint32_t fabricIndex = 0;
    if (!FabricShape2D::LoadLegacy(file, version, folder, fabricIndex, false))
        return false;
    if (style != nullptr)
        InitFromStyle(style, {}, {});
    return ButtonBase::LoadLegacy(file, version, patterns, patternBase);
}

// --- Forms of the anchor ---

const ParametricPoint* ButtonHole::GetParametricPoint() const
{
    return GetSewingAreas().empty() ? nullptr : &GetSewingAreas().front().center;
}

void ButtonHole::SetParametricPoint(std::unique_ptr<ParametricPoint> point)
{
    std::vector<ButtonSewingArea>& areas = GetSewingAreas();
    if (!point) {
        areas.clear();
        return;
    }
    if (areas.empty())
        areas.emplace_back();
    areas.front().center = *point;
}

const Measure2D& ButtonHole::GetAnchorMeasure() const
{
    return GetSewingAreas().empty() ? emptyMeasure : GetSewingAreas().front().measure;
}

Measure2D& ButtonHole::GetAnchorMeasure()
{
    return GetSewingAreas().empty() ? emptyMeasure : GetSewingAreas().front().measure;
}

Texture* ButtonHole::GetPrintTexture() const
{
    return dynamic_cast<Texture*>(printTexture.Get());
}

void ButtonHole::SetPrintTexture(Texture* texture)
{
    printTexture.Set(texture);
}

void ButtonHole::Draw3D()
{
    if (holeDrawing != nullptr && IsReadyForSimulation())
        holeDrawing(*this);
}

bool AreButtonHolesWritten()
{
    return !Library::GetInstance()->GetListedButtonHoleStyles().empty();
}

void SetButtonHoleDrawing(ButtonHoleDrawing drawing)
{
    holeDrawing = drawing;
}

ButtonHoleDrawing GetButtonHoleDrawing()
{
    return holeDrawing;
}

} // namespace Quilvane
