/*
 * Shows the contents of one folder, either as a grid of icon items or as a tree of rows with
 * sortable columns. The constructor does the whole first build: the folder is read into records,
 * each record becomes an icon item or a list row, and these are laid out. In list mode the order
 * object keeps its own copies of the rows' data and decides sequence and visibility, while the
 * view keeps the row widgets, and the two are matched by path. Searching and sorting replace the
 * frame and tree but reuse the same row widgets, so the rows must leave the old tree before it is
 * destroyed. The browser then sets the width through Resize, which fixes the column count and the
 * content height.
 */
#include "AssetBrowser/FinderView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPaintEvent>
#include <QSet>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <array>
#include <cmath>

#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/FinderInterface.h"
#include "AssetBrowser/FinderViewFileIconProvider.h"
#include "AssetBrowser/FinderViewFileListProvider.h"
#include "AssetBrowser/FinderWidget.h"
#include "AssetBrowser/KqFinderFrame.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

namespace Quilvane {

namespace {

// Serves both as the name of the first record and as the mark by which the size column recognizes
// that record and leaves its size blank.
const QString kParentEntryName = QStringLiteral("..");
const QString kFolderKindText = QStringLiteral("folder");
// The entry type of every listed record.
constexpr int kListedEntryType = 1;
constexpr int kInformationMessage = 0;

// The frame's smallest size in icon and list mode, at scale 1.
constexpr int kIconFrameMinimumWidth = 182;
constexpr int kListFrameMinimumWidth = 194;
constexpr int kFrameMinimumHeight = 114;
// The list's left gap and its smallest width.
constexpr int kListLeftGap = 10;
constexpr int kTreeMinimumWidth = 530;
// What the browser's scroll area takes of the width it offers, and the icon
// grid's further margin.
constexpr int kScrollAreaWidthMargin = 11;
constexpr int kIconGridWidthMargin = 2;
// The last item's progress report waits this long, so that a small folder
// does not flash the progress.
constexpr qint64 kFinalProgressDelayMs = 500;
constexpr int kFullPercent = 100;

// There is no AM/PM part, so "hh" counts 24 hours: seven minutes past two in the afternoon reads
// 14:07:00.
const char* const kDateFormat = "yyyy.MM.dd hh:mm:ss";

QString Translated(const char* text)
{
    return QCoreApplication::translate("FinderView", text);
}

// Adds a separator only where one is lacking: "C:/" and "a" give "C:/a", "/lib" and "a" give
// "/lib/a".
QString JoinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The name with the text after its last "." replaced; a name without "."
// gets the extension appended after a ".".
QString ReplaceExtension(const QString& name, const QString& extension)
{
    // Only the last "." counts, and it is kept: with "png", "hat.v2.zprj" becomes "hat.v2.png" and
    // "hat" becomes "hat.png".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name + QLatin1Char('.') : name.left(dot + 1)) + extension;
}

// Date and size are read from the disk here, once, so the record is a snapshot. The caller says
// whether it is a folder, since the name cannot tell: a folder "set.zprj" gets the kind "folder",
// a file of that name gets "zprj".
LibraryFileEntry MakeRecord(const QString& name, const QString& path, bool isFolder)
{
    const QFileInfo info(path);
    LibraryFileEntry record;
    record.name = name;
    record.type = kListedEntryType;
    record.path = path;
    record.modified = info.lastModified();
    record.size = info.size();
    record.kindText = isFolder ? kFolderKindText : FinderView::KindTextOfName(name);
    return record;
}

// The directory is read unsorted because the order comes from the merge sort below. Hidden entries
// stay out, as the filters passed in do not ask for them.
QStringList SortedNames(const QDir& folder, QDir::Filters filter)
{
    const QStringList listed = folder.entryList(filter | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::vector<QString> names(listed.begin(), listed.end());
    // The name order is no strict weak ordering; the merge stays inside the
    // list whatever it says.
    MergeSortRange(names, NaturalFileNameLess);
    return QStringList(names.begin(), names.end());
}

// The comparison is exact, so "a.mtl" counts as a helper file and "a.MTL" does not.
bool IsHelperFile(const QString& kindText)
{
    return kindText == QLatin1String("mpac") || kindText == QLatin1String("bvh") || kindText == QLatin1String("mtl");
}

// A widget and its cells leave whatever holds them, hidden and without a
// parent: the row owns its cells and the view its rows.
void DetachWidget(QWidget* widget)
{
    if (widget == nullptr)
        return;
    widget->hide();
    widget->setParent(nullptr);
}

// What the tree keeps in a cell: a holder, so that the list rows survive
// the tree (a tree deletes its cell widgets when it goes).
QWidget* MakeCellHolder(QWidget* content)
{
    // The holder starts without a parent and gets one when it is set as a cell widget. Adding the
    // content to its layout makes the holder the content's parent. The content then needs an
    // explicit show, because a widget hidden by DetachWidget stays hidden even when its new parent
    // is shown.
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content != nullptr) {
        layout->addWidget(content);
        content->show();
    }
    return holder;
}

// The row and its cells leave the tree's cell holders, which die with the
// tree (the row deletes its cells itself).
void DetachRow(FinderViewFileListProvider* row)
{
    // The row sits in the holder of column 0 and its cells in the holders of the other columns, so
    // detaching the row alone would leave the cells behind to be deleted with the tree.
    DetachWidget(row);
    for (FinderWidget* cell : row->GetCells())
        DetachWidget(cell);
}

} // namespace

FinderView::FinderView(const FavoriteEntry* currentFolder, FinderFile* fileService, FinderInterface* finder,
                       QuilvanixInterface* mainWindow, int viewMode, QWidget* parent)
    : QWidget(parent)
    , KqResizingWidgetInterface(this)
    , currentFolder(currentFolder)
    , fileService(fileService)
    , finder(finder)
    , mainWindow(mainWindow)
    , viewMode(viewMode)
{
    // The build ends in LayoutItems, which reads the item size, so the size is registered first.
    RegisterItemSize();
    Build();
}

FinderView::~FinderView()
{
    // The tree is destroyed later, with the child widgets of this view. The rows and cells must be
    // out of it by then, or they would be deleted along with their holders and once more by the
    // deletions ClearItems schedules.
    DetachRowsFromTree();
    ClearItems();
}

void FinderView::RegisterItemSize()
{
    // A scale change comes back through SetScaledItemSize.
    SetScaledIconSize(this, ResizeKindFinderView, QSize(kItemWidth, kItemHeight));
}

// Only stores the size. Columns and content height follow at the next LayoutItems.
void FinderView::SetScaledItemSize(const QSize& size)
{
    SetItemWidth(size.width());
    SetItemHeight(size.height());
}

QString FinderView::KindTextOfName(const QString& name)
{
    // "a.tar.gz" gives "gz", ".png" gives "png" and "name." gives an empty text. The case is kept,
    // so callers that want to ignore it must lower it themselves.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

void FinderView::HideProjectThumbnails(QStringList& fileNames)
{
    // The loop runs over a copy because entries are removed from the list on the way.
    const QStringList projects = fileNames;
    for (const QString& name : projects) {
        const QString extension = KindTextOfName(name).toLower();
        if (extension != QLatin1String("vadi") && extension != QLatin1String("zprj") &&
            extension != QLatin1String("zblc"))
            continue;
        // The project's extension may be in any case, but the picture's name must match exactly:
        // "Hat.ZPRJ" hides "Hat.png", not "hat.png". When "Hat.vadi" and "Hat.zprj" share one
        // picture, the first of them removes it and the second finds nothing.
        const qsizetype picture = fileNames.indexOf(ReplaceExtension(name, QStringLiteral("png")));
        if (picture >= 0)
            fileNames.removeAt(picture);
    }
}

bool FinderView::ListFolder(const QString& path, std::vector<LibraryFileEntry>& records)
{
    records.clear();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // True for a path that does not exist and also for one that names a file. This is the one
    // refusal that tells the user; the others return quietly with an empty list.
    if (!info.isDir()) {
        ShowTypedMessageBox(Translated("The folder assigned to Favorites does not exist.  The contents of the folder "
                                       "cannot be viewed."),
                            kInformationMessage);
        return false;
    }
    if (info.isRoot() || QDir(path).isRoot() || !info.isReadable())
        return false;

    const QDir folder(path);
    const QStringList folders = SortedNames(folder, QDir::Dirs);
    QStringList files = SortedNames(folder, QDir::Files);
    HideProjectThumbnails(files);
    // The folders come first in the working list, so the position alone tells the kind: with 2
    // folders and 3 files, indexes 0 and 1 are folders and 2 to 4 are files.
    const int folderCount = static_cast<int>(folders.size());
    const QStringList working = folders + files;

    // Names of the working list without regard to case, for the avatar
    // pictures beside their avatars.
    QSet<QString> lowerNames;
    for (const QString& name : working)
        lowerNames.insert(name.toLower());

    // Added before the loop, so a successful listing has at least this record, even for an empty
    // folder.
    records.push_back(MakeRecord(kParentEntryName, JoinPath(path, kParentEntryName), true));
    for (int i = 0; i < working.size(); ++i) {
        const QString& name = working.at(i);
        if (name == QLatin1String(".") || name == kParentEntryName)
            continue;
        const QString extension = KindTextOfName(name);
        if (IsHelperFile(extension))
            continue;
        // Unlike HideProjectThumbnails, this match ignores the case of the names: "Ann.png" is
        // left out beside "ann.VADI". The picture's own extension must still be lower case.
        if (extension == QLatin1String("png") &&
            lowerNames.contains(ReplaceExtension(name, QStringLiteral("vadi")).toLower()))
            continue;
        records.push_back(MakeRecord(name, JoinPath(path, name), i < folderCount));
    }
    return true;
}

bool FinderView::ReadFolder(const QString& path)
{
    return ListFolder(path, records);
}

void FinderView::Build()
{
    mainLayout = new QHBoxLayout(this);
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (viewMode == 0) {
        frame = new KqFinderFrame(this);
        frame->setObjectName(QStringLiteral("FinderViewFrame"));
        SetScaledMinimumWidth(frame, kIconFrameMinimumWidth);
        SetScaledMinimumHeight(frame, kFrameMinimumHeight);
        frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        SetScaledStyleSheet(frame, QStringLiteral("QFrame#FinderViewFrame {background-color: %1;}")
                                       .arg(ColorAndStyleSheet::GetInstance()->bgPopup3DepthColor));
        AddScaledWidget(frame, mainLayout);
        gridLayout = new QGridLayout(frame);
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The grid must exist by now, because LayoutItems places the new items in it. In list mode
        // the order is the other way round: the rows must exist before BuildListFrame, which puts
        // them into the tree.
        Populate();
        LayoutItems();
    } else {
        DropTree();
        Populate();
        BuildListFrame();
        LayoutItems();
    }
}

void FinderView::Populate()
{
    if (currentFolder == nullptr || currentFolder->path.isEmpty())
        return;
    // A failed listing leaves the records empty, and LayoutItems then returns without laying
    // anything out.
    if (!ReadFolder(currentFolder->path) || records.empty())
        return;
    ClearItems();
    clock.restart();
    // The share of one record in percent: 8 records give 12.5, so index 3 reports 37 and the last
    // one, index 7, reports 87.
    const double step = static_cast<double>(kFullPercent) / static_cast<double>(records.size());
    Library* library = Library::GetInstance();
    // A window not shown yet is still being built: the events let through
    // would run the start-up's next steps inside its construction.
    const bool reportProgress = window()->isVisible();
    for (size_t i = 0; i < records.size(); ++i) {
        const int percent = std::min(kFullPercent, static_cast<int>(static_cast<double>(i) * step));
        const bool last = i + 1 == records.size();
        // Every item but the last reports at once. A folder holding only the parent entry
        // therefore shows progress only if more than 500 ms have passed before its single item.
        if (reportProgress && (!last || clock.elapsed() > kFinalProgressDelayMs)) {
            library->SetProgressValue(percent);
            // Lets the progress repaint during the loop. Mouse and key events are held back, so
            // the user cannot click into a half-filled view.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (last)
                clock.restart();
        }
        // Icon items become children of this view at once. List rows start without a parent,
        // because they move from one tree to the next and belong to the view through listRows.
        if (viewMode == 0)
            iconItems.append(new FinderViewFileIconProvider(records[i], fileService, finder, mainWindow, this));
        else
            listRows.append(new FinderViewFileListProvider(records[i], fileService, finder, mainWindow, nullptr));
    }
    // Comes after the loop because the order is built from the finished rows. In icon mode there
    // are none, and the order gets an empty list.
    UpdateOrderRows();
}

void FinderView::UpdateOrderRows()
{
    QList<FinderListRow> rows;
    rows.reserve(listRows.size());
    for (const FinderViewFileListProvider* row : listRows)
        rows.append(FinderListRow::FromEntry(row->GetEntry()));
    order.SetRows(rows);
}

void FinderView::ClearItems()
{
    // Items may be on the call stack (a double click that opens a folder),
    // so the event loop deletes them.
    for (FinderViewFileIconProvider* item : std::as_const(iconItems)) {
        if (gridLayout != nullptr)
            gridLayout->removeWidget(item);
        item->ClosePreviews();
        DetachWidget(item);
        item->deleteLater();
    }
    for (FinderViewFileListProvider* row : std::as_const(listRows)) {
        row->ClosePreviews();
        DetachWidget(row);
        row->deleteLater();
    }
    iconItems.clear();
    listRows.clear();
}

// Afterwards the rows have no parent, and listRows is what still refers to them. The caller must
// either put them into a new tree or delete them.
void FinderView::DetachRowsFromTree()
{
    for (FinderViewFileListProvider* row : std::as_const(listRows))
        DetachRow(row);
}

void FinderView::DropTree()
{
    if (tree == nullptr)
        return;
    DetachRowsFromTree();
    // Done before the delete, while the pointer still names a live tree. The header belongs to the
    // tree and goes with it, hence both pointers are cleared.
    RemoveScaledValues(tree, FinderInterface::kColumnCount, ScaledColumnWidthStore);
    delete tree;
    tree = nullptr;
    header = nullptr;
}

// Needs listRows and the order to be filled already. It overwrites the frame, tree and header
// pointers, so a caller that rebuilds must have detached the rows and let go of the old frame
// before.
void FinderView::BuildListFrame()
{
    frame = new KqFinderFrame(this);
    frame->setObjectName(QStringLiteral("FinderViewFrame"));
    SetScaledMinimumWidth(frame, kListFrameMinimumWidth);
    SetScaledMinimumHeight(frame, kFrameMinimumHeight);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    SetScaledStyleSheet(frame, QStringLiteral("QFrame#FinderViewFrame {background-color: %1;}")
                                   .arg(ColorAndStyleSheet::GetInstance()->bgBase3DepthColor));
    AddScaledWidget(frame, mainLayout);
    frameLayout = new QHBoxLayout(frame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    frameLayout->addSpacerItem(new QSpacerItem(kListLeftGap, 1, QSizePolicy::Fixed, QSizePolicy::Expanding));

    tree = new QTreeWidget(frame);
    tree->setIndentation(0);
    tree->setColumnCount(kTreeColumnCount);
    tree->setHeaderLabels(
        {Translated("  Name"), Translated("  Date"), Translated("  Size (Byte)"), Translated("  Type"), QString()});
    tree->setObjectName(QStringLiteral("FileListProviderTreeWidget"));
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setProperty("showDropIndicator", false);
    tree->setDragEnabled(false);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setTextElideMode(Qt::ElideRight);
    tree->setRootIsDecorated(true);
    tree->setUniformRowHeights(false);
    tree->setAnimated(true);
    tree->setAllColumnsShowFocus(false);
    tree->setWordWrap(false);
    tree->setExpandsOnDoubleClick(false);
    tree->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    SetScaledMinimumWidth(tree, kTreeMinimumWidth);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The browser's scroll area scrolls the whole view.
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    header = tree->header();
    header->setObjectName(QStringLiteral("FinderHeaderView"));
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setCascadingSectionResizes(true);
    // Works only once the header pointer is set, as the setter ignores calls without a header.
    SetHeaderFontSize(kHeaderFontSize);
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int column = 0; column < FinderInterface::kColumnCount; ++column)
        tree->resizeColumnToContents(column);
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &FinderView::OnHeaderSectionClicked);

    ApplyTreeStyle();

    // The widths last reported by SaveColumnWidths come back here through the browser, so a
    // rebuilt list keeps what the user dragged. Without a browser the defaults apply.
    const std::array<int, FinderInterface::kColumnCount> widths =
        finder != nullptr ? finder->GetHeaderSectionWidths() : FavoritesState::kDefaultHeaderSectionWidths;
    for (int column = 0; column < FinderInterface::kColumnCount; ++column) {
        SetScaledSectionSize(tree, ResizeKindHeaderColumn, column, widths[column]);
        SetScaledColumnWidth(tree, ResizeKindHeaderColumn, column, widths[column]);
    }
    // The blank last column takes up whatever width the others leave.
    header->setStretchLastSection(true);

    frameLayout->addWidget(tree);
    FillTreeRows();
    Rescale();
}

void FinderView::ApplyTreeStyle()
{
    const ColorAndStyleSheet* colors = ColorAndStyleSheet::GetInstance();
    // With several arguments, arg fills the placeholders from the lowest number up, so %3 takes
    // the second argument, the font color.
    SetScaledStyleSheet(header, QStringLiteral("QHeaderView::section {background: %1; color: %3;} ")
                                    .arg(colors->bgBase3DepthColor, colors->fontButtonNormalColor));
    // The branch rules remove the arrows and lines a tree draws beside its items, so that it looks
    // like a flat list.
    const QString treeSheet = QStringLiteral(
        "QTreeView {background: %1; border: none; font: %2; color: %3;}"
        "QTreeView::branch {background-color: transparent;}"
        "QTreeView::branch:has-siblings:!adjoins-item {image: none;}"
        "QTreeView::branch:has-siblings:adjoins-item {image: none;}"
        "QTreeView::branch:!has-children:!has-siblings:adjoins-item {image: none;}"
        "QTreeView::branch:closed:has-children:has-siblings {image: none;}"
        "QTreeView::branch:has-children:!has-siblings:closed {image: none;}"
        "QTreeView::branch:open:has-children:has-siblings {image: none;}"
        "QTreeView::branch:open:has-children:!has-siblings {image: none;}"
        "QTreeView::item:hover, QTreeView::item:selected, QTreeView::branch:hover, QTreeView::branch:selected "
        "{background-color: %4; color: %5;}");
    SetScaledStyleSheet(tree, treeSheet.arg(colors->bgBase3DepthColor, colors->fontSizePx, colors->fontListNormalColor,
                                            colors->highlightTreeListColor, colors->fontListSelectedColor));
}

// Adds one top-level item per row in the sequence of listRows, so that list alone decides the
// displayed order.
void FinderView::FillTreeRows()
{
    for (FinderViewFileListProvider* row : std::as_const(listRows)) {
        const LibraryFileEntry& entry = row->GetEntry();
        const std::array<FinderWidget*, 4> cells = row->GetCells();
        FinderWidget* dateCell = cells[0];
        FinderWidget* sizeCell = cells[1];
        FinderWidget* typeCell = cells[2];
        if (dateCell != nullptr)
            dateCell->SetText(entry.modified.toString(QLatin1String(kDateFormat)));
        if (sizeCell != nullptr) {
            // Folders and the parent entry get a blank size. For files, %L1 groups the digits by
            // the locale: 1234567 reads 1,234,567 in US English.
            const bool isFile = entry.name != kParentEntryName && FinderFile::IsFilePath(entry.path);
            sizeCell->SetText(isFile ? QStringLiteral("%L1").arg(entry.size) : QString());
        }
        if (typeCell != nullptr)
            typeCell->SetText(entry.kindText);

        auto* item = new QTreeWidgetItem;
        // The item itself can be neither selected nor enabled; the selected look comes from the
        // row widgets.
        item->setFlags(Qt::NoItemFlags);
        item->setText(0, QString());
        // The item joins the tree before its widgets are set and before it is hidden, since both
        // work only on an item the tree already holds.
        tree->addTopLevelItem(item);
        SetScaledItemWidget(tree, item, 0, MakeCellHolder(row));
        // The cells hold no entry for the name column, so they are shifted by one: column 1 takes
        // cells[0], the date, and column 4 takes cells[3].
        for (int column = 1; column < kTreeColumnCount; ++column)
            SetScaledItemWidget(tree, item, column, MakeCellHolder(cells[column - 1]));
        item->setHidden(!IsRowShown(row));
    }
}

bool FinderView::IsRowShown(const FinderViewFileListProvider* row) const
{
    return row != nullptr && order.IsRowShown(row->GetEntry().path);
}

void FinderView::LayoutItems()
{
    if (records.empty())
        return;
    int rowCount = 0;
    if (viewMode != 0) {
        if (listRows.isEmpty())
            return;
        for (FinderViewFileListProvider* row : std::as_const(listRows)) {
            row->ApplyLook(kNormalLook);
            if (IsRowShown(row))
                ++rowCount;
        }
        // The height allows for one row more than is shown: 3 shown rows give 4 times the item
        // height. Rows hidden by a search do not count.
        ++rowCount;
    } else {
        if (iconItems.isEmpty())
            return;
        // The inner limit prevents a division by zero, the outer one keeps a column in a view
        // narrower than an item. At the initial width, 194 / 84 gives 2 columns, so 7 items fill 4
        // rows and the height is 4 * 114 = 456.
        columnCount = std::max(1, viewWidth / std::max(1, itemWidth));
        int row = 0;
        int column = 0;
        for (FinderViewFileIconProvider* item : std::as_const(iconItems)) {
            if (column > columnCount - 1) {
                column = 0;
                ++row;
            }
            item->ApplyLook(kNormalLook);
            AddScaledWidget(item, gridLayout, row, column);
            ++column;
        }
        rowCount = row + 1;
    }
    contentHeight = itemHeight * rowCount;
}

void FinderView::Resize(int width, int minimumHeight)
{
    // An offered width of 600 leaves 587 in icon mode, enough for 6 columns of 84, and 589 in list
    // mode.
    viewWidth = width - kScrollAreaWidthMargin - (viewMode == 0 ? kIconGridWidthMargin : 0);
    LayoutItems();
    // Must follow LayoutItems, which overwrites the height with that of the items alone. A short
    // folder is stretched to the minimum here.
    contentHeight = std::max(contentHeight, minimumHeight);
    resize(viewWidth, contentHeight);
    ClearSelection();
}

void FinderView::SetHeaderFontSize(int pixels)
{
    if (viewMode == 0 || header == nullptr || pixels <= 0)
        return;
    QFont font = header->font();
    font.setPixelSize(pixels);
    header->setFont(font);
}

// The result is rounded to whole pixels: a factor of 1.5 gives 16.5 and so 17.
void FinderView::ScaleLabelFont(float factor)
{
    // From the base size, so that repeated passes never compound.
    SetHeaderFontSize(static_cast<int>(std::lround(static_cast<float>(kHeaderFontSize) * factor)));
}

void FinderView::ClearSelection()
{
    for (FinderViewFileIconProvider* item : std::as_const(iconItems))
        item->Deselect();
    for (FinderViewFileListProvider* row : std::as_const(listRows))
        row->Deselect();
}

void FinderView::ClosePreviews()
{
    for (FinderViewFileIconProvider* item : std::as_const(iconItems))
        item->ClosePreviews();
    for (FinderViewFileListProvider* row : std::as_const(listRows))
        row->ClosePreviews();
}

void FinderView::OnResized()
{
    for (FinderViewFileIconProvider* item : std::as_const(iconItems))
        item->ReloadThumbnail();
    for (FinderViewFileListProvider* row : std::as_const(listRows))
        row->ReloadThumbnail();
}

void FinderView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!firstPaint)
        return;
    // Cleared before the call, so that a repaint caused by the fitting does not start another one.
    firstPaint = false;
    if (finder != nullptr)
        finder->FitViewToPanel();
}

bool FinderView::IsSearching() const
{
    return searching || order.IsSearching();
}

void FinderView::Search(const QString& text)
{
    // An empty text does not end a search; ClearSearch does that.
    if (text.isEmpty() || viewMode == 0)
        return;
    // Stays set during the rebuild, so IsSearching answers true when the browser asks while it
    // fits the new list.
    searching = true;
    if (order.Search(text))
        RebuildListFrame();
    searching = false;
}

void FinderView::ClearSearch()
{
    order.ClearSearch();
    // The search was started from icon mode, so the browser goes back to icons. Nothing may touch
    // this view after that call.
    if (finder != nullptr && finder->GetViewModeBeforeSearch() == 0) {
        // The browser makes a new view in icon mode and drops this one.
        finder->ShowIconView(0);
        return;
    }
    if (viewMode != 0)
        RebuildListFrame();
}

void FinderView::Sort(int column, bool flag)
{
    if (viewMode == 0)
        return;
    // Applies the order in any case, whereas a header click does so only when the order reports
    // true.
    order.Sort(column, flag);
    ApplyListOrder();
}

void FinderView::OnHeaderSectionClicked(int section)
{
    if (viewMode == 0)
        return;
    if (order.OnHeaderSectionClicked(section))
        ApplyListOrder();
}

void FinderView::ApplyListOrder()
{
    // Each match is taken out of the map, so what is left at the end are the rows the order
    // dropped. With rows a, b, c and the order c, a, the list becomes c, a and b is deleted.
    QHash<QString, FinderViewFileListProvider*> byPath;
    for (FinderViewFileListProvider* row : std::as_const(listRows))
        byPath.insert(row->GetEntry().path, row);
    QList<FinderViewFileListProvider*> ordered;
    for (const FinderListRow& key : order.GetRows()) {
        FinderViewFileListProvider* row = byPath.take(key.path);
        if (row != nullptr)
            ordered.append(row);
    }
    // Rows whose path is now neither a folder nor a file leave the list.
    const QList<FinderViewFileListProvider*> gone = byPath.values();
    for (FinderViewFileListProvider* row : gone) {
        row->ClosePreviews();
        DetachRow(row);
        row->deleteLater();
    }
    // Must be set before the rebuild, which fills the new tree from this list. The records keep
    // the sequence in which the folder was listed.
    listRows = ordered;
    RebuildListFrame();
}

void FinderView::SaveColumnWidths()
{
    if (tree == nullptr || finder == nullptr)
        return;
    std::array<int, FinderInterface::kColumnCount> widths{};
    // The widths are stored at scale 1, because BuildListFrame scales them again when it sets
    // them.
    for (int column = 0; column < FinderInterface::kColumnCount; ++column)
        widths[column] = UnscaleInt(tree->columnWidth(column));
    finder->SetHeaderSectionWidths(widths[0], widths[1], widths[2], widths[3]);
}

void FinderView::RebuildListFrame()
{
    if (viewMode == 0)
        return;
    // Must run while the old tree still exists: the new list reads its widths back from the
    // browser.
    SaveColumnWidths();
    // The header that was clicked may be on the call stack: the old frame
    // goes through the event loop, without the rows.
    DetachRowsFromTree();
    if (frame != nullptr) {
        mainLayout->removeWidget(frame);
        frame->hide();
        frame->deleteLater();
    }
    // The old frame lives on until the event loop deletes it, so the pointers are cleared to keep
    // the code below from reaching into it.
    frame = nullptr;
    tree = nullptr;
    header = nullptr;
    frameLayout = nullptr;
    ClearScaledValues();
    // Clearing the scaled values also drops the item size, so it is registered again before the
    // layout uses it.
    RegisterItemSize();
    BuildListFrame();
    LayoutItems();
    if (finder != nullptr)
        finder->FitViewToPanel();
}

} // namespace Quilvane
