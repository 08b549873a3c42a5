/*
 * Shows one favourite as a row and turns mouse, focus and menu events into calls on the browser. A
 * press records the drag, and the release decides between drop, menu, highlight and a delayed
 * rename. A rename swaps the two labels for a text field: StartEditing opens it, TakeEditedName
 * hands the name over and ShowLabelsAgain restores the labels. The flag editing covers that whole
 * span, in which the label pointers are null, so handlers test it before touching them.
 * focusLossHandling is switched off while the row's menu, its question or the wait for a rename
 * may take the focus.
 */
#include "AssetBrowser/FinderListWidgetItem.h"

#include <QAction>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>
#include <QVBoxLayout>

#include "AssetBrowser/FinderInterface.h"
#include "AssetBrowser/FinderLineEdit.h"
#include "Source/Common/ClipboardUtility.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

constexpr int kLineHeight = 1;
constexpr int kFrameHeight = 22;
constexpr int kLabelHeight = 24;
constexpr int kVersionRightMargin = 10;
constexpr int kNameEditMinimumWidth = 162;
// The yes/no question and its yes.
constexpr int kYesNoQuestion = 3;
constexpr int kAnswerYes = 0;

const QString kAssetsVersionPrefix = QStringLiteral("Assets_ver_");

const ColorAndStyleSheet& Theme()
{
    return *ColorAndStyleSheet::GetInstance();
}

QString LineSheet(const char* objectName, const QString& colour)
{
    return QStringLiteral("QLabel#%1 {background-color: %2;}").arg(QLatin1String(objectName), colour);
}

// Clicks are refused while the document's progress panel shows: the
// document is busy loading or saving.
bool ProgressShowing()
{
    // Without a library nothing can be in progress, so the instance is asked for only once it is
    // known to exist.
    return Library::HasInstance() && Library::GetInstance()->IsProgressVisible();
}

} // namespace

FinderListWidgetItem::FinderListWidgetItem(const FavoriteEntry& entry, FinderInterface* finder, int index,
                                           QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , entry(entry)
    , index(index)
    , finder(finder)
{
    // The row filters its own events, so that eventFilter sees a loss of focus before the widget's
    // normal handling does.
    installEventFilter(this);
    setAcceptDrops(true);
    // A click gives the row the focus, so that losing it ends the highlight
    // and the list sees the Delete key.
    setFocusPolicy(Qt::ClickFocus);

    // One start gives one timeout, so a click schedules a single rename.
    editTimer.setSingleShot(true);
    editTimer.setInterval(kRenameDelayMs);
    connect(&editTimer, &QTimer::timeout, this, &FinderListWidgetItem::OnEditTimer);

    const QString base = Theme().bgBase1DepthColor;
    frameColour = base;

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    upperLine = new QLabel(this);
    upperLine->setObjectName(QStringLiteral("ItemOverline"));
    upperLine->setFixedHeight(kLineHeight);
    upperLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    upperLine->setStyleSheet(LineSheet("ItemOverline", base));

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("FavoriteListWidgetItem"));
    frame->setFixedHeight(kFrameHeight);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    frame->setStyleSheet(QStringLiteral("QFrame#FavoriteListWidgetItem {background-color: %1;}").arg(base));

    lowerLine = new QLabel(this);
    lowerLine->setObjectName(QStringLiteral("ItemUnderline"));
    lowerLine->setFixedHeight(kLineHeight);
    lowerLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lowerLine->setStyleSheet(LineSheet("ItemUnderline", base));

    layout->addWidget(upperLine);
    layout->addWidget(frame);
    layout->addWidget(lowerLine);

    frameLayout = new QHBoxLayout(frame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The labels go into frameLayout, which therefore has to exist by now, and RegisterLooks below
    // needs the labels.
    BuildLabels();

    contextMenu = new QMenu(this);
    deleteAction = contextMenu->addAction(tr("Delete"));
    deleteAction->setObjectName(QStringLiteral("PopUpDeleteAction"));
    renameAction = contextMenu->addAction(tr("Rename"));
    renameAction->setObjectName(QStringLiteral("PopUpRenameAction"));
    contextMenu->addSeparator();
    copyAction = contextMenu->addAction(tr("Copy the path"));
    copyAction->setObjectName(QStringLiteral("PopUpAction"));
    connect(deleteAction, &QAction::triggered, this, &FinderListWidgetItem::OnPopUpDeleteActionClicked);
    connect(renameAction, &QAction::triggered, this, &FinderListWidgetItem::OnPopUpRenameActionClicked);
    connect(copyAction, &QAction::triggered, this, &FinderListWidgetItem::OnPopUpCopyActionClicked);
    connect(contextMenu, &QMenu::aboutToShow, this, &FinderListWidgetItem::OnContextMenuShow);
    connect(contextMenu, &QMenu::aboutToHide, this, &FinderListWidgetItem::OnContextMenuHide);

    RegisterLooks();
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

FinderListWidgetItem::~FinderListWidgetItem()
{
    removeEventFilter(this);
    editTimer.stop();
    // The menu and the field go with the QWidget part, after this class's
    // part: their signals must not reach it then.
    QObject::disconnect(contextMenu, nullptr, this, nullptr);
    // A rename may still be open here. The field reports its end through the owner pointer and its
    // keys through a signal, so both ties have to be cut.
    if (nameLineEdit != nullptr) {
        nameLineEdit->SetOwner(nullptr);
        QObject::disconnect(nameLineEdit, nullptr, this, nullptr);
    }
}

// Runs at construction and again after each rename. The object names must match the selectors of
// the sheet in RegisterLooks, or the labels lose their colours.
void FinderListWidgetItem::BuildLabels()
{
    nameLabel = new QLabel(entry.name, frame);
    nameLabel->setObjectName(QStringLiteral("FavoriteNameLabel"));
    nameLabel->setFixedHeight(kLabelHeight);

    versionLabel = new QLabel(frame);
    versionLabel->setObjectName(QStringLiteral("FavoriteAssetVersionLabel"));
    versionLabel->setFixedHeight(kLabelHeight);
    versionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    versionLabel->setContentsMargins(0, 0, kVersionRightMargin, 0);

    frameLayout->addWidget(nameLabel);
    // The version takes the rest of the row, so that it shows at the right.
    frameLayout->addWidget(versionLabel, 1);
    // After a rename the row is already on screen, and Qt does not show a new child of a visible
    // parent by itself when it is created.
    nameLabel->show();
    versionLabel->show();
}

// Registers one filled sheet for each look on both labels, six looks and so twelve entries. This
// has to be repeated whenever BuildLabels has made new labels, since the entries belong to the
// widgets. SetLook later chooses among them by key alone.
void FinderListWidgetItem::RegisterLooks()
{
    const ColorAndStyleSheet& theme = Theme();
    const QString sheet =
        QStringLiteral("QLabel#FavoriteNameLabel, QLabel#FavoriteAssetVersionLabel, "
                       "QLineEdit#FavoriteNameLineEdit {background-color : %1; font: %2; color: %3;}");
    // The colours are held by reference into the theme object, which outlives this table.
    const struct {
        int key;
        const QString& background;
        const QString& text;
    } looks[] = {
        {LookPlain, theme.bgBase1DepthColor, theme.fontListNormalColor},
        {LookCurrent, theme.bgBase1DepthColor, theme.fontMenuSelectedColor},
        {LookHighlightedCurrent, theme.highlightListColor, theme.fontMenuSelectedColor},
        {LookHighlighted, theme.highlightListColor, theme.fontListSelectedColor},
        {LookHoveredCurrent, theme.bgListHoverColor, theme.fontMenuSelectedColor},
        {LookHovered, theme.bgListHoverColor, theme.fontListSelectedColor},
    };
    for (const auto& look : looks) {
        const QString filled = sheet.arg(look.background, theme.fontSizeNormalPx, look.text);
        RegisterStyleSheet(nameLabel, look.key, filled, false);
        RegisterStyleSheet(versionLabel, look.key, filled, false);
    }
}

void FinderListWidgetItem::SetLook(const QString& colour, int key)
{
    // The colour is remembered because a darkened drop line takes it. The lines themselves are not
    // repainted here; that waits for the next SetUpperLine or SetLowerLine.
    frameColour = colour;
    frame->setStyleSheet(QStringLiteral("QFrame#FavoriteListWidgetItem {background-color : %1;}").arg(colour));
    ReapplyStyleSheets(key);
}

void FinderListWidgetItem::SetRestingLook()
{
    SetLook(Theme().bgBase1DepthColor, current ? LookCurrent : LookPlain);
}

void FinderListWidgetItem::SetCurrentLook()
{
    current = true;
    SetLook(Theme().bgBase1DepthColor, LookCurrent);
}

void FinderListWidgetItem::ClearCurrentLook()
{
    if (editing)
        FinishEditing(false);
    current = false;
    SetLook(Theme().bgBase1DepthColor, LookPlain);
}

void FinderListWidgetItem::SetHighlightedLook()
{
    highlighted = true;
    SetLook(Theme().highlightListColor, current ? LookHighlightedCurrent : LookHighlighted);
}

void FinderListWidgetItem::ClearHighlightedLook()
{
    // The rename's end highlights again, so it comes first.
    if (editing)
        FinishEditing(false);
    // A rename that ended with a lost focus shows its labels later: not
    // highlighted then.
    highlightAfterEdit = false;
    highlighted = false;
    // The resting look comes before the lines: it sets frameColour back to the base colour, which
    // the two calls below then paint. The other order would leave the lines in the highlight
    // colour.
    SetRestingLook();
    SetUpperLine(false);
    SetLowerLine(false);
}

// Each of the two line methods restyles both lines, so the last call wins: SetUpperLine(true)
// followed by SetLowerLine(false) leaves neither lit.
void FinderListWidgetItem::SetUpperLine(bool lit)
{
    upperLine->setStyleSheet(LineSheet("ItemOverline", lit ? Theme().highlightListColor : frameColour));
    lowerLine->setStyleSheet(LineSheet("ItemUnderline", frameColour));
}

void FinderListWidgetItem::SetLowerLine(bool lit)
{
    lowerLine->setStyleSheet(LineSheet("ItemUnderline", lit ? Theme().highlightListColor : frameColour));
    upperLine->setStyleSheet(LineSheet("ItemOverline", frameColour));
}

void FinderListWidgetItem::ClearVersionLabel()
{
    if (!editing && versionLabel != nullptr)
        versionLabel->clear();
}

QString FinderListWidgetItem::AssetVersionText(const QString& path)
{
    QString version;
    // A later match overwrites an earlier one, so the innermost folder decides:
    // "D:/Assets_ver_1/Assets_ver_2/Rocks" gives " 2". Only forward slashes separate sections, and
    // the prefix is matched with its case.
    for (const QString& section : path.split(QLatin1Char('/')))
        if (section.startsWith(kAssetsVersionPrefix))
            version = section.mid(kAssetsVersionPrefix.size());
    return QStringLiteral(" %1").arg(version);
}

void FinderListWidgetItem::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (editing)
        return;
    // The browser clears the version labels before this row sets its own; in the other order the
    // new text could be wiped at once.
    if (finder != nullptr)
        finder->ClearFavoriteVersionLabels();
    versionLabel->setText(AssetVersionText(entry.path));
    // A highlighted row keeps its colours under the mouse, and leaveEvent makes the same
    // exception, so that hovering never hides the highlight.
    if (!highlighted)
        SetLook(Theme().bgBase1DepthColor, current ? LookHoveredCurrent : LookHovered);
}

void FinderListWidgetItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (editing)
        return;
    versionLabel->clear();
    if (!highlighted)
        SetRestingLook();
}

void FinderListWidgetItem::mousePressEvent(QMouseEvent* event)
{
    // The press only notes which favourite a drag would move. What the click means is settled on
    // release, when it is known whether a drop took place.
    if (finder != nullptr)
        finder->SetDraggedFavorite(index);
    event->accept();
}

void FinderListWidgetItem::mouseMoveEvent(QMouseEvent* event)
{
    if (finder != nullptr) {
        // Qt keeps sending the moves to the row that took the press, even with the pointer over
        // another row. Global coordinates let the browser work out which row lies there.
        const QPoint global = event->globalPosition().toPoint();
        finder->HoverFavoritesAt(global.x(), global.y());
    }
    event->accept();
}

void FinderListWidgetItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A rename the click before had scheduled is off, and so is its
    // suspension of the focus-loss handling, which only the rename would end.
    if (editTimer.isActive()) {
        editTimer.stop();
        focusLossHandling = true;
    }
    // Qt sends a second release after the double click. This flag makes mouseReleaseEvent swallow
    // it, so that it does not count as another single click.
    doubleClicked = true;
    event->accept();
    if (event->button() == Qt::LeftButton && !ProgressShowing() && finder != nullptr)
        finder->SelectFavorite(index, entry);
}

void FinderListWidgetItem::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton && finder != nullptr) {
        const QPoint global = event->globalPosition().toPoint();
        // A drag moved a favourite: the browser rebuilds the list, this row
        // included, so nothing of it is touched after.
        if (finder->DropFavoriteAt(global.x(), global.y()))
            return;
    }
    // The drop above is offered to the browser even while the progress panel shows; only the
    // click's own actions stop here.
    if (ProgressShowing())
        return;
    if (button == Qt::RightButton) {
        ApplyScaledMenuStyle(contextMenu);
        // popup returns at once instead of waiting for a choice. The highlight and the focus
        // suspension follow from the menu's aboutToShow and aboutToHide signals.
        contextMenu->popup(QCursor::pos());
        return;
    }
    if (button != Qt::LeftButton) {
        armed = false;
        return;
    }
    if (doubleClicked) {
        doubleClicked = false;
        return;
    }
    // Renaming takes two separate clicks. The first release finds the row not armed, arms and
    // highlights it; the second finds both set, disarms it and starts the 500 ms wait. A highlight
    // that came from the context menu does not arm the row, so a left click after it only arms.
    if (armed && highlighted && !editing) {
        armed = false;
        // The rename field takes the focus; that loss must not end the
        // highlight in the meantime.
        focusLossHandling = false;
        editTimer.start();
        return;
    }
    armed = true;
    if (finder != nullptr)
        finder->HighlightFavorite(index);
}

// Favourites are moved by the press, move and release handlers above, so these overrides leave
// Qt's own drag events without effect.
void FinderListWidgetItem::dragEnterEvent(QDragEnterEvent*) {}
void FinderListWidgetItem::dragMoveEvent(QDragMoveEvent*) {}
void FinderListWidgetItem::dragLeaveEvent(QDragLeaveEvent*) {}

bool FinderListWidgetItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::FocusOut && !editing && focusLossHandling) {
        if (highlighted && finder != nullptr)
            finder->UnhighlightFavorite(index);
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FinderListWidgetItem::OnEditTimer()
{
    editTimer.stop();
    // The context menu may have opened the rename while the timer ran; a second StartEditing would
    // work on labels that are already null.
    if (editing)
        return;
    // The suspension can end before the field takes the focus, because StartEditing sets editing
    // first and the filter tests that flag too.
    focusLossHandling = true;
    StartEditing();
}

void FinderListWidgetItem::OnPopUpRenameActionClicked()
{
    if (!editing)
        StartEditing();
}

void FinderListWidgetItem::StartEditing()
{
    editing = true;
    for (QLabel* label : {nameLabel, versionLabel}) {
        frameLayout->removeWidget(label);
        // The label's registered sheets are withdrawn while it still exists, under the same keys 0
        // to 5 that RegisterLooks used. deleteLater frees the widget only back in the event loop,
        // so the pointers are set to null below at once.
        RemoveScaledValues(label, LookCount, ScaledKeyedStyleSheetStore);
        label->hide();
        label->deleteLater();
    }
    nameLabel = nullptr;
    versionLabel = nullptr;

    nameLineEdit = new FinderLineEdit();
    nameLineEdit->setParent(frame);
    nameLineEdit->SetOwner(this);
    nameLineEdit->setObjectName(QStringLiteral("FavoriteNameLineEdit"));
    nameLineEdit->setText(entry.name);
    nameLineEdit->setMinimumWidth(kNameEditMinimumWidth);
    nameLineEdit->setFixedHeight(kLabelHeight);
    nameLineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SetScaledStyleSheet(nameLineEdit, QStringLiteral("font-size: %1;").arg(Theme().fontSizeNormalPx));
    // Kept to recognise an untouched field: OnFileNameEditKeyPressed clears the text only while it
    // still equals this name.
    nameAtEditStart = entry.name;

    frameLayout->addWidget(nameLineEdit);
    nameLineEdit->show();
    nameLineEdit->setFocus(Qt::OtherFocusReason);
    nameLineEdit->selectAll();
    connect(nameLineEdit, &FinderLineEdit::keypressed, this, &FinderListWidgetItem::OnFileNameEditKeyPressed);
}

void FinderListWidgetItem::OnFileNameEditKeyPressed()
{
    // The first key starts the name afresh, whatever key it is.
    if (nameLineEdit == nullptr || nameLineEdit->text() != nameAtEditStart)
        return;
    // The field emits keypressed before it applies the key, so with "Rocks" in the field a first
    // "T" leaves just "T". Emptying nameAtEditStart as well makes the next key find "T" different
    // from it and keep the text. A field left empty does not lose the name, since TakeEditedName
    // ignores empty text.
    nameLineEdit->clear();
    nameAtEditStart.clear();
    nameLineEdit->setFocus(Qt::OtherFocusReason);
}

void FinderListWidgetItem::OnEditFinished(bool focusLost)
{
    // TakeEditedName sets the pointer to null, so a second report for the same rename ends here.
    if (nameLineEdit == nullptr)
        return;
    if (!focusLost) {
        // After Return the row keeps the focus, so that the list still
        // sees its keys.
        FinishEditing(true);
        return;
    }
    // A loss of focus arrives while Qt moves the focus, possibly as the
    // window closes: widgets made or hidden now would upset that move. The
    // name is stored at once, the field gives way to the labels after.
    FinderLineEdit* editor = TakeEditedName();
    highlightAfterEdit = true;
    // The row is the context object, so Qt drops the call if the row is destroyed first.
    // highlightAfterEdit is read when the call runs, not now, which lets ClearHighlightedLook
    // still cancel the highlight in between.
    QMetaObject::invokeMethod(
        this, [this, editor] { ShowLabelsAgain(editor, highlightAfterEdit); }, Qt::QueuedConnection);
}

FinderLineEdit* FinderListWidgetItem::TakeEditedName()
{
    FinderLineEdit* editor = nameLineEdit;
    // The pointer goes before the browser is called below: if that call leads back to
    // FinishEditing or OnEditFinished, they see null and return. The field itself lives on until
    // ShowLabelsAgain.
    nameLineEdit = nullptr;
    const QString text = editor->text();
    if (!text.isEmpty())
        entry.name = text;
    // The field's own loss of focus must not come back here.
    editor->SetOwner(nullptr);
    QObject::disconnect(editor, nullptr, this, nullptr);
    // The browser gets the entry even when an empty field left the name unchanged.
    if (finder != nullptr)
        finder->ReplaceFavorite(index, entry);
    return editor;
}

void FinderListWidgetItem::ShowLabelsAgain(FinderLineEdit* editor, bool highlight)
{
    frameLayout->removeWidget(editor);
    RemoveScaledValues(editor, 0, ScaledStyleSheetStore);
    editor->hide();
    // The field may still be inside its own event filter, which is where Return is reported from,
    // so it must not be deleted on the spot.
    editor->deleteLater();
    editing = false;
    // The same order as in the constructor: labels, then their sheets, then the look that picks
    // one of them.
    BuildLabels();
    RegisterLooks();
    if (highlight)
        SetHighlightedLook();
    else
        SetRestingLook();
}

void FinderListWidgetItem::FinishEditing(bool keepFocus)
{
    if (nameLineEdit == nullptr)
        return;
    // Read before the name is handed over, because the browser's code runs in that call and the
    // field is hidden after it.
    const bool editorFocused = nameLineEdit->hasFocus();
    FinderLineEdit* editor = TakeEditedName();
    // The row takes the focus while the field is still visible, since hiding a focused widget
    // makes Qt pass the focus on elsewhere. The field's loss of focus reports nothing now, its
    // owner being null already. A rename ended by clearing the look passes false and leaves the
    // focus alone.
    if (keepFocus && editorFocused)
        setFocus(Qt::OtherFocusReason);
    ShowLabelsAgain(editor, true);
}

void FinderListWidgetItem::DeleteRequest()
{
    // The Delete key belongs to the text while a name is being edited, so no question is asked
    // then.
    if (editing)
        return;
    // The question takes the focus; the row stays highlighted meanwhile.
    focusLossHandling = false;
    const int answer = ShowTypedMessageBox(tr("Do you want to delete favorites?"), kYesNoQuestion);
    // Focus handling is back on before the browser is asked to delete, so a "no" leaves the row
    // just as it was before the question.
    focusLossHandling = true;
    if (answer == kAnswerYes && finder != nullptr)
        finder->DeleteFavoriteLater(index);
}

void FinderListWidgetItem::OnPopUpDeleteActionClicked()
{
    DeleteRequest();
}

void FinderListWidgetItem::OnPopUpCopyActionClicked()
{
    // replace changes the string in place, so it works on a copy and the entry keeps its forward
    // slashes. "D:/Lib/Rocks" reaches the clipboard with backslashes, as Windows writes paths.
    CopyTextToClipboard(QString(entry.path).replace(QLatin1Char('/'), QLatin1Char('\\')));
}

void FinderListWidgetItem::OnContextMenuShow()
{
    // Switched off before the highlight, as the menu takes the focus from the row and that loss
    // would remove the highlight again.
    focusLossHandling = false;
    if (finder != nullptr)
        finder->HighlightFavorite(index);
}

void FinderListWidgetItem::OnContextMenuHide()
{
    // Runs whether or not an action was chosen. DeleteRequest switches the handling off again for
    // its own question.
    focusLossHandling = true;
}

} // namespace Quilvane
