// Typed values in the 2D window: the dialogs that a right click (or F1 or
// Meta) opens in the editing modes, prefilled with what the mouse would have
// given, and the creation dialogs of a click without a drag in the
// rectangle, circle and dart tools.

#include <cmath>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>

#include "NumericEntryDialogs.h"
#include "QtView2D.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/EllipsePoints.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/PatternWindowGhostBase.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/ShapePointLine.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

using namespace NumericEntry;

namespace {

constexpr int32_t kPlainPoint = PatternWindowGhostBase::kCornerPoint;
constexpr int32_t kCurveHandle = PatternWindowGhostBase::kControlPoint;
// Shorter than this, a segment has no direction to type a length along.
constexpr float kLeastSegment = 1e-5f;
// A release closer than this to the press (per axis for the rectangle and
// the dart, as a distance for the circle) is a click, not a drag.
constexpr float kClickExtent = 1.0f;
constexpr float kCircleClickDistance = 2.0f;
// Graphic placement picks within 6 pixels.
constexpr float kGraphicPickPixels = 6.0f;
// The editor's transform kinds (Editor2D::GetHandleTransformKind).
constexpr int kRotationKind = 1;
constexpr int kPointAndLineRotationKind = 12;
// The switch that lets an internal polygon start by a typed length.
constexpr int kTypedInternalPolygonStart = 82;
// The rotation handle points straight up from the box while untouched.
constexpr float kRotationHandleRestDegrees = 90.0f;

QString Tr(const char* text)
{
    return QCoreApplication::translate("QtView2D", text);
}

// Every dialog here is modal: the 3D window's timer stops while it runs and
// takes its earlier state back afterwards.
class ModalDialogScope {
public:
    explicit ModalDialogScope(MainFrameBase* frame) : frame(frame)
    {
        if (frame)
            frame->PushSimulationTimerState();
    }
    ~ModalDialogScope()
    {
        if (frame)
            frame->PopSimulationTimerState();
    }
    ModalDialogScope(const ModalDialogScope&) = delete;
    ModalDialogScope& operator=(const ModalDialogScope&) = delete;

private:
    MainFrameBase* frame;
};

template <typename Entry, typename Request>
auto RunDialog(MainFrameBase* frame, QWidget* parent, const Entry& entry, const Request& request)
{
    const ModalDialogScope scope(frame);
    return entry(parent, request);
}

bool IsUsableSize(float width, float height)
{
    return std::isfinite(width) && std::isfinite(height) && width > 0.0f && height > 0.0f;
}

void MoveAll(std::vector<vec2>& points, const vec2& offset)
{
    for (vec2& point : points)
        point += offset;
}

int CopyCountOf(const Copies& copies)
{
    return copies.count < 1 ? 1 : copies.count;
}

bool IsScaleKind(int kind)
{
    return kind >= 2 && kind <= 10;
}

// What takes a transform of the kind back: the inverse factors of a scale,
// the negated value of a move or a turn.
vec3 InverseTransform(int kind, const vec3& value)
{
    if (IsScaleKind(kind)) {
        const auto invert = [](float f) { return f != 0.0f ? 1.0f / f : 1.0f; };
        return vec3(invert(value.x), invert(value.y), value.z);
    }
    return vec3(-value.x, -value.y, -value.z);
}

bool IsPatternMode(int mode)
{
    return mode == EditModeRectangle || mode == EditModeEllipse;
}

} // namespace

MainFrameBase* QtView2D::NumericEntryFrame() const
{
    if (m_MainFrame)
        return m_MainFrame;
    return Library::GetInstance()->GetMainFrame();
}

// --- Typed segment lengths of the polygon tools. ---

bool QtView2D::EnterPolygonSegmentLength(const vec2& modelPoint)
{
    return EnterSegmentLength(modelPoint, true);
}

bool QtView2D::EnterGhostSegmentLength(const vec2& modelPoint)
{
    return EnterSegmentLength(modelPoint, false);
}

bool QtView2D::EnterSegmentLength(const vec2& modelPoint, bool appendPoint)
{
    PatternEditor* editor = m_PatternEditor;
    auto* ghost = dynamic_cast<PatternWindowGhostBase*>(GetCurrentTool());
    if (!editor || !ghost)
        return false;
    std::vector<vec2>& points = ghost->GetPoints();
    std::vector<int32_t>& types = ghost->GetPointTypes();
    const std::vector<vec2> savedPoints = points;
    const std::vector<int32_t> savedTypes = types;
    const vec2 savedCurrent = ghost->GetCurrentPoint();

    vec2 point = modelPoint;
    vec2 reference;
    if (points.empty()) {
        // Only an internal polygon on a shape may start by a typed length,
        // from where the pointer is.
        if (!Library::GetInstance()->IsPlugInEnabled(kTypedInternalPolygonStart) || !editor->GetCurrentShape() ||
            editor->GetEditMode() != EditModeInternalPolygon)
            return false;
        reference = ghost->GetCurrentPoint();
        point = reference;
        points.push_back(reference);
        types.push_back(kPlainPoint);
    } else {
        if (Editor2D::IsModifierHeld(PatternWindowAction::kShiftHeld)) {
            // Held on the axes and diagonals through the last point, as the
            // press would have placed it.
            const vec2 previous = points.back();
            ghost->SetCurrentPoint(point);
            vec2 offset(0.0f, 0.0f);
            editor->ConstrainToAxisDirections(offset, previous);
            point = previous + offset;
        } else if (PatternWindowSnappingBase::IsSmartGuideSnappingOn()) {
            if (auto* snapping = dynamic_cast<PatternWindowSnappingBase*>(GetCurrentTool()))
                point = snapping->SnapToSmartGuide(point);
        }
        const bool afterHandle = !types.empty() && types.back() == kCurveHandle && points.size() >= 2;
        reference = afterHandle ? points[points.size() - 2] : points.back();
        if (Vec2Length(point - reference) < kLeastSegment) {
            ghost->SetCurrentPoint(savedCurrent);
            return false;
        }
    }

    vec2 direction = point - reference;
    const float length = Vec2Length(direction);
    if (appendPoint) {
        // A curve being drawn gets its closing handle on the new point.
        const size_t n = types.size();
        if (n >= 2 && types[n - 1] == kCurveHandle && types[n - 2] == kPlainPoint) {
            points.push_back(point);
            types.push_back(kCurveHandle);
        }
        points.push_back(point);
        types.push_back(kPlainPoint);
    } else {
        ghost->SetCurrentPoint(point);
        ghost->SetShowSegmentLength(false);
    }
    if (length <= kLeastSegment)
        direction = vec2(1.0f, 0.0f);
    else
        direction = direction * (1.0f / length);

    PolygonSegmentRequest request;
    request.tool = GetCurrentTool();
    request.shape = editor->GetCurrentShape();
    request.direction = direction;
    request.length = length;
    const bool labelled = ghost->IsShowSegmentLength();
    if (appendPoint)
        ghost->SetShowSegmentLength(true);
    const LengthAnswer answer =
        RunDialog(NumericEntryFrame(), GetMainWindow(), InstalledDialogs().createPolygon, request);
    if (appendPoint)
        ghost->SetShowSegmentLength(labelled);

    if (!answer.accepted || !std::isfinite(answer.length) || answer.length < 0.0f) {
        points = savedPoints;
        types = savedTypes;
        ghost->SetCurrentPoint(savedCurrent);
        Refresh();
        return true;
    }
    // The typed length along the pointer's direction from the reference.
    const vec2 placed = reference + direction * answer.length;
    if (appendPoint) {
        points.back() = placed;
        const size_t n = types.size();
        if (n >= 2 && types[n - 2] == kCurveHandle && points.size() > savedPoints.size() + 1)
            points[n - 2] = placed;
    } else {
        ghost->SetCurrentPoint(placed);
    }
    Refresh();
    return true;
}

// --- Dialogs of the editing modes. ---

bool QtView2D::ShowSplitLineDialog(bool rightButton)
{
    PatternEditor* editor = m_PatternEditor;
    if (!editor || editor->GetEditMode() != EditModePointAdd)
        return false;
    Shape2D* shape = editor->GetCurrentShape();
    if (!shape || shape->GetLineList().empty())
        return false;
    Line* picked = shape->GetPickedLine();
    // A left press adds its point through the editor's own press.
    if (!rightButton || !picked)
        return false;
    SplitLineRequest request;
    request.editor = editor;
    request.lineLength = picked->GetLength(shape->GetWorldMatrix());
    request.lineIndex = static_cast<int>(shape->GetLineList().IndexOf(picked));
    const LengthAnswer answer =
        RunDialog(NumericEntryFrame(), GetMainWindow(), InstalledDialogs().setLineLength, request);
    if (answer.accepted) {
        // The points the dialog set are not added at the pick: the editor
        // has no PatternEditor::AddPointAtPick.
        ShowCommandNotAvailable();
    }
    editor->Reset();
    return true;
}

bool QtView2D::ShowNotchDistanceDialog()
{
    // The program has no notch tool (PatternWindowNotchAction) whose picked
    // notch would give the distance the dialog starts with.
    return false;
}

bool QtView2D::ShowLineLengthDialog()
{
    // The editor has no line being placed (PatternEditor::GetPlacingLine and
    // SetLineEndLength), so no line end is ever being placed.
    return false;
}

bool QtView2D::ShowMoveDistanceDialog()
{
    PatternEditor* editor = m_PatternEditor;
    if (!editor || !(editor->CanMoveSelectedPoints() || editor->CanMoveWholeShape()))
        return false;
    const int mode = editor->GetEditMode();
    const bool shift = Editor2D::IsModifierHeld(PatternWindowAction::kShiftHeld);
    const bool ctrl = Editor2D::IsModifierHeld(PatternWindowAction::kCtrlHeld);
    const vec2 drag = editor->ComputeDragMoveDelta(static_cast<int16_t>(mode), shift, ctrl);
    const float length = Vec2Length(drag);
    if (!(length > 0.0f) || !std::isfinite(length))
        return false;

    TranslateRequest request;
    request.firstLength = length;
    request.secondLength = length;
    request.vector = drag;
    request.editMode = mode;
    request.shift = shift;
    const TranslateAnswer answer =
        RunDialog(NumericEntryFrame(), GetMainWindow(), InstalledDialogs().translate, request);

    // The drag moved the selection's copies live; the typed move replaces
    // it, from where the drag began.
    const Shape2DList& selection = editor->GetTransformSelection();
    const std::vector<Shape2D*> dragged(selection.begin(), selection.end());
    editor->ApplyTransformToShapes(0, 0, dragged, vec3(-drag.x, -drag.y, 0.0f), editor->GetSelectionBoxReference(),
                                   true);
    if (answer.accepted && std::isfinite(answer.length)) {
        const float direction[2] = {drag.x / length, drag.y / length};
        editor->TranslateByDistance(direction, answer.length);
    }
    editor->Reset();
    Refresh();
    return true;
}

bool QtView2D::ShowNumericTransformDialog()
{
    PatternEditor* editor = m_PatternEditor;
    if (!editor)
        return false;
    const int mode = editor->GetEditMode();
    if (mode == EditModeEditGrainLine || mode == EditModeTransformGraphic) {
        // Without a texture-edit gizmo (TextureEdit) no texture or graphic
        // handle is ever picked.
        return false;
    }
    BoundingRectangle& box = editor->GetSelectionBox();
    if (box.GetActiveHandle() < 0 || !editor->IsToolButtonDown() || !editor->HasTransformSelection())
        return false;
    const int kind = editor->GetHandleTransformKind();
    const bool rotation = kind == kRotationKind || kind == kPointAndLineRotationKind;
    if (!rotation && !IsScaleKind(kind))
        return false;

    // The drag has transformed the selection live; the typed value replaces
    // it, so the shapes go back to where the drag began first. Rotations
    // turn about the box's reference point and scales keep it in place, as
    // the drag's own release does.
    const vec2 pivot = editor->GetSelectionBoxReference();
    const vec2 pointer = editor->GetGhostCurrentPoint();
    const vec2 origin = editor->GetDragOrigin();
    vec3 live(0.0f, 0.0f, 0.0f);
    if (rotation) {
        live.x = editor->ComputeDragRotation(Editor2D::IsModifierHeld(PatternWindowAction::kShiftHeld));
    } else {
        const vec2 factors = editor->ComputeDragScale(kind, pointer - origin);
        live = vec3(factors.x, factors.y, 0.0f);
    }
    const Shape2DList& selection = editor->GetTransformSelection();
    const std::vector<Shape2D*> dragged(selection.begin(), selection.end());
    editor->ApplyTransformToShapes(kind, 0, dragged, InverseTransform(kind, live), pivot, true);

    vec3 value(0.0f, 0.0f, 0.0f);
    QString text;
    if (rotation) {
        // The handle's direction as an angle; the typed angle is where the
        // handle points after the turn.
        const vec2 handle = pointer - pivot;
        const vec2 start = origin - pivot;
        RotationRequest request;
        request.editor = editor;
        request.angleDegrees = PatternEditor::SnapAngleTo45(Vec2AngleDegrees(handle.x, handle.y));
        request.centre = pivot;
        const RotationAnswer answer =
            RunDialog(NumericEntryFrame(), GetMainWindow(), InstalledDialogs().editRotation, request);
        if (answer.accepted && std::isfinite(answer.angleDegrees)) {
            value = vec3(answer.angleDegrees - Vec2AngleDegrees(start.x, start.y), 0.0f, 0.0f);
            text = QCoreApplication::translate("UnReFunction", "Rotate");
        }
    } else {
        ScaleRequest request;
        request.editor = editor;
        request.width = box.GetWidth();
        request.height = box.GetHeight();
        request.scale = 1.0f;
        const SizeAnswer answer =
            RunDialog(NumericEntryFrame(), GetMainWindow(), InstalledDialogs().editScale, request);
        if (answer.accepted && IsUsableSize(answer.width, answer.height) && request.width > 0.0f &&
            request.height > 0.0f) {
            value = vec3(answer.width / request.width, answer.height / request.height, 1.0f);
            text = QCoreApplication::translate("UnReFunction", "Scale");
        }
    }
    if (!text.isEmpty()) {
        std::vector<ShapePointLine> entries;
        editor->TransformSelectedPatterns(static_cast<unsigned int>(rotation ? kRotationKind : kind), entries,
                                          vec2(0.0f, 0.0f), mode, nullptr);
        for (ShapePointLine& entry : entries) {
            entry.transformValue = value;
            entry.pivot = pivot;
        }
        auto step = std::make_unique<UnReMultipleOperations>(editor, text);
        editor->TransformShapesWithUndo(kind, entries, false, step.get());
        if (step->Count() > 0)
            editor->AddUndo(step.release());
    }
    editor->Reset();
    Refresh();
    return true;
}

bool QtView2D::ShowRoundCornerDialog()
{
    // The program has no round-corner tool (PatternWindowEditRoundCornerAction),
    // so there is never a pending corner.
    return false;
}

bool QtView2D::ShowPasteCountDialog()
{
    // The editor pastes no copied buttons and buttonholes by count and
    // interval: the copy buffer holds none to paste.
    return false;
}

bool QtView2D::ShowSlashAndSpreadDialog(const vec2& /*modelPoint*/)
{
    // The program has no slash-and-spread tool (PatternWindowSlashAndSpread),
    // so there is no slash line.
    return false;
}

// --- Click creation. ---

bool QtView2D::CreateShapeByClick(int mode)
{
    PatternEditor* editor = m_PatternEditor;
    auto* ghost = dynamic_cast<PatternWindowGhostBase*>(GetCurrentTool());
    if (!editor || !ghost || ghost->GetPoints().empty())
        return false;
    if (mode != EditModeRectangle && mode != EditModeDart && mode != EditModeInternalRectangle &&
        mode != EditModeEllipse && mode != EditModeInternalEllipse)
        return false;

    const vec2 press = editor->GetPressPoint();
    const vec2 current = ghost->GetCurrentPoint();
    const vec2 drag = current - press;
    std::vector<vec2> points;
    std::vector<int32_t> types;
    Copies copies;

    if (mode == EditModeRectangle || mode == EditModeInternalRectangle) {
        if (std::fabs(drag.x) <= kClickExtent || std::fabs(drag.y) <= kClickExtent) {
            RectangleRequest request;
            request.editor = editor;
            request.width = request.height = mode == EditModeRectangle ? 500.0f : 100.0f;
            request.position = press;
            request.mode = mode;
            const CreationAnswer answer =
                RunDialog(NumericEntryFrame(), GetMainWindow(), InstalledDialogs().createRectangle, request);
            if (!answer.accepted || !IsUsableSize(answer.width, answer.height)) {
                editor->Reset();
                return true;
            }
            const float w = answer.width / 2.0f;
            const float h = answer.height / 2.0f;
            points = {vec2(press.x - w, press.y - h), vec2(press.x + w, press.y - h), vec2(press.x + w, press.y + h),
                      vec2(press.x - w, press.y + h)};
            copies = answer.copies;
        } else {
            points = ghost->GetPoints();
        }
    } else if (mode == EditModeEllipse || mode == EditModeInternalEllipse) {
        if (Vec2Length(drag) <= kCircleClickDistance) {
            CircleRequest request;
            request.editor = editor;
            request.size = mode == EditModeEllipse ? 20.0f : 5.0f;
            request.pressPoint = press;
            request.mode = mode;
            const CreationAnswer answer =
                RunDialog(NumericEntryFrame(), GetMainWindow(), InstalledDialogs().createCircle, request);
            if (!answer.accepted || !IsUsableSize(answer.width, answer.height)) {
                editor->Reset();
                return true;
            }
            // The typed size spans the outline through its corner.
            const vec2 corner(press.x + answer.width / 2.0f, press.y + answer.height / 2.0f);
            BuildEllipsePoints(press, corner, points, types, true);
            ghost->SetCurrentPoint(vec2(0.0f, 0.0f));
            copies = answer.copies;
        } else {
            BuildEllipsePoints(press, current, points, types,
                               Editor2D::IsModifierHeld(PatternWindowAction::kShiftHeld));
        }
    } else {
        if (std::fabs(drag.x) <= kClickExtent || std::fabs(drag.y) <= kClickExtent) {
            DartRequest request;
            request.editor = editor;
            const DartAnswer answer =
                RunDialog(NumericEntryFrame(), GetMainWindow(), InstalledDialogs().createDart, request);
            const bool usable = std::isfinite(answer.up) && std::isfinite(answer.left) && std::isfinite(answer.down) &&
                                std::isfinite(answer.right);
            if (!answer.accepted || !usable) {
                editor->Reset();
                return true;
            }
            points = {vec2(press.x, press.y + answer.up), vec2(press.x - answer.left, press.y),
                      vec2(press.x, press.y - answer.down), vec2(press.x + answer.right, press.y)};
            copies = answer.copies;
        } else {
            points = ghost->GetPoints();
        }
    }

    const int count = CopyCountOf(copies);
    auto record = std::make_unique<UnReMultipleOperations>(editor, QString());
    if (IsPatternMode(mode)) {
        if (!points.empty()) {
            PatternList made(false);
            for (int i = 0; i < count; ++i) {
                const std::vector<int> kinds(types.begin(), types.end());
                auto pattern = mode == EditModeRectangle ? std::make_unique<Pattern>(points)
                                                         : std::make_unique<Pattern>(points, kinds);
                // A degenerate outline (a drag along one axis) makes nothing.
                if (pattern->IsOutlineValid(false, true))
                    made.push_back(pattern.release());
                MoveAll(points, copies.offset);
            }
            if (!made.empty())
                editor->AddPatterns(made, true, record.get());
        }
    } else if (!points.empty()) {
        // Every copy goes to the pattern under its own press point.
        vec2 click = press;
        for (int i = 0; i < count; ++i) {
            if (!editor->AddInternalShapeAtClick(click, points, types, mode == EditModeDart, record.get()))
                break;
            MoveAll(points, copies.offset);
            click = click + copies.offset;
        }
    }
    if (record->Count() > 0)
        editor->AddUndo(record.release());
    editor->Reset();
    Refresh();
    return true;
}

// --- Graphic placement. ---

bool QtView2D::InsertGraphicAt(const vec2& modelPoint)
{
    PatternEditor* editor = m_PatternEditor;
    if (!editor)
        return false;
    Camera* camera = GetActive2DCamera();
    const float tolerance =
        camera ? camera->PixelsToWorld(kGraphicPickPixels * static_cast<float>(GetDeviceScale())) : kGraphicPickPixels;
    Shape2D* shape =
        editor->Pick(modelPoint, tolerance, false, Shape2D::kPickLines | Shape2D::kPickInside, camera, false);
    if (!shape || dynamic_cast<PatternBlock*>(shape)) {
        ShowMessageBox(Tr("Please click within a Pattern."));
        return true;
    }

    const QString path = graphicToInsert;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Vector graphics keep their own size: no image to measure, no dialog.
    Texture* texture = nullptr;
    if (suffix != QLatin1String("ai") && suffix != QLatin1String("pdf")) {
        texture = new Texture(path, QFileInfo(path).absolutePath());
        DeleteTextureIfImageMissing(texture);
    }
    if (texture) {
        vec2 size = texture->GetImage() ? texture->GetImageSizeMM() : vec2(1.0f, 1.0f);
        if (!IsUsableSize(size.x, size.y))
            size = vec2(1.0f, 1.0f);
        if (!shape->GetPickedLine()) {
            RectangleRequest request;
            request.title = Tr("Add Graphic");
            request.editor = editor;
            request.shape = shape;
            request.width = size.x;
            request.height = size.y;
            request.position = modelPoint;
            request.mode = EditModePlaceGraphic;
            const CreationAnswer answer =
                RunDialog(NumericEntryFrame(), GetMainWindow(), InstalledDialogs().createRectangle, request);
            if (answer.accepted && IsUsableSize(answer.width, answer.height)) {
                editor->AddGraphic(shape, path, 0, answer.width, answer.height, nullptr, false, ElementOrigin());
                if (MainFrameBase* frame = NumericEntryFrame())
                    frame->RefreshPropertyEditor();
            }
        }
        delete texture;
    }
    editor->SetEditMode(EditModeTransformGraphic, true, false);
    Refresh();
    return true;
}

} // namespace Quilvane
