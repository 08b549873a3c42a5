/*
 * Turns clicks, boxes and lassos on pattern outlines and seams into topstitch or puckering lines.
 * A move picks the nearest outline and shapes the editor's ghost line or ghost seam pair, a press
 * picks again and creates lines over the span found, and a release does the same for what a box or
 * lasso selected. The clicks of a two-click span are counted by the editor's ghost points, while
 * pickedPattern, firstSeam and previewShown carry the rest of the state between events. Outline
 * work ends in AddLinesWithCopies and seam work in AddSeamStitches; both record the selection and
 * the former lists before adding to them, because the undo step needs both states.
 */
#include "Source/Ingredient/Action/PatternWindowTopstitchPuckeringAction.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <QCoreApplication>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/PatternWindowPicker.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineList.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Line/ThickParametricLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"
#include "Source/PatternEditor/Shape/Notch.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReAddTLinePairOnSeamline.h"
#include "Source/PatternEditor/UnRe/UnReAddThickParametricLine.h"

namespace Quilvane {

namespace {

constexpr uint32_t kNotchesShownBit = 0x80u;
// The pixels within which a clicked point snaps to a line end.
constexpr float kSnapPixels = 10.0f;
// One key for the click, seam and selection refusals, so the three share one suppression state.
const char* const kPuckeringKey = "WarningMessagePuckeringNotShowAgain";

// Qt looks the text up under this context name and returns the source text when it finds no entry,
// so a changed context silently loses the translations.
QString Translated(const char* text)
{
    return QCoreApplication::translate("PatternWindowTopstitchPuckeringAction", text);
}

// The shape's list of a creatable type; null for any other type.
ThickParametricLineList* ListOf(Shape2D& shape, int type)
{
    if (type == ThickParametricLine::kStitch)
        return &shape.GetDecorStitches();
    if (type == ThickParametricLine::kOuterLinePuckering)
        return &shape.GetOuterPuckering();
    // AddLinesWithCopies relies on this null to refuse a line before it gives up ownership of any.
    return nullptr;
}

// The entry the list marks as current, else its first; null for none.
template <class List>
typename List::value_type CurrentOf(List& list)
{
    for (auto* style : list) {
        if (style != nullptr && style->IsDefault())
            return style;
    }
    // The first entry is returned as it is, so a list that marks none and starts with a null entry
    // gives null too.
    return list.empty() ? nullptr : list.front();
}

void Redraw2D()
{
    // The hook can be unset; the request is then dropped.
    if (const auto& redraw = PatternEditor::GetEditModeWindowHooks().redraw2D)
        redraw();
}

// A new line over the preview's span, holding the program's current
// topstitch style and puckering (the preview holds neither).
std::unique_ptr<ThickParametricLine> NewLineOver(const ThickParametricLine& preview, int type)
{
    auto line = std::make_unique<ThickParametricLine>(true);
    // The qualified call copies just the base-class part, so the style the constructor gave the
    // line stays. The type follows separately, because the preview may carry a preview type.
    line->ParametricLine::CopyFrom(preview, false);
    line->SetThickLineType(type);
    return line;
}

void RebuildBands(ThickParametricLine& line)
{
    // The rebuild is chosen by the line's own type, so the type has to be final before this call.
    if (line.GetThickLineType() == ThickParametricLine::kOuterLinePuckering)
        line.RebuildPuckeringRegions(true);
    else
        line.RebuildStitchRegions(true, true);
}

} // namespace

PatternWindowTopstitchPuckeringAction::PatternWindowTopstitchPuckeringAction(Camera* camera, PatternWindowHost* host)
    : PatternWindowAction(host)
    , camera(camera)
{
    // Clicks are counted by the editor's ghost points, so the tool starts from a reset editor and
    // not from what an earlier tool left there.
    if (PatternEditor* editor = GetPatternEditor()) {
        editor->Reset();
        Redraw2D();
    }
}

const std::vector<int16_t>& PatternWindowTopstitchPuckeringAction::CreationModes()
{
    // The edit modes and EditModeFreeTopstitch2 are left out although CursorOfMode knows them, so
    // Register doesn't bind this tool to those. The static lives as long as the program, which
    // keeps the returned reference valid.
    static const std::vector<int16_t> modes = {EditModeSegmentTopstitch, EditModeFreeTopstitch,
                                               EditModeSeamLineTopstitch, EditModeCreatePuckering,
                                               EditModeSeamLinePuckering};
    return modes;
}

void PatternWindowTopstitchPuckeringAction::Register()
{
    for (int16_t mode : CreationModes()) {
        // One class serves all these modes and reads the current one through GetMode at each
        // event, so the factory's mode and editor arguments go unused.
        PatternWindowModeToolFactory::Register(mode, [](int16_t, PatternEditor*, Camera* camera) {
            return std::make_unique<PatternWindowTopstitchPuckeringAction>(camera);
        });
    }
}

int PatternWindowTopstitchPuckeringAction::CursorOfMode(int mode)
{
    switch (mode) {
    case EditModeSegmentTopstitch: return 33;
    case EditModeFreeTopstitch:
    case EditModeFreeTopstitch2: return 32;
    case EditModeEditTopstitch: return 31;
    case EditModeSeamLineTopstitch: return 34;
    case EditModeEditPuckering: return 127;
    case EditModeCreatePuckering: return 128;
    case EditModeSeamLinePuckering: return 129;
    // A mode without a cursor here gives 0, which the press and move handlers pass on as the
    // cursor id.
    default: return 0;
    }
}

void PatternWindowTopstitchPuckeringAction::Reset()
{
    // The pattern and seam pointers are borrowed from the editor, so they are dropped together
    // with the ghost state. The two ratios may stay stale, as they are read only after a seam
    // pointer has been set again.
    pickedPattern = nullptr;
    previewShown = false;
    directionDecided = false;
    hoveredSeam = nullptr;
    firstSeam = nullptr;
    if (PatternEditor* editor = GetPatternEditor()) {
        editor->Reset();
        Redraw2D();
    }
}

float PatternWindowTopstitchPuckeringAction::PixelLength(float pixels) const
{
    // The tool's own camera goes before the host's. With neither, the pixel count itself is the
    // length, so 10 pixels become 10 world units.
    Camera* used = camera != nullptr ? camera : GetCamera();
    return used != nullptr ? used->PixelsToWorld(pixels) : pixels;
}

Shape2D* PatternWindowTopstitchPuckeringAction::PickPattern(const vec2& point)
{
    // Cleared before any early return, so a miss leaves no pattern from an earlier event for the
    // press and move handlers to work on.
    pickedPattern = nullptr;
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr)
        return nullptr;
    const float tolerance = PixelLength(kPatternPickPixels);
    float best = FLT_MAX;
    for (Shape2D* pattern : editor->GetPatterns()) {
        if (pattern == nullptr || !pattern->IsVisible())
            continue;
        // A fresh maximum for each pattern keeps one pattern's distance out of the next one's
        // pick.
        float distance = FLT_MAX;
        auto* hit = dynamic_cast<Shape2D*>(pattern->PickNearest(point, tolerance, distance, false, camera));
        // A hit counts only with a picked line, because the spans, snaps and seam lookups all work
        // from that line and its parameter. On equal distances the earlier pattern stays.
        if (hit != nullptr && hit->GetPickedLine() != nullptr && distance < best) {
            best = distance;
            pickedPattern = hit;
        }
    }
    return pickedPattern;
}

bool PatternWindowTopstitchPuckeringAction::IsUsable(const Shape2D* shape) const
{
    // Null is accepted, so a failed pick can be passed straight in. MousePress makes this test
    // before it calls a press method, which is why those use the picked line without testing it.
    if (shape == nullptr || shape->IsTrimKind() || shape->GetPickedLine() == nullptr)
        return false;
    const int type = shape->GetType();
    return type == ELEMENT_2D_PATTERN || type == ELEMENT_2D_SHAPE || type == 64;
}

void PatternWindowTopstitchPuckeringAction::SegmentSpan(const Shape2D& shape, float& start, float& end) const
{
    // The whole line is the result unless notches narrow it, so the early return below still gives
    // a usable span of 0 to 1.
    start = 0.0f;
    end = 1.0f;
    const PatternEditor* editor = GetPatternEditor();
    const Line* line = shape.GetPickedLine();
    if (editor == nullptr || line == nullptr || (editor->GetDisplayFlags() & kNotchesShownBit) == 0)
        return;
    // Notch positions are fractions of the line while the closeness limit is a length, so the
    // world length is needed to compare them.
    const float length = line->GetLength(shape.GetWorldMatrix());
    const float t = shape.GetPickedLineParam();
    for (const Notch* notch : line->GetNotches()) {
        if (notch == nullptr)
            continue;
        const float a = notch->GetLineParameter();
        // Notches on or next to the line's ends mark no segment.
        if (a <= 0.0f || a >= 1.0f || a * length < kSamePointMillimetres || (1.0f - a) * length < kSamePointMillimetres)
            continue;
        // The nearest notch on either side of the pick bounds the segment. With notches at 0.2,
        // 0.5 and 0.8 and a pick at 0.6, start becomes 0.5 and end 0.8. A notch exactly at the
        // pick counts as the start.
        if (a <= t)
            start = std::max(start, a);
        else
            end = std::min(end, a);
    }
}

float PatternWindowTopstitchPuckeringAction::SnappedParameter(const Shape2D& shape) const
{
    const Line* line = shape.GetPickedLine();
    const float t = shape.GetPickedLineParam();
    if (line == nullptr)
        return t;
    const float length = line->GetLength(shape.GetWorldMatrix());
    // On a line without length both tests below would hold for any pick and force it to 0, so the
    // parameter is returned as it came.
    if (length <= 0.0f)
        return t;
    // The pixel tolerance shrinks in world units as the view zooms in; the lower limit keeps
    // points that count as the same snapping together at any zoom.
    const float tolerance = std::max(kSamePointMillimetres, PixelLength(kSnapPixels));
    // With a tolerance of 10 on a line of length 200, a pick at 0.04 lies 8 from the start and
    // becomes 0, and one at 0.96 becomes 1. The start is tested first, so on a line shorter than
    // the tolerance every pick becomes 0.
    if (t * length < tolerance)
        return 0.0f;
    if ((1.0f - t) * length < tolerance)
        return 1.0f;
    return t;
}

bool PatternWindowTopstitchPuckeringAction::OverlapsPuckering(const Shape2D& shape,
                                                              const ThickParametricLine& line) const
{
    // The shape's own puckering list is searched, which doesn't hold the line under test yet, so
    // the line can't be found to overlap itself.
    for (const ThickParametricLine* other : shape.GetOuterPuckering()) {
        if (other != nullptr && other->Overlaps(&line, false))
            return true;
    }
    return false;
}

void PatternWindowTopstitchPuckeringAction::MousePress(const vec2& point, bool doubleClick, uint32_t inputFlags,
                                                       int& cursorId)
{
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr)
        return;
    cursorId = CursorOfMode(GetMode());
    // A press during a box or lasso changes nothing but the cursor, so it can't start a second
    // selection or place a line.
    if (editor->IsRubberBandActive() || editor->IsLassoActive())
        return;
    Shape2D* shape = PickPattern(point);
    if (shape == nullptr) {
        // Shift keeps the present selection; MouseRelease reads the key again and passes it to the
        // box or lasso selection.
        if ((inputFlags & kShiftHeld) == 0)
            Library::GetInstance()->ClearSelection();
        if (doubleClick)
            editor->StartLasso(point);
        else
            editor->StartRubberBand(point);
        return;
    }
    // Pressing on a shape the tool can't use also abandons a span whose first click was already
    // made.
    if (!IsUsable(shape)) {
        Reset();
        return;
    }
    // PressSegment and PressFree work on the pattern PickPattern just stored, so the pick above
    // has to come first. PressSeam picks once more through MoveSeam.
    switch (GetMode()) {
    case EditModeSegmentTopstitch:
    case EditModeCreatePuckering: PressSegment(point); break;
    case EditModeFreeTopstitch: PressFree(point, doubleClick); break;
    case EditModeSeamLineTopstitch:
    case EditModeSeamLinePuckering: PressSeam(point, doubleClick); break;
    default: break;
    }
}

void PatternWindowTopstitchPuckeringAction::PressSegment(const vec2& /*point*/)
{
    PatternEditor* editor = GetPatternEditor();
    ThickParametricLine* preview = editor->GetGhostThickLine();
    Shape2D* shape = pickedPattern;
    if (preview == nullptr || shape == nullptr)
        return;
    float start = 0.0f;
    float end = 1.0f;
    SegmentSpan(*shape, start, end);
    // The ghost is set from this press and not taken from the last move, so a press works even if
    // no move came before it. It has to be set before the overlap test, which reads its span.
    preview->Set(shape, shape->GetPickedLine(), shape->GetPickedLine(), start, end, true, false);
    const bool puckering = GetMode() == EditModeCreatePuckering;
    // Only puckering is refused over an existing line of its kind; a topstitch may be laid over
    // another one.
    if (puckering && OverlapsPuckering(*shape, *preview)) {
        ShowMessageBoxUnlessSuppressed(Translated("Puckering has already been applied."), 1,
                                       QString::fromLatin1(kPuckeringKey));
        return;
    }
    auto line =
        NewLineOver(*preview, puckering ? ThickParametricLine::kOuterLinePuckering : ThickParametricLine::kStitch);
    AddLineWithCopies(*editor, std::move(line));
    Redraw2D();
}

void PatternWindowTopstitchPuckeringAction::PressFree(const vec2& point, bool doubleClick)
{
    PatternEditor* editor = GetPatternEditor();
    ThickParametricLine* preview = editor->GetGhostThickLine();
    if (preview == nullptr)
        return;
    // The double-click repeats a press that was already counted.
    if (doubleClick && editor->GetGhostPoints().size() % 2 == 0)
        return;
    editor->AddGhostPoint(point);
    // The count includes the point just added: 1 opens the span and 2 closes it.
    const size_t clicked = editor->GetGhostPoints().size();
    if (clicked == 1) {
        Shape2D* shape = pickedPattern;
        const float t = SnappedParameter(*shape);
        // Start and end share one parameter, so the ghost has no length until MoveFree moves its
        // end.
        preview->Set(shape, shape->GetPickedLine(), shape->GetPickedLine(), t, t, true, false);
        directionDecided = false;
        previewShown = true;
        return;
    }
    // The end is the one the last move gave the ghost, since this press adds its point just for
    // the count. A ghost that isn't valid creates nothing, and the reset below then makes the next
    // click a first one again.
    if (clicked == 2 && preview->GetShape() != nullptr && preview->IsValid(false)) {
        auto line = NewLineOver(*preview, ThickParametricLine::kStitch);
        AddLineWithCopies(*editor, std::move(line));
    }
    Reset();
}

bool PatternWindowTopstitchPuckeringAction::MouseMove(const vec2& point, bool /*buttonDown*/, uint32_t /*inputFlags*/,
                                                      int& cursorId, const bool* /*dragStarted*/, bool& /*redraw3D*/)
{
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr)
        return false;
    cursorId = CursorOfMode(GetMode());
    switch (GetMode()) {
    case EditModeSegmentTopstitch:
    case EditModeCreatePuckering: MoveSegment(point); break;
    case EditModeFreeTopstitch: MoveFree(point); break;
    case EditModeSeamLineTopstitch:
    case EditModeSeamLinePuckering: MoveSeam(point); break;
    default: break;
    }
    // True asks for a redraw, even with nothing under the pointer, because the move may just have
    // hidden the preview.
    return true;
}

void PatternWindowTopstitchPuckeringAction::MoveSegment(const vec2& point)
{
    PatternEditor* editor = GetPatternEditor();
    ThickParametricLine* preview = editor->GetGhostThickLine();
    Shape2D* shape = PickPattern(point);
    if (preview == nullptr || !IsUsable(shape)) {
        // The ghost keeps its last span when the pointer leaves the outlines, so this flag alone
        // hides it in Draw.
        previewShown = false;
        return;
    }
    float start = 0.0f;
    float end = 1.0f;
    SegmentSpan(*shape, start, end);
    preview->Set(shape, shape->GetPickedLine(), shape->GetPickedLine(), start, end, true, false);
    // Draw passes this type on as the drawing style. NewLineOver replaces it on the created line,
    // so a preview type doesn't reach the pattern.
    preview->SetThickLineType(GetMode() == EditModeCreatePuckering ? ThickParametricLine::kPuckeringPreview
                                                                   : ThickParametricLine::kTopStitchPreview);
    previewShown = true;
}

void PatternWindowTopstitchPuckeringAction::MoveFree(const vec2& point)
{
    PatternEditor* editor = GetPatternEditor();
    ThickParametricLine* preview = editor->GetGhostThickLine();
    Shape2D* shape = PickPattern(point);
    if (preview == nullptr)
        return;
    // An odd number of ghost points means that the first click is made and the second is still to
    // come.
    const bool started = editor->GetGhostPoints().size() % 2 == 1;
    if (!started) {
        if (!IsUsable(shape)) {
            previewShown = false;
            return;
        }
        const float t = SnappedParameter(*shape);
        // Before the first click the ghost marks the snapped point where a line would start.
        preview->Set(shape, shape->GetPickedLine(), shape->GetPickedLine(), t, t, true, false);
        previewShown = true;
        return;
    }
    // The line runs along the outline it started on.
    if (shape != preview->GetShape() || !IsUsable(shape))
        return;
    const float t = SnappedParameter(*shape);
    // The start stays where the first click put it and just the end follows the pointer, snapped
    // to line ends in the same way.
    preview->SetEndPoint(false, shape->GetPickedLine(), t);
    const float from = preview->GetStartOutlineParameter(false);
    const float to = preview->GetEndOutlineParameter(false);
    const LineList& outline = shape->GetLineList();
    if (outline.IsClosed()) {
        // The first way the pointer leaves the start decides the direction.
        if (!directionDecided) {
            // Outline parameters run 0 to 1 round the outline.
            float d = to - from;
            // Takes the shorter way round. From 0.9 to 0.1 the difference is -0.8 and becomes 0.2,
            // so forward; from 0.1 to 0.9 it is 0.8 and becomes -0.2, so backward.
            if (d > 0.5f)
                d -= 1.0f;
            else if (d < -0.5f)
                d += 1.0f;
            // Without any movement the direction stays open for the next move. Once decided it
            // holds until a new first click or a reset, so the line can be drawn the long way
            // round without flipping past the half.
            if (d != 0.0f) {
                ParametricLine::SetDirectionLinked(preview, d > 0.0f, false);
                directionDecided = true;
            }
        }
    } else {
        // An open outline offers one way between two points, so the direction simply follows their
        // order and may change with each move.
        ParametricLine::SetDirectionLinked(preview, from <= to, false);
    }
    previewShown = true;
}

SeamLinePairGroup* PatternWindowTopstitchPuckeringAction::HoveredSeam(const Shape2D& shape, float& ratio) const
{
    const PatternEditor* editor = GetPatternEditor();
    const Line* picked = shape.GetPickedLine();
    if (editor == nullptr || picked == nullptr)
        return nullptr;
    // The lines of a seam side are located by outline parameter, so the pick's parameter on its
    // own line is converted first.
    const float u = picked->ToOutlineParameter(shape.GetPickedLineParam());
    for (SeamLinePairGroup* group : editor->GetSeamLinePairGroups()) {
        if (group == nullptr)
            continue;
        for (int side = 0; side < 2; ++side) {
            const ParametricLineGroup& lines = group->GetSide(side);
            // The side's full length is summed before the search, because the ratio is measured
            // against all its lines and not just the one that was hit.
            float total = 0.0f;
            for (const ThickParametricLine* line : lines)
                total += line != nullptr ? line->GetLength(false) : 0.0f;
            float before = 0.0f;
            for (const ThickParametricLine* line : lines) {
                if (line == nullptr)
                    continue;
                const float length = line->GetLength(false);
                // An outline parameter has a meaning on one shape alone, so the shape has to match
                // before the parameter is compared. The test on total keeps the division below
                // from dividing by zero.
                if (line->GetShape() == &shape && line->ContainsOutlineParameter(u, true, false) && total > 0.0f) {
                    // With lines of 30 and 70 on the side and the pick halfway along the second,
                    // the ratio is (30 + 35) / 100 = 0.65. The clamp takes up rounding past the
                    // ends.
                    ratio = std::clamp((before + line->GetFractionOfOutlineParameter(u) * length) / total, 0.0f, 1.0f);
                    return group;
                }
                before += length;
            }
        }
    }
    // ratio isn't written on a miss, so callers have to look at the group before they use it.
    return nullptr;
}

void PatternWindowTopstitchPuckeringAction::MoveSeam(const vec2& point)
{
    PatternEditor* editor = GetPatternEditor();
    SeamLineStitchPair* preview = editor->GetGhostStitchPair();
    Shape2D* shape = PickPattern(point);
    // HoveredSeam writes hoveredRatio together with the seam, so the two belong to the same pick
    // whenever the seam isn't null.
    hoveredSeam = IsUsable(shape) ? HoveredSeam(*shape, hoveredRatio) : nullptr;
    if (preview == nullptr || hoveredSeam == nullptr) {
        // After the first click the preview stays as it was while the pointer strays off the seam;
        // before it, there is nothing to keep.
        if (firstSeam == nullptr)
            previewShown = false;
        return;
    }
    // A ratio near a seam end is the end.
    const float snap = std::max(kSamePointMillimetres, PixelLength(kSnapPixels));
    float length = 0.0f;
    // The first side's length scales the snap even when the pointer is on the other side, since
    // one ratio stands for both sides.
    for (const ThickParametricLine* line : hoveredSeam->GetSide(0))
        length += line != nullptr ? line->GetLength(false) : 0.0f;
    // With a seam of length 300 and a snap of 10, a ratio of 0.02 lies 6 from the start and
    // becomes 0.
    if (length > 0.0f && hoveredRatio * length < snap)
        hoveredRatio = 0.0f;
    else if (length > 0.0f && (1.0f - hoveredRatio) * length < snap)
        hoveredRatio = 1.0f;
    // Puckering takes the whole seam. A topstitch shows the span from the first click on the same
    // seam, or an empty span at the pointer before any click; over a different seam the pair stays
    // as it was.
    if (GetMode() == EditModeSeamLinePuckering)
        preview->AttachWhole(hoveredSeam);
    else if (firstSeam == hoveredSeam)
        preview->Attach(hoveredSeam, firstRatio, hoveredRatio, true);
    else if (firstSeam == nullptr)
        preview->Attach(hoveredSeam, hoveredRatio, hoveredRatio, true);
    previewShown = true;
}

void PatternWindowTopstitchPuckeringAction::PressSeam(const vec2& point, bool doubleClick)
{
    PatternEditor* editor = GetPatternEditor();
    // The seam under the press, as a move there would find it.
    MoveSeam(point);
    // A press on an outline that belongs to no seam also gives up a first click made earlier.
    if (hoveredSeam == nullptr) {
        Reset();
        return;
    }
    // A double click comes as a second press. In puckering mode no ghost point is ever added, so
    // it stops here and doesn't refuse the puckering its first press made. For a topstitch the
    // first press left one point, so it goes on and means the whole seam.
    if (doubleClick && editor->GetGhostPoints().size() % 2 == 0)
        return;
    if (GetMode() == EditModeSeamLinePuckering) {
        // One press does all the work here, so no ghost point is recorded and the tool resets
        // whether or not anything was added.
        if (!hoveredSeam->GetPuckeringViewPairs().empty())
            ShowMessageBoxUnlessSuppressed(Translated("Puckering has already been applied."), 1,
                                           QString::fromLatin1(kPuckeringKey));
        else
            AddSeamStitch(*editor, *hoveredSeam, 0.0f, 1.0f, SeamLineStitchPair::kPuckering);
        Reset();
        return;
    }
    editor->AddGhostPoint(point);
    if (editor->GetGhostPoints().size() == 1) {
        firstSeam = hoveredSeam;
        firstRatio = hoveredRatio;
        return;
    }
    // A second click on a different seam adds nothing and just ends the attempt.
    if (firstSeam == hoveredSeam) {
        // A double click, or a second click where the first was: the whole
        // seam.
        const bool whole = doubleClick || firstRatio == hoveredRatio;
        // The ratios go in click order, so a can be greater than b: clicks at 0.8 and then 0.3
        // pass 0.8 and 0.3.
        AddSeamStitch(*editor, *hoveredSeam, whole ? 0.0f : firstRatio, whole ? 1.0f : hoveredRatio,
                      SeamLineStitchPair::kTopstitch);
    }
    Reset();
}

bool PatternWindowTopstitchPuckeringAction::AddSeamStitch(PatternEditor& editor, SeamLinePairGroup& group, float a,
                                                          float b, int kind)
{
    return AddSeamStitches(editor, {&group}, a, b, kind);
}

bool PatternWindowTopstitchPuckeringAction::AddSeamStitches(PatternEditor& editor,
                                                            const std::vector<SeamLinePairGroup*>& groups, float a,
                                                            float b, int kind)
{
    // Refused before the selection is touched, so a false result leaves the garment as it was. The
    // groups are used below without a null test, so callers must leave null entries out.
    if ((kind != SeamLineStitchPair::kTopstitch && kind != SeamLineStitchPair::kPuckering) || groups.empty())
        return false;
    const bool puckering = kind == SeamLineStitchPair::kPuckering;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    // Taken before the selection is cleared, so the undo step holds what was selected before the
    // command.
    library->CollectSelectedElements(before);
    library->ClearSelection();

    std::vector<SeamLineStitchPairList> formerLists;
    std::vector<SeamLineStitchPairList> addedLists;
    for (SeamLinePairGroup* group : groups) {
        SeamLineStitchPairList& shown = puckering ? group->GetPuckeringViewPairs() : group->GetStitchViewPairs();
        // Copied before AddStitchPair changes the group's list. Each pass adds one entry to
        // formerLists and one to addedLists, so index i in both belongs to groups[i]; skipping a
        // push would misalign the undo step.
        SeamLineStitchPairList former(false);
        former.assign(shown.begin(), shown.end());
        formerLists.push_back(std::move(former));

        auto* pair = new SeamLineStitchPair();
        pair->SetStitchType(kind);
        pair->Attach(group, a, b, false);
        if (puckering)
            pair->ApplyPuckeringStyle(CurrentOf(library->GetListedPuckeringStyles()), true);
        else
            pair->ApplyStitchStyle(CurrentOf(library->GetListedTopStitchStyles()), true);
        pair->SetStitchType(kind);
        group->AddStitchPair(pair, kind, false);
        // The new pairs take over the cleared selection, and the snapshot after the loop records
        // them as the state for redo.
        pair->SelectUnlessLinkedSelected();
        SeamLineStitchPairList added(false);
        added.push_back(pair);
        addedLists.push_back(std::move(added));
    }

    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    editor.AddUndo(std::make_unique<UnReAddTLinePairOnSeamline>(
        &editor, puckering ? Translated("Add Puckering") : Translated("Add Topstitch"), groups, std::move(formerLists),
        std::move(addedLists), std::move(before), std::move(after), kind));
    return true;
}

void PatternWindowTopstitchPuckeringAction::CreateOnSelection()
{
    // Used without a null test, because MouseRelease has already made sure that there is an
    // editor.
    PatternEditor* editor = GetPatternEditor();
    const int mode = GetMode();
    const QString refused = Translated("Puckering has already been applied.");
    if (mode == EditModeSeamLineTopstitch || mode == EditModeSeamLinePuckering) {
        std::vector<SeamLinePairGroup*> groups;
        for (SeamLinePairGroup* group : editor->GetSeamLinePairGroups()) {
            if (group != nullptr && group->IsSelected())
                groups.push_back(group);
        }
        if (groups.empty())
            return;
        const bool puckering = mode == EditModeSeamLinePuckering;
        // One selected seam that already has puckering refuses the whole batch, so a box never
        // puckers just some of its seams.
        if (puckering && std::any_of(groups.begin(), groups.end(), [](const SeamLinePairGroup* group) {
                return !group->GetPuckeringViewPairs().empty();
            })) {
            ShowMessageBoxUnlessSuppressed(refused, 1, QString::fromLatin1(kPuckeringKey));
            return;
        }
        // Selected seams are covered from end to end, and all of them go into one undo step.
        AddSeamStitches(*editor, groups, 0.0f, 1.0f,
                        puckering ? SeamLineStitchPair::kPuckering : SeamLineStitchPair::kTopstitch);
        return;
    }
    if (mode != EditModeSegmentTopstitch && mode != EditModeCreatePuckering && mode != EditModeFreeTopstitch)
        return;
    const bool puckering = mode == EditModeCreatePuckering;
    const int type = puckering ? ThickParametricLine::kOuterLinePuckering : ThickParametricLine::kStitch;
    // Lines are gathered from all patterns before any is added, so the refusal inside the loop can
    // return at once: nothing has changed yet, and the gathered lines are freed with this vector.
    std::vector<std::unique_ptr<ThickParametricLine>> lines;
    for (Shape2D* shape : editor->GetPatterns()) {
        if (shape == nullptr || shape->IsTrimKind())
            continue;
        const LineList& outline = shape->GetLineList();
        const size_t count = outline.size();
        std::vector<bool> selected(count, false);
        for (size_t i = 0; i < count; ++i)
            selected[i] = outline[i] != nullptr && outline[i]->IsSelected();
        // The segment modes make one line for each selected outline line. The free mode, further
        // down, joins neighbouring selected lines into one.
        if (mode != EditModeFreeTopstitch) {
            for (size_t i = 0; i < count; ++i) {
                if (!selected[i])
                    continue;
                if (puckering) {
                    for (const ThickParametricLine* other : shape->GetOuterPuckering()) {
                        if (other != nullptr && other->OverlapsLine(shape, outline[i])) {
                            ShowMessageBoxUnlessSuppressed(refused, 1, QString::fromLatin1(kPuckeringKey));
                            return;
                        }
                    }
                }
                ThickParametricLine preview;
                // A selected line is taken in full, without the split at notches that a click
                // makes. The preview is local, so the editor's ghost is left alone.
                preview.Set(shape, outline[i], outline[i], 0.0f, 1.0f, true, false);
                lines.push_back(NewLineOver(preview, type));
            }
            continue;
        }
        // One line per run of consecutive selected lines; on a closed
        // outline a run may pass the first line.
        if (count == 0 || std::none_of(selected.begin(), selected.end(), [](bool on) { return on; }))
            continue;
        const bool closed = outline.IsClosed();
        size_t first = 0;
        // A closed outline with every line selected needs its own case: the search below for an
        // unselected line to start from would never end.
        if (closed && std::all_of(selected.begin(), selected.end(), [](bool on) { return on; })) {
            ThickParametricLine preview;
            preview.Set(shape, outline[0], outline[count - 1], 0.0f, 1.0f, true, false);
            lines.push_back(NewLineOver(preview, type));
            continue;
        }
        // Walk from an unselected line (closed) or the first line (open).
        if (closed) {
            // Starting behind a gap keeps a run that passes the first line in one piece. The
            // search ends because the case above has taken out the fully selected outline.
            while (selected[first])
                first = (first + 1) % count;
        }
        size_t runStart = 0;
        bool inRun = false;
        // The extra step at k == count counts as unselected and closes a run that reaches the end.
        // With five lines on a closed outline and 4, 0 and 1 selected, the walk starts at 2, opens
        // the run at 4 and closes it here with last = (2 + 5 + 4) % 5 = 1.
        for (size_t k = 0; k <= count; ++k) {
            const size_t i = (first + k) % count;
            const bool on = k < count && selected[i];
            if (on && !inRun) {
                runStart = i;
                inRun = true;
            } else if (!on && inRun) {
                // Adding count - 1 steps back by one line round the outline without going below
                // zero in unsigned arithmetic.
                const size_t last = (first + k + count - 1) % count;
                ThickParametricLine preview;
                preview.Set(shape, outline[runStart], outline[last], 0.0f, 1.0f, true, false);
                lines.push_back(NewLineOver(preview, type));
                inRun = false;
            }
        }
    }
    if (!lines.empty())
        AddLinesWithCopies(*editor, std::move(lines));
}

void PatternWindowTopstitchPuckeringAction::MouseRelease(const vec2& point, const vec2& /*drag*/)
{
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr)
        return;
    // A release brings no input flags, so Shift is read from the key state the library holds.
    const bool shift = (Library::GetInstance()->GetHeldKeyBits() & kShiftHeld) != 0;
    if (editor->IsRubberBandActive()) {
        editor->SelectByRubberBand(shift, false);
        // Has to follow the selection, which it reads from the outline lines and seams; the reset
        // comes last, when the lines are made.
        CreateOnSelection();
        Reset();
    } else if (editor->IsLassoActive()) {
        editor->SelectByLasso(point, shift, false);
        // A lasso can still be active after a release. Lines are then made at the release that
        // ends it, and until then its state must not be reset.
        if (!editor->IsLassoActive()) {
            CreateOnSelection();
            Reset();
        }
    }
}

namespace {

constexpr float kPopupPickPixels = 6.0f;
// Points, lines, the editor's own handles and insides.
constexpr unsigned int kPopupShapePick = 29;
// Codes that PopupMenuCodeAt returns. Zero has no constant here and stands for the places where it
// names no menu, such as over an existing line of the mode's own kind.
constexpr int kGeneralMenu = 1;
constexpr int kTopstitchLinesMenu = 27;
constexpr int kPuckeringLinesMenu = 63;

} // namespace

bool PatternWindowTopstitchPuckeringAction::HitsLineOfKind(int kind) const
{
    PatternEditor* editor = GetPatternEditor();
    // Reads the hits the editor's last PickThickLines left, so that call has to come directly
    // before this one.
    for (const PatternWindowPicker::Hit& hit : editor->GetPickHits()) {
        if (hit.kind != kind)
            continue;
        // The hit must still name a line of the garment.
        for (Shape2D* shape : editor->GetPatterns()) {
            if (shape == nullptr)
                continue;
            const ThickParametricLineList& lines =
                kind == PatternWindowPicker::kPuckering ? shape->GetOuterPuckering() : shape->GetDecorStitches();
            for (const ThickParametricLine* line : lines)
                if (line != nullptr && line->GetID() == hit.nameId)
                    return true;
        }
        // Stitches along seams are held by the seam groups and not by a shape's lists, so they
        // need a second search, on both sides of each pair.
        for (SeamLinePairGroup* group : editor->GetSeamLinePairGroups()) {
            if (group == nullptr)
                continue;
            const SeamLineStitchPairList& pairs =
                kind == PatternWindowPicker::kPuckering ? group->GetPuckeringViewPairs() : group->GetStitchViewPairs();
            for (const SeamLineStitchPair* pair : pairs) {
                if (pair == nullptr)
                    continue;
                for (int side = 0; side < 2; ++side)
                    for (const SeamLineStitch* stitch : pair->GetStitches(side))
                        if (stitch != nullptr && stitch->GetID() == hit.nameId)
                            return true;
            }
        }
    }
    return false;
}

int PatternWindowTopstitchPuckeringAction::PopupMenuCodeAt(const vec2& point)
{
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr)
        return 0;
    // Asking for the menu ends a box or lasso in progress, so a later release doesn't create lines
    // from it.
    editor->SetBoxSelecting(false);
    if (editor->IsLassoActive())
        editor->EndLasso();
    Camera* view = camera != nullptr ? camera : GetCamera();
    const float tolerance = PixelLength(kPopupPickPixels);
    Shape2D* element = nullptr;
    float best = FLT_MAX;
    for (Shape2D* pattern : editor->GetPatterns()) {
        if (pattern == nullptr || !pattern->IsVisible())
            continue;
        float distance = FLT_MAX;
        auto* hit = dynamic_cast<Shape2D*>(pattern->PickNearest(point, tolerance, distance, false, view));
        // Unlike PickPattern, this accepts a hit without a picked line, because a menu can be
        // asked for at other parts of a shape too.
        if (hit != nullptr && distance < best) {
            best = distance;
            element = hit;
        }
    }
    // The editor's wider pick is tried only when no visible pattern was hit within the tolerance.
    if (element == nullptr)
        element = editor->Pick(point, tolerance, false, kPopupShapePick, view, false);

    const int mode = GetMode();
    switch (mode) {
    case EditModeSegmentTopstitch:
    case EditModeFreeTopstitch:
    case EditModeCreatePuckering: {
        if (element == nullptr)
            return kGeneralMenu;
        // The element becomes the current shape even when the result turns out to be 0.
        editor->SetCurrentShape(element);
        const bool puckering = mode == EditModeCreatePuckering;
        const int missed = puckering ? kPuckeringLinesMenu : kTopstitchLinesMenu;
        if (view == nullptr)
            return missed;
        // PickThickLines works in whole viewport pixels, so the pattern point is projected first.
        const vec2 viewport = view->ProjectToViewport(vec3(point.x, point.y, 1.0f));
        // Converting a value that isn't finite, or doesn't fit, to int is undefined in C++; the
        // finite test has to stand before the casts.
        if (!std::isfinite(viewport.x) || !std::isfinite(viewport.y) ||
            editor->PickThickLines(static_cast<int>(viewport.x), static_cast<int>(viewport.y)) == 0)
            return missed;
        // The pick reports lines of more than one kind, so a hit counts only when it is of the
        // mode's own kind: a puckering under the pointer in a topstitch mode still gives the
        // topstitch menu.
        return HitsLineOfKind(puckering ? PatternWindowPicker::kPuckering : PatternWindowPicker::kStitch) ? 0 : missed;
    }
    case EditModeSeamLineTopstitch:
    case EditModeSeamLinePuckering: return element == nullptr ? kGeneralMenu : 0;
    default: return 0;
    }
}

void PatternWindowTopstitchPuckeringAction::Draw()
{
    PatternEditor* editor = GetPatternEditor();
    const ThickParametricLine* preview = editor != nullptr ? editor->GetGhostThickLine() : nullptr;
    // The ghost objects outlive the hover and keep their last span, so their presence alone
    // doesn't mean that there is something to draw.
    if (!previewShown)
        return;
    if (GetMode() == EditModeSeamLineTopstitch || GetMode() == EditModeSeamLinePuckering) {
        // The seam modes preview both sides of a seam with the ghost pair; the other modes use the
        // ghost line below.
        if (const SeamLineStitchPair* seam = editor->GetGhostStitchPair())
            seam->Draw(true, true);
        return;
    }
    if (preview == nullptr || preview->GetShape() == nullptr)
        return;
    preview->DrawStyled(static_cast<uint32_t>(preview->GetThickLineType()), false, 50.0f, false, false, false);
}

bool PatternWindowTopstitchPuckeringAction::AddLineWithCopies(PatternEditor& editor,
                                                              std::unique_ptr<ThickParametricLine> line)
{
    // A single line takes the same path as a batch, so it gets the same copies, checks and undo
    // step.
    std::vector<std::unique_ptr<ThickParametricLine>> lines;
    lines.push_back(std::move(line));
    return AddLinesWithCopies(editor, std::move(lines));
}

namespace {

// The line's copies on the instance copies of its shape whose outline has as
// many lines, appended to added and linked to the line.
void AddInstanceCopies(ThickParametricLine& line, std::vector<ThickParametricLine*>& added)
{
    Shape2D* shape = line.GetShape();
    std::vector<Shape2D*> ring;
    GetInstanceTwins<Shape2D>(shape, ring);
    const size_t lineCount = shape->GetLineList().size();
    for (Shape2D* copy : ring) {
        // The ring can hold the shape itself, which already carries the line and would otherwise
        // get a second one.
        if (copy == nullptr || copy == shape || copy->GetLineList().size() != lineCount)
            continue;
        auto* copied = new ThickParametricLine(line, copy);
        // Every copy is linked to the line it came from, and the linking is complete before
        // anything is selected, since the later selection looks at linked lines.
        line.LinkWith(copied);
        added.push_back(copied);
    }
}

} // namespace

bool PatternWindowTopstitchPuckeringAction::AddLinesWithCopies(PatternEditor& editor,
                                                               std::vector<std::unique_ptr<ThickParametricLine>> lines)
{
    if (lines.empty() || !lines.front())
        return false;
    const int type = lines.front()->GetThickLineType();
    // All checks run before any line is released, so a refusal frees the lines and changes no
    // shape. The type has to be the same throughout because the undo step stores one type and one
    // former list for each shape.
    for (const std::unique_ptr<ThickParametricLine>& line : lines) {
        if (!line || line->GetShape() == nullptr || line->GetThickLineType() != type ||
            ListOf(*line->GetShape(), type) == nullptr)
            return false;
    }

    // Each line and its copies, each on its own shape.
    std::vector<ThickParametricLine*> added;
    for (std::unique_ptr<ThickParametricLine>& owned : lines) {
        // From here the line is held by a raw pointer in added until it enters its shape's list,
        // so no path below may return before that.
        ThickParametricLine* line = owned.release();
        Shape2D* shape = line->GetShape();
        added.push_back(line);
        AddInstanceCopies(*line, added);
        Shape2D* twin = GetSymmetryTwin<Shape2D>(shape, false);
        // Without a matching mirror twin the line still stays, along with its instance copies.
        if (twin == nullptr || twin->GetLineList().size() != shape->GetLineList().size())
            continue;
        // Held by a smart pointer until the mirroring has worked, so a failed attempt is freed. It
        // is released just before it joins added.
        auto mirrored = std::make_unique<ThickParametricLine>(*line, type);
        if (!mirrored->MirrorFrom(*line))
            continue;
        // The partner link is set both ways, so either line leads to the other.
        line->SetPartner(mirrored.get());
        mirrored->SetPartner(line);
        ThickParametricLine* mirror = mirrored.release();
        added.push_back(mirror);
        // The mirror gets instance copies of its own. A shape with one matching instance copy, and
        // a twin with one as well, turn one line into four entries in added.
        AddInstanceCopies(*mirror, added);
    }

    Library* library = Library::GetInstance();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();

    std::vector<Shape2D*> shapes;
    std::vector<ThickParametricLineList> lists;
    for (ThickParametricLine* item : added) {
        Shape2D* owner = item->GetShape();
        // Several new lines can lie on one shape, but its former list must be recorded once.
        // shapes and lists grow together, so index i in both names the same shape.
        if (std::find(shapes.begin(), shapes.end(), owner) != shapes.end())
            continue;
        shapes.push_back(owner);
        ThickParametricLineList copy(false);
        const ThickParametricLineList& shown = *ListOf(*owner, type);
        copy.assign(shown.begin(), shown.end());
        lists.push_back(std::move(copy));
    }
    // A separate loop, so that every former list is recorded before the first new line goes in; in
    // one loop, a second line on a shape could slip into its record.
    for (ThickParametricLine* item : added) {
        Shape2D* owner = item->GetShape();
        ListOf(*owner, type)->push_back(item);
        item->SelectUnlessLinkedSelected();
    }
    // Runs once for each shape, after all its new lines are in place, so the owning copies and the
    // update see the full list.
    for (Shape2D* owner : shapes) {
        owner->SyncOwningCopies();
        Shape2D::MarkForUpdate(owner, 4, false);
    }
    for (ThickParametricLine* item : added)
        RebuildBands(*item);

    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    // lists goes in step with shapes, and added names the new lines, so the step has the state
    // before and the lines to add again. The second selection snapshot was taken after the new
    // lines were selected.
    editor.AddUndo(std::make_unique<UnReAddThickParametricLine>(
        &editor, type == ThickParametricLine::kStitch ? Translated("Add Topstitch") : Translated("Add Puckering"),
        shapes, std::move(lists), added, std::move(before), std::move(after), type));
    return true;
}

} // namespace Quilvane
