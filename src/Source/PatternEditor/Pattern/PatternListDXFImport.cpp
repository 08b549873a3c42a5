// Patterns from the pieces of a DXF file, and their refresh from it.
#include <cmath>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/DXF/DXFLoader.h"
#include "Source/DXF/GradingRuleTable.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/DXFPieceOutline.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/UnRe/UndoPatternAndShape.h"

namespace Quilvane {

namespace {

// Above this summed outline area (square millimetres) the file's unit is
// taken to be wrong.
constexpr float kLargestTotalArea = 4.0e8f;
constexpr unsigned int kPatternsPerRow = 5;

QString Translated(const char* text)
{
    // Qt looks the text up under the context "PatternList" and returns it unchanged when no
    // translation is found, so the context must match the one in the translation files.
    return QCoreApplication::translate("PatternList", text);
}

void SetProgressValue(int value)
{
    Library::GetInstance()->SetProgressValue(value);
}

// The block a piece's pattern is made from: the only one, or the base size's.
const DXFBlock* PatternBlockOf(const DXFPiece& piece)
{
    const std::vector<DXFBlock>& blocks = piece.GetBlocks();
    if (blocks.empty())
        return nullptr;
    if (blocks.size() == 1)
        return &blocks.front();
    // A negative index turns into a huge size_t, fails the range check and falls back to the first
    // block, as an index past the end does. The pointer returned points into the piece's own
    // vector.
    const size_t base = static_cast<size_t>(piece.GetBaseSizeIndex());
    return base < blocks.size() ? &blocks[base] : &blocks.front();
}

// The template of an outline; null under three points.
Pattern* MakeTemplate(const DXFShapePoints& points, unsigned int defaultSize)
{
    // The caller owns the template returned; both callers hold it in a unique_ptr.
    if (points.positions.size() < 3)
        return nullptr;
    if (points.HasSizes())
        return new Pattern(points.positions, points.kinds, points.sizePositions, defaultSize);
    return new Pattern(points.positions, points.kinds);
}

// The four corners of the outline's bounding box, an axis of no extent
// widened by 1.
std::vector<vec2> BoundingCorners(const std::vector<vec2>& positions)
{
    // Needs at least one point. CreatePatterns calls this only after MakeTemplate has succeeded,
    // which means three or more.
    vec2 low = positions.front();
    vec2 high = positions.front();
    for (const vec2& p : positions) {
        low = vec2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = vec2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    // A vertical line at x = 5 would give a rectangle without area; this makes it run from 5 to 6.
    if (high.x - low.x <= 1e-5f)
        high.x += 1.0f;
    if (high.y - low.y <= 1e-5f)
        high.y += 1.0f;
    return {low, vec2(high.x, low.y), high, vec2(low.x, high.y)};
}

void RefreshPlaced(Shape2D* pattern)
{
    pattern->RefreshBounds(true, false);
}

vec2 CentreOf(const Shape2D* pattern)
{
    return pattern->GetBounds().GetCenter();
}

// An outline record from points and kinds: the corners, and between two of
// them the curve through the points of other kinds.
ShapeOutline OutlineFromPoints(const DXFShapePoints& points)
{
    ShapeOutline outline;
    outline.closed = points.closed;
    for (size_t i = 0; i < points.positions.size(); ++i) {
        // Kind 0 is a corner. The first point counts as one whatever its kind, so that a segment
        // exists for later curve points to join. Kinds 0, 2, 2, 0 give two corners: the first
        // segment has type 2 and two control points, the second stays empty.
        if (points.kinds[i] == 0 || outline.points.empty()) {
            outline.points.push_back(points.positions[i]);
            outline.segments.push_back({});
        } else {
            ShapeOutlineSegment& segment = outline.segments.back();
            segment.type = points.kinds[i];
            segment.controlPoints.push_back(points.positions[i]);
        }
    }
    // There is one segment per corner, so the last would run back to the first corner. An open
    // outline has no such side, and its type becomes -1.
    if (!outline.closed && !outline.segments.empty())
        outline.segments.back().type = -1;
    return outline;
}

// The block's outline as segments between its turn points.
ShapeOutline BoundaryOutline(const DXFBlock& block)
{
    const std::vector<std::vector<DXFLineSegment>> lines = block.CollectLineSegments();
    // Without line segments the outline is built from the raw boundary points instead, and then
    // keeps their open or closed state.
    if (lines.empty() || lines.front().empty())
        return OutlineFromPoints(TakeDXFOutlinePoints(block.boundary));
    ShapeOutline outline;
    outline.closed = true;
    for (const DXFLineSegment& segment : lines.front()) {
        outline.points.push_back(segment.start);
        ShapeOutlineSegment entry;
        entry.type = segment.curvePoints.empty() ? 0 : 2;
        entry.controlPoints = segment.curvePoints;
        outline.segments.push_back(entry);
    }
    return outline;
}

// Makes at most one pattern per piece and adds an insert position for each one made, in the same
// order. Skipped pieces add neither, so a true result can still mean that no pattern was made;
// ImportDXF checks for that itself.
bool CreatePatterns(PatternList& list, PatternEditor* editor, DXFLoader& loader, std::vector<vec2>& positions,
                    const GradingRuleTable* table)
{
    std::vector<DXFPiece>& pieces = loader.GetPieces();
    const bool baselines = pieces.empty() || loader.HasNoBoundary();
    if (baselines)
        ShowMessageBox(Translated("This software supports DXF-AAMA or DXF-ASTM file formats only. As the loaded "
                                  "Pattern file is not in DXF-AAMA or DXF-ASTM format, all lines will be converted "
                                  "to Baselines."));
    if (pieces.empty())
        return false;
    SetProgressValue(60);
    // Whole-number division: 7 pieces give steps of 4 and end at 88, while more than 30 give 0 and
    // hold the bar at 60 until the final 90.
    const int step = 30 / static_cast<int>(pieces.size());
    const QString path = loader.GetFilePath();
    const bool ownOrAutoTrace = loader.IsOwnProductFile() || loader.IsAutoTrace();
    // Runs on through all pieces: CreateImportedPattern takes it by reference and advances it for
    // each line, so it must not be reset per piece.
    int lineIndex = 1;
    for (size_t k = 0; k < pieces.size(); ++k) {
        SetProgressValue(60 + static_cast<int>(k + 1) * step);
        const DXFPiece& piece = pieces[k];
        const DXFBlock* block = PatternBlockOf(piece);
        if (!block)
            continue;
        const DXFShapePoints points = TakeDXFOutlinePoints(block->boundary);
        // With several blocks the piece's own base size is the default. A single block takes the
        // table's default instead, or 0 when there is no table or its index is negative.
        const unsigned int defaultSize =
            piece.GetBlocks().size() > 1
                ? static_cast<unsigned int>(piece.GetBaseSizeIndex())
                : static_cast<unsigned int>(table ? std::max(0, table->GetDefaultSizeIndex()) : 0);
        std::unique_ptr<Pattern> made(MakeTemplate(points, defaultSize));
        if (!made)
            continue;
        const int shapeIndex = static_cast<int>(k);
        Pattern* pattern = nullptr;
        // The template becomes the pattern's outline only if the file has boundaries and both the
        // block's boundary and the outline made from it are valid. Otherwise a bounding rectangle
        // stands in for it.
        if (baselines || !block->boundary.IsValid() || !made->IsOutlineValid(false, false)) {
            // The piece's own lines stay with it as a baseline on a
            // rectangle that can be simulated.
            Pattern rectangle(BoundingCorners(points.positions));
            pattern = list.CreateImportedPattern(editor, rectangle, *block, path, shapeIndex, lineIndex);
            if (pattern) {
                auto* baseline =
                    new DummyShape2D(points.positions, points.kinds, pattern, DummyPlain, points.closed, false);
                baseline->ApplyKindColour();
                // The first index past the block's internal lines, so the baseline's origin can't
                // be confused with theirs: with three lines, 0 to 2, it is 3.
                const int baseIndex = static_cast<int>(block->internalLines.size());
                for (Line* line : baseline->GetLineList()) {
                    if (line)
                        line->SetElementOrigin(ElementOrigin(path, baseIndex, lineIndex, false, false));
                    ++lineIndex;
                }
                pattern->listDummyShape.push_back(baseline);
            }
        } else {
            pattern = list.CreateImportedPattern(editor, *made, *block, path, shapeIndex, lineIndex);
        }
        if (!pattern)
            continue;
        pattern->ImportDXFPiece(piece, *block, path, lineIndex, ownOrAutoTrace, loader.IsAutoTrace());
        // Must stay paired with the pattern just made, since ImportDXF matches positions to
        // patterns by index.
        positions.push_back(block->insertPosition);
    }
    SetProgressValue(90);
    return true;
}

} // namespace

bool PatternList::ImportDXF(PatternEditor* editor, DXFLoader& loader, GradingRuleTable*& table, unsigned int startIndex)
{
    // Comes first because CreatePatterns reads the table's default size. The table may therefore
    // be set even when the import then returns false.
    LoadDXFGradingRuleTable(loader, table);
    if (loader.GetTotalOutlineArea() > kLargestTotalArea) {
        ShowMessageBox(Translated("Pattern size is extremely large. Please confirm the Pattern scale or units."));
        return false;
    }
    std::vector<vec2> positions;
    if (!CreatePatterns(*this, editor, loader, positions, table))
        return false;
    // The new patterns are taken to be those from startIndex to the end of the list. If there are
    // none, the import counts as failed.
    const size_t first = std::min<size_t>(startIndex, size());
    if (first == size())
        return false;
    // Rows replace the file's own insert positions, which go unused here.
    if (loader.IsAutoDistribute()) {
        LayoutInRows(static_cast<unsigned int>(first), kPatternsPerRow);
    } else if (positions.size() == size() - first) {
        // Equal counts let position 0 go to the pattern at first, position 1 to the next, and so
        // on. With unequal counts this index would run out of range or give patterns the wrong
        // place.
        for (size_t i = first; i < size(); ++i) {
            (*this)[i]->TranslateByWorldOffset(positions[i - first]);
            RefreshPlaced((*this)[i]);
        }
    } else {
        qCWarning(lcModel, "DXF import: %zu positions for %zu patterns; the patterns stay where they were made",
                  positions.size(), size() - first);
    }
    const float rotation = loader.GetRotation();
    // Rotation follows placement and turns each pattern about its own centre, so the layout of the
    // centres is kept. A value of NaN or infinity is ignored.
    if (rotation != 0.0f && std::isfinite(rotation)) {
        for (size_t i = first; i < size(); ++i) {
            Shape2D* pattern = (*this)[i];
            // CentreOf reads the stored bounds, so they are refreshed before the turn as well as
            // after it.
            RefreshPlaced(pattern);
            pattern->RotateAboutPoint(rotation, CentreOf(pattern));
            RefreshPlaced(pattern);
        }
    }
    return true;
}

bool PatternList::CreatePatternsFromPieces(PatternEditor* editor, DXFLoader& loader, std::vector<vec2>& positions)
{
    // With no table, a piece with a single block gets default size 0. Nothing is placed here: the
    // caller gets the insert positions and has to apply them.
    return CreatePatterns(*this, editor, loader, positions, nullptr);
}

// Copies the template, so the caller keeps its own and may free it afterwards.
Pattern* PatternList::CreateImportedPattern(PatternEditor* editor, const Pattern& templatePattern,
                                            const DXFBlock& block, const QString& path, int shapeIndex, int& lineIndex)
{
    // The copy constructor reads the source without changing it.
    auto* pattern = new Pattern(const_cast<Pattern&>(templatePattern), false, nullptr, vec2(0.0f, 0.0f),
                                vec2(0.0f, 0.0f), true, 0, false, Pattern::FabricKind{}, false, true);
    ImportedPieceInfo info;
    info.qsName = block.pieceName;
    info.qsCategory = block.category;
    info.uiQuantity = block.quantity;
    info.qsGradeRuleName = block.gradeRuleTableName;
    for (const DXFAnnotation& text : block.texts)
        info.listText.push_back({text.text, text.position.x, text.position.y});
    info.fGrainAngle = block.grainAngle;
    pattern->ApplyImportedPieceInfo(info);
    // The pattern shares its line index with its first line. Starting at 1 with four lines, the
    // pattern gets 1, the lines get 1 to 4, and 5 is left for the next user.
    pattern->SetElementOrigin(ElementOrigin(path, shapeIndex, lineIndex, false, false));
    for (Line* line : pattern->GetLineList()) {
        if (line)
            line->SetElementOrigin(ElementOrigin(path, shapeIndex, lineIndex, false, false));
        // Null entries use up a number too, so the numbering follows positions in the line list.
        ++lineIndex;
    }
    AddPattern(pattern, editor);
    return pattern;
}

void PatternList::LayoutInRows(unsigned int start, unsigned int perRow)
{
    // A perRow of 0 would make the modulo below divide by zero.
    if (start >= size() || perRow == 0)
        return;
    for (size_t i = start; i < size(); ++i) {
        Shape2D* pattern = (*this)[i];
        RefreshPlaced(pattern);
        // Centres every pattern on the origin first. The second loop relies on this, as its
        // offsets then serve directly as the new centres.
        pattern->TranslateByWorldOffset(vec2(0.0f, 0.0f) - CentreOf(pattern));
        RefreshPlaced(pattern);
    }
    float rowOffset = 0.0f;
    // The pattern at start stays at the origin and anchors the first row.
    for (size_t j = start + 1; j < size(); ++j) {
        Shape2D* pattern = (*this)[j];
        const BoundingRectangle& before = (*this)[j - 1]->GetBounds();
        const BoundingRectangle& own = pattern->GetBounds();
        // Rows break on the list index, not on the count from start: with start 3 and 5 per row,
        // patterns 3 and 4 fill the first row and 5 opens the next.
        if (j % perRow != 0) {
            // Puts the left edge against the right edge of the pattern before: a width of 40 after
            // an edge at 100 gives a centre of 120.
            pattern->TranslateByWorldOffset(vec2(own.GetWidth() * 0.5f + before.GetMax().x, rowOffset));
        } else {
            // Measured from the last pattern of the row before. With its top at 30, a pattern 60
            // high is centred at 90 and spans 60 to 120.
            rowOffset = own.GetHeight() + before.GetMax().y;
            pattern->TranslateByWorldOffset(vec2(0.0f, rowOffset));
        }
        // The next round reads these bounds as its neighbour's, so they must be up to date by
        // then.
        RefreshPlaced(pattern);
    }
}

void PatternList::RefreshFromDXF(PatternEditor* editor, DXFLoader& loader, const QString& path,
                                 std::vector<Pattern*>& added, std::vector<UndoPatternAndShape*>& snapshots,
                                 bool update)
{
    std::vector<DXFPiece>& pieces = loader.GetPieces();
    if (pieces.empty())
        return;
    SetProgressValue(60);
    const int step = 60 / static_cast<int>(pieces.size());
    int lineIndex = 1;
    int handled = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Goes through every block of a piece, where CreatePatterns uses only one.
        for (const DXFBlock& block : pieces[i].GetBlocks()) {
            SetProgressValue(30 + ++handled * step);
            if (block.boundary.GetPoints().size() <= 2)
                continue;
            const DXFShapePoints points = TakeDXFOutlinePoints(block.boundary);
            std::unique_ptr<Pattern> made(MakeTemplate(points, 0));
            // The template also serves as a check for patterns that already exist: a block with an
            // unusable outline leaves them untouched.
            if (!made || !made->IsOutlineValid(false, false))
                continue;
            Pattern* existing = nullptr;
            for (Shape2D* shape : *this) {
                auto* pattern = dynamic_cast<Pattern*>(shape);
                // Matching is by name alone, and the first pattern in list order wins.
                if (pattern && pattern->GetName() == block.pieceName) {
                    existing = pattern;
                    break;
                }
            }
            if (existing) {
                if (!update)
                    continue;
                // Taken before the shapes are replaced, so that it holds the state to go back to.
                // It is handed to the caller through snapshots.
                snapshots.push_back(new UndoPatternAndShape(existing));
                // The boundary has to be row 0; the internal lines follow in the block's order.
                std::vector<ShapeOutline> rows{BoundaryOutline(block)};
                for (const DXFPolyline& line : block.internalLines)
                    rows.push_back(OutlineFromPoints(TakeDXFShapePoints(line)));
                existing->ApplyDxfShapeRows(rows);
                // Gives the lines, as they are after the replacement, an origin in the new file,
                // with the piece's index as shape index.
                for (Line* line : existing->GetLineList()) {
                    if (line)
                        line->SetElementOrigin(ElementOrigin(path, static_cast<int>(i), lineIndex, false, false));
                    ++lineIndex;
                }
            } else {
                Pattern* pattern = CreateImportedPattern(editor, *made, block, path, static_cast<int>(i), lineIndex);
                if (!pattern)
                    continue;
                pattern->ImportDXFPiece(pieces[i], block, path, lineIndex, false, false);
                // Only new patterns are moved to the insert position; the branch for existing ones
                // makes no such move.
                pattern->TranslateByWorldOffset(block.insertPosition);
                RefreshPlaced(pattern);
                added.push_back(pattern);
            }
        }
    }
}

} // namespace Quilvane
