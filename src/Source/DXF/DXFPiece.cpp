#include "Source/DXF/DXFPiece.h"

namespace Quilvane {

DXFPiece::DXFPiece(const QString& name_) : name(name_) {}

bool DXFPiece::AcceptsBlock(const DXFBlock& /*block*/) const
{
    return false;
}

void DXFPiece::FindBaseSize(const QString& /*sampleSizeName*/, const QString& /*gradeRuleTableName*/) {}

bool DXFPiece::CheckConsistency()
{
    return false;
}

void DXFPiece::ApplyOptions(bool /*ownFileWithoutVersion*/, bool /*swapCuttingAndSewingLine*/,
                            bool /*importAllDrawCurvePoints*/)
{
}

void DXFPiece::Finish() {}

bool DXFPiece::UseGradingTable(const GradingRuleTable* /*table*/, const QString& /*tableName*/)
{
    return false;
}

void DXFPiece::ReduceBoundary(int /*row*/) {}

void DXFPiece::ReduceInternalLines(int /*row*/) {}

std::vector<bool> DXFPiece::MarkCloseVertices(const std::vector<DXFPoint>& vertices)
{
    return std::vector<bool>(vertices.size(), false);
}

} // namespace Quilvane
