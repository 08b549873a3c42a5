/*
 * Turns the Qt scene's mouse, wheel and key events into calls on the 3D view's tool handlers or,
 * in sketch mode, on the current sketch board. Mouse and wheel handlers, except the double click,
 * first pass through OpenInputEvent, which lets scene items take the event before the view does.
 * The held buttons and keys then go into the shared Library state, positions are scaled to device
 * pixels in a MouseEventRecord, and the play mode picks the receiver. Press flags, clickPending
 * and lastScenePos carry state from press through move to release, so the order of recording and
 * dispatch matters.
 */
#include <cmath>
#include <cstdio>

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>

#include "GuiLog.h"
#include "QtView3D.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/AvatarWindowPickingBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Avatar/FitmapProperties.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Editor/SketchEditor.h"

namespace Quilvane {

namespace {

// Mask that keeps the other modifier bits Qt can report, such as the keypad bit, out of the held
// key word.
constexpr int kHeldModifiers =
    static_cast<int>(Qt::ControlModifier) | static_cast<int>(Qt::ShiftModifier) | static_cast<int>(Qt::AltModifier);
// Extra mouse buttons, such as back and forward, fall outside this mask and never enter the held
// button set through this code.
constexpr int kHeldButtons =
    static_cast<int>(Qt::LeftButton) | static_cast<int>(Qt::RightButton) | static_cast<int>(Qt::MiddleButton);
// Qt::Key_Space is 0x20, far below the modifier bits (Shift is 0x02000000), so both fit into one
// int without overlapping.
constexpr int kSpaceBit = Qt::Key_Space;

// The press flags of the view base.
enum PressFlag { kDoubleClickFlag = 0, kLeftFlag = 1, kMiddleFlag = 2, kRightFlag = 3 };

// The sketch display state in which a click does not start a new sketch.
constexpr short kSketchStateNoNewSketch = 27;
// The box that a sketch text rectangle must fit into (device pixels).
constexpr int kSketchBoxWidth = 223;
constexpr int kSketchBoxHeight = 137;
// The feature switch of the 1:1 screen view.
constexpr int kOneToOneViewSwitch = 62;

// Builds the word stored by SetHeldKeyBits: the masked modifiers of the event plus the space bit.
// Ctrl with space held gives 0x04000000 | 0x20 = 0x04000020.
int KeyboardWord(Qt::KeyboardModifiers modifiers)
{
    // Space is an ordinary key to Qt and is absent from the event's modifiers, so its state has to
    // come from the library.
    const int space = Library::GetInstance()->IsKeyHeld(Qt::Key_Space) ? kSpaceBit : 0;
    return (static_cast<int>(modifiers) & kHeldModifiers) | space;
}

bool IsNavigationInput()
{
    return IsPanningInput() || IsRotationInput() || IsZoomInput();
}

MainFrameBase* LibraryFrame()
{
    return Library::GetInstance()->GetMainFrame();
}

// Does nothing outside sketch mode or without a current board, so callers need no checks of their
// own.
void CompleteCurrentSketch()
{
    // The sketch panel ends the stroke only in the sketch mode.
    if (Library::GetInstance()->GetPlayMode() != PlayModeSketch)
        return;
    if (SketchEditor* sketch = Library::GetInstance()->GetCurrentSketchEditor())
        sketch->CompleteStroke();
}

} // namespace

void QtView3D::RecordKeyInput(const QKeyEvent* event)
{
    Library::GetInstance()->SetHeldKeyBits(KeyboardWord(event->modifiers()));
}

// Rebuilds the held word from space alone. Modifier bits are dropped here and come back with the
// next key press, mouse or wheel event that is recorded.
void QtView3D::RecordKeyReleaseInput()
{
    Library::GetInstance()->SetHeldKeyBits(Library::GetInstance()->IsKeyHeld(Qt::Key_Space) ? kSpaceBit : 0);
}

// Overwrites both held words from the event instead of updating them bit by bit, so a button or
// modifier change that happened outside this view is picked up here.
void QtView3D::RecordMouseInput(const QGraphicsSceneMouseEvent* event)
{
    Library* library = Library::GetInstance();
    library->SetHeldMouseButtons(static_cast<int>(event->buttons()) & kHeldButtons);
    library->SetHeldKeyBits(KeyboardWord(event->modifiers()));
}

// Besides the held words, this raises the press flags that mouseReleaseEvent later tests. A button
// without its flag has its release dropped there.
void QtView3D::RecordPressInput(const QGraphicsSceneMouseEvent* event)
{
    RecordMouseInput(event);
    unsigned char* flags = GetPressFlags();
    // A flag is set for every button down at this moment, not just the new one: pressing left
    // while right is held raises both.
    const Qt::MouseButtons buttons = event->buttons() | event->button();
    if (buttons & Qt::LeftButton)
        flags[kLeftFlag] = 1;
    if (buttons & Qt::MiddleButton)
        flags[kMiddleFlag] = 1;
    if (buttons & Qt::RightButton)
        flags[kRightFlag] = 1;
}

void QtView3D::RecordReleaseInput(const QGraphicsSceneMouseEvent* event)
{
    Library* library = Library::GetInstance();
    const int button = static_cast<int>(event->button()) & kHeldButtons;
    // Clears only the released button. With left (1) and right (2) held the word is 3; releasing
    // right leaves 3 & ~2 = 1.
    library->SetHeldMouseButtons(library->GetHeldMouseButtons() & ~button);
    unsigned char* flags = GetPressFlags();
    switch (event->button()) {
    case Qt::LeftButton:
        flags[kLeftFlag] = 0;
        // The release of a double click is also a left release, so the double-click flag ends here
        // together with the left one.
        flags[kDoubleClickFlag] = 0;
        break;
    case Qt::MiddleButton: flags[kMiddleFlag] = 0; break;
    case Qt::RightButton: flags[kRightFlag] = 0; break;
    default: break;
    }
}

void QtView3D::RecordWheelInput(const QGraphicsSceneWheelEvent* event)
{
    Library::GetInstance()->SetHeldKeyBits(KeyboardWord(event->modifiers()));
}

// Common entry test of the press, move, release and wheel handlers. True means that the event
// belongs to the view and is already accepted; on false the caller must return at once, because
// the video or a scene item has taken it.
template <class Event, class Handler>
bool QtView3D::OpenInputEvent(Event* event, Handler sceneHandler)
{
    // Set before any early return below; mouseReleaseEvent resets it to null once it has dealt
    // with the release itself.
    SetEventView(this);
    if (MainFrameBase* frame = LibraryFrame(); frame != nullptr && frame->IsVideoPlaying()) {
        // The video timeline drives the view while it plays.
        event->accept();
        return false;
    }
    // Overlay icons and embedded widgets come first.
    event->setAccepted(false);
    // Qt events start out accepted, so without the reset just above, the test after this call
    // could not tell whether an item really took the event.
    sceneHandler(event);
    if (event->isAccepted())
        return false;
    event->accept();
    return true;
}

// The casts truncate toward zero: at ratio 1.5 a scene x of 101 becomes 151.5 and is stored as
// 151. The y axis still runs downward here, unlike in SketchWorldPoint.
MouseEventRecord QtView3D::MakeMouseRecord(const QGraphicsSceneMouseEvent* event) const
{
    // Events come in logical pixels; the GL viewport and picking are in
    // device pixels.
    const double ratio = GetPixelRatio();
    MouseEventRecord record;
    record.x = static_cast<int>(event->scenePos().x() * ratio);
    record.y = static_cast<int>(event->scenePos().y() * ratio);
    record.screenX = static_cast<int>(event->screenPos().x() * ratio);
    record.screenY = static_cast<int>(event->screenPos().y() * ratio);
    record.button = static_cast<int>(event->button());
    record.buttons = static_cast<int>(event->buttons());
    record.modifiers = static_cast<unsigned>(event->modifiers());
    record.devicePixelRatio = ratio;
    return record;
}

// Takes a logical scene position, scales it itself and flips y so that it runs upward. With ratio
// 2 and a viewport height of 1200, the point (100.3, 50.4) becomes window (200, 1099). Without an
// active 2D camera the window pixels are returned unconverted.
vec2 QtView3D::SketchWorldPoint(const QPointF& scenePos) const
{
    const double ratio = GetPixelRatio();
    const vec2 window(static_cast<float>(std::trunc(scenePos.x() * ratio)),
                      static_cast<float>(std::trunc(GetViewportHeight() - scenePos.y() * ratio)));
    const Camera* camera = Editor2D::GetActive2DCamera();
    return camera != nullptr ? camera->NormalizedToWorld2D(camera->WindowToNormalized(window)) : window;
}

void QtView3D::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Handed to OpenInputEvent instead of being run first, so the 3D view takes the focus before
    // items see the press, but not while a video is playing.
    const auto focusThenScene = [this](QGraphicsSceneMouseEvent* e) {
        if (MainFrameBase* frame = LibraryFrame())
            frame->Focus3DView();
        QGraphicsScene::mousePressEvent(e);
    };
    if (!OpenInputEvent(event, focusThenScene))
        return;
    // Starts the click tolerance test in mouseMoveEvent: moves close to the press point are held
    // back until the pointer leaves the tolerance.
    clickPending = true;
    // Must come before the dispatch below, so that code reading the library's held buttons and
    // keys during the press already sees this one.
    RecordPressInput(event);
    if (event->button() == Qt::LeftButton)
        leftPressScreenPos = event->screenPos();
    else if (event->button() == Qt::RightButton)
        rightPressScreenPos = event->screenPos();
    // The first move that gets through measures its distance from here.
    lastScenePos = event->scenePos();
    const MouseEventRecord record = MakeMouseRecord(event);
    Library* library = Library::GetInstance();
    // Sketch mode is tested first, so a graphic placement pending in the pattern editor has no
    // effect while sketching.
    if (library->GetPlayMode() == PlayModeSketch)
        PressInSketchMode(event, record);
    else if (library->GetPatternEditorMode() == EditModePlaceGraphic)
        PlaceGraphicAt(record);
    else
        OnMousePress(record);
    RequestRedraw(false);
    UpdateCursor();
}

void QtView3D::PressInSketchMode(const QGraphicsSceneMouseEvent* event, const MouseEventRecord& record)
{
    Library* library = Library::GetInstance();
    SketchEditor* sketch = library->GetCurrentSketchEditor();
    if (sketch == nullptr && IsToolClickInput() && library->GetSketchEditorState() != kSketchStateNoNewSketch) {
        // A click with no board starts a blank one and draws in it; no
        // sketch panel names and lists new boards.
        library->AddSketchEditor(new SketchEditor);
        // Fetched again instead of keeping the new pointer, so drawing goes on only if the library
        // made the added board its current one.
        sketch = library->GetCurrentSketchEditor();
        if (MainFrameBase* frame = LibraryFrame())
            frame->RefreshSketchList();
    }
    // A tool click draws on the board; only input that is not a tool click can reach the camera
    // navigation. A click with no board in the no-new-sketch state falls through to that test too.
    if (sketch != nullptr && IsToolClickInput()) {
        int cursor = GetCursorId();
        sketch->MousePress(SketchWorldPoint(event->scenePos()), cursor, false,
                           vec2(static_cast<float>(record.screenX), static_cast<float>(record.screenY)));
    } else if (IsNavigationInput()) {
        OnMousePress(record);
    }
}

// Accepts the click only if the pick under the cursor is a MatMesh with a shape. A miss asks the
// user to click again and leaves the edit mode unchanged.
void QtView3D::PlaceGraphicAt(const MouseEventRecord& record)
{
    AvatarWindowPickingBase* picking = GetPickingTool();
    if (picking == nullptr) {
        // The 3D tools of the placement mode are not all there.
        ShowCommandNotAvailable();
        return;
    }
    constexpr int kPickBox = 12;
    Element* hit = picking->PickElement(record.x, record.y, PickKindPatterns, false, false, false, kPickBox, kPickBox,
                                        GetCurrentCamera());
    // A null hit also gives null here, so one test covers empty space, other kinds of element and
    // meshes without a shape.
    const auto* mesh = dynamic_cast<MatMesh*>(hit);
    if (mesh == nullptr || mesh->GetShape() == nullptr) {
        ShowMessageBox(QStringLiteral("Please click within a Pattern."));
        return;
    }
    // the program has no add-graphic dialog to measure the file and ask for
    // its size before the pattern editor adds it.
    ShowCommandNotAvailable();
    if (PatternEditor* editor = Library::GetInstance()->GetPatternEditor())
        editor->SetEditMode(EditModeTransformGraphic, false, false);
}

void QtView3D::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!OpenInputEvent(event, [this](QGraphicsSceneMouseEvent* e) { QGraphicsScene::mouseMoveEvent(e); }))
        return;
    const QPointF at = event->scenePos();
    // Drops events that bring no real movement, so a repeated position neither reaches the tools
    // nor ends a pending click.
    if (std::abs(at.x() - lastScenePos.x()) <= 1e-12 && std::abs(at.y() - lastScenePos.y()) <= 1e-12)
        return;
    // Keeps a slightly shaky click from turning into a drag. Both axes must stay within
    // kClickTolerance, and with both buttons down either press point can hold the move back.
    // Middle-button drags and plain hovering skip the test.
    if (clickPending && (event->buttons() & (Qt::LeftButton | Qt::RightButton))) {
        const auto withinTolerance = [event](const QPoint& pressed) {
            const QPoint d = event->screenPos() - pressed;
            return std::abs(d.x()) <= kClickTolerance && std::abs(d.y()) <= kClickTolerance;
        };
        if ((event->buttons() & Qt::LeftButton) && withinTolerance(leftPressScreenPos))
            return;
        if ((event->buttons() & Qt::RightButton) && withinTolerance(rightPressScreenPos))
            return;
        // Once the tolerance is left it stays off until the next press, so dragging back to the
        // starting point still counts as movement. The held-back moves did not update
        // lastScenePos, so their distance is part of this first move.
        clickPending = false;
    }
    RecordMouseInput(event);
    const MouseEventRecord record = MakeMouseRecord(event);
    if (Library::GetInstance()->GetPlayMode() == PlayModeSketch) {
        MoveInSketchMode(event, record);
    } else {
        if (IsNavigationInput())
            CompleteCurrentSketch();
        OnMouseMove(record);
    }
    // Updated only after the dispatch, because MoveInSketchMode computes its step from the
    // previous position.
    lastScenePos = at;
    UpdateCursor();
}

void QtView3D::MoveInSketchMode(const QGraphicsSceneMouseEvent* event, const MouseEventRecord& record)
{
    Library* library = Library::GetInstance();
    SketchEditor* sketch = library->GetCurrentSketchEditor();
    // Navigation wins over drawing: the open stroke is completed before the camera moves, so the
    // stroke does not continue under a changed view.
    if (IsNavigationInput()) {
        CompleteCurrentSketch();
        OnMouseMove(record);
    } else if (sketch != nullptr) {
        const vec2 world = SketchWorldPoint(event->scenePos());
        // Both ends go through the same camera, so the difference is a step in world units that
        // follows the zoom.
        const vec2 last = SketchWorldPoint(lastScenePos);
        int cursor = GetCursorId();
        sketch->MouseMove(vec2(static_cast<float>(record.screenX), static_cast<float>(record.screenY)), world,
                          vec2(world.x - last.x, world.y - last.y), library->GetHeldMouseButtons() != 0, cursor);
        RequestRedraw(false);
    }
    // there are no sketch cursors: without a board the cursor is the plain
    // one already.
}

void QtView3D::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!OpenInputEvent(event, [this](QGraphicsSceneMouseEvent* e) { QGraphicsScene::mouseReleaseEvent(e); }))
        return;
    unsigned char* flags = GetPressFlags();
    const Qt::MouseButton button = event->button();
    // A release whose press this view never saw (pressed elsewhere).
    if ((button == Qt::LeftButton && flags[kLeftFlag] == 0 && flags[kDoubleClickFlag] == 0) ||
        (button == Qt::RightButton && flags[kRightFlag] == 0) ||
        (button == Qt::MiddleButton && flags[kMiddleFlag] == 0)) {
        // All flags are cleared, not just the one tested, so that no stale press survives a
        // mismatched sequence.
        for (int i = 0; i < 4; ++i)
            flags[i] = 0;
        SetEventView(nullptr);
        return;
    }
    const MouseEventRecord record = MakeMouseRecord(event);
    Library* library = Library::GetInstance();
    if (library->GetPlayMode() == PlayModeSketch) {
        ReleaseInSketchMode(event, record);
    } else {
        OnMouseRelease(record);
        Controller* wind = library->GetWindController();
        if (wind != nullptr && wind->IsSelected())
            if (MainFrameBase* frame = LibraryFrame())
                frame->RefreshPropertyEditor();
    }
    // Comes after the dispatch: the release handlers still see the button as held, and the test
    // above needs the flags as the press left them.
    RecordReleaseInput(event);
    UpdateCursor();
    SetEventView(nullptr);
}

// Without a board only navigation input is passed on. Otherwise a rectangle whose four ghost
// points exist is created before the board receives the release.
void QtView3D::ReleaseInSketchMode(const QGraphicsSceneMouseEvent* event, const MouseEventRecord& record)
{
    SketchEditor* sketch = Library::GetInstance()->GetCurrentSketchEditor();
    if (sketch == nullptr) {
        if (IsNavigationInput())
            OnMouseRelease(record);
        return;
    }
    // The rectangle's box stays inside the viewport.
    const double ratio = GetPixelRatio();
    QPointF at(event->scenePos().x() * ratio, event->scenePos().y() * ratio);
    // In a viewport 1000 wide, a release at x = 900 would need 900 + 223 = 1123, so x moves back
    // to 777.
    if (at.x() + kSketchBoxWidth > GetViewportWidth())
        at.setX(GetViewportWidth() - kSketchBoxWidth);
    if (at.y() + kSketchBoxHeight > GetViewportHeight())
        at.setY(kSketchBoxHeight);
    // SketchWorldPoint multiplies by the pixel ratio again, so the device position is divided by
    // it first.
    const vec2 world = SketchWorldPoint(QPointF(at.x() / ratio, at.y() / ratio));
    if (sketch->GetEditMode() == EditModeSketchRectangle && sketch->GetGhostPointCount() == 4)
        sketch->CreateRectangle(world, QString(), 200.0f, 100.0f, -1, false);
    sketch->MouseRelease(world, vec2(static_cast<float>(record.screenX), static_cast<float>(record.screenY)));
    RequestRedraw(false);
}

// Qt sends this event in place of the second press, so mousePressEvent does not run for it and the
// flag for the coming release has to be raised here.
void QtView3D::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    event->setAccepted(false);
    QGraphicsScene::mouseDoubleClickEvent(event);
    if (event->isAccepted())
        return;
    event->accept();
    RecordMouseInput(event);
    const MouseEventRecord record = MakeMouseRecord(event);
    unsigned char* flags = GetPressFlags();
    if (Library::GetInstance()->GetPlayMode() == PlayModeSketch) {
        SketchEditor* sketch = Library::GetInstance()->GetCurrentSketchEditor();
        if (sketch == nullptr)
            return;
        flags[kLeftFlag] = 1;
        int cursor = GetCursorId();
        sketch->MousePress(SketchWorldPoint(event->scenePos()), cursor, true,
                           vec2(static_cast<float>(record.screenX), static_cast<float>(record.screenY)));
        RequestRedraw(false);
        UpdateCursor();
        return;
    }
    // The release of the second click passes the release test through this
    // flag.
    flags[kDoubleClickFlag] = 1;
    OnMousePress(record);
}

void QtView3D::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (!OpenInputEvent(event, [this](QGraphicsSceneWheelEvent* e) { QGraphicsScene::wheelEvent(e); }))
        return;
    RecordWheelInput(event);
    Library* library = Library::GetInstance();
    if (library->GetPlayMode() == PlayModeSketch) {
        // An open stroke is ended before the wheel reaches the view. The 1:1 check is skipped in
        // sketch mode, so the wheel still works there.
        CompleteCurrentSketch();
    } else if (library->IsPlugInEnabled(kOneToOneViewSwitch) && IsMainWindowActionChecked("action1_1_Screen")) {
        // The 1:1 view keeps its scale.
        return;
    }
    const double ratio = GetPixelRatio();
    MouseEventRecord record;
    record.x = static_cast<int>(event->scenePos().x() * ratio);
    record.y = static_cast<int>(event->scenePos().y() * ratio);
    record.buttons = static_cast<int>(event->buttons());
    record.modifiers = static_cast<unsigned>(event->modifiers());
    // Touchpads send steps below one notch: they are passed on as they come.
    record.wheelDelta = event->delta();
    record.devicePixelRatio = ratio;
    OnWheel(record);
}

// Returns false only when there is no board; unhandled keys return true but stay unaccepted. The
// caller uses the result just to decide whether the cursor needs updating.
bool QtView3D::KeyPressInSketchMode(QKeyEvent* event)
{
    SketchEditor* sketch = Library::GetInstance()->GetCurrentSketchEditor();
    if (sketch == nullptr)
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: event->accept(); break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Y:
        event->accept();
        sketch->KeyPress(event->key(), 0);
        RequestRedraw(false);
        break;
    case Qt::Key_Escape:
        event->accept();
        if (MainFrameBase* frame = LibraryFrame())
            frame->ResetAllTools();
        break;
    default: break;
    }
    return true;
}

void QtView3D::keyPressEvent(QKeyEvent* event)
{
    event->setAccepted(false);
    QGraphicsScene::keyPressEvent(event);
    if (event->isAccepted())
        return;
    RecordKeyInput(event);
#ifndef NDEBUG
    // Accepting a key in there does not stop it: the same key still goes on to the sketch board or
    // the 3D tool below.
    HandleDeveloperKeys(event);
#endif
    Library* library = Library::GetInstance();
    if (library->GetPlayMode() == PlayModeSketch) {
        if (KeyPressInSketchMode(event))
            UpdateCursor();
        // Leaves even without a board, so in sketch mode no key press reaches the 3D tools or the
        // zoom keys.
        return;
    }
    const int key = event->key();
    const unsigned modifiers = static_cast<unsigned>(event->modifiers());
    // The view base hands the key to the tool and switches to the tool's
    // Tab mode when the tool leaves Tab.
    OnKeyPress(key, modifiers);
    if (key == Qt::Key_Tab)
        event->accept();
    MainFrameBase* frame = LibraryFrame();
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    if (key == Qt::Key_Escape) {
        event->accept();
        if (frame != nullptr)
            frame->ResetAllTools();
    } else if ((event->modifiers() & all) != all) {
        const AVPreset* preset = library->GetAVPreset();
        Camera* camera = GetCurrentCamera();
        // One key press moves by 120 times the preset's increment, or by 120 without a preset: an
        // increment of 0.5 gives 60, and minus gives -60. Equal counts as plus, since the two
        // share a key on many keyboards.
        const float step = 120.0f * (preset != nullptr ? preset->GetZoomIncrement() : 1.0f);
        if (key == Qt::Key_Plus || key == Qt::Key_Equal || key == Qt::Key_Minus) {
            event->accept();
            if (camera != nullptr)
                camera->Dolly(key == Qt::Key_Minus ? -step : step);
            RequestRedraw(false);
        }
    }
    UpdateCursor();
}

void QtView3D::HandleDeveloperKeys(QKeyEvent* event)
{
    // Hidden keys for developers; release builds have none of them.
    Library* library = Library::GetInstance();
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (key == Qt::Key_F2) {
        event->accept();
        qCDebug(lcGui, "press key f2 ! *_*");
    } else if (key == Qt::Key_F && (mods & Qt::AltModifier)) {
        event->accept();
        FitmapProperties::SetStrainBasedFitMap(!FitmapProperties::IsStrainBasedFitMap());
        if (auto* cloth = dynamic_cast<ClothController*>(library->GetClothController()))
            cloth->UpdateFitMapData(cloth->listCollider);
        qCDebug(lcGui, "strain-based fitmap : %d", FitmapProperties::IsStrainBasedFitMap() ? 1 : 0);
    } else if (key == Qt::Key_F8) {
        // the program has no try-on worker's tests to run.
        event->accept();
    }
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // The keys above work in any mode; those below need all three modifiers and a mode other than
    // sketch.
    if (library->GetPlayMode() == PlayModeSketch || (mods & all) != all)
        return;
    MainFrameBase* frame = LibraryFrame();
    switch (key) {
    case Qt::Key_B:
        if (frame != nullptr)
            frame->OnCreateBTNPreset();
        break;
    case Qt::Key_T:
        if (frame != nullptr)
            frame->OpenAccessoryMaker();
        break;
    case Qt::Key_M:
        if (frame != nullptr)
            frame->OnFileSaveAvatarDisableExportOBJ();
        break;
    case Qt::Key_C:
        // Only the shaders are reloaded: the document stays as it is.
        if (MakeCurrent()) {
            UnloadShaderPrograms();
            LoadShaderPrograms();
        }
        // the program has no environment map loader.
        break;
    case Qt::Key_R:
        if (Controller* cloth = library->GetClothController())
            cloth->ClearSimulation();
        break;
    case Qt::Key_F:
        if (frame != nullptr)
            frame->AskDemarcationLine();
        break;
    case Qt::Key_A:
        // the program has no avatar root writer.
        ShowCommandNotAvailable();
        break;
    // Leaves without accepting, so a chord that is not listed here is not marked as handled by
    // this method.
    default: return;
    }
    event->accept();
}

// QGraphicsScene::event uses Tab to move the focus between items when none has it. Catching the
// key first lets it reach the tools; with a focused item, or with Ctrl or Alt, the scene keeps its
// normal handling.
bool QtView3D::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && focusItem() == nullptr &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QGraphicsScene::event(event);
}

// Counterpart of keyPressEvent with the same order: items first, then the held word, then the
// sketch board or the tools. In sketch mode only arrows, Shift and Control are passed on, and
// nothing happens without a board.
void QtView3D::keyReleaseEvent(QKeyEvent* event)
{
    event->setAccepted(false);
    QGraphicsScene::keyReleaseEvent(event);
    if (event->isAccepted())
        return;
    RecordKeyReleaseInput();
    Library* library = Library::GetInstance();
    const int key = event->key();
    if (library->GetPlayMode() == PlayModeSketch) {
        SketchEditor* sketch = library->GetCurrentSketchEditor();
        if (sketch == nullptr)
            return;
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Shift:
        case Qt::Key_Control:
            event->accept();
            sketch->KeyRelease(key, 0);
            RequestRedraw(false);
            break;
        default: break;
        }
        UpdateCursor();
        return;
    }
    const int mode2D = library->GetPatternEditorMode();
    PatternEditor* editor = library->GetPatternEditor();
    if (editor != nullptr && key == Qt::Key_Shift &&
        (mode2D == EditModeSegmentSewing || mode2D == EditModeFreeSewing)) {
        // The qualified call runs the base version directly, without virtual dispatch; the pattern
        // editor then gets the Shift release itself. This applies only to the two sewing modes,
        // and other releases take the ordinary OnKeyRelease path.
        ViewBase::OnKeyRelease(key, static_cast<unsigned>(event->modifiers()));
        editor->KeyRelease(key);
        event->accept();
        RequestRedraw(false);
    } else {
        OnKeyRelease(key, static_cast<unsigned>(event->modifiers()));
        RequestRedraw(false);
    }
    UpdateCursor();
}

} // namespace Quilvane
