// The internal lines, drill holes, notches and sizes of a pattern from a
// DXF piece.
#include <cmath>
#include <limits>

#include "Simulation/Base/VectorMath.h"
#include "Source/Common/CirclePoints.h"
#include "Source/DXF/DXFPiece.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/DXFPieceOutline.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"

namespace Quilvane {

namespace {

// Radius of the circle drawn for a drill hole, in the same units as the piece's points.
constexpr float kDrillHoleRadius = 5.0f;
// A notch farther than this from every line belongs to none.
constexpr float kNotchReach = 5.0f;

// These layers can give an inner shape before a cut-out hole is met, but just for closed lines of
// three or more points. IsTracedLayer accepts them too and adds 8 and 11.
bool IsOutlineLayer(uint32_t layer)
{
    return layer == 1 || layer == 14 || layer == 84;
}

bool IsTracedLayer(uint32_t layer)
{
    return IsOutlineLayer(layer) || layer == 8 || layer == 11;
}

// The matrix is column-major: elements 0 and 1 are the image of the x axis, 3 and 4 that of the y
// axis, 6 and 7 the translation.
vec2 ToLocal(const mat3& inverse, const vec2& p)
{
    return vec2(inverse[0] * p.x + inverse[3] * p.y + inverse[6], inverse[1] * p.x + inverse[4] * p.y + inverse[7]);
}

// lineIndex runs on across all shapes of the import, and null entries advance it too, so numbers
// follow list positions. Three lines starting at 10 are stamped 10, 11 and 12 and leave 13 for the
// next shape. With ownIndex the line's position in its shape replaces shapeIndex.
void StampLines(Shape2D& shape, const QString& source, int shapeIndex, int& lineIndex, bool ownIndex)
{
    int own = 0;
    for (Line* line : shape.GetLineList()) {
        if (line)
            line->SetElementOrigin(ElementOrigin(source, ownIndex ? own : shapeIndex, lineIndex, false, false));
        ++own;
        ++lineIndex;
    }
}

// The nearest line of the shape within best (in the shape's own frame),
// replacing line and parameter when one is nearer.
void FindNearestLine(Shape2D& shape, const vec2& world, float& best, Line*& found, float& parameter)
{
    const vec2 p = ToLocal(shape.GetInverseWorldMatrix(), world);
    // A matrix that yields no finite point gives no usable distance, so the whole shape is passed
    // over.
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return;
    for (Line* line : shape.GetLineList()) {
        if (!line)
            continue;
        // Starting at infinity makes a line that sets no nearest point fail the finite test below
        // instead of matching by chance.
        vec2 nearest(std::numeric_limits<float>::infinity(), 0.0f);
        float t = 0.0f;
        line->GetNearestPoint(p, nearest, t);
        const float distance = Vec2Distance(nearest, p);
        // The strict comparison lets the first of two equally near lines win, and leaves a notch
        // exactly kNotchReach away unattached.
        if (std::isfinite(distance) && distance < best) {
            best = distance;
            found = line;
            parameter = t;
        }
    }
}

} // namespace

// The notches must come last: their search walks the inner and dummy lists that the internal lines
// and drill holes fill first. Without ownOrAutoTrace every usable internal line becomes a dummy
// shape, whatever its layer.
void Pattern::ImportDXFPiece(const DXFPiece& /*piece*/, const DXFBlock& block, const QString& path, int& lineIndex,
                             bool ownOrAutoTrace, bool autoTrace)
{
    bool traceAll = autoTrace;
    for (size_t i = 0; i < block.internalLines.size(); ++i) {
        const DXFPolyline& polyline = block.internalLines[i];
        DXFShapePoints points = TakeDXFShapePoints(polyline);
        if (points.positions.size() < 2)
            continue;
        if (!ownOrAutoTrace) {
            auto* dummy = new DummyShape2D(points.positions, points.kinds, this, DummyPlain, points.closed, false);
            dummy->ApplyKindColour();
            listDummyShape.push_back(dummy);
            StampLines(*dummy, path, 0, lineIndex, true);
            continue;
        }
        // A closed cut-out line makes a hole, and from it on every line is
        // decided by its layer alone.
        const bool hole = polyline.GetLayer() == 11 && polyline.GetClosedFlag();
        if (hole)
            traceAll = true;
        // A closed triangle on layer 1 becomes an inner shape at once, an open line there a dummy.
        // Once traceAll is set both become inner shapes, as do layers 8 and 11; the hole itself
        // qualifies because the flag is raised just before this test.
        const bool inner = traceAll
                               ? IsTracedLayer(polyline.GetLayer())
                               : IsOutlineLayer(polyline.GetLayer()) && points.closed && points.positions.size() >= 3;
        // Counted from the polyline's place in the block, so skipped lines leave gaps: if the
        // second of three is dropped, the third is still 3.
        const int shapeIndex = static_cast<int>(i) + 1;
        if (inner) {
            Shape2D* shape = points.HasSizes()
                                 ? new Shape2D(points.positions, points.kinds, this, points.closed, hole, false,
                                               points.sizePositions)
                                 : new Shape2D(points.positions, points.kinds, this, points.closed, hole, false);
            listInnerShape.push_back(shape);
            AddChild(shape);
            StampLines(*shape, path, shapeIndex, lineIndex, false);
        } else {
            auto* dummy = new DummyShape2D(points.positions, points.kinds, this, DummyPlain, points.closed, false);
            dummy->ApplyKindColour();
            listDummyShape.push_back(dummy);
            StampLines(*dummy, path, shapeIndex, lineIndex, false);
        }
    }

    const std::vector<DXFPoint>& drills = block.drillHoles.GetPoints();
    for (size_t k = 0; k < drills.size(); ++k) {
        const vec2& centre = drills[k].GetPosition();
        if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
            continue;
        std::vector<vec2> positions;
        std::vector<int32_t> kinds;
        MakeCirclePoints(centre, kDrillHoleRadius, positions, kinds);
        if (positions.size() < 3)
            continue;
        auto* marker = new DummyShape2D(positions, std::vector<int>(kinds.begin(), kinds.end()), this, DummyPointMarker,
                                        true, false);
        marker->ApplyKindColour();
        listDummyShape.push_back(marker);
        // Drill holes are numbered from 0, unlike the internal lines, while lineIndex simply
        // continues.
        StampLines(*marker, path, static_cast<int>(k), lineIndex, false);
    }

    // One best distance is carried through the outline, the inner shapes and the dummies, drill
    // markers included, so the notch goes to a single line: the nearest of them all.
    for (const DXFNotch& notch : block.notches) {
        float best = kNotchReach;
        Line* found = nullptr;
        float parameter = 0.0f;
        FindNearestLine(*this, notch.v2StartPosition, best, found, parameter);
        for (Shape2D* shape : listInnerShape) {
            if (shape)
                FindNearestLine(*shape, notch.v2StartPosition, best, found, parameter);
        }
        for (DummyShape2D* shape : listDummyShape) {
            if (shape)
                FindNearestLine(*shape, notch.v2StartPosition, best, found, parameter);
        }
        if (found)
            found->AddNotch(parameter, notch);
    }

    ApplyToAllLines();
    if (!listInnerShape.empty()) {
        listInnerShapeOwned.assign(listInnerShape.begin(), listInnerShape.end());
        listInnerShapeOwned.SetOwnsItems(true);
    }
    if (!listDummyShape.empty())
        listDummyShapeOwned = listDummyShape;
}

} // namespace Quilvane
