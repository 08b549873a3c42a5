/*
 * Shows the document's button or buttonhole styles as rows and turns clicks, menus and file drops
 * into edits of the library. The kind flag, fixed at construction, picks which of the two style
 * stores an operation works on. Rebuild throws the rows away, makes new ones from the listed
 * styles and ends in RefreshStates, which first recomputes the flags kept on the styles and then
 * derives each row's look from them. Edits pass through undo helpers that report success, and that
 * answer decides who owns new styles and whether the anchor is reset. QueueRebuild puts the same
 * rebuild off until the running event handler has returned.
 */
#include "Dialog/ButtonStyleListWidget.h"

#include <algorithm>
#include <memory>

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QTimer>
#include <QUrl>

#include "Dialog/ButtonStyleItemWidget.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ResizingWidget/ScaledPixmap.h"
#include "Source/GuiBase/View3DToolMode.h"
#include "Source/GuiBase/ViewDrops.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/Ingredient/Trim/ButtonStyleListEdits.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/ButtonStyleListWidget";

// An empty disabled path adds no file for that mode, and QIcon then derives the greyed look from
// the normal picture.
QIcon IconOf(const QString& normal, const QString& disabled)
{
    QIcon icon;
    icon.addFile(normal, QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    if (!disabled.isEmpty())
        icon.addFile(disabled, QSize(1000, 1000), QIcon::Disabled, QIcon::Off);
    return icon;
}

// Copies the pointers, not the styles: the caller may loop over the result while the library's own
// list changes, but owns nothing in it.
template <class Styles>
std::vector<ButtonStyleBase*> AsBase(const Styles& styles)
{
    return std::vector<ButtonStyleBase*>(styles.begin(), styles.end());
}

// The in-use flags of the shown styles, over the pattern editor's and the
// cloth's buttons (buttonholes).
void RefreshInUse(const Library* library, bool buttonKind)
{
    // The container is a local copy, yet its elements are pointers, so what the refresh sets on
    // them is seen by the rows, which look up the same styles.
    if (buttonKind) {
        ButtonHeadStyleLibrary shown = library->GetListedButtonHeadStyles();
        shown.RefreshStyles(false);
    } else {
        ButtonHoleStyleLibrary shown = library->GetListedButtonHoleStyles();
        shown.RefreshStyles(false);
    }
}

} // namespace

ButtonStyleListWidget::ButtonStyleListWidget(QWidget* parent, const DialogContext& context, bool kind)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , library(context.library)
{
    // The methods below use the library without testing it again, so a document is a precondition
    // of the whole widget.
    kqAssert(library != nullptr, kSource, __LINE__);
    setupUi(this);
    // Needs the form's widgets from setupUi and must come before the assignments below: it resets
    // buttonKind, parentPage and mainWindow, so running it later would turn a buttonhole list back
    // into a button list.
    InitButtons();
    setAcceptDrops(true);
    parentPage = parent;
    mainWindow = context.mainFrame;
    buttonKind = kind;
    assignButton->setToolTip(buttonKind ? tr("Assign to New Button") : tr("Assign to New Buttonhole"));
    // Has an effect only once parentPage is set; without a parent the width stays unbounded.
    UpdateMaximumWidths();
    connect(addButton, &QPushButton::clicked, this, &ButtonStyleListWidget::OnAdd);
    connect(copyButton, &QPushButton::clicked, this, &ButtonStyleListWidget::OnCopy);
    connect(assignButton, &QPushButton::clicked, this, &ButtonStyleListWidget::OnAssignToNewStyle);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    line->setFrameShadow(QFrame::Plain);
    ApplyStyleSheets();
}

ButtonStyleListWidget::~ButtonStyleListWidget() = default;

void ButtonStyleListWidget::InitButtons()
{
    buttonKind = true;
    anchorIndex = -1;
    parentPage = nullptr;
    mainWindow = nullptr;
    // The list-button style sheet of the application addresses these names.
    pushButtonAdd->setObjectName(QStringLiteral("addButton"));
    pushButtonCopy->setObjectName(QStringLiteral("copyButton"));
    pushButtonAssign->setObjectName(QStringLiteral("assignButton"));
    // These are second names for widgets the form created; the constructor connects its slots
    // through them, so they must be set before it does.
    addButton = pushButtonAdd;
    copyButton = pushButtonCopy;
    assignButton = pushButtonAssign;
    addButton->setIcon(IconOf(QStringLiteral(":/Quilvanix/Resources/Property/icon_add_none.svg"), QString()));
    copyButton->setIcon(IconOf(QStringLiteral(":/Quilvanix/Resources/Property/icon_copy_none.svg"),
                               QStringLiteral(":/Quilvanix/Resources/Property/icon_copy_disable.svg")));
    assignButton->setIcon(IconOf(QStringLiteral(":/Quilvanix/Resources/Property/icon_assignplus_none.svg"),
                                 QStringLiteral(":/Quilvanix/Resources/Property/icon_assignplus_disable.svg")));
    SetScaledIconSize(addButton, 0, QSize(11, 11));
    SetScaledIconSize(copyButton, 0, QSize(12, 12));
    SetScaledIconSize(assignButton, 0, QSize(14, 13));
}

void ButtonStyleListWidget::ApplyStyleSheets()
{
    const ColorAndStyleSheet* colors = ColorAndStyleSheet::GetInstance();
    // The QWidget selector also reaches the widgets inside the scroll area, so rows inherit this
    // background unless their own sheet overrides it.
    scrollArea->setStyleSheet(QStringLiteral("QWidget{background: %1; border: none;}").arg(colors->bgBase1DepthColor));
    line->setStyleSheet(QStringLiteral("QFrame {border: none; background-image: url(%1); background-repeat: repeat-x;}")
                            .arg(colors->lineImagePath));
}

int ButtonStyleListWidget::GetTypeCode() const
{
    return buttonKind ? kButtonHeadStyleType : kButtonHoleStyleType;
}

QString ButtonStyleListWidget::GetExtension() const
{
    // Lower case and without a dot, because dropEvent compares it with the lower-cased extension
    // of each file.
    return buttonKind ? QStringLiteral("btn") : QStringLiteral("bth");
}

// Entries may be null, so callers test each one before use.
std::vector<ButtonStyleBase*> ButtonStyleListWidget::GetShownStyles() const
{
    if (buttonKind)
        return AsBase(library->GetListedButtonHeadStyles());
    return AsBase(library->GetListedButtonHoleStyles());
}

std::vector<ButtonStyleBase*> ButtonStyleListWidget::GetStoredStyles() const
{
    if (buttonKind)
        return AsBase(library->GetButtonHeadStyles());
    return AsBase(library->GetButtonHoleStyles());
}

// A row may be the one whose handler led here, as in DeleteStyle, so old rows are cut off from
// signals, hidden and deleted later instead of at once. The anchor index is left as it is; a
// caller that removes selected styles resets it first.
void ButtonStyleListWidget::Rebuild()
{
    for (ButtonStyleItemWidget* row : rows) {
        ButtonStyleList->removeWidget(row);
        row->DisconnectSignals();
        row->hide();
        row->deleteLater();
    }
    rows.clear();
    for (ButtonStyleBase* style : GetShownStyles()) {
        if (style == nullptr || !style->IsListed())
            continue;
        // The row joins the vector only after its constructor has run, so during construction
        // GetRowCount() counts the rows before it: 0 for the first, 1 for the second.
        auto* row = new ButtonStyleItemWidget(this, mainWindow, style->GetID());
        AddScaledWidgetEx(row, ButtonStyleList, false, 0);
        rows.push_back(row);
    }
    RefreshStates();
    UpdateThumbnails();
}

void ButtonStyleListWidget::QueueRebuild()
{
    // Several requests in one turn, say three from one handler, start one timer. The timer is
    // bound to this widget, so it does not fire once the list is destroyed.
    if (rebuildQueued)
        return;
    rebuildQueued = true;
    QTimer::singleShot(0, this, &ButtonStyleListWidget::RunQueuedRebuild);
}

void ButtonStyleListWidget::RunQueuedRebuild()
{
    if (!rebuildQueued)
        return;
    // Cleared before the rebuild, so that a request made while it runs queues another one instead
    // of being lost.
    rebuildQueued = false;
    Rebuild();
}

// The order matters: the selection marks are renewed before IsUsedBySelection is read, and the
// in-use flags before IsUsed decides a row's look and its delete button. Under the button lock
// tool the in-use flags keep their last values and assigning is off.
void ButtonStyleListWidget::RefreshStates()
{
    UpdateSelectionMarks();
    const std::vector<ButtonStyleBase*> shown = GetShownStyles();
    bool canAssign = false;
    if (library->GetCurrent3DTool() != Tool3DButtonLock) {
        canAssign = std::any_of(shown.begin(), shown.end(),
                                [](ButtonStyleBase* style) { return style != nullptr && style->IsUsedBySelection(); });
        RefreshInUse(library, buttonKind);
    }
    assignButton->setEnabled(canAssign);
    UpdateCopyButton();
    for (ButtonStyleItemWidget* row : rows) {
        ButtonStyleBase* style = row->GetStyle();
        if (style == nullptr)
            continue;
        // Used styles get 0 to 2 and unused ones 3 or 4. Being selected is tested first, so a used
        // style that is selected and also worn by a selected button gets 2, not 1; an unused style
        // gets 4 when selected and otherwise stays at 3.
        int key = 3;
        if (style->IsUsed())
            key = style->IsSelected() ? 2 : (style->IsUsedBySelection() ? 1 : 0);
        else if (style->IsSelected())
            key = 4;
        row->ReapplyStyleSheets(key);
        row->toolButtonAssign->setVisible(canAssign);
        // Row 0's delete button stays as the row was made (hidden): the
        // first style goes only with a selection.
        if (style->IsUsed())
            row->toolButtonDelete->setVisible(false);
        else if (row->GetIndex() != 0)
            row->toolButtonDelete->setVisible(true);
        row->name->setText(style->GetName());
        row->UpdateNameWidth();
    }
    UpdateDefaultMarks();
}

void ButtonStyleListWidget::UpdateSelectionMarks()
{
    // Clears the marks over the whole store, not just the listed styles, so that a style outside
    // the list keeps no mark from an earlier selection.
    for (ButtonStyleBase* style : GetStoredStyles()) {
        if (style != nullptr)
            style->SetUsedBySelection(false);
    }
    std::vector<Pattern*> patterns;
    library->CollectAllPatterns(patterns);
    for (Pattern* pattern : patterns) {
        if (pattern == nullptr)
            continue;
        // The two kinds sit in different places: a button is itself a pattern, while a buttonhole
        // is one of the print textures lying on a pattern. For buttons the textures are therefore
        // never searched.
        if (buttonKind) {
            auto* button = dynamic_cast<ButtonHead*>(pattern);
            if (button != nullptr && button->IsSelected() && button->GetHeadStyle() != nullptr)
                button->GetHeadStyle()->SetUsedBySelection(true);
            continue;
        }
        for (PrintTexture* print : pattern->listPrintTexture) {
            auto* hole = dynamic_cast<ButtonHole*>(print);
            if (hole != nullptr && hole->IsSelected() && hole->GetHoleStyle() != nullptr)
                hole->GetHoleStyle()->SetUsedBySelection(true);
        }
    }
}

void ButtonStyleListWidget::UpdateCopyButton()
{
    // Off unless a selected style turns up, so an empty list leaves it off; the first one found
    // settles it.
    copyButton->setEnabled(false);
    for (ButtonStyleBase* style : GetShownStyles()) {
        if (style != nullptr && style->IsSelected()) {
            copyButton->setEnabled(true);
            return;
        }
    }
}

void ButtonStyleListWidget::UpdateDefaultMarks()
{
    const QSize size = ScaleSize(QSize(17, 14));
    for (ButtonStyleItemWidget* row : rows) {
        ButtonStyleBase* style = row->GetStyle();
        if (style == nullptr || style->GetType() != GetTypeCode())
            continue;
        if (style->IsCurrentStyle()) {
            row->checkLabel->setPixmap(
                LoadScaledPixmap(QStringLiteral(":/Quilvanix/Resources/Property/icon_use.svg"), size));
        } else {
            // Replaces the mark left from when this style was the current one.
            QPixmap empty(17, 14);
            empty.fill(Qt::transparent);
            row->checkLabel->setPixmap(empty);
        }
    }
}

void ButtonStyleListWidget::UpdateThumbnails()
{
    for (ButtonStyleItemWidget* row : rows) {
        ButtonStyleBase* style = row->GetStyle();
        // A row whose style has gone away gets null, which clears its old picture.
        row->SetThumbnail(style != nullptr ? style->GetPreviewPixmap() : nullptr);
    }
}

void ButtonStyleListWidget::UpdateThumbnail(ButtonStyleBase* style)
{
    // Rows without a style also give null, so a null argument would match one of them below and
    // then be dereferenced.
    if (style == nullptr)
        return;
    for (ButtonStyleItemWidget* row : rows) {
        if (row->GetStyle() == style)
            row->SetThumbnail(style->GetPreviewPixmap());
    }
}

void ButtonStyleListWidget::UpdateNames()
{
    // Writes the editor's text as well, so a rename in progress loses what has been typed.
    for (ButtonStyleItemWidget* row : rows) {
        if (ButtonStyleBase* style = row->GetStyle()) {
            row->name->setText(style->GetName());
            row->lineEdit_Name->setText(style->GetName());
        }
    }
}

void ButtonStyleListWidget::UpdateName(ButtonStyleBase* style)
{
    if (style == nullptr)
        return;
    for (ButtonStyleItemWidget* row : rows) {
        if (row->GetStyle() != style)
            continue;
        row->name->setText(style->GetName());
        row->lineEdit_Name->setText(style->GetName());
        // The label's room is worked out again because the new name may be longer or shorter than
        // the last.
        row->UpdateNameWidth();
        return;
    }
}

void ButtonStyleListWidget::UpdateNameWidths()
{
    for (ButtonStyleItemWidget* row : rows)
        row->UpdateNameWidth();
}

void ButtonStyleListWidget::UpdateMaximumWidths()
{
    if (parentPage == nullptr)
        return;
    const QMargins page = parentPage->contentsMargins();
    // A page 300 wide with margins of 9 on both sides allows 282. The lower bound of 0 covers a
    // page narrower than its margins, since Qt takes no negative maximum. This comes before the
    // contents are measured because a smaller maximum can shrink the list at once and so change
    // width().
    setMaximumWidth(std::max(0, parentPage->width() - page.left() - page.right()));
    const QMargins contents = scrollAreaWidgetContents->contentsMargins();
    scrollAreaWidgetContents->setMaximumWidth(std::max(0, width() - contents.left() - contents.right()));
}

ButtonStyleBase* ButtonStyleListWidget::GetStyleAt(int index) const
{
    // Tested before the cast: -1, the value for no anchor, would become a huge unsigned index.
    if (index < 0 || index >= GetRowCount())
        return nullptr;
    return rows[static_cast<size_t>(index)]->GetStyle();
}

int ButtonStyleListWidget::GetIndexOfStyle(const ButtonStyleBase* style) const
{
    // Without this, null would match the first row whose style has gone away and return its index
    // as if found.
    if (style == nullptr)
        return -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->GetStyle() == style)
            return static_cast<int>(i);
    }
    return -1;
}

void ButtonStyleListWidget::CollectSelectedStyles(std::vector<ButtonStyleBase*>& out) const
{
    // Appends without clearing, so a caller who wants just the selection passes an empty vector.
    for (ButtonStyleItemWidget* row : rows) {
        ButtonStyleBase* style = row->GetStyle();
        if (style != nullptr && style->IsSelected())
            out.push_back(style);
    }
}

std::vector<ButtonStyleBase*> ButtonStyleListWidget::RefreshAndGetSelectedStyles(std::vector<ButtonStyleBase*>& out,
                                                                                 Element* /*element*/)
{
    RefreshStates();
    CollectSelectedStyles(out);
    // Returns a copy of the whole vector, including whatever the caller had in it before.
    return out;
}

void ButtonStyleListWidget::DeleteSelectedStyles()
{
    // The flags may date from before the last edit of the pattern, and the filter below relies on
    // IsUsed.
    RefreshInUse(library, buttonKind);
    std::vector<ButtonStyleBase*> kept;
    for (ButtonStyleBase* style : GetShownStyles()) {
        // Collects the styles to delete, despite the vector's name. With a default style, a used
        // one and a free one selected, just the free one is taken.
        if (style != nullptr && style->IsListed() && style->IsSelected() && !style->IsDefaultStyle() &&
            !style->IsUsed())
            kept.push_back(style);
    }
    // Every style taken was selected, so the anchor row may be gone.
    if (DeleteButtonStylesWithUndo(buttonKind, kept))
        ResetAnchor();
    Rebuild();
}

void ButtonStyleListWidget::DeleteStyle(ButtonStyleItemWidget* row)
{
    ButtonStyleBase* style = row != nullptr ? row->GetStyle() : nullptr;
    if (style == nullptr)
        return;
    kqAssert(style->IsHeadStyle() == buttonKind, kSource, __LINE__);
    if (style->IsHeadStyle() != buttonKind)
        return;
    // Read before the deletion, because the style's state afterwards is up to the undo step.
    const bool wasSelected = style->IsSelected();
    if (DeleteButtonStylesWithUndo(buttonKind, {style}) && wasSelected)
        ResetAnchor();
    // From here on the row passed in is out of the list, hidden and waiting for deletion, so the
    // caller must not go on using it.
    Rebuild();
}

QAction* ButtonStyleListWidget::RunMenu(QMenu& menu, const QPoint& globalPosition) const
{
    if (menuRunner)
        return menuRunner(menu, globalPosition);
    // The menu runs its own event loop, in which a queued rebuild can fire; the calling row may be
    // gone when this returns.
    return menu.exec(globalPosition);
}

Qt::DropAction ButtonStyleListWidget::RunDrag(QDrag& drag) const
{
    if (dragRunner)
        return dragRunner(drag);
    // Like the menu, the drag blocks while events go on being handled, so the caller must check
    // that its row still exists.
    return drag.exec(Qt::MoveAction);
}

void ButtonStyleListWidget::OnAdd()
{
    const QString path = GetReadOnlyDataPath() + DefaultButtonStylePreset(buttonKind);
    if (!QFileInfo(path).isFile())
        return;
    // Held by the unique_ptr so that each early return, and a refused add, deletes the style that
    // was read.
    std::unique_ptr<ButtonStyleBase> style(ReadButtonStyle(path, buttonKind, false));
    if (style == nullptr || style->IsHeadStyle() != buttonKind)
        return;
    style->SetName(library->MakeNewItemName(GetTypeCode()));
    // Ownership passes on only when the add succeeds; releasing earlier would leak the style on
    // failure.
    if (AddButtonStylesWithUndo(buttonKind, {style.get()}, buttonKind ? tr("Add Button") : tr("Add Buttonhole")))
        style.release();
}

void ButtonStyleListWidget::OnCopy()
{
    std::vector<ButtonStyleBase*> copies;
    if (buttonKind) {
        std::vector<ButtonHeadStyle*> selected;
        library->GetSelectedButtonHeadStyles(selected);
        for (ButtonHeadStyle* style : selected)
            copies.push_back(new ButtonHeadStyle(*style, true));
    } else {
        std::vector<ButtonHoleStyle*> selected;
        library->GetSelectedButtonHoleStyles(selected);
        for (ButtonHoleStyle* style : selected)
            copies.push_back(new ButtonHoleStyle(*style, true));
    }
    if (copies.empty())
        return;
    // Each copy is named before the next, so that the numbers count up.
    for (ButtonStyleBase* copy : copies)
        copy->SetName(library->MakeCopyItemName(GetTypeCode(), copy->GetName()));
    // On success the copies belong to the document and its undo step; on failure nobody took them,
    // so they are deleted here.
    if (!AddButtonStylesWithUndo(buttonKind, copies, buttonKind ? tr("Copy Button") : tr("Copy Buttonhole"))) {
        for (ButtonStyleBase* copy : copies)
            delete copy;
    }
    Rebuild();
}

void ButtonStyleListWidget::OnAssignToNewStyle()
{
    AssignNewButtonStyle(buttonKind);
}

QStringList ButtonStyleListWidget::DroppedLocalFiles(const QMimeData* data, bool& refused)
{
    refused = false;
    if (data == nullptr)
        return {};
    // One URL that is not a local file rejects the whole drop: two style files together with a web
    // link give an empty list and refused set. Null data also gives an empty list, but with
    // refused false.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) {
            refused = true;
            return {};
        }
    }
    QStringList paths = GetDroppedFilePaths(data);
    // Keeps the first of equal paths, so the order of the drop is preserved.
    paths.removeDuplicates();
    return paths;
}

void ButtonStyleListWidget::resizeEvent(QResizeEvent* event)
{
    // The maximum widths come first, because the name labels are fitted to the width the list is
    // left with.
    UpdateMaximumWidths();
    UpdateNameWidths();
    QWidget::resizeEvent(event);
}

void ButtonStyleListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts on the library's word alone, without looking at the dragged data; the files are
    // sorted out in dropEvent.
    if (library->IsDropEnabled())
        event->acceptProposedAction();
}

void ButtonStyleListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (library->IsDropEnabled())
        event->acceptProposedAction();
}

void ButtonStyleListWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (library->IsDropEnabled())
        event->accept();
}

void ButtonStyleListWidget::dropEvent(QDropEvent* event)
{
    if (!library->IsDropEnabled() || library->IsProgressVisible())
        return;
    // Done before the files are examined, so a refused drop clears the selection too.
    library->ClearSelection();
    bool refused = false;
    const QStringList files = DroppedLocalFiles(event->mimeData(), refused);
    if (refused)
        return;
    QStringList kept;
    for (const QString& path : files) {
        // Case does not matter: in a button list "A.BTN" is kept, while "a.bth" is skipped without
        // rejecting the rest.
        if (GetFileExtension(path).toLower() == GetExtension())
            kept << path;
    }
    if (!kept.isEmpty())
        AddButtonStylesFromFiles(buttonKind, kept);
    // Asked for even when no file was kept, and queued so that the rows are replaced after this
    // handler has returned.
    QueueRebuild();
}

} // namespace Quilvane
