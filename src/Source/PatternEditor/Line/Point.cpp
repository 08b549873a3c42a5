#include "Source/PatternEditor/Line/Point.h"

#include <cmath>

#include <QPainter>
#include <QPen>
#include <QXmlStreamWriter>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Editor/DisplayState2D.h"

namespace Quilvane {

namespace {

const char* const kPositionKey = "v2Position";
const char* const kSizePositionsKey = "arrSizeSpecificPosition";
const char* const kMeasureKey = "measure2D";
const char* const kHandleSharedKey = "bHandleShared";

vec2 Apply(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

vec2 OffsetInFrame(const PointSizeOffset& offset, float scale, const mat3& frame)
{
    const vec2 c0(frame[0], frame[1]);
    const vec2 c1(frame[3], frame[4]);
    return (c0 * offset.u + c1 * offset.v) * scale;
}

QString XmlNumber(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

} // namespace

void DetachLinksBeforeDestruction(Symmetry* symmetry, Instance* instance)
{
    if (instance)
        instance->RemoveFromRing();
    if (symmetry) {
        Symmetry* partner = symmetry->GetPartner();
        if (partner && partner->GetPartner() == symmetry)
            partner->SetPartnerPointer(nullptr);
        symmetry->SetPartnerPointer(nullptr);
    }
}

Point::Point()
{
    ResetPointState();
}

Point::Point(const vec2& position, bool selected)
{
    ResetPointState();
    v2Position = position;
    arrSizeSpecificPosition.push_back(position);
    if (selected)
        SelectUnlessLinkedSelected();
}

Point::Point(const vec2& position, bool selected, int kind) : Point(position, selected)
{
    iKind = kind;
}

Point::Point(const vec2& position, bool selected, int kind, const std::vector<vec2>& sizePositions)
    : Point(position, selected, kind)
{
    if (!sizePositions.empty())
        arrSizeSpecificPosition = sizePositions;
}

Point::Point(const vec2& position, bool selected, int kind, bool handleShared) : Point(position, selected, kind)
{
    bHandleShared = handleShared;
}

Point::Point(const vec2& position, bool selected, const std::vector<vec2>& sizePositions) : Point(position, selected)
{
    if (!sizePositions.empty())
        arrSizeSpecificPosition = sizePositions;
}

Point::Point(const Point& other) : Symmetry(), Instance(), Element()
{
    ResetPointState();
    *this = other;
}

Point::Point(const Point& other, int kind) : Point(other)
{
    iKind = kind;
}

Point& Point::operator=(const Point& other)
{
    if (&other == this)
        return *this;
    Element::operator=(other);
    iKind = other.iKind;
    v2Position = other.v2Position;
    arrSizeSpecificPosition = other.arrSizeSpecificPosition;
    uiListIndex = other.uiListIndex;
    uiScratch = other.uiScratch;
    arrSegmentIndex = other.arrSegmentIndex;
    bHandleShared = other.bHandleShared;
    bHandleBinded = other.bHandleBinded;
    return *this;
}

Point::~Point()
{
    DetachLinksBeforeDestruction(this, this);
}

void Point::ResetPointState()
{
    Deselect();
    ClearSelecting();
    iKind = 0;
    arrSizeSpecificPosition.clear();
    measure2D.Clear();
    bHandleShared = false;
    bHandleBinded = false;
}

void Point::EnsureSizePositions()
{
    if (arrSizeSpecificPosition.empty())
        arrSizeSpecificPosition.push_back(v2Position);
    else if (arrSizeSpecificPosition.size() == 1)
        arrSizeSpecificPosition[0] = v2Position;
}

// --- Virtual interface of a plain point. ---

bool Point::WriteStream(FILE* file) const
{
    if (!WriteStreamVec2(file, v2Position) || !WriteStreamUInt32(file, GetSizeCount()))
        return false;
    for (const vec2& s : arrSizeSpecificPosition) {
        if (!WriteStreamVec2(file, s))
            return false;
    }
    return true;
}

void Point::Load(const KqVariantMap& map, int /*version*/, Element* /*owner*/)
{
    ResetPointState();
    LoadPointRecord(map);
}

void Point::LoadPointRecord(const KqVariantMap& map)
{
    LoadPosition(map);
    KqVariantArray sizes;
    if (KqVariantMapGetArray(map, kSizePositionsKey, sizes)) {
        arrSizeSpecificPosition.clear();
        arrSizeSpecificPosition.reserve(sizes.size());
        bool refused = false;
        for (const KqVariant& element : sizes) {
            // An entry that is no finite 2-vector takes the position, so that
            // later entries keep their size index.
            vec2 s = v2Position;
            if (!element.toVec2(s) || !IsFinite(s)) {
                s = v2Position;
                refused = true;
            }
            arrSizeSpecificPosition.push_back(s);
        }
        if (refused)
            qCWarning(lcModel, "Point record: a size position that is not a finite 2-vector took the point's position");
    }
    EnsureSizePositions();
    KqVariantMap measureMap;
    if (KqVariantMapGetMap(map, kMeasureKey, measureMap))
        measure2D.Load(measureMap);
    bool handleShared = false;
    KqVariantMapGetBool(map, kHandleSharedKey, handleShared);
    SetHandleSharedLinked(this, handleShared);
}

void Point::LoadPosition(const KqVariantMap& map)
{
    vec2 position = v2Position;
    if (!KqVariantMapGetVec2(map, kPositionKey, position))
        return;
    if (!IsFinite(position)) {
        qCWarning(lcModel, "Point record: the position is not finite; kept (%g, %g)", static_cast<double>(v2Position.x),
                  static_cast<double>(v2Position.y));
        return;
    }
    v2Position = position;
}

bool Point::ReadStream(FILE* file, int version, Element* /*owner*/)
{
    ResetPointState();
    return ReadPointStream(file, version);
}

bool Point::ReadPointStream(FILE* file, int version)
{
    bool complete = true;
    if (version < kGarmentBinaryVersion) {
        float x = v2Position.x;
        float y = v2Position.y;
        if (ScanStreamText(file, "%f %f ", {&x, &y}) == 2)
            v2Position = vec2(x, y);
        else
            complete = false;
    } else {
        complete = ReadStreamVec2(file, v2Position);
        if (complete && version >= kGarmentSizePositionsVersion) {
            uint32_t count = 0;
            complete = ReadStreamUInt32(file, count);
            // A count beyond the stream's bytes is a damaged record.
            if (complete && uint64_t(count) * 8u > StreamBytesLeft(file)) {
                qCWarning(lcModel, "Point stream: %u size positions announced, fewer stored", count);
                complete = false;
            }
            for (uint32_t i = 0; complete && i < count; ++i) {
                vec2 s = v2Position;
                complete = ReadStreamVec2(file, s);
                if (complete)
                    arrSizeSpecificPosition.push_back(s);
            }
        }
    }
    EnsureSizePositions();
    return complete;
}

void Point::UpdateMeshAttachment(const mat3& /*m*/) {}
bool Point::IsOnMesh() const
{
    return false;
}
Element* Point::GetMeshOwner() const
{
    return nullptr;
}
vec2 Point::GetWorldPosition() const
{
    return vec2(0.0f, 0.0f);
}
vec3 Point::GetPosition3D() const
{
    return vec3(0.0f, 0.0f, 0.0f);
}
bool Point::GetEmitPosition2D(vec2& /*out*/) const
{
    return false;
}
bool Point::GetEmitPosition3D(vec3& /*out*/) const
{
    return false;
}

void Point::Save(KqVariantMap& map)
{
    KqVariantMapInsert(map, kPositionKey, KqVariantFromVec2(v2Position));
    KqVariantArray sizes;
    sizes.reserve(arrSizeSpecificPosition.size());
    for (const vec2& s : arrSizeSpecificPosition)
        sizes.push_back(KqVariantFromVec2(s));
    KqVariantMapInsert(map, kSizePositionsKey, KqVariantFromArray(sizes));
    KqVariantMap measureMap;
    measure2D.Save(measureMap);
    KqVariantMapInsert(map, kMeasureKey, KqVariantFromMap(measureMap));
    KqVariantMapInsert(map, kHandleSharedKey, KqVariantFromBool(bHandleShared));
}

void Point::CollectSelectionStates(std::vector<SelectedElement>& /*out*/) {}

void Point::WriteXml(QXmlStreamWriter& writer) const
{
    writer.writeStartElement(QStringLiteral("Point"));
    writer.writeAttribute(QStringLiteral("X"), XmlNumber(v2Position.x));
    writer.writeAttribute(QStringLiteral("Y"), XmlNumber(v2Position.y));
    for (size_t i = 0; i < arrSizeSpecificPosition.size(); ++i) {
        writer.writeEmptyElement(QStringLiteral("GradingPoint"));
        writer.writeAttribute(QStringLiteral("GradingSizeIndex"), QString::number(i));
        writer.writeAttribute(QStringLiteral("X"), XmlNumber(arrSizeSpecificPosition[i].x));
        writer.writeAttribute(QStringLiteral("Y"), XmlNumber(arrSizeSpecificPosition[i].y));
    }
    writer.writeEndElement();
}

// --- Position and grading sizes. ---

void Point::MoveTo(const vec2& p)
{
    const vec2 d = p - v2Position;
    for (vec2& s : arrSizeSpecificPosition)
        s += d;
    v2Position = p;
}

void Point::Translate(const vec2& d)
{
    v2Position += d;
    for (vec2& s : arrSizeSpecificPosition)
        s += d;
}

void Point::Transform(const mat3& m)
{
    v2Position = Apply(m, v2Position);
    for (vec2& s : arrSizeSpecificPosition)
        s = Apply(m, s);
}

void Point::CopyPositionsFrom(const Point& other)
{
    v2Position = other.v2Position;
    arrSizeSpecificPosition = other.arrSizeSpecificPosition;
}

void Point::InsertSizePosition(unsigned int index)
{
    if (index > arrSizeSpecificPosition.size())
        return;
    arrSizeSpecificPosition.insert(arrSizeSpecificPosition.begin() + index, v2Position);
}

void Point::RemoveSizePosition(unsigned int index)
{
    if (index >= arrSizeSpecificPosition.size())
        return;
    arrSizeSpecificPosition.erase(arrSizeSpecificPosition.begin() + index);
}

bool Point::GetSizePosition(unsigned int index, vec2& out) const
{
    if (index >= arrSizeSpecificPosition.size())
        return false;
    out = arrSizeSpecificPosition[index];
    return true;
}

void Point::SelectSize(unsigned int index)
{
    if (arrSizeSpecificPosition.empty())
        return;
    if (index >= arrSizeSpecificPosition.size())
        index =
            arrSizeSpecificPosition.size() <= 1 ? 0u : static_cast<unsigned int>(arrSizeSpecificPosition.size() - 1);
    v2Position = arrSizeSpecificPosition[index];
}

vec2 Point::GetPositionForSize(unsigned int index) const
{
    if (arrSizeSpecificPosition.size() <= 1)
        return v2Position;
    if (index < arrSizeSpecificPosition.size())
        return arrSizeSpecificPosition[index];
    return arrSizeSpecificPosition.back();
}

vec2 Point::GetMirroredSizePosition(const vec2& origin, const vec2& direction, unsigned int index) const
{
    if (index >= arrSizeSpecificPosition.size())
        return vec2(0.0f, 0.0f);
    const vec2& entry = arrSizeSpecificPosition[index];
    const vec2 foot = ProjectPointOnLine2D(origin, direction, entry);
    return foot * 2.0f - entry;
}

void Point::ApplySizeOffsets(const std::vector<PointSizeOffset>& offsets, const mat3& frame)
{
    ApplySizeOffsetsScaled(offsets, 1.0f, frame);
}

void Point::ApplySizeOffsetsScaled(const std::vector<PointSizeOffset>& offsets, float scale, const mat3& frame)
{
    for (const PointSizeOffset& offset : offsets) {
        if (offset.sizeIndex < arrSizeSpecificPosition.size())
            arrSizeSpecificPosition[offset.sizeIndex] += OffsetInFrame(offset, scale, frame);
    }
}

// --- Linked operations. ---

void Point::CollectLinkedPoints(Point* point, bool withSymmetry, std::vector<Point*>& out)
{
    GetLinkedPrimitives<Point>(point, withSymmetry, true, out);
}

void Point::MoveLinked(Point* point, const vec2& p, bool withSymmetry)
{
    std::vector<Point*> linked;
    CollectLinkedPoints(point, withSymmetry, linked);
    for (Point* q : linked)
        q->MoveTo(p);
}

void Point::TranslateLinked(Point* point, const vec2& d, bool withSymmetry)
{
    std::vector<Point*> linked;
    CollectLinkedPoints(point, withSymmetry, linked);
    for (Point* q : linked)
        q->Translate(d);
}

void Point::CopyPositionsLinked(Point* point, const Point& source, bool withSymmetry)
{
    // The source may be one of the twins: copy its values first.
    const vec2 position = source.v2Position;
    const std::vector<vec2> sizes = source.arrSizeSpecificPosition;
    std::vector<Point*> linked;
    CollectLinkedPoints(point, withSymmetry, linked);
    for (Point* q : linked) {
        q->v2Position = position;
        q->arrSizeSpecificPosition = sizes;
    }
}

void Point::SetHandleSharedLinked(Point* point, bool value)
{
    std::vector<Point*> linked;
    CollectLinkedPoints(point, true, linked);
    for (Point* q : linked)
        q->bHandleShared = value;
}

void Point::SetHandleBindedLinked(Point* point, bool value)
{
    std::vector<Point*> linked;
    CollectLinkedPoints(point, true, linked);
    for (Point* q : linked)
        q->bHandleBinded = value;
}

void Point::SetSizePositionLinked(Point* point, unsigned int index, const vec2& p)
{
    if (!point || index >= point->arrSizeSpecificPosition.size())
        return;
    std::vector<Point*> linked;
    CollectLinkedPoints(point, true, linked);
    for (Point* q : linked) {
        if (index < q->arrSizeSpecificPosition.size())
            q->arrSizeSpecificPosition[index] = p;
    }
}

void Point::ApplySizeOffsetsLinked(Point* point, const std::vector<PointSizeOffset>& offsets, const mat3& frame)
{
    std::vector<Point*> linked;
    CollectLinkedPoints(point, true, linked);
    for (Point* q : linked)
        q->ApplySizeOffsets(offsets, frame);
}

void Point::ApplySizeOffsetsScaledLinked(Point* point, const std::vector<PointSizeOffset>& offsets, float scale,
                                         const mat3& frame)
{
    std::vector<Point*> linked;
    CollectLinkedPoints(point, true, linked);
    for (Point* q : linked)
        q->ApplySizeOffsetsScaled(offsets, scale, frame);
}

// --- Drawing. ---

void Point::GetDrawStyle(const DisplayStatePointLine& style, const vec3& symmetricSelectedColor, float& size,
                         vec3& color) const
{
    using S = DisplayStatePointLine;
    const bool selected = IsSelected();
    const bool selecting = IsSelecting();
    if (selected && selecting) {
        size = style.fSize[S::SelectedAndSelecting];
        color = style.v3Color[S::SelectedAndSelecting];
    } else if (selecting) {
        size = style.fSize[S::Selecting];
        color = style.v3Color[S::Selecting];
    } else if (selected) {
        size = style.fSize[S::Selected];
        color = style.v3Color[S::Selected];
    } else if (AnyLinkedSelected(true, true, false)) {
        size = style.fSize[S::Selected];
        color = symmetricSelectedColor;
    } else {
        size = style.fSize[S::Normal];
        color = style.v3Color[S::Normal];
    }
}

void Point::Paint(QPainter* painter, const vec3& color) const
{
    if (painter == nullptr)
        return;
    const bool selecting = IsSelecting();
    // Settings and colours are unclamped; a pen takes 0..255 (NaN as 0).
    auto channel = [](float v) { return static_cast<int>(std::fmin(std::fmax(v, 0.0f), 255.0f)); };
    QColor penColor;
    if (selecting) {
        const vec4& c = ColorAndStyle::GetInstance()->SelectingColor;
        penColor =
            QColor(channel(c.x * 255.0f + 0.5f), channel(c.y * 255.0f + 0.5f), channel(c.z * 255.0f + 0.5f), 255);
    } else {
        penColor = QColor(channel(color.x), channel(color.y), channel(color.z), 255);
    }
    const QPointF at(v2Position.x, v2Position.y);
    QPen pen(penColor, 6.0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    painter->drawPoint(at);
    if (IsSelected() && !selecting)
        return;
    QPen centre(QColor(255, 255, 255, 255), 4.0);
    centre.setCosmetic(true);
    centre.setCapStyle(Qt::RoundCap);
    painter->setPen(centre);
    painter->drawPoint(at);
}

} // namespace Quilvane
