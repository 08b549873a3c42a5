/*
 * Builds a list row from two parts: a frame with icon and name that lies in the row widget itself,
 * and four separate cells that the view puts into its other columns. FinderViewItem drives both,
 * since the cells are registered for the same looks as the frame and releases on three of them are
 * passed to its mouse handling. The constructor makes the cells first, then the frame and labels,
 * and registers the looks when all of them exist. The destructor deletes the cells, which are
 * created without a parent.
 */
#include "AssetBrowser/FinderViewFileListProvider.h"

#include <array>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "AssetBrowser/FinderInterface.h"
#include "AssetBrowser/FinderWidget.h"

namespace Quilvane {

namespace {

// Like the icon item's sheet, this is an open rule that RegisterLooks completes and closes.
const QString kListRowSheet = QStringLiteral(
    "QFrame#IconProviderFrame, QLabel#FilenameLabel {border-top: none; border-top-width: 0px; border-left: none; "
    "border-left-width: 0px; border-bottom-width: 1px; border-bottom-color: %1; border-style: solid; font-size: %2; "
    "color: %3; ");
const QString kListRowRightBorder = QStringLiteral("border-right-width: 1px; border-right-color: %1; ");
// The cells take the row's looks for themselves as well.
const QString kCellSheetPrefix = QStringLiteral("QWidget, ");

// The stored widths of the list's columns: name, date, size, type.
constexpr int kNameColumn = 0;
// These indices address the array from GetHeaderSectionWidths, so they must follow its column
// order.
constexpr int kDateColumn = 1;
constexpr int kSizeColumn = 2;
constexpr int kTypeColumn = 3;

} // namespace

FinderViewFileListProvider::FinderViewFileListProvider(LibraryFileEntry entry, FinderFile* fileService,
                                                       FinderInterface* finder, QuilvanixInterface* mainWindow,
                                                       QWidget* parent)
    : FinderViewItem(std::move(entry), fileService, finder, mainWindow, parent, PictureSize::SmallIcon)
{
    setObjectName(QStringLiteral("FinderViewFileListProvider"));
    // Zeroed first, so without a finder every column simply has a minimum width of 0.
    std::array<int, FinderInterface::kColumnCount> widths{};
    if (finder != nullptr)
        widths = finder->GetHeaderSectionWidths();

    dateCell = MakeCell(QStringLiteral("ItemDateWidget"), widths[kDateColumn]);
    sizeCell = MakeCell(QStringLiteral("ItemSizeWidget"), widths[kSizeColumn]);
    typeCell = MakeCell(QStringLiteral("ItemTypeWidget"), widths[kTypeColumn]);
    // The blank cell has no minimum width and is left out of the connections below, so a release
    // on it does not reach the row through OnFinderWidgetClicked.
    blankCell = MakeCell(QStringLiteral("ItemBlankWidget"), 0);
    for (FinderWidget* cell : {dateCell, sizeCell, typeCell})
        connect(cell, &FinderWidget::SignalMouseButtonRelease, this,
                &FinderViewFileListProvider::OnFinderWidgetClicked);

    outerLayout = new QHBoxLayout(this);
    outerLayout->setSpacing(0);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    providerFrame = new QFrame(this);
    providerFrame->setObjectName(QStringLiteral("IconProviderFrame"));
    // The stored width is a lower limit only: the expanding policy lets the name part grow with
    // its column.
    providerFrame->setMinimumWidth(widths[kNameColumn]);
    providerFrame->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    outerLayout->addWidget(providerFrame);

    providerFrameLayout = new QHBoxLayout(providerFrame);
    providerFrameLayout->setSpacing(0);
    providerFrameLayout->setContentsMargins(0, 0, 0, 0);
    providerFrameLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    thumbnailLabel = new QLabel(providerFrame);
    thumbnailLabel->setAlignment(Qt::AlignCenter);
    thumbnailLabel->setFixedSize(kIconLabelSide, kIconLabelSide);
    // 24 - 2 - 2 leaves 20 pixels on each side for the icon.
    thumbnailLabel->setContentsMargins(kIconLabelMargin, kIconLabelMargin, kIconLabelMargin, kIconLabelMargin);
    providerFrameLayout->addWidget(thumbnailLabel);
    LoadFirstThumbnail();

    nameLabel = new QLabel(providerFrame);
    nameLabel->setObjectName(QStringLiteral("FilenameLabel"));
    nameLabel->setFixedHeight(kNameLabelHeight);
    nameLabel->setContentsMargins(0, 1, 2, 1);
    nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The room is the label's width before any layout placed it.
    const QMargins margins = nameLabel->contentsMargins();
    // Qt creates a child widget 100 pixels wide, and only the height was fixed above, so this
    // gives 100 - 1 - 0 - 2 - 11 = 86 whatever the column's width is.
    const int room = nameLabel->width() - 1 - margins.left() - margins.right() - kNameRoomReserve;
    nameLabel->setText(ElideName(this->entry.name, pathIsFile, room));
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    providerFrameLayout->addWidget(nameLabel);
    SetTooltip();

    // The view applies the normal look when it lays the rows out.
    RegisterLooks(kListRowSheet, kListRowRightBorder, kCellSheetPrefix, {dateCell, sizeCell, typeCell, blankCell});
    // Comes last, when the labels that the refresh timer's slot writes to are in place.
    StartTimers();
}

// The cells are held by plain pointers, so whoever shows them must not delete them while the row
// lives. Deleting a widget also takes it out of its current parent.
FinderViewFileListProvider::~FinderViewFileListProvider()
{
    // The view's tree may still hold the cells; they are the row's.
    delete dateCell;
    delete sizeCell;
    delete typeCell;
    delete blankCell;
}

// The cell gets no parent, so the caller has to delete it unless it is given one. It may grow in
// width beyond the minimum, while its height stays at its size hint.
FinderWidget* FinderViewFileListProvider::MakeCell(const QString& objectName, int minimumWidth)
{
    auto* cell = new FinderWidget;
    cell->setObjectName(objectName);
    cell->setMinimumWidth(minimumWidth);
    cell->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    return cell;
}

// Passes true instead of asking IsWithinLabels, which knows only the thumbnail and name labels and
// would not count a cell.
void FinderViewFileListProvider::OnFinderWidgetClicked(QMouseEvent* event)
{
    // A cell belongs to the row as its labels do: a release there counts as
    // on the row's picture and name.
    if (event != nullptr)
        HandleMouseRelease(event, true);
}

} // namespace Quilvane
