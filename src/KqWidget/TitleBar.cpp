/*
 * Provides a custom title bar that moves, resizes, folds and closes its owner window. A press
 * records the starting geometry, decides between moving and resizing, and first offers the drag to
 * the window system; if that declines, the move handler places the window by hand from the
 * recorded values. Folding shrinks the owner's content frame to the minimum size and unfolding
 * restores the remembered one. While folded, a change of scale runs the fold again, without
 * overwriting the remembered size.
 */
#include "KqWidget/TitleBar.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// Within this many pixels of the owner's edges a press at a top corner
// resizes instead of moving.
constexpr int kEdgeMargin = 5;

const QSize kCloseIconSize(11, 12);
const QSize kFoldIconSize(13, 12);

QIcon ChromeIcon(const char* normal, const char* active, bool selectedToo)
{
    QIcon icon;
    const QSize size(1000, 1000);
    icon.addFile(QString::fromLatin1(normal), size, QIcon::Normal, QIcon::Off);
    icon.addFile(QString::fromLatin1(active), size, QIcon::Active, QIcon::Off);
    if (selectedToo)
        icon.addFile(QString::fromLatin1(active), size, QIcon::Selected, QIcon::Off);
    return icon;
}

// Mouse tracking lets the label receive moves while no button is held.
QLabel* MakeSpaceLabel(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral(" "), parent);
    label->setMouseTracking(true);
    return label;
}

QToolButton* MakeChromeButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMouseTracking(true);
    return button;
}

} // namespace

// Inside the body the plain names mean the parameters, which hide the members of the same names.
// The owner may be null: the bar is still built, but close mode 0 then connects nothing.
TitleBar::TitleBar(QWidget* owner, const QString& title, int closeMode, bool resizable, bool foldable,
                   bool foldButtonsOnLeft)
    : KqParentTitleBar(owner)
    , title(title)
    , resizable(resizable)
    , closeMode(closeMode)
    , foldable(foldable)
    , foldButtonsOnLeft(foldButtonsOnLeft)
{
    // Remembered so that folding can switch the grip off and unfolding brings it back only for a
    // dialog that had it.
    if (auto* dialog = qobject_cast<QDialog*>(owner))
        ownerHadSizeGrip = dialog->isSizeGripEnabled();

    titleFrame = new QFrame(this);
    titleFrame->setObjectName(QStringLiteral("TitleFrame"));
    titleFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    titleFrame->setMinimumHeight(25);
    setBackgroundRole(QPalette::Highlight);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    closeButton = MakeChromeButton("closeButton", titleFrame);
    SetScaledToolButtonIcon(closeButton,
                            ChromeIcon(":/Quilvanix/Resources/Popup/pop_btn_close_none.svg",
                                       ":/Quilvanix/Resources/Popup/pop_btn_close_over.svg", true),
                            kCloseIconSize, true);

    foldButton = MakeChromeButton("FoldButton", titleFrame);
    unfoldButton = MakeChromeButton("UnfoldButton", titleFrame);
    const QIcon left2 =
        ChromeIcon(":/Quilvanix/Resources/WidgetTitleBar/WidgetTitlebar_btn_hidden_left2_none.svg",
                   ":/Quilvanix/Resources/WidgetTitleBar/WidgetTitlebar_btn_hidden_left2_over.svg", false);
    const QIcon left3 =
        ChromeIcon(":/Quilvanix/Resources/WidgetTitleBar/WidgetTitlebar_btn_hidden_left3_none.svg",
                   ":/Quilvanix/Resources/WidgetTitleBar/WidgetTitlebar_btn_hidden_left3_over.svg", false);
    // The two images swap roles with the side the buttons are on, and fold and unfold always get
    // opposite ones.
    SetScaledToolButtonIcon(unfoldButton, foldButtonsOnLeft ? left2 : left3, kFoldIconSize, true);
    SetScaledToolButtonIcon(foldButton, foldButtonsOnLeft ? left3 : left2, kFoldIconSize, true);

    titleLabel = new QLabel(title, titleFrame);
    titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    leftSpacer = MakeSpaceLabel(titleFrame);
    rightSpacer = MakeSpaceLabel(titleFrame);
    rightSpacer->setFixedWidth(5);
    // The fillers exist only in a foldable bar, so SetFixedWidth has to check for null. They take
    // no room until a width is set.
    if (foldable) {
        leftFiller = MakeSpaceLabel(titleFrame);
        leftFiller->setFixedWidth(0);
        leftFiller->setAlignment(Qt::AlignLeft);
        rightFiller = MakeSpaceLabel(titleFrame);
        rightFiller->setFixedWidth(0);
        rightFiller->setAlignment(Qt::AlignRight);
    }

    innerLayout = new QHBoxLayout(titleFrame);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    // Order from left to right: spacer, fold buttons if they go left, filler, title, filler, close
    // button, fold buttons if they go right, spacer. Both fold buttons are in the layout, but only
    // one is shown at a time.
    innerLayout->addWidget(leftSpacer);
    if (foldable && foldButtonsOnLeft) {
        innerLayout->addWidget(foldButton);
        innerLayout->addWidget(unfoldButton);
    }
    if (foldable)
        innerLayout->addWidget(leftFiller);
    innerLayout->addWidget(titleLabel);
    if (foldable)
        innerLayout->addWidget(rightFiller);
    innerLayout->addWidget(closeButton);
    if (foldable && !foldButtonsOnLeft) {
        innerLayout->addWidget(foldButton);
        innerLayout->addWidget(unfoldButton);
    }
    innerLayout->addWidget(rightSpacer);
    outerLayout = new QHBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setSpacing(0);
    outerLayout->addWidget(titleFrame);

    // Close mode 0 closes the owner, 2 hands the click to XButtonClicked and 1 shows no button.
    // Any other value leaves the button visible but unconnected.
    if (closeMode == 0 && owner != nullptr)
        connect(closeButton, &QToolButton::clicked, owner, &QWidget::close);
    else if (closeMode == 2)
        connect(closeButton, &QToolButton::clicked, this, &TitleBar::XButtonClicked);
    else if (closeMode == 1)
        closeButton->hide();

    if (foldable) {
        unfoldButton->hide();
        connect(foldButton, &QToolButton::clicked, this, &TitleBar::OnClickFoldButton);
        connect(unfoldButton, &QToolButton::clicked, this, &TitleBar::OnClickUnfoldButton);
    } else {
        // In a bar that cannot fold, these two are in no layout; if shown, they would lie over the
        // frame's top left corner.
        foldButton->hide();
        unfoldButton->hide();
    }
    ApplyStyle();
}

void TitleBar::SetTitle(const QString& text)
{
    title = text;
    titleLabel->setText(text);
}

void TitleBar::SetFixedWidths(int leftSpacerWidth, int rightSpacerWidth, int leftFillerWidth, int rightFillerWidth)
{
    SetFixedWidth(0, leftSpacerWidth);
    SetFixedWidth(1, rightSpacerWidth);
    SetFixedWidth(2, leftFillerWidth);
    SetFixedWidth(3, rightFillerWidth);
}

// Index 0 is the left spacer, 1 the right spacer, 2 the left filler and 3 the right filler. Other
// indexes and fillers that do not exist are ignored.
void TitleBar::SetFixedWidth(int index, int width)
{
    QLabel* const labels[] = {leftSpacer, rightSpacer, leftFiller, rightFiller};
    if (index >= 0 && index < 4 && labels[index] != nullptr)
        labels[index]->setFixedWidth(width);
}

// Only stored here. Fold later gives the content frame this size after scaling it, so it is meant
// in unscaled pixels.
void TitleBar::SetMinimumWindowSize(int width, int height, bool /*flag*/)
{
    minimumWindowSize = QSize(width, height);
}

// The size that unfolding gives to the content frame. A click on the fold button first replaces it
// with the frame's size at that moment.
void TitleBar::SetMaximumWindowSize(int width, int height, bool /*flag*/)
{
    maximumWindowSize = QSize(width, height);
}

void TitleBar::ApplyStyle()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const QString sheet =
        closeMode == 1 ? QStringLiteral("QFrame#TitleFrame {background: %3; border: none;}QFrame#TitleFrame "
                                        "{border-bottom: 0px transparent;}QFrame#TitleFrame QLabel {font-size: %1; "
                                        "color: %2; background: transparent;}")
                       : QStringLiteral("QFrame#TitleFrame {background: %3; border: none;}QFrame#TitleFrame QLabel "
                                        "{font-size: %1; color: %2; background: transparent;}");
    // The arguments fill font size, text colour and background in that order, although the
    // background, %3, comes first in the text.
    SetScaledStyleSheet(this, sheet.arg(theme->fontSizePx, theme->fontTitleNormalColor, theme->bgTitleBarColor));
    SetScaledIconSize(closeButton, 7, kCloseIconSize);
}

// Refreshes the edge flags and the cursor. The resizing flag changes only while the left button is
// held, so hovering cannot start or end a resize. Without permission to resize, or without an
// owner, all of it stays as it was.
void TitleBar::UpdateEdgeState(const QPoint& globalPosition, bool leftButtonHeld)
{
    QWidget* window = GetOwner();
    if (!resizable || window == nullptr)
        return;
    const QRect r = window->geometry();
    // With the window's left edge at 100, x = 105 still counts as near and 106 does not. The test
    // compares global positions, which match the geometry of a top-level window.
    nearLeft = qAbs(globalPosition.x() - r.left()) <= kEdgeMargin;
    nearRight = qAbs(globalPosition.x() - r.right()) <= kEdgeMargin;
    nearTop = qAbs(globalPosition.y() - r.top()) <= kEdgeMargin;
    if (nearTop && (nearLeft || nearRight)) {
        setCursor(nearLeft ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        if (leftButtonHeld)
            resizing = true;
    } else {
        setCursor(Qt::ArrowCursor);
        if (leftButtonHeld)
            resizing = false;
    }
}

// False means that no system drag has begun, either because the owner is not a window with a
// native handle or because the platform refused; the caller then drags by hand.
bool TitleBar::StartSystemMoveOrResize()
{
    QWidget* window = GetOwner();
    if (window == nullptr || !window->isWindow() || window->windowHandle() == nullptr)
        return false;
    if (resizing && resizable)
        return window->windowHandle()->startSystemResize(nearLeft ? Qt::TopEdge | Qt::LeftEdge
                                                                  : Qt::TopEdge | Qt::RightEdge);
    return window->windowHandle()->startSystemMove();
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    pressed = true;
    pressPosition = event->position().toPoint();
    QWidget* window = GetOwner();
    // The press point in the owner's coordinates. Subtracting it from the global mouse position
    // keeps that point under the cursor: pressed at (40, 10) and dragged to (500, 300), the window
    // goes to (460, 290).
    dragOffset = window != nullptr ? mapTo(window, pressPosition) : pressPosition;
    pressGeometry = window != nullptr ? window->geometry() : QRect();
    const bool left = (event->buttons() & Qt::LeftButton) != 0;
    // Must come before the system drag starts, which reads the resizing flag and the near-left
    // flag set here.
    UpdateEdgeState(event->globalPosition().toPoint(), left);
    // Where the window system offers it, it moves and resizes the window
    // (frameless windows cannot be placed by hand on every platform).
    systemDrag = event->button() == Qt::LeftButton && StartSystemMoveOrResize();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* window = GetOwner();
    if (systemDrag && (event->buttons() & Qt::LeftButton) == 0) {
        // The window system ran the drag and kept the release to itself
        // (its grab also made the bar see the mouse leave): the first move
        // with the button up ends it.
        pressed = false;
        systemDrag = false;
        OnOwnerDropped();
        return;
    }
    // During a system drag the window system places the window, so moving it here as well would
    // compete with it.
    if (!pressed || window == nullptr || systemDrag)
        return;
    // Measured in the bar's own coordinates, which travel with the window. After a step has moved
    // the window, the next difference counts from its new place.
    const QPoint d = event->position().toPoint() - pressPosition;
    const QRect r = window->geometry();
    const bool left = (event->buttons() & Qt::LeftButton) != 0;
    if (left && resizing && resizable) {
        if (nearTop && nearLeft) {
            window->resize(r.width() - d.x(), r.height() - d.y());
            // The size limits may have refused part of it: the bottom-right
            // corner stays where it was for the size actually taken.
            const QSize taken = window->size();
            // If a width of 300 should shrink by 50 but the minimum is 280, the window takes 280
            // and moves right by 20, not 50.
            window->move(r.x() + r.width() - taken.width(), r.y() + r.height() - taken.height());
        } else if (nearTop && nearRight) {
            // The left edge stays put here, so the horizontal difference is the total since the
            // press and is added to the width at the press. The top edge does move, so the height
            // works from the current geometry.
            window->resize(pressGeometry.width() + d.x(), r.height() - d.y());
            const QSize taken = window->size();
            window->move(pressGeometry.x(), r.y() + r.height() - taken.height());
        }
    } else if (left && !resizing) {
        window->move(event->globalPosition().toPoint() - dragOffset);
    } else {
        // Reached when a button other than the left one is held: only the edge flags and the
        // cursor are updated.
        UpdateEdgeState(event->globalPosition().toPoint(), left);
    }
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    // The resizing flag is left alone; the next left press on a resizable bar decides it anew.
    pressed = false;
    systemDrag = false;
    KqParentTitleBar::mouseReleaseEvent(event);
}

void TitleBar::leaveEvent(QEvent* event)
{
    // Ends a drag by hand, but leaves the system drag flag set so that mouseMoveEvent can still
    // notice the end of a system drag.
    pressed = false;
    unsetCursor();
    KqParentTitleBar::leaveEvent(event);
}

QFrame* TitleBar::FindContentFrame() const
{
    QWidget* window = GetOwner();
    if (window == nullptr)
        return nullptr;
    // The owner's own frame; the bar's frame lies deeper and never counts.
    if (auto* frame = window->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
        return frame;
    // This search goes through all levels, so it also meets the bar's own title frame and its
    // labels, as QLabel derives from QFrame. The ancestor test skips them. Null if nothing else is
    // found.
    for (QFrame* frame : window->findChildren<QFrame*>()) {
        if (!isAncestorOf(frame))
            return frame;
    }
    return nullptr;
}

// Pass true when the bar is folded already: the content frame then has its folded size, and saving
// that would lose the size to unfold to.
void TitleBar::Fold(bool keepUnfoldedSize)
{
    foldButton->hide();
    unfoldButton->show();
    // This constraint ties the bar to its layout's size hint. The same is done below for the
    // owner's layout, so that the window shrinks with its content and cannot be resized while
    // folded.
    outerLayout->setSizeConstraint(QLayout::SetFixedSize);
    folded = true;
    QWidget* window = GetOwner();
    if (window == nullptr)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && ownerHadSizeGrip)
        dialog->setSizeGripEnabled(false);
    if (window->layout() != nullptr)
        window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (QFrame* content = FindContentFrame()) {
        // The current size has to be saved before the next step fixes the frame to the folded one.
        if (!keepUnfoldedSize)
            maximumWindowSize = content->size();
        content->setFixedSize(ScaleSize(minimumWindowSize));
    }
}

void TitleBar::OnClickFoldButton()
{
    Fold(false);
}

// Swaps the buttons back and restores grip and content size. The button and the folded flag change
// even without an owner.
void TitleBar::OnClickUnfoldButton()
{
    unfoldButton->hide();
    foldButton->show();
    outerLayout->setSizeConstraint(QLayout::SetMaximumSize);
    folded = false;
    QWidget* window = GetOwner();
    if (window == nullptr)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && ownerHadSizeGrip)
        dialog->setSizeGripEnabled(true);
    if (QFrame* content = FindContentFrame())
        content->setFixedSize(maximumWindowSize);
}

// The folded size depends on the scale factor, so a folded bar folds again to apply the new one.
// An unfolded bar needs nothing here.
void TitleBar::OnScaleChangedByRelease()
{
    if (foldable && folded)
        Fold(true);
}

// The same refolding for a scale that changes when the window is shown.
void TitleBar::OnScaleChangedByShow()
{
    if (foldable && folded)
        Fold(true);
}

} // namespace Quilvane
