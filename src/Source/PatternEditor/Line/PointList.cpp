#include "Source/PatternEditor/Line/PointList.h"

#include <set>

#include <QXmlStreamWriter>

#include "Simulation/Base/KqVariantMap.h"
#include "Simulation/Base/PlaneGeometry.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Line/ImportedLineRecord.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricChalkPoint.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

const char* const kSource = "Source/PatternEditor/PointList";

vec2 Apply(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// The smallest record a point of the older stream form can take: the text
// position "0 0 " in the text form, else the 8-byte position.
uint64_t MinimumPointBytes(int version)
{
    return version < kGarmentBinaryVersion ? 4u : 8u;
}

} // namespace

void PointList::UpdatePointIndices()
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i])
            (*this)[i]->SetListIndex(static_cast<uint32_t>(i));
    }
}

// --- Grading sizes. ---

void PointList::AppendSizePositionForAll()
{
    for (Point* p : *this) {
        if (p)
            p->AppendSizePosition();
    }
}

void PointList::SelectSizeForAll(unsigned int index)
{
    for (Point* p : *this) {
        if (p)
            p->SelectSize(index);
    }
}

void PointList::InsertSizePositionForAll(unsigned int index)
{
    for (Point* p : *this) {
        if (p)
            p->InsertSizePosition(index);
    }
}

void PointList::RemoveSizePositionForAll(unsigned int index)
{
    for (Point* p : *this) {
        if (p)
            p->RemoveSizePosition(index);
    }
}

void PointList::ResetSizePositions(unsigned int count)
{
    for (Point* p : *this) {
        if (p)
            p->SetSizePositions(std::vector<vec2>(count, p->GetPosition2D()));
    }
}

void PointList::ApplySizeOffsetsForAll(const std::vector<PointSizeOffset>& offsets, const mat3& frame)
{
    for (Point* p : *this) {
        if (p)
            Point::ApplySizeOffsetsLinked(p, offsets, frame);
    }
}

void PointList::ApplySizeOffsetsScaledForAll(const std::vector<PointSizeOffset>& offsets,
                                             const std::vector<float>& scales, const mat3& frame)
{
    kqAssert(scales.size() == size(), kSource, 615);
    if (scales.size() != size())
        return;
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i])
            Point::ApplySizeOffsetsScaledLinked((*this)[i], offsets, scales[i], frame);
    }
}

bool PointList::AnyGradedPoint() const
{
    for (const Point* p : *this) {
        if (p && p->HasGradedPositions())
            return true;
    }
    return false;
}

bool PointList::AnyHasSizeIndex(unsigned int index) const
{
    for (const Point* p : *this) {
        if (p && p->HasSizeIndex(index))
            return true;
    }
    return false;
}

void PointList::CollectSizePositions(unsigned int index, std::vector<std::pair<Point*, vec2>>& out) const
{
    for (Point* p : *this) {
        vec2 entry(0.0f, 0.0f);
        if (p && p->GetSizePosition(index, entry))
            out.emplace_back(p, entry);
    }
}

void PointList::StoreSizePositions(std::map<Point*, std::vector<vec2>>& table) const
{
    for (Point* p : *this) {
        if (p)
            table[p] = p->GetSizePositions();
    }
}

// --- Selection. ---

void PointList::SelectAll()
{
    for (Point* p : *this) {
        if (p)
            p->SelectUnlessLinkedSelected();
    }
}

void PointList::DeselectAll()
{
    for (Point* p : *this) {
        if (p)
            p->Deselect();
    }
}

bool PointList::AnySelected() const
{
    for (const Point* p : *this) {
        if (p && p->IsSelected())
            return true;
    }
    return false;
}

bool PointList::AllSelected() const
{
    if (empty())
        return false;
    for (const Point* p : *this) {
        if (!p || !p->IsSelected())
            return false;
    }
    return true;
}

PointList PointList::GetSelectedPoints() const
{
    PointList selected(false);
    for (Point* p : *this) {
        if (p && p->IsSelected())
            selected.push_back(p);
    }
    return selected;
}

void PointList::BeginCollecting()
{
    // Collected lists only point at others' points.
    SetOwnsItems(false);
    Clear(false);
}

void PointList::CollectSelected(const PointList& list)
{
    BeginCollecting();
    for (Point* p : list) {
        if (p && p->IsSelected())
            push_back(p);
    }
}

void PointList::CollectSelectedControlPoints(const LineList& lines)
{
    BeginCollecting();
    for (Line* line : lines) {
        if (!line)
            continue;
        const bool wholeBezier = line->GetType() == 3 && line->IsSelected();
        for (Point* p : line->GetControlPoints()) {
            if (!p)
                continue;
            if (p->IsSelected())
                push_back(p);
            if (wholeBezier)
                push_back(p);
        }
    }
}

void PointList::CollectSelectedEndPoints(const LineList& lines)
{
    BeginCollecting();
    std::set<Point*> seen;
    auto add = [&](Point* p) {
        if (p && seen.insert(p).second)
            push_back(p);
    };
    for (Line* line : lines) {
        if (!line)
            continue;
        Point* start = line->GetStartPoint();
        Point* end = line->GetEndPoint();
        if (line->IsSelected()) {
            add(start);
            add(end);
            continue;
        }
        if (start && start->IsSelected())
            add(start);
        if (end && end->IsSelected())
            add(end);
    }
}

// --- Neighbours and lookup. ---

bool PointList::Contains(const Point* point) const
{
    for (const Point* p : *this) {
        if (p == point)
            return true;
    }
    return false;
}

Point* PointList::FindNearest(const vec2& position) const
{
    Point* best = nullptr;
    float bestDistance = 0.0f;
    for (Point* p : *this) {
        if (!p)
            continue;
        const float d = Vec2Distance(p->GetPosition2D(), position);
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

Point* PointList::GetNextPoint(const Point* point)
{
    UpdatePointIndices();
    if (!point || !Contains(point))
        return nullptr;
    const size_t i = point->GetListIndex();
    return (*this)[i + 1 < size() ? i + 1 : 0];
}

Point* PointList::GetPreviousPoint(const Point* point)
{
    UpdatePointIndices();
    if (!point || !Contains(point))
        return nullptr;
    const size_t i = point->GetListIndex();
    return (*this)[i > 0 ? i - 1 : size() - 1];
}

Point* PointList::GetNextGradedPoint(const Point* point)
{
    UpdatePointIndices();
    if (!point || !Contains(point))
        return nullptr;
    const size_t i = point->GetListIndex();
    if (i + 1 == size()) {
        Point* first = front();
        return first && first->HasGradedPositions() ? first : nullptr;
    }
    for (size_t j = i + 1; j < size(); ++j) {
        if ((*this)[j] && (*this)[j]->HasGradedPositions())
            return (*this)[j];
    }
    return nullptr;
}

Point* PointList::GetPreviousGradedPoint(const Point* point)
{
    UpdatePointIndices();
    if (!point || !Contains(point))
        return nullptr;
    for (size_t j = point->GetListIndex(); j > 0; --j) {
        Point* candidate = (*this)[j - 1];
        if (candidate && candidate->HasGradedPositions())
            return candidate;
    }
    return nullptr;
}

// --- Copying and creating points. ---

void PointList::CopyFrom(const PointList& other, Element* owner)
{
    if (&other == this)
        return;
    Clear(false);
    reserve(other.size());
    for (const Point* p : other) {
        if (!p) {
            push_back(nullptr);
            continue;
        }
        if (const auto* chalk = dynamic_cast<const ParametricChalkPoint*>(p)) {
            auto* copy = new ParametricChalkPoint(*chalk);
            copy->SetOwner(owner);
            push_back(copy);
        } else {
            push_back(new Point(*p));
        }
    }
}

void PointList::AppendFromRecords(const std::vector<ImportedPointRecord>& records)
{
    for (const ImportedPointRecord& record : records)
        push_back(new Point(record.position, false, 0, record.sizePositions));
}

Point* PointList::AppendMirrored(const Shape2D* shape, const Point* source, const vec2& axisDirection,
                                 const vec2& axisOrigin, int kind, bool selected)
{
    const mat3 world = shape->GetWorldMatrix();
    const mat3 inverse = shape->GetInverseWorldMatrix();
    auto mirror = [&](const vec2& local) {
        const vec2 w = Apply(world, local);
        const vec2 foot = ProjectPointOnLine2D(axisOrigin, axisDirection, w);
        return Apply(inverse, foot * 2.0f - w);
    };
    std::vector<vec2> sizes;
    sizes.reserve(source->GetSizePositions().size());
    for (const vec2& s : source->GetSizePositions())
        sizes.push_back(mirror(s));
    Point* point = new Point(mirror(source->GetPosition2D()), selected, kind, sizes);
    push_back(point);
    Point::SetHandleSharedLinked(point, source->IsHandleShared());
    return point;
}

// --- Persistence. ---

void PointList::Save(KqVariantArray& out) const
{
    for (Point* p : *this) {
        KqVariantMap map;
        if (p)
            p->Save(map);
        out.push_back(KqVariantFromMap(map));
    }
}

void PointList::Load(const KqVariantArray& elements, int version, Element* owner)
{
    Clear(true);
    reserve(elements.size());
    for (const KqVariant& element : elements) {
        auto* point = new Point();
        push_back(point);
        KqVariantMap map;
        if (element.toMap(map))
            point->Load(map, version, owner);
    }
}

void PointList::LoadPositions(const KqVariantArray& elements)
{
    for (size_t i = 0; i < elements.size() && i < size(); ++i) {
        KqVariantMap map;
        if ((*this)[i] && elements[i].toMap(map))
            (*this)[i]->LoadPosition(map);
    }
}

bool PointList::ReadStream(FILE* file, int version, Element* owner)
{
    Clear(true);
    uint32_t count = 0;
    if (version >= kGarmentBinaryVersion) {
        if (!ReadStreamUInt32(file, count))
            return false;
    } else {
        int text = 0;
        if (ScanStreamText(file, "PointCount: %d\n", {&text}) != 1 || text < 0)
            return false;
        count = static_cast<uint32_t>(text);
    }
    // A count the rest of the stream cannot hold is a damaged record.
    if (uint64_t(count) * MinimumPointBytes(version) > StreamBytesLeft(file)) {
        qCWarning(lcModel, "Point list stream: %u points announced, fewer stored", count);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        auto* point = new Point();
        const bool read = point->ReadStream(file, version, owner);
        push_back(point);
        if (!read)
            return false;
    }
    if (version < kGarmentBinaryVersion)
        ScanStreamText(file, "\n", {});
    return true;
}

void PointList::WriteXml(QXmlStreamWriter& writer) const
{
    for (const Point* p : *this) {
        if (p)
            p->WriteXml(writer);
    }
}

} // namespace Quilvane
