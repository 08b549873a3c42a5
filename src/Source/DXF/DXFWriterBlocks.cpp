// The blocks of the DXF export: a piece in one size as outline, points,
// internal lines, drill holes, grain line and text anchor.
#include <cmath>

#include <QRandomGenerator>

#include "Simulation/Base/MatrixMath.h"
#include "Source/DXF/DXFWriter.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Line/ThickRegion.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Notch.h"

namespace Quilvane {

namespace {

// The matrix is stored by columns: m[0] and m[1] are the image of the x axis, m[3] and m[4] that
// of the y axis, m[6] and m[7] the translation. The bottom row is not read, so only affine
// matrices give right results here.
vec2 Apply(const mat3& m, const vec2& p)
{
    return vec2(m[0] * p.x + m[3] * p.y + m[6], m[1] * p.x + m[4] * p.y + m[7]);
}

// A negative index reads as size 0; cast straight to unsigned it would turn into a huge index.
vec2 Graded(const Point* point, int sizeIndex)
{
    return point->GetPositionForSize(static_cast<unsigned int>(sizeIndex < 0 ? 0 : sizeIndex));
}

// Dummy shapes and prints are written as open internal lines of their own.
bool IsLineShape(Shape2D* shape)
{
    return dynamic_cast<DummyShape2D*>(shape) || dynamic_cast<PrintTexture*>(shape);
}

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

// Built column by column to match Apply, with no translation, so scale and rotation act about the
// origin. With scale 2 and rotation 90 the point (1, 0) goes to about (0, 2): m[0] is near 0 and
// m[1] is 2.
mat3 DXFWriter::GetScaleRotation() const
{
    const double radians = double(options.rotation) * M_PI / 180.0;
    const float c = float(std::cos(radians));
    const float s = float(std::sin(radians));
    const float k = options.scale;
    mat3 m = Mat3Identity();
    m[0] = k * c;
    m[1] = k * s;
    m[3] = -k * s;
    m[4] = k * c;
    return m;
}

void DXFWriter::MakeBlock(std::vector<DXFExportBlock>& blocks, std::set<QString>& usedBlockNames, Pattern* pattern,
                          int sizeIndex, const QString& sizeName, bool /*graded*/)
{
    // A null pattern adds no block and reserves no name.
    if (!pattern)
        return;
    DXFExportBlock block;
    block.pattern = pattern;
    block.pieceName = pattern->qsImportedName.isEmpty() ? pattern->GetName() : pattern->qsImportedName;
    block.blockName = (pattern->GetName() + QStringLiteral("_%1").arg(sizeName)).trimmed();
    // The set is carried from call to call, so a second "Front_M" is noticed here and, with ID 7,
    // becomes "Front_M_7". The final name is what goes into the set.
    if (usedBlockNames.count(block.blockName))
        block.blockName = (block.blockName + QStringLiteral("_%1").arg(pattern->GetID())).trimmed();
    usedBlockNames.insert(block.blockName);
    block.sizeName = sizeName;

    // Two transforms are kept apart. t includes the pattern's world matrix and is for points in
    // the pattern's own frame; sr is for points that are already in world coordinates. Using the
    // wrong one would apply the world matrix twice or leave it out.
    const mat3 sr = GetScaleRotation();
    const mat3 t = Mat3Multiply(sr, pattern->GetWorldMatrix());

    block.outline.layer = options.swapCuttingAndSewingLine ? 14 : 1;
    const LineList& outline = pattern->GetLineList();
    for (Line* line : outline) {
        AddOutlineLine(block.outline, line, t, sizeIndex);
        if (options.format == 1)
            AddQualityLine(block.outline, line, t, sizeIndex);
    }
    for (Line* line : outline)
        if (line)
            AddNotches(block.outline, line->GetNotches(), t);

    // Dummy shapes of type 3 become bare drill hole points at the centre of their box, which is
    // taken as a world position, hence sr. The later loop over the same list leaves type 3 out, so
    // no hole is also written as a line.
    for (DummyShape2D* shape : pattern->listDummyShape) {
        if (shape && shape->GetDummyType() == 3)
            block.drillHoles.push_back(Apply(sr, shape->GetBoundingBoxCenter()));
    }

    for (Shape2D* shape : pattern->listInnerShape) {
        if (!shape)
            continue;
        DXFExportPolyline polyline;
        // The matrices act from right to left: the shape's local matrix first, then the pattern's
        // world matrix, then rotation and scale.
        AddShapeOutline(polyline, shape, Mat3Multiply(t, shape->GetLocalMatrix()), sizeIndex);
        // A shape without lines leaves the polyline empty and is dropped, so no polyline without
        // vertices reaches the block.
        if (polyline.vertices.empty())
            continue;
        polyline.layer = 8;
        if (IsLineShape(shape)) {
            block.plainLines.push_back(std::move(polyline));
        } else {
            // Holes go to layer 11 and other inner shapes to layer 8; line shapes keep the 8 set
            // above and go to the untagged list instead.
            polyline.layer = shape->IsHole() ? 11 : 8;
            block.taggedLines.push_back(std::move(polyline));
        }
    }

    for (PrintTexture* print : pattern->listPrintTexture)
        if (print && !print->IsWithoutOwnFabric())
            AddInnerShape(block, t, print, sizeIndex);
    for (DummyShape2D* shape : pattern->listDummyShape)
        if (shape && shape->GetDummyType() != 2 && shape->GetDummyType() != 3)
            AddInnerShape(block, t, shape, sizeIndex);

    AddThickLineRegions(block, t, pattern);
    // Instruction lines of an inner shape lie in that shape's frame, so its local matrix is added
    // here, while those of the pattern itself above need only t.
    for (Shape2D* shape : pattern->listInnerShape)
        if (shape)
            AddThickLineRegions(block, Mat3Multiply(t, shape->GetLocalMatrix()), shape);
    AddExtraPolylines(block, sr, pattern);

    if (options.boundingBox == 2) {
        // The bounds are in world coordinates and grow by 5 units on each side before scaling.
        // MakeBoundingBox applies t, which contains the world matrix, so the two corners are first
        // taken back through its inverse. Bounds from (10, 20) to (110, 70) give the world corners
        // (5, 15) and (115, 75).
        const BoundingRectangle bounds = pattern->GetBoundingRectangle();
        const mat3 inverse = pattern->GetInverseWorldMatrix();
        const vec2 c1 = Apply(inverse, vec2(bounds.GetMin().x - 5.0f, bounds.GetMin().y - 5.0f));
        const vec2 c2 = Apply(inverse, vec2(bounds.GetMax().x + 5.0f, bounds.GetMax().y + 5.0f));
        DXFExportPolyline box;
        MakeBoundingBox(box, t, c1, c2);
        box.layer = 8;
        block.taggedLines.push_back(std::move(box));
    }

    // The grain line lies in the pattern's frame.
    block.grainLine = {Apply(t, pattern->grainLine.v2Start), Apply(t, pattern->grainLine.v2End)};
    block.textAnchor = Apply(sr, pattern->GetBoundingBoxCenter());
    blocks.push_back(std::move(block));
}

// Joins the valid bounds of all patterns in world coordinates, adds a margin and stores the box as
// the outline of a block without a pattern or size name.
void DXFWriter::MakeBoundingBoxBlock(std::vector<DXFExportBlock>& blocks, const PatternList& patterns)
{
    bool any = false;
    vec2 minimum(0.0f, 0.0f);
    vec2 maximum(0.0f, 0.0f);
    for (Shape2D* shape : patterns) {
        if (!shape)
            continue;
        shape->RefreshBounds(true, false);
        const BoundingRectangle& bounds = shape->GetBounds();
        if (!bounds.IsValid())
            continue;
        // The first valid bounds start the union, so the initial (0, 0) does not stretch the box
        // towards the origin. If no bounds are valid, both corners stay at the origin and only the
        // margin gives the box its extent.
        if (!any) {
            minimum = bounds.GetMin();
            maximum = bounds.GetMax();
            any = true;
        } else {
            minimum = vec2(std::min(minimum.x, bounds.GetMin().x), std::min(minimum.y, bounds.GetMin().y));
            maximum = vec2(std::max(maximum.x, bounds.GetMax().x), std::max(maximum.y, bounds.GetMax().y));
        }
    }

    auto nameTaken = [&patterns](const QString& name) {
        for (Shape2D* shape : patterns)
            if (shape && shape->GetName() == name)
                return true;
        return false;
    };
    QString name = QStringLiteral("BoundingBox");
    // A pattern may itself be called "BoundingBox"; a suffix from 0 to 999 is then drawn again
    // until no pattern bears the name.
    while (nameTaken(name))
        name = QStringLiteral("BoundingBox_%1").arg(QRandomGenerator::global()->bounded(1000));

    DXFExportBlock block;
    block.blockName = name;
    block.pieceName = name;
    block.outline.layer = options.swapCuttingAndSewingLine ? 14 : 1;
    // The margin is added before scaling: bounds from (0, 0) to (100, 50) give a box from (-15,
    // -15) to (115, 65), which the scale then enlarges or shrinks as a whole.
    const vec2 c1(minimum.x - 15.0f, minimum.y - 15.0f);
    const vec2 c2(maximum.x + 15.0f, maximum.y + 15.0f);
    MakeBoundingBox(block.outline, GetScaleRotation(), c1, c2);
    block.textAnchor = c1;
    blocks.push_back(std::move(block));
}

// The line type decides which points become vertices: type 0 gives its own points, types 1 and 3
// their samples, type 2 either of them depending on the options. Points after the first of a curve
// are also recorded as curve points, and the start of the line as a turn point. Whoever needs the
// last end point must add it, as AddShapeOutline does.
void DXFWriter::AddOutlineLine(DXFExportPolyline& polyline, Line* line, const mat3& transform, int sizeIndex)
{
    if (!line || !line->GetStartPoint())
        return;
    const unsigned int controls = line->GetCurvePointCount();
    auto addPoints = [&](bool asCurvePoints) {
        // Index 0 is the start and 1 to controls are the points between the ends. Stopping at
        // controls leaves the end point to the next line, which starts there; otherwise each
        // corner would appear twice.
        for (unsigned int i = 0; i <= controls; ++i) {
            const Point* point = line->GetPoint(i);
            if (!point)
                continue;
            const vec2 position = Apply(transform, Graded(point, sizeIndex));
            polyline.vertices.push_back(position);
            if (asCurvePoints && i > 0)
                polyline.curvePoints.push_back(position);
        }
    };
    auto addSamples = [&]() {
        const std::vector<Point*>& samples = line->GetCurvePoints();
        // Writing i + 1 < size rather than i < size - 1 matters for an empty list, where the
        // unsigned subtraction would wrap round. Five samples give vertices 0 to 3 and curve
        // points 1 to 3; the last sample is the next line's start.
        for (size_t i = 0; i + 1 < samples.size(); ++i) {
            if (!samples[i])
                continue;
            const vec2 position = Apply(transform, samples[i]->GetPosition2D());
            polyline.vertices.push_back(position);
            if (i > 0)
                polyline.curvePoints.push_back(position);
        }
    };
    switch (line->GetType()) {
    case 0: addPoints(false); break;
    // ASTM output keeps the few defining points of the curve unless the option asks for straight
    // points; in every other case the curve is flattened into its samples.
    case 2:
        if (options.format == 1 && !options.convertCurvePointsToStraightPoints)
            addPoints(true);
        else
            addSamples();
        break;
    case 1:
    case 3: addSamples(); break;
    default: break;
    }
    polyline.turnPoints.push_back(Apply(transform, Graded(line->GetStartPoint(), sizeIndex)));
}

// Collects the defining points of a line rather than its samples, whatever its type, again without
// the end point. Straight lines stop after the vertices, since they have no curve points to
// report.
void DXFWriter::AddQualityLine(DXFExportPolyline& polyline, Line* line, const mat3& transform, int sizeIndex)
{
    if (!line)
        return;
    const unsigned int controls = line->GetCurvePointCount();
    for (unsigned int i = 0; i <= controls; ++i)
        if (const Point* point = line->GetPoint(i))
            polyline.qualityVertices.push_back(Apply(transform, Graded(point, sizeIndex)));
    if (line->GetType() == 0)
        return;
    for (unsigned int i = 0; i < controls; ++i) {
        const Point* control = line->GetPoint(i + 1);
        if (!control)
            continue;
        // On type 3 lines a control closer than 0.55 to its end of the line is not reported as a
        // curve point, though it stays a vertex. The first control is measured against the start,
        // later ones against the end. With the start at (0, 0), a control at (0.3, 0.4) is 0.5
        // away and is skipped. Untransformed positions are compared, so the export scale does not
        // change the choice.
        if (line->GetType() == 3) {
            const Point* anchor = i == 0 ? line->GetStartPoint() : line->GetEndPoint();
            if (anchor && Distance(control->GetPosition2D(), anchor->GetPosition2D()) < 0.55f)
                continue;
        }
        polyline.qualityCurvePoints.push_back(Apply(transform, Graded(control, sizeIndex)));
    }
}

void DXFWriter::AddNotches(DXFExportPolyline& polyline, const std::vector<Notch*>& notches, const mat3& transform)
{
    for (const Notch* notch : notches) {
        if (!notch)
            continue;
        const NotchInfo info = notch->GetNotchInfo();
        DXFExportNotch exported;
        exported.position = Apply(transform, notch->GetPosition2D());
        exported.angle = info.fAngle;
        // The notch type number serves directly as the DXF layer and replaces the default 4.
        exported.layer = static_cast<int>(info.uiNotchType);
        polyline.notches.push_back(exported);
    }
}

// Appends all lines of the shape and then the point that AddOutlineLine leaves out. A closed
// triangle ends with 4 vertices, the last repeating the first; an open run of two straight lines
// ends with 3. A shape without lines leaves the polyline untouched, which callers detect by its
// empty vertices.
void DXFWriter::AddShapeOutline(DXFExportPolyline& polyline, Shape2D* shape, const mat3& transform, int sizeIndex)
{
    if (!shape)
        return;
    const LineList& lines = shape->GetLineList();
    if (lines.empty())
        return;
    for (Line* line : lines)
        AddOutlineLine(polyline, line, transform, sizeIndex);
    if (lines.IsClosed()) {
        if (lines.front() && lines.front()->GetStartPoint())
            polyline.vertices.push_back(Apply(transform, Graded(lines.front()->GetStartPoint(), sizeIndex)));
        polyline.open = 0;
    } else {
        if (lines.back() && lines.back()->GetEndPoint())
            polyline.vertices.push_back(Apply(transform, Graded(lines.back()->GetEndPoint(), sizeIndex)));
        polyline.open = 1;
    }
    for (Line* line : lines)
        if (line)
            AddNotches(polyline, line->GetNotches(), transform);
}

// The transform is that of the pattern's frame; the shape's local matrix is added here, so callers
// must not include it.
void DXFWriter::AddInnerShape(DXFExportBlock& block, const mat3& transform, Shape2D* shape, int sizeIndex)
{
    if (!shape)
        return;
    DXFExportPolyline polyline;
    AddShapeOutline(polyline, shape, Mat3Multiply(transform, shape->GetLocalMatrix()), sizeIndex);
    if (polyline.vertices.empty())
        return;
    if (IsLineShape(shape)) {
        polyline.layer = 8;
        block.plainLines.push_back(std::move(polyline));
    } else {
        polyline.layer = shape->IsHole() ? 11 : 8;
        block.taggedLines.push_back(std::move(polyline));
    }
}

// Turns the edges of width bands and instruction symbols into untagged polylines on layer 8. Edges
// refer to vertices by index, and runs of connected edges are gathered into one chain each.
void DXFWriter::AddThickLineRegions(DXFExportBlock& block, const mat3& transform, Shape2D* shape)
{
    if (!shape)
        return;
    for (ThickParametricLine* thick : shape->GetInstructionLines()) {
        if (!thick)
            continue;
        for (ThickRegion* region : thick->GetRegions()) {
            if (!region)
                continue;
            const ThickRegionKind kind = region->GetKind();
            if (kind != ThickRegionKind::WidthBand && kind != ThickRegionKind::InstructionSymbol)
                continue;
            const ThickRegionVertexList& vertices = region->GetVertices();
            // Reports false for a negative or too large index and for a null vertex, so that the
            // edge is skipped instead of read out of bounds.
            auto position = [&vertices](int32_t index, vec2& out) {
                if (index < 0 || size_t(index) >= vertices.size() || !vertices[size_t(index)])
                    return false;
                out = vertices[size_t(index)]->position;
                return true;
            };
            std::vector<DXFExportPolyline> chains;
            int32_t lastEnd = -1;
            for (const ThickRegionEdge* edge : region->GetEdges()) {
                vec2 start;
                vec2 end;
                if (!edge || !position(edge->startIndex, start) || !position(edge->endIndex, end))
                    continue;
                // Connection is judged by vertex index, not by position, and only against the edge
                // added last. Edges 0-1, 1-2, 5-6 therefore give two chains.
                if (chains.empty() || edge->startIndex != lastEnd)
                    chains.emplace_back();
                chains.back().vertices.push_back(Apply(transform, start));
                chains.back().vertices.push_back(Apply(transform, end));
                lastEnd = edge->endIndex;
            }
            for (DXFExportPolyline& chain : chains) {
                if (chain.vertices.empty())
                    continue;
                chain.layer = 8;
                const vec2& first = chain.vertices.front();
                const vec2& last = chain.vertices.back();
                // Exact comparison is enough, because a chain that returns to its first vertex ran
                // the same coordinates through the same transform. Edges 0-1, 1-2, 2-0 give a
                // closed chain.
                chain.open = first.x == last.x && first.y == last.y ? 0 : 1;
                block.plainLines.push_back(std::move(chain));
            }
        }
    }
}

void DXFWriter::AddExtraPolylines(DXFExportBlock& /*block*/, const mat3& /*transform*/, Pattern* /*pattern*/)
{
    // The outline stretches under outer seam allowances are not given by the
    // shapes, so no such polylines are written.
}

void DXFWriter::MakeBoundingBox(DXFExportPolyline& polyline, const mat3& transform, const vec2& c1, const vec2& c2)
{
    // The corners run round the box so that its sides do not cross, and each is transformed only
    // after the rectangle is formed, so a rotation turns the whole box. The first corner is not
    // repeated; open = 0 closes it.
    for (const vec2& corner : {c1, vec2(c2.x, c1.y), c2, vec2(c1.x, c2.y)}) {
        const vec2 position = Apply(transform, corner);
        polyline.vertices.push_back(position);
        polyline.turnPoints.push_back(position);
    }
    polyline.open = 0;
}

} // namespace Quilvane
