// The per-segment values of the property rows: read as one list over the
// qualifying segments of a shape (and of a pattern's inner shapes), put
// back as such a list, or named segment by segment for undo.

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/FabricSliderTables.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/IPatternPiece.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternPhysicalProperty.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Shorter lines (millimetres) count as this long when a length becomes a
// ratio, and have no length to change.
constexpr float kLeastLineLength = 0.00001f;
// An outline moved: the shape is meshed again.
constexpr int kOutlineUpdateLevel = 5;

bool Qualifies(const Line& line)
{
    return line.IsSelected() || line.AnyLinkedSelected(true, false, false);
}

// The shape, then with inner its inner shapes in list order.
std::vector<Shape2D*> ValueShapes(const Shape2D& shape, bool inner)
{
    std::vector<Shape2D*> shapes{const_cast<Shape2D*>(&shape)};
    if (inner)
        shape.CollectInnerShapes(shapes);
    shapes.erase(std::remove(shapes.begin(), shapes.end(), nullptr), shapes.end());
    return shapes;
}

template <class V>
struct Field {
    V (*read)(const Shape2D& shape, const Line& line);
    void (*write)(Shape2D& shape, Line& line, V value);
    // The length is the own outline's only.
    bool inner = true;
    // A shape whose value list is not taken; null: every shape takes it.
    bool (*refusesList)(const Shape2D& shape) = nullptr;
};

template <class V>
std::vector<V> Read(const Shape2D& shape, const Field<V>& field)
{
    std::vector<V> values;
    for (Shape2D* each : ValueShapes(shape, field.inner))
        for (const Line* line : each->GetQualifyingOutlineLines())
            values.push_back(field.read(*each, *line));
    return values;
}

template <class V>
void WriteList(const Shape2D& shape, const Field<V>& field, const std::vector<V>& values)
{
    if (field.refusesList != nullptr && field.refusesList(shape))
        return;
    size_t next = 0;
    for (Shape2D* each : ValueShapes(shape, field.inner))
        for (Line* line : each->GetQualifyingOutlineLines()) {
            if (next >= values.size())
                return;
            field.write(*each, *line, values[next++]);
        }
}

// Every qualifying segment of the own outline only: a pattern carries the
// call to its inner shapes itself.
template <class V>
void WriteOwn(Shape2D& shape, const Field<V>& field, V value)
{
    for (Line* line : shape.GetQualifyingOutlineLines())
        field.write(shape, *line, value);
}

template <class V>
void WriteAll(Shape2D& shape, const Field<V>& field, V value)
{
    for (Shape2D* each : ValueShapes(shape, field.inner))
        WriteOwn(*each, field, value);
}

template <class V>
Shape2D::SegmentEntryList<V> ReadEntries(const Shape2D& shape, const Field<V>& field)
{
    Shape2D::SegmentEntryList<V> entries;
    for (Shape2D* each : ValueShapes(shape, field.inner))
        for (const Line* line : each->GetQualifyingOutlineLines())
            entries.emplace_back(line->GetID(), field.read(*each, *line));
    return entries;
}

// A segment no longer on the shape is skipped.
template <class V>
void WriteEntries(const Shape2D& shape, const Field<V>& field, const Shape2D::SegmentEntryList<V>& entries)
{
    const std::vector<Shape2D*> shapes = ValueShapes(shape, field.inner);
    for (const auto& [id, value] : entries)
        for (Shape2D* each : shapes)
            for (Line* line : each->GetLineList())
                if (line != nullptr && line->GetID() == id)
                    field.write(*each, *line, value);
}

Line* TwinLine(const Line& line)
{
    return dynamic_cast<Line*>(line.GetPartner());
}

int TapingStretch(const Shape2D&, const Line& line)
{
    const std::shared_ptr<Fabric> fabric = line.GetTapingFabric();
    if (!fabric)
        return 0;
    return PhysicalPropertyToUIValue(fabric->GetPhysicalPropertyRef().fSuK, SliderKindOf(&PhysicalProperty::fSuK));
}

void SetTapingStretch(Line& line, float step)
{
    const std::shared_ptr<Fabric> fabric = line.GetTapingFabric();
    if (!fabric)
        return;
    PatternPhysicalProperty property = fabric->GetPhysicalProperty();
    for (float PhysicalProperty::*value : {&PhysicalProperty::fSuK, &PhysicalProperty::fSvK})
        property.*value = PhysicalPropertyFromUIValue(SaturatingCast<int>(step), SliderKindOf(value));
    fabric->SetPhysicalProperty(property);
}

const Field<bool> kRubberBand{
    [](const Shape2D&, const Line& line) { return line.IsRubberBand(); },
    [](Shape2D&, Line& line, bool on) { line.SetRubberBand(on, line.GetRubberBandRatio(), line.GetRubberBandK()); }};

const Field<int> kRubberBandStrength{
    [](const Shape2D&, const Line& line) { return static_cast<int>(line.GetRubberBandK() / 1000000.0f); },
    [](Shape2D&, Line& line, int millions) {
        line.SetRubberBand(line.IsRubberBand(), line.GetRubberBandRatio(), static_cast<float>(millions) * 1000000.0f);
    }};

const Field<int> kRubberBandRatio{
    [](const Shape2D&, const Line& line) { return static_cast<int>(line.GetRubberBandRatio() * 100.0f); },
    [](Shape2D&, Line& line, int percent) {
        line.SetRubberBand(line.IsRubberBand(), static_cast<float>(percent) / 100.0f, line.GetRubberBandK());
    }};

// The records of the strength and ratio rows keep the stored value itself,
// so that undo gives back what the rows show only rounded: the float's bits
// in the int these records hold.
const Field<int> kStoredStrength{
    [](const Shape2D&, const Line& line) { return std::bit_cast<int>(line.GetRubberBandK()); },
    [](Shape2D&, Line& line, int bits) {
        line.SetRubberBand(line.IsRubberBand(), line.GetRubberBandRatio(), std::bit_cast<float>(bits));
    }};

const Field<int> kStoredRatio{
    [](const Shape2D&, const Line& line) { return std::bit_cast<int>(line.GetRubberBandRatio()); },
    [](Shape2D&, Line& line, int bits) {
        line.SetRubberBand(line.IsRubberBand(), std::bit_cast<float>(bits), line.GetRubberBandK());
    }};

// The twin segment follows the taping, as the line pages do.
const Field<bool> kSeamTaping{[](const Shape2D&, const Line& line) { return line.IsSeamTaping(); },
                              [](Shape2D&, Line& line, bool on) {
                                  line.SetSeamTaping(on);
                                  if (Line* twin = TwinLine(line))
                                      twin->SetSeamTaping(on);
                              }};

const Field<float> kSeamTapingWidth{[](const Shape2D&, const Line& line) { return line.GetSeamTapingWidth(); },
                                    [](Shape2D&, Line& line, float width) { line.SetSeamTapingWidth(width); }};

const Field<float> kSeamTapingStretch{
    [](const Shape2D& shape, const Line& line) { return static_cast<float>(TapingStretch(shape, line)); },
    [](Shape2D&, Line& line, float step) { SetTapingStretch(line, step); }};

// Zipper teeth keep the side geometry their trim gives them.
bool IsZipperTeeth(const Shape2D& shape)
{
    const auto* pattern = dynamic_cast<const Pattern*>(&shape);
    return pattern != nullptr && pattern->IsZipperTeethPattern();
}

const Field<bool> kSideGeometry{
    [](const Shape2D&, const Line& line) { return line.HasSideGeometry(); },
    [](Shape2D&, Line& line, bool on) { line.SetSideGeometry(on, line.GetSideRadiusPercent(), line.GetDoubleSide()); },
    true, IsZipperTeeth};

const Field<int> kSideRadiusPercent{
    [](const Shape2D&, const Line& line) { return line.HasSideGeometry() ? line.GetSideRadiusPercent() : 0; },
    [](Shape2D&, Line& line, int percent) {
        line.SetSideGeometry(line.HasSideGeometry(), percent, line.GetDoubleSide());
    }};

const Field<bool> kDoubleSide{[](const Shape2D&, const Line& line) { return line.GetDoubleSide() != 0; },
                              [](Shape2D&, Line& line, bool on) {
                                  line.SetSideGeometry(line.HasSideGeometry(), line.GetSideRadiusPercent(), on ? 1 : 0);
                              }};

// The summed 3D length of the line on the pattern's mesh. A line whose
// mesh points do not measure it (none or one, as a piece of a split line
// may hold until the next remesh, or indices outside the mesh after an
// outline change) gives its 2D length under the world matrix instead.
float Line3DLength(const Line& line, const IPatternPiece* piece, const mat3& world)
{
    const int count = piece != nullptr ? piece->GetMesh3DVertexCount() : 0;
    const std::vector<uint32_t>& points = line.GetMeshPointIndices();
    const bool measures =
        count > 0 && points.size() >= 2 &&
        std::all_of(points.begin(), points.end(), [count](uint32_t p) { return p < static_cast<uint32_t>(count); });
    if (!measures)
        return line.GetLength(world);
    float sum = 0.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        sum += Vec3Length(piece->GetMesh3DPosition(static_cast<int>(points[i + 1])) -
                          piece->GetMesh3DPosition(static_cast<int>(points[i])));
    return sum;
}

const IPatternPiece* PieceOf(const Shape2D& shape)
{
    return dynamic_cast<const IPatternPiece*>(shape.GetOwnerPattern());
}

// The document's patterns and their inner shapes that hold a qualifying
// segment.
std::vector<Shape2D*> ShapesWithSelectedSegments()
{
    std::vector<Shape2D*> shapes;
    for (Element* element : Library::GetInstance()->GetPatterns()) {
        auto* pattern = dynamic_cast<Shape2D*>(element);
        if (pattern == nullptr)
            continue;
        for (Shape2D* shape : ValueShapes(*pattern, true))
            if (!shape->GetQualifyingOutlineLines().empty())
                shapes.push_back(shape);
    }
    return shapes;
}

// A segment's length: the end point, with the curve's inner points, is
// scaled about the start point, so the segment keeps its direction and a
// curve its shape. A scaling about a point commutes with the world matrix,
// so the factor comes from world lengths. The run of target segments that
// follows on from the moved end is carried along unchanged, so each target
// keeps its direction whatever the order, and setting the old lengths back
// the same way gives back the points. A target whose end starts a segment
// set before it keeps its end: the outline stays closed.
struct LengthTarget {
    Line* line = nullptr;
    float millimetres = 0.0f;
};

constexpr int kLengthPasses = 4;
constexpr float kLengthTolerance = 1e-6f;

vec2 ScaledAbout(const vec2& pivot, const vec2& position, float factor)
{
    return vec2(pivot.x + factor * (position.x - pivot.x), pivot.y + factor * (position.y - pivot.y));
}

void MovePoint(Point* point, const vec2& position)
{
    // The instanced copies take the same local position; a symmetric twin
    // takes its own length as one of its shape's qualifying segments.
    if (point != nullptr)
        Point::MoveLinked(point, position, false);
}

Line* TargetStartingAt(const std::vector<LengthTarget>& targets, const Point* point, const std::set<const Line*>& skip)
{
    for (const LengthTarget& target : targets)
        if (target.line->GetStartPoint() == point && skip.count(target.line) == 0)
            return target.line;
    return nullptr;
}

// Moves the targets that follow on from the point by offset, stopping at
// one already set or carried and before a point that must stay.
void CarryFollowing(const std::vector<LengthTarget>& targets, const Point* from, const vec2& offset,
                    const std::set<const Line*>& done, const std::set<const Point*>& fixed)
{
    std::set<const Line*> seen(done.begin(), done.end());
    for (Line* next = TargetStartingAt(targets, from, seen); next != nullptr;
         next = TargetStartingAt(targets, next->GetEndPoint(), seen)) {
        seen.insert(next);
        for (Point* control : next->GetControlPoints())
            if (control != nullptr)
                MovePoint(control, control->GetPosition2D() + offset);
        Point* end = next->GetEndPoint();
        if (end == nullptr || fixed.count(end) != 0)
            return;
        MovePoint(end, end->GetPosition2D() + offset);
        next->SampleCurve();
    }
}

// True when a point moved.
bool SetLength(const std::vector<LengthTarget>& targets, size_t index, const mat3& world, std::set<const Line*>& done,
               std::set<const Point*>& fixed)
{
    Line& line = *targets[index].line;
    Point* start = line.GetStartPoint();
    Point* end = line.GetEndPoint();
    done.insert(&line);
    if (start == nullptr || end == nullptr || start == end)
        return false;
    fixed.insert(start);
    const bool keepEnd = fixed.count(end) != 0;
    bool moved = false;
    // Sampling may differ a little at the new size: a further pass or two
    // takes up what is left.
    for (int pass = 0; pass < kLengthPasses && !keepEnd; ++pass) {
        line.SampleCurve();
        const float current = line.GetLength(world);
        if (!std::isfinite(current) || !(current > kLeastLineLength))
            break;
        const float factor = targets[index].millimetres / current;
        if (!std::isfinite(factor) || std::fabs(factor - 1.0f) <= kLengthTolerance)
            break;
        const vec2 pivot = start->GetPosition2D();
        for (Point* control : line.GetControlPoints())
            if (control != nullptr)
                MovePoint(control, ScaledAbout(pivot, control->GetPosition2D(), factor));
        const vec2 oldEnd = end->GetPosition2D();
        const vec2 newEnd = ScaledAbout(pivot, oldEnd, factor);
        MovePoint(end, newEnd);
        CarryFollowing(targets, end, newEnd - oldEnd, done, fixed);
        moved = true;
    }
    line.SampleCurve();
    return moved;
}

// Lengths of 0 or below, not numbers, and segments of no length are left.
void SetLengths(Shape2D& shape, std::vector<LengthTarget> targets)
{
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [](const LengthTarget& target) {
                                     return target.line == nullptr || !std::isfinite(target.millimetres) ||
                                            !(target.millimetres > 0.0f);
                                 }),
                  targets.end());
    const mat3 world = shape.GetWorldMatrix();
    std::set<const Line*> done;
    std::set<const Point*> fixed;
    bool moved = false;
    for (size_t i = 0; i < targets.size(); ++i)
        moved = SetLength(targets, i, world, done, fixed) || moved;
    if (!moved)
        return;
    shape.RebuildGeometryWithTwins(true, true);
    Shape2D::MarkForUpdate(&shape, kOutlineUpdateLevel, true);
}

float DisplayToMillimetres(float displayLength)
{
    return Library::GetInstance()->FromDisplayUnit(displayLength);
}

} // namespace

std::vector<Line*> Shape2D::GetQualifyingOutlineLines() const
{
    std::vector<Line*> lines;
    for (Line* line : listLine)
        if (line != nullptr && Qualifies(*line))
            lines.push_back(line);
    return lines;
}

#define QV_SEGMENT_VALUES(Name, Type, FieldName, EntryField)                                                           \
    std::vector<Type> Shape2D::GetSelectedLines##Name() const                                                          \
    {                                                                                                                  \
        return Read(*this, FieldName);                                                                                 \
    }                                                                                                                  \
    void Shape2D::SetSelectedLines##Name##Values(const std::vector<Type>& values)                                      \
    {                                                                                                                  \
        WriteList(*this, FieldName, values);                                                                           \
    }                                                                                                                  \
    Shape2D::SegmentEntryList<Type> Shape2D::GetSelectedLines##Name##Entries() const                                   \
    {                                                                                                                  \
        return ReadEntries(*this, EntryField);                                                                         \
    }                                                                                                                  \
    void Shape2D::SetSelectedLines##Name##Entries(const SegmentEntryList<Type>& entries)                               \
    {                                                                                                                  \
        WriteEntries(*this, EntryField, entries);                                                                      \
    }

QV_SEGMENT_VALUES(RubberBand, bool, kRubberBand, kRubberBand)
QV_SEGMENT_VALUES(RubberBandStrength, int, kRubberBandStrength, kStoredStrength)
QV_SEGMENT_VALUES(RubberBandRatio, int, kRubberBandRatio, kStoredRatio)
QV_SEGMENT_VALUES(SeamTaping, bool, kSeamTaping, kSeamTaping)
QV_SEGMENT_VALUES(SeamTapingWidth, float, kSeamTapingWidth, kSeamTapingWidth)
QV_SEGMENT_VALUES(SeamTapingStretch, float, kSeamTapingStretch, kSeamTapingStretch)
QV_SEGMENT_VALUES(SideGeometry, bool, kSideGeometry, kSideGeometry)
QV_SEGMENT_VALUES(SideRadiusPercent, int, kSideRadiusPercent, kSideRadiusPercent)
QV_SEGMENT_VALUES(DoubleSide, bool, kDoubleSide, kDoubleSide)

#undef QV_SEGMENT_VALUES

// The line-page single forms of these reach every qualifying segment of the
// own outline; a pattern passes them to its inner shapes.
void Shape2D::SetSelectedLinesRubberBand(bool on)
{
    WriteOwn(*this, kRubberBand, on);
}

void Shape2D::SetSelectedLinesSeamTapingStretch(float slider)
{
    WriteOwn(*this, kSeamTapingStretch, slider);
}

void Shape2D::SetSelectedLinesSideGeometry(bool on)
{
    WriteOwn(*this, kSideGeometry, on);
}

void Shape2D::SetSelectedLinesDoubleSide(bool on)
{
    WriteOwn(*this, kDoubleSide, on);
}

void Shape2D::SetSelectedLinesRubberBandStrength(int millions)
{
    WriteAll(*this, kRubberBandStrength, millions);
}

std::vector<float> Shape2D::GetSelectedLinesLength() const
{
    const mat3 world = GetWorldMatrix();
    std::vector<float> lengths;
    for (const Line* line : GetQualifyingOutlineLines())
        lengths.push_back(Library::GetInstance()->ToDisplayUnit(line->GetLength(world)));
    return lengths;
}

void Shape2D::SetSelectedLinesLength(float displayLength)
{
    std::vector<LengthTarget> targets;
    for (Line* line : GetQualifyingOutlineLines())
        targets.push_back({line, DisplayToMillimetres(displayLength)});
    SetLengths(*this, std::move(targets));
}

void Shape2D::SetSelectedLinesLengthValues(const std::vector<float>& values)
{
    std::vector<LengthTarget> targets;
    const std::vector<Line*> lines = GetQualifyingOutlineLines();
    for (size_t i = 0; i < lines.size() && i < values.size(); ++i)
        targets.push_back({lines[i], DisplayToMillimetres(values[i])});
    SetLengths(*this, std::move(targets));
}

// In millimetres, free of the display unit.
Shape2D::SegmentEntryList<float> Shape2D::GetSelectedLinesLengthEntries() const
{
    const mat3 world = GetWorldMatrix();
    SegmentEntryList<float> entries;
    for (const Line* line : GetQualifyingOutlineLines())
        entries.emplace_back(line->GetID(), line->GetLength(world));
    return entries;
}

void Shape2D::SetSelectedLinesLengthEntries(const SegmentEntryList<float>& entries)
{
    std::vector<LengthTarget> targets;
    for (const auto& [id, millimetres] : entries)
        for (Line* line : listLine)
            if (line != nullptr && line->GetID() == id)
                targets.push_back({line, millimetres});
    SetLengths(*this, std::move(targets));
}

void Shape2D::SetSelectedLinesSideRadiusPercent(int percent)
{
    WriteAll(*this, kSideRadiusPercent, percent);
}

float Shape2D::GetSelectedLines3DLength(bool withTwins) const
{
    const Shape2D* twin = withTwins ? dynamic_cast<const Shape2D*>(GetPartner()) : nullptr;
    if (twin == this)
        twin = nullptr;
    const IPatternPiece* piece = PieceOf(*this);
    const IPatternPiece* twinPiece = twin ? PieceOf(*twin) : nullptr;
    const mat3 world = GetWorldMatrix();
    const mat3 twinWorld = twin ? twin->GetWorldMatrix() : world;
    float sum = 0.0f;
    for (size_t i = 0; i < listLine.size(); ++i) {
        const Line* line = listLine[i];
        if (line == nullptr || !line->IsSelected())
            continue;
        sum += Line3DLength(*line, piece, world);
        const Line* counterpart = twin && i < twin->listLine.size() ? twin->listLine[i] : nullptr;
        if (counterpart != nullptr && !counterpart->IsSelected())
            sum += Line3DLength(*counterpart, twinPiece, twinWorld);
    }
    return sum;
}

float Shape2D::GetSelectedLinesTotalLength() const
{
    float sum = 0.0f;
    for (const Shape2D* shape : ShapesWithSelectedSegments()) {
        const mat3 world = shape->GetWorldMatrix();
        for (const Line* line : shape->GetQualifyingOutlineLines())
            sum += line->GetRubberBandLength(world);
    }
    return Library::GetInstance()->ToDisplayUnit(sum);
}

void Shape2D::SetSelectedLinesTotalLength(float displayTotal)
{
    const std::vector<Shape2D*> shapes = ShapesWithSelectedSegments();
    float plain = 0.0f;
    for (const Shape2D* shape : shapes)
        plain += shape->SumSelectedLineLengths(true);
    const float total = Library::GetInstance()->FromDisplayUnit(displayTotal);
    if (!(plain > kLeastLineLength) || !std::isfinite(total) || !(total > 0.0f))
        return;
    for (Shape2D* shape : shapes)
        shape->SetSelectedLineRubberBandRatioValue(total / plain);
}

} // namespace Quilvane
