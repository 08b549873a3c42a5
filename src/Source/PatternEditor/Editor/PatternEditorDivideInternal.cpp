#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include <QCoreApplication>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/ClothItems.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// One divided shape: where it is cut, as outline boundaries (boundary k
// lies before line k), and the pieces that replace it.
struct Division {
    Pattern* pattern = nullptr;
    Shape2D* shape = nullptr;
    std::vector<size_t> cuts;
    // For each piece, the line of the divided shape it starts with.
    std::vector<size_t> firstLines;
};

// The outline boundaries at which the shape is divided: for points, those
// of its selected outline points; for lines, both ends of its selected
// lines. An open outline is never cut at its ends; on a closed one the end
// boundary is the start boundary.
std::vector<size_t> CollectDivisionBoundaries(const Shape2D& shape, bool byLines)
{
    const LineList& lines = shape.GetLineList();
    const size_t n = lines.size();
    const bool closed = lines.IsClosed();
    std::set<size_t> boundaries;
    auto take = [&](size_t boundary) {
        if (closed)
            boundaries.insert(boundary % n);
        else if (boundary > 0 && boundary < n)
            boundaries.insert(boundary);
    };
    for (size_t i = 0; i < n; ++i) {
        const Line* line = lines[i];
        if (!line)
            continue;
        if (byLines) {
            if (line->IsSelected()) {
                take(i);
                take(i + 1);
            }
            continue;
        }
        if (line->GetStartPoint() && line->GetStartPoint()->IsSelected())
            take(i);
        if (line->GetEndPoint() && line->GetEndPoint()->IsSelected())
            take(i + 1);
    }
    return {boundaries.begin(), boundaries.end()};
}

// The open shape over `count` lines of the source starting at line `first`
// (wrapping round a closed outline), where the source lies: a shape built
// from positions takes them in the world and places itself in its owner.
Shape2D* BuildPiece(const Shape2D& source, Pattern* pattern, size_t first, size_t count)
{
    const LineList& lines = source.GetLineList();
    const mat3 m = source.GetWorldMatrix();
    std::vector<vec2> positions;
    std::vector<int> kinds;
    std::vector<std::vector<vec2>> sizes;
    auto add = [&](const Point* point, int kind) {
        positions.push_back(LineDetail::Map2D(m, point->GetPosition2D()));
        kinds.push_back(kind);
        std::vector<vec2> mapped;
        for (const vec2& size : point->GetSizePositions())
            mapped.push_back(LineDetail::Map2D(m, size));
        sizes.push_back(std::move(mapped));
    };
    const Line* last = nullptr;
    for (size_t k = 0; k < count; ++k) {
        const Line* line = lines[(first + k) % lines.size()];
        if (!line || !line->GetStartPoint() || !line->GetEndPoint())
            return nullptr;
        add(line->GetStartPoint(), 0);
        for (const Point* control : line->GetControlPoints())
            add(control, control->GetKind());
        last = line;
    }
    if (!last)
        return nullptr;
    add(last->GetEndPoint(), 0);
    auto* piece = new Shape2D(positions, kinds, pattern, false, false, true, sizes);
    piece->SetName(source.GetName());
    return piece;
}

// The pieces of the shape between its cuts; false (and no pieces) when a
// piece cannot be built.
bool SplitAtBoundaries(Division& division, Shape2DList& pieces)
{
    const Shape2D& shape = *division.shape;
    const size_t n = shape.GetLineList().size();
    const std::vector<size_t>& cuts = division.cuts;
    std::vector<std::pair<size_t, size_t>> runs;
    if (shape.GetLineList().IsClosed()) {
        // A closed outline opens at its first cut; each run goes to the next
        // cut round the outline.
        for (size_t i = 0; i < cuts.size(); ++i) {
            const size_t next = cuts[(i + 1) % cuts.size()];
            const size_t count = next > cuts[i] ? next - cuts[i] : n - cuts[i] + next;
            runs.emplace_back(cuts[i], count);
        }
    } else {
        size_t start = 0;
        for (size_t cut : cuts) {
            runs.emplace_back(start, cut - start);
            start = cut;
        }
        runs.emplace_back(start, n - start);
    }
    for (const auto& [first, count] : runs) {
        Shape2D* piece = count > 0 ? BuildPiece(shape, division.pattern, first, count) : nullptr;
        if (!piece) {
            for (Shape2D* built : pieces)
                delete built;
            pieces.clear();
            division.firstLines.clear();
            return false;
        }
        pieces.push_back(piece);
        division.firstLines.push_back(first);
    }
    return true;
}

bool AnyLinkedMet(Pattern* pattern, const std::vector<Pattern*>& met)
{
    std::vector<Pattern*> linked = PatternEditor::CollectLinkedPatterns(pattern);
    linked.push_back(pattern);
    return std::any_of(linked.begin(), linked.end(),
                       [&met](Pattern* p) { return std::find(met.begin(), met.end(), p) != met.end(); });
}

} // namespace

void PatternEditor::DestroyShapeLists(std::vector<Shape2DList>& lists)
{
    for (Shape2DList& list : lists) {
        for (Shape2D*& shape : list) {
            delete shape;
            shape = nullptr;
        }
        list.clear();
    }
}

bool PatternEditor::CanDivideInternal(int type)
{
    if (!HasDivisionPick(type))
        return false;
    for (Shape2D* entry : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(entry);
        if (!pattern || pattern->IsLocked())
            continue;
        for (Shape2D* shape : pattern->listInnerShape)
            if (IsDivisible(shape) && !CollectDivisionBoundaries(*shape, type == 1).empty())
                return true;
    }
    return false;
}

bool PatternEditor::HasDivisionPick(int type)
{
    // Cutting by other shapes needs the crossing geometry of outlines, which
    // shapes do not offer: only division at outline points is made.
    if (type != 0 && type != 1)
        return false;
    Shape2D* current = GetCurrentShape();
    return current && (type == 0 ? current->GetPickedPoint() != nullptr : current->GetPickedLine() != nullptr);
}

bool PatternEditor::IsDivisible(const Shape2D* shape) const
{
    // Sewing cannot follow the pieces and would go with the divided shape:
    // a sewn shape stays whole.
    return shape && !shape->IsHole() && !shape->GetLineList().empty() &&
           !GetSeamLinePairGroups().SewsAnyOf(shape->GetLineList());
}

bool PatternEditor::DivideInternalShapes(int type, UnReMultipleOperations* group)
{
    if (!HasDivisionPick(type))
        return false;
    const bool byLines = type == 1;

    std::vector<Division> divisions;
    std::vector<Shape2DList> pieceLists;
    std::vector<Pattern*> met;
    for (Shape2D* entry : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(entry);
        // A locked pattern keeps its shapes: the pieces would join it while
        // the divided shape could not leave. Linked patterns take the copies
        // of the pieces, so they are not divided again.
        if (!pattern || pattern->IsLocked() || AnyLinkedMet(pattern, met))
            continue;
        bool divided = false;
        for (Shape2D* shape : pattern->listInnerShape) {
            if (!IsDivisible(shape))
                continue;
            Division division;
            division.pattern = pattern;
            division.shape = shape;
            division.cuts = CollectDivisionBoundaries(*shape, byLines);
            if (division.cuts.empty())
                continue;
            Shape2DList pieces(false);
            if (!SplitAtBoundaries(division, pieces))
                continue;
            divisions.push_back(std::move(division));
            pieceLists.push_back(std::move(pieces));
            divided = true;
        }
        if (divided)
            met.push_back(pattern);
    }
    if (divisions.empty())
        return false;

    // The lines of the pieces that came from selected lines, picked before
    // the selection changes.
    std::vector<Line*> reselect;
    if (byLines) {
        for (size_t d = 0; d < divisions.size(); ++d) {
            const LineList& sourceLines = divisions[d].shape->GetLineList();
            for (size_t p = 0; p < pieceLists[d].size(); ++p) {
                const LineList& pieceLines = pieceLists[d][p]->GetLineList();
                for (size_t k = 0; k < pieceLines.size(); ++k) {
                    const Line* source = sourceLines[(divisions[d].firstLines[p] + k) % sourceLines.size()];
                    if (source && source->IsSelected() && pieceLines[k])
                        reselect.push_back(pieceLines[k]);
                }
            }
        }
    }

    std::unique_ptr<UnReMultipleOperations> own;
    UnReMultipleOperations* target = group;
    if (!target) {
        own = std::make_unique<UnReMultipleOperations>(
            this,
            QCoreApplication::translate("PatternEditor", byLines ? "Divide Internal Line" : "Divide Internal Point"));
        target = own.get();
    }

    // One list per pattern, in the order the patterns were met.
    PatternList patterns(false);
    std::vector<Shape2DList> perPattern;
    for (size_t d = 0; d < divisions.size(); ++d) {
        auto at = std::find(patterns.begin(), patterns.end(), static_cast<Shape2D*>(divisions[d].pattern));
        if (at == patterns.end()) {
            patterns.push_back(divisions[d].pattern);
            perPattern.emplace_back(false);
            at = patterns.end() - 1;
        }
        Shape2DList& list = perPattern[static_cast<size_t>(at - patterns.begin())];
        list.insert(list.end(), pieceLists[d].begin(), pieceLists[d].end());
    }
    AddShapes(patterns, perPattern, SeamLinePairGroupList(), false, target);
    for (Shape2DList& list : pieceLists)
        for (Shape2D* piece : list)
            piece->GetLineList().UpdateLineIndices();

    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    for (const Division& division : divisions) {
        std::vector<Shape2D*> copies;
        GetLinkedTwins<Shape2D>(division.shape, copies);
        for (Shape2D* copy : copies)
            if (copy && !copy->IsSelected())
                copy->Select();
    }
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    target->Add(std::make_unique<UnReSelection>(this, std::move(before), after));
    DeleteClothItems(ClothItems(*this), after, target);

    if (!reselect.empty()) {
        std::vector<SelectedElement> beforeLines;
        library->CollectSelectedElements(beforeLines);
        library->ClearSelection();
        for (Line* line : reselect)
            line->SelectUnlessLinkedSelected();
        std::vector<SelectedElement> afterLines;
        library->CollectSelectedElements(afterLines);
        target->Add(std::make_unique<UnReSelection>(this, std::move(beforeLines), std::move(afterLines)));
    }

    if (own) {
        if (GetPatterns().ValidateAllOutlines(true))
            AddUndo(own.release());
        else
            UndoAndDiscard(own.release());
    }
    return true;
}

} // namespace Quilvane
