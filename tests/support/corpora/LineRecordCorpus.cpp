// Line records (value maps) written by the line writer for every line type
// over an outline of six points, and damaged records.

#include "support/corpora/CorpusCatalogue.h"

#include <limits>
#include <memory>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Element/ElementOrigin.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/PointList.h"
#include "support/TapingPlaceholder.h"
#include "support/ValueMapBytes.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("LineRecord");

// Two writes of a line differ in the placeholder's name: the corpus keeps it fixed.
QByteArray LineBytes(const KqVariantMap& map)
{
    return MapBytes(WithFixedTapingPlaceholder(map));
}

// The record of a line of the type from point start to point end of six
// points (x = 0, 10, ... 50; y = 0, 1, 0 ...), with its control positions.
KqVariantMap Record(int type, unsigned int start, unsigned int end, const std::vector<vec2>& controls,
                    bool rubberBand = false)
{
    PointList points(true);
    for (int i = 0; i < 6; ++i)
        points.push_back(new Point(vec2(static_cast<float>(10 * i), static_cast<float>(i % 2)), false));
    points.UpdatePointIndices();
    KqVariantMap map;
    {
        Line line(points[start], points[end], controls, type, false, ElementOrigin(), ElementOrigin());
        if (rubberBand) {
            line.SetRubberBand(true, 0.7f, 20000000.0f);
            line.SetSideGeometry(true, 60, 1);
            line.SetSeamTapingWidth(6.0f);
        }
        line.SaveToRecord(map);
    }
    return map;
}

KqVariantMap Bezier()
{
    return Record(3, 0, 5, {vec2(15, 10), vec2(35, 10)});
}

} // namespace

std::vector<CorpusFile> LineRecordCorpus()
{
    return {
        {kFolder, QStringLiteral("straight.rec"), [] { return LineBytes(Record(0, 1, 4, {})); }},
        {kFolder, QStringLiteral("quadratic.rec"), [] { return LineBytes(Record(1, 0, 5, {vec2(25, 20)})); }},
        {kFolder, QStringLiteral("spline.rec"),
         [] {
             return LineBytes(Record(2, 0, 5, {vec2(10, 10), vec2(30, -10)}));
         }},
        {kFolder, QStringLiteral("bezier.rec"), [] { return LineBytes(Bezier()); }},
        {kFolder, QStringLiteral("arc.rec"), [] { return LineBytes(Record(4, 0, 5, {vec2(25, 20)})); }},
        {kFolder, QStringLiteral("rubber-band.rec"), [] { return LineBytes(Record(0, 2, 3, {}, true)); }},
        {kFolder, QStringLiteral("end-past-outline.rec"),
         [] { return LineBytes(Replaced(Record(0, 1, 4, {}), "uiEndPointIndex", KqVariantFromUInt(9))); }},
        {kFolder, QStringLiteral("unknown-type.rec"),
         [] { return LineBytes(Replaced(Record(0, 1, 4, {}), "iLineType", KqVariantFromInt(9))); }},
        {kFolder, QStringLiteral("nan-control-point.rec"),
         [] {
             KqVariantMap point;
             KqVariantMapInsert(point, "v2Position",
                                KqVariantFromVec2(vec2(std::numeric_limits<float>::quiet_NaN(), 1.0f)));
             return LineBytes(Replaced(Bezier(), "listPoint",
                                       KqVariantFromList({KqVariantFromMap(point), KqVariantFromMap(point)})));
         }},
        {kFolder, QStringLiteral("more-control-points-than-listed.rec"),
         [] { return LineBytes(Replaced(Bezier(), "uiCtrlPointCnt", KqVariantFromUInt(5))); }},
    };
}

} // namespace QuilvanixTest
