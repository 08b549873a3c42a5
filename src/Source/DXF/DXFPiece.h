#pragma once

#include <vector>

#include <QString>

#include "Source/DXF/DXFBlock.h"

namespace Quilvane {

class GradingRuleTable;

// One pattern piece in all its sizes: one block per size in file order, the
// base (sample) size, and whether the sizes correspond vertex by vertex.
// File content never trips an assertion here: counts that differ between
// sizes leave those sizes ungraded and the reductions on the base alone.
class DXFPiece {
public:
    DXFPiece() = default;
    explicit DXFPiece(const QString& name);

    QString GetName() const { return name; }
    void SetName(const QString& value) { name = value; }
    std::vector<DXFBlock>& GetBlocks() { return blocks; }
    const std::vector<DXFBlock>& GetBlocks() const { return blocks; }
    // 0 while none was chosen.
    int GetBaseSizeIndex() const { return baseSizeIndex < 0 ? 0 : baseSizeIndex; }
    bool IsGradedByTable() const { return gradedByTable; }
    bool AreBoundariesConsistent() const { return boundariesConsistent; }
    bool AreInternalLinesConsistent() const { return internalLinesConsistent; }

    // The block's size is empty or no block of the piece has it (ignoring
    // case).
    bool AcceptsBlock(const DXFBlock& block) const;
    // For a file that carries each size as a block: the base block's
    // vertices get one position per corresponding block.
    void FindBaseSize(const QString& sampleSizeName, const QString& gradeRuleTableName);
    // Whether every boundary has the base boundary's vertex count; sets
    // both consistency flags.
    bool CheckConsistency();
    // PrepareLines on every block, then per block ChooseBoundary (the
    // boundary's valid flag) and SetUpInternalLines.
    void ApplyOptions(bool ownFileWithoutVersion, bool swapCuttingAndSewingLine, bool importAllDrawCurvePoints);
    // Thinning of the base block (and of the other sizes alike when they
    // correspond), then the boundary check of every valid block.
    void Finish();
    // A single-block piece graded by the table's rules. False with a log
    // line, changing nothing, for a piece of another block count.
    bool UseGradingTable(const GradingRuleTable* table, const QString& tableName);

    void ReduceBoundary(int row);
    void ReduceInternalLines(int row);
    // One mark per vertex (true: drop); only runs of turn points are
    // thinned (0.55 mm).
    static std::vector<bool> MarkCloseVertices(const std::vector<DXFPoint>& vertices);

private:
    QString name;
    std::vector<DXFBlock> blocks;
    int baseSizeIndex = -1;
    bool boundariesConsistent = true;
    bool internalLinesConsistent = true;
    bool gradedByTable = false;
};

} // namespace Quilvane
