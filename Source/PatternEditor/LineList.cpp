/*
 * Gives a chain of lines its positions, its arc-length parameter and its record form. Load
 * replaces the content with lines built from records, and Save writes them out in list order. Load
 * itself neither numbers nor measures the lines; UpdateLineIndices and UpdateOutlineParameters are
 * separate passes for that. GetLength reports the total found by the last UpdateOutlineParameters.
 */
#include "Source/PatternEditor/LineList.h"

#include <cmath>

#include <QtGlobal>

#include "Simulation/KqVariantMap.h"
#include "Source/PatternEditor/Line.h"

namespace Quilvane {

LineList::LineList(bool ownsItems) : SuperVector<Line*>(ownsItems) {}
LineList::LineList(PointList* points) : SuperVector<Line*>(false), points(points) {}
LineList::LineList(const LineList& other) = default;
LineList& LineList::operator=(const LineList& other) = default;
LineList::~LineList() = default;

void LineList::UpdateLineIndices()
{
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i])
            (*this)[i]->SetListIndex(static_cast<uint32_t>(i));
    }
}

void LineList::UpdateOutlineParameters(const mat3& m)
{
    float total = 0.0f;
    // The total must be known before any fraction can be formed, hence two passes over the lines.
    for (Line* line : *this)
        total += line->GetLength(m);
    length = total;
    float acc = 0.0f;
    const size_t count = size();
    for (size_t i = 0; i < count; ++i) {
        Line* line = (*this)[i];
        const float lineLength = line->GetLength(m);
        // An outline of length 0 (or one too long to measure) spreads its
        // lines evenly instead of dividing by 0 or infinity.
        const bool degenerate = !(total > 0.0f) || !std::isfinite(total);
        // Lines of length 1 and 3 get the ranges 0 to 0.25 and 0.25 to 1; with a total of 0, two
        // lines would get 0 to 0.5 and 0.5 to 1.
        const float start = degenerate ? static_cast<float>(i) / static_cast<float>(count) : acc / total;
        acc += lineLength;
        const float end = degenerate ? static_cast<float>(i + 1) / static_cast<float>(count) : acc / total;
        line->SetOutlineRange(start, i + 1 == count ? 1.0f : end);
        if (line->GetType() != 0)
            line->UpdateCumulativeLengths(m);
    }
}

void LineList::UpdateCurvePoints()
{
    for (Line* line : *this)
        line->SampleCurve();
}

bool LineList::IsClosed() const
{
    // An empty list is not closed; the test also keeps front and back from being called on one.
    return !empty() && front()->GetStartPoint() == back()->GetEndPoint();
}

void LineList::Save(KqVariantArray& out) const
{
    for (Line* line : *this) {
        KqVariantMap map;
        line->SaveToRecord(map);
        out.push_back(KqVariantFromMap(map));
    }
}

bool LineList::Load(const KqVariantArray& records, int version, PointList& pointList, unsigned int patternID,
                    unsigned int& pinGroupCounter)
{
    Clear(true);
    points = &pointList;
    bool allRead = true;
    for (const KqVariant& record : records) {
        Line* line = new Line();
        KqVariantMap map;
        // A line without its two ends would fail every later query, so a
        // record that is not a map is refused like a damaged one.
        if (!record.toMap(map) || !line->LoadFromRecord(map, version, pointList, patternID, pinGroupCounter)) {
            qWarning("Line record %u refused", static_cast<unsigned int>(size()));
            // The refused line never entered the list, so it has to be deleted here.
            delete line;
            allRead = false;
            continue;
        }
        push_back(line);
    }
    return allRead;
}

} // namespace Quilvane
