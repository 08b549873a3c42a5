/*
 * Implements one row of a button or buttonhole style list, with its thumbnail, name, buttons, drag
 * source and file drop target. The row keeps the style's id and looks the style up again when it
 * needs it, so a style that no longer exists shows up as null. A click starts with the press,
 * which records the selection, and ends with the release, which changes the selection, adds an
 * undo step and shows the properties. Calls into the list or library can delete the row, which is
 * why several methods hold a QPointer across them.
 */
#include "Dialog/ButtonStyleItemWidget.h"

#include <cmath>

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>

#include "Dialog/ButtonStyleListWidget.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/Ingredient/Trim/ButtonStyleListEdits.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReEditNameInObjectBrowser.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/ButtonStyleItemWidget";

// Pointer moves up to this many pixels on both axes are part of a click.
constexpr double kDragThreshold = 2.0;

QIcon StateIcon(const QString& normal, const QString& active, const QString& disabled, const QString& selected)
{
    QIcon icon;
    const QSize size(1000, 1000);
    icon.addFile(normal, size, QIcon::Normal, QIcon::Off);
    icon.addFile(active, size, QIcon::Active, QIcon::Off);
    // QIcon derives a missing mode from the pictures it does have, so an empty path is left out
    // instead of being registered.
    if (!disabled.isEmpty())
        icon.addFile(disabled, size, QIcon::Disabled, QIcon::Off);
    if (!selected.isEmpty())
        icon.addFile(selected, size, QIcon::Selected, QIcon::Off);
    return icon;
}

} // namespace

ButtonStyleItemWidget::ButtonStyleItemWidget(ButtonStyleListWidget* owner, MainFrameBase* window, unsigned int id)
    : QWidget(owner)
    , KqResizingWidgetInterface(this)
{
    setupUi(this);
    checkLabel->setScaledContents(true);
    textureImage->setScaledContents(true);
    // Has to run before the assignments below, because it sets the list, the main window and the
    // index back to their empty values.
    ResetMembers();
    setAcceptDrops(true);
    list = owner;
    library = owner != nullptr ? owner->GetLibrary() : nullptr;
    mainWindow = window;
    styleId = id;
    // The list's row count at this moment becomes the row's index: a list reporting 3 rows gives
    // index 3. Without an owner the index stays at -1.
    if (owner != nullptr)
        index = owner->GetRowCount();
    if (ButtonStyleBase* style = GetStyle()) {
        SetThumbnail(style->GetPreviewPixmap());
        name->setText(style->GetName());
        lineEdit_Name->setText(style->GetName());
    }
    UpdateNameWidth();
    // RunContextMenu reads this hidden flag, so the menu's Delete entry stays disabled until the
    // button is shown.
    toolButtonDelete->hide();
    ConnectSignals();
    // Both widgets report to eventFilter: a release on the label can start a rename, and Escape in
    // the field cancels one.
    name->installEventFilter(this);
    lineEdit_Name->installEventFilter(this);
    name->show();
    lineEdit_Name->hide();
    ApplyStyleSheets();
}

ButtonStyleItemWidget::~ButtonStyleItemWidget() = default;

// Leaves the style id, the library and the recorded press selection alone.
void ButtonStyleItemWidget::ResetMembers()
{
    list = nullptr;
    mainWindow = nullptr;
    index = -1;
    pressed = false;
    pressPosition = QPointF(0.0, 0.0);
}

// The result is null both when the id finds nothing and when the element found is not a button
// style, so one null check covers both cases.
ButtonStyleBase* ButtonStyleItemWidget::GetStyle() const
{
    return dynamic_cast<ButtonStyleBase*>(UIDElement::GetInstance()->Find(styleId));
}

// A list shows either button heads or buttonholes. A style of the other kind counts as absent
// here, as does any style when the row has no list.
ButtonStyleBase* ButtonStyleItemWidget::GetStyleOfKind() const
{
    ButtonStyleBase* style = GetStyle();
    if (style == nullptr || list == nullptr || style->IsHeadStyle() != list->IsButtonKind())
        return nullptr;
    return style;
}

// A null image sets an empty pixmap, which clears an earlier thumbnail.
void ButtonStyleItemWidget::SetThumbnail(const QImage* image)
{
    textureImage->setPixmap(image != nullptr ? QPixmap::fromImage(*image) : QPixmap());
}

// Gives the name label what the other parts of the row leave over. With a list 300 wide, a
// thumbnail of 40, two spacers of 10, a button area of 60 and side margins of 5 each, the label
// may take 170. In a very narrow list the sum turns negative and is raised to 0.
void ButtonStyleItemWidget::UpdateNameWidth()
{
    if (list == nullptr)
        return;
    const QMargins margins = horizontalLayout->contentsMargins();
    const int width = list->width() - textureImage->width() - horizontalSpacer_2->geometry().width() -
                      horizontalSpacer_3->geometry().width() - widget->width() - margins.left() - margins.right();
    name->setMaximumWidth(std::max(0, width));
}

// DisconnectSignals mirrors this list, so a connection added here needs its counterpart there.
// Calling this twice without disconnecting in between would run each handler twice per signal.
void ButtonStyleItemWidget::ConnectSignals()
{
    connect(toolButtonDelete, &QToolButton::clicked, this, &ButtonStyleItemWidget::OnDelete);
    connect(toolButtonAssign, &QToolButton::clicked, this, &ButtonStyleItemWidget::OnAssign);
    connect(lineEdit_Name, &CustomLineEditForName::SignalForEditingFinished, this,
            &ButtonStyleItemWidget::OnEditingFinished);
}

void ButtonStyleItemWidget::DisconnectSignals()
{
    disconnect(toolButtonDelete, &QToolButton::clicked, this, &ButtonStyleItemWidget::OnDelete);
    disconnect(toolButtonAssign, &QToolButton::clicked, this, &ButtonStyleItemWidget::OnAssign);
    disconnect(lineEdit_Name, &CustomLineEditForName::SignalForEditingFinished, this,
               &ButtonStyleItemWidget::OnEditingFinished);
}

void ButtonStyleItemWidget::ApplyStyleSheets()
{
    const QString property = QStringLiteral(":Quilvanix/Resources/Property/");
    toolButtonDelete->setIcon(StateIcon(property + QStringLiteral("btn_icon_del_none.svg"),
                                        property + QStringLiteral("btn_icon_del_over.svg"),
                                        property + QStringLiteral("btn_icon_del_disable.svg"), QString()));
    toolButtonAssign->setIcon(StateIcon(property + QStringLiteral("btn_icon_assign_none.svg"),
                                        property + QStringLiteral("btn_icon_assign_over.svg"), QString(),
                                        property + QStringLiteral("btn_icon_assign_over.svg")));
    toolButtonDelete->setAutoRaise(true);
    toolButtonAssign->setAutoRaise(true);

    const ColorAndStyleSheet* colors = ColorAndStyleSheet::GetInstance();
    line->setStyleSheet(QStringLiteral("QFrame {background-image: url(%1); background-repeat: repeat-x; border: none;}")
                            .arg(colors->lineImagePath));
    textureImage->setStyleSheet(QStringLiteral("QLabel {background: transparent;}"));
    SetScaledStyleSheet(lineEdit_Name, QStringLiteral("QLineEdit {background: %1;font-size:%2;}")
                                           .arg(QStringLiteral("#282828"), colors->fontSizeNormalPx));

    const QString sheet =
        QStringLiteral("QFrame#frame_ButtonStyle, QLabel#name, QPushButton, QWidget#widget, QWidget#widget_2, "
                       "QWidget#widget_3, QLabel#checkLabel {background: %1; color: %2; font: %3; border: none;}");
    const QString& font1 = colors->fontSizePx;
    const QString& font2 = colors->fontSizeNormalPx;
    struct Look {
        int key;
        QString background;
        QString text;
        QString font;
    };
    // Registered in this order; a new row shows key 3 (not in use, not
    // selected) until the list refreshes it.
    const Look looks[] = {
        {5, colors->highlightListColor, colors->highlightGroupColor, font2},
        {6, colors->bgListHoverColor, colors->highlightGroupColor, font2},
        {2, colors->highlightListColor, colors->fontListSelectedColor, font2},
        {1, colors->bgBase1DepthColor, colors->highlightGroupColor, font2},
        {0, colors->bgBase1DepthColor, colors->fontListNormalColor, font1},
        {4, colors->highlightListColor, colors->highlightGroupColor, font2},
        {3, colors->bgBase1DepthColor, colors->fontListDisabledColor, font1},
    };
    for (const Look& look : looks)
        RegisterStyleSheet(this, look.key, sheet.arg(look.background, look.text, look.font), look.key == 3);
}

// Switches between label and edit field. Turning it on loads the style's current name first, so
// text left from an abandoned edit does not return, and selects it all so that typing replaces it.
// Turning it off only swaps the widgets and saves nothing.
void ButtonStyleItemWidget::StartRename(bool on)
{
    ButtonStyleBase* style = GetStyle();
    if (on && style != nullptr)
        lineEdit_Name->setText(style->GetName());
    name->setVisible(!on);
    lineEdit_Name->setVisible(on);
    if (on) {
        lineEdit_Name->selectAll();
        lineEdit_Name->setFocus(Qt::OtherFocusReason);
    }
}

// The old name goes back into the field before the field is hidden. If hiding it ends the edit,
// OnEditingFinished then finds the same text as in the label and records no rename.
void ButtonStyleItemWidget::CancelRename()
{
    if (ButtonStyleBase* style = GetStyle())
        lineEdit_Name->setText(style->GetName());
    name->show();
    lineEdit_Name->hide();
}

// Keeps plain element pointers, replaced at each press and again at release. Select uses them to
// spot elements of another type, and eventFilter uses their count to recognise a click on a sole
// selection.
void ButtonStyleItemWidget::CaptureSelection()
{
    pressSelection.clear();
    if (library == nullptr)
        return;
    std::vector<SelectedElement> selection;
    library->CollectSelectedElements(selection);
    for (const SelectedElement& record : selection)
        pressSelection.push_back(record.GetElement());
}

// Describes the dragged style by numbers: the format name is the type code as text, and the
// content is the style's position in the list's stored styles. A style of type 12 stored third
// gives format "12" with content "2". The position comes from the store and not from the row
// index. The caller owns the returned object until it hands it to a QDrag.
QMimeData* ButtonStyleItemWidget::CreateDragData() const
{
    ButtonStyleBase* style = GetStyleOfKind();
    if (style == nullptr)
        return nullptr;
    const std::vector<ButtonStyleBase*> store = list->GetStoredStyles();
    const auto found = std::find(store.begin(), store.end(), style);
    kqAssert(found != store.end(), kSource, __LINE__);
    if (found == store.end())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(QString::number(style->GetType()), QByteArray::number(static_cast<int>(found - store.begin())));
    return data;
}

void ButtonStyleItemWidget::OnEditingFinished()
{
    ButtonStyleBase* style = GetStyle();
    if (style == nullptr || library == nullptr)
        return;
    name->show();
    lineEdit_Name->hide();
    const QString newName = lineEdit_Name->text();
    // Read before SetName, because the undo step needs the name which that call replaces.
    const QString oldName = style->GetName();
    if (name->text() == newName)
        return;
    // The label changes before the style does, so a second end-of-edit signal for the same text
    // stops at the comparison above and adds no second undo step.
    name->setText(newName);
    QPointer<ButtonStyleItemWidget> self(this);
    style->SetName(newName);
    if (self && mainWindow != nullptr)
        ShowSelectedStyles();
    PatternEditor* editor = library->GetPatternEditor();
    kqAssert(editor != nullptr, kSource, __LINE__);
    if (editor != nullptr)
        editor->AddUndo(std::make_unique<UnReEditNameInObjectBrowser>(editor, style, oldName, newName));
}

void ButtonStyleItemWidget::OnDelete()
{
    ButtonStyleBase* style = GetStyle();
    if (style == nullptr || list == nullptr)
        return;
    // The delete button acts on the whole selection if this row is part of it. With three rows
    // selected, pressing it on one of them asks for all three, while pressing it on a fourth row
    // asks for that one alone.
    if (style->IsSelected())
        list->DeleteSelectedStyles();
    else
        list->DeleteStyle(this);
}

void ButtonStyleItemWidget::OnAssign()
{
    ButtonStyleBase* style = GetStyle();
    if (style == nullptr || list == nullptr)
        return;
    PatternEditor* editor = library->GetPatternEditor();
    kqAssert(editor != nullptr, kSource, __LINE__);
    kqAssert(style->IsHeadStyle() == list->IsButtonKind(), kSource, __LINE__);
    // Repeats the asserted conditions as a real check, so a mismatch also ends the call when
    // execution continues after the assert. The static_casts further down depend on the kind
    // having been compared here.
    if (editor == nullptr || style->IsHeadStyle() != list->IsButtonKind())
        return;
    if (list->IsButtonKind()) {
        std::vector<Pattern*> patterns;
        library->GetSelectedButtonHeads(patterns);
        std::vector<ButtonHead*> buttons;
        // The library returns general patterns, so the ones that are not button heads are dropped.
        // If none remain, nothing is assigned.
        for (Pattern* pattern : patterns) {
            if (auto* button = dynamic_cast<ButtonHead*>(pattern))
                buttons.push_back(button);
        }
        if (!buttons.empty())
            editor->AssignButtonStyle(buttons, static_cast<ButtonHeadStyle*>(style));
        return;
    }
    std::vector<ButtonHole*> holes;
    library->GetSelectedButtonHoles(holes);
    if (!holes.empty())
        editor->AssignButtonholeStyle(holes, static_cast<ButtonHoleStyle*>(style));
}

void ButtonStyleItemWidget::OnCheck()
{
    ButtonStyleBase* style = GetStyle();
    if (style == nullptr || list == nullptr)
        return;
    kqAssert(style->IsHeadStyle() == list->IsButtonKind(), kSource, __LINE__);
    if (style->IsHeadStyle() != list->IsButtonKind())
        return;
    // Changing the default may lead to this row being deleted, and its list member could then no
    // longer be read. The local copy survives that and turns null if the list itself goes.
    QPointer<ButtonStyleListWidget> owner = list;
    MakeDefaultButtonStyleWithUndo(style);
    if (owner)
        owner->RefreshStates();
}

void ButtonStyleItemWidget::enterEvent(QEnterEvent* event)
{
    // Look 5 is for a selected row under the pointer and look 6 for an unselected one, as
    // registered in ApplyStyleSheets.
    if (ButtonStyleBase* style = GetStyle())
        ReapplyStyleSheets(style->IsSelected() ? 5 : 6);
    QWidget::enterEvent(event);
}

void ButtonStyleItemWidget::leaveEvent(QEvent* event)
{
    // The hover look hides the row's real state, so the list works out the looks again once the
    // pointer leaves.
    if (list != nullptr)
        list->RefreshStates();
    QWidget::leaveEvent(event);
}

// The menu is opened from mouseReleaseEvent, after the selection has been updated. The empty
// override also keeps the event accepted, where the base class would pass it on to the parent.
void ButtonStyleItemWidget::contextMenuEvent(QContextMenuEvent* /*event*/) {}

// Does not call the base class, which would ignore the event. Keeping it accepted makes the
// following moves and the release arrive at this row.
void ButtonStyleItemWidget::mousePressEvent(QMouseEvent* event)
{
    if (GetStyle() == nullptr || list == nullptr)
        return;
    CaptureSelection();
    pressPosition = event->position();
    pressed = true;
}

void ButtonStyleItemWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF delta = event->position() - pressPosition;
    // After a press at (10, 10), a move to (12, 8) is still a click, because both distances are 2.
    // A move to (13, 10) goes on to start a drag.
    if (pressed && std::abs(delta.x()) <= kDragThreshold && std::abs(delta.y()) <= kDragThreshold)
        return;
    if (!pressed || GetStyle() == nullptr || list == nullptr) {
        pressed = false;
        return;
    }
    // The press stays recorded here, so releasing the button still selects the row when dragging
    // is not available.
    if (!library->IsDropEnabled())
        return;
    QMimeData* data = CreateDragData();
    if (data == nullptr) {
        pressed = false;
        return;
    }
    auto* drag = new QDrag(this);
    // The drag object takes ownership of the data, so it must not be deleted here.
    drag->setMimeData(data);
    // A drop somewhere may rebuild the list, which deletes this row while
    // the drag still runs.
    QPointer<ButtonStyleItemWidget> self(this);
    list->RunDrag(*drag);
    // Ends the press, so that a later release is not taken for a click.
    if (self)
        pressed = false;
}

void ButtonStyleItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed || GetStyle() == nullptr || list == nullptr || library->GetPatternEditor() == nullptr)
        return;
    // Taken again because the selection may have changed since the press, and Select needs the
    // state right before its own changes.
    CaptureSelection();
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    QPointer<ButtonStyleItemWidget> self(this);
    const QPoint globalPosition = event->globalPosition().toPoint();
    Select(button, event->modifiers());
    // Select can end in a rebuild that deletes this row, so the menu opens only if the row is
    // still there.
    if (self && button == Qt::RightButton)
        RunContextMenu(globalPosition);
}

// Applies a click to the selection and records the difference as one undo step. The style, list
// and library must be present, which mouseReleaseEvent checks before calling.
void ButtonStyleItemWidget::Select(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    ButtonStyleBase* style = GetStyle();
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    const int anchor = list->GetAnchorIndex();
    // The modifiers are compared for equality, so Ctrl and Shift held together match neither and
    // the click counts as a plain one.
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool shift = modifiers == Qt::ShiftModifier;

    // One selected element of another type is enough to clear everything, even with Ctrl or Shift
    // held, so this list's styles are not added to a selection of other things.
    for (Element* element : pressSelection) {
        if (element != nullptr && element->GetType() != list->GetTypeCode()) {
            library->ClearSelection();
            break;
        }
    }
    // A plain left click starts over. A plain right click does so only on an unselected row, so
    // that the context menu can act on a selection of several rows.
    if (button == Qt::LeftButton) {
        if (!ctrl && !shift)
            library->ClearSelection();
    } else if (!ctrl && !shift && !style->IsSelected()) {
        library->ClearSelection();
    }

    // With the anchor at 2, a Shift click on row 5 selects rows 2 to 5 and deselects the list's
    // other rows. If the anchor is the clicked row itself, the other rows are left as they are.
    // With no anchor yet, Shift falls through to the last branch and adds this row.
    if (anchor >= 0 && shift) {
        const int lo = std::min(anchor, index);
        const int hi = std::max(anchor, index);
        if (lo != hi) {
            for (ButtonStyleItemWidget* row : list->GetRows()) {
                ButtonStyleBase* rowStyle = row->GetStyle();
                if (rowStyle == nullptr)
                    continue;
                if (row->GetIndex() >= lo && row->GetIndex() <= hi)
                    rowStyle->SelectUnlessLinkedSelected();
                else
                    rowStyle->Deselect();
            }
        }
        style->SelectUnlessLinkedSelected();
    } else if (ctrl && style->IsSelected()) {
        style->Deselect();
    } else {
        style->SelectUnlessLinkedSelected();
    }
    // SelectUnlessLinkedSelected can leave the style unselected, and a Ctrl click may have just
    // deselected it, so the anchor moves only when the row ended up selected. A Shift click moves
    // it too: after the range 2 to 5 the next one starts at 5.
    if (style->IsSelected())
        list->SetAnchorIndex(index);

    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    QPointer<ButtonStyleItemWidget> self(this);
    list->RefreshStates();
    MainFrameBase* frame = library->GetMainFrame();
    if (frame != nullptr)
        frame->RefreshColorwayItems();
    PatternEditor* editor = library->GetPatternEditor();
    // Clicking the only selected row again changes nothing and adds no undo step. The comparison
    // has to come first, because the moves empty both vectors.
    if (!IsSameSelection(before, after) && editor != nullptr)
        editor->AddUndo(std::make_unique<UnReSelection>(editor, std::move(before), std::move(after)));
    if (frame != nullptr)
        library->RedrawViews();
    if (self && mainWindow != nullptr)
        ShowSelectedStyles();
}

// Shows every selected style of the list's kind, not just this row's, and treats a missing list as
// a button list. The main window must not be null; both callers check it first.
void ButtonStyleItemWidget::ShowSelectedStyles()
{
    std::vector<Element*> elements;
    if (list == nullptr || list->IsButtonKind()) {
        std::vector<ButtonHeadStyle*> styles;
        library->CollectSelectedButtonStyles(styles);
        elements.assign(styles.begin(), styles.end());
    } else {
        std::vector<ButtonHoleStyle*> styles;
        library->CollectSelectedButtonHoleStyles(styles);
        elements.assign(styles.begin(), styles.end());
    }
    mainWindow->ShowProperties(elements);
}

void ButtonStyleItemWidget::RunContextMenu(const QPoint& globalPosition)
{
    QMenu menu;
    QAction* deleteAction = menu.addAction(tr("Delete"));
    QAction* renameAction = menu.addAction(tr("Rename"));
    QAction* resetAction = menu.addAction(tr("Reset"));
    deleteAction->setEnabled(!toolButtonDelete->isHidden());
    ApplyScaledMenuStyle(&menu);
    // The choice is carried out after the menu's own event loop has ended,
    // and only while the row still exists: a rebuild during the menu
    // deletes it.
    QPointer<ButtonStyleItemWidget> self(this);
    QAction* chosen = list->RunMenu(menu, globalPosition);
    if (!self || chosen == nullptr)
        return;
    if (chosen == deleteAction)
        OnDelete();
    else if (chosen == renameAction)
        StartRename(true);
    else if (chosen == resetAction)
        ResetSelectedStyles();
}

void ButtonStyleItemWidget::ResetSelectedStyles()
{
    // Works on the whole selection: the selected styles of the list's kind are gathered in a local
    // library and reset together. The list pointer is copied beforehand because the reset may
    // delete this row.
    if (list == nullptr)
        return;
    QPointer<ButtonStyleListWidget> owner = list;
    if (list->IsButtonKind()) {
        ButtonHeadStyleLibrary styles(false);
        library->GetListedButtonHeadStyles().AppendSelectedStyles(styles);
        styles.ResetToDefault();
    } else {
        ButtonHoleStyleLibrary styles(false);
        library->GetListedButtonHoleStyles().AppendSelectedStyles(styles);
        styles.ResetToDefault();
    }
    if (owner) {
        owner->RefreshStates();
        owner->UpdateThumbnails();
    }
}

bool ButtonStyleItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes Escape, so the key does not go on to the field or close a
    // surrounding dialog.
    if (watched->objectName() == lineEdit_Name->objectName() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CancelRename();
        return true;
    }
    if (watched->objectName() == name->objectName() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
        ButtonStyleBase* style = GetStyle();
        // The count comes from the press, before this click changed anything. The first click on
        // an unselected row therefore only selects it, and the second one, which finds it as the
        // sole selection, opens the field. The release is then consumed and does not reach Select.
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & held) == 0 && pressSelection.size() == 1 &&
            style != nullptr && style->IsSelected()) {
            StartRename(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ButtonStyleItemWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends moves and the drop only after the enter event was accepted. The content is not
    // looked at yet; dropEvent decides whether the file fits.
    if (library != nullptr && library->IsDropEnabled())
        event->acceptProposedAction();
}

void ButtonStyleItemWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (library != nullptr && library->IsDropEnabled())
        event->acceptProposedAction();
}

void ButtonStyleItemWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (library != nullptr && library->IsDropEnabled())
        event->accept();
}

void ButtonStyleItemWidget::dropEvent(QDropEvent* event)
{
    if (library == nullptr || !library->IsDropEnabled() || library->IsProgressVisible())
        return;
    // Only the first URL counts, and only as a local regular file.
    QString path;
    const QList<QUrl> urls = event->mimeData() != nullptr ? event->mimeData()->urls() : QList<QUrl>();
    if (!urls.isEmpty() && urls.first().isLocalFile() && QFileInfo(urls.first().toLocalFile()).isFile())
        path = urls.first().toLocalFile();
    ButtonStyleBase* style = GetStyle();
    if (path.isEmpty() || style == nullptr)
        return;
    // The file type has to match the style's kind. The extension is compared in lower case, so
    // "Round.BTN" fits a button head row but not a buttonhole row.
    const QString extension = style->IsHeadStyle() ? QStringLiteral("btn") : QStringLiteral("bth");
    if (GetFileExtension(path).toLower() == extension) {
        // An unselected target becomes the sole selection, while a target that is already selected
        // keeps the others selected with it.
        if (!style->IsSelected()) {
            library->ClearSelection();
            style->SelectUnlessLinkedSelected();
        }
        QPointer<ButtonStyleListWidget> owner = list;
        // The file is loaded through a local library whose only entry is this row's style, instead
        // of the full style list.
        if (style->IsHeadStyle()) {
            ButtonHeadStyleLibrary one(false);
            one.push_back(static_cast<ButtonHeadStyle*>(style));
            one.LoadFromFile(path, true);
        } else {
            ButtonHoleStyleLibrary one(false);
            one.push_back(static_cast<ButtonHoleStyle*>(style));
            one.LoadFromFile(path, true);
        }
        if (owner)
            owner->QueueRebuild();
    }
    event->acceptProposedAction();
}

} // namespace Quilvane
