// Re-cutting the laid segments of a shape at the points they share, and
// bringing their outline ranges and parameters back in line with their
// points once points were joined or inserted.

#include <algorithm>
#include <map>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Segment.h"
#include "Source/PatternEditor/Line/UBP.h"
#include "Source/PatternEditor/Line/UBPOnSegmentList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"

namespace Quilvane {

namespace {

// The shape and, for a pattern, its inner shapes: the shapes whose segments
// share the pattern's boundary points.
std::vector<Shape2D*> ShapesOf(Shape2D* shape)
{
    std::vector<Shape2D*> shapes{shape};
    if (shape->GetType() == ShapeDetail::kPatternType || shape->IsPattern())
        shape->CollectInnerShapes(shapes);
    return shapes;
}

// A place that repeats the point of the place before it marks a piece of no
// length; the segment's own ends stay.
void DropRepeatedPlaces(Segment& segment)
{
    std::vector<UBPOnSegment*>& places = segment.GetPlaces();
    for (size_t i = 1; i < places.size() && places.size() > 2;) {
        if (places[i]->GetUBP() != places[i - 1]->GetUBP()) {
            ++i;
            continue;
        }
        const size_t drop = i + 1 == places.size() ? i - 1 : i;
        if (drop == 0)
            break;
        delete places[drop];
        places.erase(places.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    segment.GetPlaces().Renumber();
}

// Cuts the segment at its place k (0 < k < last): the segment keeps places 0
// to k, a new piece after it in the list takes k to the last.
Segment* CutAt(Segment& segment, size_t k)
{
    std::vector<UBPOnSegment*>& places = segment.GetPlaces();
    const float start = places[k]->GetOutlineParam();
    const float end = places.back()->GetOutlineParam();
    if (!(end > start) || !(start > places.front()->GetOutlineParam()))
        return nullptr;
    auto* piece = new Segment(start, end, segment.GetDirection(), segment.GetOwnerPattern(), segment.GetShape(), false,
                              segment.IsMarked(), 0.0f);
    piece->SetLine(segment.GetLine());
    // The places move over (their points keep naming them); only the place at
    // the cut is doubled, one for each side.
    piece->GetPlaces().push_back(new UBPOnSegment(*places[k]));
    piece->GetPlaces().insert(piece->GetPlaces().end(), places.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                              places.end());
    places.resize(k + 1);
    segment.GetPlaces().Renumber();
    piece->GetPlaces().Renumber();
    piece->RegisterPlaces();
    segment.SetEnd(start, false);
    segment.SetMeshPointCount(static_cast<uint32_t>(k - 1));
    piece->SetMeshPointCount(static_cast<uint32_t>(piece->GetPlaces().size() - 2));
    return piece;
}

} // namespace

void Shape2D::RecutSegments(int stage)
{
    const std::vector<Shape2D*> shapes = ShapesOf(this);
    if (stage == 0) {
        for (Shape2D* shape : shapes) {
            for (Segment* segment : shape->segmentList)
                DropRepeatedPlaces(*segment);
        }
    }
    // How many segments hold each point; a segment's own two ends count once
    // (a closed outline's single segment starts and ends on one point).
    std::map<const UBP*, size_t> holders;
    for (Shape2D* shape : shapes) {
        for (const Segment* segment : shape->segmentList) {
            std::vector<const UBP*> seen;
            for (const UBPOnSegment* place : segment->GetPlaces()) {
                const UBP* point = place->GetUBP();
                if (point && std::find(seen.begin(), seen.end(), point) == seen.end()) {
                    seen.push_back(point);
                    ++holders[point];
                }
            }
        }
    }
    for (Shape2D* shape : shapes) {
        SegmentList& segments = shape->segmentList;
        for (size_t s = 0; s < segments.size(); ++s) {
            Segment* segment = segments[s];
            const UBPOnSegmentList& places = segment->GetPlaces();
            // The first inner junction; the piece after it is looked at next.
            for (size_t k = 1; k + 1 < places.size(); ++k) {
                // A pattern outline's point stays inside: a side of a seam
                // whose stored positions start a set at one is switched off.
                const UBP* point = places[k]->GetUBP();
                const auto it = holders.find(point);
                if (it == holders.end() || it->second < 2 || point->IsOnPatternShape())
                    continue;
                if (Segment* piece = CutAt(*segment, k))
                    segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(s) + 1, piece);
                break;
            }
        }
        shape->LinkLineSegments();
    }
}

void Shape2D::UpdateSegmentMeasures()
{
    for (Shape2D* shape : ShapesOf(this)) {
        for (Segment* segment : shape->segmentList) {
            const UBPOnSegmentList& places = segment->GetPlaces();
            if (places.size() < 2)
                continue;
            const float start = places.front()->GetOutlineParam();
            const float end = places.back()->GetOutlineParam();
            if (!(end > start))
                continue;
            segment->SetStart(start, false);
            segment->SetEnd(end, false);
        }
    }
}

void Shape2D::RelaySegmentParameters()
{
    for (Shape2D* shape : ShapesOf(this)) {
        for (Segment* segment : shape->segmentList) {
            const UBPOnSegmentList& places = segment->GetPlaces();
            if (places.size() < 3)
                continue;
            std::vector<float> along(places.size(), 0.0f);
            for (size_t i = 1; i < places.size(); ++i)
                along[i] = along[i - 1] + Vec2Distance(places[i - 1]->GetPosition(), places[i]->GetPosition());
            const float total = along.back();
            if (!(total > 0.0f))
                continue;
            const float start = places.front()->GetOutlineParam();
            const float end = places.back()->GetOutlineParam();
            for (size_t i = 1; i + 1 < places.size(); ++i)
                places[i]->SetOutlineParam(start + along[i] / total * (end - start));
        }
    }
}

} // namespace Quilvane
