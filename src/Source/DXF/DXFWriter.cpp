#include "Source/DXF/DXFWriter.h"

#include <QTextStream>

namespace Quilvane {

DXFWriter::DXFWriter(PatternEditor* editor_, const DXFExportOption& options_) : editor(editor_), options(options_) {}

DXFWriter::~DXFWriter() = default;

void DXFWriter::Write(QTextStream& /*stream*/, const QString& /*path*/) {}

void DXFWriter::GetSampleSize(int& index, QString& name) const
{
    index = 0;
    name = QStringLiteral("M");
}

void DXFWriter::MakeBlock(std::vector<DXFExportBlock>& /*blocks*/, std::set<QString>& /*usedBlockNames*/,
                          Pattern* /*pattern*/, int /*sizeIndex*/, const QString& /*sizeName*/, bool /*graded*/)
{
}

void DXFWriter::MakeBoundingBoxBlock(std::vector<DXFExportBlock>& /*blocks*/, const PatternList& /*patterns*/) {}

void DXFWriter::AddOutlineLine(DXFExportPolyline& /*polyline*/, Line* /*line*/, const mat3& /*transform*/,
                               int /*sizeIndex*/)
{
}

void DXFWriter::AddQualityLine(DXFExportPolyline& /*polyline*/, Line* /*line*/, const mat3& /*transform*/,
                               int /*sizeIndex*/)
{
}

void DXFWriter::AddNotches(DXFExportPolyline& /*polyline*/, const std::vector<Notch*>& /*notches*/,
                           const mat3& /*transform*/)
{
}

void DXFWriter::AddShapeOutline(DXFExportPolyline& /*polyline*/, Shape2D* /*shape*/, const mat3& /*transform*/,
                                int /*sizeIndex*/)
{
}

void DXFWriter::AddInnerShape(DXFExportBlock& /*block*/, const mat3& /*transform*/, Shape2D* /*shape*/,
                              int /*sizeIndex*/)
{
}

void DXFWriter::AddThickLineRegions(DXFExportBlock& /*block*/, const mat3& /*transform*/, Shape2D* /*shape*/) {}

void DXFWriter::AddExtraPolylines(DXFExportBlock& /*block*/, const mat3& /*transform*/, Pattern* /*pattern*/) {}

void DXFWriter::MakeBoundingBox(DXFExportPolyline& /*polyline*/, const mat3& /*transform*/, const vec2& /*c1*/,
                                const vec2& /*c2*/)
{
}

void DXFWriter::WriteFile(QTextStream& /*stream*/, const QString& /*path*/,
                          const std::vector<DXFExportBlock>& /*blocks*/)
{
}

void DXFWriter::WriteHeader(QTextStream& /*stream*/) {}

void DXFWriter::WritePolyline(QTextStream& /*stream*/, int /*layer*/, const std::vector<vec2>& /*vertices*/,
                              int /*closed*/, int /*tag*/)
{
}

void DXFWriter::WritePolylineWithPoints(QTextStream& /*stream*/, const DXFExportPolyline& /*polyline*/, int /*tag*/) {}

void DXFWriter::WritePoints(QTextStream& /*stream*/, int /*layer*/, const std::vector<vec2>& /*points*/) {}

void DXFWriter::WriteNotches(QTextStream& /*stream*/, const std::vector<DXFExportNotch>& /*notches*/) {}

void DXFWriter::WriteGrainLine(QTextStream& /*stream*/, const std::vector<vec2>& /*grainLine*/) {}

void DXFWriter::WriteBlockText(QTextStream& /*stream*/, const QString& /*text*/, const vec2& /*position*/) {}

void DXFWriter::WriteText(QTextStream& /*stream*/, const QString& /*text*/, const vec2& /*position*/) {}

void DXFWriter::WriteGroup(QTextStream& /*stream*/, int /*code*/, const QString& /*value*/) {}

void DXFWriter::WriteGroup(QTextStream& /*stream*/, int /*code*/, int /*value*/) {}

void DXFWriter::WriteGroup(QTextStream& /*stream*/, int /*code*/, double /*value*/) {}

mat3 DXFWriter::GetScaleRotation() const
{
    return mat3();
}

} // namespace Quilvane
