/*
 * Shows one palette entry as a coloured square with its name and handles selecting, renaming and
 * dragging it. The chip stores an index and a kind and looks the entry up through the dialog
 * whenever it needs it. A press selects the entry and arms a drag; on a custom chip that is
 * already selected, a left press starts renaming in place instead. The event filter ends or
 * cancels that renaming. Custom chips also take drops of other chips, and the dialog does the
 * actual move or insertion.
 */
#include "KqWidget/KqColorPalette/KqColorSwatchChip.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "KqWidget/DialogInsertString.h"
#include "KqWidget/KqColorPalette/ColorDialogServices.h"
#include "KqWidget/KqColorPalette/PaletteColorEntry.h"
#include "KqWidget/KqColorPalette/PaletteInterface.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

const char* const kSource = "KqWidget/KqColorPalette/KqColorPalette";

// Cuts the fraction off: a length of 17 at zoom 1.5 is 25.5 and gives 25.
int Scaled(int length, float zoom)
{
    return static_cast<int>(static_cast<float>(length) * zoom);
}

} // namespace

KqColorSwatchChip::KqColorSwatchChip(ColorDialogServices* dialog, PaletteInterface* palette, int index, float zoom,
                                     int nameWidth, int kind, int* displayMode)
    : KqCustomWidget(dynamic_cast<QWidget*>(dialog))
    , dialog(dialog)
    , palette(palette)
    , kind(kind)
{
    // Chips of the other kind can be dragged out but take no drops.
    setAcceptDrops(kind == kCustomKind);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KqColorSwatchChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    guideLineWidget = new QWidget(this);
    guideLineWidget->setObjectName(QStringLiteral("GuideLineWidget"));
    guideLineWidget->setFixedWidth(3);
    guideLineWidget->setStyleSheet(QStringLiteral("QWidget#GuideLineWidget {background: %1}")
                                       .arg(ColorAndStyleSheet::GetInstance()->highlightPropertyColor));
    guideLineWidget->hide();
    horizontalLayout->addWidget(guideLineWidget);

    colorLabel = new QLabel(this);
    colorLabel->setObjectName(QStringLiteral("ColorLabel"));
    colorLabel->setFrameShape(QFrame::Panel);
    colorLabel->setFrameShadow(QFrame::Sunken);
    colorLabel->setAutoFillBackground(true);
    colorLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout->addWidget(colorLabel);

    colorNameLabel = new QLabel(this);
    colorNameLabel->setObjectName(QStringLiteral("colorNameLabel"));
    colorNameLabel->setContentsMargins(4, 0, 4, 0);
    colorNameLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    horizontalLayout->addWidget(colorNameLabel);

    // The filter is needed for both kinds: a custom chip waits for a double click on the square, a
    // swatch chip for the pointer entering or leaving it.
    colorLabel->installEventFilter(this);
    // Other kinds have no name editor. Their colorNameLineEdit stays null, which the methods
    // shared by both kinds test for.
    if (kind == kCustomKind) {
        colorNameLineEdit = new QLineEdit(this);
        colorNameLineEdit->setObjectName(QStringLiteral("colorNameLineEdit"));
        colorNameLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
        colorNameLineEdit->setContentsMargins(4, 0, 4, 0);
        colorNameLineEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        colorNameLineEdit->hide();
        horizontalLayout->addWidget(colorNameLineEdit);
        colorNameLabel->installEventFilter(this);
        colorNameLineEdit->installEventFilter(this);
        // textEdited is sent for typing but not for setText, so names written by the code do not
        // count as edits.
        connect(colorNameLineEdit, &QLineEdit::textEdited, this, &KqColorSwatchChip::OntextChanged);
        connect(colorNameLineEdit, &QLineEdit::returnPressed, this, &KqColorSwatchChip::OnreturnPressed);
    }

    // Has to be set before RequireEntry and the updates below, which find the entry by it.
    this->index = index;
    // The mode is read once and the pointer is not kept; later changes come through
    // SetDisplayMode.
    namesShown = *displayMode;
    colorNameLabel->setVisible(namesShown != 0);

    if (!RequireEntry())
        return;
    UpdateName();
    UpdateColorSquare(zoom);
    SetZoom(zoom);
    // Must follow SetZoom, which sets the maximum width of the name to the scaled width and would
    // overwrite this one.
    SetNameWidth(nameWidth);
    setToolTip(GetEntry()->GetName());
}

KqColorSwatchChip::~KqColorSwatchChip() = default;

bool KqColorSwatchChip::RequireEntry() const
{
    const bool found = GetEntry() != nullptr;
    kqAssert(found, kSource, __LINE__);
    return found;
}

// Looks in the custom entries or in the dialog's current swatch, depending on the kind. The result
// is null when there is no current swatch or the index lies outside the list, so callers have to
// test it. The lookup is repeated on each call, so it follows changes to the list.
PaletteColorEntry* KqColorSwatchChip::GetEntry() const
{
    const PaletteColorEntryList* list =
        kind == kCustomKind ? &dialog->GetCustomEntries() : dialog->GetCurrentSwatchEntries();
    if (list == nullptr || index < 0 || index >= list->size())
        return nullptr;
    return list->at(index);
}

void KqColorSwatchChip::SetDisplayMode(int mode)
{
    namesShown = mode;
    colorNameLabel->setVisible(mode != 0);
}

void KqColorSwatchChip::SetNameWidth(int width)
{
    colorNameLabel->setMaximumWidth(width);
    if (colorNameLineEdit != nullptr)
        colorNameLineEdit->setMaximumWidth(width);
}

// Takes the dialog's base sizes and multiplies them by the zoom. The square is drawn again at the
// new size, and the name label and editor get the same width, height and font, so they can replace
// each other during a rename.
void KqColorSwatchChip::SetZoom(float zoom)
{
    const QSize chip = dialog->GetScaledChipSize();
    const QSize name = dialog->GetScaledNameSize();
    guideLineWidget->setFixedHeight(Scaled(chip.height(), zoom) - 1);
    colorLabel->setFixedWidth(Scaled(chip.width(), zoom));
    colorLabel->setFixedHeight(Scaled(chip.height(), zoom));
    UpdateColorSquare(zoom);
    const QString sheet = QStringLiteral("background: transparent; font: %1px;")
                              .arg(QString::number(dialog->GetScaledFontSize() * zoom, 'g'));
    for (QWidget* text : {static_cast<QWidget*>(colorNameLabel), static_cast<QWidget*>(colorNameLineEdit)}) {
        // The editor is missing on chips that cannot be renamed in place.
        if (text == nullptr)
            continue;
        // Equal minimum and maximum fix the width until SetNameWidth changes the maximum.
        text->setMinimumWidth(Scaled(name.width(), zoom));
        text->setMaximumWidth(Scaled(name.width(), zoom));
        text->setFixedHeight(Scaled(name.height(), zoom));
        SetScaledStyleSheet(text, sheet);
    }
}

void KqColorSwatchChip::UpdateName()
{
    const PaletteColorEntry* entry = GetEntry();
    if (entry == nullptr)
        return;
    colorNameLabel->setText(entry->GetName());
    if (colorNameLineEdit != nullptr)
        colorNameLineEdit->setText(entry->GetName());
}

void KqColorSwatchChip::UpdateColorSquare(float zoom)
{
    const PaletteColorEntry* entry = GetEntry();
    if (entry == nullptr)
        return;
    QPixmap square(dialog->GetScaledChipSize() * qreal(zoom));
    // The label shows a copy of the colour, so this has to run again when the entry's colour or
    // the zoom changes.
    square.fill(entry->GetQColor());
    colorLabel->setPixmap(square);
}

bool KqColorSwatchChip::IsRenaming() const
{
    // isHidden asks whether the editor itself was hidden. isVisible would also be false while a
    // parent is not on screen.
    return colorNameLineEdit != nullptr && !colorNameLineEdit->isHidden();
}

void KqColorSwatchChip::StartInlineRename()
{
    if (colorNameLineEdit == nullptr)
        return;
    // Label and editor take turns in the same place. Once the editor has the focus, losing it ends
    // the rename through eventFilter.
    colorNameLabel->hide();
    colorNameLineEdit->show();
    colorNameLineEdit->setFocus();
    colorNameLineEdit->selectAll();
}

void KqColorSwatchChip::FinishInlineRename()
{
    // Hiding the focused editor moves the focus away. The FocusOut this causes finds the editor
    // hidden in eventFilter and does not end the rename a second time.
    colorNameLineEdit->hide();
    colorNameLabel->show();
    PaletteColorEntry* entry = GetEntry();
    // Without typing, the name is left alone and the dialog hears nothing.
    if (!edited || entry == nullptr)
        return;
    const QString text = colorNameLineEdit->text();
    // The text is stored as it stands, even when empty. The label and the tool tip hold copies of
    // the name and are updated with it.
    entry->SetName(text);
    colorNameLabel->setText(text);
    setToolTip(text);
    edited = false;
    // Sends the renamed entry back to the dialog as its current colour.
    dialog->SetCurrentColor(entry->ToKqColor());
}

void KqColorSwatchChip::OntextChanged(const QString& /*text*/)
{
    edited = true;
}

void KqColorSwatchChip::OnreturnPressed()
{
    FinishInlineRename();
}

// Asks for the name in a modal dialog that shows a picture of the colour. This path also works
// while the names are hidden and for a chip without an editor. Cancelling leaves the entry as it
// was.
void KqColorSwatchChip::RenameWithDialog()
{
    PaletteColorEntry* entry = GetEntry();
    if (entry == nullptr)
        return;
    dialog->SwitchOffEyedropper();
    QPixmap picture(43, 36);
    picture.fill(entry->GetQColor());
    {
        QPainter painter(&picture);
        painter.drawRect(0, 0, 41, 34);
    }
    DialogInsertString ask(this, tr("Color Swatch Name"), tr("Name"), entry->GetName(), false, QString(), true,
                           picture);
    ask.setMinimumWidth(300);
    ask.lineEdit->setFixedWidth(150);
    if (ask.layout() != nullptr)
        ask.layout()->setContentsMargins(20, 20, 20, 20);
    if (ask.exec() != QDialog::Accepted)
        return;
    const QString text = ask.lineEdit->text();
    entry->SetName(text);
    colorNameLabel->setText(text);
    // Keeps the editor in step, as StartInlineRename shows whatever text it holds.
    if (colorNameLineEdit != nullptr)
        colorNameLineEdit->setText(text);
    setToolTip(text);
    dialog->SetCurrentColor(entry->ToKqColor());
}

bool KqColorSwatchChip::eventFilter(QObject* watched, QEvent* event)
{
    if (kind == kSwatchKind) {
        // The pointer crossing the square's edge disarms a press that is still pending and clears
        // the dialog's dragging state.
        if (watched == colorLabel && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
            pressed = false;
            dialog->SetChipDragging(false);
            event->accept();
            return true;
        }
        return KqCustomWidget::eventFilter(watched, event);
    }
    if (watched == colorNameLineEdit) {
        // The isHidden test tells a real loss of focus during a rename from the one caused by
        // hiding the editor.
        if (event->type() == QEvent::FocusOut && !colorNameLineEdit->isHidden()) {
            FinishInlineRename();
            return true;
        }
        // Escape can arrive as a ShortcutOverride before the key press; accepting that claims the
        // key for the editor ahead of shortcuts. Both event types carry a QKeyEvent, which makes
        // the cast valid.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The typed text is given up: with the flag cleared, FinishInlineRename would not
            // store it either.
            edited = false;
            if (!event->isAccepted()) {
                // The label still has the old name, since it changes only when a rename is
                // finished.
                colorNameLineEdit->setText(colorNameLabel->text());
                colorNameLineEdit->hide();
                colorNameLabel->show();
                event->accept();
            }
            return true;
        }
    }
    if (watched == colorLabel && event->type() == QEvent::MouseButtonDblClick)
        RenameWithDialog();
    return KqCustomWidget::eventFilter(watched, event);
}

void KqColorSwatchChip::mousePressEvent(QMouseEvent* event)
{
    if (PaletteColorEntry* entry = GetEntry()) {
        // A swatch chip is selected anew by each press. A custom chip that is already selected
        // goes on to the branch below, so the first press selects and the next left press renames.
        if (kind == kSwatchKind || !entry->IsSelected()) {
            // The old selection is cleared first; the other way round, the new one could be
            // cleared with it.
            dialog->ClearSelection();
            entry->Select();
            if (palette != nullptr)
                palette->UpdateChipStyle(index, false);
            dialog->SetCurrentColor(entry->ToKqColor());
        } else if (event->button() == Qt::LeftButton && namesShown != 0) {
            StartInlineRename();
        }
    }
    if (event->button() == Qt::LeftButton) {
        pressed = true;
        pressPoint = event->position().toPoint();
    }
    if (event->button() == Qt::RightButton && kind == kCustomKind)
        ShowMenu(event->globalPosition().toPoint());
}

void KqColorSwatchChip::ShowMenu(const QPoint& globalPosition)
{
    QMenu menu;
    const QAction* deleteAction = menu.addAction(tr("Delete"));
    const QAction* renameAction = menu.addAction(tr("Rename"));
    // Closing the menu without a choice gives null, which matches neither action.
    const QAction* chosen = menu.exec(globalPosition);
    if (chosen == deleteAction) {
        dialog->DeleteSelectedColor();
    } else if (chosen == renameAction) {
        // The editor stands in for the name label, so with hidden names the dialog is used.
        if (namesShown != 0)
            StartInlineRename();
        else
            RenameWithDialog();
    }
}

void KqColorSwatchChip::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    pressed = false;
    dialog->SetChipDragging(false);
}

void KqColorSwatchChip::mouseMoveEvent(QMouseEvent* event)
{
    // Small movements within the start distance still count as a click.
    if (!pressed || (pressPoint - event->position().toPoint()).manhattanLength() <= QApplication::startDragDistance()) {
        event->accept();
        return;
    }
    if (!Library::GetInstance()->IsDropEnabled()) {
        event->ignore();
        return;
    }
    const PaletteColorEntry* entry = GetEntry();
    if (entry == nullptr)
        return;
    // Must be set before exec, which blocks until the drag is over. It is cleared again in
    // dropEvent, on a mouse release or by the event filter of a swatch chip.
    dialog->SetChipDragging(true);
    auto* data = new QMimeData;
    // Colour and name travel as plain data for targets such as KqColorShow, which reads the
    // colour. Another chip uses the drag's source object instead.
    data->setColorData(entry->GetQColor());
    data->setText(entry->GetName());
    QPixmap picture = grab();
    {
        QPainter painter(&picture);
        painter.drawRect(0, 0, colorLabel->width() - 2, colorLabel->height() - 2);
        // DestinationIn keeps the picture and multiplies its opacity by that of the fill: 150 /
        // 255 leaves about 59 %. The fill's black does not show.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 150));
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->exec(Qt::MoveAction);
}

void KqColorSwatchChip::enterEvent(QEnterEvent* /*event*/)
{
    const PaletteColorEntry* entry = GetEntry();
    // A selected chip keeps its selection style; hovering restyles the others.
    if (entry != nullptr && !entry->IsSelected() && palette != nullptr)
        palette->UpdateChipStyle(index, true);
}

void KqColorSwatchChip::leaveEvent(QEvent* /*event*/)
{
    const PaletteColorEntry* entry = GetEntry();
    if (entry != nullptr && !entry->IsSelected() && palette != nullptr)
        palette->UpdateChipStyle(index, false);
}

void KqColorSwatchChip::SetSquareWidthForDrop(bool hovering)
{
    const float zoom = palette != nullptr ? palette->GetZoomFactor() : 0.0f;
    kqAssert(zoom != 0.0f, kSource, __LINE__);
    const int width = Scaled(dialog->GetScaledChipSize().width(), zoom);
    // The guide line is 3 pixels wide, so the square gives up 3 while it shows and the chip keeps
    // its width: 40 becomes 3 + 37.
    colorLabel->setFixedWidth(hovering ? width - 3 : width);
    guideLineWidget->setVisible(hovering);
}

void KqColorSwatchChip::dragEnterEvent(QDragEnterEvent* event)
{
    if (kind != kCustomKind) {
        event->ignore();
        return;
    }
    // The drag is let in whatever it carries; whether it comes from a chip is decided at the drop.
    SetSquareWidthForDrop(true);
    event->setDropAction(Qt::MoveAction);
    event->acceptProposedAction();
}

void KqColorSwatchChip::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (kind != kCustomKind)
        return;
    SetSquareWidthForDrop(false);
    adjustSize();
    event->accept();
}

bool KqColorSwatchChip::TakeDroppedChip(const KqColorSwatchChip* source)
{
    // The source is null when the drag did not start from a chip, for instance in another
    // application.
    if (kind != kCustomKind || source == nullptr)
        return false;
    // The source's kind goes along because its index counts within the list of that kind.
    dialog->MoveOrInsertChip(index, source->GetIndex(), source->GetKind());
    return true;
}

void KqColorSwatchChip::dropEvent(QDropEvent* event)
{
    if (kind != kCustomKind || event->isAccepted())
        return;
    // The drag took over the mouse, so the release handler cannot be relied on to clear this.
    dialog->SetChipDragging(false);
    const auto* source = qobject_cast<const KqColorSwatchChip*>(event->source());
    if (event->proposedAction() == Qt::MoveAction && TakeDroppedChip(source))
        event->acceptProposedAction();
    // A drop is not followed by a leave event, so the guide line is taken away here, also when the
    // drop was refused. The chip must still exist after the dialog has moved or inserted entries.
    SetSquareWidthForDrop(false);
}

} // namespace Quilvane
