// The mouse, wheel and key input of the 2D pattern window. Events that no
// graphics item took reach the pattern editor at the model point under the
// mouse; the view itself keeps the numeric-entry dialogs, the small menus,
// the zoom keys, the pin key and a few mode keys.

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>

#include "KqWidget/CursorMsgLabel.h"
#include "QtView2D.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

namespace {

// The held-key word: the Qt modifier bits, and bits of its own for Space
// and the D key.
constexpr int kModifierBits =
    static_cast<int>(Qt::ControlModifier) | static_cast<int>(Qt::ShiftModifier) | static_cast<int>(Qt::AltModifier);
constexpr int kSpaceBit = static_cast<int>(PatternWindowAction::kSpaceHeld);
constexpr int kDKeyBit = static_cast<int>(PatternWindowAction::kDKeyHeld);
// The mouse-button word.
constexpr int kLeftBit = 1;
constexpr int kRightBit = 2;
constexpr int kMiddleBit = 4;

// Logical pixels a left drag must leave the press point by, in x or in y,
// before the moves reach the editor: a hand's tremor on a click is no drag.
constexpr double kDragThreshold = 2.0;
constexpr double kSamePosition = 1e-12;
// The zoom cursor of the wheel.
constexpr int kZoomCursor = 2;
// One wheel notch.
constexpr int kNotch = 120;
// Feature switch of the scripting actions.
constexpr int kScriptingFeature = 113;
// File kind of the modular configuration that F8 saves.
constexpr int kModularSaveKind = 70;

bool IsOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values) {
        if (v == value)
            return true;
    }
    return false;
}

int ButtonWord(Qt::MouseButtons buttons)
{
    int word = 0;
    if (buttons & Qt::LeftButton)
        word |= kLeftBit;
    if (buttons & Qt::MiddleButton)
        word |= kMiddleBit;
    if (buttons & Qt::RightButton)
        word |= kRightBit;
    return word;
}

int ButtonBit(Qt::MouseButton button)
{
    return ButtonWord(Qt::MouseButtons(button));
}

int SpaceBit()
{
    return Library::GetInstance()->IsKeyHeld(Qt::Key_Space) ? kSpaceBit : 0;
}

// The polygon drawing modes.
bool IsPolygonMode(int mode)
{
    return IsOneOf(mode, {EditModePolygon, EditModeInternalPolygon, EditModePolygonContinue});
}

// The modes whose right press opens the numeric transform (39, the grain
// line, only for the button: F1 also opens it there, Meta does not).
bool IsTransformMode(const PatternEditor& editor, int mode)
{
    return IsOneOf(mode, {EditModeTransformPattern, EditModeTransformGraphic, EditModeEditUVGuide}) ||
           editor.IsTransformPointAndLine();
}

float ZoomIncrement()
{
    const AVPreset* preset = Library::GetInstance()->GetAVPreset();
    return preset != nullptr ? preset->GetZoomIncrement() : 1.0f;
}

// The key zoom: steps of the preset's increment per notch, positive out.
void ZoomActiveCamera(Camera* camera, int notches)
{
    if (camera == nullptr)
        return;
    camera->ZoomOrthoByWheel(SaturatingCast<int16_t>(std::trunc(ZoomIncrement() * static_cast<float>(notches))));
}

// The opening of the pointer handlers: the graphics items have the event
// first (toItems); true when it is then the pattern editor's. The event
// starts untaken, since the scene's own handling accepts what an item takes
// but leaves a mouse move with buttons and a wheel as they came.
template <typename Event, typename ToItems>
bool OfferToItemsFirst(const QtView2D& view, Event* event, ToItems toItems)
{
    event->ignore();
    toItems();
    if (event->isAccepted())
        return false;
    event->accept();
    return view.GetPatternEditor() != nullptr;
}

} // namespace

void QtView2D::RebuildMouseInput(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, bool withDKey)
{
    Library* library = Library::GetInstance();
    int word = (static_cast<int>(modifiers) & kModifierBits) | SpaceBit();
    if (withDKey && library->IsKeyHeld(Qt::Key_D))
        word |= kDKeyBit;
    library->SetHeldKeyBits(word);
    library->SetHeldMouseButtons(ButtonWord(buttons));
}

void QtView2D::RebuildModifierWord(Qt::KeyboardModifiers modifiers)
{
    Library::GetInstance()->SetHeldKeyBits((static_cast<int>(modifiers) & kModifierBits) | SpaceBit());
}

vec2 QtView2D::SceneToModel(const QPointF& scenePos) const
{
    const Camera* camera = GetActive2DCamera();
    const double scale = GetDeviceScale();
    const double height = static_cast<double>(GetViewportHeight());
    const vec2 window(static_cast<float>(static_cast<int>(scale * scenePos.x())),
                      static_cast<float>(static_cast<int>(height - scale * scenePos.y())));
    return camera->NormalizedToWorld2D(camera->WindowToNormalized(window));
}

vec2 QtView2D::ToDevicePixels(const QPointF& position) const
{
    const double scale = GetDeviceScale();
    return vec2(static_cast<float>(scale * position.x()), static_cast<float>(scale * position.y()));
}

void QtView2D::Redraw3D(bool force)
{
    if (View3DBase* view = m_MainFrame != nullptr ? m_MainFrame->Get3DView() : nullptr)
        view->RequestRedraw(force);
}

bool QtView2D::IsPlacingLineEnd() const
{
    const PatternEditor* editor = m_PatternEditor;
    const int mode = editor->GetEditMode();
    const Shape2D* shape = editor->GetCurrentShape();
    if (mode == EditModeSeamModify)
        return shape != nullptr && shape->GetPickedPoint() != nullptr && editor->GetPickedSeamPair() != nullptr;
    if (mode == EditModeFreeSewing || mode == EditModeFreeSewingMN) {
        const auto* ghost = dynamic_cast<const PatternWindowGhostBase*>(GetCurrentTool());
        return ghost != nullptr && ghost->GetGhostPoints().size() % 2 == 1 && shape != nullptr &&
               shape->GetPickedLine() != nullptr;
    }
    return false;
}

bool QtView2D::HasMovableSelection() const
{
    return m_PatternEditor->CanMoveSelectedPoints() || m_PatternEditor->CanMoveWholeShape() ||
           m_PatternEditor->IsGraphicTransformActive();
}

void QtView2D::UpdateRotationHint(int modeBefore)
{
    if (cursorLabel == nullptr)
        return;
    const int mode = m_PatternEditor->GetEditMode();
    if (mode == EditModeRotateToAxis && modeBefore != EditModeRotateToAxis)
        cursorLabel->SetMessage(QCoreApplication::translate("QtView2D", "Select a Rotation Line"));
    else if (modeBefore == EditModeRotateToAxis && mode != EditModeRotateToAxis)
        cursorLabel->SetMessage(QString());
}

void QtView2D::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (!inputEnabled)
        return;
    SetEventView(this);
    if (m_MainFrame != nullptr)
        m_MainFrame->Focus2DView();
    if (!OfferToItemsFirst(*this, event, [this, event] { QGraphicsScene::mousePressEvent(event); }))
        return;

    Library* library = Library::GetInstance();
    dragThresholdPending = true;
    RebuildMouseInput(event->buttons(), event->modifiers(), false);
    buttonsAtPress = library->GetHeldMouseButtons();

    PatternEditor* editor = m_PatternEditor;
    const int mode = editor->GetEditMode();
    const vec2 viewPoint = ToDevicePixels(event->scenePos());
    vec2 modelPoint = SceneToModel(event->scenePos());
    const vec2 screenPoint = ToDevicePixels(event->screenPos());

    // The dialogs that a popup press on a picked item opens instead of the
    // editor's press.
    const bool toolClick = editor->IsToolButtonDown();
    const bool popup = IsPopupMenuInput();
    bool handled = false;
    if (toolClick && popup) {
        if (editor->IsRoundCornerMode())
            handled = ShowRoundCornerDialog();
        else if (mode == EditModeEditNotch)
            handled = ShowNotchDistanceDialog();
        if (!handled && HasMovableSelection())
            handled = ShowMoveDistanceDialog();
    }
    if (!handled) {
        editor->OnMousePress(viewPoint, modelPoint, m_CursorId, false, screenPoint);
        UpdateRotationHint(mode);
        // No line end lies on a modular pattern block: the program has no
        // modular design blocks.
        if (popup && IsPlacingLineEnd())
            handled = ShowLineLengthDialog();
        if (!handled)
            HandleModePress(editor->GetEditMode(), modelPoint, screenPoint);
    }

    UpdateCursor(m_CursorId);
    Refresh();
    Redraw3D(false);
}

void QtView2D::HandleModePress(int mode, const vec2& modelPoint, const vec2& screenPoint)
{
    PatternEditor* editor = m_PatternEditor;
    const int buttons = Library::GetInstance()->GetHeldMouseButtons();
    const bool right = (buttons & kRightBit) != 0;
    const bool popup = IsPopupMenuInput();

    // First match wins.
    if (mode == EditModeSeamModify && buttons == kRightBit) {
        const Shape2D* shape = editor->GetCurrentShape();
        if (shape == nullptr || shape->GetPickedPoint() == nullptr || editor->GetPickedSeamPair() == nullptr)
            editor->Reset();
    } else if (mode == EditModePointAdd && editor->GetCurrentShape() != nullptr) {
        ShowSplitLineDialog(right);
        editor->Reset();
    } else if (mode == EditModeEditOuterSeamAllowance && popup) {
        ShowOuterSeamAllowanceMenu(modelPoint, screenPoint);
    } else if (mode == EditModeEditNotch && !editor->IsToolButtonDown()) {
        ShowNotchMenu(modelPoint, screenPoint);
    } else if (right && (IsTransformMode(*editor, mode) || mode == EditModeEditGrainLine)) {
        ShowNumericTransformDialog();
    } else if (right && IsPolygonMode(mode)) {
        EnterPolygonSegmentLength(modelPoint);
    } else if (popup && mode == EditModePaste) {
        ShowPasteCountDialog();
    } else if (popup && mode == EditModeSlashAndSpread) {
        ShowSlashAndSpreadDialog(modelPoint);
    } else if (popup && editor->IsRoundCornerMode()) {
        ShowRoundCornerDialog();
    }
}

void QtView2D::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (!inputEnabled)
        return;
    if (!OfferToItemsFirst(*this, event, [this, event] { QGraphicsScene::mouseDoubleClickEvent(event); }))
        return;

    RebuildMouseInput(event->buttons(), event->modifiers(), false);
    buttonsAtPress = Library::GetInstance()->GetHeldMouseButtons();
    const vec2 viewPoint = ToDevicePixels(event->scenePos());
    vec2 modelPoint = SceneToModel(event->scenePos());
    const vec2 screenPoint = ToDevicePixels(event->screenPos());
    const int mode = m_PatternEditor->GetEditMode();
    m_PatternEditor->OnMousePress(viewPoint, modelPoint, m_CursorId, true, screenPoint);
    UpdateRotationHint(mode);

    UpdateCursor(m_CursorId);
    Refresh();
    Redraw3D(false);
}

void QtView2D::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!inputEnabled)
        return;
    SetEventView(this);
    if (!OfferToItemsFirst(*this, event, [this, event] { QGraphicsScene::mouseMoveEvent(event); }))
        return;

    const QPointF scenePos = event->scenePos();
    const QPointF lastPos = event->lastScenePos();
    if (std::abs(scenePos.x() - lastPos.x()) <= kSamePosition && std::abs(scenePos.y() - lastPos.y()) <= kSamePosition)
        return;

    if (dragThresholdPending && (event->buttons() & Qt::LeftButton)) {
        const QPointF moved = QPointF(event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton));
        if (std::abs(moved.x()) <= kDragThreshold && std::abs(moved.y()) <= kDragThreshold)
            return;
        dragThresholdPending = false;
    }

    RebuildMouseInput(event->buttons(), event->modifiers(), true);
    const bool dragging = (Library::GetInstance()->GetHeldMouseButtons() & (kLeftBit | kRightBit | kMiddleBit)) != 0;

    vec2 modelPoint = SceneToModel(scenePos);
    const vec2 delta = modelPoint - SceneToModel(lastPos);
    const vec2 viewPoint = ToDevicePixels(scenePos);
    PatternEditor::MouseMoveViewState viewState;
    const bool redraw =
        m_PatternEditor->MouseMove(viewPoint, modelPoint, delta, dragging, m_CursorId, nullptr, false, viewState);

    // No status text follows the cursor: the program has no pleat-sewing
    // tool.

    if (redraw) {
        Refresh();
        if (viewState.refresh3D)
            Redraw3D(false);
    }
    UpdateCursor(m_CursorId);
}

void QtView2D::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!inputEnabled)
        return;
    SetEventView(this);
    if (!OfferToItemsFirst(*this, event, [this, event] { QGraphicsScene::mouseReleaseEvent(event); }))
        return;

    PatternEditor* editor = m_PatternEditor;
    Library* library = Library::GetInstance();
    const int mode = editor->GetEditMode();
    const bool rightButton = event->button() == Qt::RightButton;
    // The rotate-to-axis tools take their right click at the press; the
    // button is let go all the same.
    if (rightButton && (mode == EditModeRotateToCustomAxis || mode == EditModeRotateToAxis)) {
        library->SetHeldMouseButtons(library->GetHeldMouseButtons() & ~kRightBit);
        SetEventView(nullptr);
        return;
    }
    if (library->IsKeyHeld(Qt::Key_D))
        library->SetHeldKeyBits(library->GetHeldKeyBits() | kDKeyBit);

    const vec2 modelPoint = SceneToModel(event->scenePos());
    const vec2 screenPoint = ToDevicePixels(event->screenPos());
    const int kind = editor->OnMouseRelease(modelPoint, nullptr, false, screenPoint, m_CursorId, rightButton);
    UpdateCursor(m_CursorId);
    Refresh();

    if (IsOneOf(mode,
                {EditModeRectangle, EditModeDart, EditModeInternalRectangle, EditModeEllipse, EditModeInternalEllipse}))
        CreateShapeByClick(mode);
    else if (mode == EditModePlaceGraphic && event->button() == Qt::LeftButton)
        InsertGraphicAt(modelPoint);

    Refresh();
    Redraw3D(false);
    UpdateCursor(m_CursorId);

    // The menu opens only when no button was pressed or let go meanwhile: a
    // chord of buttons is no request for a menu.
    const int buttonsNow = ButtonWord(event->buttons()) | library->GetHeldMouseButtons();
    if (IsPopupMenuInput() && buttonsNow == buttonsAtPress && !IsContextMenuSuppressed()) {
        editor->ClearModeTemporaries();
        const QPoint screen = event->screenPos();
        ShowPopupMenuOfKind(static_cast<unsigned>(kind),
                            vec2(static_cast<float>(screen.x()), static_cast<float>(screen.y())), true);
        // The program has no button-edit and grading tools with menus of
        // their own.
    }

    library->SetHeldMouseButtons(library->GetHeldMouseButtons() & ~ButtonBit(event->button()));
    // No modular editor page follows the release: the program has no
    // modular design page.
    SetEventView(nullptr);
}

void QtView2D::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    if (!inputEnabled)
        return;
    SetEventView(this);
    if (!OfferToItemsFirst(*this, event, [this, event] { QGraphicsScene::wheelEvent(event); }))
        return;

    RebuildModifierWord(event->modifiers());
    const double scale = GetDeviceScale();
    const float point[2] = {
        static_cast<float>(scale * event->scenePos().x()),
        static_cast<float>(static_cast<double>(GetViewportHeight()) - scale * event->scenePos().y())};
    const int delta = std::clamp(event->delta(), static_cast<int>(std::numeric_limits<short>::min()),
                                 static_cast<int>(std::numeric_limits<short>::max()));
    m_PatternEditor->ZoomByWheel(static_cast<short>(delta), point);
    m_CursorId = kZoomCursor;
    Refresh();
    UpdateCursor(m_CursorId);
}

void QtView2D::keyPressEvent(QKeyEvent* event)
{
    // The held keys are the keyboard's, whoever takes the event.
    ViewBase::OnKeyPress(event->key(), static_cast<unsigned>(event->modifiers()));
    if (!inputEnabled)
        return;
    event->ignore();
    QGraphicsScene::keyPressEvent(event);
    if (event->isAccepted())
        return;

    Library* library = Library::GetInstance();
    const int key = event->key();
    if (library->GetPlayMode() == PlayModeModularDesign) {
        // The program has no modular design editor to take its own keys.
        if (key == Qt::Key_F8) {
            if (m_MainFrame != nullptr)
                m_MainFrame->SaveFileByKind(kModularSaveKind, 0, QString(), true);
            event->accept();
            UpdateCursor(m_CursorId);
            return;
        }
    }
    RebuildModifierWord(event->modifiers());
    if (m_PatternEditor == nullptr)
        return;

    PatternEditor* editor = m_PatternEditor;
    const int mode = editor->GetEditMode();
    // Play mode 3 has no placement tool to take its keys.
    // The selection, pinning and button tools see the key before the
    // view; in modes 20, 71, 72 and 77 the tool alone takes it.
    const bool toolAlone =
        IsOneOf(mode, {EditModeAddAnnotation, EditModeAddInstructionLine, EditModeGradingEdit, EditModeFoldDart});
    editor->ModeToolKeyPress(event, m_CursorId);
    if (!toolAlone) {
        const bool deleteKey = key == Qt::Key_Delete || key == Qt::Key_Backspace;
        if (mode == EditModeEditSeamTaping && deleteKey) {
            event->accept();
            if (editor->ClearSeamTapingOnSelection())
                editor->Reset();
            Refresh();
            Redraw3D(false);
        } else if (mode >= EditModeSegmentSewing && mode <= EditModeFreeSewingMN && deleteKey) {
            event->accept();
            editor->DeletePatterns();
            Refresh();
            Redraw3D(false);
        } else if (!HandleViewKey(event, mode)) {
            // Q under the divided gizmo belongs to the gizmo: not even the
            // cursor changes.
            return;
        }
    }
    UpdateCursor(m_CursorId);
}

bool QtView2D::HandleViewKey(QKeyEvent* event, int mode)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = m_PatternEditor;
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();

    switch (key) {
    case Qt::Key_Q:
        if (library->GetGizmoTypePreference() == kGizmoDivided)
            return false;
        event->accept();
        PinSelectedClothVertices();
        Refresh();
        Redraw3D(false);
        return true;
    case Qt::Key_Y:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Shift:
    case Qt::Key_Control:
        event->accept();
        editor->KeyPress(key, 0, event);
        Refresh();
        return true;
    case Qt::Key_Escape:
        event->accept();
        if (m_MainFrame == nullptr || !m_MainFrame->CancelCurrentTool())
            editor->CancelCurrentTool();
        Refresh();
        return true;
    case Qt::Key_F1:
    case Qt::Key_Meta:
        event->accept();
        HandlePopupKey(key, mode);
        Refresh();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomActiveCamera(GetActive2DCamera(), -kNotch);
        Refresh();
        event->accept();
        return true;
    case Qt::Key_Minus:
        ZoomActiveCamera(GetActive2DCamera(), kNotch);
        Refresh();
        event->accept();
        return true;
    default: break;
    }

#ifndef NDEBUG
    // Developer keys.
    const Qt::KeyboardModifiers developer = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    if ((modifiers & developer) == developer) {
        if (key == Qt::Key_D) {
            event->accept();
            if (library->IsPlugInEnabled(kScriptingFeature) && m_MainFrame != nullptr)
                m_MainFrame->ShowPythonActions();
            return true;
        }
        if (IsOneOf(key, {Qt::Key_B, Qt::Key_H, Qt::Key_G, Qt::Key_T, Qt::Key_L, Qt::Key_M})) {
            event->accept();
            return true;
        }
    }
#else
    (void)modifiers;
#endif
    return true;
}

void QtView2D::HandlePopupKey(int key, int mode)
{
    Library* library = Library::GetInstance();
    PatternEditor* editor = m_PatternEditor;
    library->SetHeldMouseButtons(kRightBit);
    if (IsPlacingLineEnd()) {
        ShowLineLengthDialog();
        return;
    }
    if (HasMovableSelection()) {
        if (ShowMoveDistanceDialog())
            editor->SetTransformBoxResetPending(true);
        return;
    }
    if (IsTransformMode(*editor, mode) || (key == Qt::Key_F1 && mode == EditModeEditGrainLine)) {
        ShowNumericTransformDialog();
        return;
    }
    const bool toolClick = editor->IsToolButtonDown();
    const bool popup = IsPopupMenuInput();
    if (editor->IsRoundCornerMode()) {
        if (toolClick && popup)
            ShowRoundCornerDialog();
        return;
    }
    if (mode == EditModeEditNotch && toolClick && popup) {
        ShowNotchDistanceDialog();
        return;
    }
    editor->Reset();
}

void QtView2D::PinSelectedClothVertices()
{
    auto* cloth = dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
    if (cloth == nullptr)
        return;
    std::set<PLIndex> selected;
    cloth->CollectSelectedVertices(selected, false);
    for (int i = 0; i < cloth->GetPatternCount(); ++i) {
        if (Pattern* pattern = cloth->GetPatternAt(i))
            pattern->setSelectedVertex.clear();
    }
    // Only the vertices without a pin: the toggle would take existing pins
    // off again.
    std::set<PLIndex> unpinned;
    for (const PLIndex& v : selected) {
        if (!cloth->IsVertexPinned(v))
            unpinned.insert(v);
    }
    cloth->TogglePins(unpinned);
}

void QtView2D::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats as release and press pairs: only the last release
    // lets go of it, and only it ends an arrow-key nudge.
    if (event->isAutoRepeat())
        return;
    ViewBase::OnKeyRelease(event->key(), static_cast<unsigned>(event->modifiers()));
    if (!inputEnabled)
        return;
    Library* library = Library::GetInstance();
    library->SetHeldKeyBits(SpaceBit());
    event->ignore();
    QGraphicsScene::keyReleaseEvent(event);
    if (event->isAccepted() || m_PatternEditor == nullptr)
        return;

    PatternEditor* editor = m_PatternEditor;
    const int mode = editor->GetEditMode();
    const int key = event->key();
    // Play mode 3 has no placement tool to take the key release.
    editor->ModeToolKeyRelease(event, m_CursorId);
    if (mode == EditModeGradingEdit) {
        event->accept();
        Refresh();
        UpdateCursor(m_CursorId);
        return;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Shift:
    case Qt::Key_Control:
        event->accept();
        editor->KeyRelease(key);
        Refresh();
        break;
    case Qt::Key_Q:
        if (library->GetGizmoTypePreference() == kGizmoDivided)
            return;
        event->accept();
        Refresh();
        break;
    default: break;
    }
    UpdateCursor(m_CursorId);
}

} // namespace Quilvane
