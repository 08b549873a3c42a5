/*
 * Draws one row of a list and turns the user's input on it into signals that carry the row's
 * index. Four flags (inUse, selected, onSelection and isDefault) hold its state; the list writes
 * them and then calls UpdateStyle, which picks one of the looks registered at construction. A
 * press is remembered until it becomes a drag, a click on the name that starts renaming, or a
 * plain release that reports a selection. Slots on the owner may rebuild the list while a signal
 * is being emitted, so code that runs after an emit or a menu must not assume that the row still
 * exists.
 */
#include "Dialog/KqListItemWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

#include "Dialog/KqListWidget.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

constexpr int kPuckeringStyleCode = 62;
// A press becomes a drag once the pointer left this square around it.
constexpr qreal kDragDistance = 2.0;
constexpr QSize kIconFileSize(1000, 1000);
constexpr QSize kDefaultMarkSize(17, 14);

// Looks the text up under the context "QObject" instead of this class's own, so translations must
// be filed under that context to be found.
QString TranslatedInQObject(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// The three values go in with a single arg call, which replaces the markers in one pass; a percent
// sign inside a colour or font value is therefore not mistaken for another marker.
QString StateStyleSheet(const QString& background, const QString& text)
{
    return QStringLiteral("QFrame#frame, QLabel, QPushButton, QWidget#widget, QWidget#widget_2, QWidget#widget_3, "
                          "QCheckBox#FixCheck {background: %1; color: %2; font: %3; border: none;}")
        .arg(background, text, ColorAndStyleSheet::GetInstance()->fontSizePx);
}

} // namespace

// The order matters: setupUi creates the child widgets that everything else touches, and
// InitAppearance registers the looks before UpdateStyle asks for one. With inUse true and selected
// and onSelection false, the row starts as StyleNormal, and displayState goes from 3 to 0. The row
// has no parent yet and its index is -1 until the list assigns one.
KqListItemWidget::KqListItemWidget(QObject* owner, int typeCode, Library* document)
    : QWidget(nullptr)
    , KqResizingWidgetInterface(this)
    , document(document)
{
    setupUi(this);
    ResetPressState();
    setAcceptDrops(true);
    this->owner = owner;
    displayState = 3;
    onSelection = false;
    inUse = true;
    selected = false;
    InitAppearance();
    UpdateStyle();

    connect(toolButtonDelete, &QToolButton::clicked, this, &KqListItemWidget::OnDelete);
    connect(toolButtonAssign, &QToolButton::clicked, this, &KqListItemWidget::OnAssign);
    connect(lineEdit_Name, &CustomLineEditForName::SignalForEditingFinished, this,
            &KqListItemWidget::OnEditingFinished);

    // These connections are matched by text at run time, so renaming a signal or a slot still
    // compiles but leaves that action without effect. Parameter types must agree with the strings
    // as well.
    if (owner != nullptr) {
        // By signature: the owner is any list that offers these slots.
        connect(this, SIGNAL(DropOnItem(int, QDropEvent*)), owner, SLOT(OnDropOnItemEvent(int, QDropEvent*)));
        connect(this, SIGNAL(SelectItem(int, int, int)), owner, SLOT(OnSelectOnItem(int, int, int)));
        connect(this, SIGNAL(DeleteItem(int)), owner, SLOT(OnItemDelete(int)));
        connect(this, SIGNAL(DeleteAllSelectedItem(int)), owner, SLOT(OnDeleteAllSelectedItem(int)));
        connect(this, SIGNAL(ResetItem(int)), owner, SLOT(OnItemReset(int)));
        connect(this, SIGNAL(StartDrag(int)), owner, SLOT(OnStartDrag(int)));
        connect(this, SIGNAL(Assign(int)), owner, SLOT(OnAssignItem(int)));
        connect(this, SIGNAL(ChangedItemName(int, QString&)), owner, SLOT(OnChangedItemName(int, QString&)));
    }

    // Other type codes keep the tooltip that the form gives the button.
    if (typeCode == kPuckeringStyleCode)
        toolButtonAssign->setToolTip(TranslatedInQObject("Assign On Puckering"));

    // Both name widgets report to eventFilter: the label for the click that starts renaming, the
    // edit field for the Escape key that abandons it.
    Name->installEventFilter(this);
    lineEdit_Name->installEventFilter(this);
    Name->show();
    lineEdit_Name->hide();
    FixCheck->setScaledContents(true);
    textureImage->setScaledContents(true);
}

KqListItemWidget::~KqListItemWidget() = default;

// Sets the parts of the look that stay fixed and registers one style sheet per StyleKey, so that a
// later change of state needs just a key. It must run before the first ApplyStyleKey.
void KqListItemWidget::InitAppearance()
{
    QIcon deleteIcon;
    const QString deletePath = QStringLiteral(":Quilvanix/Resources/Property/btn_icon_del_none.svg");
    // The same picture serves the three modes, so the delete button does not change under the
    // pointer, whereas the assign button below gets a second picture for that.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected})
        deleteIcon.addFile(deletePath, kIconFileSize, mode);
    toolButtonDelete->setIcon(deleteIcon);
    toolButtonDelete->setAutoRaise(true);

    QIcon assignIcon;
    assignIcon.addFile(QStringLiteral(":Quilvanix/Resources/Property/btn_icon_assign_none.svg"), kIconFileSize,
                       QIcon::Normal);
    const QString assignOver = QStringLiteral(":Quilvanix/Resources/Property/btn_icon_assign_over.svg");
    assignIcon.addFile(assignOver, kIconFileSize, QIcon::Active);
    assignIcon.addFile(assignOver, kIconFileSize, QIcon::Selected);
    toolButtonAssign->setIcon(assignIcon);
    toolButtonAssign->setAutoRaise(true);

    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    line->setStyleSheet(QStringLiteral("QFrame {background-image: url(%1); background-repeat: repeat-x; border: none;}")
                            .arg(theme->lineImagePath));
    textureImage->setStyleSheet(QStringLiteral("QLabel {background: transparent;}"));
    SetScaledStyleSheet(
        lineEdit_Name,
        QStringLiteral("QLineEdit {background: %1;font-size:%2;}").arg(QStringLiteral("#282828"), theme->fontSizePx));
    setStyleSheet(QStringLiteral("QToolTip {background-color: #FFFFDC;}"));

    const QString& base = theme->bgBase1DepthColor;
    const QString& highlight = theme->highlightListColor;
    const QString& group = theme->highlightGroupColor;
    RegisterStyleSheet(this, StyleNormal, StateStyleSheet(base, theme->fontListNormalColor), false);
    RegisterStyleSheet(this, StyleOnSelection, StateStyleSheet(base, group), false);
    RegisterStyleSheet(this, StyleSelected, StateStyleSheet(highlight, theme->fontListSelectedColor), false);
    // The look registered with true is also the one recorded as applied, which keeps
    // appliedStyleKey in step until the constructor's UpdateStyle chooses the real one.
    RegisterStyleSheet(this, StyleNotInUse, StateStyleSheet(base, theme->fontListDisabledColor), true);
    appliedStyleKey = StyleNotInUse;
    RegisterStyleSheet(this, StyleNotInUseSelected, StateStyleSheet(highlight, group), false);
    RegisterStyleSheet(this, StyleHoverSelected, StateStyleSheet(highlight, group), false);
    RegisterStyleSheet(this, StyleHover, StateStyleSheet(theme->bgListHoverColor, group), false);
}

// Looks are switched through here so that GetAppliedStyleKey keeps matching what the row shows. It
// leaves displayState alone, because a hover look is temporary and is not a state.
void KqListItemWidget::ApplyStyleKey(int key)
{
    ReapplyStyleSheets(key);
    appliedStyleKey = key;
}

QString KqListItemWidget::GetDefaultThumbnailPath()
{
    return GetReadOnlyDataPathOrProgramFolder() + QStringLiteral("Preset/Sewing/Topstitch_Image/Tz/") +
           QStringLiteral("None_0956821e_tz.png");
}

// Fills the label and the edit field together. SetRenameMode shows the field without copying any
// text into it, and OnEditingFinished compares the two, so they must be equal whenever no rename
// is going on.
void KqListItemWidget::SetName(const QString& name)
{
    Name->setText(name);
    lineEdit_Name->setText(name);
}

void KqListItemWidget::SetThumbnail(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        textureImage->setPixmap(QPixmap(GetDefaultThumbnailPath()));
    else
        textureImage->setPixmap(pixmap);
}

// A null pointer is turned into a null pixmap, so it also ends in the default picture.
void KqListItemWidget::SetThumbnail(const QPixmap* pixmap)
{
    SetThumbnail(pixmap != nullptr ? *pixmap : QPixmap());
}

// Unlike SetThumbnail, null data here empties the picture area and does not bring up the default
// picture.
void KqListItemWidget::SetThumbnailXpm(const char* const* xpm)
{
    textureImage->setPixmap(xpm != nullptr ? QPixmap(xpm) : QPixmap());
}

void KqListItemWidget::SetThumbnailWidth(int width)
{
    textureImage->setFixedWidth(width);
}

void KqListItemWidget::SetThumbnailHeight(int height)
{
    textureImage->setFixedHeight(height);
}

void KqListItemWidget::SetNameMaximumWidth(int width)
{
    Name->setMaximumWidth(width);
}

void KqListItemWidget::ShowFixCheck(bool show)
{
    FixCheck->setVisible(show);
}

void KqListItemWidget::ShowAssignButton(bool show)
{
    toolButtonAssign->setVisible(show);
}

// Hiding the button also greys out Delete in the context menu, which reads the button's
// visibility.
void KqListItemWidget::ShowDeleteButton(bool show)
{
    toolButtonDelete->setVisible(show);
    UpdateStyle();
}

// Changes this row alone. Whoever moves the mark must also clear it on the row that had it;
// ShowFixCheck separately decides whether the mark's area is visible at all.
void KqListItemWidget::SetDefault(bool on)
{
    isDefault = on;
    if (on)
        FixCheck->setPixmap(LoadScaledPixmap(QStringLiteral(":/Quilvanix/Resources/Property/icon_use.svg"),
                                             ScaleSize(kDefaultMarkSize)));
    else
        FixCheck->setPixmap(QPixmap());
}

// inUse is tested first, then selected; onSelection counts just for a row that is in use and not
// selected. For example, inUse false with selected true gives StyleNotInUseSelected and
// displayState 3. Calling this while the pointer is over the row replaces the hover look.
void KqListItemWidget::UpdateStyle()
{
    if (inUse) {
        if (selected) {
            ApplyStyleKey(StyleSelected);
            displayState = 1;
        } else {
            ApplyStyleKey(onSelection ? StyleOnSelection : StyleNormal);
            displayState = 0;
        }
    } else if (selected) {
        ApplyStyleKey(StyleNotInUseSelected);
        displayState = 3;
    } else {
        ApplyStyleKey(StyleNotInUse);
        displayState = 2;
    }
}

// Sets the look directly without touching inUse or selected, so the next UpdateStyle, for instance
// when the pointer leaves, goes back to what those flags say. An unknown state is drawn as normal
// but stored as given.
void KqListItemWidget::SetDisplayState(int state, bool onSelection)
{
    switch (state) {
    case 0: ApplyStyleKey(onSelection ? StyleOnSelection : StyleNormal); break;
    case 1: ApplyStyleKey(StyleSelected); break;
    case 2: ApplyStyleKey(StyleNotInUse); break;
    case 3: ApplyStyleKey(StyleNotInUseSelected); break;
    default: ApplyStyleKey(StyleNormal); break;
    }
    displayState = state;
    this->onSelection = onSelection;
}

void KqListItemWidget::SetRenameMode(bool on)
{
    if (on) {
        Name->hide();
        lineEdit_Name->show();
        // The whole name is selected so that typing replaces it at once; the focus brings the
        // keys, Escape included, to the field.
        lineEdit_Name->selectAll();
        lineEdit_Name->setFocus(Qt::OtherFocusReason);
    } else {
        Name->show();
        lineEdit_Name->hide();
    }
}

// The old text is put back before the field is hidden. If losing the focus then ends the editing,
// OnEditingFinished finds both texts equal and reports no rename.
void KqListItemWidget::CancelRename()
{
    lineEdit_Name->setText(Name->text());
    Name->show();
    lineEdit_Name->hide();
}

// This clears the index too, so a row that is already in a list needs its index set again
// afterwards.
void KqListItemWidget::ResetPressState()
{
    pressed = false;
    pressPosition = QPointF(0.0, 0.0);
    index = -1;
}

// On a selected row the request covers the whole selection, on any other row just that row. With
// rows 2 and 4 selected, the button on row 4 asks for both, while the button on row 3 asks for row
// 3 and leaves the selection out of it.
void KqListItemWidget::OnDelete()
{
    if (selected)
        Q_EMIT DeleteAllSelectedItem(index);
    else
        Q_EMIT DeleteItem(index);
}

void KqListItemWidget::OnAssign()
{
    Q_EMIT Assign(index);
}

void KqListItemWidget::OnEditingFinished()
{
    Name->show();
    lineEdit_Name->hide();
    if (Name->text() == lineEdit_Name->text())
        return;
    // The signal takes a modifiable reference, so it gets a local copy; changes that a slot makes
    // to it are not read back into the label here.
    QString name = lineEdit_Name->text();
    Name->setText(name);
    Q_EMIT ChangedItemName(index, name);
}

// An owner that is not a KqListWidget gives no selection to check, so renaming by click is off
// there. The row must already be selected, hence the first click on a name selects and a later one
// renames.
bool KqListItemWidget::CanRenameByClick() const
{
    const auto* list = qobject_cast<const KqListWidget*>(owner);
    return list != nullptr && list->GetSelection().size() <= 1 && selected;
}

bool KqListItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->objectName() == lineEdit_Name->objectName()) {
        // Press and release of Escape are both swallowed, so neither half of the keystroke travels
        // on to the row or its parents.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                CancelRename();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched->objectName() == Name->objectName() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Masking to these three keys lets other modifier bits, such as the keypad one, pass
        // without blocking the rename.
        const Qt::KeyboardModifiers held =
            mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        if (mouse->button() == Qt::LeftButton && held == Qt::NoModifier && CanRenameByClick()) {
            // The release is consumed here and the press forgotten, so the click that opens the
            // edit field does not also emit SelectItem.
            pressed = false;
            SetRenameMode(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KqListItemWidget::mousePressEvent(QMouseEvent* event)
{
    pressed = true;
    pressPosition = event->position();
}

// The distance is tested per axis and must exceed the limit: from a press at (10, 10), moving to
// (12, 10) is still a click, while (12.5, 10) starts a drag.
void KqListItemWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed)
        return;
    const QPointF moved = event->position() - pressPosition;
    if (qAbs(moved.x()) > kDragDistance || qAbs(moved.y()) > kDragDistance) {
        // Cleared before the signal because the drag runs its own event loop inside the emit;
        // otherwise further moves could start a second drag, or the release could count as a
        // click.
        pressed = false;
        Q_EMIT StartDrag(index);
    }
}

void KqListItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed)
        return;
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        // The list may rebuild its rows while it handles the click.
        QPointer<KqListItemWidget> alive(this);
        Q_EMIT SelectItem(index, static_cast<int>(button), static_cast<int>(event->modifiers()));
        if (alive.isNull())
            return;
        // The selection has been reported by now, so the menu works on a row that the list has
        // already dealt with.
        if (button == Qt::RightButton)
            RunContextMenu(event->globalPosition().toPoint());
        if (alive.isNull())
            return;
    }
    pressed = false;
}

void KqListItemWidget::RunContextMenu(const QPoint& globalPosition)
{
    QMenu menu;
    QAction* deleteAction = menu.addAction(TranslatedInQObject("Delete"));
    QAction* renameAction = menu.addAction(TranslatedInQObject("Rename"));
    QAction* resetAction = menu.addAction(TranslatedInQObject("Reset"));
    // isVisibleTo asks whether the button is hidden by its own setting, whatever the visibility of
    // the row itself, so the menu entry follows ShowDeleteButton.
    deleteAction->setEnabled(toolButtonDelete->isVisibleTo(this));
    ApplyScaledMenuStyle(&menu);
    QPointer<KqListItemWidget> alive(this);
    QAction* chosen = menu.exec(globalPosition);
    // The menu's loop may have let the list rebuild and drop this row.
    if (alive.isNull() || chosen == nullptr)
        return;
    if (chosen == deleteAction)
        OnDelete();
    else if (chosen == renameAction)
        SetRenameMode(true);
    else if (chosen == resetAction)
        Q_EMIT ResetItem(index);
}

// The hover look passes over inUse and onSelection; leaveEvent restores the proper look from the
// flags.
void KqListItemWidget::enterEvent(QEnterEvent* event)
{
    ApplyStyleKey(selected ? StyleHoverSelected : StyleHover);
    QWidget::enterEvent(event);
}

void KqListItemWidget::leaveEvent(QEvent* event)
{
    UpdateStyle();
    QWidget::leaveEvent(event);
}

void KqListItemWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu opens on the right-button release; the platform's event
    // neither opens one nor reaches the list.
    event->accept();
}

// Qt delivers moves and the drop to a widget once it has accepted the enter event, so this test
// has to agree with those in dragMoveEvent and dropEvent.
void KqListItemWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if ((document != nullptr && document->IsDropEnabled()))
        event->acceptProposedAction();
}

void KqListItemWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if ((document != nullptr && document->IsDropEnabled()))
        event->acceptProposedAction();
}

void KqListItemWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    if ((document != nullptr && document->IsDropEnabled()))
        event->accept();
}

void KqListItemWidget::dropEvent(QDropEvent* event)
{
    if (!(document != nullptr && document->IsDropEnabled()))
        return;
    // The slot runs inside the emit, while the event is still valid. The list may have replaced
    // this row by then, but ClearItems defers the deletion, and just the event is used afterwards.
    Q_EMIT DropOnItem(index, event);
    event->acceptProposedAction();
}

} // namespace Quilvane
