/*
 * Builds the colourway panel from the document's colourways, either as editor rows beside a column
 * of header labels or as a viewer of pictures. The buttons and the slider mostly change the shared
 * state (mode, ratio, grid) and call RefreshList, which retires the old widgets and builds new
 * ones for the current mode. Retired widgets are deleted only when no nested event loop is
 * running. RefreshRows is the lighter path, updating existing rows in place. Both refreshes do
 * nothing unless the document is in colourway play mode.
 */
#include "Dialog/DialogColorwayList.h"

#include <algorithm>
#include <vector>

#include <QDockWidget>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include "Dialog/ColorwayLayoutWidget.h"
#include "Dialog/ColorwayListItemWidget.h"
#include "KqWidget/DialogInsertString.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/TitleBar.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/KqAssert.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"
#include "Source/PatternEditor/Garment/ColorwayListEditing.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "Source/PatternEditor/UnRe/UnReSelection.h"
#include "Source/PatternEditor/UnRe/UndoStackHolder.h"

namespace Quilvane {

namespace {

const char* const kSource = "Dialog/DialogColorwayList";
// Object names passed to findChild: they must equal the names of the docks and so are not
// translated.
const QString kGarmentWindowDock = QStringLiteral("3D Garment Window");
const QString kColorwayDock = QStringLiteral("Colorway List");
// The icon-size kind of the two text buttons.
constexpr int kButtonIconKind = 6;
// The ratio buttons' step and range, in percent of the base snapshot size.
constexpr int kRatioStep = 10;
constexpr int kRatioMaximum = 100;
// How long retired rows wait for a nested event loop to end before asking
// again.
constexpr int kRetiredRowRetryMs = 50;

QIcon ModeIcon(const QString& normal, const QString& active, const QString& selected,
               const QString& disabled = QString())
{
    QIcon icon;
    icon.addFile(normal, QSize(), QIcon::Normal);
    icon.addFile(active, QSize(), QIcon::Active);
    icon.addFile(selected, QSize(), QIcon::Selected);
    // Without a file for the disabled state, Qt derives that look from the other pictures.
    if (!disabled.isEmpty())
        icon.addFile(disabled, QSize(), QIcon::Disabled);
    return icon;
}

QIcon PropertyIcon(const QString& name, bool withDisabled = false)
{
    // The name "add" gives btn_icon_add_none.svg for the normal state and btn_icon_add_over.svg
    // for both the active and the selected one.
    const QString base = QStringLiteral(":Quilvanix/Resources/Property/btn_icon_%1_%2.svg");
    const QString over = base.arg(name, QStringLiteral("over"));
    return ModeIcon(base.arg(name, QStringLiteral("none")), over, over,
                    withDisabled ? base.arg(name, QStringLiteral("disable")) : QString());
}

// The stitch lines of a topstitch style that the rows show: the first one
// always, each further one whose stitch is enabled.
int ShownStitchLines(const TopStitchStyleProperty& style)
{
    const MultiStitchProperty* preset = style.GetMultiStitch();
    if (preset == nullptr)
        return 1;
    int lines = 1;
    // The preset may hold more stitches than the Library keeps entries for a style; the surplus is
    // not counted. With three stitches, the second disabled and the third enabled, the result is
    // 2: a count, not the index of the last shown line.
    const int count = std::min(preset->GetStitchCount(), Library::kStitchEntriesPerStyle);
    for (int j = 1; j < count; ++j) {
        const StitchProperty* stitch = preset->GetStitch(j);
        if (stitch != nullptr && stitch->IsEnabled())
            ++lines;
    }
    return lines;
}

} // namespace

DialogColorwayList::DialogColorwayList(const DialogContext& context, QWidget* parent) : KqDialog(context, parent)
{
    kqAssert(context.library != nullptr, kSource, __LINE__);
    setupUi(this);
    toolButtonRename->hide();
    toolButtonDelete->hide();
    // The form turns drops off; the rows' drops must reach them.
    setAcceptDrops(true);
    // The button names the mode a click leads to, not the present one.
    pushButtonChangeDisplayMode->setText(QStringLiteral("VIEWER"));
    widget->show();
    toolButtonCopy->hide();
    // The grid button belongs to the viewer.
    toolButtonGrid->hide();
    ownTitleBar = BuildFrame(tr("Colorway Editor"), 0, false, false);
    // The dock shows the title.
    if (ownTitleBar != nullptr)
        ownTitleBar->hide();
    // Set before RefreshList because the searches for the docks and the fallback in GetMainFrame
    // start from it.
    mainWindow = parent;
    ApplyStyleSheets();
    RefreshList();
    adjustSize();

    pushButtonUpdate->setIcon(QIcon(QStringLiteral(":/Quilvanix/Resources/Property/icon_snap_none.svg")));
    pushButtonSaveImage->setIcon(QIcon(QStringLiteral(":/Quilvanix/Resources/Property/icon_save_none.svg")));
    SetScaledIconSize(pushButtonUpdate, kButtonIconKind, QSize(19, 19));
    SetScaledIconSize(pushButtonSaveImage, kButtonIconKind, QSize(19, 19));
    toolButtonNew->show();

    // Connected after the first fill, so nothing done to the controls above can start a rebuild
    // through these slots.
    connect(toolButtonNew, &QToolButton::clicked, this, &DialogColorwayList::OnAddCoordination);
    connect(pushButtonChangeDisplayMode, &QPushButton::clicked, this, &DialogColorwayList::OnChangeDisplayMode);
    connect(horizontalSlider, &QSlider::valueChanged, this, &DialogColorwayList::OnSetSnapShotRatioSlider,
            Qt::UniqueConnection);
    connect(pushButtonPlus, &QPushButton::clicked, this, &DialogColorwayList::OnClickPlus);
    connect(pushButtonMinus, &QPushButton::clicked, this, &DialogColorwayList::OnClickMinus);
    connect(toolButtonGrid, &QToolButton::clicked, this, &DialogColorwayList::OnClickGridButton);
    connect(pushButtonUpdate, &QPushButton::clicked, this, &DialogColorwayList::OnClickUpdateButton);
    connect(pushButtonSaveImage, &QPushButton::clicked, this, &DialogColorwayList::OnClickSaveImage);
}

// The context's frame goes first; otherwise the parent window serves if it is a main frame. The
// result can be null, so callers test it.
MainFrameBase* DialogColorwayList::GetMainFrame() const
{
    if (GetContext().mainFrame != nullptr)
        return GetContext().mainFrame;
    return dynamic_cast<MainFrameBase*>(mainWindow);
}

bool DialogColorwayList::InColorwayMode() const
{
    return Document() != nullptr && Document()->GetPlayMode() == PlayModeColorway;
}

QSize DialogColorwayList::GetSnapShotCellSize() const
{
    // Sizes the snapshots of the editor rows only; the viewer works from the size of the 3D
    // viewport instead.
    const vec2 base = ColorAndStyle::GetInstance()->ColorwaySnapShotSize;
    const double scale = GetScaleFactor();
    return {ColorwaySnapShotPixels(base.x, snapShotRatio, scale), ColorwaySnapShotPixels(base.y, snapShotRatio, scale)};
}

KqMainDockWidget* DialogColorwayList::FindDock() const
{
    // The nearest enclosing dock wins. The search by name serves when no ancestor is such a dock,
    // and it too can come back empty.
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* dock = qobject_cast<KqMainDockWidget*>(ancestor))
            return dock;
    }
    return mainWindow != nullptr ? mainWindow->findChild<KqMainDockWidget*>(kColorwayDock) : nullptr;
}

void DialogColorwayList::ApplyStyleSheets()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // This sheet reaches the child widgets as well; a sheet set on a child below takes precedence
    // over it. Sheets with pixel sizes go through SetScaledStyleSheet, the others are set
    // directly.
    SetScaledStyleSheet(this, QStringLiteral("QDialog {background: %1; border: 1px solid %2;}QFrame, QLabel, "
                                             "QPushButton, QWidget {background: %3; color: %4; font: %5; border: "
                                             "none;}")
                                  .arg(theme->bgBase2DepthColor, theme->borderBaseNormalColor, theme->bgBase1DepthColor,
                                       theme->fontListNormalColor, theme->fontSizePx));
    toolButtonNew->setIcon(PropertyIcon(QStringLiteral("add")));
    toolButtonRename->setIcon(PropertyIcon(QStringLiteral("rename")));
    toolButtonDelete->setIcon(PropertyIcon(QStringLiteral("del"), true));
    for (QToolButton* button : {toolButtonNew, toolButtonRename, toolButtonDelete})
        button->setAutoRaise(true);
    const QString plain = QStringLiteral("QPushButton {border: none; border-image: none; border-color: none; "
                                         "background-image: none; background-color: none;}");
    pushButtonPlus->setStyleSheet(plain);
    pushButtonMinus->setStyleSheet(plain);
    const QString button =
        QStringLiteral(
            "QPushButton {border-image: url(:Quilvanix/Resources/Property/btn_bg_none.svg) 2;\tborder-width: "
            "2px; font: %1; color: %2;}QPushButton:hover {border-image: "
            "url(:Quilvanix/Resources/Property/btn_bg_press.svg) 2;}QPushButton:pressed {border-image: "
            "url(:Quilvanix/Resources/Property/btn_bg_press.svg) 2;}QPushButton:disabled {border-image: "
            "url(:Quilvanix/Resources/Property/btn_bg_none.svg) 2; color: %3;}")
            .arg(theme->fontSizePx, theme->fontSmallButtonNormalColor, theme->fontListReadonlyColor);
    for (QPushButton* each : {pushButtonUpdate, pushButtonSaveImage, pushButtonChangeDisplayMode})
        SetScaledStyleSheet(each, button);
    scrollArea->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme->bgBase1DepthColor));
    const QString lineSheet =
        QStringLiteral("QFrame {border: none; background-image: url(%1); background-repeat: repeat-x;}")
            .arg(theme->lineImagePath);
    for (QFrame* each : {line, line_2}) {
        each->setStyleSheet(lineSheet);
        each->setFrameShadow(QFrame::Plain);
    }
    ApplyGridIcon();
}

// The icon shows the arrangement now in force. BuildViewer calls this again, so a flip of the grid
// flag appears with the next viewer rebuild.
void DialogColorwayList::ApplyGridIcon()
{
    const QString root = QStringLiteral(":Quilvanix/Resources/Property/");
    if (grid) {
        const QString over = root + QStringLiteral("btn_icon_viewthumb_over.svg");
        toolButtonGrid->setIcon(ModeIcon(root + QStringLiteral("btn_icon_viewthumb_none.svg"), over, over));
    } else {
        toolButtonGrid->setIcon(ModeIcon(root + QStringLiteral("btn_icon_viewthumbLine_none.svg"),
                                         root + QStringLiteral("btn_icon_viewthumbLine_over.svg"),
                                         root + QStringLiteral("property_btn_viewthumbLine_on.svg")));
    }
    toolButtonGrid->setAutoRaise(true);
}

// Folds requests into one: however many arrive before the event loop runs the timer, the list is
// rebuilt once.
void DialogColorwayList::RequestRefreshList()
{
    if (refreshQueued)
        return;
    refreshQueued = true;
    // With this as the timer's context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so that a request made during it can queue another; cleared
        // afterwards, such a request would be lost.
        refreshQueued = false;
        RefreshList();
    });
}

void DialogColorwayList::RetireWidget(QWidget* old)
{
    // Hidden at once, since the deletion may have to wait. The list holds guarded pointers, which
    // turn null if a parent deletes the widget earlier.
    old->hide();
    retiredRows.emplace_back(old);
}

void DialogColorwayList::DeleteRetiredRows()
{
    // A row may be running a nested event loop of its own (its drag or its
    // menu) when the list is rebuilt under it; it is deleted only once every
    // nested loop has returned, so that its handler finds itself alive.
    if (QThread::currentThread()->loopLevel() > 1) {
        // Level 1 is the application's own loop, so anything above it is nested. The list stays
        // whole, and the next attempt also takes whatever was retired meanwhile.
        QTimer::singleShot(kRetiredRowRetryMs, this, &DialogColorwayList::DeleteRetiredRows);
        return;
    }
    for (const QPointer<QWidget>& old : retiredRows) {
        if (old)
            old->deleteLater();
    }
    // Another timer may still be pending from a later clearing; it finds an empty list and does
    // nothing.
    retiredRows.clear();
}

void DialogColorwayList::ClearRowsAndHeaders()
{
    // Taken before both lists are emptied. A refresh of an empty panel then starts no timer.
    const bool hadWidgets = !rows.empty() || !headerLabels.empty();
    for (QWidget* row : rows) {
        // Taken out of the layout now, because the retired widget lives on and would otherwise
        // keep its cell beside the new rows.
        contentsLayout->removeWidget(row);
        RetireWidget(row);
    }
    rows.clear();
    for (QLabel* label : headerLabels) {
        verticalLayout_4->removeWidget(label);
        RetireWidget(label);
    }
    headerLabels.clear();
    if (hadWidgets)
        QTimer::singleShot(0, this, &DialogColorwayList::DeleteRetiredRows);
}

void DialogColorwayList::RefreshList()
{
    // Outside colourway mode nothing is touched: rows already built stay as they are.
    if (!InColorwayMode())
        return;
    // A rebuild asked for by something the rebuild itself runs waits for
    // the event loop.
    if (rebuilding) {
        RequestRefreshList();
        return;
    }
    // No return may be added between here and the reset at the end: with the flag left on, each
    // later call would only queue another request, and that one the next, without ever rebuilding.
    rebuilding = true;
    nameLabel->setFixedHeight(30);
    toolButtonGrid->setVisible(IsViewerMode());
    ClearRowsAndHeaders();
    const ColorWay& colorways = Document()->GetColorways();
    // The old rows are gone by now, so a document without colourways leaves the panel empty.
    if (!colorways.empty()) {
        // The last colourway is not to be deleted: with one the button is off, with two it is on.
        toolButtonDelete->setEnabled(colorways.size() > 1);
        // The header column belongs to the editor rows.
        widget_3->setVisible(!IsViewerMode());
        if (IsViewerMode())
            BuildViewer();
        else
            BuildList();
        for (QWidget* row : rows)
            row->adjustSize();
        update();
    }
    rebuilding = false;
}

bool DialogColorwayList::Is3DWindowVisible() const
{
    if (mainWindow == nullptr)
        return false;
    const auto* dock = mainWindow->findChild<QWidget*>(kGarmentWindowDock);
    return dock != nullptr && dock->isVisible();
}

void DialogColorwayList::BuildViewer()
{
    Library* library = Document();
    MainFrameBase* frame = GetMainFrame();
    // RefreshList has already cleared the rows, so returning here leaves the viewer empty until a
    // refresh finds the 3D window visible.
    if (frame == nullptr || !Is3DWindowVisible())
        return;
    ApplyGridIcon();
    const View3DBase* view = frame->Get3DView();
    const double viewportWidth = view != nullptr ? view->GetViewportWidth() : 0;
    const double viewportHeight = view != nullptr ? view->GetViewportHeight() : 0;
    // Nine tenths of the viewport, taken at the ratio: a 1000 by 800 viewport at ratio 50 gives a
    // box of 450 by 360.
    const int width = static_cast<int>(viewportWidth * 0.9 * snapShotRatio / 100.0);
    const int height = static_cast<int>(viewportHeight * 0.9 * snapShotRatio / 100.0);
    // Whole pictures that fit side by side: 1000 pixels with a width of 450 give 2 columns. The
    // result is raised to at least 1, as it is the divisor of the index below.
    int columns = width > 0 ? widget_2->width() / width : 0;
    if (columns <= 0)
        columns = 1;

    const ColorWay& colorways = library->GetColorways();
    int gridRow = 0;
    for (size_t i = 0; i < colorways.size(); ++i) {
        // A colourway never captured has no snapshot: an empty picture.
        const QImage& stored = colorways[i].GetPicture();
        const QImage picture = stored.isNull() || width <= 0 || height <= 0
                                   ? QImage()
                                   : stored.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The holder takes the width of the scaled picture, which can be less than the box because
        // the aspect ratio is kept. An empty picture gives 0.
        auto* holder = new ColorwayLayoutWidget(this, picture.width());
        auto* label = new QLabel(holder);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        label->setFixedSize(picture.size());
        label->setPixmap(QPixmap::fromImage(picture));
        holder->gLayout->addWidget(label, 0, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        holder->SetContentLabel(label);
        const int index = static_cast<int>(i);
        if (grid) {
            const int column = index % columns;
            // With 2 columns, indices 0 to 4 land in grid rows 0, 0, 1, 1 and 2. The test for
            // index 0 keeps the first picture in row 0.
            if (index > 0 && column == 0)
                ++gridRow;
            contentsLayout->addWidget(holder, gridRow, column);
        } else {
            // Without the grid all pictures stand in one row, in colourway order.
            contentsLayout->addWidget(holder, 0, index);
        }
        rows.push_back(holder);
    }
}

QLabel* DialogColorwayList::AddHeaderLabel(const QString& text, int headerHeight)
{
    auto* label = new QLabel(text, this);
    // The label's width is fixed later and can cut a long name, so the tooltip repeats it.
    label->setToolTip(text);
    label->setFixedHeight(headerHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalLayout_4->addWidget(label);
    // Recorded here so that ClearRowsAndHeaders can find and retire it.
    headerLabels.push_back(label);
    return label;
}

// The labels line up with the cells of the rows by position alone. The order of the groups, and
// the number of labels each item adds, therefore has to match what the rows show.
void DialogColorwayList::BuildHeaderLabels(int headerHeight)
{
    Library* library = Document();
    for (const std::shared_ptr<Fabric>& fabric : library->GetListedFabrics()) {
        // Reads the flag that BuildList has just refreshed, so this method has to run after that
        // step.
        if (fabric && fabric->IsUsed())
            AddHeaderLabel(fabric->GetName(), headerHeight);
    }
    std::vector<FabricShape2D*> prints;
    library->CollectAllFabricPieces(prints);
    for (const FabricShape2D* print : prints)
        AddHeaderLabel(print->GetName(), headerHeight);
    for (const ButtonHeadStyle* style : library->GetListedButtonHeadStyles()) {
        if (style != nullptr && style->IsUsed())
            AddHeaderLabel(style->GetName(), headerHeight);
    }
    for (const ButtonHoleStyle* style : library->GetListedButtonHoleStyles()) {
        if (style != nullptr && style->IsUsed())
            AddHeaderLabel(style->GetName(), headerHeight);
    }
    for (const TopStitchStyleProperty* style : library->GetListedTopStitchStyles()) {
        if (style == nullptr || style->GetMultiStitch() == nullptr || !style->IsUsed())
            continue;
        // A style with three shown stitch lines takes three labels: its name and two empty ones.
        AddHeaderLabel(style->GetName(), headerHeight);
        // One empty row for each further stitch line, beside the row's
        // further cells.
        for (int line = 1; line < ShownStitchLines(*style); ++line)
            AddHeaderLabel(QString(), headerHeight);
    }
    std::vector<Zipper*> zippers;
    library->CollectColorwayZippers(zippers);
    for (const Zipper* zipper : zippers) {
        AddHeaderLabel(zipper->GetName(), headerHeight);
        const ZipperSlider* slider = zipper->GetSlider();
        // A zipper takes two labels even without a slider; leaving the second out would shift the
        // labels below it by one.
        AddHeaderLabel(slider != nullptr ? slider->GetName() : QString(), headerHeight);
    }
}

void DialogColorwayList::BuildList()
{
    Library* library = Document();
    const QSize cell = GetSnapShotCellSize();
    const int headerWidth = ScaleInt(100);
    const int headerHeight = ScaleInt(50);

    // What the garment uses: the rows show only those items.
    FabricLibrary listed = library->GetListedFabrics();
    // These refreshes come before BuildHeaderLabels, whose tests for use would otherwise go by an
    // earlier state of the garment.
    listed.UpdateInUseFlags(false);
    library->GetButtonHeadStyles().RefreshStyles(false);
    library->GetButtonHoleStyles().RefreshStyles(false);
    library->GetListedTopStitchStyles().MarkStylesInUse();

    const bool hasEditor = library->GetPatternEditor() != nullptr;
    kqAssert(hasEditor, kSource, __LINE__);
    // Stops the build should the assertion let execution continue; the list then stays empty.
    if (!hasEditor)
        return;

    BuildHeaderLabels(headerHeight);
    widget_3->setFixedWidth(headerWidth);
    // As tall as the snapshots in the rows, so that the first label starts level with the first
    // cell under them.
    snapShotWidget->setFixedSize(headerWidth, cell.height());
    for (QLabel* label : headerLabels) {
        label->setStyleSheet(QStringLiteral("QToolTip {background-color: #FFFFDC;}"));
        label->setFixedWidth(headerWidth);
        label->adjustSize();
    }

    const ColorWay& colorways = library->GetColorways();
    for (size_t i = 0; i < colorways.size(); ++i) {
        // The row takes its index from the rows made so far.
        auto* row = new ColorwayListItemWidget(this, colorways[i], cell.width(), cell.height());
        // The scale factor is handed over first, so that Refresh already works with it.
        row->CopyScaleFactor(this);
        row->Refresh();
        contentsLayout->addWidget(row, 0, static_cast<int>(i), Qt::AlignLeft);
        // Added only after construction: in the list earlier, the first row would count itself and
        // take index 1 instead of 0.
        rows.push_back(row);
    }
}

// Updates contents without making widgets, so it suits changes that leave the number and order of
// the colourways alone; others need RefreshList. In viewer mode it only repaints.
void DialogColorwayList::RefreshRows()
{
    if (!InColorwayMode() || Document()->GetColorways().empty())
        return;
    if (!IsViewerMode()) {
        for (QWidget* row : rows) {
            if (auto* entry = qobject_cast<ColorwayListItemWidget*>(row))
                entry->Refresh();
        }
    }
    update();
}

void DialogColorwayList::OnAddCoordination()
{
    if (Document() == nullptr)
        return;
    Library* library = Document();
    const ColorWay& colorways = library->GetColorways();
    const int current = library->GetCurrentColorwayIndex();
    // Without a valid current colourway there is nothing to copy from.
    if (current < 0 || static_cast<size_t>(current) >= colorways.size())
        return;
    const QString proposal = ProposeColorwayCopyName(colorways, colorways[static_cast<size_t>(current)].GetName());
    // Parented to the main window, not to this dialog, so it does not go down with the dialog
    // while its loop runs.
    DialogInsertString ask(mainWindow, tr("Colorway Name"), QString(), proposal);
    // The name dialog runs an event loop of its own, in which the dialog
    // could be rebuilt or go.
    QPointer<DialogColorwayList> self(this);
    const int answer = ask.exec();
    // The guard is tested first, because no member may be touched once the dialog is gone. The
    // library and colourways taken before exec are not used past this point either.
    if (!self || answer != QDialog::Accepted)
        return;
    if (AddColorwayFromCurrent(*Document(), ask.lineEdit->text()))
        RefreshList();
}

// The deletion stands first in the condition, so it runs whether or not there is a main frame. The
// rebuild is queued rather than run inside the caller.
void DialogColorwayList::OnDeleteCoordination()
{
    if (Document() == nullptr)
        return;
    // The model asks the main frame to rebuild the dialog; without one the
    // dialog asks for its own rebuild.
    if (DeleteCurrentColorway(*Document()) && GetMainFrame() == nullptr)
        RequestRefreshList();
}

void DialogColorwayList::OnRename()
{
    if (Document() == nullptr)
        return;
    const int current = Document()->GetCurrentColorwayIndex();
    // Tested against the rows, not the colourways, because the index goes into the row list, which
    // can be empty. It relies on rows standing in colourway order.
    if (current < 0 || static_cast<size_t>(current) >= rows.size())
        return;
    if (auto* entry = qobject_cast<ColorwayListItemWidget*>(rows[static_cast<size_t>(current)]))
        entry->StartRename();
}

void DialogColorwayList::OnChangeDisplayMode()
{
    const bool toViewer = !IsViewerMode();
    // Set before RefreshList, which chooses the layout and the visible parts by the mode.
    displayMode = toViewer ? 1 : 0;
    pushButtonChangeDisplayMode->setText(toViewer ? QStringLiteral("LIST") : QStringLiteral("VIEWER"));
    toolButtonNew->setVisible(!toViewer);
    pushButtonSaveImage->setVisible(!toViewer);
    if (KqMainDockWidget* dock = FindDock())
        dock->SetTitle(toViewer ? tr("Colorway Viewer") : tr("Colorway Editor"));
    RefreshList();
}

void DialogColorwayList::SetRatio(int value)
{
    // Kept at 1 or more, since a ratio of 0 would shrink the pictures to nothing.
    snapShotRatio = value <= 0 ? 1 : value;
}

void DialogColorwayList::OnSetSnapShotRatioSlider(int value)
{
    SetRatio(value);
    RefreshList();
}

void DialogColorwayList::StepRatio(int value)
{
    // The slider stops at its minimum; the ratio may stand below it.
    disconnect(horizontalSlider, &QSlider::valueChanged, this, &DialogColorwayList::OnSetSnapShotRatioSlider);
    // With the slot still connected, this would rebuild the list a first time, and with the
    // slider's own limited value.
    horizontalSlider->setValue(value);
    SetRatio(value);
    RefreshList();
    connect(horizontalSlider, &QSlider::valueChanged, this, &DialogColorwayList::OnSetSnapShotRatioSlider,
            Qt::UniqueConnection);
}

void DialogColorwayList::OnClickPlus()
{
    // From 95 a step up stops at 100, not 105.
    StepRatio(std::min(snapShotRatio + kRatioStep, kRatioMaximum));
}

void DialogColorwayList::OnClickMinus()
{
    // From 10 a step down asks for 0, which SetRatio raises to 1; the next step up then gives 11.
    StepRatio(std::max(snapShotRatio - kRatioStep, 0));
}

void DialogColorwayList::OnClickGridButton()
{
    grid = !grid;
    RefreshList();
}

void DialogColorwayList::OnClickUpdateButton()
{
    if (Document() == nullptr)
        return;
    MainFrameBase* frame = GetMainFrame();
    // The snapshots come from the 3D view, so with its window hidden the stored pictures stay as
    // they are.
    if (frame == nullptr || !Is3DWindowVisible())
        return;
    const View3DBase* view = frame->Get3DView();
    UpdateColorwaySnapshots(*Document(), *frame, view != nullptr ? view->GetViewportWidth() : 0,
                            view != nullptr ? view->GetViewportHeight() : 0);
    // The pictures on show are scaled copies, so the new snapshots appear only after a rebuild.
    RefreshList();
}

void DialogColorwayList::OnClickSaveImage()
{
    // The file kind of the 3D view's screen capture.
    constexpr int kScreenCaptureKind = 49;
    if (MainFrameBase* frame = GetMainFrame())
        frame->SaveFileByKind(kScreenCaptureKind, 0, QString(), true);
}

void DialogColorwayList::ClearSelectionWithUndo()
{
    if (Document() == nullptr)
        return;
    Library* library = Document();
    // The selection is recorded on both sides of the clearing, as the undo record needs the two
    // states.
    std::vector<SelectedElement> before;
    library->CollectSelectedElements(before);
    library->ClearSelection();
    std::vector<SelectedElement> after;
    library->CollectSelectedElements(after);
    PatternEditor* editor = library->GetPatternEditor();
    // A click with nothing selected changes nothing and adds no undo step. Without an editor the
    // selection is still cleared, but no record is made.
    if (!IsSameSelection(before, after) && editor != nullptr) {
        // The earlier state is moved into the record, so it can no longer be read after this; the
        // comparison had to come first.
        auto record = std::make_unique<UnReSelection>(editor, std::move(before), after);
        record->SetRefreshColorwayList(true);
        // The context's undo stack goes first; without one the pattern editor serves as the stack.
        UndoStackHolder* stack = GetContext().undoStack != nullptr ? GetContext().undoStack : editor;
        stack->AddUndo(std::move(record));
    }
    if (MainFrameBase* frame = GetMainFrame())
        frame->ShowItemProperties(nullptr);
    RefreshRows();
}

void DialogColorwayList::mousePressEvent(QMouseEvent* event)
{
    ClearSelectionWithUndo();
    // The parent sees the click too.
    event->ignore();
}

void DialogColorwayList::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

void DialogColorwayList::keyPressEvent(QKeyEvent* event)
{
    // Escape belongs to the main window; the dialog must not close on it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    // Other keys end here: they go neither to the parent nor to QDialog's own handling, such as
    // Enter pressing a default button.
    event->accept();
}

void DialogColorwayList::OnResized()
{
    // The viewer's number of columns depends on the panel's width, so a new size needs a new
    // layout.
    RefreshList();
}

} // namespace Quilvane
