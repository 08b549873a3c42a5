/*
 * Shows one fabric as a row of the fabric list and turns clicks, renames, drags, drops and menu
 * choices on it into library edits, most of them with an undo record. A press takes a snapshot of
 * the selection; on release the event filter may use it to start a rename, otherwise Click changes
 * the selection. A drop goes either to reordering or to loading a file. Several of these steps can
 * rebuild the list and retire the very row that is running them, so handlers test the retired
 * flag, watch the row through a QPointer, or copy what they still need into locals first.
 */
#include "Dialog/FabricItemWidget.h"

#include <algorithm>
#include <cstdlib>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include "Dialog/FabricListWidget.h"
#include "FileDialog/FileDialogUtility.h"
#include "GuiLog.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SettingsUtility.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/GuiBase/ViewDrops.h"
#include "Source/Ingredient/Element/ElementType.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricListEdits.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/UnRe/UnReEditNameInObjectBrowser.h"
#include "Source/PatternEditor/UnRe/UnReFabricList.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UnReSetMaterialParameter.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/FabricItemWidget";
// A press and a release this close together (in both directions) are a
// click, not the start of a drag.
constexpr int kClickSlop = 2;
constexpr unsigned int kFaces[] = {kFaceFront, kFaceBack, kFaceSide};

QString Tr(const char* text)
{
    return QCoreApplication::translate("FabricItemWidget", text);
}

// The format name of a row drag. MakeDragData writes under it and DropReorder looks for it, so
// both must take it from here.
QString DragFormat()
{
    return QString::number(ELEMENT_FABRIC);
}

// The result holds plain pointers that own nothing, so it is good only while the fabrics are kept
// alive elsewhere. Empty entries are left out.
std::vector<Element*> ElementsOf(const FabricLibrary& fabrics)
{
    std::vector<Element*> elements;
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        if (fabric)
            elements.push_back(fabric.get());
    }
    return elements;
}

// The face materials of the fabrics (each once; a face without a material
// of its own shows the front's) and copies of them as they are now.
void CollectFaceMaterials(const FabricLibrary& fabrics, std::vector<Material*>& materials,
                          std::vector<std::unique_ptr<Material>>& copies)
{
    for (const std::shared_ptr<Fabric>& fabric : fabrics) {
        if (!fabric)
            continue;
        for (unsigned int face : kFaces) {
            Material* material = fabric->GetFaceMaterial(face);
            // The search keeps a shared material from being listed twice. A fabric whose back and
            // side show the front's material adds one entry, a fabric with three materials of its
            // own adds three.
            if (material == nullptr || std::find(materials.begin(), materials.end(), material) != materials.end())
                continue;
            auto copy = std::make_unique<Material>();
            copy->CopyFrom(*material);
            // Both lists grow together: copies[i] is the earlier state of materials[i], and the
            // undo record is given the two as a pair.
            materials.push_back(material);
            copies.push_back(std::move(copy));
        }
    }
}

// Builds one sheet that names both labels, so the same text can be set on either and each label
// takes the rule with its own object name.
QString MarkSheet(FabricItemWidget::InsertionMark mark)
{
    const QString colour = ColorAndStyleSheet::GetInstance()->highlightListColor;
    switch (mark) {
    case FabricItemWidget::InsertionMark::Above:
        return QStringLiteral("QLabel#topLabel {background-color: %1;}QLabel#bottomLabel {background-color: none;}")
            .arg(colour);
    case FabricItemWidget::InsertionMark::Below:
        return QStringLiteral("QLabel#topLabel {background-color: none;}QLabel#bottomLabel {background-color: %1;}")
            .arg(colour);
    case FabricItemWidget::InsertionMark::None: break;
    }
    return QStringLiteral("QLabel#topLabel {background-color: none;}QLabel#bottomLabel {background-color: none;}");
}

} // namespace

FabricItemWidget::FabricItemWidget(QWidget* listWidget, const DialogContext& given,
                                   const std::shared_ptr<Fabric>& shown)
    : QWidget(nullptr)
    , KqResizingWidgetInterface(this)
{
    setupUi(this);
    checkLabel->setScaledContents(true);
    textureImage->setScaledContents(true);
    textureImage->setStyleSheet(QStringLiteral("QLabel#textureImage {background: transparent;}"));
    setAcceptDrops(true);
    list = listWidget;
    context = given;
    library = given.library;
    mainWindow = given.mainFrame;
    fabric = shown;
    // The count before this row joins the list is the position it gets when it is appended. Click
    // compares this index with the list's anchor for range selection.
    if (FabricListWidget* owner = List())
        index = owner->GetItemCount();
    if (fabric) {
        const QPixmap thumbnail = QPixmap::fromImage(fabric->GetPreviewPixmap());
        SetThumbnail(&thumbnail);
        fabricName->setText(fabric->GetFabricName());
        lineEdit_FabricName->setText(fabric->GetFabricName());
    }
    UpdateNameWidth();
    toolButtonDelete->hide();
    ConnectSignals();
    fabricName->show();
    lineEdit_FabricName->hide();
    // The label and the editor get their events before the row does, so a filter is needed to
    // start a rename on a click and to cancel it on Escape.
    fabricName->installEventFilter(this);
    lineEdit_FabricName->installEventFilter(this);
    ApplyStyles();
}

FabricItemWidget::~FabricItemWidget()
{
    fabric.reset();
    snapshot.clear();
}

// The list is kept as a plain widget. The cast gives null when there is none or it is of another
// class, so callers test the result.
FabricListWidget* FabricItemWidget::List() const
{
    return qobject_cast<FabricListWidget*>(list);
}

// The library's stack comes first and the context's is the fallback. The result can still be null.
UndoStackHolder* FabricItemWidget::UndoStack() const
{
    UndoStackHolder* stack = library != nullptr ? library->GetUndoStackHolder() : nullptr;
    return stack != nullptr ? stack : context.undoStack;
}

// Without a stack the record is destroyed here: the edit stands but cannot be undone.
void FabricItemWidget::PushUndo(std::unique_ptr<UnReFunction> record) const
{
    if (UndoStackHolder* stack = UndoStack())
        stack->AddUndo(std::move(record));
}

FabricLibrary FabricItemWidget::SelectedListedFabrics() const
{
    FabricLibrary selected;
    if (library != nullptr)
        library->CollectSelectedListedFabrics(selected);
    return selected;
}

void FabricItemWidget::ApplyStyles()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // One template for all looks: %1 is the background, %2 the text colour and %3 the font, so the
    // looks differ only in their two colours.
    const QString sheet = QStringLiteral(
        "QFrame#frame_Fabric, QLabel#fabricName, QPushButton, QWidget#widget, QWidget#widget_2, QWidget#widget_3, "
        "QLabel#checkLabel {background: %1; color: %2; font: %3; border: none;}");
    const QString& font = theme->fontSizePx;
    // The table keeps references to the theme's strings and is used only within this call, while
    // the theme object exists.
    const struct {
        int key;
        const QString& background;
        const QString& text;
    } looks[] = {
        {kStyleInUse, theme->bgBase1DepthColor, theme->fontListNormalColor},
        {kStyleInUseOnSelection, theme->bgBase1DepthColor, theme->highlightGroupColor},
        {kStyleInUseSelected, theme->highlightListColor, theme->fontListSelectedColor},
        {kStyleUnused, theme->bgBase1DepthColor, theme->fontListDisabledColor},
        {kStyleUnusedSelected, theme->highlightListColor, theme->highlightGroupColor},
        {kStyleHoverSelected, theme->highlightListColor, theme->highlightGroupColor},
        {kStyleHoverUnselected, theme->bgListHoverColor, theme->highlightGroupColor},
    };
    for (const auto& look : looks)
        RegisterStyleSheet(this, look.key, sheet.arg(look.background, look.text, font), look.key == kStyleUnused);

    SetScaledStyleSheet(
        lineEdit_FabricName,
        QStringLiteral("QLineEdit {background: %1;font-size:%2;}").arg(QStringLiteral("#282828"), font));
    SetScaledStyleSheet(line, QStringLiteral("QFrame {background-image: url(%1); background-repeat: repeat-x; "
                                             "border: none;}")
                                  .arg(theme->lineImagePath));

    QIcon deleteIcon(QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_del_none.svg"));
    // One highlighted image serves two icon modes: Active, which Qt uses under the mouse, and
    // Selected.
    const QString deleteOver = QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_del_over.svg");
    deleteIcon.addFile(deleteOver, QSize(), QIcon::Active);
    deleteIcon.addFile(deleteOver, QSize(), QIcon::Selected);
    toolButtonDelete->setIcon(deleteIcon);
    QIcon assignIcon(QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_assign_none.svg"));
    const QString assignOver = QStringLiteral(":/Quilvanix/Resources/Property/btn_icon_assign_over.svg");
    assignIcon.addFile(assignOver, QSize(), QIcon::Active);
    assignIcon.addFile(assignOver, QSize(), QIcon::Selected);
    toolButtonAssign->setIcon(assignIcon);
    SetInsertionMark(InsertionMark::None);
}

void FabricItemWidget::ConnectSignals()
{
    // UniqueConnection makes a repeated call harmless: a slot that is already connected is not
    // connected twice. Qt supports this only for member functions, so a lambda here would lose the
    // protection.
    connect(toolButtonDelete, &QToolButton::clicked, this, &FabricItemWidget::OnDeleteFabric, Qt::UniqueConnection);
    connect(toolButtonAssign, &QToolButton::clicked, this, &FabricItemWidget::OnAssignFabric, Qt::UniqueConnection);
    connect(lineEdit_FabricName, &CustomLineEditForName::SignalForEditingFinished, this,
            &FabricItemWidget::OnEditingFinished, Qt::UniqueConnection);
}

void FabricItemWidget::DisconnectSignals()
{
    disconnect(toolButtonDelete, &QToolButton::clicked, this, &FabricItemWidget::OnDeleteFabric);
    disconnect(toolButtonAssign, &QToolButton::clicked, this, &FabricItemWidget::OnAssignFabric);
    disconnect(lineEdit_FabricName, &CustomLineEditForName::SignalForEditingFinished, this,
               &FabricItemWidget::OnEditingFinished);
}

// deleteLater waits for the event loop, so the row can still receive events after this call. The
// flag makes its handlers return early until then.
void FabricItemWidget::Retire()
{
    retired = true;
    deleteLater();
}

void FabricItemWidget::SetThumbnail(const QPixmap* pixmap)
{
    if (retired)
        return;
    // A null pointer clears the image instead of keeping the old one.
    textureImage->setPixmap(pixmap != nullptr ? *pixmap : QPixmap());
}

void FabricItemWidget::SetEditMode(bool edit)
{
    // Starts from the fabric's present name, so text left over from an earlier edit does not come
    // back.
    if (edit && fabric)
        lineEdit_FabricName->setText(fabric->GetFabricName());
    editing = edit;
    fabricName->setVisible(!edit);
    lineEdit_FabricName->setVisible(edit);
    if (edit) {
        lineEdit_FabricName->selectAll();
        lineEdit_FabricName->setFocus(Qt::OtherFocusReason);
    }
}

// The old name goes back into the editor before it is hidden. Hiding can report the end of
// editing, and OnEditingFinished then finds the text equal to the name and renames nothing.
void FabricItemWidget::CancelRename()
{
    if (fabric)
        lineEdit_FabricName->setText(fabric->GetFabricName());
    SetEditMode(false);
}

// Gives the name what is left of the list's width after the fixed parts. With a list of 300, an
// image of 40, a button area of 50, spacers of 6 and 6 and margins of 4 and 4, the name may take
// 190.
void FabricItemWidget::UpdateNameWidth()
{
    if (retired || list == nullptr)
        return;
    const QMargins margins = horizontalLayout->contentsMargins();
    const int width = list->width() - textureImage->width() - widget->width() - horizontalSpacer_2->sizeHint().width() -
                      horizontalSpacer_3->sizeHint().width() - margins.left() - margins.right();
    // A list narrower than the fixed parts would give a negative width, which Qt does not accept
    // as a maximum, so it is held at 0.
    fabricName->setMaximumWidth(std::max(0, width));
}

// Keeps plain pointers to the selected elements, meant for the current press and release and not
// for longer. Records without an element are skipped.
void FabricItemWidget::CaptureSelection()
{
    snapshot.clear();
    if (library == nullptr)
        return;
    std::vector<SelectedElement> selection;
    library->CollectSelectedElements(selection);
    for (const SelectedElement& record : selection) {
        if (Element* element = record.GetElement())
            snapshot.push_back(element);
    }
}

// Carries the fabric's library index as decimal text, or -1 for a row without a fabric. The caller
// owns the result until it hands it to a QDrag.
QMimeData* FabricItemWidget::MakeDragData() const
{
    auto* data = new QMimeData();
    const int position = fabric ? fabric->GetIndexInLibrary() : -1;
    data->setData(DragFormat(), QByteArray::number(position));
    return data;
}

void FabricItemWidget::ShowSelectedFabrics() const
{
    // The temporary library lives until the call ends and so keeps the fabrics behind the plain
    // pointers alive.
    if (mainWindow != nullptr)
        mainWindow->ShowProperties(ElementsOf(SelectedListedFabrics()));
}

// --- Clicks. ---

void FabricItemWidget::mousePressEvent(QMouseEvent* event)
{
    if (retired || !fabric || List() == nullptr || library == nullptr)
        return;
    // The state before the click, which eventFilter needs on release to tell whether this fabric
    // was already the only selected element.
    CaptureSelection();
    pressX = event->position().x();
    pressY = event->position().y();
    pressed = true;
}

void FabricItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (retired || !pressed || !fabric || List() == nullptr || library == nullptr ||
        library->GetPatternEditor() == nullptr)
        return;
    // Taken again because Click looks through it for elements that are not fabrics, and the
    // selection may have changed since the press.
    CaptureSelection();
    const Qt::MouseButton button = event->button();
    // The click comes before the menu, so the menu's actions work on the selection the user sees.
    // In placement mode a right click selects but opens no menu.
    Click(button, event->modifiers());
    if (button == Qt::RightButton && !library->IsPlacementOnFabricMode())
        ShowContextMenu(event->globalPosition().toPoint());
}

void FabricItemWidget::Click(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    FabricListWidget* owner = List();
    if (retired || !fabric || owner == nullptr || library == nullptr ||
        (button != Qt::LeftButton && button != Qt::RightButton))
        return;

    // Read before the first change below, as the old state for the undo record.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    const int anchor = owner->GetAnchor();
    // Fabrics are selected among themselves: anything else goes first.
    if (std::any_of(snapshot.begin(), snapshot.end(),
                    [](const Element* element) { return element->GetType() != ELEMENT_FABRIC; }))
        library->ClearSelection();

    // The modifiers are compared as a whole, so Ctrl and Shift held together match neither and
    // count as a plain click.
    const bool shift = modifiers == Qt::ShiftModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    // A right click on a fabric that is already selected keeps a multiple selection, so the menu
    // can act on all of it.
    if (!shift && !ctrl && (button == Qt::LeftButton || !fabric->IsSelected()))
        library->ClearSelection();

    // Selects the rows between the anchor and this one and deselects the others. With the anchor
    // at 5 and a click on row 2, rows 2 to 5 end up selected. Without an anchor, Shift falls to
    // the last branch and adds this row to the selection.
    if (shift && anchor >= 0) {
        const int low = std::min(anchor, index);
        const int high = std::max(anchor, index);
        const std::vector<FabricItemWidget*>& rows = owner->GetItems();
        for (int position = 0; position < static_cast<int>(rows.size()); ++position) {
            const std::shared_ptr<Fabric>& rowFabric = rows[static_cast<size_t>(position)]->GetFabric();
            if (!rowFabric)
                continue;
            if (position < low || position > high)
                rowFabric->Deselect();
            else if (!rowFabric->IsSelected())
                rowFabric->SelectUnlessLinkedSelected();
        }
        // Comes after the loop so that the clicked fabric, not the last row of the range, becomes
        // the current one.
        SelectAsCurrentFabric(*fabric);
    } else if (ctrl) {
        if (fabric->IsSelected())
            fabric->Deselect();
        else
            SelectAsCurrentFabric(*fabric);
    } else {
        SelectAsCurrentFabric(*fabric);
    }
    // A Ctrl click that deselects the row leaves the anchor where it was.
    if (fabric->IsSelected())
        owner->SetAnchor(index);

    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    // What the main frame refreshes may rebuild the list and retire this row.
    QPointer<FabricItemWidget> self(this);
    owner->RefreshItemStates();
    if (mainWindow != nullptr)
        mainWindow->RefreshColorwayList();
    // Clicking the row that is already the only selected one changes nothing and must not add an
    // empty undo step.
    if (!IsSameSelection(before, after)) {
        auto record = std::make_unique<UnReSelection>(library->GetPatternEditor(), before, after);
        record->SetRefreshColorwayList(true);
        PushUndo(std::move(record));
    }
    // Both tests are needed: a retired row still exists until the event loop deletes it, while a
    // deleted one must not be touched at all.
    if (self.isNull() || retired)
        return;
    if (library->IsPlacementOnFabricMode() && fabric->HasTexturedPatternUse() && mainWindow != nullptr)
        mainWindow->SelectPlacementFabric(fabric);
    if (mainWindow != nullptr)
        library->RedrawViews();
    ShowSelectedFabrics();
}

bool FabricItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (retired)
        return QWidget::eventFilter(watched, event);
    if (watched == fabricName && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // Only these three keys block a rename; other flags, such as the keypad one, are masked
        // out.
        const Qt::KeyboardModifiers held =
            release->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        // A snapshot of one element, with this fabric selected, means it was the only selection
        // before the press. So the first click on a name selects the row and a second one opens
        // the editor. Returning true keeps the release from reaching the row and running Click.
        if (release->button() == Qt::LeftButton && held == Qt::NoModifier && snapshot.size() == 1 && fabric &&
            fabric->IsSelected()) {
            SetEditMode(true);
            return true;
        }
    } else if (watched == lineEdit_FabricName && event->type() == QEvent::KeyPress) {
        // Escape is consumed here, so it does not go on to a parent that might close on it.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            CancelRename();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FabricItemWidget::OnEditingFinished()
{
    // Hiding the editor moves the focus, which reports the end once more.
    if (retired || finishingEdit || library == nullptr)
        return;
    // The flag makes the nested report that comes from hiding the editor return at once, so one
    // edit gives one rename.
    finishingEdit = true;
    SetEditMode(false);
    finishingEdit = false;
    if (!fabric)
        return;
    const QString oldName = fabric->GetFabricName();
    const QString newName = lineEdit_FabricName->text();
    // An unchanged name leaves no undo step.
    if (newName == oldName)
        return;
    qCDebug(lcGui).noquote() << "FabricItemWidget::OnEditingFinished()\ntext : " + newName;
    fabricName->setText(newName);
    // The rename may rebuild the list: hold the fabric here.
    const std::shared_ptr<Fabric> renamed = fabric;
    MainFrameBase* frame = mainWindow;
    fabric->Rename(newName);
    if (frame != nullptr)
        frame->ShowProperties(ElementsOf(SelectedListedFabrics()));
    PatternEditor* editor = library->GetPatternEditor();
    kqAssert(editor != nullptr, kSource, __LINE__);
    PushUndo(std::make_unique<UnReEditNameInObjectBrowser>(editor, renamed, oldName, newName));
}

// --- Dragging rows. ---

void FabricItemWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (retired || library == nullptr)
        return;
    // The movement must pass the limit in at least one direction. After a press at (40, 12), a
    // move to (42, 13) still counts as a click, while (43, 12) can start a drag.
    if (pressed && std::abs(event->position().x() - pressX) <= kClickSlop &&
        std::abs(event->position().y() - pressY) <= kClickSlop)
        return;
    // ImportXTex switches drops off while its file dialog is open, and no row drag may start in
    // that time.
    if (pressed && fabric && !library->IsDropEnabled())
        return;
    if (pressed && fabric) {
        QPointer<FabricItemWidget> self(this);
        auto* drag = new QDrag(this);
        drag->setMimeData(MakeDragData());
        // exec returns only when the drag is over. A drop in the meantime may have rebuilt the
        // list and deleted this row, hence the check that follows.
        drag->exec(Qt::MoveAction);
        if (self.isNull())
            return;
    }
    event->accept();
    // The drag takes the mouse release for itself, so the press is ended here.
    pressed = false;
}

void FabricItemWidget::SetInsertionMark(InsertionMark shown)
{
    mark = shown;
    const QString sheet = MarkSheet(shown);
    topLabel->setStyleSheet(sheet);
    bottomLabel->setStyleSheet(sheet);
}

void FabricItemWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (retired || library == nullptr || !library->IsDropEnabled())
        return;
    // Qt sends the later move and drop events only to a widget that accepted the enter. What is
    // being dragged is not examined until the drop.
    event->acceptProposedAction();
}

void FabricItemWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (retired || library == nullptr || !library->IsDropEnabled())
        return;
    HandleDragMove(event->source(), event->position().toPoint());
    event->acceptProposedAction();
}

// Marks the edge where the dragged row would go. With a source row 40 high, y = 19 marks the top
// edge and y = 20 the bottom one. Files and drags from other programs have no source row and show
// no mark.
void FabricItemWidget::HandleDragMove(const QObject* source, const QPoint& position)
{
    const auto* sourceRow = qobject_cast<const FabricItemWidget*>(source);
    if (sourceRow == nullptr || sourceRow == this)
        return;
    if (position.x() <= 0)
        SetInsertionMark(InsertionMark::None);
    else if (position.y() < static_cast<int>(sourceRow->height() * 0.5))
        SetInsertionMark(InsertionMark::Above);
    else
        SetInsertionMark(InsertionMark::Below);
}

void FabricItemWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (retired || library == nullptr || !library->IsDropEnabled())
        return;
    SetInsertionMark(InsertionMark::None);
    event->accept();
}

void FabricItemWidget::dropEvent(QDropEvent* event)
{
    if (event->isAccepted())
        return;
    if (HandleDrop(event->mimeData(), event->source(), event->proposedAction(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool FabricItemWidget::HandleDrop(const QMimeData* data, const QObject* source, Qt::DropAction action,
                                  const QPoint& position)
{
    // No drop may change the fabrics while a progress display is up or the UV editor is active.
    if (retired || data == nullptr || library == nullptr || !library->IsDropEnabled() || library->IsProgressVisible() ||
        library->IsUVEditorMode())
        return false;
    // Only a row of this program may reorder: the index it carries is
    // checked against the fabric it stands for before anything moves.
    const auto* sourceRow = qobject_cast<const FabricItemWidget*>(source);
    // A row dropped on itself goes on to DropFile, where it is refused because its data holds an
    // index and no file.
    if (sourceRow != nullptr && sourceRow != this)
        return DropReorder(data, sourceRow, action, position);
    return DropFile(data);
}

bool FabricItemWidget::DropReorder(const QMimeData* data, const FabricItemWidget* sourceRow, Qt::DropAction action,
                                   const QPoint& position)
{
    int from = -1;
    const bool moved = action == Qt::MoveAction && data->hasFormat(DragFormat());
    // The carried index must still lead to the source row's fabric. If the library's order changed
    // during the drag, nothing is moved.
    if (moved && fabric && ReadDropIndex(data, DragFormat(), from) && from < library->GetFabricCount() &&
        library->GetFabric(from) == sourceRow->GetFabric() && position.y() > 0) {
        // The target is the index after the move, so taking the fabric out from above shifts it by
        // one. From 1 onto row 4, the upper half gives 3 and the lower half 4; from 5 onto row 2,
        // they give 2 and 3.
        int to = fabric->GetIndexInLibrary();
        if (position.y() < static_cast<int>(sourceRow->height() * 0.5)) {
            if (from < to)
                --to;
        } else if (from > to) {
            ++to;
        }
        // Dropping on the near edge of a neighbour gives the fabric's own index: from 3 onto the
        // lower half of row 2 gives 3. Nothing moves and no undo step is added.
        if (to >= 0 && to != from) {
            library->MoveFabric(from, to);
            PushUndo(std::make_unique<UnReChangeFabricOrder>(library->GetPatternEditor(), from, to));
            // Copied before the frame rebuilds the list, which can retire this row.
            FabricListWidget* owner = List();
            MainFrameBase* frame = mainWindow;
            SetInsertionMark(InsertionMark::None);
            if (frame != nullptr) {
                frame->RebuildFabricList(true);
                frame->RebuildColorwayList(true);
                if (library->IsPlacementOnFabricMode())
                    frame->RefreshPlacementFabricList();
            }
            // If the frame's rebuild has already retired this row, the list is new and need not be
            // built a second time.
            if (owner != nullptr && !retired)
                owner->RebuildItems();
            return true;
        }
    }
    SetInsertionMark(InsertionMark::None);
    // A row move that changed nothing still counts as handled.
    return moved;
}

// Chooses the loader by file type and returns false when nothing was taken in. A fabric file goes
// into this row's fabric alone, while an xTex file or an image goes into the selected fabrics.
bool FabricItemWidget::DropFile(const QMimeData* data)
{
    // Local regular files only: HTML text is never read as a path.
    const QString path = GetDroppedFilePath(data);
    if (path.isEmpty() || !fabric)
        return false;
    const QString extension = GetFileExtension(path).toLower();
    FabricListWidget* owner = List();
    // Keeps the fabric alive by itself, whatever happens to the row during the load.
    const std::shared_ptr<Fabric> target = fabric;
    // A file that does not go in leaves the selection as it was, too.
    std::vector<SelectedElement> selectionBefore;
    library->CollectSelectedElements(selectionBefore);

    if (extension == QLatin1String("fab") || extension == QLatin1String("zfab")) {
        // A library holding just this fabric limits the load to it, although the call works on all
        // members.
        FabricLibrary only{target};
        if (!only.LoadFabricFileIntoAll(path, true, false, false))
            return false;
    } else if (extension == QLatin1String("xtex")) {
        // If the row is part of the selection, all selected fabrics receive the file; otherwise
        // the row is first selected alone.
        SelectAloneUnlessSelected();
        const FabricLibrary selected = SelectedListedFabrics();
        std::vector<Material*> materials;
        std::vector<std::unique_ptr<Material>> copies;
        // The copies must be made before the import, since afterwards the materials hold the new
        // values and undo would have nothing to go back to.
        CollectFaceMaterials(selected, materials, copies);
        bool imported = false;
        for (const std::shared_ptr<Fabric>& each : selected) {
            // Stops at the first fabric that fails. Those before it keep their import, and the
            // selection is put back only if none succeeded.
            if (!each->ImportXTexFile(path))
                break;
            imported = true;
        }
        if (!imported) {
            RestoreSelection(selectionBefore);
            return false;
        }
        // Remembers the folder, which ImportXTex opens its file dialog in.
        SetSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentXTexFilePath"), GetFileDirectory(path));
        if (library->GetPatternEditor() != nullptr)
            PushUndo(std::make_unique<UnReSetMaterialParameter>(library->GetPatternEditor(), materials,
                                                                std::move(copies), 0));
        if (library->IsPlacementOnFabricMode() && mainWindow != nullptr)
            mainWindow->RefreshPlacementFabricList();
    } else if (extension == QLatin1String("pdf") || extension == QLatin1String("ai") ||
               !QImageReader::imageFormat(path).isEmpty()) {
        // Files with the pdf and ai extensions get here by name alone, others only if Qt's image
        // reader recognises them.
        SelectAloneUnlessSelected();
        if (!ApplyImageToFabrics(path, SelectedListedFabrics(), kFaceFront)) {
            RestoreSelection(selectionBefore);
            return false;
        }
    } else {
        return false;
    }
    // Comes last because rebuilding replaces the rows, this one included.
    if (owner != nullptr)
        owner->RebuildItems();
    return true;
}

void FabricItemWidget::SelectAloneUnlessSelected()
{
    if (!fabric || fabric->IsSelected() || library == nullptr)
        return;
    library->ClearSelection();
    SelectAsCurrentFabric(*fabric);
}

// --- Hover, menu and buttons. ---

void FabricItemWidget::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (retired || !fabric)
        return;
    // The hover look replaces the normal one, and a selected row keeps its highlighted background
    // under the mouse.
    ReapplyStyleSheets(fabric->IsSelected() ? kStyleHoverSelected : kStyleHoverUnselected);
}

void FabricItemWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (retired)
        return;
    // The row does not remember its look from before the hover, so the list works out the states
    // again.
    if (FabricListWidget* owner = List())
        owner->RefreshItemStates();
}

void FabricItemWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu opens from the release, after the click chose the selection.
    event->accept();
}

void FabricItemWidget::ShowContextMenu(const QPoint& globalPosition)
{
    FabricListWidget* owner = List();
    if (owner == nullptr)
        return;
    QMenu menu(this);
    QAction* deleteAction = menu.addAction(Tr("Delete"));
    // The menu follows the delete button. isHidden is true only for a widget hidden itself, so a
    // hidden parent does not disable the action. The constructor hides the button, so Delete stays
    // disabled until the button is shown.
    deleteAction->setEnabled(!toolButtonDelete->isHidden());
    QAction* renameAction = menu.addAction(Tr("Rename"));
    QAction* resetAction = menu.addAction(Tr("Reset"));
    ApplyScaledMenuStyle(&menu);
    menu.addSeparator();
    QAction* importAction = menu.addAction(Tr("Import xTex File"));
    QAction* addAction = menu.addAction(Tr("Import (Add) xTex File"));

    QPointer<FabricItemWidget> self(this);
    QAction* chosen = owner->RunMenu(menu, globalPosition);
    // Dismissing the menu gives null. While it was open the event loop ran, so this row may be
    // gone or retired.
    if (self.isNull() || retired || chosen == nullptr || !chosen->isEnabled())
        return;
    if (chosen == deleteAction) {
        OnDeleteFabric();
    } else if (chosen == renameAction) {
        SetEditMode(true);
    } else if (chosen == resetAction) {
        FabricLibrary selected;
        library->CollectSelectedFabrics(selected);
        selected.ResetFabrics();
        owner->RebuildItems();
    } else if (chosen == importAction || chosen == addAction) {
        ImportXTex(chosen == importAction);
    }
}

void FabricItemWidget::ImportXTex(bool replace)
{
    // The file dialog runs the event loop, in which the list may be rebuilt
    // and this row deleted: from the dialog on only these are used.
    Library* doc = library;
    MainFrameBase* frame = mainWindow;
    UndoStackHolder* stack = UndoStack();
    QPointer<FabricListWidget> owner(List());
    QPointer<FabricItemWidget> self(this);
    // Shares ownership of the fabrics, so they survive whatever happens while the dialog is open.
    FabricLibrary selected;
    doc->CollectSelectedFabrics(selected);
    // Must be paired with the resume below. No path returns in between, so a cancelled dialog
    // resumes the view as well.
    if (frame != nullptr)
        frame->SuspendViewInteraction();
    ShowMessageBoxUnlessSuppressed(Tr("Displacement and Alpha Maps are not supported."), 1,
                                   QStringLiteral("WarningMessageXTexMapsNotShowAgain"));
    const QString folder = ReadSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentXTexFilePath")).toString();

    // Drops are switched off on the row, the list and the library while the dialog is open, so
    // that none can change the fabrics in the middle of the import. Afterwards the row and the
    // list are touched only if they still exist.
    setAcceptDrops(false);
    if (owner)
        owner->setAcceptDrops(false);
    doc->SetDropEnabled(false);
    const QString path =
        GetOpenFileNameWrapper(this, Tr("Open File"), folder, Tr("Vizoo .xTex Files (*.xTex *.xtex *.XTEX)"));
    doc->SetDropEnabled(true);
    if (owner)
        owner->setAcceptDrops(true);
    if (self)
        setAcceptDrops(true);

    bool imported = false;
    std::vector<Material*> materials;
    std::vector<std::unique_ptr<Material>> copies;
    // A cancelled dialog gives an empty path. Nothing is imported, but the clean-up below still
    // runs.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        CollectFaceMaterials(selected, materials, copies);
        // Replacing clears the faces' maps first, adding keeps them; the
        // importer reads both.
        (void)replace;
        for (const std::shared_ptr<Fabric>& each : selected) {
            if (!each->ImportXTexFile(path))
                break;
            imported = true;
        }
        SetSettingValue(QStringLiteral("Path"), QStringLiteral("CurrentXTexFilePath"), GetFileDirectory(path));
    }
    if (frame != nullptr) {
        frame->ResumeViewInteraction();
        frame->RebuildFabricList(true);
    }
    // One record covers all the fabrics, and it is added only when at least one import succeeded.
    if (imported && stack != nullptr && doc->GetPatternEditor() != nullptr)
        stack->AddUndo(
            std::make_unique<UnReSetMaterialParameter>(doc->GetPatternEditor(), materials, std::move(copies), 0));
    if (owner)
        owner->RebuildItems();
}

void FabricItemWidget::OnDeleteFabric()
{
    FabricListWidget* owner = List();
    if (owner == nullptr || retired || !fabric || library == nullptr)
        return;
    // On a selected row the button deletes the whole selection, on any other row just that row's
    // fabric.
    if (fabric->IsSelected()) {
        owner->DeleteSelectedFabrics();
        return;
    }
    // A fabric that patterns are cut from never goes.
    FabricLibrary listed = library->GetListedFabrics();
    // The list is a copy, but it shares its fabrics with the library, so refreshing the flags
    // through it also updates the one tested next.
    listed.UpdateInUseFlags(false);
    if (!fabric->IsUsed())
        DeleteFabric(fabric);
    owner->RebuildItems();
}

void FabricItemWidget::OnAssignFabric()
{
    if (retired || !fabric || library == nullptr)
        return;
    std::vector<FabricShape2D*> patterns;
    // With no pattern selected there is nothing to assign to, and the click does nothing.
    library->GetSelectedShapesOfKind(ELEMENT_2D_PATTERN, patterns, false);
    if (patterns.empty())
        return;
    kqAssert(library->GetPatternEditor() != nullptr, kSource, __LINE__);
    AssignFabricToPatterns(patterns, fabric);
    // The assignment can turn an unused fabric into a used one and the reverse, so the looks of
    // the rows are worked out again.
    if (FabricListWidget* owner = List())
        owner->RefreshItemStates();
}

// Makes this the current fabric, then refreshes the rows, since the mark may have to leave another
// one.
void FabricItemWidget::OnCheck()
{
    if (retired || !fabric || library == nullptr)
        return;
    library->SetCurrentFabric(fabric, true);
    if (FabricListWidget* owner = List())
        owner->RefreshItemStates();
}

} // namespace Quilvane
