#pragma once

#include <set>
#include <vector>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/DXF/DXFExportOption.h"

class QTextStream;

namespace Quilvane {

class Line;
class Notch;
class Pattern;
class PatternEditor;
class PatternList;
class Shape2D;

struct DXFExportNotch {
    vec2 position{0.0f, 0.0f};
    // Degrees; scale and rotation leave it unchanged.
    float angle = 0.0f;
    int layer = 4;
};

// One polyline to write with the points that belong to it.
struct DXFExportPolyline {
    // 1: open; internal polylines are written with group 70 = 1 − open.
    int open = 0;
    int layer = 8;
    std::vector<vec2> vertices;
    // POINT entities on layer 3.
    std::vector<vec2> curvePoints;
    // POINT entities on layer 2.
    std::vector<vec2> turnPoints;
    std::vector<DXFExportNotch> notches;
    std::vector<vec2> spare;
    // ASTM only: the layer-84 quality validation outline.
    std::vector<vec2> qualityVertices;
    std::vector<vec2> qualityCurvePoints;
};

// One piece in one size.
struct DXFExportBlock {
    // Layer 1, or 14 when the lines are swapped.
    DXFExportPolyline outline;
    // Not owned; null for the bounding-box block.
    Pattern* pattern = nullptr;
    // Unique within the file.
    QString blockName;
    QString pieceName;
    QString sizeName;
    // Group 250 = 1.
    std::vector<DXFExportPolyline> taggedLines;
    // Group 250 = 0.
    std::vector<DXFExportPolyline> plainLines;
    std::vector<vec2> grainLine;
    // POINT entities on layer 13.
    std::vector<vec2> drillHoles;
    vec2 textAnchor{0.0f, 0.0f};
};

// Writes the editor's patterns as a DXF file in the AAMA or ASTM
// conventions: one BLOCK per piece and size (graded pieces once per size of
// the chosen grading rule table), an INSERT per block and the closing style
// texts. Lines end in CR LF and reals use the C locale. Points of a
// pattern's own frame are written as S·R·W·p (scale, rotation, the pattern's
// world matrix); points in world coordinates as S·R·p.
class DXFWriter {
public:
    // The editor must not be null.
    DXFWriter(PatternEditor* editor, const DXFExportOption& options);
    virtual ~DXFWriter();
    DXFWriter(const DXFWriter&) = delete;
    DXFWriter& operator=(const DXFWriter&) = delete;

    // Collects the patterns, builds the blocks and writes the whole file;
    // nothing at all when no pattern is selected.
    void Write(QTextStream& stream, const QString& path);
    // The default size of the option's table, or 0 and "M" without one.
    void GetSampleSize(int& index, QString& name) const;
    const DXFExportOption& GetOptions() const { return options; }

    void MakeBlock(std::vector<DXFExportBlock>& blocks, std::set<QString>& usedBlockNames, Pattern* pattern,
                   int sizeIndex, const QString& sizeName, bool graded);
    // The single box around the selected patterns, first in the file.
    void MakeBoundingBoxBlock(std::vector<DXFExportBlock>& blocks, const PatternList& patterns);
    // The line without its end point, so that consecutive lines join.
    void AddOutlineLine(DXFExportPolyline& polyline, Line* line, const mat3& transform, int sizeIndex);
    void AddQualityLine(DXFExportPolyline& polyline, Line* line, const mat3& transform, int sizeIndex);
    void AddNotches(DXFExportPolyline& polyline, const std::vector<Notch*>& notches, const mat3& transform);
    void AddShapeOutline(DXFExportPolyline& polyline, Shape2D* shape, const mat3& transform, int sizeIndex);
    void AddInnerShape(DXFExportBlock& block, const mat3& transform, Shape2D* shape, int sizeIndex);
    void AddThickLineRegions(DXFExportBlock& block, const mat3& transform, Shape2D* shape);
    void AddExtraPolylines(DXFExportBlock& block, const mat3& transform, Pattern* pattern);
    // Corners (c1), (c2.x, c1.y), (c2), (c1.x, c2.y) as vertices and turn
    // points; closed.
    void MakeBoundingBox(DXFExportPolyline& polyline, const mat3& transform, const vec2& c1, const vec2& c2);

    void WriteFile(QTextStream& stream, const QString& path, const std::vector<DXFExportBlock>& blocks);
    void WriteHeader(QTextStream& stream);
    void WritePolyline(QTextStream& stream, int layer, const std::vector<vec2>& vertices, int closed, int tag);
    void WritePolylineWithPoints(QTextStream& stream, const DXFExportPolyline& polyline, int tag);
    void WritePoints(QTextStream& stream, int layer, const std::vector<vec2>& points);
    void WriteNotches(QTextStream& stream, const std::vector<DXFExportNotch>& notches);
    void WriteGrainLine(QTextStream& stream, const std::vector<vec2>& grainLine);
    void WriteBlockText(QTextStream& stream, const QString& text, const vec2& position);
    void WriteText(QTextStream& stream, const QString& text, const vec2& position);
    // "  %d" then the value: as local 8-bit text, "%d", or "%f".
    static void WriteGroup(QTextStream& stream, int code, const QString& value);
    static void WriteGroup(QTextStream& stream, int code, int value);
    static void WriteGroup(QTextStream& stream, int code, double value);

private:
    // S·R: the option's scale and rotation.
    mat3 GetScaleRotation() const;

    PatternEditor* editor = nullptr;
    DXFExportOption options;
};

} // namespace Quilvane
