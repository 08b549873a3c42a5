/*
 * Brings the sizes of one pattern piece into step and thins their outlines and internal lines.
 * FindBaseSize picks the base block, compares vertex counts and gathers the positions of matching
 * sizes on the base's vertices; the reductions then compute marks on the base and apply them to
 * the other sizes, so that vertex k stays the same vertex throughout. Two consistency flags link
 * these steps: when they are lowered, the base is thinned by itself. ApplyOptions and FindBaseSize
 * belong before Finish, which reads the valid flags, the base index and the consistency flags they
 * leave.
 */
#include "Source/DXF/DXFPiece.h"

#include "Source/DXF/DXFPointThinning.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

constexpr float kThinningTolerance = 0.55f;

} // namespace

DXFPiece::DXFPiece(const QString& name_) : name(name_) {}

// An empty size name is accepted any number of times, so one piece can hold several blocks without
// a size.
bool DXFPiece::AcceptsBlock(const DXFBlock& block) const
{
    if (block.sizeName.isEmpty())
        return true;
    for (const DXFBlock& own : blocks) {
        if (own.sizeName.compare(block.sizeName, Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

// A sample size that matches no block falls back to block 0. With an empty sample size the index
// keeps its value, at first -1; CheckConsistency then returns false and no vertex receives
// positions. A single-block piece returns early with its flags untouched, so the reductions treat
// it as consistent.
void DXFPiece::FindBaseSize(const QString& sampleSizeName, const QString& gradeRuleTableName)
{
    if (blocks.size() < 2)
        return;
    if (!sampleSizeName.isEmpty()) {
        baseSizeIndex = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i].sizeName.compare(sampleSizeName, Qt::CaseInsensitive) == 0) {
                baseSizeIndex = static_cast<int>(i);
                break;
            }
        }
    }
    boundariesConsistent = CheckConsistency();
    if (baseSizeIndex < 0 || baseSizeIndex >= static_cast<int>(blocks.size()))
        return;
    // The boundary and internal line lists are emptied because the loops below append; positions
    // from an earlier call would otherwise stay in front of the new ones.
    for (DXFBlock& block : blocks) {
        block.SetGradingRuleTableName(gradeRuleTableName);
        for (DXFPoint& point : block.boundary.GetPoints())
            point.ClearGradePositions();
        for (DXFPolyline& line : block.internalLines) {
            for (DXFPoint& point : line.GetPoints())
                point.ClearGradePositions();
        }
    }
    DXFBlock& base = blocks[static_cast<size_t>(baseSizeIndex)];
    // Positions are appended in block order, the base included. With three sizes of 40 outline
    // vertices each, every base outline vertex ends up with three positions, entry 1 being its
    // place in block 1.
    for (const DXFBlock& block : blocks) {
        const std::vector<DXFPoint>& own = block.boundary.GetPoints();
        std::vector<DXFPoint>& basePoints = base.boundary.GetPoints();
        if (own.size() == basePoints.size() && !own.empty()) {
            // The base's own entry comes from a copy, since the base is one
            // of the blocks walked.
            const std::vector<vec2> positions = block.boundary.GetPositions();
            for (size_t k = 0; k < basePoints.size(); ++k)
                basePoints[k].AddGradePosition(positions[k]);
        }
        if (block.internalLines.size() == base.internalLines.size()) {
            for (size_t j = 0; j < base.internalLines.size(); ++j) {
                std::vector<DXFPoint>& baseLine = base.internalLines[j].GetPoints();
                const std::vector<vec2> positions = block.internalLines[j].GetPositions();
                // Compared line by line, so one line that differs in this size does not keep its
                // other lines from being graded.
                if (positions.size() != baseLine.size())
                    continue;
                for (size_t m = 0; m < baseLine.size(); ++m)
                    baseLine[m].AddGradePosition(positions[m]);
            }
        }
    }
    for (const DXFBlock& block : blocks) {
        const std::vector<vec2> positions = block.drillHoles.GetPositions();
        std::vector<DXFPoint>& baseHoles = base.drillHoles.GetPoints();
        if (positions.size() != baseHoles.size() || positions.empty())
            continue;
        for (size_t l = 0; l < baseHoles.size(); ++l)
            baseHoles[l].AddGradePosition(positions[l]);
    }
}

// Returns the boundary verdict for the caller to store, but lowers internalLinesConsistent itself
// and does not raise it again. A boundary mismatch returns at once, before the internal lines of
// that block and the later ones are compared; ReduceInternalLines needs both flags, so the outcome
// there is the same.
bool DXFPiece::CheckConsistency()
{
    if (baseSizeIndex < 0 || baseSizeIndex >= static_cast<int>(blocks.size()))
        return false;
    const DXFBlock& base = blocks[static_cast<size_t>(baseSizeIndex)];
    for (const DXFBlock& block : blocks) {
        if (block.boundary.GetPoints().size() != base.boundary.GetPoints().size())
            return false;
        if (block.internalLines.size() != base.internalLines.size())
            internalLinesConsistent = false;
        // The flag in the loop condition also guards the index: when the line counts differ it is
        // already false, and j cannot run past the base's lines.
        for (size_t j = 0; internalLinesConsistent && j < block.internalLines.size(); ++j) {
            if (block.internalLines[j].GetPoints().size() != base.internalLines[j].GetPoints().size())
                internalLinesConsistent = false;
        }
    }
    return true;
}

void DXFPiece::ApplyOptions(bool ownFileWithoutVersion, bool swapCuttingAndSewingLine, bool importAllDrawCurvePoints)
{
    for (DXFBlock& block : blocks)
        block.PrepareLines(importAllDrawCurvePoints);
    for (DXFBlock& block : blocks) {
        // This flag later decides whether ReduceBoundary thins a size other than the base and
        // whether Finish checks the block.
        block.boundary.SetValid(block.ChooseBoundary(swapCuttingAndSewingLine));
        block.SetUpInternalLines(ownFileWithoutVersion);
    }
}

// Reduces first and checks the boundaries afterwards, because thinning changes the vertices that
// CheckBoundary judges. A boundary already marked invalid is not checked again and stays invalid.
void DXFPiece::Finish()
{
    if (blocks.empty())
        return;
    // An index that names no block means row 0: both the initial -1 and, in a one-block piece, a
    // table size index such as 3.
    const int row = baseSizeIndex < 0 || baseSizeIndex >= static_cast<int>(blocks.size()) ? 0 : baseSizeIndex;
    ReduceBoundary(row);
    ReduceInternalLines(row);
    for (DXFBlock& block : blocks) {
        if (block.boundary.IsValid())
            block.boundary.SetValid(block.CheckBoundary());
    }
}

bool DXFPiece::UseGradingTable(const GradingRuleTable* table, const QString& tableName)
{
    if (table == nullptr)
        return false;
    if (blocks.size() != 1) {
        qCWarning(lcModel, "DXF piece %s: %d blocks cannot take the grading table's rules; left ungraded",
                  qUtf8Printable(name), static_cast<int>(blocks.size()));
        return false;
    }
    gradedByTable = true;
    // From here on the index counts the table's sizes, not the blocks, so it may lie beyond the
    // single block; code that indexes blocks with it must check the range, as Finish does.
    baseSizeIndex = table->GetDefaultSizeIndex();
    blocks.front().ApplyGradingTable(*table);
    blocks.front().SetGradingRuleTableName(tableName);
    return true;
}

// Works in two passes: close turn points go first, then the curve runs of what is left. The second
// mask is numbered by the already reduced outline, so each size must have taken the first removal
// before it can take the second.
void DXFPiece::ReduceBoundary(int row)
{
    if (row < 0 || row >= static_cast<int>(blocks.size()))
        return;
    DXFBlock& base = blocks[static_cast<size_t>(row)];
    const std::vector<bool> mask = MarkCloseVertices(base.boundary.GetPoints());
    auto removeEverywhere = [this, &base](const std::vector<bool>& marks) {
        if (!boundariesConsistent) {
            base.boundary.RemoveMarked(marks);
            return;
        }
        for (DXFBlock& block : blocks) {
            // The base is thinned even when its boundary is invalid, since the next pass reads its
            // points and its numbering.
            if (&block == &base || block.boundary.IsValid())
                block.boundary.RemoveMarked(marks);
        }
    };
    removeEverywhere(mask);

    std::vector<DXFPoint> kept;
    std::vector<bool> dropMask;
    ThinDXFCurveRuns(base.boundary.GetPoints(), kept, dropMask, true, kThinningTolerance, false);
    // The base takes the kept list instead of the mask because that list also carries the
    // reclassified kinds; the other outlines receive just the removals.
    base.boundary.GetPoints() = kept;
    if (boundariesConsistent) {
        for (DXFBlock& block : blocks) {
            // The mask is empty when the base outline has no vertices; there is nothing to follow
            // then, hence no warning.
            if (&block != &base && block.boundary.IsValid() && !block.boundary.RemoveMarked(dropMask) &&
                !dropMask.empty())
                qCWarning(lcModel, "DXF piece %s: size %s does not follow the base outline's thinning",
                          qUtf8Printable(name), qUtf8Printable(block.sizeName));
        }
    }
}

// Runs the same two passes as ReduceBoundary, line by line. In each pass a line is thinned either
// in all sizes or in the base alone, so the sizes that still correspond do not drift apart
// halfway.
void DXFPiece::ReduceInternalLines(int row)
{
    if (row < 0 || row >= static_cast<int>(blocks.size()))
        return;
    DXFBlock& base = blocks[static_cast<size_t>(row)];
    const bool bothConsistent = boundariesConsistent && internalLinesConsistent;
    // Counts come from the file: a block whose lines do not match is left
    // as it is rather than trusted.
    auto lineOf = [](DXFBlock& block, size_t j, size_t length) -> DXFPolyline* {
        if (j >= block.internalLines.size() || block.internalLines[j].GetPoints().size() != length)
            return nullptr;
        return &block.internalLines[j];
    };
    for (size_t j = 0; j < base.internalLines.size(); ++j) {
        const std::vector<bool> mask = MarkCloseVertices(base.internalLines[j].GetPoints());
        if (!bothConsistent) {
            base.internalLines[j].RemoveMarked(mask);
            continue;
        }
        // The targets are gathered in full before anything is removed; a mismatch found in the
        // last size must not leave the earlier ones already thinned.
        std::vector<DXFPolyline*> targets;
        bool matching = true;
        for (DXFBlock& block : blocks) {
            DXFPolyline* line = lineOf(block, j, mask.size());
            matching = matching && line != nullptr;
            targets.push_back(line);
        }
        if (!matching) {
            qCWarning(lcModel, "DXF piece %s: internal line %d differs between sizes; thinned in the base size only",
                      qUtf8Printable(name), static_cast<int>(j));
            base.internalLines[j].RemoveMarked(mask);
            continue;
        }
        for (DXFPolyline* line : targets)
            line->RemoveMarked(mask);
    }
    for (size_t j = 0; j < base.internalLines.size(); ++j) {
        DXFPolyline& baseLine = base.internalLines[j];
        // Taken before the base line is replaced: the other sizes still have this count, and
        // lineOf compares against it.
        const size_t before = baseLine.GetPoints().size();
        std::vector<DXFPoint> kept;
        std::vector<bool> dropMask;
        ThinDXFCurveRuns(baseLine.GetPoints(), kept, dropMask, false, kThinningTolerance, false);
        baseLine.GetPoints() = kept;
        if (!bothConsistent)
            continue;
        std::vector<DXFPolyline*> targets;
        bool matching = true;
        for (DXFBlock& block : blocks) {
            if (&block == &base)
                continue;
            DXFPolyline* line = lineOf(block, j, before);
            matching = matching && line != nullptr;
            targets.push_back(line);
        }
        if (!matching) {
            qCWarning(lcModel, "DXF piece %s: internal line %d differs between sizes; thinned in the base size only",
                      qUtf8Printable(name), static_cast<int>(j));
            continue;
        }
        // b walks all blocks while t counts those other than the base, as targets was filled. With
        // base 1 of three blocks, blocks 0 and 2 use targets 0 and 1.
        for (size_t t = 0, b = 0; b < blocks.size(); ++b) {
            if (&blocks[b] == &base)
                continue;
            DXFPolyline* line = targets[t++];
            line->RemoveMarked(dropMask);
            if (!blocks[b].boundary.IsValid() || line->GetPoints().size() != kept.size())
                continue;
            // The kinds are copied so that a vertex turned into a curve point in the base is one
            // in this size too; the count check above keeps m in range.
            for (size_t m = 0; m < kept.size(); ++m)
                line->GetPoints()[m].SetKind(kept[m].GetKind());
        }
    }
}

// Collects consecutive turn points and lets MarkCloseDXFPoints judge each run; curve points are
// kept and end a run. Every vertex adds exactly one mark, in order, so the result lines up with
// the input.
std::vector<bool> DXFPiece::MarkCloseVertices(const std::vector<DXFPoint>& vertices)
{
    const size_t n = vertices.size();
    std::vector<bool> marks;
    marks.reserve(n);
    std::vector<DXFPoint> run;
    for (size_t i = 0; i < n; ++i) {
        const DXFPoint& v = vertices[i];
        if (v.GetKind() != 0) {
            run.clear();
            marks.push_back(false);
            continue;
        }
        run.push_back(v);
        const DXFPoint& next = vertices[(i + 1) % n];
        if (next.GetKind() != 0) {
            const std::vector<bool> runMarks = MarkCloseDXFPoints(run, kThinningTolerance, true);
            marks.insert(marks.end(), runMarks.begin(), runMarks.end());
            run.clear();
        } else if (i + 1 == n) {
            // The first vertex closes the last run, so that the gap across the seam is tested too;
            // its extra mark is cut off below. For corners (0,0), (100,0), (100,100) and (0,0.3),
            // the last is 0.3 from the first and is dropped, while the first stays.
            run.push_back(vertices.front());
            const std::vector<bool> runMarks = MarkCloseDXFPoints(run, kThinningTolerance, true);
            marks.insert(marks.end(), runMarks.begin(), runMarks.end() - 1);
            run.clear();
        }
    }
    // A mask of the wrong length would remove the wrong vertices, so dropping nothing is the
    // fallback.
    if (marks.size() != n)
        return std::vector<bool>(n, false);
    return marks;
}

} // namespace Quilvane
