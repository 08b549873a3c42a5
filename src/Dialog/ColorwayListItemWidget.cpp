/*
 * Builds and runs one colourway's row: a snapshot picture, a name that can be edited, a main
 * colour bar and six groups of swatch cells. The row stores only its index and reads the colourway
 * from the document when needed, checking the range first because the list can shrink. A mouse
 * press arms the row; the following move or release then decides between a drag, a rename and a
 * plain click that makes the row current. Menus, palettes, drags and colourway switches can
 * destroy the row while its own handler runs, so such handlers hold a QPointer to it, and deleting
 * or moving a colourway is put off until they have returned.
 */
#include "Dialog/ColorwayListItemWidget.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "Dialog/ColorwayItemWidget.h"
#include "Dialog/ColorwayLayoutWidget.h"
#include "Dialog/DialogColorwayList.h"
#include "KqWidget/KqColorPalette/KqColorPalette.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/KqAssert.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Garment/ColorwayMove.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "Dialog/ColorwayListItemWidget";

// Slots under which UpdateStyleSheets registers the three looks; ReapplyStyleSheets picks one by
// the same number.
constexpr int kCurrentSheet = 0;
constexpr int kNormalSheet = 1;
constexpr int kHoverSheet = 2;

// Stitch slots a topstitch style shows at most: the first five stitches of
// its multi-stitch preset.
constexpr int kStitchSlots = 5;
// Fabrics, prints, button heads, button holes, topstitches, zippers.
constexpr int kColumnCount = 6;

// Clears both drop markers at the row's left and right edges.
const QString kNoMarkerSheet =
    QStringLiteral("QFrame#leftLabel {background-color: none;}QFrame#rightLabel {background-color: none;}");

ColorwayListItemWidget::MenuRunner& MenuRunnerSlot()
{
    // One runner shared by all rows, created on first use. While it is empty, ShowContextMenu
    // falls back to the menu's own exec.
    static ColorwayListItemWidget::MenuRunner runner;
    return runner;
}

// Fills one template with background, text colour and font size. The flag only decides whether the
// name label's size is given as font or as font-size.
QString EntrySheet(bool fontShorthand, const QString& background, const QString& text)
{
    const QString nameRule =
        fontShorthand ? QStringLiteral("QLabel#nameLabel {background: %1; color: %2; font: %3; border: none;}")
                      : QStringLiteral("QLabel#nameLabel {background: %1; color: %2; font-size: %3; border: none;}");
    const QString sheet =
        QStringLiteral("QFrame#frame {background: %1; color: %2; font: %3;}"
                       "QWidget#snapShotWidget {background: %1; color: %2; font: %3;}"
                       "QFrame#leftLabel {background-color: none;}QFrame#rightLabel {background-color: none;}"
                       "QLineEdit#nameLineEdit {font-size:%3; background-color: transparent; border-color: "
                       "transparent;}") +
        nameRule;
    // The name rule uses the same three placeholders as the rest, so it has to be joined on before
    // this single substitution.
    return sheet.arg(background, text, ColorAndStyleSheet::GetInstance()->fontSizePx);
}

// The prints whose colourway materials the row shows: every print of every
// pattern, button holes left out (their materials are the buttonhole
// styles').
std::vector<PrintTexture*> CollectColorwayPrints(const Library& library)
{
    std::vector<Pattern*> patterns;
    library.CollectAllPatterns(patterns);
    std::vector<PrintTexture*> prints;
    for (Pattern* pattern : patterns) {
        for (PrintTexture* print : pattern->listPrintTexture) {
            if (print != nullptr && !print->IsButtonHole())
                prints.push_back(print);
        }
    }
    return prints;
}

} // namespace

void ColorwayListItemWidget::SetMenuRunner(MenuRunner runner)
{
    // Affects the rows that exist already as well as later ones; an empty runner brings back the
    // normal menu.
    MenuRunnerSlot() = std::move(runner);
}

// The index is the editor's row count at this moment, so it is right only if the row is created
// before it is counted and then appended at the end.
ColorwayListItemWidget::ColorwayListItemWidget(DialogColorwayList* editor, const Coordination& colorway,
                                               int snapshotWidth, int snapshotHeight)
    : QWidget(editor)
    , KqResizingWidgetInterface(this)
    , editor(editor)
    , document(editor->GetContext().library)
    , mainFrame(editor->GetMainFrame())
    , index(editor->GetRowCount())
{
    Init(colorway, snapshotWidth, snapshotHeight);
}

// For a row outside the dialog: editor is not set here, and the code that scrolls, fits names,
// refreshes rows or deletes tests it for null.
ColorwayListItemWidget::ColorwayListItemWidget(QWidget* parent, Library* document, MainFrameBase* mainFrame, int index,
                                               const Coordination& colorway, int snapshotWidth, int snapshotHeight)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , document(document)
    , mainFrame(mainFrame)
    , index(index)
{
    Init(colorway, snapshotWidth, snapshotHeight);
}

void ColorwayListItemWidget::Init(const Coordination& colorway, int snapshotWidth, int snapshotHeight)
{
    kqAssert(document != nullptr, kSource, __LINE__);
    setupUi(this);
    setAcceptDrops(true);
    nameLabel->installEventFilter(this);
    nameLineEdit->installEventFilter(this);
    mainColorLabel->installEventFilter(this);

    // Runs before the style sheets are registered; sheetsRegistered is still false then, which
    // keeps the build from applying a sheet that does not exist yet.
    BuildSnapshotGrid(colorway, snapshotWidth, snapshotHeight);

    nameLabel->show();
    nameLineEdit->hide();
    widget->hide();

    UpdateStyleSheets();
    connect(nameLineEdit, &QLineEdit::editingFinished, this, &ColorwayListItemWidget::OnEditingFinished);
}

bool ColorwayListItemWidget::IsRenaming() const
{
    return !nameLineEdit->isHidden();
}

bool ColorwayListItemWidget::IsCurrent() const
{
    return index == document->GetCurrentColorwayIndex();
}

// Updates the existing cells in place and does not add or remove any; a change in the set of items
// needs BuildSnapshotGrid. An index past the end of the list leaves the row as it is.
void ColorwayListItemWidget::Refresh()
{
    const ColorWay& colorways = document->GetColorways();
    if (index < 0 || static_cast<size_t>(index) >= colorways.size())
        return;
    nameLabel->setText(colorways[static_cast<size_t>(index)].GetName());
    for (ColorwayItemWidget* cell : cells) {
        // The scale is copied first because BuildSwatch computes its pixel sizes from it.
        cell->CopyScaleFactor(this);
        cell->BuildSwatch();
    }
    ReapplyStyleSheets(IsCurrent() ? kCurrentSheet : kNormalSheet);
}

// Throws away all cells and columns and makes them again from the document, so it can be called on
// a row that is already filled. Pointers to earlier cells must not be kept across this call.
void ColorwayListItemWidget::BuildSnapshotGrid(const Coordination& colorway, int width, int height)
{
    // Deletion is deferred so that a cell whose handler is still running stays alive until control
    // returns to the event loop. The list is emptied at once, so other methods no longer reach it.
    for (ColorwayItemWidget* cell : cells)
        cell->deleteLater();
    cells.clear();
    for (ColorwayLayoutWidget* column : columns) {
        gLayout->removeWidget(column);
        column->deleteLater();
    }
    columns.clear();

    nameLabel->setText(colorway.GetName());
    // Sized first, because the colour bar and the name width below are taken from this widget's
    // width.
    snapShotWidget->setFixedSize(width, height);
    UpdateSnapshot(colorway, width, height);
    UpdateMainColorSwatch();

    Library* library = document;
    // All six holders are made even if a group has no items, so the fixed indexes 0 to 5 used
    // below are valid.
    for (int k = 0; k < kColumnCount; ++k) {
        columns.push_back(new ColorwayLayoutWidget(this, width));
        AddScaledWidget(columns.back(), gLayout, k, 0, 1, 1);
    }
    const Qt::Alignment cellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Each new cell is also listed in cells, which is how Refresh and SetInteractive reach it
    // later. The slot is −1 for items other than topstitches.
    auto makeCell = [&](Element* element, const QString& toolTip, int slot) {
        auto* cell = new ColorwayItemWidget(this, document, mainFrame, element->GetID(), width, index, slot);
        cell->setToolTip(toolTip);
        cells.push_back(cell);
        return cell;
    };
    auto addCell = [&](int column, int row, Element* element, const QString& toolTip) {
        ColorwayItemWidget* cell = makeCell(element, toolTip, -1);
        columns[static_cast<size_t>(column)]->gLayout->addWidget(cell, row, 0, cellAlignment);
    };

    // Fabrics in use.
    const FabricLibrary& fabrics = library->GetListedFabrics();
    for (size_t i = 0; i < fabrics.size(); ++i) {
        Fabric* fabric = fabrics[i].get();
        // The grid row is the position in the library, not a running count: with fabrics 0 and 2
        // in use and 1 unused, cells go to grid rows 0 and 2. An item thus keeps the same place in
        // the rows of all colourways.
        if (fabric != nullptr && fabric->IsUsed())
            addCell(0, static_cast<int>(i), fabric, fabric->GetName());
    }
    // Prints.
    const std::vector<PrintTexture*> prints = CollectColorwayPrints(*library);
    for (size_t i = 0; i < prints.size(); ++i)
        addCell(1, static_cast<int>(i), prints[i], prints[i]->GetName());
    // Button heads and button holes in use.
    const ButtonHeadStyleLibrary& heads = library->GetButtonHeadStyles();
    for (size_t i = 0; i < heads.size(); ++i) {
        if (heads[i] != nullptr && heads[i]->IsUsed())
            addCell(2, static_cast<int>(i), heads[i], heads[i]->GetName());
    }
    const ButtonHoleStyleLibrary& holes = library->GetButtonHoleStyles();
    for (size_t i = 0; i < holes.size(); ++i) {
        if (holes[i] != nullptr && holes[i]->IsUsed())
            addCell(3, static_cast<int>(i), holes[i], holes[i]->GetName());
    }
    // Topstitch styles in use: one cell per stitch slot that keeps a row in
    // this colourway (slot 0 always, the others when enabled).
    const TopStitchStylePropertyLibrary& styles = library->GetListedTopStitchStyles();
    for (size_t i = 0; i < styles.size(); ++i) {
        TopStitchStyleProperty* style = styles[i];
        MultiStitchProperty* preset = style != nullptr ? style->GetMultiStitch() : nullptr;
        // A null style has already left preset null, so the test ends before style is
        // dereferenced.
        if (preset == nullptr || !style->IsUsed())
            continue;
        auto* box = new QVBoxLayout();
        // With three stitches of which the second is disabled, slots 0 and 2 get cells, provided
        // both have a material row. Slots 3 and 4 find no stitch and are skipped.
        for (int j = 0; j < kStitchSlots; ++j) {
            StitchProperty* stitch = j < preset->GetStitchCount() ? preset->GetStitch(j) : nullptr;
            if (j > 0 && (stitch == nullptr || !stitch->IsEnabled()))
                continue;
            if (stitch == nullptr || style->GetStitchMaterialRow(j, index) == nullptr)
                continue;
            // Comes before the cell is made, because the cell's constructor draws its swatch
            // immediately.
            stitch->UpdateColorwayThumbnails();
            box->addWidget(makeCell(style, style->GetName(), j));
        }
        columns[4]->gLayout->addLayout(box, static_cast<int>(i), 0, cellAlignment);
    }
    // Zippers: each zipper's first tape, then its slider.
    std::vector<Zipper*> zippers;
    kqAssert(library->GetPatternEditor() != nullptr, kSource, __LINE__);
    library->CollectColorwayZippers(zippers);
    // Each zipper takes two grid rows: zipper 0 has its tape in row 0 and its slider in row 1,
    // zipper 1 uses rows 2 and 3. A slider without a mesh leaves its row empty, so later zippers
    // do not shift.
    for (size_t j = 0; j < zippers.size(); ++j) {
        Zipper* zipper = zippers[j];
        addCell(5, static_cast<int>(2 * j), &zipper->GetTapeLine(0), zipper->GetName());
        ZipperSlider* slider = zipper->GetSlider();
        MatShape* shape = slider != nullptr ? slider->GetSliderShape() : nullptr;
        MatMesh* mesh = shape != nullptr ? shape->GetMatMeshAt(0) : nullptr;
        // Each step towards the mesh tolerates null; the assert reports a missing one, and the
        // test after it leaves the slider cell out.
        kqAssert(mesh != nullptr, kSource, __LINE__);
        if (mesh != nullptr)
            addCell(5, static_cast<int>(2 * j + 1), mesh, slider->GetName());
    }

    adjustSize();
    if (sheetsRegistered)
        ReapplyStyleSheets(IsCurrent() ? kCurrentSheet : kNormalSheet);
    FitNameWidth();
}

// Scales the picture to fit the given box with its proportions kept, then puts it in a new label.
// A colourway without a picture keeps the label shown so far.
void ColorwayListItemWidget::UpdateSnapshot(const Coordination& colorway, int width, int height)
{
    QImage image = colorway.GetPicture();
    if (image.isNull())
        return;
    // The longer side is fitted first and the other is then checked. In a box of 150 by 100, a
    // picture of 300 by 290 becomes 150 by 145, which is still too high, so it is scaled again to
    // height 100. One of 400 by 200 becomes 150 by 75 and needs no second step.
    if (image.width() > image.height()) {
        image = image.scaledToWidth(width, Qt::SmoothTransformation);
        if (image.height() > height)
            image = image.scaledToHeight(height, Qt::SmoothTransformation);
    } else {
        image = image.scaledToHeight(height, Qt::SmoothTransformation);
        if (image.width() > width)
            image = image.scaledToWidth(width, Qt::SmoothTransformation);
    }
    if (snapshotLabel != nullptr) {
        snapShotGridLayout->removeWidget(snapshotLabel);
        snapshotLabel->deleteLater();
    }
    snapshotLabel = new QLabel(snapShotWidget);
    snapshotLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label takes the exact size of the scaled picture, so the layout centres it and does not
    // stretch it.
    snapshotLabel->setFixedSize(image.size());
    snapshotLabel->setPixmap(QPixmap::fromImage(image));
    snapShotGridLayout->addWidget(snapshotLabel, 0, 0, Qt::AlignHCenter | Qt::AlignVCenter);
}

void ColorwayListItemWidget::UpdateMainColorSwatch()
{
    const ColorWay& colorways = document->GetColorways();
    if (index < 0 || static_cast<size_t>(index) >= colorways.size())
        return;
    const vec4 color = colorways[static_cast<size_t>(index)].GetMainColor();
    // No main colour is stored as negative components.
    auto channel = [](float value) { return std::clamp(static_cast<int>(value * 255.0f), 0, 255); };
    QPixmap pixmap(snapShotWidget->width(), mainColorLabel->height());
    // Components are scaled and clamped to 0 to 255: 0.5 gives 127, 1.2 gives 255 and −1 gives 0.
    // If all four are negative the alpha is 0 too, so the bar is transparent.
    pixmap.fill(QColor(channel(color.x), channel(color.y), channel(color.z), channel(color.w)));
    mainColorLabel->setPixmap(pixmap);
}

// Keeps a long name from widening the row: a snapshot widget 150 wide with side margins of 4
// leaves 142 for the label and the editor. The limit is held at zero when the margins exceed the
// width.
void ColorwayListItemWidget::FitNameWidth()
{
    if (editor == nullptr)
        return;
    const QMargins margins = snapShotGridLayout->contentsMargins();
    const int inner = std::max(0, snapShotWidget->width() - margins.left() - margins.right());
    nameLabel->setMaximumWidth(inner);
    nameLineEdit->setMaximumWidth(inner);
}

// Registers the sheets with the theme's present colours but does not show one; Refresh and the
// hover handlers choose which applies.
void ColorwayListItemWidget::UpdateStyleSheets()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    RegisterStyleSheet(this, kCurrentSheet, EntrySheet(false, theme->highlightListColor, theme->fontListNormalColor),
                       false);
    RegisterStyleSheet(this, kNormalSheet, EntrySheet(true, theme->bgBase1DepthColor, theme->fontListNormalColor),
                       false);
    RegisterStyleSheet(this, kHoverSheet, EntrySheet(true, theme->bgListHoverColor, theme->fontListSelectedColor),
                       false);
    sheetsRegistered = true;
}

void ColorwayListItemWidget::StartRename()
{
    if (editor != nullptr) {
        // Scrolls the list to its start before the editor appears.
        QScrollBar* bar = editor->scrollArea->verticalScrollBar();
        bar->setValue(bar->minimum());
    }
    // Kept so that Escape can restore the name; the editor's filter reads it back.
    oldName = nameLabel->text();
    nameLabel->hide();
    nameLineEdit->setText(oldName);
    nameLineEdit->show();
    nameLineEdit->setFocus();
    // Taking the focus may already have selected the text; this covers the case where it has not.
    if (!nameLineEdit->hasSelectedText())
        nameLineEdit->selectAll();
}

// Copies the editor's text to the label and from there into the document, without comparing it to
// the old name. Running it twice is harmless, which matters because hiding the editor can emit
// editingFinished and call it again.
void ColorwayListItemWidget::CommitRename()
{
    nameLineEdit->hide();
    nameLabel->setText(nameLineEdit->text());
    nameLabel->show();
    ColorWay& colorways = document->GetColorwaysRef();
    if (index >= 0 && static_cast<size_t>(index) < colorways.size())
        colorways[static_cast<size_t>(index)].SetName(nameLabel->text());
    FitNameWidth();
}

void ColorwayListItemWidget::SetInteractive(bool interactive)
{
    // The cells are told one by one because they also install or remove event filters, which
    // disabling the row alone would not do.
    for (ColorwayItemWidget* cell : cells)
        cell->SetInteractive(interactive);
    setEnabled(interactive);
}

void ColorwayListItemWidget::ShowContextMenu(const QPoint& globalPosition)
{
    QMenu menu;
    QAction* deleteAction = menu.addAction(tr("Delete"));
    QAction* renameAction = menu.addAction(tr("Rename"));
    // Offered only from two colourways up, so the last one cannot be deleted here.
    deleteAction->setEnabled(document->GetColorways().size() >= 2);
    KqResizingWidgetInterface::RescaleWidget(&menu);

    // The menu runs a nested event loop in which this row may be rebuilt
    // away; only the returned action is acted on, and only while the row
    // still exists.
    QPointer<ColorwayListItemWidget> self(this);
    // The returned action is compared by address, so a custom runner has to return one of this
    // menu's own actions, or null for none.
    QAction* chosen = MenuRunnerSlot() ? MenuRunnerSlot()(menu, globalPosition) : menu.exec(globalPosition);
    if (self == nullptr || chosen == nullptr)
        return;
    if (chosen == deleteAction) {
        // Deleting rebuilds every row, this one included: it runs once the
        // handler that showed the menu has returned.
        if (editor != nullptr) {
            // The call passes no row index, so the dialog itself determines which colourway is
            // deleted. The timer is dropped if the dialog goes away first.
            QPointer<DialogColorwayList> target(editor);
            QTimer::singleShot(0, editor, [target] {
                if (target != nullptr)
                    target->OnDeleteCoordination();
            });
        }
    } else if (chosen == renameAction) {
        StartRename();
    }
}

// Gives the index the dragged colourway has after the move, allowing for its removal from the old
// place. On the left half, source 0 and target 3 give 2, while source 4 and target 3 give 3. On
// the right half, source 0 and target 3 give 3, while source 4 and target 1 give 2. An x of zero
// or less means no move.
int ColorwayListItemWidget::DropDestination(int source, int target, int x, int half)
{
    if (x <= 0)
        return -1;
    if (x < half)
        return source < target ? target - 1 : target;
    return source > target ? target + 1 : target;
}

void ColorwayListItemWidget::OnEditingFinished()
{
    CommitRename();
}

// Handles releases on the name label, keys in the name editor and presses on the colour bar;
// everything else passes through with false.
bool ColorwayListItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == nameLabel && type == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && IsCurrent()) {
            // The press had armed the row and this release is consumed here, so the flag must be
            // cleared by hand or the next mouse move could start a drag.
            dragArmed = false;
            StartRename();
            return true;
        }
        // The context menu may see this row rebuilt away; the label then
        // must not get the event either.
        QPointer<ColorwayListItemWidget> self(this);
        // On a row that is not current, or for another button, a release on the name counts as a
        // release on the row. The position relative to the label does no harm, as the handler
        // reads only the global one. If the event reaches the row again afterwards, dragArmed is
        // already false and nothing happens twice.
        mouseReleaseEvent(mouse);
        return self == nullptr;
    }
    if (watched == nameLineEdit && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            // Cancelling is a commit of the old name, so the label, the editor and the document
            // end up the same.
            nameLineEdit->setText(oldName);
            CommitRename();
            return true;
        }
        // This is the keypad's Enter. The main Return key goes on to the line edit, which commits
        // through editingFinished.
        if (key == Qt::Key_Enter) {
            CommitRename();
            return true;
        }
        return false;
    }
    if (watched == mainColorLabel && type == QEvent::MouseButtonPress) {
        ColorWay& colorways = document->GetColorwaysRef();
        if (index < 0 || static_cast<size_t>(index) >= colorways.size())
            return true;
        // A copy of the colour, because the list it comes from can change while the palette is
        // open.
        const vec4 main = colorways[static_cast<size_t>(index)].GetMainColor();
        QPointer<ColorwayListItemWidget> self(this);
        auto* palette = new KqColorPalette(this, KqColor(main.x, main.y, main.z, main.w), false);
        const int result = palette->exec();
        palette->deleteLater();
        if (self == nullptr || result != QDialog::Accepted)
            return true;
        // The palette can still be read here, since its deferred deletion waits for the event
        // loop.
        const KqColor chosen = palette->GetCurrentKqColor();
        // The list is fetched and measured again, as it may have become shorter while the palette
        // was open.
        ColorWay& now = document->GetColorwaysRef();
        if (static_cast<size_t>(index) < now.size()) {
            now[static_cast<size_t>(index)].SetMainColor(
                vec4(chosen.GetRed(), chosen.GetGreen(), chosen.GetBlue(), chosen.GetAlpha()));
            UpdateMainColorSwatch();
        }
        return true;
    }
    return false;
}

void ColorwayListItemWidget::mousePressEvent(QMouseEvent* event)
{
    // Any button arms the row. Whether this becomes a click or a drag is decided in the move and
    // release handlers.
    dragArmed = true;
    pressPosition = event->position();
    event->accept();
}

void ColorwayListItemWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragArmed) {
        event->accept();
        return;
    }
    // Movement below the platform's drag distance leaves the row armed, so a slightly shaky click
    // still counts as a click.
    if ((event->position() - pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    // While the document takes no drops no drag starts; the press stays
    // armed for the release.
    if (document == nullptr || !document->IsDropEnabled())
        return;
    // Cleared before the drag loop, so a release that arrives afterwards is not taken for a click.
    dragArmed = false;
    auto* data = new QMimeData();
    // The payload is the row's index as plain text, such as "2", which DropFrom parses again.
    data->setText(QString::number(index));
    // The row is the drag's source object, and DragSource recognises it by that. The drag takes
    // ownership of the data.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The drop may rebuild the rows while the drag runs its own loop.
    QPointer<ColorwayListItemWidget> self(this);
    drag->exec(Qt::MoveAction);
    if (self != nullptr)
        event->accept();
}

// Completes a click: the selection is cleared, the row becomes current and, for the right button,
// the menu opens. The row is made current before the menu appears, so the menu normally works on
// the current colourway.
void ColorwayListItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A release that ends a drag or was already handled through the name label arrives unarmed and
    // is ignored.
    if (!dragArmed)
        return;
    QPointer<ColorwayListItemWidget> self(this);
    // With Ctrl held, both the selection and the current colourway stay as they are; the right
    // button still opens the menu.
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        Library* library = document;
        library->ClearSelection();
        if (!IsCurrent()) {
            library->SetCurrentColorway(static_cast<unsigned int>(index), true, true);
            if (self != nullptr && editor != nullptr)
                editor->RefreshRows();
        }
    }
    // Switching the colourway or refreshing the rows may have destroyed this one; no member may be
    // touched after that.
    if (self == nullptr)
        return;
    dragArmed = false;
    const QPoint global = event->globalPosition().toPoint();
    event->accept();
    if (event->button() == Qt::RightButton)
        ShowContextMenu(global);
}

void ColorwayListItemWidget::enterEvent(QEnterEvent* event)
{
    // The current row keeps its highlight under the pointer.
    if (!IsCurrent())
        ReapplyStyleSheets(kHoverSheet);
    QWidget::enterEvent(event);
}

void ColorwayListItemWidget::leaveEvent(QEvent* event)
{
    // Chosen afresh on leaving, because a click may have made the row current since the pointer
    // entered.
    ReapplyStyleSheets(IsCurrent() ? kCurrentSheet : kNormalSheet);
    QWidget::leaveEvent(event);
}

// The shared gate of the drag handlers: null means refuse. A drag from another program has no
// source object, so the cast gives null and it is refused as well.
ColorwayListItemWidget* ColorwayListItemWidget::DragSource(const QDropEvent* event) const
{
    // Only another row of this process; drags from elsewhere carry no
    // colourway.
    auto* source = qobject_cast<ColorwayListItemWidget*>(event->source());
    // Nothing is dropped while the progress window shows a running job.
    if (source == this || document->IsProgressVisible())
        return nullptr;
    return source;
}

// The sign of side picks the marker: negative lights the left edge, positive the right, zero
// neither.
QString ColorwayListItemWidget::MarkerSheet(int side) const
{
    if (side == 0)
        return kNoMarkerSheet;
    const QString color = ColorAndStyleSheet::GetInstance()->highlightPropertyColor;
    if (side < 0)
        return QStringLiteral("QFrame#leftLabel {background-color: %1;}QFrame#rightLabel {background-color: none;}")
            .arg(color);
    return QStringLiteral("QFrame#leftLabel {background-color: none;}QFrame#rightLabel {background-color: %1;}")
        .arg(color);
}

void ColorwayListItemWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (DragSource(event) == nullptr) {
        event->ignore();
        return;
    }
    // Without acceptance here Qt sends the row no move or drop events for this drag.
    event->acceptProposedAction();
}

void ColorwayListItemWidget::dragMoveEvent(QDragMoveEvent* event)
{
    ColorwayListItemWidget* source = DragSource(event);
    if (source == nullptr) {
        event->ignore();
        return;
    }
    const int x = static_cast<int>(event->position().x());
    // DropFrom computes the half the same way, and the two must agree or the marker would show
    // another place than the drop uses. With a source 160 wide, x = 40 marks the left edge, x = 80
    // the right, and x = 0 neither.
    const int half = static_cast<int>(source->width() * 0.5);
    setStyleSheet(MarkerSheet(x <= 0 ? 0 : (x < half ? -1 : 1)));
    event->setDropAction(Qt::MoveAction);
    event->acceptProposedAction();
}

void ColorwayListItemWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    setStyleSheet(kNoMarkerSheet);
    event->accept();
}

// Checks the drop, works out the destination and schedules the move. True means that the drop was
// valid, even if the colourway stays where it is.
bool ColorwayListItemWidget::DropFrom(const ColorwayListItemWidget* source, const QMimeData* data,
                                      Qt::DropAction action, int x)
{
    if (source == nullptr || source == this || action != Qt::MoveAction || data == nullptr ||
        document->IsProgressVisible())
        return false;
    bool valid = false;
    // The index comes from text, so it must parse and lie within the present list, which may have
    // changed since the drag began.
    const int s = data->text().toInt(&valid);
    const int count = static_cast<int>(document->GetColorways().size());
    if (!valid || s < 0 || s >= count || s == index)
        return false;
    const int half = static_cast<int>(source->width() * 0.5);
    const int destination = DropDestination(s, index, x, half);
    // Dropping row 2 on the left half of row 3 gives 2 again, so no move is scheduled. A real move
    // waits until the drop handler has returned, because it may rebuild the rows. The timer is
    // tied to this row and lapses with it, and the lambda carries its own copies of the values.
    if (destination >= 0 && destination != s)
        QTimer::singleShot(0, this,
                           [library = document, s, destination] { MoveColorwayWithUndo(*library, s, destination); });
    return true;
}

void ColorwayListItemWidget::dropEvent(QDropEvent* event)
{
    if (event->isAccepted())
        return;
    if (DropFrom(DragSource(event), event->mimeData(), event->proposedAction(),
                 static_cast<int>(event->position().x())))
        event->acceptProposedAction();
    // The marker is removed whether or not the drop was valid; the row still exists here because
    // the move has only been scheduled.
    setStyleSheet(kNoMarkerSheet);
}

} // namespace Quilvane
