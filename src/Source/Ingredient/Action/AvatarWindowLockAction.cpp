/*
 * Runs the tool that fastens buttons into buttonholes and undoes such fastenings in the 3D window.
 * Each mouse event goes to the camera action first, and only an event it leaves unfinished reaches
 * the picking here. Picking sets the hover, a press fixes the highlight, and the release applies
 * the click. One click chooses an open button and arms the tool, and a later click on a buttonhole
 * fastens the chosen row. A click on something already fastened releases it. The choice, the hover
 * and the highlight are plain pointers into the garment, so they are checked against the editor's
 * lists before a click or the overlay reads the hover.
 */
#include "Source/Ingredient/Action/AvatarWindowLockAction.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "Simulation/Base/VectorMath.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/GL/MatShapeDrawingGL.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Source/Ingredient/Action/AvatarWindowLockAction";
constexpr int kPointCursor = 72;
constexpr int kLockTabMode = 32;
constexpr uint32_t kSeeThroughState = 4;
// Coordinates no further apart than this count as equal when a row is ordered, so rounding noise
// between aligned buttons does not decide their order.
constexpr float kSameCoordinate = 1e-5f;

// Null when the library has no cloth controller or holds one of another type, so each caller tests
// the result.
ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

PatternEditor* CurrentEditor()
{
    return Library::GetInstance()->GetPatternEditor();
}

// Only the first sewing area counts. An item without any is placed at the origin, which keeps the
// row calculations defined.
vec2 AnchorPosition(const ButtonBase& item)
{
    const std::vector<ButtonSewingArea>& areas = item.GetSewingAreas();
    return areas.empty() ? vec2(0.0f, 0.0f) : ButtonBase::MakeAnchorPoint(areas.front()).GetPosition2D();
}

// The vector is taken by value because the normalisation works in place; the caller's copy stays
// as it was.
vec2 UnitVector(vec2 v)
{
    Vec2Normalize(v);
    return v;
}

bool Holds(const std::vector<ButtonHead*>& list, const ButtonHead* button)
{
    return std::find(list.begin(), list.end(), button) != list.end();
}

// The simulation stops before fastenings change under it.
void StopSimulation()
{
    if (ClothController* cloth = CurrentCloth())
        cloth->SetActive(false);
}

void DrawMeshesHighlighted(MatShape* shape, const vec4& colour)
{
    if (shape == nullptr)
        return;
    for (unsigned int i = 0; i < shape->GetMatMeshCount(); ++i)
        if (MatMesh* mesh = shape->GetMatMeshAt(i))
            MatShapeDrawingGL::DrawSelectionOverlay(*mesh, colour);
}

// The print-overlay mesh of the buttonhole on its pattern's render shape.
void DrawHoleHighlighted(const ButtonHole& hole, const vec4& colour)
{
    const auto* pattern = dynamic_cast<const Pattern*>(hole.GetOwningPattern());
    MatShape* shape = pattern != nullptr ? pattern->GetRenderMesh() : nullptr;
    if (shape == nullptr)
        return;
    for (unsigned int i = 0; i < shape->GetMatMeshCount(); ++i) {
        MatMesh* mesh = shape->GetMatMeshAt(i);
        PrintOverlayMatMesh* overlay = mesh != nullptr ? mesh->AsPrintOverlay() : nullptr;
        // One render shape can carry overlays for several prints. Comparing the texture's address
        // with the hole picks out the mesh of this hole and leaves the others unlit.
        if (overlay != nullptr && overlay->GetPrintTexture() == &hole)
            MatShapeDrawingGL::DrawSelectionOverlay(*overlay, colour);
    }
}

} // namespace

AvatarWindowLockAction::AvatarWindowLockAction(Camera* camera, Transformer3D* root)
    : AvatarWindowCameraAction(camera, root)
    , AvatarWindowPickingBase(root)
{
    ResetLock();
}

AvatarWindowLockAction::~AvatarWindowLockAction() = default;

void AvatarWindowLockAction::Reset()
{
    // The hover is left alone here; ResetLock clears it too and also sets up the cloth display and
    // the tab mode again.
    chosenButtons.clear();
    armed = false;
    highlightedButton = nullptr;
}

void AvatarWindowLockAction::Draw(AvatarWindowHost* view, int width, int height)
{
    if (view == nullptr)
        return;
    // Everything but the buttons is drawn see-through, so that buttons and
    // buttonholes on either side of the cloth can be reached.
    std::vector<std::pair<MatShape*, uint32_t>> states;
    if (ClothController* cloth = CurrentCloth()) {
        for (int i = 0; i < cloth->GetPatternCount(); ++i) {
            Pattern* pattern = cloth->GetPatternAt(i);
            MatShape* shape = pattern != nullptr ? pattern->GetRenderMesh() : nullptr;
            if (shape == nullptr)
                continue;
            // The state is saved before it is changed. It belongs to the shape and outlasts this
            // draw, so without the restoring loop below the garment would stay see-through.
            states.emplace_back(shape, shape->GetMeshDisplayState());
            if (!pattern->IsButtonHead())
                shape->SetMeshDisplayState(kSeeThroughState);
        }
    }
    AvatarWindowCameraAction::Draw(view, width, height);
    for (const auto& [shape, state] : states)
        shape->SetMeshDisplayState(state);
}

void AvatarWindowLockAction::DrawOverlay()
{
    ClothController* cloth = CurrentCloth();
    if (cloth == nullptr)
        return;
    const ColorAndStyle* colours = ColorAndStyle::GetInstance();
    const Camera* camera = GetCamera();
    const vec3 viewDirection = camera != nullptr ? camera->GetViewDirection() : vec3(0.0f, 0.0f, -1.0f);
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        auto* button = dynamic_cast<ButtonHead*>(cloth->GetPatternAt(i));
        if (button == nullptr)
            continue;
        if (Holds(chosenButtons, button))
            DrawMeshesHighlighted(button->GetRenderMesh(), colours->SelectedOverlayColor);
        // The highlight wins over the closed state: a highlighted button gets badge 2 even when it
        // is fastened, other fastened buttons get 1, and open ones get no icon.
        const int badge = button == highlightedButton ? 2 : (button->IsClosed() ? 1 : 0);
        if (badge != 0)
            button->DrawLockIcon(viewDirection, badge);
    }
    // The loop above only compares the stored pointers with live buttons. From here on the hover
    // is dereferenced, so items that no longer exist must be dropped first.
    ForgetVanishedItems();
    if (ButtonHead* button = GetHoveredButtonHead()) {
        if (!Holds(chosenButtons, button))
            DrawMeshesHighlighted(button->GetRenderMesh(), colours->SelectingOverlayColor);
    } else if (const ButtonHole* hole = GetHoveredButtonHole()) {
        DrawHoleHighlighted(*hole, colours->SelectingOverlayColor);
    }
}

bool AvatarWindowLockAction::MousePress(int x, int y, int buttons, unsigned char& pressState, bool shift, bool ctrl,
                                        int& cursor)
{
    const bool navigated = AvatarWindowCameraAction::MousePress(x, y, buttons, pressState, shift, ctrl, cursor);
    // A finished event was used up by the camera action, for example as navigation, and must not
    // pick or choose anything as well.
    if (IsFinished())
        return navigated;
    input3D = true;
    PickHover(x, y);
    // When the press lands on a fastened button or hole, this sets the highlighted button, which
    // makes PickHover keep the hover. The release then acts on the pressed item even if the mouse
    // has slid off it. A press on an open item sets no highlight, so the release picks afresh.
    UpdateHighlight(nullptr);
    SetFinished();
    return true;
}

bool AvatarWindowLockAction::MouseMove(int x, int y, bool shift, bool ctrl, int& cursor, bool& selectionChanged)
{
    const bool navigated = AvatarWindowCameraAction::MouseMove(x, y, shift, ctrl, cursor, selectionChanged);
    if (IsFinished())
        return navigated;
    input3D = true;
    PickHover(x, y);
    cursor = kPointCursor;
    SetFinished();
    return true;
}

bool AvatarWindowLockAction::MouseRelease(int x, int y, int buttons, int& cursor)
{
    const bool navigated = AvatarWindowCameraAction::MouseRelease(x, y, buttons, cursor);
    if (IsFinished())
        return navigated;
    if (CurrentEditor() == nullptr)
        return false;
    input3D = true;
    // Picks again at the release point unless the press fixed the hover. ApplyClick relies on the
    // hover being up to date.
    PickHover(x, y);
    ApplyClick();
    return true;
}

bool AvatarWindowLockAction::KeyPress(QKeyEvent* event, int& cursor)
{
    return AvatarWindowCameraAction::KeyPress(event, cursor);
}

void AvatarWindowLockAction::InitTabMode()
{
    tabMode = kLockTabMode;
}

void AvatarWindowLockAction::ResetLock()
{
    chosenButtons.clear();
    hover = nullptr;
    input3D = false;
    highlightedButton = nullptr;
    armed = false;
    ApplyClothDisplay();
    InitTabMode();
    Library* library = Library::GetInstance();
    if (!library->GetClothDisplayState().ShowButton)
        library->RedrawViews();
}

void AvatarWindowLockAction::PickHover(int x, int y)
{
    // The hover stays on the fastening being pointed at until the click is
    // applied.
    if (highlightedButton != nullptr)
        return;
    Camera* camera = GetCamera();
    // Buttons are tried before holes, so a button wins where both could be picked.
    if (ButtonHead* button = PickButtonHead(x, y, camera)) {
        hover = button;
        return;
    }
    ButtonHole* hole = PickButtonHole(x, y, camera);
    hover = AcceptsButtonHole(hole) ? hole : nullptr;
}

ButtonHead* AvatarWindowLockAction::GetHoveredButtonHead() const
{
    // The state flag tells the two kinds of hover apart: set for a button head, clear for a
    // buttonhole. At most one of the two getters therefore returns an item.
    return hover != nullptr && hover->GetStateFlag() ? dynamic_cast<ButtonHead*>(hover) : nullptr;
}

ButtonHole* AvatarWindowLockAction::GetHoveredButtonHole() const
{
    return hover != nullptr && !hover->GetStateFlag() ? dynamic_cast<ButtonHole*>(hover) : nullptr;
}

// With no button chosen, an open hole offers nothing to do and is not hovered. A fastened one is
// accepted even then, because clicking it releases its button.
bool AvatarWindowLockAction::AcceptsButtonHole(const ButtonHole* hole) const
{
    return hole != nullptr && (!chosenButtons.empty() || hole->IsClosed());
}

// For a fastened hover the highlight is the button itself or the one its hole holds. With no hover
// or an open one it is the arbiter's head, or nothing when the arbiter is null.
void AvatarWindowLockAction::UpdateHighlight(const ButtonArbiter* arbiter)
{
    if (hover == nullptr || !hover->IsClosed())
        highlightedButton = arbiter != nullptr ? arbiter->GetHead() : nullptr;
    else if (ButtonHead* button = GetHoveredButtonHead())
        highlightedButton = button;
    else if (const ButtonHole* hole = GetHoveredButtonHole())
        highlightedButton = hole->GetPairedHead();
}

void AvatarWindowLockAction::ChooseButton(ButtonHead* button)
{
    chosenButtons.assign(1, button);
}

void AvatarWindowLockAction::ChooseButtons(const std::vector<ButtonHead*>& buttons)
{
    chosenButtons.clear();
    vec2 low(0.0f, 0.0f);
    vec2 high(0.0f, 0.0f);
    // The first button seeds both corners; starting from the origin would stretch the box towards
    // it and could turn the row's direction.
    bool first = true;
    for (const ButtonHead* button : buttons) {
        if (button == nullptr)
            continue;
        const vec2 p = AnchorPosition(*button);
        low = first ? p : vec2(std::fmin(low.x, p.x), std::fmin(low.y, p.y));
        high = first ? p : vec2(std::fmax(high.x, p.x), std::fmax(high.y, p.y));
        first = false;
    }
    // A row wider than high runs by increasing x, any other by decreasing y.
    const bool horizontal = high.x - low.x > high.y - low.y;
    // Tells whether n comes before c in the row. Equal x in a horizontal row is settled by the
    // higher y, equal y in a vertical one by the lower x. Buttons at (0, 0), (0, 30) and (0, 60)
    // span 0 by 60, so the row is vertical and ends up as 60, 30, 0.
    const auto precedes = [horizontal](const vec2& n, const vec2& c) {
        if (horizontal)
            return c.x - n.x > kSameCoordinate || (std::fabs(c.x - n.x) <= kSameCoordinate && n.y > c.y);
        return n.y - c.y > kSameCoordinate || (std::fabs(n.y - c.y) <= kSameCoordinate && c.x > n.x);
    };
    for (ButtonHead* button : buttons) {
        if (button == nullptr)
            continue;
        const vec2 n = AnchorPosition(*button);
        // Insertion sort: the button goes before the first chosen one it precedes, or to the end
        // if there is none. Null entries were skipped, so chosenButtons holds no null, which the
        // code reading it depends on.
        auto at = std::find_if(chosenButtons.begin(), chosenButtons.end(),
                               [&](const ButtonHead* chosen) { return precedes(n, AnchorPosition(*chosen)); });
        chosenButtons.insert(at, button);
    }
}

// Fills out in step with chosenButtons: entry i is the hole for button i, or null when none fits.
// The hovered hole always goes to the first button, and the rest are found by carrying the
// buttons' spacing over to the holes. Without a hovered hole anchored on a line, all entries stay
// null.
void AvatarWindowLockAction::MatchButtonHoles(std::vector<ButtonHole*>& out) const
{
    out.assign(chosenButtons.size(), nullptr);
    ButtonHole* start = GetHoveredButtonHole();
    const PatternEditor* editor = CurrentEditor();
    if (start == nullptr || chosenButtons.empty() || editor == nullptr || !start->IsAnchoredOnLine())
        return;
    out[0] = start;
    if (chosenButtons.size() == 1)
        return;

    std::vector<ButtonHole*> holes;
    editor->CollectButtonHoles(holes, 0);
    const vec2 b0 = AnchorPosition(*chosenButtons[0]);
    const vec2 h0 = AnchorPosition(*start);
    const float d = Vec2Distance(AnchorPosition(*chosenButtons[1]), b0);
    const vec2 u = UnitVector(AnchorPosition(*chosenButtons[1]) - b0);
    const IPatternPiece* line = start->GetFirstAnchorLine();
    kqAssert(line != nullptr, kSource, __LINE__);

    // The second hole: at about the buttons' spacing on the same pattern,
    // the one lying most in the direction of the second button.
    ButtonHole* second = nullptr;
    float bestDot = 0.0f;
    for (ButtonHole* hole : holes) {
        if (hole == nullptr || hole == start || hole->GetFirstAnchorLine() != line)
            continue;
        const vec2 p = AnchorPosition(*hole);
        const float distance = Vec2Distance(p, h0);
        // A spacing up to a fifth off is accepted: with buttons 30 apart, the second hole must lie
        // 24 to 36 from the first.
        if (distance < 0.8f * d || distance > 1.2f * d)
            continue;
        const vec2 w = UnitVector(p - h0);
        const float dot = u.x * w.x + u.y * w.y;
        // The first candidate is taken whatever its direction, since its dot product may be
        // negative and would not beat the initial 0. After that the larger dot product wins: for
        // buttons running down, a hole below scores 1 and one above -1.
        if (second == nullptr || dot > bestDot) {
            second = hole;
            bestDot = dot;
        }
    }
    // Without a second hole the row has no direction, so only the first button gets a hole.
    if (second == nullptr)
        return;
    out[1] = second;
    // The direction comes from the holes, not the buttons, so a row of holes may run at another
    // angle than the row of buttons.
    const vec2 v = UnitVector(AnchorPosition(*second) - h0);

    // The further buttons keep their distance from the first along the row
    // of holes; a hole taken already is not searched past.
    for (size_t k = 2; k < chosenButtons.size(); ++k) {
        const float dk = Vec2Distance(AnchorPosition(*chosenButtons[k]), b0);
        const vec2 expected = h0 + v * dk;
        // The tolerance is 0.3 of the first spacing, and the first hole within it in the editor's
        // order is used. With holes at (100, 60) and (100, 32) and buttons at y 60, 30 and 0, the
        // third is expected at (100, 0) and accepted up to 9 away.
        const auto near = std::find_if(holes.begin(), holes.end(), [&](const ButtonHole* hole) {
            return hole != nullptr && Vec2Distance(AnchorPosition(*hole), expected) <= 0.3f * d;
        });
        if (near == holes.end())
            continue;
        if (std::find(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(k), *near) ==
            out.begin() + static_cast<std::ptrdiff_t>(k))
            out[k] = *near;
    }
}

// First turns the hover into a choice, then acts on the choice. Clearing the hover in the first
// part marks the click as spent on choosing; a hover that survives is a hole to fasten the chosen
// buttons into.
bool AvatarWindowLockAction::ApplyClick()
{
    PatternEditor* editor = CurrentEditor();
    if (editor == nullptr)
        return false;
    const auto* view = dynamic_cast<const View3DBase*>(GetHost());
    // While a simulation step runs, no fastening is touched; the click only drops the choice and
    // the highlight.
    if (view != nullptr && view->IsSimulationStepRunning()) {
        chosenButtons.clear();
        highlightedButton = nullptr;
        return false;
    }
    ForgetVanishedItems();

    if (ButtonHead* button = GetHoveredButtonHead()) {
        ChooseButton(button);
        hover = nullptr;
    } else if (const ButtonHole* hole = GetHoveredButtonHole(); hole != nullptr && chosenButtons.empty()) {
        // A click on a fastened hole stands for a click on its button, so the code below releases
        // it the same way.
        if (ButtonHead* fastened = hole->GetPairedHead())
            ChooseButton(fastened);
        hover = nullptr;
    } else if (armed && hover == nullptr) {
        // A click on empty space while armed gives up the choice.
        chosenButtons.clear();
    }

    const bool onHole = GetHoveredButtonHole() != nullptr;
    if (chosenButtons.empty()) {
        // Holds because a hole hovered with nothing chosen had its hover cleared above, and the
        // branch that empties the choice needs a null hover.
        kqAssert(!onHole, kSource, __LINE__);
        armed = false;
    } else if (!onHole) {
        // One fastened button is enough to make the click a release. The open ones in the choice
        // are passed over by UnfastenButtons, and the whole choice is then dropped.
        const bool anyFastened = std::any_of(chosenButtons.begin(), chosenButtons.end(),
                                             [](const ButtonHead* button) { return button->IsClosed(); });
        if (anyFastened) {
            StopSimulation();
            UnfastenButtons(chosenButtons, nullptr);
            chosenButtons.clear();
            armed = false;
        } else {
            // Only open buttons are chosen, so they wait for the next click on a hole.
            armed = true;
        }
    } else if (armed) {
        FastenChosenButtons(*editor);
        armed = false;
    } else {
        armed = false;
    }
    highlightedButton = nullptr;
    SetFinished();
    return true;
}

// Builds a single undo step from the releases and the new fastenings, so one undo takes back the
// whole row. The releases are recorded first, because a button or hole must be free before it is
// paired again.
void AvatarWindowLockAction::FastenChosenButtons(PatternEditor& editor)
{
    StopSimulation();
    std::vector<ButtonHole*> holes;
    MatchButtonHoles(holes);
    auto group = std::make_unique<UnReMultipleOperations>(&editor, QString());

    // What stands in the way goes first: the chosen buttons' own fastenings
    // and the buttons other holes of the row hold.
    std::vector<ButtonHead*> released = chosenButtons;
    // If the row's holes are H1, held by button C, and H2, which is free, choosing A and B
    // releases A, B and C. The Holds test keeps a button from being listed twice.
    for (const ButtonHole* hole : holes) {
        ButtonHead* other = hole != nullptr ? hole->GetPairedHead() : nullptr;
        if (other != nullptr && !Holds(released, other))
            released.push_back(other);
    }
    UnfastenButtons(released, group.get());

    std::vector<ButtonArbiter*> arbiters;
    // MatchButtonHoles keeps holes as long as chosenButtons, so the index is valid in both. A
    // button without a hole is left open.
    for (size_t i = 0; i < chosenButtons.size(); ++i)
        if (holes[i] != nullptr)
            arbiters.push_back(new ButtonArbiter(chosenButtons[i], holes[i]));
    editor.AddButtonArbiters(arbiters, group.get());

    // An empty group is not recorded and is destroyed here; otherwise release() hands it to the
    // editor.
    if (group->Count() > 0)
        editor.AddUndo(group.release());
    chosenButtons.clear();
}

// Releases the fastened buttons among those given and skips null and open ones. The step joins the
// group when there is one and otherwise goes to the editor as an undo step of its own. The
// simulation is not stopped here, so both callers do that first.
void AvatarWindowLockAction::UnfastenButtons(const std::vector<ButtonHead*>& buttons, UnReMultipleOperations* group)
{
    PatternEditor* editor = CurrentEditor();
    if (editor == nullptr)
        return;
    // Settled before the removal, so that the selection and the mesh pass at the end cover the
    // same buttons.
    std::vector<ButtonHead*> kept;
    for (ButtonHead* button : buttons)
        if (button != nullptr && button->IsClosed())
            kept.push_back(button);
    if (kept.empty())
        return;

    // The editor takes out the fastenings of what is selected: the
    // selection is the buttons' for that moment, and the user's again
    // after, both ways in the record.
    Library* library = Library::GetInstance();
    auto step = std::make_unique<UnReMultipleOperations>(editor, QString());
    // The user's selection must be collected before it is cleared, or there would be nothing to
    // put back.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    for (ButtonHead* button : kept)
        button->Select();
    std::vector<SelectedElement> buttonsOnly;
    library->CollectSelectedElements(buttonsOnly);
    step->Add(std::make_unique<UnReSelection>(editor, before, buttonsOnly));
    editor->RemoveSelectedButtonArbiters(step.get());
    library->ClearSelection();
    // Has to run before the line below, which moves the saved selection into the record and leaves
    // this list without usable content.
    for (const SelectedElement& element : before)
        element.ApplyToElement();
    step->Add(std::make_unique<UnReSelection>(editor, std::move(buttonsOnly), std::move(before)));
    if (group != nullptr)
        group->Add(std::move(step));
    else
        editor->AddUndo(step.release());

    for (ButtonHead* button : kept) {
        ParametricPoint ownAnchor;
        button->ApplyStyleMesh(ownAnchor);
    }
}

// Drops stored pointers that the editor no longer lists. It must run before they are dereferenced.
// Without an editor nothing can be confirmed, so everything is forgotten.
void AvatarWindowLockAction::ForgetVanishedItems()
{
    const PatternEditor* editor = CurrentEditor();
    if (editor == nullptr) {
        chosenButtons.clear();
        hover = nullptr;
        highlightedButton = nullptr;
        return;
    }
    // An undone step may have taken items away; only their addresses are
    // compared here, never read.
    std::vector<ButtonHead*> buttons;
    editor->CollectButtons(buttons, 0);
    std::vector<ButtonHole*> holes;
    editor->CollectButtonHoles(holes, 0);
    // Only the vanished buttons leave the choice; the others keep their order in the row.
    std::erase_if(chosenButtons, [&](const ButtonHead* button) { return !Holds(buttons, button); });
    if (highlightedButton != nullptr && !Holds(buttons, highlightedButton))
        highlightedButton = nullptr;
    if (hover == nullptr)
        return;
    // The hover can be of either kind, so it counts as live when either list contains it. Its
    // state flag cannot be asked first, because that would read an item that may be gone.
    const bool live = std::any_of(buttons.begin(), buttons.end(), [this](ButtonHead* b) { return b == hover; }) ||
                      std::any_of(holes.begin(), holes.end(), [this](ButtonHole* h) { return h == hover; });
    if (!live)
        hover = nullptr;
}

} // namespace Quilvane
