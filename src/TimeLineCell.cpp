/*
 * Draws and edits an animation timeline, either as a track with ruler, range bar, key frames and
 * time cursor or as a list of names with visibility icons. The playback AnimationController holds
 * the times, animations and key frames; the widget holds the scroll offsets and the drag mode. A
 * press stores what HitTest found as the drag mode, moves act on it, and a release on the track
 * clears it. On the track a time t lies at x = (t - timeOffset) * PixelsPerSecond. Moving the time
 * cursor goes through SetCurrentTime, which updates the scene as well.
 */
#include "TimeLineCell.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSpacerItem>

#include "Dialog/AnimationEditor.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/Animation.h"
#include "Source/Ingredient/Animation/AnimationController.h"
#include "Source/Ingredient/Animation/KeyFrame.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Callers test the result for null, except the Draw helpers below DrawContents, which rely on the
// check made there.
AnimationController* Playback()
{
    return AnimationController::GetPlaybackController();
}

// floor(v + 0.5) in double precision, truncated to an integer.
int RoundHalfUp(double v)
{
    // Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2. A plain cast would
    // round towards zero and shift positions left of the view.
    return static_cast<int>(std::floor(v + 0.5));
}

bool NearlyEqualFrames(float a, float b)
{
    // The tolerance is absolute. From 128 upward neighbouring floats lie farther apart than this,
    // so there the test amounts to exact equality.
    return std::fabs(a - b) <= 1e-5f;
}

// A cursor image the resources lack leaves the arrow.
QCursor ImageCursor(const char* path)
{
    const QPixmap image(QString::fromLatin1(path));
    return image.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(image, 0, 0);
}

} // namespace

TimeLineCell::TimeLineCell(QWidget* ownerWidget, const QString& cellKind)
    : QWidget(ownerWidget)
    , KqResizingWidgetInterface(this)
    , owner(ownerWidget)
    , kind(cellKind)
    , pointerPixmap(QStringLiteral(":/Quilvanix/Resources/Animation/ani_img_pointer.svg"))
    , visibleIcon(QStringLiteral(":/Quilvanix/Resources/Animation/ani_img_eye_1.svg"))
    , hiddenIcon(QStringLiteral(":/Quilvanix/Resources/Animation/ani_img_eye_2.svg"))
    , startHandleCursor(ImageCursor(":/Quilvanix/Resources/Cursors/Ani_Timline_Edit_Left.png"))
    , endHandleCursor(ImageCursor(":/Quilvanix/Resources/Cursors/Ani_Timline_Edit_Right.png"))
    , rowHoverCursor(ImageCursor(":/Quilvanix/Resources/Cursors/Hand_Unfold.png"))
    , rowGrabCursor(ImageCursor(":/Quilvanix/Resources/Cursors/Hand_Fold.png"))
    , pointCursor(ImageCursor(":/Quilvanix/Resources/Cursors/Ani_Timline_Point.png"))
{
    // Without tracking, Qt sends move events only while a button is held, and neither the hover
    // cursors nor the key highlights would follow the pointer.
    setMouseTracking(true);
    UpdateMetrics();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The expanding spacer takes up the drawing area and so pushes the scroll bars to the bottom
    // and right edges.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding), 0, 0);
    horizontalBar = new QScrollBar(Qt::Horizontal, this);
    horizontalBar->setPageStep(800);
    layout->addWidget(horizontalBar, 1, 0);
    connect(horizontalBar, &QScrollBar::valueChanged, this, &TimeLineCell::OnHScrollChange);
    // Only the track has a vertical bar, so verticalBar must not be used without this check. Its
    // movement is reported to the editor and not handled here.
    if (IsTrack()) {
        verticalBar = new QScrollBar(Qt::Vertical, this);
        verticalBar->setMinimum(0);
        verticalBar->setPageStep(1);
        layout->addWidget(verticalBar, 0, 1);
        if (auto* editor = qobject_cast<AnimationEditor*>(owner))
            connect(verticalBar, &QScrollBar::valueChanged, editor, &AnimationEditor::OnVScrollChange);
    }
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TimeLineCell::~TimeLineCell() = default;

AnimationEditor* TimeLineCell::Owner() const
{
    return qobject_cast<AnimationEditor*>(owner);
}

// The result is always positive, which callers rely on when they divide by it. Without an editor,
// or with a scale of 0 or less, it is 30.
float TimeLineCell::PixelsPerSecond() const
{
    const AnimationEditor* editor = Owner();
    return editor != nullptr && editor->pixelsPerSecond > 0.0f ? editor->pixelsPerSecond : 30.0f;
}

// Length of one frame in seconds. A missing controller or a uiFPS of 0 counts as 30 frames per
// second, so the division is always defined.
float TimeLineCell::Step() const
{
    const AnimationController* playback = Playback();
    const uint32_t fps = playback != nullptr && playback->uiFPS != 0 ? playback->uiFPS : 30u;
    return 1.0f / static_cast<float>(fps);
}

// The mouse, key and paint handlers call this first, so a changed scale factor takes effect at the
// next event without a separate notice. The handle tolerance and the line widths stay in unscaled
// pixels.
void TimeLineCell::UpdateMetrics()
{
    rowHeight = ScaleInt(20);
    rulerHeight = ScaleInt(18);
    majorTickTop = ScaleInt(13);
    minorTickTop = ScaleInt(15);
    handleTolerance = 3;
    cursorWidth = 1;
    selectedKeyWidth = 2;
    rangeBarHeight = ScaleInt(5);
    rowsPerScrollStep = 1;
    pixelsPerScrollStep = static_cast<int>(ScaleFloat(20.0f));
}

void TimeLineCell::OnHScrollChange(int x)
{
    UpdateMetrics();
    // The bar counts pixels while the offset is in seconds: a value of 90 at 30 pixels per second
    // gives 3.0.
    timeOffset = static_cast<float>(x) / PixelsPerSecond();
    update();
}

void TimeLineCell::SetVerticalScroll(int v)
{
    // The same scroll value is kept in two units: firstRow serves DrawRows and the icon test,
    // verticalOffset serves HitTest. Drawing and hit testing agree only while pixelsPerScrollStep
    // equals rowHeight.
    firstRow = static_cast<int>(static_cast<float>(rowsPerScrollStep) * static_cast<float>(v));
    verticalOffset = static_cast<int>(static_cast<float>(pixelsPerScrollStep) * static_cast<float>(v));
    update();
}

// Changes the offset alone; the scroll bar is not moved and no repaint is requested, so both are
// up to the caller.
void TimeLineCell::ScrollToStartTime()
{
    if (const AnimationController* playback = Playback())
        timeOffset = playback->GetStartTime();
}

void TimeLineCell::UpdateScrollBars()
{
    const AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    const float pps = PixelsPerSecond();
    const int w = width();
    if (IsTrack()) {
        const float c = playback->GetCurrentTime();
        const float e = playback->GetEndTime();
        // Taken when the end of the range lies beyond the widget's width. An end time of -1 goes
        // to the other branch at any width.
        if (e != -1.0f && w < RoundHalfUp(static_cast<double>(pps) * e)) {
            const float latest = playback->GetLatestEndTime();
            // At 30 pixels per second, with a latest end of 60 s and a width of 800, m is 1800 -
            // 800 + 10 + 2 = 1012. A current time of 30 s then sets the bar to 506. A changed
            // value reaches OnHScrollChange, which rewrites timeOffset to match.
            const float m =
                static_cast<float>(std::floor(pps * latest + 0.5f)) - static_cast<float>(w) + pps / 3.0f + 2.0f;
            horizontalBar->setRange(0, std::max(0, static_cast<int>(m)));
            // The test keeps the next line from dividing by 0.
            if (latest > 0.0f)
                horizontalBar->setValue(static_cast<int>(c / latest * m));
        } else {
            // Here the bar follows timeOffset and not the current time. With c 20, an offset of 5,
            // 30 pixels per second and a width of 800, the range ends at 1050 - 800 + 10 = 260 and
            // the bar stands at 150.
            const int m = RoundHalfUp((2.0 * c - timeOffset) * pps) - w + static_cast<int>(pps / 3.0f);
            horizontalBar->setRange(0, std::max(0, m));
            horizontalBar->setValue(RoundHalfUp(static_cast<double>(pps) * timeOffset));
        }
    } else {
        int longest = 0;
        for (size_t i = 0; i < playback->GetInstanceCount(); ++i)
            if (const Animation* animation = playback->GetInstanceAnimation(i))
                longest = std::max(longest, static_cast<int>(animation->GetName().size()));
        // The list reckons 8 pixels per character: a longest name of 120 characters gives 960,
        // which exceeds a width of 800 and becomes the range. Names that fit give a range of 0.
        horizontalBar->setRange(0, 8 * longest > w ? 8 * longest : 0);
    }
}

// Moves playback to a time and carries it through the scene. The time is held at 0 or above and
// snapped to a frame, then handed to the controller and the key frames; the skin meshes, the cloth
// and the 3D view come after that, so the view is redrawn from the finished state. The call does
// nothing while timeEditEnabled is off.
void TimeLineCell::SetCurrentTime(float t, bool notifyOwner)
{
    if (!timeEditEnabled)
        return;
    AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    t = std::max(t, 0.0f);
    playback->SetActive(false);
    // The controller and the key frames below get this one snapped value, so they cannot end up on
    // different frames.
    const float snapped = AnimationController::SnapToStep(t, Step());
    playback->SetCurrentTime(AnimationController::kAllKinds, snapped, Step());
    playback->ApplyPinKeyFrames();
    for (KeyFrame* key : playback->GetKeyFrames())
        key->Apply(snapped);
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    if (Controller* wind = library->GetWindController())
        if (frame != nullptr && wind->IsSelected())
            frame->RefreshPropertyEditor();
    library->ApplyControllerProperties(7, 1.0f / 30.0f);
    if (Avatar* avatar = Avatar::GetInstalled())
        avatar->RefreshSkinMeshes();
    if (auto* cloth = dynamic_cast<ClothController*>(library->GetClothController()))
        cloth->ResetMotion();
    if (playback->GetClock().isValid())
        playback->RestartClock();
    AnimationEditor* editor = Owner();
    if (editor != nullptr) {
        // With notifyOwner off the editor's time box is left alone here, but the 3D view is
        // redrawn either way.
        if (notifyOwner)
            editor->RefreshCurrentTimeBox();
        editor->Redraw3DView();
    }
    update();
}

void TimeLineCell::MoveRangeHandle(float t, bool start)
{
    AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    const float snapped = std::max(AnimationController::SnapToStep(t, Step()), 0.0f);
    // Three pixels expressed in seconds, 0.1 at 30 pixels per second. A handle may neither come
    // closer than this to the other one nor pass it; such a move is dropped, and the handle stays
    // where it was.
    const float d = 3.0f / PixelsPerSecond();
    if (start) {
        const float e = playback->GetEndTime();
        if (d > std::fabs(e - snapped) || snapped > e)
            return;
        playback->SetStartTime(snapped);
    } else {
        const float s = playback->GetStartTime();
        if (d > std::fabs(s - snapped) || snapped < s)
            return;
        playback->SetEndTime(snapped);
    }
    if (AnimationEditor* editor = Owner())
        editor->RefreshStartEndBoxes();
    update();
}

void TimeLineCell::MoveSelectedKeys(float t)
{
    AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    playback->SetActive(false);
    // Every selected key receives this same time, so dragging several keys gathers them on one
    // frame and does not keep their spacing.
    const float snapped = AnimationController::SnapToStep(std::max(t, 0.0f), Step());
    for (KeyFrame* key : playback->GetKeyFrames())
        if (key->IsSelected())
            key->SetTime(snapped);
}

// Compares whole frame indices, with both ends included. The range may run either way, since a
// shifted Left key puts the end before the start: indices 30 and 15 are swapped to 15 and 30. Keys
// outside the range are deselected, so the call replaces the earlier selection.
void TimeLineCell::SelectKeysInRange()
{
    AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    const float step = Step();
    int a = static_cast<int>(playback->GetSelectionStart() / step);
    int b = static_cast<int>(playback->GetSelectionEnd() / step);
    if (a > b)
        std::swap(a, b);
    for (KeyFrame* key : playback->GetKeyFrames()) {
        const int frame = static_cast<int>(key->GetTime() / step);
        key->SetSelected(frame >= a && frame <= b);
    }
}

// Compares in frames, so the tolerance means the same at each frame rate. With snapped set, a key
// on the grid matches at any pixel that snaps to its frame; without it, the pointer's own time
// must fall on the key within the tolerance.
bool TimeLineCell::PointerFrameEquals(float keyTime, int x, bool snapped) const
{
    const float step = Step();
    float pointer = static_cast<float>(x) / PixelsPerSecond() + timeOffset;
    if (snapped)
        pointer = AnimationController::SnapToStep(pointer, step);
    return NearlyEqualFrames(keyTime / step, pointer / step);
}

// The order of the tests sets the priority: range handles, range bar, time cursor, key frames,
// then rows, and the first match wins. row is written only together with HitRow, so callers start
// it at -1 to recognise a miss.
int TimeLineCell::HitTest(int x, int y, int& row) const
{
    const AnimationController* playback = Playback();
    if (Owner() == nullptr || playback == nullptr)
        return HitNone;
    const float pps = PixelsPerSecond();
    const int sx = RoundHalfUp((static_cast<double>(playback->GetStartTime()) - timeOffset) * pps);
    const int ex = RoundHalfUp((static_cast<double>(playback->GetEndTime()) - timeOffset) * pps);
    // The range bar fills the bottom of the ruler: with a ruler of 18 and a bar of 5, the band is
    // y 13 to 18.
    const bool inBand = y >= rulerHeight - rangeBarHeight && y <= rulerHeight;
    if (inBand) {
        // Where the two grab zones overlap the nearer handle wins, and a tie goes to the end
        // handle. With handles at 100 and 104, x 101 takes the start and x 102 the end.
        if (std::abs(x - sx) < std::abs(x - ex)) {
            if (x >= sx - handleTolerance && x <= sx + handleTolerance)
                return HitStartHandle;
        } else if (x >= ex - handleTolerance && x <= ex + handleTolerance) {
            return HitEndHandle;
        }
        if (x >= sx && x <= ex)
            return HitRangeBar;
    }
    const int cx = RoundHalfUp((static_cast<double>(playback->GetCurrentTime()) - timeOffset) * pps);
    const int h = static_cast<int>(ScaleFloat(0.5f) * static_cast<float>(pointerPixmap.width()));
    if (x >= cx - h && x <= cx + h)
        return HitCursor;
    for (const KeyFrame* key : playback->GetKeyFrames())
        if (y > rulerHeight && PointerFrameEquals(key->GetTime(), x, false))
            return HitKeyFrame;
    const size_t count = playback->GetInstanceCount();
    for (size_t n = 0; n < count; ++n) {
        // The last instance is shown in the top row: with 4 instances, n 0 is index 3. DrawRows
        // and HitTestVisibilityIcon count the same way and must change together with this. What
        // goes into row is the instance index, not the position on screen.
        const size_t index = count - 1 - n;
        const Animation* animation = playback->GetInstanceAnimation(index);
        if (animation == nullptr)
            continue;
        const int r = static_cast<int>(n);
        const int top = (r + 1) * rowHeight - verticalOffset;
        const int bottom = (r + 2) * rowHeight - verticalOffset;
        if (y < top || y > bottom)
            continue;
        const int bx0 = static_cast<int>(std::floor((animation->GetStartTime() - timeOffset) * pps + 0.5f));
        const int bx1 = static_cast<int>(std::floor((animation->GetEndTime() - timeOffset) * pps + 0.5f));
        // On the track only the animation's own bar counts, and a miss goes on to the next row; in
        // the list the row is hit over its full width.
        if (!IsTrack() || (x >= bx0 && x <= bx1)) {
            row = static_cast<int>(index);
            return HitRow;
        }
    }
    return HitNone;
}

// Tells whether the pointer is over a visibility icon. The animation is toggled only when the
// event is a press, so mouseMoveEvent can use the same test to choose a cursor shape without
// changing anything.
bool TimeLineCell::HitTestVisibilityIcon(int x, int y, QMouseEvent* event)
{
    AnimationController* playback = Playback();
    if (playback == nullptr)
        return false;
    const size_t count = playback->GetInstanceCount();
    for (size_t n = 0; n < count; ++n) {
        Animation* animation = playback->GetInstanceAnimation(count - 1 - n);
        const int r = static_cast<int>(n);
        if (animation == nullptr || y <= (r - firstRow + 1) * rowHeight || y > (r - firstRow + 2) * rowHeight ||
            x < 5 || x > 15)
            continue;
        if (event != nullptr && event->type() == QEvent::MouseButtonPress) {
            animation->SetEnabled(!animation->IsEnabled());
            if (AnimationEditor* editor = Owner())
                editor->UpdateIfVisible();
        }
        return true;
    }
    return false;
}

void TimeLineCell::HandlePress(int x, int y, int button, int modifiers)
{
    AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    int row = -1;
    // The result becomes the drag mode that later moves act on. A handle, the range bar, the time
    // cursor and a key frame need nothing more here; only rows and empty space go on to change the
    // selection.
    dragMode = HitTest(x, y, row);
    if (dragMode != HitNone && dragMode != HitRow)
        return;
    const int count = static_cast<int>(playback->GetInstanceCount());
    // When nothing was hit, row is still -1. A left press near the top of the track then moves the
    // time there: x 60 at 30 pixels per second with an offset of 1 gives 3 s.
    if (row < 0 || row >= count) {
        playback->DeselectAnimations();
        if (IsTrack() && button == Qt::LeftButton && y <= 20)
            SetCurrentTime(static_cast<float>(x) / PixelsPerSecond() + timeOffset, true);
        return;
    }
    Animation* animation = playback->GetInstanceAnimation(static_cast<size_t>(row));
    if (button == Qt::RightButton) {
        // A right press on a selected row keeps the whole selection, so it is still intact when
        // the menu opens on release.
        if (!animation->IsSelected()) {
            playback->DeselectAnimations();
            animation->SelectUnlessLinkedSelected();
        }
    } else if (modifiers == Qt::ControlModifier) {
        if (animation->IsSelected())
            animation->Deselect();
        else
            animation->SelectUnlessLinkedSelected();
    } else if (modifiers == Qt::ShiftModifier) {
        // The anchor is the row under the previous press, found by testing that position again
        // with the present scroll offsets.
        int anchor = -1;
        const int anchorCode = HitTest(static_cast<int>(pressPos.x()), static_cast<int>(pressPos.y()), anchor);
        std::vector<int> selected;
        for (int i = 0; i < count; ++i)
            if (const Animation* each = playback->GetInstanceAnimation(static_cast<size_t>(i)))
                if (each->IsSelected())
                    selected.push_back(i);
        playback->DeselectAnimations();
        if (anchorCode == HitRow && anchor >= 0) {
            // The new range runs from the pressed row to the end of the old selection that lies
            // away from the anchor. If rows 2 to 7 are selected and the last press was on 7, e
            // becomes 2, and a shifted press on 4 leaves 2 to 4.
            int e = anchor;
            if (!selected.empty() && selected.back() > anchor)
                e = selected.back();
            else if (!selected.empty() && selected.front() < anchor)
                e = selected.front();
            for (int i = std::min(row, e); i <= std::max(row, e); ++i)
                if (Animation* each = playback->GetInstanceAnimation(static_cast<size_t>(i)))
                    each->SelectUnlessLinkedSelected();
        } else {
            animation->SelectUnlessLinkedSelected();
        }
    } else {
        // A plain press on a row that is already selected leaves the other selected rows as they
        // are.
        if (!animation->IsSelected())
            playback->DeselectAnimations();
        animation->SelectUnlessLinkedSelected();
    }
}

void TimeLineCell::mousePressEvent(QMouseEvent* event)
{
    UpdateMetrics();
    AnimationController* playback = Playback();
    if (playback == nullptr || playback->IsRecording())
        return;
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    const int modifiers = static_cast<int>(event->modifiers());
    if (!IsTrack()) {
        HitTestVisibilityIcon(x, y, event);
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
            HandlePress(x, y, event->button(), modifiers);
    } else if (event->button() == Qt::LeftButton) {
        const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
        // The start is taken before HandlePress can move the time, and t1 is read after it, so a
        // shifted press on the ruler spans the old time to the new one.
        if (shift)
            playback->SetSelectionStart(playback->GetCurrentTime());
        HandlePress(x, y, event->button(), modifiers);
        const float t1 = playback->GetCurrentTime();
        if (shift && y < rulerHeight) {
            playback->SetSelectionEnd(t1);
            SelectKeysInRange();
        } else {
            if (!shift) {
                playback->SetSelectionStart(t1);
                playback->SetSelectionEnd(t1);
            }
            const float step = Step();
            for (KeyFrame* key : playback->GetKeyFrames()) {
                // The key's time is snapped as well as the pointer's, so a key lying off the grid
                // can still be matched. With shift, keys are added to the selection; without it,
                // the keys that were not hit are deselected.
                const bool hit = PointerFrameEquals(AnimationController::SnapToStep(key->GetTime(), step), x, true);
                if (hit)
                    key->SetSelected(true);
                else if (!shift)
                    key->SetSelected(false);
            }
        }
    } else if (event->button() == Qt::RightButton) {
        HandlePress(x, y, event->button(), modifiers);
    } else if (event->button() == Qt::MiddleButton) {
        setCursor(ImageCursor(":/Quilvanix/Resources/Cursors/3d_PAN.png"));
        panStartOffset = timeOffset;
        dragMode = HitPan;
    }
    // Stored after HandlePress, which still needs the previous position as the anchor of a shifted
    // selection.
    pressPos = event->position();
    buttonDown = true;
    if (dragMode == HitRow)
        setCursor(rowGrabCursor);
    if (AnimationEditor* editor = Owner())
        editor->UpdateTimeLines();
}

void TimeLineCell::HoverKeyFrames(int x, int y)
{
    AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    // Each key is written on every move, so a key the pointer has left loses its highlight.
    for (KeyFrame* key : playback->GetKeyFrames())
        key->SetHighlighted(y > rulerHeight && PointerFrameEquals(key->GetTime(), x, true));
}

void TimeLineCell::mouseMoveEvent(QMouseEvent* event)
{
    UpdateMetrics();
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    const float pps = PixelsPerSecond();
    const float t = static_cast<float>(x) / pps + timeOffset;
    if (!IsTrack()) {
        setCursor(HitTestVisibilityIcon(x, y, event) ? QCursor(Qt::PointingHandCursor) : pointCursor);
    } else {
        AnimationController* playback = Playback();
        switch (dragMode) {
        case HitCursor:
            SetCurrentTime(t, true);
            // Dragging the cursor extends the key selection only with shift held and while
            // keyRangeExtending is on, which a shifted arrow key sets.
            if (playback != nullptr && (event->modifiers() & Qt::ShiftModifier) && keyRangeExtending) {
                playback->SetSelectionEnd(playback->GetCurrentTime());
                SelectKeysInRange();
            }
            break;
        case HitStartHandle:
        case HitEndHandle: MoveRangeHandle(t, dragMode == HitStartHandle); break;
        case HitPan:
            // The offset is worked out from the press position and not from the last move, so
            // rounding does not add up over a drag. A press at x 300 dragged to 240 at 30 pixels
            // per second adds 2 s.
            timeOffset = panStartOffset + static_cast<float>(pressPos.x() - x) / pps;
            UpdateScrollBars();
            horizontalBar->setSliderPosition(static_cast<int>(std::floor(pps * panStartOffset + 0.5f)) +
                                             static_cast<int>(pressPos.x() - x));
            // Dragging to the right past the start would give a negative offset. The clamp stands
            // last because moving the slider can itself rewrite timeOffset through
            // OnHScrollChange.
            if (timeOffset <= 0.0f)
                timeOffset = 0.0f;
            break;
        case HitRow: break;
        case HitKeyFrame: MoveSelectedKeys(t); break;
        default: setCursor(pointCursor); break;
        }
        int row = -1;
        const int hit = HitTest(x, y, row);
        // While a button is down the shape is left to the drag, so the closed hand on a row stays
        // even when the pointer crosses other targets.
        if (!buttonDown) {
            if (hit == HitStartHandle)
                setCursor(startHandleCursor);
            else if (hit == HitEndHandle)
                setCursor(endHandleCursor);
            else if (hit == HitRow)
                setCursor(rowHoverCursor);
            else
                setCursor(pointCursor);
        }
    }
    HoverKeyFrames(x, y);
    update();
}

void TimeLineCell::mouseReleaseEvent(QMouseEvent* event)
{
    UpdateMetrics();
    setCursor(dragMode == HitRow ? rowHoverCursor : pointCursor);
    AnimationEditor* editor = Owner();
    if (!IsTrack()) {
        if (event->button() == Qt::RightButton && dragMode == HitRow && editor != nullptr)
            editor->ShowTimeLineMenu(event->globalPosition().toPoint());
    } else {
        if (event->button() == Qt::RightButton && editor != nullptr) {
            // The delete entry is shown only if the press hit an animation. dragMode must be read
            // here, before it is cleared below.
            if (QAction* remove = editor->GetDeleteAction())
                remove->setVisible(dragMode == HitRow);
            editor->ShowTimeLineMenu(event->globalPosition().toPoint());
        }
        dragMode = HitNone;
    }
    buttonDown = false;
}

void TimeLineCell::keyPressEvent(QKeyEvent* event)
{
    UpdateMetrics();
    event->accept();
    AnimationController* playback = Playback();
    if (playback == nullptr)
        return;
    const float t0 = playback->GetCurrentTime();
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    float target = 0.0f;
    if (event->key() == Qt::Key_Right)
        target = t0 + Step();
    else if (event->key() == Qt::Key_Left)
        target = t0 - Step();
    else
        return;
    // The start is fixed at the first shifted arrow and kept for the following ones, so the range
    // grows from one place: from frame 10, three shifted Right keys move the end to 11, 12 and 13.
    if (shift && !keyRangeExtending) {
        playback->SetSelectionStart(t0);
        keyRangeExtending = true;
    }
    // A step to the left of 0 is held at 0 by this call, so the selection end is read back from
    // the controller and not taken from target.
    SetCurrentTime(target, true);
    if (shift && keyRangeExtending) {
        playback->SetSelectionEnd(playback->GetCurrentTime());
        SelectKeysInRange();
    } else {
        // An arrow without shift collapses the range to the time before the step and ends the
        // extension; the next shifted arrow starts a new range.
        playback->SetSelectionStart(t0);
        playback->SetSelectionEnd(t0);
        keyRangeExtending = false;
    }
}

void TimeLineCell::paintEvent(QPaintEvent* /*event*/)
{
    UpdateMetrics();
    QPainter painter(this);
    DrawContents(painter);
}

void TimeLineCell::DrawContents(QPainter& painter)
{
    painter.fillRect(rect(), QColor(40, 40, 42));
    if (Playback() == nullptr)
        return;
    if (IsTrack()) {
        // With the painter shifted, the track helpers draw at absolute positions, time multiplied
        // by pixels per second: an offset of 3 s at 30 pixels per second shifts by 90. The order
        // of the calls is the stacking order, with the time cursor on top. The list is drawn
        // without a shift.
        const int shift = static_cast<int>(std::floor(PixelsPerSecond() * timeOffset + 0.5f));
        painter.save();
        painter.translate(-shift, 0);
        DrawRows(painter);
        DrawRuler(painter);
        DrawRangeBar(painter);
        DrawKeyFrames(painter);
        DrawCursor(painter);
        painter.restore();
    } else {
        DrawRows(painter);
    }
}

void TimeLineCell::DrawRuler(QPainter& painter)
{
    const float pps = PixelsPerSecond();
    // This cancels the painter's shift, so the background covers the visible part of the track.
    const int left = static_cast<int>(pps * timeOffset);
    painter.fillRect(QRect(left, 0, width(), rulerHeight), QColor(62, 62, 64));
    const AnimationController* playback = Playback();
    const int fps = static_cast<int>(playback->uiFPS != 0 ? playback->uiFPS : 30);
    const float pixelsPerFrame = pps / static_cast<float>(fps);
    // Rates divisible by 10 get a major tick every 10 frames, others every quarter of the rate: 24
    // gives 6. The final 1 serves rates below 4, where the quarter would be 0 and the remainder
    // below undefined.
    const int major = fps % 10 == 0 ? 10 : fps / 4 > 0 ? fps / 4 : 1;
    const int firstFrame = static_cast<int>(timeOffset * static_cast<float>(fps));
    // At 1 pixel per frame and a width of 800 this is 801 frames past the first; the extra one
    // makes up for the truncated divisions.
    const int lastFrame = firstFrame + static_cast<int>(static_cast<float>(width()) / pixelsPerFrame) + 1;
    painter.setPen(QColor(153, 153, 153));
    QFont font = painter.font();
    font.setPixelSize(ScaleInt(10));
    painter.setFont(font);
    for (int frame = firstFrame; frame <= lastFrame; ++frame) {
        const int x = RoundHalfUp(static_cast<double>(frame) * pixelsPerFrame);
        const bool isMajor = showSeconds != 0 ? frame % fps == 0 : frame % major == 0;
        // Minor ticks less than 2 pixels apart would merge into a solid band. At 30 pixels per
        // second and 30 frames per second a frame is 1 pixel wide, so only major ticks are drawn.
        if (!isMajor && pixelsPerFrame < 2.0f)
            continue;
        painter.drawLine(x, isMajor ? majorTickTop : minorTickTop, x, rulerHeight);
        // Labels stand at whole seconds in both modes: at 30 frames per second, frame 60 reads 2
        // or 60.
        if (frame % fps == 0) {
            const QString label = showSeconds != 0 ? QString::number(frame / fps) : QString::number(frame);
            painter.drawText(x + 2, majorTickTop - 2, label);
        }
    }
}

void TimeLineCell::DrawRows(QPainter& painter)
{
    const AnimationController* playback = Playback();
    const float pps = PixelsPerSecond();
    const size_t count = playback->GetInstanceCount();
    const int left = static_cast<int>(pps * timeOffset);
    for (size_t n = 0; n < count; ++n) {
        const size_t index = count - 1 - n;
        const Animation* animation = playback->GetInstanceAnimation(index);
        if (animation == nullptr)
            continue;
        // The first visible row starts one row height down, which leaves room for the ruler. With
        // rows of 20 and firstRow 2, n 2 lies at 20, while n 0 and 1 give -20 and 0 and are
        // skipped.
        const int y = (static_cast<int>(n) - firstRow + 1) * rowHeight;
        if (y <= 0)
            continue;
        if (IsTrack()) {
            painter.fillRect(QRect(left, y, width(), rowHeight - 1), QColor(55, 55, 55));
            const int x0 = RoundHalfUp(static_cast<double>(playback->GetInstanceStartTime(index)) * pps);
            const int x1 = RoundHalfUp(static_cast<double>(playback->GetInstanceEndTime(index)) * pps);
            // The bar is at least one pixel wide, so that a very short animation can still be
            // seen.
            painter.fillRect(QRect(x0, y + 3, std::max(1, x1 - x0), rowHeight - 7), QColor(0xFF, 0x60, 0x60));
        } else {
            painter.fillRect(QRect(0, y, width(), rowHeight - 1), QColor(55, 55, 55));
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawImage(QPoint(ScaleInt(5), y + ScaleInt(5)), animation->IsEnabled() ? visibleIcon : hiddenIcon);
            painter.setPen(QColor(153, 153, 153));
            painter.drawText(ScaleInt(25), y + ScaleInt(13), animation->GetName());
        }
        if (animation->IsSelected()) {
            painter.setPen(QPen(Qt::lightGray, 1));
            painter.setBrush(Qt::NoBrush);
            // On the track the frame has to start at the scrolled edge to stay in view, because
            // the painter is shifted.
            const int l = IsTrack() ? left : 0;
            painter.drawRect(QRect(l, y - 1, width() - 1, rowHeight - 2));
        }
    }
}

void TimeLineCell::DrawRangeBar(QPainter& painter)
{
    const AnimationController* playback = Playback();
    const float pps = PixelsPerSecond();
    const int sx = RoundHalfUp(static_cast<double>(pps) * playback->GetStartTime());
    const int w = RoundHalfUp((static_cast<double>(playback->GetEndTime()) - playback->GetStartTime()) * pps);
    // An end time before the start gives a negative width, which is drawn as an empty bar.
    painter.fillRect(QRect(sx, rulerHeight - rangeBarHeight, std::max(0, w), rangeBarHeight), QColor(255, 255, 255));
    if (dragMode == HitStartHandle || dragMode == HitEndHandle) {
        const float t = dragMode == HitStartHandle ? playback->GetStartTime() : playback->GetEndTime();
        painter.fillRect(QRect(RoundHalfUp(static_cast<double>(pps) * t), rulerHeight, cursorWidth, height()),
                         QColor(0, 100, 200, 150));
    }
}

void TimeLineCell::DrawKeyFrames(QPainter& painter)
{
    const AnimationController* playback = Playback();
    const float pps = PixelsPerSecond();
    for (const KeyFrame* key : playback->GetKeyFrames()) {
        const bool marked = key->IsSelected() || key->IsHighlighted();
        const int w = marked ? selectedKeyWidth : cursorWidth;
        const int x = RoundHalfUp(static_cast<double>(key->GetTime()) * pps);
        painter.fillRect(QRect(x, pointerPixmap.height(), w, height()),
                         marked ? QColor(255, 0, 0) : QColor(242, 177, 12));
    }
}

void TimeLineCell::DrawCursor(QPainter& painter)
{
    const AnimationController* playback = Playback();
    float t = playback->GetCurrentTime();
    // During recording the time comes from the scene animation, if there is one, and not from the
    // playback controller.
    if (playback->IsRecording())
        if (const AnimationTimeline* scene = Library::GetInstance()->GetSceneAnimation())
            t = scene->GetCurrentTime();
    // The fallback size of 11 by 18 keeps the red line starting at a sensible height when the
    // pointer image did not load.
    const int iw = ScaleInt(pointerPixmap.width() > 0 ? pointerPixmap.width() : 11);
    const int ih = ScaleInt(pointerPixmap.height() > 0 ? pointerPixmap.height() : 18);
    const int cx = static_cast<int>(std::floor(t * PixelsPerSecond() + 0.5f));
    if (!pointerPixmap.isNull())
        painter.drawPixmap(QRect(cx - iw / 2, 0, iw, ih), pointerPixmap);
    painter.fillRect(QRect(cx, ih, cursorWidth, height()), QColor(255, 0, 0));
    // Painting also catches time changes that did not pass through SetCurrentTime, and refreshes
    // the editor's time box only when the drawn time differs from the last one. displayedTime is
    // stored before the call, so a repaint caused by it finds no difference and goes no further.
    if (!NearlyEqualFrames(displayedTime, t)) {
        displayedTime = t;
        if (AnimationEditor* editor = Owner())
            editor->RefreshCurrentTimeBox();
    }
}

} // namespace Quilvane
