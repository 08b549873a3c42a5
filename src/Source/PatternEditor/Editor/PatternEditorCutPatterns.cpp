// Cutting patterns in two along their selected internal lines.
#include <memory>
#include <set>
#include <vector>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineChain.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// The context is fixed so that free functions and class methods here look up their texts under the
// same name.
QString Tr(const char* text)
{
    return QCoreApplication::translate("PatternEditor", text);
}

bool HasSelectedLine(const Shape2D& shape)
{
    for (const Line* line : shape.GetLineList())
        if (line && line->IsSelected())
            return true;
    return false;
}

bool HasSelectedInternalLine(const Pattern& pattern)
{
    // A single selected line in one inner shape is enough; the shape need not be selected whole.
    std::vector<Shape2D*> inner;
    pattern.CollectInnerShapes(inner);
    for (const Shape2D* shape : inner)
        if (shape)
            for (const Line* line : shape->GetLineList())
                if (line && line->IsSelected())
                    return true;
    return false;
}

// The run's or outline's points in model coordinates; an open run ends
// with its last line's end.
TracedPolygon PointsOf(const std::vector<Line*>& lines, const Shape2D& owner, bool open)
{
    // The chain takes one matrix per line, and all lines of one owner share its world matrix.
    const LineChain chain(lines, std::vector<mat3>(lines.size(), owner.GetWorldMatrix()));
    TracedPolygon polygon;
    bool forward = true;
    for (size_t i = 0; i < chain.Size(); ++i)
        chain.AppendLinePoints(i, polygon, forward, open);
    if (open && chain.Size() > 0) {
        const size_t last = chain.Size() - 1;
        // Which end closes an open run depends on the direction of its last line: walked forward
        // it finishes at that line's end, otherwise at its start. A closed outline skips this, as
        // its last line leads back to the first point.
        polygon.points.push_back(forward ? chain.EndOf(last) : chain.StartOf(last));
        polygon.kinds.push_back(0);
    }
    // Both arrays must have the same length for the split. Missing kinds become 0, and the first
    // point is set to 0 too, so the run never opens on a curve handle.
    polygon.kinds.resize(polygon.points.size(), 0);
    if (!polygon.kinds.empty())
        polygon.kinds[0] = 0;
    return polygon;
}

} // namespace

// Codes without a text of their own, such as 2 and 12, give an empty string, and the message box
// then shows only the general sentence.
QString PatternEditor::CutFailureText(int code)
{
    switch (code) {
    case 1: return Tr("Symmetry cannot be applied to individual Patterns.");
    case 3:
    case 11: return Tr("Pattern outlines and/or holes are intersecting.");
    case 4: return Tr("The selected Internal Lines must form one continuous line.");
    case 5: return Tr("Internal Line must intersect the Pattern outline.");
    case 6: return Tr("The Internal Line cannot intersect itself.");
    case 7: return Tr("Please adjust the Cut (Internal) Line.");
    case 8:
        return Tr("Internal Lines must not overlap with the Pattern outline. If there are no overlaps, please set the "
                  "Particle Distance of the Pattern to a larger value and try again.");
    case 9: return Tr("An error occurred while attempting to unlink M:N Sewing.");
    default: return QString();
    }
}

void PatternEditor::ShowCutFailureMessage(int code)
{
    // Zero means success, so callers may pass their result on without testing it.
    if (code == 0)
        return;
    ShowMessageBox(Tr("Failed to Cut some Patterns. ") + CutFailureText(code));
}

// Returns 0 with exactly two pieces, or a failure code with pieces left empty. On success
// cutLines[k] is the index of the first line of piece k that runs along the cut; the lines from
// there to the last one are the cut.
int PatternEditor::CutPatternInTwo(Pattern& pattern, std::vector<std::unique_ptr<Pattern>>& pieces,
                                   size_t (&cutLines)[2])
{
    pieces.clear();
    cutLines[0] = cutLines[1] = 0;
    std::vector<Shape2D*> inner;
    pattern.CollectInnerShapes(inner);
    Shape2D* owner = nullptr;
    std::vector<Line*> run;
    for (Shape2D* shape : inner) {
        if (!shape)
            continue;
        bool selected = false;
        for (const Line* line : shape->GetLineList())
            selected = selected || (line && line->IsSelected());
        if (!selected)
            continue;
        // Lines of two shapes, or with a gap, are not one cut.
        if (owner || !shape->CollectSelectedLineRun(run))
            return 4;
        owner = shape;
    }
    // No shape with a selected line, or an empty run, is reported with the same code as a broken
    // line.
    if (!owner || run.empty())
        return 4;

    std::vector<Line*> outlineLines(pattern.GetLineList().begin(), pattern.GetLineList().end());
    const TracedPolygon outline = PointsOf(outlineLines, pattern, false);
    const TracedPolygon cut = PointsOf(run, *owner, true);
    std::vector<vec2> points[2];
    std::vector<int> kinds[2];
    size_t cutStart[2] = {0, 0};
    const int code = Shape2D::SplitPolygonAlongPolyline(outline.points, outline.kinds, cut.points, cut.kinds, points,
                                                        kinds, cutStart);
    if (code != 0)
        return code;
    // A piece's lines start at its points that are not curve handles.
    for (int k = 0; k < 2; ++k)
        for (size_t i = 0; i < cutStart[k] && i < kinds[k].size(); ++i)
            if (kinds[k][i] != 1 && kinds[k][i] != 3)
                ++cutLines[k];
    for (int k = 0; k < 2; ++k) {
        auto piece = std::make_unique<Pattern>(points[k], kinds[k]);
        // One bad outline rejects both pieces, since a cut with a single piece would lose part of
        // the pattern.
        if (!piece->IsOutlineValid(false, false)) {
            pieces.clear();
            return 3;
        }
        if (pattern.HasFabric())
            piece->SetFabric(pattern.GetFabric());
        // At least one line must be left for the cut. For a piece of 5 lines an index of 5 would
        // point past the end when the pieces are sewn.
        if (cutLines[k] >= piece->GetLineList().size()) {
            pieces.clear();
            return 7;
        }
        pieces.push_back(std::move(piece));
    }
    return 0;
}

bool PatternEditor::SewPiecesAlongCut(Pattern& first, Pattern& second, const size_t (&cutLines)[2],
                                      UnReMultipleOperations* record)
{
    LineList& lines0 = first.GetLineList();
    LineList& lines1 = second.GetLineList();
    // The empty tests come first in effect for size() - 1 below, which would wrap around on an
    // empty list.
    if (lines0.empty() || lines1.empty() || cutLines[0] >= lines0.size() || cutLines[1] >= lines1.size())
        return false;
    // The first piece runs the cut from its far end back, the second from
    // its near end on: the second side is walked backwards to meet it.
    const vec3 color = Library::GetInstance()->NextPaletteColor(true);
    SeamLine side0;
    SeamLine side1;
    side0.Setup(&first, color, lines0[cutLines[0]], lines0[lines0.size() - 1], 0.0f, 1.0f, true);
    side1.Setup(&second, color, lines1[lines1.size() - 1], lines1[cutLines[1]], 1.0f, 0.0f, false);
    std::unique_ptr<SeamLinePairGroup> group(
        SeamLinePairGroup::ConstructFromPair(new SeamLinePair(side0, side1), false, true));
    group->SetColor(color);
    SeamLinePairGroupList groups(false);
    // The list only borrows the group. The unique_ptr keeps it until AddSeamLines succeeds, and
    // deletes it if the call fails.
    groups.push_back(group.get());
    if (!AddSeamLines(groups, false, record))
        return false;
    // The garment holds it now.
    group.release();
    return true;
}

void PatternEditor::CarryInternalShapesToPieces(Pattern& source, Pattern* const (&pieces)[2],
                                                UnReMultipleOperations* record)
{
    // Outlines and shapes are both compared in world coordinates, so the piece's and the source's
    // own matrices do not matter.
    std::vector<vec2> outlines[2];
    for (int k = 0; k < 2; ++k) {
        std::vector<Line*> lines(pieces[k]->GetLineList().begin(), pieces[k]->GetLineList().end());
        outlines[k] = PointsOf(lines, *pieces[k], false).points;
    }
    PatternList patterns(false);
    // One list per piece, in the order of the patterns, so that lists[k] belongs to pieces[k].
    std::vector<Shape2DList> lists;
    for (int k = 0; k < 2; ++k) {
        patterns.push_back(pieces[k]);
        lists.emplace_back();
    }
    std::vector<Shape2D*> inner;
    source.CollectInnerShapes(inner);
    bool any = false;
    for (Shape2D* shape : inner) {
        // A shape with a selected line holds the cut itself, which the pieces already have as an
        // edge.
        if (!shape || shape->GetLineList().empty() || HasSelectedLine(*shape))
            continue;
        const bool closed = shape->GetLineList().IsClosed();
        std::vector<Line*> lines(shape->GetLineList().begin(), shape->GetLineList().end());
        TracedPolygon polygon = PointsOf(lines, *shape, !closed);
        for (int k = 0; k < 2; ++k) {
            // A shape goes to a piece only if all its points lie in that piece's outline. One that
            // crosses the cut fits neither and is not carried over.
            if (!Shape2D::PolygonHoldsAll(outlines[k], polygon.points))
                continue;
            lists[size_t(k)].push_back(new Shape2D(polygon.points, polygon.kinds, pieces[k], closed, false, true));
            any = true;
            // The first piece that fits takes the shape, so it cannot be added twice.
            break;
        }
    }
    if (any)
        AddShapes(patterns, lists, SeamLinePairGroupList(false), false, record);
}

std::vector<Pattern*> PatternEditor::CollectCutCandidates()
{
    std::vector<Pattern*> candidates;
    std::set<const Shape2D*> seen;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern || seen.count(pattern) || !HasSelectedInternalLine(*pattern))
            continue;
        const auto* partner = dynamic_cast<const Shape2D*>(pattern->GetPartner());
        // Only the first of two partners is listed. If both were, one symmetric pair would fail
        // twice and the reported code would turn from 1 into 12.
        if (partner && seen.count(partner))
            continue;
        seen.insert(pattern);
        candidates.push_back(pattern);
    }
    return candidates;
}

// Returns 0 if there was nothing to cut or every cut worked, and 2 if the user declined or no
// candidate could be cut. Another code means that some patterns were cut and others failed. With
// an outer record the steps join it instead of forming an undo entry of their own.
int PatternEditor::CutPatternsByInternalLines(bool bCutAndSew, bool showMessages, UnReMultipleOperations* outer)
{
    auto record = std::make_unique<UnReMultipleOperations>(this, Tr("Cut"));

    const std::vector<Pattern*> candidates = CollectCutCandidates();
    if (candidates.empty()) {
        UndoAndDiscard(record.release());
        return 0;
    }

    Library* library = Library::GetInstance();
    bool modular = false;
    for (Pattern* pattern : candidates) {
        const auto* partner = dynamic_cast<const Shape2D*>(pattern->GetPartner());
        if (GetPatternBlocks().FindBlockOfPattern(pattern) ||
            (partner && GetPatternBlocks().FindBlockOfPattern(partner))) {
            modular = true;
            break;
        }
    }
    // The question is asked only in simulation play mode; in other modes the cut goes ahead
    // without it. Any answer other than 0 counts as a refusal.
    if (modular && library->GetPlayMode() == PlayModeSimulation &&
        ShowTypedMessageBox(Tr("The Modular Template will be deleted. Would you like to proceed?"), 3) != 0) {
        if (showMessages)
            ShowCutFailureMessage(2);
        UndoAndDiscard(record.release());
        return 2;
    }

    int failure = 0;
    std::vector<Pattern*> sources;
    PatternList made(false);
    // Ties each source to its pieces and cut lines for the steps that follow once all cuts are
    // known.
    struct Cut {
        Pattern* source;
        Pattern* pieces[2];
        size_t lines[2];
    };
    std::vector<Cut> cuts;
    for (Pattern* pattern : candidates) {
        std::vector<std::unique_ptr<Pattern>> pieces;
        size_t cutLines[2] = {0, 0};
        // A symmetric pair would have to be cut on both sides and linked
        // again, which these pieces cannot be.
        const int code = pattern->GetPartner() ? 1 : CutPatternInTwo(*pattern, pieces, cutLines);
        if (code != 0) {
            // The first failure keeps its code and a second one turns it into 12, even if both are
            // alike: codes 5 and 5 give 12. The loop goes on, so one bad pattern does not stop the
            // others.
            failure = failure == 0 ? code : 12;
            continue;
        }
        sources.push_back(pattern);
        // The plain pointers are taken before the pieces are released into the list; releasing
        // does not move the objects, so they stay valid.
        cuts.push_back({pattern, {pieces[0].get(), pieces[1].get()}, {cutLines[0], cutLines[1]}});
        for (std::unique_ptr<Pattern>& piece : pieces)
            made.push_back(piece.release());
    }
    if (sources.empty()) {
        if (showMessages)
            ShowCutFailureMessage(failure);
        UndoAndDiscard(record.release());
        return 2;
    }
    // The order matters: pieces must be in the editor before shapes and seams are added to them,
    // and the sources are deleted last because their inner shapes are still read here.
    AddPatterns(made, false, record.get());
    for (const Cut& cut : cuts)
        CarryInternalShapesToPieces(*cut.source, cut.pieces, record.get());
    if (bCutAndSew)
        for (const Cut& cut : cuts)
            SewPiecesAlongCut(*cut.pieces[0], *cut.pieces[1], cut.lines, record.get());

    // Deletion works on a list of selected elements, so the sources are selected first. The old
    // selection is kept so that the change can be recorded as a step before the deletion.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    for (Pattern* source : sources)
        source->SelectUnlessLinkedSelected();
    std::vector<SelectedElement> selection;
    library->CollectSelectedElements(selection);
    // The new selection is copied, not moved, because the deletion below still needs it.
    if (!IsSameSelection(before, selection))
        record->Add(std::make_unique<UnReSelection>(this, std::move(before), selection));
    DeleteClothItems(ClothItems(*this), selection, record.get());

    // Runs after a partial success as well, so the user hears about the patterns that were not
    // cut.
    if (showMessages)
        ShowCutFailureMessage(failure);
    if (outer)
        outer->Add(std::move(record));
    else
        AddUndo(std::move(record));
    return failure;
}

void PatternEditor::CutPatternsByTracedLines(bool bCutAndSew)
{
    auto record = std::make_unique<UnReMultipleOperations>(this, QString());
    // The shapes selected whole give way to what is traced from their lines.
    std::vector<Shape2D*> replaced;
    for (Shape2D* shape : GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!pattern)
            continue;
        for (Shape2D* inner : pattern->listInnerShape)
            if (inner && inner->IsSelected())
                replaced.push_back(inner);
        for (DummyShape2D* dummy : pattern->listDummyShape)
            if (dummy && dummy->IsSelected())
                replaced.push_back(dummy);
    }
    // With nothing traced there is nothing to cut, and the record is dropped before any shape is
    // deleted.
    if (!TraceInternalShape(0, 0, 1, record.get())) {
        UndoAndDiscard(record.release());
        return;
    }
    if (!replaced.empty()) {
        Library* library = Library::GetInstance();
        std::vector<SelectedElement> traced;
        library->CollectSelectedElements(traced);
        library->ClearSelection();
        // The replaced shapes are selected in place of the traced lines just long enough to be
        // deleted.
        for (Shape2D* shape : replaced)
            shape->SelectUnlessLinkedSelected();
        std::vector<SelectedElement> selection;
        library->CollectSelectedElements(selection);
        if (!IsSameSelection(traced, selection))
            record->Add(std::make_unique<UnReSelection>(this, traced, selection));
        DeleteClothItems(ClothItems(*this), selection, record.get());
        // Whatever is still selected after the deletion is the starting point of the last
        // selection step.
        std::vector<SelectedElement> left;
        library->CollectSelectedElements(left);
        library->ClearSelection();
        // The traced lines must be selected again, since the cut finds its lines by their
        // selection.
        for (const SelectedElement& entry : traced)
            entry.ApplyToElement();
        record->Add(std::make_unique<UnReSelection>(this, std::move(left), traced));
    }
    // A result of 2 means no pattern was cut, so the trace and the deletion are given up with it.
    // Any other result, a partial failure included, keeps everything as one undo entry.
    if (CutPatternsByInternalLines(bCutAndSew, true, record.get()) == 2)
        UndoAndDiscard(record.release());
    else
        AddUndo(std::move(record));
}

} // namespace Quilvane
