// The line list in an older document's stream and in the XML dump of a
// shape, and the curve adjustment forwarded to every line.

#include <memory>
#include <vector>

#include <QtGlobal>

#include "Source/Common/LegacyStream.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/PointList.h"

namespace Quilvane {

namespace {

// The fewest bytes one line takes: in the binary form its type, two indices,
// the mesh-point and spring counts and the rubber band (and the line GID
// from version 64); in the text form a keyword and three numbers.
uint64_t MinimumLineBytes(unsigned int version)
{
    if (version < kGarmentBinaryVersion)
        return 7;
    return version >= kGarmentLineGroupVersion ? 33 : 29;
}

} // namespace

bool LineList::ReadStream(FILE* file, unsigned int version, PointList& pointList, unsigned int patternID,
                          unsigned int& pinGroupCounter)
{
    uint32_t count = 0;
    if (version >= kGarmentBinaryVersion) {
        if (!ReadStreamUInt32(file, count)) {
            qCWarning(lcModel, "Line list stream: the line count is missing");
            return false;
        }
    } else {
        int text = 0;
        if (ScanStreamText(file, "LineCount: %d\n", {&text}) != 1 || text < 0) {
            qCWarning(lcModel, "Line list stream: the line count is missing");
            return false;
        }
        count = static_cast<uint32_t>(text);
    }
    if (!StreamCanHold(file, count, MinimumLineBytes(version))) {
        qCWarning(lcModel, "Line list stream: %u lines announced, fewer stored", count);
        return false;
    }

    // Read aside first: a damaged line leaves the list as it was.
    std::vector<std::unique_ptr<Line>> lines;
    lines.reserve(count);
    unsigned int counter = pinGroupCounter;
    for (uint32_t i = 0; i < count; ++i) {
        auto line = std::make_unique<Line>();
        if (!line->LoadFromLegacyStream(file, version, pointList, patternID, counter)) {
            qCWarning(lcModel, "Line list stream: line %u of %u refused; the list is not read", i, count);
            return false;
        }
        lines.push_back(std::move(line));
    }
    if (version < kGarmentBinaryVersion)
        ScanStreamText(file, "\n", {});

    Clear(true);
    points = &pointList;
    for (std::unique_ptr<Line>& line : lines)
        push_back(line.release());
    pinGroupCounter = counter;
    return true;
}

void LineList::WriteXml(QXmlStreamWriter& writer, unsigned int& counter) const
{
    for (const Line* line : *this) {
        if (line)
            line->WriteXml(writer, counter);
    }
}

void LineList::AdjustCurves(Shape2D* shape, std::vector<Line*>& adjusted, const vec2& oldPosition,
                            const vec2& newPosition, bool withLinked)
{
    for (Line* line : *this) {
        if (line)
            line->AdjustCurve(shape, adjusted, oldPosition, newPosition, withLinked);
    }
}

} // namespace Quilvane
