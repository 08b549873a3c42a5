// Merging the outline lines around runs of selected points into one line
// each, on the shape and its linked twins.
#include <algorithm>
#include <cmath>
#include <set>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// Shaping points closer than this to their neighbour add nothing visible
// and only make the curve wiggle.
constexpr float kShapingPointMergeDistance = 0.55f;

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The shape first, then every instanced and symmetric copy: an outline edit
// goes to all of them, index for index.
std::vector<Shape2D*> LinkedShapes(Shape2D* shape)
{
    std::vector<Shape2D*> linked;
    GetLinkedPrimitives<Shape2D>(shape, true, true, linked);
    // Whether the shape is missing from the result or stands further back, it ends up in front
    // exactly once.
    if (linked.empty() || linked.front() != shape) {
        std::erase(linked, shape);
        linked.insert(linked.begin(), shape);
    }
    return linked;
}

// A notch of a replaced line, kept where it stood until the new line is
// sampled.
struct CarriedNotch {
    // Null until the merged line exists. The position is kept instead of the parameter, because a
    // parameter on a replaced line says nothing about the new one.
    Line* line = nullptr;
    vec2 position{0.0f, 0.0f};
    NotchInfo info;
};

float NearestParameter(const Line& line, const vec2& position)
{
    vec2 nearest(0.0f, 0.0f);
    float parameter = 0.0f;
    line.GetNearestPoint(position, nearest, parameter);
    return parameter;
}

bool InOutline(const LineList& lines, const Line* line)
{
    return line && std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The new line's curve type; drops the shaping points that would only make
// it wiggle when the caller does not force a type.
int NewLineType(std::vector<vec2>& shaping, const Point* end, int typeOverride)
{
    if (typeOverride != 0)
        return typeOverride;
    // Walking from the back means an erase shifts only points already looked at. For points at 0,
    // 0.3 and 0.6 along a straight line, the third goes (0.3 from the second), then the second
    // (0.3 from the first), and only the first stays. That first point is not compared with the
    // line's start.
    for (size_t k = shaping.size(); k-- > 1;) {
        if (Distance(shaping[k], shaping[k - 1]) < kShapingPointMergeDistance)
            shaping.erase(shaping.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (!shaping.empty() && Distance(shaping.back(), end->GetPosition2D()) < kShapingPointMergeDistance)
        shaping.pop_back();
    // Type 0 when no shaping point is left, otherwise 2. A forced type has returned above with the
    // points untouched.
    return shaping.empty() ? 0 : 2;
}

} // namespace

// Each pass of the loop takes the first selected point still in the outline, widens to the
// unselected points on both sides, C and D, and puts one line in place of those between them, here
// and in the twins. Seam allowances, instruction lines, notches and point parameters are carried
// over only after the last pass. The new lines are appended, and whether that list is empty
// decides the result, so it should be empty on entry.
bool Shape2D::MergeLinesAtSelectedPoints(const std::vector<Point*>& selected, std::vector<Line*>& newLines,
                                         std::vector<std::pair<Line*, Line*>>& linePairs, int typeOverride,
                                         std::vector<std::pair<Point*, float>>& pointParameters)
{
    if (selected.empty())
        return false;
    const std::set<Point*> chosen(selected.begin(), selected.end());
    const auto isChosen = [&](Point* point) { return chosen.count(point) > 0; };
    // At least one unselected point must remain, or the two searches for C and D below would never
    // end. The passes remove only selected points, so this holds for all of them. An outline
    // without points also ends here.
    if (std::all_of(listPoint.begin(), listPoint.end(), isChosen)) {
        ShowMessageBox(QStringLiteral("All segments points cannot be converted to curve points. At least one point "
                                      "must remain a segment point."));
        return false;
    }
    // The end points of an open outline have a line on one side only, so there is nothing to merge
    // them with.
    if (!listLine.IsClosed() && !listPoint.empty() && (isChosen(listPoint.front()) || isChosen(listPoint.back())))
        return false;

    RenumberOutline();
    linePairs.clear();
    std::vector<std::pair<Line*, Point*>> removedOnLine;
    std::vector<CarriedNotch> notches;
    for (;;) {
        const auto first = std::find_if(listPoint.begin(), listPoint.end(), isChosen);
        if (first == listPoint.end())
            break;
        const size_t n = listPoint.size();
        const size_t s = static_cast<size_t>(first - listPoint.begin());
        // Adding n before subtracting keeps the unsigned index from wrapping below zero. With 6
        // points and 0 and 1 selected, s is 0, c becomes 5 and d moves past 1 to 2, so the run
        // goes round the seam of the list. With a single unselected point, c and d are the same.
        size_t c = (s + n - 1) % n;
        while (isChosen(listPoint[c]))
            c = (c + n - 1) % n;
        size_t d = (s + 1) % n;
        while (isChosen(listPoint[d]))
            d = (d + 1) % n;
        Point* pointC = listPoint[c];
        Point* pointD = listPoint[d];
        // Looked up while the old lines are still in place. After the removal below, the two
        // pointers are only tested for null, not followed.
        Line* lineFirst = listLine.FindLastLineWithEndPoint(pointC, true);
        Line* lineLast = listLine.FindLastLineWithEndPoint(pointD, false);

        // From C round to C is the whole outline.
        std::vector<Line*> replaced;
        listLine.CollectLinesBetween(pointC, pointD, replaced);
        std::vector<Point*> leaving;
        // The last replaced line ends at D, which stays, so its end point is left out.
        for (size_t i = 0; i + 1 < replaced.size(); ++i) {
            if (isChosen(replaced[i]->GetEndPoint()))
                leaving.push_back(replaced[i]->GetEndPoint());
        }
        // A run that no replaced line passes through cannot be merged here;
        // stop rather than look at it again.
        Point* runStart = listPoint[s];
        if (std::find(leaving.begin(), leaving.end(), runStart) == leaving.end())
            break;

        std::vector<vec2> shaping;
        // Marks where this pass's notches begin, so that those of earlier passes keep the merged
        // line they were given.
        const size_t firstNotch = notches.size();
        for (const Line* line : replaced) {
            for (const Notch* notch : line->GetNotches()) {
                if (notch)
                    notches.push_back({nullptr, notch->GetPosition2D(), notch->GetNotchInfo()});
            }
        }
        for (size_t i = 0; i < replaced.size(); ++i) {
            replaced[i]->CollectShapePoints(shaping);
            // The joints between the replaced lines become shaping points only under a forced
            // type. Without one, the new line follows just the shape points the old lines had, and
            // goes straight from C to D if there were none.
            if (typeOverride != 0 && i + 1 < replaced.size())
                shaping.push_back(replaced[i]->GetEndPoint()->GetPosition2D());
        }
        const int type = NewLineType(shaping, pointD, typeOverride);
        Line* merged = new Line(pointC, pointD, shaping, type, false, ElementOrigin(), ElementOrigin());
        newLines.push_back(merged);
        for (size_t i = firstNotch; i < notches.size(); ++i)
            notches[i].line = merged;

        // Every replaced line is paired with the same new one. The joints are remembered for the
        // parameters worked out at the end, when the new line has its final geometry.
        for (size_t i = 0; i < replaced.size(); ++i) {
            linePairs.emplace_back(replaced[i], merged);
            if (i + 1 < replaced.size())
                removedOnLine.emplace_back(merged, replaced[i]->GetEndPoint());
        }
        for (Point* point : leaving) {
            // Each removal shifts the points behind it, so the index is worked out afresh every
            // time. An index at or past the size means the point is not in the list, and it is
            // skipped. The same holds for the lines below.
            listPoint.UpdatePointIndices();
            const unsigned int index = listPoint.IndexOf(point);
            if (index < listPoint.size())
                RemovePointAcrossTwins(this, index);
        }
        for (Line* line : replaced) {
            listLine.UpdateLineIndices();
            const unsigned int index = listLine.IndexOf(line);
            if (index < listLine.size())
                RemoveLineAcrossTwins(this, index);
        }

        listLine.UpdateLineIndices();
        unsigned int at = 0;
        if (lineFirst && lineLast && !listLine.empty()) {
            Line* endingAtC = listLine.FindLastLineWithEndPoint(pointC, false);
            // With points P0 to P3 in a closed outline, merging at P2 leaves P0-P1 and P3-P0; the
            // new P1-P3 goes after the line ending at C, at 1. Merging at P0 leaves P1-P2 and
            // P2-P3: the line ending at C is the last and the first starts at D, so the new P3-P1
            // goes to the front, at 0.
            const bool wrapsToStart = endingAtC == listLine.back() && listLine.front()->GetStartPoint() == pointD;
            if (endingAtC && !wrapsToStart)
                at = listLine.IndexOf(endingAtC) + 1;
        } else if (lineFirst && !listLine.empty()) {
            at = static_cast<unsigned int>(listLine.size());
        }
        InsertLineAcrossTwins(this, at, merged);
        // The shape owns what it shows; an undo record that takes the edit
        // over re-synchronises the stores.
        lineStore.push_back(merged);
        // The next pass searches and counts by position, so the outline has to be in order before
        // it starts.
        RenumberOutline();
    }
    if (newLines.empty())
        return false;

    // The order matters. The twins' copies of the new lines are looked up through their links, so
    // relinking comes first. Carrying over reads the old allowances and instruction lines that
    // still name replaced lines, so it must run before the drops take those out. The notches are
    // placed last, on the rebuilt geometry.
    RelinkTwins();
    CarrySeamAllowanceOver(newLines, newLines.front()->GetStartPoint(), newLines.back()->GetEndPoint(), true);
    DropDetachedSeamAllowanceLines();
    CarryInstructionLinesOver(newLines, true);
    DropDetachedInstructionLines();
    RebuildGeometryWithTwins(false, true);

    for (const CarriedNotch& notch : notches) {
        const float parameter = NearestParameter(*notch.line, notch.position);
        std::vector<Line*> linked;
        GetLinkedPrimitives<Line>(notch.line, true, true, linked);
        // The new line must get its notch even when the linked list does not name it. All linked
        // lines take the one parameter measured on this shape's line.
        if (std::find(linked.begin(), linked.end(), notch.line) == linked.end())
            linked.push_back(notch.line);
        for (Line* line : linked)
            line->AddNotch(parameter, notch.info);
    }
    for (const auto& [line, point] : removedOnLine)
        pointParameters.emplace_back(point, NearestParameter(*line, point->GetPosition2D()));
    return true;
}

namespace {

// The twin's own copies of the lines, in their order; empty when one of them
// has no copy there.
std::vector<Line*> LinesInTwin(const std::vector<Line*>& lines, Shape2D* twin)
{
    std::vector<Line*> mapped;
    for (Line* line : lines) {
        Line* copy = Line::FindLinkedLineInShape(line, twin);
        if (!copy)
            return {};
        mapped.push_back(copy);
    }
    return mapped;
}

std::vector<Shape2D*> OtherLinkedShapes(Shape2D* shape)
{
    std::vector<Shape2D*> twins = LinkedShapes(shape);
    std::erase(twins, shape);
    return twins;
}

bool Contains(const std::vector<Line*>& lines, const Line* line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

// Needs two old allowances: one whose line began at the start point and one whose line finished at
// the end point; they may be the same one. If either is missing, nothing is added to this shape.
// Twins are handled by calling this again with their own lines and points, and with withTwins
// false so that the call does not spread further.
void Shape2D::CarrySeamAllowanceOver(const std::vector<Line*>& newLines, Point* startPoint, Point* endPoint,
                                     bool withTwins)
{
    if (newLines.empty())
        return;
    // An allowance that lay on one of the replaced lines: the new lines
    // themselves carry none.
    const auto findOnLine = [&](bool atStart) -> ThickParametricLine* {
        for (ThickParametricLine* allowance : listOuterSeamAllowanceLine) {
            Line* line = allowance ? allowance->GetStartLine() : nullptr;
            // Only allowances that lie on a single line are considered, and the first match in the
            // list wins.
            if (!line || line != allowance->GetEndLine() || Contains(newLines, line))
                continue;
            if (atStart ? line->GetStartPoint() == startPoint : line->GetEndPoint() == endPoint)
                return allowance;
        }
        return nullptr;
    };
    const ThickParametricLine* first = findOnLine(true);
    const ThickParametricLine* last = findOnLine(false);
    if (first && last) {
        // The carried allowances keep the width of the one they replace: the
        // value its offset band owns (0 without one).
        const std::vector<ThickRegion*>& bands = first->GetRegions();
        // More than one band counts as having no owned width, so the new allowances then get 0 as
        // well.
        const float* owned = bands.size() == 1 && bands[0] ? bands[0]->GetOwnedWidth() : nullptr;
        const float width = owned ? *owned : 0.0f;
        for (size_t i = 0; i < newLines.size(); ++i) {
            auto* allowance = new ThickParametricLine(this, newLines[i], newLines[i], 0.0f, 1.0f, 13);
            allowance->CreateRegionWithSide(new float(width), 1, width, false);
            // A joint between two new lines is a plain corner.
            allowance->SetStartOuterSeamAllowanceTypeRaw(i == 0 ? first->GetStartOuterSeamAllowanceType() : 3);
            allowance->SetEndOuterSeamAllowanceTypeRaw(i + 1 == newLines.size() ? last->GetEndOuterSeamAllowanceType()
                                                                                : 3);
            listOuterSeamAllowanceLine.push_back(allowance);
            seamAllowanceStore.push_back(allowance);
        }
        // The new allowances are the tail of the list: with 5 there before and 2 added, this
        // rebuilds 5 and 6. It waits until all of them are listed.
        for (size_t i = listOuterSeamAllowanceLine.size() - newLines.size(); i < listOuterSeamAllowanceLine.size(); ++i)
            listOuterSeamAllowanceLine[i]->RebuildRegions(false);
    }
    if (!withTwins)
        return;
    for (Shape2D* twin : OtherLinkedShapes(this)) {
        const std::vector<Line*> lines = LinesInTwin(newLines, twin);
        if (!lines.empty())
            twin->CarrySeamAllowanceOver(lines, lines.front()->GetStartPoint(), lines.back()->GetEndPoint(), false);
    }
}

// An instruction line is carried when some new line begins where its first line began and some new
// line finishes where its last line finished. If A-B and B-C became A-C, one that ran over both is
// carried. One lying only on B-C is not, since no new line starts at B, and the drop that follows
// in the merge takes it off the list.
void Shape2D::CarryInstructionLinesOver(const std::vector<Line*>& newLines, bool withTwins)
{
    const auto startingAt = [&](const Point* point) -> Line* {
        for (Line* line : newLines)
            if (line && line->GetStartPoint() == point)
                return line;
        return nullptr;
    };
    const auto endingAt = [&](const Point* point) -> Line* {
        for (Line* line : newLines)
            if (line && line->GetEndPoint() == point)
                return line;
        return nullptr;
    };
    // Only the instruction lines there were before: the carried ones are
    // appended to the same list.
    const std::vector<ThickParametricLine*> existing(listInstructionLine.begin(), listInstructionLine.end());
    for (const ThickParametricLine* instruction : existing) {
        Line* from = instruction ? instruction->GetStartLine() : nullptr;
        Line* to = instruction ? instruction->GetEndLine() : nullptr;
        if (!from || !to || Contains(newLines, from) || Contains(newLines, to))
            continue;
        Line* first = startingAt(from->GetStartPoint());
        Line* last = endingAt(to->GetEndPoint());
        if (!first || !last)
            continue;
        // Its ends stay where they were along the outline.
        const float start = NearestParameter(*first, from->EvaluateAt(instruction->GetStartRatio()));
        const float end = NearestParameter(*last, to->EvaluateAt(instruction->GetEndRatio()));
        auto* carried = new ThickParametricLine(this, first, last, start, end, instruction->GetThickLineType());
        carried->SetWidthScale(instruction->GetWidthScale());
        ParametricLine::SetDirectionLinked(carried, instruction->GetDirection(), false);
        listInstructionLine.push_back(carried);
        instructionLineStore.push_back(carried);
    }
    if (!withTwins)
        return;
    for (Shape2D* twin : OtherLinkedShapes(this)) {
        const std::vector<Line*> lines = LinesInTwin(newLines, twin);
        if (!lines.empty())
            twin->CarryInstructionLinesOver(lines, false);
    }
}

// Takes entries off each linked shape's list without deleting the objects. An allowance whose
// start and end lines differ is dropped too, even if both lines are in the outline.
void Shape2D::DropDetachedSeamAllowanceLines()
{
    for (Shape2D* member : LinkedShapes(this)) {
        const LineList& lines = member->listLine;
        std::erase_if(member->listOuterSeamAllowanceLine, [&](const ThickParametricLine* allowance) {
            return !allowance || allowance->GetStartLine() != allowance->GetEndLine() ||
                   !InOutline(lines, allowance->GetStartLine());
        });
    }
}

// Unlike an allowance, an instruction line may run from one line to another, so both ends are
// checked, and losing either line drops it. Here too only the list entry goes.
void Shape2D::DropDetachedInstructionLines()
{
    for (Shape2D* member : LinkedShapes(this)) {
        const LineList& lines = member->listLine;
        std::erase_if(member->listInstructionLine, [&](const ThickParametricLine* instruction) {
            return !instruction || !InOutline(lines, instruction->GetStartLine()) ||
                   !InOutline(lines, instruction->GetEndLine());
        });
    }
}

} // namespace Quilvane
