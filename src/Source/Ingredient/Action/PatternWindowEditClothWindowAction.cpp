/*
 * Lets the user pick mesh vertices in the 2D window, singly, by box or by lasso, and either
 * selects them or changes their pins, depending on the tool's kind. Pointer moves run UpdateHover,
 * which marks at most one vertex on one pattern; a press then acts on that mark or, without one,
 * may start a polygon in selectionShape. Release tests the vertices of the patterns that take part
 * against the polygon and applies the change that Shift and Ctrl stand for. Mesh selection edits
 * setSelectedVertex between two captures of the selection, so that a real difference becomes one
 * undo step, while pin changes go to the cloth controller as pattern and vertex pairs. A non-empty
 * selectionShape is what marks a drag in progress for the move, release and draw handlers.
 */
#include "Source/Ingredient/Action/PatternWindowEditClothWindowAction.h"

#include <cmath>
#include <memory>
#include <vector>

#include <QGuiApplication>
#include <QOpenGLFunctions_2_1>

#include "GuiLog.h"
#include "Simulation/Base/PlaneGeometry.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Pin.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

namespace {

// Cursor ids of the 2D window: each group of four is the plain image, then
// "_Plus", "_Minus" and "_PlusMinus".
constexpr int kSelectionBoxCursor = 85;
// The bases lie four apart because GetCursorId adds an offset of 0 to 3 for the modifier keys;
// Ctrl over a hovered vertex in pinning gives 105 + 2 = 107.
constexpr int kSelectionLassoCursor = 89;
constexpr int kSelectionPointCursor = 93;
constexpr int kPinningBoxCursor = 97;
constexpr int kPinningLassoCursor = 101;
constexpr int kPinningPointCursor = 105;
// The pattern draw of the mesh tools: its flag words and styles.
constexpr unsigned int kMeshDrawFlags = 0x3F202;
constexpr unsigned int kRenderPassDrawFlags = 0xC001;
constexpr int kMeshSelectionStyle = 9;
constexpr int kPinningStyle = 10;
constexpr float kHoverPointPixels = 10.0f;

// Scales pixel thresholds to the display, so a ratio of 2 doubles them; without an application
// object the factor is 1.
float DeviceRatio()
{
    return qGuiApp != nullptr ? static_cast<float>(qGuiApp->devicePixelRatio()) : 1.0f;
}

std::vector<SelectedElement> CaptureSelection()
{
    std::vector<SelectedElement> out;
    Library::GetInstance()->CollectSelectedElements(out);
    return out;
}

// Pushes an undo step only when the selection really changed. The caller must capture the earlier
// state before it edits anything, since the later state is read here.
void RecordSelectionChange(PatternEditor& editor, std::vector<SelectedElement> before)
{
    std::vector<SelectedElement> after = CaptureSelection();
    if (!IsSameSelection(before, after))
        editor.AddUndo(std::make_unique<UnReSelection>(&editor, std::move(before), std::move(after)));
}

// Null when the library has no cloth controller or holds one of another type, so callers check it
// before use.
ClothController* Cloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

// The smaller of the stated vertex count and the length of baRest, so that a loop up to it never
// indexes past the rest positions even when the two disagree.
uint32_t VertexCount2D(const Pattern& pattern)
{
    return std::min<uint32_t>(pattern.uiVertexCount2D, static_cast<uint32_t>(pattern.baRest.size()));
}

// The pins on the vertex: the pattern's own, then those of its lines.
std::vector<Pin*> PinsAt(const Pattern& pattern, uint32_t vertex)
{
    // The order matters: PickHoveredVertex selects the first entry, so a pin of the pattern itself
    // wins over a pin of one of its lines on the same vertex.
    std::vector<Pin*> out;
    if (pattern.listPin)
        for (Pin* pin : *pattern.listPin)
            if (pin && pin->GetLocalPointIndex() == vertex)
                out.push_back(pin);
    for (const Line* line : pattern.GetLineList())
        if (line)
            for (Pin* pin : line->GetPins())
                if (pin && pin->GetLocalPointIndex() == vertex)
                    out.push_back(pin);
    return out;
}

// A vertex beyond the end of the pin array counts as unpinned.
bool CarriesPin(const Pattern& pattern, uint32_t vertex)
{
    return vertex < pattern.arrPinnedVertex.size() && pattern.arrPinnedVertex[vertex] != 0;
}

// Whether a 2D triangle of the mesh meets the square of half side half
// about the centre.
bool MeshMeetsSquare(const Pattern& pattern, const vec2& centre, float half)
{
    const uint32_t count = VertexCount2D(pattern);
    // Three indices make a triangle. The smaller limit, together with the t + 2 test, leaves out a
    // trailing incomplete triple.
    const size_t corners = std::min<size_t>(pattern.baTri.size(), 3u * pattern.uiTriangleCount);
    for (size_t t = 0; t + 2 < corners; t += 3) {
        const uint32_t a = pattern.baTri[t];
        const uint32_t b = pattern.baTri[t + 1];
        const uint32_t c = pattern.baTri[t + 2];
        if (a >= count || b >= count || c >= count)
            continue;
        const vec2& pa = pattern.baRest[a];
        const vec2& pb = pattern.baRest[b];
        const vec2& pc = pattern.baRest[c];
        if (SegmentCrossesSquare2D(pa, pb, centre, half) || SegmentCrossesSquare2D(pb, pc, centre, half) ||
            SegmentCrossesSquare2D(pc, pa, centre, half))
            return true;
        // A triangle larger than the square can hold all of it without an edge crossing it. The
        // centre then lies inside, which shows as three weights of zero or more.
        vec3 weights;
        if (BarycentricWeights2D(pa, pb, pc, centre, weights) && weights.x >= 0.0f && weights.y >= 0.0f &&
            weights.z >= 0.0f)
            return true;
    }
    return false;
}

} // namespace

PatternWindowEditClothWindowAction::PatternWindowEditClothWindowAction(int shape, int kind, Camera* camera)
    : kind(kind)
    , camera(camera)
{
    selectionShape.SetMode(shape);
    // A mark left by an earlier tool of these modes is not this tool's hover.
    if (PatternEditor* editor = GetPatternEditor())
        for (Shape2D* shape2D : editor->GetPatterns())
            if (auto* pattern = dynamic_cast<Pattern*>(shape2D))
                pattern->bShowHoverVertex = false;
}

// The hover mark stays on its pattern: only this tool draws it, the next
// one clears it, and the editor may be going with its patterns when the
// tool goes.
PatternWindowEditClothWindowAction::~PatternWindowEditClothWindowAction() = default;

void PatternWindowEditClothWindowAction::Register()
{
    // Ties an edit mode to the shape and kind its tool is built with; the four modes are the
    // pairings of box or lasso with selection or pinning.
    struct Mode {
        int16_t mode;
        int shape;
        int kind;
    };
    for (const Mode& m :
         {Mode{EditModeBoxSelection, kBox, kMeshSelection}, Mode{EditModeLassoSelection, kLasso, kMeshSelection},
          Mode{EditModeBoxPinning, kBox, kPinning}, Mode{EditModeLassoPinning, kLasso, kPinning}}) {
        // The lambda copies m, because it is called after the loop's array is gone.
        PatternWindowModeToolFactory::Register(m.mode, [m](int16_t, PatternEditor*, Camera* camera) {
            return std::make_unique<PatternWindowEditClothWindowAction>(m.shape, m.kind, camera);
        });
    }
}

// Decides which patterns a box or lasso release may touch. Null is accepted and gives false, so
// callers can pass the result of a failed cast directly.
bool PatternWindowEditClothWindowAction::TakesPart(const Pattern* pattern)
{
    return pattern && pattern->IsActive() && !pattern->IsCurvedPattern() && !pattern->IsTrimKind();
}

// Finds the vertices connected to the given one through shared triangle corners, using union-find.
// With triangles (0,1,2), (2,3,4) and (5,6,7), vertex 3 gives {0,1,2,3,4}. A vertex in no triangle
// gives just itself, and one out of range gives an empty set.
std::set<uint32_t> PatternWindowEditClothWindowAction::MeshRegionOf(const Pattern& pattern, uint32_t vertex)
{
    const uint32_t count = VertexCount2D(pattern);
    std::set<uint32_t> region;
    if (vertex >= count)
        return region;
    // Joins the corners of every triangle; the region is the vertex's root.
    std::vector<uint32_t> parent(count);
    for (uint32_t v = 0; v < count; ++v)
        parent[v] = v;
    const auto root = [&parent](uint32_t v) {
        // Halves the path while climbing, which keeps later lookups short on large meshes.
        while (parent[v] != v)
            v = parent[v] = parent[parent[v]];
        return v;
    };
    const size_t corners = std::min<size_t>(pattern.baTri.size(), 3u * pattern.uiTriangleCount);
    for (size_t t = 0; t + 2 < corners; t += 3) {
        const uint32_t a = pattern.baTri[t];
        for (size_t k = 1; k < 3; ++k) {
            const uint32_t b = pattern.baTri[t + k];
            // Joins the second and third corners to the first, which is enough to connect all
            // three. Indices beyond the vertex count are ignored, as parent has no entry for them.
            if (a < count && b < count)
                parent[root(b)] = root(a);
        }
    }
    const uint32_t own = root(vertex);
    for (uint32_t v = 0; v < count; ++v)
        if (root(v) == own)
            region.insert(v);
    return region;
}

// The camera given at construction wins; the base class's camera is the fallback and may itself be
// null, which UpdateHover checks.
Camera* PatternWindowEditClothWindowAction::ViewCamera() const
{
    return camera != nullptr ? camera : GetCamera();
}

// Ctrl alone removes and Shift alone toggles; neither or both together add. GetCursorId must
// follow the same rule, or the cursor would announce a different change from the one applied.
PatternWindowEditClothWindowAction::Change PatternWindowEditClothWindowAction::ChangeOfModifiers() const
{
    if (ctrlHeld && !shiftHeld)
        return Change::Remove;
    if (shiftHeld && !ctrlHeld)
        return Change::Toggle;
    return Change::Add;
}

int PatternWindowEditClothWindowAction::GetCursorId() const
{
    const bool pinning = kind == kPinning;
    int id = 0;
    if (vertexHovered)
        id = pinning ? kPinningPointCursor : kSelectionPointCursor;
    else if (selectionShape.GetMode() == kLasso)
        id = pinning ? kPinningLassoCursor : kSelectionLassoCursor;
    else
        id = pinning ? kPinningBoxCursor : kSelectionBoxCursor;
    // Both keys are tested first, since either single test would also match them. Both held shows
    // the plus image, in line with ChangeOfModifiers giving Add.
    if (shiftHeld && ctrlHeld)
        return id + 1;
    if (ctrlHeld)
        return id + 2;
    if (shiftHeld)
        return id + 3;
    return id;
}

// Chooses the pattern under the pointer, then its nearest vertex, and marks it if it is close and
// uncrowded on screen. The result says whether to redraw, not whether a vertex was found; that is
// in vertexHovered. It is false without an editor or camera, and for a hit pattern with no
// vertices.
bool PatternWindowEditClothWindowAction::UpdateHover(const vec2& point)
{
    PatternEditor* editor = GetPatternEditor();
    Camera* view = ViewCamera();
    if (editor == nullptr || view == nullptr) {
        vertexHovered = false;
        return false;
    }
    const float ratio = DeviceRatio();
    // The first pattern, in list order, under the pick window.
    const float half = view->PixelsToWorld(kPickWindowPixels * ratio / 2.0f);
    Pattern* hit = nullptr;
    bool anyHit = false;
    for (Shape2D* shape : editor->GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (pattern == nullptr || !pattern->IsVisible() || !MeshMeetsSquare(*pattern, point, half))
            continue;
        // The search ends at the first visible pattern hit, even if that one turns out to be
        // inactive or of trim kind, so such a pattern hides those later in the list from the
        // hover.
        anyHit = true;
        hit = pattern;
        break;
    }
    // Old marks are cleared before the early returns below, so leaving a mesh or reaching a
    // crowded spot removes the mark. It also keeps the mark on one pattern at most.
    vertexHovered = false;
    for (Shape2D* shape : editor->GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            pattern->bShowHoverVertex = false;
    if (!anyHit)
        return true;
    if (!hit->IsActive() || hit->IsTrimKind())
        return true;

    // The nearest vertex, and the one that was nearest before it in the scan.
    int best = -1;
    int runnerUp = -1;
    float bestDistance = 0.0f;
    const uint32_t count = VertexCount2D(*hit);
    for (uint32_t v = 0; v < count; ++v) {
        const vec2& p = hit->baRest[v];
        const float d = std::hypot(p.x - point.x, p.y - point.y);
        // Distances 5, 2, 3 in scan order leave best at 2 and runnerUp at 5, because a vertex is
        // remembered only once it has been the nearest. If the first vertex is the nearest,
        // runnerUp stays -1 and the crowding test is skipped.
        if (best < 0 || d < bestDistance) {
            runnerUp = best;
            best = static_cast<int>(v);
            bestDistance = d;
        }
    }
    if (best < 0)
        return false;
    // The nearest vertex is found in world units, but the thresholds are in pixels, so both points
    // are projected first. This keeps the pick distance the same on screen at any zoom.
    const vec2 cursor = view->ProjectToViewport(vec3(point.x, point.y, 0.0f));
    const auto onScreen = [&](int v) {
        const vec2& p = hit->baRest[static_cast<size_t>(v)];
        const vec2 at = view->ProjectToViewport(vec3(p.x, p.y, 0.0f));
        return std::hypot(at.x - cursor.x, at.y - cursor.y);
    };
    // No mark when the vertex is too far from the pointer, or when the runner-up is also so near
    // that a click would be ambiguous. The pointer then works the box or lasso instead.
    if (onScreen(best) > kHoverPixels * ratio || (runnerUp >= 0 && onScreen(runnerUp) < kCrowdedPixels * ratio))
        return true;
    // A vertex with an attached pin cannot be hovered, and so cannot be clicked with this tool
    // either.
    for (const Pin* pin : PinsAt(*hit, static_cast<uint32_t>(best)))
        if (pin->IsAttached())
            return true;
    // While a tool click is held no new vertex is marked. vertexHovered stays false, so the cursor
    // keeps the box or lasso image during the drag.
    const bool toolClick = (Library::GetInstance()->GetHeldMouseButtons() & 1) != 0 && IsToolClickInput();
    if (!toolClick) {
        vertexHovered = true;
        hit->bShowHoverVertex = true;
        hit->iHoverVertex = best;
    }
    return true;
}

// Acts on the hover left by the last pointer move; it does not search for a vertex itself. A plain
// single press first clears the selection, while a press with Shift or Ctrl, or a double click,
// leaves it for the change that follows.
void PatternWindowEditClothWindowAction::MousePress(const vec2& point, bool doubleClick, uint32_t inputFlags,
                                                    int& cursorId)
{
    shiftHeld = (inputFlags & kShiftHeld) != 0;
    ctrlHeld = (inputFlags & kCtrlHeld) != 0;
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr)
        return;
    Library* library = Library::GetInstance();
    std::vector<SelectedElement> captured;
    if (!shiftHeld && !ctrlHeld && !doubleClick) {
        std::vector<SelectedElement> before = CaptureSelection();
        library->ClearSelection();
        captured = CaptureSelection();
        if (!IsSameSelection(before, captured)) {
            // The list after clearing is copied, not moved, because the test for starting a
            // polygon still reads it. The undo step is skipped when clearing changed nothing.
            editor->AddUndo(std::make_unique<UnReSelection>(editor, std::move(before), captured));
        } else if (!captured.empty()) {
            if (MainFrameBase* frame = library->GetMainFrame())
                frame->SyncObjectBrowser(captured.front().GetElement());
        }
    } else {
        captured = CaptureSelection();
    }

    ClothController* cloth = Cloth();
    // UpdateHover sets vertexHovered together with one pattern's mark, so the first marked pattern
    // is the one to act on. The press ends here and starts no polygon.
    if (vertexHovered) {
        for (Shape2D* shape : editor->GetPatterns()) {
            auto* pattern = dynamic_cast<Pattern*>(shape);
            if (pattern != nullptr && pattern->bShowHoverVertex) {
                PickHoveredVertex(*pattern, doubleClick, cloth);
                break;
            }
        }
        return;
    }

    // A box or lasso only over nothing selected, or over what the kind works on.
    Element* first = captured.empty() ? nullptr : captured.front().GetElement();
    // Only the first captured element is examined: a selected pattern still allows a mesh
    // selection drag and a selected pin a pinning drag, while another kind of element stops the
    // press.
    const bool starts = captured.empty() || (kind == kMeshSelection && dynamic_cast<Pattern*>(first) != nullptr) ||
                        (kind == kPinning && dynamic_cast<Pin*>(first) != nullptr);
    if (!starts)
        return;
    // A plain drag starts afresh: the patterns' selection state is cleared and NextPinGroup is
    // called before any pins are added on release. With a modifier the drag works on what is
    // already there.
    if (!shiftHeld && !ctrlHeld && cloth != nullptr) {
        cloth->ClearPatternSelectionState();
        ClothController::NextPinGroup();
    }
    // From here on the shape is non-empty, which tells the other handlers that a drag is running.
    // The first point also gives MouseMove a last point to measure from.
    selectionShape.Clear();
    selectionShape.AddPoint(point);
    selectionShape.SetCurrentPoint(point);
    cursorId = GetCursorId();
}

// Applies a click to the marked vertex, or a double click to its whole connected region. A plain
// click on a pinned vertex selects the pin in either kind; otherwise the kind decides between
// changing pins and changing the vertex selection.
void PatternWindowEditClothWindowAction::PickHoveredVertex(Pattern& pattern, bool doubleClick, ClothController* cloth)
{
    PatternEditor* editor = GetPatternEditor();
    const int hover = pattern.iHoverVertex;
    // The mark dates from an earlier pointer move, so it is checked against the present mesh
    // before it is used as an index.
    if (editor == nullptr || hover < 0 || static_cast<uint32_t>(hover) >= VertexCount2D(pattern))
        return;
    const auto vertex = static_cast<uint32_t>(hover);
    // Pinning cannot work without an index, because the cloth names a vertex by pattern index and
    // vertex. Mesh selection goes on with -1 and then checks only the pattern's own pin marks.
    const int index = cloth != nullptr ? cloth->GetPatternIndex(&pattern) : -1;
    const std::vector<Pin*> pins = PinsAt(pattern, vertex);

    // A plain click on a pinned vertex picks its pin.
    if (!pins.empty() && !doubleClick && !shiftHeld && !ctrlHeld) {
        std::vector<SelectedElement> before = CaptureSelection();
        pins.front()->Select();
        RecordSelectionChange(*editor, std::move(before));
        return;
    }
    const std::set<uint32_t> vertices = doubleClick ? MeshRegionOf(pattern, vertex) : std::set<uint32_t>{vertex};
    if (kind == kPinning) {
        if (cloth == nullptr)
            return;
        if (index < 0) {
            qCWarning(lcGui, "Pinning skipped: pattern %u is not on the cloth", pattern.GetID());
            return;
        }
        // A double click does not call NextPinGroup, so its pins are added without starting
        // another group.
        if (!doubleClick)
            ClothController::NextPinGroup();
        std::set<PLIndex> pairs;
        for (uint32_t v : vertices)
            pairs.insert({index, static_cast<int>(v)});
        switch (ChangeOfModifiers()) {
        case Change::Add: cloth->AddPins(pairs); break;
        case Change::Remove: cloth->RemovePins(pairs); break;
        case Change::Toggle: cloth->TogglePins(pairs); break;
        }
        return;
    }
    std::vector<SelectedElement> before = CaptureSelection();
    ApplyToSelection(pattern, index, vertices, cloth);
    RecordSelectionChange(*editor, std::move(before));
}

// Changes setSelectedVertex and records nothing; the caller captures before and records after.
// With {4,7} selected and {7,9} passed, a toggle gives {4,9}, or {4} if vertex 9 is pinned.
void PatternWindowEditClothWindowAction::ApplyToSelection(Pattern& pattern, int patternIndex,
                                                          const std::set<uint32_t>& vertices,
                                                          ClothController* cloth) const
{
    const Change change = ChangeOfModifiers();
    for (uint32_t v : vertices) {
        // Removal comes before the pin test, so a vertex pinned after it was selected can still be
        // taken out. Erasing one that is not selected does nothing.
        if (change == Change::Remove) {
            pattern.setSelectedVertex.erase(v);
            continue;
        }
        // A pinned vertex, or one welded to a pinned one, is never taken in.
        const bool pinned = CarriesPin(pattern, v) || (cloth != nullptr && patternIndex >= 0 &&
                                                       cloth->IsVertexPinned({patternIndex, static_cast<int>(v)}));
        if (pinned)
            continue;
        if (change == Change::Toggle && pattern.setSelectedVertex.count(v) != 0)
            pattern.setSelectedVertex.erase(v);
        else
            pattern.setSelectedVertex.insert(v);
    }
}

// Extends a polygon in progress, then refreshes the modifiers, the hover and the cursor, in that
// order, since the cursor id depends on the other two.
bool PatternWindowEditClothWindowAction::MouseMove(const vec2& point, bool buttonDown, uint32_t /*inputFlags*/,
                                                   int& cursorId, const bool* /*dragStarted*/, bool& /*redraw3D*/)
{
    const bool drawing = !selectionShape.IsEmpty();
    if (drawing) {
        // A lasso stores a point only once the pointer is more than kLassoStep from the last
        // stored one, measured in the units of point, which limits the polygon's size. The current
        // point still follows every move, and it is all that a box updates here.
        if (selectionShape.GetMode() == kLasso) {
            const vec2& last = selectionShape.GetLastPoint();
            if (std::hypot(point.x - last.x, point.y - last.y) > kLassoStep)
                selectionShape.AddPoint(point);
        }
        selectionShape.SetCurrentPoint(point);
    }
    // With the button down the modifiers stay as they were at the press, so letting go of Ctrl
    // during a drag does not by itself turn a removal into an addition here.
    if (!buttonDown) {
        const int held = Library::GetInstance()->GetHeldKeyBits();
        shiftHeld = (held & kShiftHeld) != 0;
        ctrlHeld = (held & kCtrlHeld) != 0;
    }
    const bool redraw = UpdateHover(point);
    cursorId = GetCursorId();
    // The polygon follows the pointer whatever lies under it.
    return redraw || drawing;
}

// Completes a drag; a press that picked a vertex left the shape empty and ends at the first test.
// The rectangle polygon is made before the handlers, whose inside tests read the shape.
void PatternWindowEditClothWindowAction::MouseRelease(const vec2& /*point*/, const vec2& /*drag*/)
{
    if (selectionShape.IsEmpty())
        return;
    selectionShape.MakeRectanglePolygon();
    if (ClothController* cloth = Cloth()) {
        if (kind == kPinning)
            ReleasePinning(*cloth);
        else
            ReleaseMeshSelection(*cloth);
    }
    // Cleared even without a cloth controller, otherwise the next pointer move would go on drawing
    // the finished polygon.
    selectionShape.Clear();
}

// Gathers the vertices inside the polygon over all patterns taking part and hands them to the
// cloth in a single call. An empty result makes no call.
void PatternWindowEditClothWindowAction::ReleasePinning(ClothController& cloth)
{
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr)
        return;
    std::set<PLIndex> pairs;
    for (Shape2D* shape : editor->GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!TakesPart(pattern))
            continue;
        const int index = cloth.GetPatternIndex(pattern);
        if (index < 0) {
            // A pattern the cloth has not taken in yet (its mesh is being
            // rebuilt) has no vertices to pin.
            qCWarning(lcGui, "Pinning skipped: pattern %u is not on the cloth", pattern->GetID());
            continue;
        }
        const uint32_t count = VertexCount2D(*pattern);
        // Vertices are tested at their 2D rest positions, the same coordinates the polygon was
        // drawn in.
        for (uint32_t v = 0; v < count; ++v)
            if (selectionShape.IsInside(pattern->baRest[v]))
                pairs.insert({index, static_cast<int>(v)});
    }
    if (pairs.empty())
        return;
    switch (ChangeOfModifiers()) {
    case Change::Add: cloth.AddPins(pairs); break;
    case Change::Remove: cloth.RemovePins(pairs); break;
    case Change::Toggle: cloth.TogglePins(pairs); break;
    }
}

// One capture before the loop and one record after it make the whole drag a single undo step,
// however many patterns it touched. A pattern that is not on the cloth is still handled, with a
// negative index.
void PatternWindowEditClothWindowAction::ReleaseMeshSelection(ClothController& cloth)
{
    PatternEditor* editor = GetPatternEditor();
    if (editor == nullptr)
        return;
    std::vector<SelectedElement> before = CaptureSelection();
    for (Shape2D* shape : editor->GetPatterns()) {
        auto* pattern = dynamic_cast<Pattern*>(shape);
        if (!TakesPart(pattern))
            continue;
        std::set<uint32_t> inside;
        const uint32_t count = VertexCount2D(*pattern);
        for (uint32_t v = 0; v < count; ++v)
            if (selectionShape.IsInside(pattern->baRest[v]))
                inside.insert(v);
        if (!inside.empty())
            ApplyToSelection(*pattern, cloth.GetPatternIndex(pattern), inside, &cloth);
    }
    RecordSelectionChange(*editor, std::move(before));
}

// Rereads the held keys, so the cursor changes as soon as a modifier does, without a pointer move.
// During a tool click the modifiers are left alone, so the change chosen at the press is the one
// applied on release.
void PatternWindowEditClothWindowAction::KeyPress(QKeyEvent* /*event*/, int& cursorId)
{
    Library* library = Library::GetInstance();
    const bool toolClick = (library->GetHeldMouseButtons() & 1) != 0 && IsToolClickInput();
    if (!toolClick) {
        const int held = library->GetHeldKeyBits();
        shiftHeld = (held & kShiftHeld) != 0;
        ctrlHeld = (held & kCtrlHeld) != 0;
    }
    cursorId = GetCursorId();
}

// Works for a release too, because KeyPress ignores the event and reads the keys still held.
void PatternWindowEditClothWindowAction::KeyRelease(QKeyEvent* event, int& cursorId)
{
    KeyPress(event, cursorId);
}

// Draws the patterns first, then the polygon, the selected cells and the hover point over them.
// The early return comes before the attribute push, so push and pop stay paired.
void PatternWindowEditClothWindowAction::Draw()
{
    PatternEditor* editor = GetPatternEditor();
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (editor == nullptr || gl == nullptr)
        return;
    Library* library = Library::GetInstance();
    Camera* view = ViewCamera();
    const bool renderPass = library->GetRenderFlag2D();
    const unsigned int flags = renderPass ? kRenderPassDrawFlags : kMeshDrawFlags;
    // The render pass uses the mesh selection style for both kinds; the pinning style appears only
    // outside it.
    const int style = renderPass || kind == kMeshSelection ? kMeshSelectionStyle : kPinningStyle;
    const bool inSync = editor->GetSynchronizedPosition() == editor->GetCurrentStackPosition();
    std::vector<Pattern*> patterns;
    for (Shape2D* shape : editor->GetPatterns())
        if (auto* pattern = dynamic_cast<Pattern*>(shape); pattern != nullptr && !pattern->IsTrimKind())
            patterns.push_back(pattern);
    for (Pattern* pattern : patterns)
        pattern->Draw2D(flags, inSync, style, view, nullptr);

    // The saved groups cover what is changed below: the enables, the current colour, the point
    // size and the blend function. A state from another group would need its bit added here, or it
    // would leak into later drawing.
    gl->glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT | GL_COLOR_BUFFER_BIT);
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);
    if (!selectionShape.IsEmpty()) {
        if (kind == kPinning)
            selectionShape.Draw(vec3(0.8f, 0.0f, 0.0f), vec3(0.2f, 0.0f, 0.0f));
        else
            selectionShape.Draw(vec3(0.8f, 0.8f, 0.8f), vec3(0.2f, 0.2f, 0.2f));
    }
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glColor4f(0.0f, 0.8f, 0.0f, 0.8f);
    for (Pattern* pattern : patterns)
        pattern->DrawSelectedVertexCells2D();
    const vec4 hover = ColorAndStyle::GetInstance()->SelectingColor;
    gl->glPointSize(kHoverPointPixels);
    gl->glColor4f(hover.x, hover.y, hover.z, hover.w);
    gl->glBegin(GL_POINTS);
    for (Pattern* pattern : patterns) {
        // The index is checked again because the mesh may have shrunk since the pointer last
        // moved.
        const int v = pattern->iHoverVertex;
        if (pattern->bShowHoverVertex && v >= 0 && static_cast<uint32_t>(v) < VertexCount2D(*pattern))
            gl->glVertex2f(pattern->baRest[static_cast<size_t>(v)].x, pattern->baRest[static_cast<size_t>(v)].y);
    }
    gl->glEnd();
    gl->glPopAttrib();
}

} // namespace Quilvane
