/*
 * Selects, adds and deletes the outer seam allowances of patterns in the 2D window. Moves and
 * presses pick the pattern and allowance under the cursor into shared hover fields, which Draw
 * highlights and the press acts on; a press on empty space starts a rubber band or lasso that the
 * release evaluates. Outline lines without an allowance get one through CreateSeamAllowances,
 * which repeats the work on linked copies. The selection is captured before and after a change,
 * and the pair goes to the editor in an undo record.
 */
#include "Source/Ingredient/Action/PatternWindowOuterSeamAllowanceAction.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <QCoreApplication>
#include <QOpenGLFunctions_2_1>

#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnChangeSelectedOuterSeamLineType.h"
#include "Source/PatternEditor/UnRe/UnReAddThickParametricLine.h"
#include "Source/PatternEditor/UnRe/UnReDeleteThickParametricLine.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

constexpr int kOuterSeamAllowance = ThickParametricLine::kOuterSeamAllowance;
// Two positions closer than this are one point.
constexpr float kSamePoint = 0.55f;

float Distance(const vec2& a, const vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::vector<SelectedElement> CaptureSelection()
{
    std::vector<SelectedElement> out;
    Library::GetInstance()->CollectSelectedElements(out);
    return out;
}

// The pattern, its instance copies, then its mirrored twin's ring.
std::vector<Shape2D*> LinkedCopies(Shape2D* pattern)
{
    std::vector<Shape2D*> copies;
    if (pattern)
        GetLinkedTwins<Shape2D>(pattern, copies);
    return copies;
}

// Gives -1 for a line outside this outline. Unlike a pointer, the index can be applied to the
// outline of a linked copy.
int OutlineIndex(const Shape2D& shape, const Line* line)
{
    const LineList& outline = shape.GetLineList();
    const auto found = std::find(outline.begin(), outline.end(), line);
    return found == outline.end() ? -1 : static_cast<int>(found - outline.begin());
}

// Counts only an allowance that both starts and ends on this line; one that runs on to another
// line does not match.
bool CarriesAllowance(const Shape2D& shape, const Line* line)
{
    return std::any_of(shape.GetOuterSeamAllowanceLines().begin(), shape.GetOuterSeamAllowanceLines().end(),
                       [line](const ThickParametricLine* allowance) {
                           return allowance && allowance->GetStartLine() == line && allowance->GetEndLine() == line;
                       });
}

// Looser than CarriesAllowance: an allowance that starts here and ends on another line counts too.
// The release uses it to leave such lines out of the catch.
bool StartsOnLine(const Shape2D& shape, const Line* line)
{
    return std::any_of(
        shape.GetOuterSeamAllowanceLines().begin(), shape.GetOuterSeamAllowanceLines().end(),
        [line](const ThickParametricLine* allowance) { return allowance && allowance->GetStartLine() == line; });
}

bool IsEditorPattern(PatternEditor& editor, const Shape2D* shape)
{
    return shape &&
           std::find(editor.GetPatterns().begin(), editor.GetPatterns().end(), shape) != editor.GetPatterns().end();
}

// Puts the new allowances (type 13) into their shapes' lists and stores, as
// one record of the group whose undo takes them off again.
// The corner types of the lines, each line once.
UnChangeSelectedOuterSeamLineType::Corners CaptureCorners(const ThickParametricLineList& lines)
{
    UnChangeSelectedOuterSeamLineType::Corners corners = UnChangeSelectedOuterSeamLineType::Capture(lines);
    std::vector<uint32_t> seen;
    // Keeps the first entry of a line id and drops later ones: ids 7, 9, 7 leave 7, 9. The seen
    // list is captured by reference because the algorithm may copy the predicate.
    std::erase_if(corners, [&seen](const UnChangeSelectedOuterSeamLineType::CornerTypes& entry) {
        if (std::find(seen.begin(), seen.end(), entry.lineId) != seen.end())
            return true;
        seen.push_back(entry.lineId);
        return false;
    });
    return corners;
}

// Compares entry by entry in order, so both sides should be captured from the same list of lines.
// Different lengths count as a difference.
bool SameCorners(const UnChangeSelectedOuterSeamLineType::Corners& a,
                 const UnChangeSelectedOuterSeamLineType::Corners& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.lineId == y.lineId && x.start == y.start && x.end == y.end;
    });
}

// Puts the new allowances (type 13) into their shapes' lists and stores, as
// one record of the group whose undo takes them off again; the corners the
// new ones give their neighbours go back with it.
void AddAllowances(PatternEditor& editor, const std::vector<ThickParametricLine*>& made, UnReMultipleOperations& group)
{
    // Must come before ClearSelection below, since the add record takes it as the selection to
    // return to.
    std::vector<SelectedElement> before = CaptureSelection();
    std::vector<Shape2D*> shapes;
    std::vector<ThickParametricLineList> former;
    ThickParametricLineList neighbours(false);
    // Copies the list of each shape once, before anything is appended. Three new allowances on two
    // shapes give two copies: they are the former lists of the undo record, and their lines are
    // the neighbours whose corners are compared further down.
    for (ThickParametricLine* line : made) {
        Shape2D* shape = line->GetShape();
        if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) {
            shapes.push_back(shape);
            ThickParametricLineList copy(false);
            copy.assign(shape->GetOuterSeamAllowanceLines().begin(), shape->GetOuterSeamAllowanceLines().end());
            neighbours.insert(neighbours.end(), copy.begin(), copy.end());
            former.push_back(std::move(copy));
        }
    }
    // Has to be captured before the corners are reconciled, or the comparison afterwards would
    // find no change to record.
    const UnChangeSelectedOuterSeamLineType::Corners corners = CaptureCorners(neighbours);
    Library::GetInstance()->ClearSelection();
    for (ThickParametricLine* line : made) {
        line->GetShape()->GetOuterSeamAllowanceLines().push_back(line);
        line->Select();
    }
    for (Shape2D* shape : shapes) {
        // The store takes the new allowances; undo only takes them off the list.
        shape->SyncOwningCopies();
        shape->ReconcileSeamAllowanceCorners();
        for (ThickParametricLine* allowance : shape->GetOuterSeamAllowanceLines())
            if (allowance)
                allowance->RebuildRegions(false);
    }
    // The corner record is added only when reconciling altered an existing allowance. It stands
    // before the add record because undo runs backwards: the new allowances leave the lists first,
    // then the neighbours get their corners back.
    if (!SameCorners(corners, CaptureCorners(neighbours)))
        group.Add(std::make_unique<UnChangeSelectedOuterSeamLineType>(&editor, corners));
    // Undone and dropped, the record deletes the allowances it made.
    group.Add(std::make_unique<UnReAddThickParametricLine>(&editor, QString(), shapes, std::move(former), made,
                                                           std::move(before), CaptureSelection(), kOuterSeamAllowance));
}

} // namespace

PatternWindowOuterSeamAllowanceAction::PatternWindowOuterSeamAllowanceAction(Camera* camera) : camera(camera)
{
    if (GetPatternEditor())
        ClearHover();
}

// The three fields describe one hit and are reset together. Part 0 means no allowance is hovered,
// 1 its start point, 2 its end point and 3 the allowance as a whole.
void PatternWindowOuterSeamAllowanceAction::ClearHover()
{
    hoveredPattern = nullptr;
    hoveredSeamAllowance = nullptr;
    hoveredPart = 0;
}

// Works from cursorPoint, which the caller must set first, and fills the hovered allowance and
// part. The pattern is only returned, so the caller stores it in hoveredPattern. Null means that
// nothing was picked or that the shape is not in the editor's pattern list; the allowance and part
// are then cleared.
Shape2D* PatternWindowOuterSeamAllowanceAction::PickHovered()
{
    PatternEditor* editor = GetPatternEditor();
    if (!editor)
        return nullptr;
    hoveredSeamAllowance = nullptr;
    hoveredPart = 0;
    // The camera given at construction may be null, and the tool's own is used then. If that is
    // null as well, the allowance test is skipped and only the pattern, point or line pick counts.
    Camera* view = camera ? camera : GetCamera();
    const float tolerance = Editor2D::PixelsToMillimetresAtLeast(kPickPixels);
    Shape2D* pattern =
        editor->Pick(cursorPoint, tolerance, false, Shape2D::kPickPoints | Shape2D::kPickLines, view, false);
    if (!IsEditorPattern(*editor, pattern))
        return nullptr;
    if (view) {
        // Allowances are picked in whole viewport pixels, so the point is projected first. The
        // finite test guards the casts, because converting NaN or infinity to int is undefined.
        const vec2 viewport = view->ProjectToViewport(vec3(cursorPoint.x, cursorPoint.y, 1.0f));
        if (std::isfinite(viewport.x) && std::isfinite(viewport.y) &&
            editor->PickThickLines(static_cast<int>(viewport.x), static_cast<int>(viewport.y)) > 0) {
            // The first allowance hit of the picked pattern wins.
            for (const PatternWindowPicker::Hit& hit : editor->GetPickHits()) {
                if (hit.kind != PatternWindowPicker::kSeamAllowance)
                    continue;
                // A hit carries only an id, which is looked up among the picked pattern's own
                // allowances. A hit on another pattern's allowance finds no match, and the loop
                // goes on to the next hit.
                for (ThickParametricLine* allowance : pattern->GetOuterSeamAllowanceLines())
                    if (allowance && allowance->GetID() == hit.nameId)
                        hoveredSeamAllowance = allowance;
                if (hoveredSeamAllowance)
                    break;
            }
        }
    }
    if (hoveredSeamAllowance) {
        hoveredPart = 3;
        const mat3 world = pattern->GetWorldMatrix();
        const Line* start = hoveredSeamAllowance->GetStartLine();
        const Line* end = hoveredSeamAllowance->GetEndLine();
        // The corner reach never drops below kSamePoint: if the pick distance shrinks to 0.2 mm at
        // high zoom, 0.55 still applies. The start point is tested first, so it wins on a short
        // line where both ends are in reach.
        const float cornerTolerance = std::max(Editor2D::PixelsToMillimetres(kPickPixels), kSamePoint);
        const auto near = [&](const Point* point) {
            return point && Distance(LineDetail::Map2D(world, point->GetPosition2D()), cursorPoint) <= cornerTolerance;
        };
        if (start && near(start->GetStartPoint()))
            hoveredPart = 1;
        else if (end && near(end->GetEndPoint()))
            hoveredPart = 2;
    }
    return pattern;
}

void PatternWindowOuterSeamAllowanceAction::SelectHoveredLinked()
{
    if (hoveredSeamAllowance)
        hoveredSeamAllowance->SelectUnlessLinkedSelected();
}

// An unselected allowance is selected with the hovered part. With Shift held, a click on the part
// already selected deselects the allowance, and a click on another part widens the selection to
// the whole: start selected (1), Shift-click on the end (2) gives 3. Without Shift the hovered
// part replaces the selected one.
void PatternWindowOuterSeamAllowanceAction::SelectHovered()
{
    ThickParametricLine* allowance = hoveredSeamAllowance;
    if (!allowance)
        return;
    if (!allowance->IsSelected()) {
        allowance->Select();
        allowance->SetSelectedPart(hoveredPart);
    } else if ((Library::GetInstance()->GetHeldKeyBits() & kShiftHeld) != 0) {
        if (hoveredPart == allowance->GetSelectedPart())
            allowance->Deselect();
        else
            allowance->SetSelectedPart(3);
    } else {
        allowance->SetSelectedPart(hoveredPart);
    }
}

// Goes through the linked copies too, but leaves it to SelectUnlessLinkedSelected whether each
// allowance is really selected.
void PatternWindowOuterSeamAllowanceAction::SelectAllOnPattern(Shape2D* pattern)
{
    for (Shape2D* copy : LinkedCopies(pattern))
        for (ThickParametricLine* allowance : copy->GetOuterSeamAllowanceLines())
            if (allowance)
                allowance->SelectUnlessLinkedSelected();
}

// Acts only on a picked line without a picked point, so a click on an outline point adds nothing.
// For the whole outline all lines are passed on, and CreateSeamAllowances skips those that already
// carry an allowance.
void PatternWindowOuterSeamAllowanceAction::AddToHoveredPattern(Shape2D* pattern, bool wholeOutline)
{
    PatternEditor* editor = GetPatternEditor();
    if (!editor || !pattern || !pattern->GetPickedLine() || pattern->GetPickedPoint())
        return;
    std::vector<Line*> lines;
    if (wholeOutline)
        lines.assign(pattern->GetLineList().begin(), pattern->GetLineList().end());
    else
        lines.push_back(pattern->GetPickedLine());
    CreateSeamAllowances({pattern}, {lines}, nullptr);
    editor->Reset();
    ClearHover();
}

// The two vectors run in parallel, lines[i] belonging to patterns[i], and unequal sizes are
// refused. Given a group, the records go into it and the caller must hand it to the editor; with
// null, the method adds an undo step of its own. The result is true only if at least one allowance
// was made.
bool PatternWindowOuterSeamAllowanceAction::CreateSeamAllowances(const std::vector<Shape2D*>& patterns,
                                                                 const std::vector<std::vector<Line*>>& lines,
                                                                 UnReMultipleOperations* group)
{
    PatternEditor* editor = GetPatternEditor();
    if (!editor || patterns.empty() || lines.empty() || patterns.size() != lines.size())
        return false;
    std::vector<ThickParametricLine*> made;
    for (size_t i = 0; i < patterns.size(); ++i) {
        Shape2D* pattern = patterns[i];
        if (!pattern)
            continue;
        std::vector<int> indices;
        // Lines become outline positions so that their counterparts can be found in each linked
        // copy: the line at position 2 here stands for the one at position 2 there. A line foreign
        // to the pattern gives -1 and is skipped below.
        for (const Line* line : lines[i])
            indices.push_back(OutlineIndex(*pattern, line));
        const size_t count = pattern->GetLineList().size();
        for (Shape2D* copy : LinkedCopies(pattern)) {
            // With a different number of lines, positions no longer correspond, so such a copy
            // gets no allowance.
            if (copy->GetLineList().size() != count)
                continue;
            for (int k : indices) {
                if (k < 0 || static_cast<size_t>(k) >= count)
                    continue;
                Line* line = copy->GetLineList()[static_cast<size_t>(k)];
                // New allowances enter their shapes' lists only later, in AddAllowances, so
                // CarriesAllowance cannot see them yet. This test catches a line reached twice,
                // for instance when a pattern and its linked twin were both passed in.
                const bool taken = std::any_of(made.begin(), made.end(), [line](const ThickParametricLine* other) {
                    return other->GetStartLine() == line;
                });
                if (!line || taken || CarriesAllowance(*copy, line))
                    continue;
                // Starts and ends on the same line with parameters 0 and 1, the form that
                // CarriesAllowance recognises on the next call.
                auto* allowance = new ThickParametricLine(copy, line, line, 0.0f, 1.0f, kOuterSeamAllowance);
                allowance->CreateRegionWithSide(new float(kDefaultWidth), 1, kDefaultWidth, false);
                made.push_back(allowance);
            }
        }
    }
    // Leaving here keeps an empty step out of the undo list.
    if (made.empty())
        return false;
    if (group) {
        AddAllowances(*editor, made, *group);
    } else {
        auto own = std::make_unique<UnReMultipleOperations>(
            editor, QCoreApplication::translate("PatternWindowOuterSeamAllowanceAction", "Seam Allowance"));
        AddAllowances(*editor, made, *own);
        editor->AddUndo(std::move(own));
    }
    // Comes after AddAllowances, because the new allowances are in the shapes' lists only from
    // then on.
    for (Shape2D* pattern : patterns)
        if (pattern)
            pattern->RebuildGeometryWithTwins(true, true);
    return true;
}

// Picks first, clears the selection unless Shift or Ctrl is held, then acts on the hit. An
// allowance is selected, or all of the pattern's on a double click; a free outline line gets an
// allowance, or the whole outline does. Empty space starts a rubber band, or a lasso on a double
// click.
void PatternWindowOuterSeamAllowanceAction::MousePress(const vec2& point, bool doubleClick, uint32_t inputFlags,
                                                       int& /*cursorId*/)
{
    PatternEditor* editor = GetPatternEditor();
    if (!editor)
        return;
    cursorPoint = point;
    // MouseRelease is not told about double clicks, so the flag is kept here for the lasso step.
    pressWasDoubleClick = doubleClick;
    if (editor->IsLassoActive()) {
        // The open lasso takes its vertices on the releases.
        editor->SetPressWasDoubleClick(doubleClick);
        ClearHover();
        return;
    }
    Shape2D* pattern = PickHovered();
    hoveredPattern = pattern;
    // Taken ahead of the clearing below, so that undoing the selection step also brings back what
    // the press cleared.
    std::vector<SelectedElement> before = CaptureSelection();
    if ((inputFlags & (kShiftHeld | kCtrlHeld)) == 0) {
        // A plain click on the selected part of a selected allowance keeps the selection,
        // including other selected elements. Clicking a different part of the same allowance
        // clears it first.
        const bool keep = pattern && hoveredSeamAllowance && hoveredSeamAllowance->IsSelected() &&
                          hoveredPart == hoveredSeamAllowance->GetSelectedPart();
        if (!keep)
            Library::GetInstance()->ClearSelection();
    }
    const bool onFreeLine = pattern && pattern->GetPickedLine() && !pattern->GetPickedPoint();
    if (doubleClick) {
        if (pattern && hoveredSeamAllowance)
            SelectAllOnPattern(pattern);
        else if (pattern && onFreeLine)
            AddToHoveredPattern(pattern, true);
        else if (!pattern)
            editor->StartLasso(point);
    } else if (!pattern) {
        editor->StartRubberBand(point);
    } else if (hoveredSeamAllowance) {
        SelectHovered();
    } else if (onFreeLine) {
        // The allowance step selects the new allowances itself.
        AddToHoveredPattern(pattern, false);
        ClearHover();
        return;
    }
    std::vector<SelectedElement> after = CaptureSelection();
    if (!IsSameSelection(before, after))
        editor->AddUndo(std::make_unique<UnReSelection>(editor, std::move(before), std::move(after)));
    ClearHover();
}

bool PatternWindowOuterSeamAllowanceAction::MouseMove(const vec2& point, bool /*buttonDown*/, uint32_t /*inputFlags*/,
                                                      int& /*cursorId*/, const bool* /*dragStarted*/,
                                                      bool& /*redraw3D*/)
{
    PatternEditor* editor = GetPatternEditor();
    if (!editor)
        return false;
    // During a rubber band only its free corner follows the cursor; picking is skipped and the
    // hover fields stay as they are.
    if (editor->IsRubberBandActive()) {
        editor->SetRubberBandEnd(point);
        return true;
    }
    cursorPoint = point;
    // While a lasso is open nothing is hovered, so Draw shows no highlight until it closes.
    hoveredPattern = editor->IsLassoActive() ? nullptr : PickHovered();
    return true;
}

// Finishes a rubber band or takes the next lasso vertex, then sorts the catch into allowances and
// outline lines. If no line is left to receive an allowance, the caught allowances simply become
// the selection. Otherwise the lines get allowances, the caught ones are selected in addition, and
// both records share one undo step.
void PatternWindowOuterSeamAllowanceAction::MouseRelease(const vec2& point, const vec2& /*drag*/)
{
    PatternEditor* editor = GetPatternEditor();
    if (!editor || (!editor->IsRubberBandActive() && !editor->IsLassoActive()))
        return;
    Library* library = Library::GetInstance();
    const bool shift = (library->GetHeldKeyBits() & kShiftHeld) != 0;
    std::vector<SelectedElement> before = CaptureSelection();
    if (editor->IsRubberBandActive()) {
        editor->SelectByRubberBand(shift, false);
    } else {
        // The lasso closes at its first vertex or on a double click, and
        // resets the editor when it does; until then the release adds a
        // vertex.
        editor->SetPressWasDoubleClick(pressWasDoubleClick);
        editor->SelectByLasso(point, shift, false);
        if (editor->IsLassoActive())
            return;
    }
    // The band and the lasso report their catch through the library's selection. It is read back
    // from there and cleared, so that the final selection can be built from the sorted parts.
    const std::vector<SelectedElement> caught = CaptureSelection();
    library->ClearSelection();

    std::vector<ThickParametricLine*> caughtLines;
    std::vector<Shape2D*> patterns;
    std::vector<std::vector<Line*>> lineLists;
    for (const SelectedElement& entry : caught) {
        Element* element = entry.GetElement();
        if (auto* allowance = dynamic_cast<ThickParametricLine*>(element)) {
            caughtLines.push_back(allowance);
            continue;
        }
        auto* pattern = dynamic_cast<Shape2D*>(element);
        if (!IsEditorPattern(*editor, pattern))
            continue;
        std::vector<Line*> lines;
        const LineList& outline = pattern->GetLineList();
        const SelectedElement::Bits& bits = entry.GetLineBits();
        for (size_t k = 0; k < outline.size() && k < bits.size(); ++k)
            if (bits[k] && outline[k] && !StartsOnLine(*pattern, outline[k]))
                lines.push_back(outline[k]);
        if (!lines.empty()) {
            patterns.push_back(pattern);
            lineLists.push_back(std::move(lines));
        }
    }
    editor->Reset();

    if (patterns.empty()) {
        if (!caughtLines.empty()) {
            for (ThickParametricLine* line : caughtLines)
                line->Select();
            std::vector<SelectedElement> after = CaptureSelection();
            if (!IsSameSelection(before, after))
                editor->AddUndo(std::make_unique<UnReSelection>(editor, std::move(before), std::move(after)));
        }
        ClearHover();
        return;
    }
    auto group = std::make_unique<UnReMultipleOperations>(
        editor, QCoreApplication::translate("PatternWindowOuterSeamAllowanceAction", "Outer SeamAllowance"));
    // The earlier selection is put back because AddAllowances captures the current one as its
    // before state; otherwise undo would end with nothing selected.
    for (const SelectedElement& entry : before)
        entry.ApplyToElement();
    CreateSeamAllowances(patterns, lineLists, group.get());
    if (!caughtLines.empty()) {
        // Creating allowances leaves only the new ones selected. The caught ones now join them,
        // and this second record begins from that state, so it must follow the allowance records
        // in the group.
        std::vector<SelectedElement> secondBefore = CaptureSelection();
        for (ThickParametricLine* line : caughtLines)
            line->Select();
        std::vector<SelectedElement> secondAfter = CaptureSelection();
        auto selection = std::make_unique<UnReSelection>(editor, std::move(secondBefore), std::move(secondAfter));
        // The group stays empty when no allowance could be made. The selection change then goes to
        // the editor as a step of its own.
        if (group->Count() > 0)
            group->Add(std::move(selection));
        else
            editor->AddUndo(std::move(selection));
    }
    if (group->Count() > 0)
        editor->AddUndo(std::move(group));
    ClearHover();
}

// Adds to the current selection without clearing it. It calls Select directly, so linked copies in
// the editor's list have their allowances selected as well.
void PatternWindowOuterSeamAllowanceAction::SelectAll()
{
    PatternEditor* editor = GetPatternEditor();
    if (!editor)
        return;
    std::vector<SelectedElement> before = CaptureSelection();
    for (Shape2D* pattern : editor->GetPatterns())
        if (pattern)
            for (ThickParametricLine* allowance : pattern->GetOuterSeamAllowanceLines())
                if (allowance)
                    allowance->Select();
    std::vector<SelectedElement> after = CaptureSelection();
    if (!IsSameSelection(before, after))
        editor->AddUndo(std::make_unique<UnReSelection>(editor, std::move(before), std::move(after)));
    ClearHover();
}

// Returns false and changes nothing when no allowance is selected. Otherwise it marks the
// allowances by position, cuts the lists, reconciles corners, rebuilds the geometry and records
// the result as one undo step.
bool PatternWindowOuterSeamAllowanceAction::Delete()
{
    PatternEditor* editor = GetPatternEditor();
    if (!editor)
        return false;
    std::vector<SelectedElement> before = CaptureSelection();
    // An allowance goes with its same-numbered partner of any linked copy
    // with as many allowances.
    std::vector<Shape2D*> shapes;
    // Grows together with shapes: gone[j][k] tells whether allowance k of shapes[j] is to be
    // removed.
    std::vector<std::vector<bool>> gone;
    for (Shape2D* pattern : editor->GetPatterns()) {
        if (!pattern || std::find(shapes.begin(), shapes.end(), pattern) != shapes.end())
            continue;
        const std::vector<Shape2D*> copies = LinkedCopies(pattern);
        for (Shape2D* copy : copies) {
            const ThickParametricLineList& list = copy->GetOuterSeamAllowanceLines();
            std::vector<bool> marks(list.size(), false);
            bool any = false;
            for (Shape2D* other : copies) {
                const ThickParametricLineList& theirs = other->GetOuterSeamAllowanceLines();
                if (theirs.size() != list.size() && other != copy)
                    continue;
                // Marks are united over the copies. With three allowances each, number 0 selected
                // on one copy and number 2 on its twin give 1, 0, 1 for both.
                for (size_t k = 0; k < theirs.size(); ++k)
                    if (theirs[k] && theirs[k]->IsSelected())
                        any = marks[k] = true;
            }
            if (any && std::find(shapes.begin(), shapes.end(), copy) == shapes.end()) {
                shapes.push_back(copy);
                gone.push_back(std::move(marks));
            }
        }
    }
    if (shapes.empty())
        return false;
    ThickParametricLineList kept(false);
    for (size_t j = 0; j < shapes.size(); ++j) {
        const ThickParametricLineList& list = shapes[j]->GetOuterSeamAllowanceLines();
        for (size_t k = 0; k < list.size(); ++k)
            if (!gone[j][k] && list[k])
                kept.push_back(list[k]);
    }
    // The corners of the remaining allowances are captured while the lists are still whole;
    // reconciling after the cut may change them.
    const UnChangeSelectedOuterSeamLineType::Corners corners = CaptureCorners(kept);
    std::vector<ThickParametricLineList> former;
    for (size_t j = 0; j < shapes.size(); ++j) {
        ThickParametricLineList& list = shapes[j]->GetOuterSeamAllowanceLines();
        // Keeps the full list in its old order for the deletion record, while the shape's own list
        // is refilled with the unmarked allowances only.
        ThickParametricLineList was(false);
        was.assign(list.begin(), list.end());
        list.clear();
        for (size_t k = 0; k < was.size(); ++k) {
            if (gone[j][k])
                was[k]->Deselect();
            else
                list.push_back(was[k]);
        }
        former.push_back(std::move(was));
    }
    for (Shape2D* shape : shapes) {
        shape->ReconcileSeamAllowanceCorners();
        for (ThickParametricLine* allowance : shape->GetOuterSeamAllowanceLines())
            if (allowance)
                allowance->RebuildRegions(false);
    }
    // The rebuild settles the free ends of the remaining allowances.
    for (Shape2D* shape : shapes)
        shape->RebuildGeometryWithTwins(true, true);
    // Captured after the removed allowances were deselected, so the after state does not name
    // them.
    std::vector<SelectedElement> after = CaptureSelection();
    auto group = std::make_unique<UnReMultipleOperations>(
        editor, QCoreApplication::translate("PatternWindowOuterSeamAllowanceAction", "Delete"));
    // The corners the remaining neighbours took go back with the deletion,
    // once the allowances are back in their lists (undo runs backwards).
    if (!SameCorners(corners, CaptureCorners(kept)))
        group->Add(std::make_unique<UnChangeSelectedOuterSeamLineType>(editor, corners));
    group->Add(std::make_unique<UnReDeleteThickParametricLine>(editor, shapes, std::move(former), std::move(before),
                                                               std::move(after), kOuterSeamAllowance));
    editor->AddUndo(std::move(group));
    ClearHover();
    return true;
}

// Draws one highlight, by priority: the hovered allowance, then the picked point, then the picked
// line. Nothing is drawn without a hovered pattern, so clearing the hover also removes the
// highlight.
void PatternWindowOuterSeamAllowanceAction::Draw()
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!GetPatternEditor() || !hoveredPattern || !gl)
        return;
    const vec4& colour = ColorAndStyle::GetInstance()->SelectingColor;
    const mat3 world = hoveredPattern->GetWorldMatrix();
    const auto drawPoint = [&](const Point* point) {
        if (!point)
            return;
        const vec2 at = LineDetail::Map2D(world, point->GetPosition2D());
        gl->glPointSize(8.0f);
        gl->glColor4f(colour.x, colour.y, colour.z, colour.w);
        gl->glBegin(GL_POINTS);
        gl->glVertex2f(at.x, at.y);
        gl->glEnd();
    };
    // Saves the line, point and colour state that the highlight changes. The matching glPopAttrib
    // is at the end, so an early return in between would leave the attribute stack unbalanced.
    gl->glPushAttrib(GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
    const Line* line = hoveredSeamAllowance ? hoveredSeamAllowance->GetStartLine() : nullptr;
    // Only an allowance on a single line is highlighted as such. One that spans several lines
    // falls through to the picked point or line.
    if (line && line == hoveredSeamAllowance->GetEndLine()) {
        if (hoveredPart == 1)
            drawPoint(line->GetStartPoint());
        else if (hoveredPart == 2)
            drawPoint(line->GetEndPoint());
        else
            line->DrawPolylineStyled(world, 2.0f, colour);
    } else if (hoveredPattern->GetPickedPoint()) {
        drawPoint(hoveredPattern->GetPickedPoint());
    } else if (const Line* hovered = hoveredPattern->GetPickedLine()) {
        hovered->DrawPolylineStyled(world, 4.0f, colour);
    }
    gl->glPopAttrib();
}

// The editor is reset only if a lasso is open; the hover fields are cleared in either case.
void PatternWindowOuterSeamAllowanceAction::Reset()
{
    PatternEditor* editor = GetPatternEditor();
    if (editor && editor->IsLassoActive())
        editor->Reset();
    ClearHover();
}

} // namespace Quilvane
