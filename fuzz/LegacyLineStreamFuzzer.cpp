// Reads arbitrary bytes as the lines of an older document's stream, the way
// a shape reader does: one line, or a counted list of lines, over a shape's
// six outline points. The first two bytes choose the stream version (0 to
// 299: text up to 49, binary above), the third whether a list is read.
// Nothing may crash, hang or trip an assertion; a refused stream must leave
// the line or list and the pin counter as they were; what is accepted must
// have its ends in the outline, one edge flag per mesh point, and must write
// its XML and survive a curve adjustment.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <QString>
#include <QXmlStreamWriter>

#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

constexpr unsigned int kPatternID = 42;

void CheckLine(Line& line, const PointList& points)
{
    Check(line.GetStartPoint() != nullptr && line.GetEndPoint() != nullptr);
    Check(points.Contains(line.GetStartPoint()) && points.Contains(line.GetEndPoint()));
    Check(line.GetType() >= 0 && line.GetType() <= 4);
    Check(line.GetMeshPointIndices().size() == line.GetMeshEdgeFlags().size());
    for (const Point* point : line.GetControlPoints())
        Check(point != nullptr && point->GetSizeCount() >= 1);
}

void UseLines(LineList& lines, PointList& points)
{
    QString text;
    QXmlStreamWriter writer(&text);
    unsigned int counter = static_cast<unsigned int>(points.size());
    lines.WriteXml(writer, counter);
    Check(!text.isEmpty() || lines.empty());

    // Move a point and let the curves follow it.
    const vec2 from = points[1]->GetPosition2D();
    const vec2 to(from.x + 3.0f, from.y - 2.0f);
    points[1]->MoveTo(to);
    std::vector<Line*> adjusted;
    lines.AdjustCurves(nullptr, adjusted, from, to, false);
    for (Line* line : adjusted)
        Check(line->GetType() == 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size < 3)
        return 0;
    const unsigned int version = (data[0] | (static_cast<unsigned int>(data[1]) << 8)) % 300u;
    const bool asList = (data[2] & 1) != 0;
    std::vector<uint8_t> stream(data + 3, data + size);
    // An empty memory stream is not portable; an empty file is.
    FILE* file = stream.empty() ? std::tmpfile() : fmemopen(stream.data(), stream.size(), "rb");
    if (file == nullptr)
        return 0;

    PointList points(true);
    for (int i = 0; i < 6; ++i)
        points.push_back(new Point(vec2(static_cast<float>(10 * i), static_cast<float>(i % 2)), false));
    points.UpdatePointIndices();
    unsigned int pinCounter = 7;

    if (asList) {
        // A list that already holds a line, owned by it.
        LineList lines(true);
        lines.push_back(new Line(points[0], points[1], false, ElementOrigin()));
        Line* before = lines[0];
        if (lines.ReadStream(file, version, points, kPatternID, pinCounter)) {
            for (Line* line : lines)
                CheckLine(*line, points);
        } else {
            Check(lines.size() == 1 && lines[0] == before && pinCounter == 7);
        }
        UseLines(lines, points);
    } else {
        auto line = std::make_unique<Line>();
        if (line->LoadFromLegacyStream(file, version, points, kPatternID, pinCounter)) {
            CheckLine(*line, points);
            LineList lines(false);
            lines.push_back(line.get());
            UseLines(lines, points);
        } else {
            Check(line->GetStartPoint() == nullptr && line->GetControlPoints().empty() && pinCounter == 7);
        }
    }
    std::fclose(file);
    return 0;
}
