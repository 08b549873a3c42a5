// Selection by a dragged rectangle (the rubber band) or a clicked polygon
// (the lasso), by edit mode.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Shape/Shape2DHelpers.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

// A click without a drag: the band picks nothing.
constexpr float kLeastBandSize = 0.1f;
// Pixels are converted to millimetres and the larger of the two limits wins in SelectByLasso: if
// 10 pixels come to 0.2 mm the closing radius is 0.55 mm, if they come to 4 mm it is 4 mm.
constexpr float kLassoClosePixels = 10.0f;
constexpr float kLassoCloseMinimum = 0.55f;
// Thick-line kinds the stitch, puckering, seam-allowance and instruction
// tools select.
constexpr int kStitchKind = 3;
constexpr int kPuckeringKind = 7;
constexpr int kSeamAllowanceKind = 13;
constexpr int kInstructionKind = 14;
// Any mode without a pass of its own: the patterns' points and lines.
constexpr uint16_t kPatternPass = 0xFFFF;

// The pick tolerance of a band: 6 pixels and 2 more for the label band.
float PickTolerance()
{
    return Editor2D::PixelsToMillimetres(6.0f) + Editor2D::PixelsToMillimetres(2.0f);
}

// The rectangle of the rubber band or the lasso polygon, in world
// coordinates.
struct Region {
    vec2 minimum{0.0f, 0.0f};
    vec2 maximum{0.0f, 0.0f};
    // Borrowed, not owned: the polygon must outlive the region. While it is set, minimum and
    // maximum are ignored by every test below.
    const Shape2D* lasso = nullptr;

    bool Contains(const vec2& world) const
    {
        // The matrix of the lasso is inverted because the polygon test expects the point in the
        // lasso's own coordinates, while callers pass world coordinates.
        if (lasso)
            return lasso->IsPointInside(ShapeDetail::Map2D(lasso->GetInverseWorldMatrix(), world));
        return world.x >= minimum.x && world.x <= maximum.x && world.y >= minimum.y && world.y <= maximum.y;
    }
    // The whole shape: its box grown by the tolerance inside the band, or
    // the shape inside the lasso.
    bool ContainsShape(const Shape2D& shape, float tolerance) const
    {
        // The tolerance counts for the band alone; a lasso has to hold the shape without any
        // allowance.
        if (lasso)
            return lasso->ContainsShape(&shape, shape.GetWorldMatrix());
        return shape.IsBoundsInsideBox(minimum, maximum, -tolerance);
    }
    // Tests the two ends and nothing between them, so a curve that bulges out of the region still
    // counts as inside. A line without a shape is refused, because there is no matrix to bring its
    // ends into world space.
    bool ContainsLine(const ParametricLine& line) const
    {
        const Shape2D* shape = line.GetShape();
        if (!shape)
            return false;
        const mat3 world = shape->GetWorldMatrix();
        return Contains(ShapeDetail::Map2D(world, line.GetStartPosition())) &&
               Contains(ShapeDetail::Map2D(world, line.GetEndPosition()));
    }
};

// The drag may run in any direction: a drag from (5, 1) to (2, 8) gives minimum (2, 1) and maximum
// (5, 8). Region::Contains relies on this order and would hold no point if the corners were
// swapped.
Region BandRegion(const vec2& a, const vec2& b)
{
    Region region;
    region.minimum = vec2(std::fmin(a.x, b.x), std::fmin(a.y, b.y));
    region.maximum = vec2(std::fmax(a.x, b.x), std::fmax(a.y, b.y));
    return region;
}

// The lasso as a region; none while no closed lasso runs.
std::optional<Region> LassoRegion(bool active, const Shape2D* lasso)
{
    // Both conditions are needed: the flag is set as soon as the lasso starts, but the polygon
    // exists only once SelectByLasso has closed it.
    if (!active || !lasso)
        return std::nullopt;
    Region region;
    region.lasso = lasso;
    return region;
}

// Flips the state whether or not the user asked for toggling. After the caller has cleared the
// selection this amounts to a plain select, so the same passes serve both cases.
void Toggle(Element* element)
{
    if (element->IsSelected())
        element->Deselect();
    else
        element->Select();
}

// The shape's outline points and lines in the region: all of them when the
// whole shape is, none when only the whole counts, else those inside (a
// line with all its points inside).
std::vector<Element*> PickInRegion(Shape2D& shape, const Region& region, bool wholeOnly, float tolerance)
{
    std::vector<Element*> out;
    // Asked once for the whole shape, since a whole hit takes every point and line without testing
    // them singly.
    const bool whole = region.ContainsShape(shape, tolerance);
    if (!whole && wholeOnly)
        return out;
    const mat3 world = shape.GetWorldMatrix();
    const auto inside = [&](const Point* point) {
        return point && region.Contains(ShapeDetail::Map2D(world, point->GetPosition2D()));
    };
    for (Point* point : shape.GetPointList()) {
        if (whole || inside(point))
            out.push_back(point);
    }
    for (Line* line : shape.GetLineList()) {
        if (!line)
            continue;
        // A curve with both ends inside but one control point outside is left out. For an empty
        // control list all_of yields true, so such a line depends on its two ends alone.
        const std::vector<Point*>& controls = line->GetControlPoints();
        if (whole || (inside(line->GetStartPoint()) && inside(line->GetEndPoint()) &&
                      std::all_of(controls.begin(), controls.end(), inside)))
            out.push_back(line);
    }
    return out;
}

// Picked points and lines toggle one by one; a marked shape keeps its
// selection.
void TogglePicked(Shape2D& shape, const std::vector<Element*>& picked)
{
    if (shape.GetMarkFlag())
        return;
    for (Element* element : picked)
        Toggle(element);
}

// The pattern's symmetric twin, or a pattern of its instance ring, is
// selected whole.
bool TwinIsWhollySelected(Shape2D* pattern)
{
    if (Shape2D* twin = GetSymmetryTwin<Shape2D>(pattern, true); twin && twin->IsWhollySelected(true))
        return true;
    std::vector<Shape2D*> ring;
    GetInstanceTwins<Shape2D>(pattern, ring);
    // The pattern itself is passed over should the ring contain it; otherwise a wholly selected
    // pattern would count as its own twin.
    return std::any_of(ring.begin(), ring.end(),
                       [&](Shape2D* member) { return member && member != pattern && member->IsWhollySelected(true); });
}

// The thick lines of a kind, on every pattern and its inner shapes, that
// lie in the region.
void CollectThickLines(const std::vector<Pattern*>& patterns, int kind, const Region& region,
                       std::vector<ParametricLine*>& out)
{
    auto take = [&](Shape2D* shape) {
        // All four lists are searched for each shape and the kind number does the choosing, so
        // callers need not know which list holds which kind.
        for (ThickParametricLineList* list : {&shape->GetDecorStitches(), &shape->GetOuterPuckering(),
                                              &shape->GetOuterSeamAllowanceLines(), &shape->GetInstructionLines()}) {
            for (ThickParametricLine* line : *list) {
                if (line && line->GetThickLineType() == kind && region.ContainsLine(*line))
                    out.push_back(line);
            }
        }
    };
    for (Pattern* pattern : patterns) {
        if (!pattern)
            continue;
        take(pattern);
        for (Shape2D* inner : pattern->listInnerShape) {
            if (inner)
                take(inner);
        }
    }
}

// The cast drops null entries and shapes that are not patterns, so the result can be used without
// null tests. The order of the list is kept and the pointers stay owned elsewhere.
std::vector<Pattern*> PatternsOf(PatternList& list)
{
    std::vector<Pattern*> out;
    for (Shape2D* shape : list) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            out.push_back(pattern);
    }
    return out;
}

// The pattern pass: points and lines of every pattern and its children.
void SelectPatternParts(PatternList& list, uint16_t mode, const Region& region, bool lasso)
{
    const float tolerance = PickTolerance();
    const bool uvGuide = mode == EditModeEditUVGuide;
    // In these two modes a pattern that is only partly inside gives no picks at all; in the others
    // its single points and lines can be caught.
    const bool wholeOnly = mode == EditModeTransformPattern || uvGuide;
    const bool printsOnly = lasso && mode == EditModeTransformGraphic;
    for (Pattern* pattern : PatternsOf(list)) {
        // Patterns of these three kinds are skipped together with their children, except in the UV
        // guide mode.
        if (!uvGuide && (pattern->IsPipingPattern() || pattern->IsZipperTeethPattern() || pattern->IsBindingPattern()))
            continue;
        // Stays true only when the pattern was switched as a whole on account of a twin; its
        // children are then left alone further down.
        bool twinRule = false;
        if (!printsOnly) {
            const std::vector<Element*> picked = PickInRegion(*pattern, region, wholeOnly, tolerance);
            if (!picked.empty() && !pattern->GetMarkFlag()) {
                // With a wholly selected twin, catching one point is enough to act on the whole
                // pattern: an unselected pattern is selected, a wholly selected one is deselected.
                // A pattern with only some parts selected falls through to the last branch.
                twinRule = mode != EditModeEditOuterSeamAllowance && TwinIsWhollySelected(pattern);
                if (twinRule && !pattern->IsSelected())
                    pattern->Select();
                else if (twinRule && pattern->IsWhollySelected(true))
                    pattern->Deselect();
                else {
                    // A partly selected pattern takes its picks one by one.
                    twinRule = false;
                    TogglePicked(*pattern, picked);
                }
            }
        }
        if (twinRule || mode == EditModeEditOuterSeamAllowance)
            continue;
        // Read after the pattern's own picks were toggled, so a pattern that became wholly
        // selected in this very pass already lets its prints be picked below.
        const bool ownWhole = pattern->IsWhollySelected(false);
        for (Transformer* child : pattern->GetChildren()) {
            auto* shape = dynamic_cast<Shape2D*>(child);
            // Buttonholes are not picked by outline here; SelectButtons catches them by their
            // anchor point instead.
            if (!shape || shape->IsButtonHole())
                continue;
            const bool print = shape->GetType() == PrintTexture::kElementType;
            // In these two modes a print can be picked only along with a wholly selected pattern,
            // so a band over part of a pattern does not catch the prints lying on it.
            if ((mode == EditModeEditPattern || mode == EditModeTransformPattern) && print && !ownWhole)
                continue;
            if (printsOnly && !print)
                continue;
            TogglePicked(*shape, PickInRegion(*shape, region, mode == EditModeTransformPattern, tolerance));
        }
    }
}

} // namespace

void PatternEditor::StartRubberBand(const vec2& point)
{
    SetBoxSelecting(true);
    // The start must be stored before SetRubberBandEnd is called, since that call hands both
    // corners to SetBoxRect and would otherwise draw from the previous band's start. Both corners
    // are equal at first, which SelectByRubberBand treats as a click.
    rubberBandStart = point;
    SetRubberBandEnd(point);
}

void PatternEditor::SetRubberBandEnd(const vec2& point)
{
    rubberBandEnd = point;
    SetBoxRect(rubberBandStart.x, rubberBandStart.y, rubberBandEnd.x, rubberBandEnd.y);
}

// Begins a new polygon with the pressed point as its first vertex and drops the one built before.
// Ghost points and ghost types are filled in step, one type for each point, and SelectByLasso
// keeps to this when it adds vertices.
void PatternEditor::StartLasso(const vec2& point)
{
    lassoActive = true;
    SetBoxSelecting(false);
    lassoShape.reset();
    ClearGhostPoints();
    ClearGhostPointTypes();
    AddGhostPointType(0);
    AddGhostPoint(point);
}

// SelectByLasso reads this at the release, so it has to be set while the press is handled. A
// double click closes a polygon of three or more vertices wherever the release falls.
void PatternEditor::SetPressWasDoubleClick(bool doubleClick)
{
    pressWasDoubleClick = doubleClick;
}

void PatternEditor::EndLasso()
{
    lassoActive = false;
    lassoShape.reset();
}

std::unique_ptr<Shape2D> PatternEditor::BuildLassoShape() const
{
    // Works on a copy, so the ghost vertices stay as they are. The vertices A, B, C, A become A,
    // B, C, while A, B, A shrinks to A, B and yields no shape.
    std::vector<vec2> points = GetGhostPoints();
    // The closing click may have left a copy of the first vertex at the end.
    while (points.size() > 1 && Vec2Distance(points.front(), points.back()) < 1e-5f)
        points.pop_back();
    if (points.size() < 3)
        return nullptr;
    return std::make_unique<Shape2D>(points, nullptr, true, false, false);
}

void PatternEditor::SelectByRubberBand(bool toggle, bool recordUndo)
{
    if (!IsRubberBandActive())
        return;
    Library* library = Library::GetInstance();
    // The snapshot has to be taken before the selection is cleared, because it is what undo goes
    // back to.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    if (!toggle)
        library->ClearSelection();
    if (Vec2Distance(rubberBandStart, rubberBandEnd) >= kLeastBandSize) {
        const uint16_t mode = static_cast<uint16_t>(GetEditMode());
        // Add Instruction Line: instruction lines first; only when the band
        // caught none do the patterns take their turn.
        if (!SelectInRegion(mode, nullptr, toggle) && mode == EditModeAddInstructionLine)
            SelectInRegion(kPatternPass, nullptr, toggle);
    }
    // Runs even when the band was too short to pick anything: without toggle the selection has
    // been cleared by then, and that change needs its undo step too.
    RecordRegionSelection(before, recordUndo);
}

// Handles one release while a lasso runs, with three possible outcomes: the release of the
// starting press is ignored, a release that closes the polygon selects with it and resets, and any
// other release adds a vertex.
void PatternEditor::SelectByLasso(const vec2& releasePosition, bool toggle, bool recordUndo)
{
    if (!lassoActive)
        return;
    // The vertices live in the current tool's ghost list.
    GetGhostTool();
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    if (!toggle && !before.empty())
        library->ClearSelection();

    const float closing = std::max(PixelsToMillimetres(kLassoClosePixels), kLassoCloseMinimum);
    const std::vector<vec2>& ghost = GetGhostPoints();
    const bool nearFirst = !ghost.empty() && Vec2Distance(releasePosition, ghost.front()) < closing;
    // The release of the press that started the lasso adds no vertex. The
    // first vertex is that press: later presses move the press point, and
    // their releases must still add theirs.
    if (ghost.size() == 1 && nearFirst)
        return;
    // Three vertices are the least that enclose an area. With two, a release near the first vertex
    // or a double click does not close the lasso but goes on to add a vertex.
    if (ghost.size() >= 3 && (nearFirst || pressWasDoubleClick)) {
        lassoShape = BuildLassoShape();
        if (lassoShape) {
            const uint16_t mode = static_cast<uint16_t>(GetEditMode());
            if (mode == EditModeEditTexture || mode == EditModeEditGrainLine) {
                // Whole patterns record their own step.
                SelectWholePatterns(false, toggle);
            } else if (mode == EditModeAddInstructionLine) {
                // Instruction lines and then the patterns, each recorded.
                SelectInRegion(mode, lassoShape.get(), toggle);
                RecordRegionSelection(before, recordUndo);
                // RecordRegionSelection may have moved the contents of this vector into an undo
                // step, so it is emptied and filled again. The new snapshot already includes the
                // instruction lines, which makes the pattern picks a separate step.
                before.clear();
                library->CollectSelectedElements(before);
                SelectInRegion(kPatternPass, lassoShape.get(), toggle);
                RecordRegionSelection(before, recordUndo);
            } else {
                SelectInRegion(mode, lassoShape.get(), toggle);
                RecordRegionSelection(before, recordUndo);
            }
        }
        Reset();
        return;
    }
    AddGhostPointType(0);
    // A release near the first vertex closes the lasso above once there are three, so the snap
    // applies with exactly two vertices. It stores the first vertex itself rather than a point
    // close to it.
    AddGhostPoint(ghost.size() >= 2 && nearFirst ? ghost.front() : releasePosition);
}

// Runs the pass that belongs to the mode, with the band's rectangle or, if one is given, the
// lasso. The result is false only in the instruction line mode when no line was caught; the other
// modes return true even if they picked nothing, so the caller's fallback to the patterns stays
// limited to that one mode.
bool PatternEditor::SelectInRegion(uint16_t mode, const Shape2D* lasso, bool toggle)
{
    Region region = BandRegion(rubberBandStart, rubberBandEnd);
    region.lasso = lasso;
    const std::vector<Pattern*> patterns = PatternsOf(GetPatterns());
    const auto toggleThickLines = [&](int kind) {
        std::vector<ParametricLine*> lines;
        CollectThickLines(patterns, kind, region, lines);
        ParametricLine::SelectLines(lines, true, false);
        return !lines.empty();
    };

    switch (mode) {
    case EditModeSeamModify:
    case EditModeSeamLineTopstitch:
    case EditModeSeamLinePuckering:
        for (SeamLinePairGroup* group : GetSeamLinePairGroups()) {
            if (!group)
                continue;
            const auto inRegion = [&](const ThickParametricLine* line) { return line && region.ContainsLine(*line); };
            const ParametricLineGroup& first = group->GetSide(0);
            const ParametricLineGroup& second = group->GetSide(1);
            // The group is flipped once however many of its lines are caught. Toggling for each
            // line would cancel itself out: two caught lines would leave the group as it was.
            if (std::any_of(first.begin(), first.end(), inRegion) ||
                std::any_of(second.begin(), second.end(), inRegion))
                Toggle(group);
        }
        return true;
    case EditModeEditTopstitch: toggleThickLines(kStitchKind); return true;
    case EditModeEditPuckering: toggleThickLines(kPuckeringKind); return true;
    case EditModeEditOuterSeamAllowance:
        toggleThickLines(kSeamAllowanceKind);
        // In this mode SelectPatternParts handles the outlines only: it applies no twin rule and
        // does not descend to the children.
        SelectPatternParts(GetPatterns(), mode, region, lasso != nullptr);
        return true;
    case EditModeTransformAnnotation: {
        toggleThickLines(kInstructionKind);
        const float tolerance = PickTolerance();
        for (Pattern* pattern : patterns) {
            for (Transformer* child : pattern->GetChildren()) {
                auto* shape = dynamic_cast<Shape2D*>(child);
                if (shape && shape->IsAnnotation() && region.ContainsShape(*shape, tolerance))
                    shape->SelectUnlessLinkedSelected();
            }
        }
        return true;
    }
    case EditModeAddInstructionLine: return toggleThickLines(kInstructionKind);
    case EditModeEditTack:
        // The pointer merely chooses the branch here. The lasso variants read the polygon from
        // lassoShape, so it must be stored there before this call; the same holds for notches and
        // buttons below.
        if (lasso)
            SelectTacksInLasso(toggle);
        else
            SelectTacksInBox(toggle);
        return true;
    case EditModeEditNotch:
        if (lasso)
            SelectNotchesInLasso(toggle);
        else
            SelectNotchesInBox(toggle);
        return true;
    case EditModeEditButton:
        if (lasso)
            SelectButtonsInLasso(toggle);
        else
            SelectButtonsInBox(toggle);
        return true;
    case EditModeTrace:
        SelectPatternParts(GetPatterns(), mode, region, lasso != nullptr);
        for (Pattern* pattern : patterns) {
            for (DummyShape2D* dummy : pattern->listDummyShape) {
                // Dummy shapes are not reached through the pattern pass, so they get their own.
                // Single points and lines of them can be caught, as the whole shape is not
                // required.
                if (dummy)
                    TogglePicked(*dummy, PickInRegion(*dummy, region, false, PickTolerance()));
            }
        }
        return true;
    default: break;
    }
    SelectPatternParts(GetPatterns(), mode, region, lasso != nullptr);
    return true;
}

// A true result from CheckSymmetryConsistency rejects the new selection: the old one is put back
// and false is returned. The list in after still holds the rejected selection then, so the caller
// must not record it.
bool PatternEditor::CollectCheckedSelection(const std::vector<SelectedElement>& before,
                                            std::vector<SelectedElement>& after)
{
    Library* library = Library::GetInstance();
    library->CollectSelectedElements(after);
    if (!CheckSymmetryConsistency())
        return true;
    library->ClearSelection();
    for (const SelectedElement& entry : before)
        entry.ApplyToElement();
    return false;
}

// The snapshot is taken by reference because it is moved into the undo step; callers must not read
// it afterwards without refilling it. An unchanged selection adds no step, as when a click clears
// a selection that was already empty.
void PatternEditor::RecordRegionSelection(std::vector<SelectedElement>& before, bool recordUndo)
{
    std::vector<SelectedElement> after;
    if (!CollectCheckedSelection(before, after))
        return;
    if (recordUndo && !IsSameSelection(before, after))
        AddUndo(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
}

void PatternEditor::SelectWholePatterns(bool byBox, bool toggle)
{
    if (!byBox && !lassoShape)
        return;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    if (!toggle)
        library->ClearSelection();
    Region region = BandRegion(rubberBandStart, rubberBandEnd);
    region.lasso = byBox ? nullptr : lassoShape.get();
    const float tolerance = PickTolerance();
    for (Shape2D* shape : GetPatterns()) {
        if (!shape || !region.ContainsShape(*shape, tolerance))
            continue;
        // The state is read before Deselect changes it. With toggle, a pattern that was selected
        // stays deselected; in every other case it is selected anew.
        const bool wasSelected = shape->IsSelected();
        shape->Deselect();
        if (!(toggle && wasSelected))
            shape->Select();
    }
    RecordRegionSelection(before, true);
}

void PatternEditor::SelectGraphicsInBox(bool toggle)
{
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    if (!toggle)
        library->ClearSelection();
    const Region region = BandRegion(rubberBandStart, rubberBandEnd);
    const float tolerance = PickTolerance();
    for (Pattern* pattern : PatternsOf(GetPatterns())) {
        for (PrintTexture* print : pattern->listPrintTexture) {
            // A print has to lie in the band as a whole; catching a part of it is not enough.
            if (!print || !region.ContainsShape(*print, tolerance))
                continue;
            if (toggle && print->IsSelected())
                print->Deselect();
            else
                print->Select();
        }
    }
    // The result is compared and recorded directly here, without the symmetry check that
    // RecordRegionSelection makes.
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    if (!IsSameSelection(before, after))
        AddUndo(std::make_unique<UnReSelection>(this, std::move(before), std::move(after)));
}

namespace {

// Every notch of the editable shapes whose world position the region holds:
// with toggle a selected one is deselected, any other selected.
void SelectNotches(PatternList& patterns, const Region& region, bool toggle)
{
    auto visit = [&](Shape2D* shape) {
        // Notch positions are relative to the shape that owns the line, so the matrix is fetched
        // anew for each visited shape, inner ones included.
        const mat3 world = shape->GetWorldMatrix();
        for (Line* line : shape->GetLineList()) {
            if (!line)
                continue;
            for (Notch* notch : line->GetNotches()) {
                if (!notch || !region.Contains(ShapeDetail::Map2D(world, notch->GetPosition2D())))
                    continue;
                if (toggle && notch->IsSelected())
                    notch->Deselect();
                else
                    notch->Select();
            }
        }
    };
    for (Shape2D* shape : patterns) {
        // A shape refused here takes its inner shapes with it, since they are collected only
        // afterwards.
        if (!shape || shape->IsTrimKind() || !shape->IsEditableShape())
            continue;
        visit(shape);
        std::vector<Shape2D*> inner;
        shape->CollectInnerShapes(inner);
        for (Shape2D* child : inner) {
            if (child)
                visit(child);
        }
    }
}

} // namespace

namespace {

// One end (0 first, 1 second) or both (2) of a tack caught: without toggle
// the tack is selected with those ends; with toggle a caught end that is
// selected leaves the selection, any other catch selects both ends.
void SelectTackEnds(Basting& tack, int32_t code, bool toggle)
{
    // Example with toggle: if the first end is selected and the second is caught, the codes differ
    // and both ends become selected. If both ends are selected and the first is caught,
    // DeselectEnd is called for the first alone.
    if (!toggle || !tack.IsSelected())
        tack.SetMode(code);
    else if (tack.GetSelectMode() == Basting::kBothEnds || tack.GetSelectMode() == code)
        tack.DeselectEnd(code);
    else
        tack.SetMode(Basting::kBothEnds);
}

void SelectTacks(std::vector<Basting*>& bastings, const Region& region, bool toggle)
{
    for (Basting* basting : bastings) {
        if (auto* tack = dynamic_cast<Tack*>(basting)) {
            for (const ParametricPointPair& pair : tack->GetPairs()) {
                // Tack points are compared as they stand, with no shape matrix applied, unlike the
                // notches above.
                const bool first = region.Contains(pair.mapParamPoint0.GetPosition2D());
                const bool second = region.Contains(pair.mapParamPoint1.GetPosition2D());
                if (first || second)
                    SelectTackEnds(*tack,
                                   first && second ? Basting::kBothEnds
                                   : first         ? Basting::kFirstEnd
                                                   : Basting::kSecondEnd,
                                   toggle);
            }
        } else if (auto* onAvatar = dynamic_cast<TackOnAvatar*>(basting)) {
            // Only the pattern side lies in the 2D window.
            for (const SolidClothParametricPointPair& pair : onAvatar->GetPairs()) {
                if (!region.Contains(pair.mapClothParamPoint.GetPosition2D()))
                    continue;
                // The pattern side of such a tack counts as its second end, so that end alone is
                // ever set or removed here.
                if (toggle && onAvatar->IsSelected())
                    onAvatar->DeselectEnd(Basting::kSecondEnd);
                else
                    onAvatar->SetMode(Basting::kSecondEnd);
            }
        }
    }
}

} // namespace

void PatternEditor::SelectTacksInBox(bool toggle)
{
    SelectTacks(GetBastings(), BandRegion(rubberBandStart, rubberBandEnd), toggle);
}

void PatternEditor::SelectTacksInLasso(bool toggle)
{
    // Without a closed polygon there is no region, and the call leaves the selection untouched.
    if (const auto region = LassoRegion(lassoActive, lassoShape.get()))
        SelectTacks(GetBastings(), *region, toggle);
}

void PatternEditor::SelectNotchesInBox(bool toggle)
{
    const Region region = BandRegion(rubberBandStart, rubberBandEnd);
    SelectNotches(GetPatterns(), region, toggle);
}

void PatternEditor::SelectNotchesInLasso(bool toggle)
{
    if (const auto region = LassoRegion(lassoActive, lassoShape.get()))
        SelectNotches(GetPatterns(), *region, toggle);
}

namespace {

// A selected instance is one whose mark is set on a selected button: once
// the element's selection was cleared, its marks are stale and go too. The
// element stays selected while any of its instances is.
void SelectButtonInstances(ButtonHead& button, const Region& region, bool toggle)
{
    // Held by reference because the marks are changed in place on the button's own areas.
    std::vector<ButtonSewingArea>& areas = button.GetSewingAreas();
    if (!button.IsSelected()) {
        for (ButtonSewingArea& area : areas)
            area.selected = false;
    }
    bool any = false;
    for (ButtonSewingArea& area : areas) {
        // A caught instance is marked without toggle and flipped with it; one that is outside, or
        // whose anchor has no pattern, keeps its mark. Those kept marks count as well: with two
        // marked instances, toggling one off leaves the button selected, and toggling both off
        // deselects it.
        if (area.center.GetPattern() && region.Contains(area.center.GetPosition2D()))
            area.selected = !(toggle && area.selected);
        any = any || area.selected;
    }
    if (any && !button.IsSelected())
        button.Select();
    else if (!any && button.IsSelected())
        button.Deselect();
}

// Buttons by their anchors, then buttonholes (one anchor each) by theirs.
void SelectButtons(PatternList& patterns, const Region& region, bool toggle)
{
    for (Shape2D* shape : patterns) {
        if (auto* button = dynamic_cast<ButtonHead*>(shape))
            SelectButtonInstances(*button, region, toggle);
    }
    for (Pattern* pattern : PatternsOf(patterns)) {
        for (PrintTexture* print : pattern->listPrintTexture) {
            auto* hole = dynamic_cast<ButtonHole*>(print);
            // Prints that are not buttonholes and buttonholes without an anchor both end up as
            // null here, so the single test below passes over them.
            const ParametricPoint* anchor = hole ? hole->GetParametricPoint() : nullptr;
            if (!anchor || !anchor->GetPattern() || !region.Contains(anchor->GetPosition2D()))
                continue;
            if (toggle && hole->IsSelected())
                hole->Deselect();
            else
                hole->Select();
        }
    }
}

} // namespace

void PatternEditor::SelectButtonsInBox(bool toggle)
{
    SelectButtons(GetPatterns(), BandRegion(rubberBandStart, rubberBandEnd), toggle);
}

void PatternEditor::SelectButtonsInLasso(bool toggle)
{
    if (const auto region = LassoRegion(lassoActive, lassoShape.get()))
        SelectButtons(GetPatterns(), *region, toggle);
}

// Selects the hovered line and then follows lines that join it end to end, in both directions and
// across shapes. It needs a picked line with both end points and otherwise does nothing.
void PatternEditor::SelectConnectedLines(Shape2D* shape)
{
    Line* hovered = shape ? shape->GetPickedLine() : nullptr;
    if (!hovered || !hovered->GetStartPoint() || !hovered->GetEndPoint())
        return;

    // Every line a trace may continue on, with its ends in world space.
    struct Candidate {
        Line* line;
        vec2 start;
        vec2 end;
    };
    std::vector<Candidate> lines;
    auto collect = [&](Shape2D* owner) {
        // Ends are compared between different shapes, each with its own matrix, so they are
        // brought into world space once here instead of in every pass.
        const mat3 world = owner->GetWorldMatrix();
        for (Line* line : owner->GetLineList()) {
            if (line && line->GetStartPoint() && line->GetEndPoint())
                lines.push_back({line, ShapeDetail::Map2D(world, line->GetStartPoint()->GetPosition2D()),
                                 ShapeDetail::Map2D(world, line->GetEndPoint()->GetPosition2D())});
        }
    };
    for (DummyShape2D* dummy : GetEditorDummyShapes())
        if (dummy)
            collect(dummy);
    for (Shape2D* pattern : GetPatterns()) {
        if (!pattern)
            continue;
        collect(pattern);
        for (Transformer* child : pattern->GetChildren())
            if (auto* inner = dynamic_cast<Shape2D*>(child))
                collect(inner);
    }

    hovered->SelectUnlessLinkedSelected();
    const mat3 world = shape->GetWorldMatrix();
    // The chain's two free ends, starting at the hovered line's own.
    vec2 ends[2] = {ShapeDetail::Map2D(world, hovered->GetEndPoint()->GetPosition2D()),
                    ShapeDetail::Map2D(world, hovered->GetStartPoint()->GetPosition2D())};
    constexpr float kJoinDistance = 1.0f;
    // One pass is not enough, as a line early in the list may only fit after a later one has moved
    // the end. Each useful pass selects at least one line, so the number of lines bounds the
    // passes, and the first pass without growth ends the search.
    for (size_t pass = 0; pass < lines.size(); ++pass) {
        bool grew = false;
        for (const Candidate& candidate : lines) {
            for (vec2& end : ends) {
                // Keeps the chain from using a line twice. It also stops a line that has just
                // extended one end from being tried on the other, and lines selected before the
                // trace are not followed.
                if (candidate.line->IsSelected())
                    break;
                // With an end at (10, 0), a line from (10.4, 0) to (30, 0) is 0.4 away and joins,
                // and the end moves to (30, 0). At a fork the first fitting line in the list
                // carries the end on.
                if (Vec2Distance(candidate.start, end) < kJoinDistance)
                    end = candidate.end;
                else if (Vec2Distance(candidate.end, end) < kJoinDistance)
                    end = candidate.start;
                else
                    continue;
                candidate.line->Select();
                grew = true;
            }
        }
        if (!grew)
            break;
    }
}

} // namespace Quilvane
