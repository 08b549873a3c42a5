// The folder view over real folders: what a listing shows and hides, the
// icon grid, the list with its columns, and the search and sort that
// rebuild the list through the browser.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "AssetBrowser/BrowserTestDoubles.h"
#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/FinderInterface.h"
#include "AssetBrowser/FinderView.h"
#include "AssetBrowser/FinderViewFileIconProvider.h"
#include "AssetBrowser/FinderViewFileListProvider.h"
#include "AssetBrowser/FinderWidget.h"
#include "QuilvanixInterface.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"
#include "Source/GuiBase/ProgressManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

// Stands for the browser: keeps the column widths it is given and counts
// the calls the view makes.
class RecordingFinder : public QuilvanixTest::IdleFinder {
public:
    void FitViewToPanel() override { ++fits; }
    int GetViewModeBeforeSearch() override { return modeBeforeSearch; }
    void ShowIconView(int) override { ++iconViewRequests; }
    void SetHeaderSectionWidths(int name, int date, int size, int type) override
    {
        IdleFinder::SetHeaderSectionWidths(name, date, size, type);
        ++widthSaves;
    }

    int modeBeforeSearch = 1;
    int fits = 0;
    int iconViewRequests = 0;
    int widthSaves = 0;
};

// Records what the view reports to the progress window.
class RecordingProgress : public ProgressManagerBase {
public:
    void BeginLevel(bool) override { ++depth; }
    void EndLevel(bool) override { depth = depth > 0 ? depth - 1 : 0; }
    bool IsVisible() const override { return depth > 0; }
    void SetProgress(const QString& text, int) override { texts << text; }
    int SetProgressValue(int percent) override
    {
        values << percent;
        return 0;
    }
    bool IsProcessEventsEnabled() const override { return false; }
    void SetDisplayMode(int) override {}

    int depth = 0;
    QStringList texts;
    QList<int> values;
};

const QString kMissingFolderMessage =
    QStringLiteral("The folder assigned to Favorites does not exist.  The contents of the folder cannot be viewed.");

// The width the browser offers for a view of the given width.
int OfferedWidth(int viewWidth, int viewMode)
{
    return viewWidth + 11 + (viewMode == 0 ? 2 : 0);
}

void DeleteLaterObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList Names(const std::vector<LibraryFileEntry>& records)
{
    QStringList names;
    for (const LibraryFileEntry& record : records)
        names << record.name;
    return names;
}

QStringList RowNames(const FinderView& view)
{
    QStringList names;
    for (const FinderViewFileListProvider* row : view.GetListRows())
        names << row->GetEntry().name;
    return names;
}

// The names of the rows the list shows, in the tree's order.
QStringList ShownTreeNames(const FinderView& view)
{
    QStringList names;
    QTreeWidget* tree = view.GetTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        if (item->isHidden())
            continue;
        auto* row = tree->itemWidget(item, 0)->findChild<FinderViewFileListProvider*>();
        names << (row != nullptr ? row->GetEntry().name : QStringLiteral("?"));
    }
    return names;
}

QString CellText(const QTreeWidget& tree, int rowIndex, int column)
{
    QWidget* holder = tree.itemWidget(tree.topLevelItem(rowIndex), column);
    auto* cell = holder != nullptr ? holder->findChild<FinderWidget*>() : nullptr;
    return cell != nullptr && cell->GetLabel() != nullptr ? cell->GetLabel()->text() : QStringLiteral("?");
}

class FinderViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void TearDown() override
    {
        views.clear();
        DeleteLaterObjects();
    }

    void MakeFile(const QString& name, int bytes = 1)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(QByteArray(bytes, 'x'));
    }

    void MakeFiles(const QStringList& names)
    {
        for (const QString& name : names)
            MakeFile(name);
    }

    void MakeFolder(const QString& name) { ASSERT_TRUE(QDir(folder.path()).mkpath(name)); }

    FinderView* Build(int viewMode, const QString& path, QWidget* parent = nullptr)
    {
        current.path = path;
        views.push_back(std::make_unique<FinderView>(&current, &fileService, &finder, &mainWindow, viewMode, parent));
        return views.back().get();
    }
    FinderView* Build(int viewMode) { return Build(viewMode, folder.path()); }

    QTemporaryDir folder;
    RecordingFinder finder;
    FinderFile fileService{&finder.cache};
    QuilvanixTest::RecordingMainWindow mainWindow;
    FavoriteEntry current{QStringLiteral("Test"), 1, QString()};
    std::vector<std::unique_ptr<FinderView>> views;
};

} // namespace

// What a listing keeps: the parent entry first, folders before files, the
// file names in number order, the project pictures and helper files left out.
TEST_F(FinderViewTest, TheListingHidesProjectPicturesAndHelperFiles)
{
    struct Case {
        const char* what;
        QStringList files;
        QStringList listed;
    };
    const Case cases[] = {
        {"empty folder", {}, {".."}},
        {"a project hides its picture", {"a.zprj", "a.png"}, {"..", "a.zprj"}},
        {"an avatar hides its picture in any case", {"b.vadi", "B.png"}, {"..", "b.vadi"}},
        {"the project rule needs the exact name", {"c.zprj", "C.png"}, {"..", "C.png", "c.zprj"}},
        {"the avatar rule needs the extension png exactly", {"d.vadi", "d.PNG"}, {"..", "d.PNG", "d.vadi"}},
        {"a block hides its picture", {"e.zblc", "e.png", "f.png"}, {"..", "e.zblc", "f.png"}},
        {"helper files never show", {"x.mtl", "y.bvh", "z.mpac", "x.MTL"}, {"..", "x.MTL"}},
        {"hidden files never show", {".hidden.obj", "shown.obj"}, {"..", "shown.obj"}},
        {"numbers in names", {"file10", "file9", "a123", "a15"}, {"..", "a15", "a123", "file9", "file10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir caseFolder;
        ASSERT_TRUE(caseFolder.isValid());
        for (const QString& name : c.files) {
            QFile file(caseFolder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        std::vector<LibraryFileEntry> records;
        ASSERT_TRUE(FinderView::ListFolder(caseFolder.path(), records));
        EXPECT_EQ(Names(records), c.listed);
    }
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
}

// Each record carries its full path, time, size and kind text; the parent
// entry and folders are of the kind "folder", a name without a dot is its
// own kind.
TEST_F(FinderViewTest, RecordsCarryPathSizeAndKindText)
{
    MakeFolder(QStringLiteral("Shirts"));
    MakeFile(QStringLiteral("README"), 5);
    MakeFile(QStringLiteral("coat.Obj"), 1234);
    FinderView* view = Build(1, folder.path() + QLatin1Char('/'));
    const std::vector<LibraryFileEntry>& records = view->GetRecords();
    ASSERT_EQ(Names(records), (QStringList{"..", "Shirts", "README", "coat.Obj"}));

    struct Expected {
        const char* kind;
        bool counted;
        int64_t size;
    };
    const Expected expected[] = {{"folder", false, 0}, {"folder", false, 0}, {"README", true, 5}, {"Obj", true, 1234}};
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].name.toStdString());
        EXPECT_EQ(records[i].type, 1);
        // No doubled "/" where the folder path ends in one.
        EXPECT_EQ(records[i].path, folder.path() + QLatin1Char('/') + records[i].name);
        EXPECT_EQ(records[i].kindText, QString::fromLatin1(expected[i].kind));
        EXPECT_TRUE(records[i].modified.isValid());
        if (expected[i].counted) {
            EXPECT_EQ(records[i].size, expected[i].size);
        }
    }
    EXPECT_EQ(RowNames(*view), Names(records));
}

// A folder that cannot be shown leaves the view empty: a missing one says
// so, a root folder and an empty path are silent.
TEST_F(FinderViewTest, AFolderThatCannotBeShownLeavesTheViewEmpty)
{
    struct Case {
        const char* what;
        QString path;
        int messages;
    };
    const Case cases[] = {
        {"missing", folder.filePath(QStringLiteral("gone")), 1},
        {"root", QStringLiteral("/"), 0},
        {"no path", QString(), 0},
    };
    for (const Case& c : cases) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + " mode " + std::to_string(mode));
            QuilvanixTest::Messages().Reset();
            FinderView* view = Build(mode, c.path);
            EXPECT_TRUE(view->GetRecords().empty());
            EXPECT_TRUE(view->GetIconItems().isEmpty());
            EXPECT_TRUE(view->GetListRows().isEmpty());
            ASSERT_EQ(QuilvanixTest::Messages().Count(), c.messages);
            if (c.messages > 0) {
                EXPECT_EQ(QuilvanixTest::Messages().Last().text, kMissingFolderMessage);
                EXPECT_EQ(QuilvanixTest::Messages().Last().type, 0);
            }
            view->Resize(300, 200);
            EXPECT_EQ(view->height(), 200);
        }
    }
}

// The icon grid takes as many columns as whole items fit, at least one, and
// the view is as high as its rows or the height the browser asks for.
TEST_F(FinderViewTest, TheIconGridFitsWholeItemsIntoTheWidth)
{
    MakeFiles({"a.obj", "b.obj", "c.obj"});
    FinderView* view = Build(0);
    ASSERT_EQ(view->GetIconItems().size(), 4);
    auto* grid = view->findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);

    struct Case {
        int viewWidth;
        int columns;
        int rows;
    };
    for (const Case& c : {Case{200, 2, 2}, Case{50, 1, 4}, Case{84 * 4, 4, 1}}) {
        SCOPED_TRACE(c.viewWidth);
        view->Resize(OfferedWidth(c.viewWidth, 0), 0);
        EXPECT_EQ(view->GetViewWidth(), c.viewWidth);
        EXPECT_EQ(view->GetColumnCount(), c.columns);
        EXPECT_EQ(view->GetContentHeight(), c.rows * FinderView::kItemHeight);
        EXPECT_EQ(view->size(), QSize(c.viewWidth, c.rows * FinderView::kItemHeight));
        for (int i = 0; i < 4; ++i) {
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(view->GetIconItems().at(i)), &row, &column, &rowSpan, &columnSpan);
            EXPECT_EQ(row, i / c.columns) << i;
            EXPECT_EQ(column, i % c.columns) << i;
        }
    }
    view->Resize(OfferedWidth(200, 0), 1000);
    EXPECT_EQ(view->height(), 1000);
    // The list is only built in list mode.
    EXPECT_EQ(view->GetTree(), nullptr);
}

// The list: five columns under their labels, the browser's widths, and a
// row's date, size (files only) and type cells.
TEST_F(FinderViewTest, TheListShowsTheColumnsWithTheBrowsersWidths)
{
    MakeFolder(QStringLiteral("Sub"));
    MakeFile(QStringLiteral("coat.obj"), 1234);
    finder.widths = {200, 150, 100, 80};
    FinderView* view = Build(1);
    QTreeWidget* tree = view->GetTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->objectName(), QStringLiteral("FileListProviderTreeWidget"));
    EXPECT_EQ(tree->header()->objectName(), QStringLiteral("FinderHeaderView"));
    ASSERT_EQ(tree->columnCount(), 5);
    const QStringList labels{"  Name", "  Date", "  Size (Byte)", "  Type", ""};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(tree->headerItem()->text(column), labels.at(column));
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(tree->columnWidth(column), finder.widths[column]) << column;
    EXPECT_FALSE(tree->header()->isSortIndicatorShown());
    EXPECT_EQ(tree->header()->font().pixelSize(), view->GetHeaderFontSize());

    ASSERT_EQ(tree->topLevelItemCount(), 3);
    const std::vector<LibraryFileEntry>& records = view->GetRecords();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* row = tree->itemWidget(tree->topLevelItem(i), 0)->findChild<FinderViewFileListProvider*>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row, view->GetListRows().at(i));
        EXPECT_EQ(tree->topLevelItem(i)->flags(), Qt::NoItemFlags);
        EXPECT_EQ(CellText(*tree, i, 1), records[i].modified.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")));
        EXPECT_EQ(CellText(*tree, i, 3), records[i].kindText);
    }
    EXPECT_EQ(CellText(*tree, 0, 2), QString());
    EXPECT_EQ(CellText(*tree, 1, 2), QString());
    EXPECT_EQ(CellText(*tree, 2, 2), QStringLiteral("%L1").arg(1234));

    // A list is as high as its rows and one more.
    view->Resize(OfferedWidth(600, 1), 0);
    EXPECT_EQ(view->GetViewWidth(), 600);
    EXPECT_EQ(view->GetContentHeight(), 4 * FinderView::kItemHeight);
}

// A search shows the rows whose names contain the text in any case; one
// without a hit shows every row. Each search builds a new list that keeps
// the widths the user left and the same rows.
TEST_F(FinderViewTest, ASearchFiltersTheRowsAndKeepsTheColumnWidths)
{
    MakeFiles({"Shirt_01.zprj", "tshirt.obj", "pants.obj", "README"});
    FinderView* view = Build(1);
    QPointer<FinderViewFileListProvider> firstRow = view->GetListRows().first();
    QPointer<QTreeWidget> oldTree = view->GetTree();
    oldTree->setColumnWidth(0, 321);
    const int fitsBefore = finder.fits;

    struct Case {
        const char* text;
        QStringList shown;
    };
    const Case cases[] = {
        {"SHIRT", {"Shirt_01.zprj", "tshirt.obj"}},
        {".", {"..", "Shirt_01.zprj", "pants.obj", "tshirt.obj"}},
        {"nothing like it", {"..", "README", "Shirt_01.zprj", "pants.obj", "tshirt.obj"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        view->Search(QString::fromUtf8(c.text));
        EXPECT_FALSE(view->IsSearching());
        EXPECT_EQ(ShownTreeNames(*view), c.shown);
    }
    DeleteLaterObjects();
    EXPECT_TRUE(oldTree.isNull());
    EXPECT_FALSE(firstRow.isNull());
    EXPECT_EQ(finder.widths[0], 321);
    EXPECT_EQ(view->GetTree()->columnWidth(0), 321);
    EXPECT_EQ(finder.fits, fitsBefore + 3);

    // An empty text changes nothing.
    QTreeWidget* tree = view->GetTree();
    view->Search(QString());
    EXPECT_EQ(view->GetTree(), tree);

    view->Search(QStringLiteral("pants"));
    EXPECT_EQ(ShownTreeNames(*view), QStringList{"pants.obj"});
    // A search begun in list mode ends in the list with every row.
    finder.modeBeforeSearch = 1;
    view->ClearSearch();
    EXPECT_EQ(ShownTreeNames(*view).size(), 5);
    EXPECT_EQ(finder.iconViewRequests, 0);
    // One begun in icon mode goes back to the icon view.
    view->Search(QStringLiteral("pants"));
    finder.modeBeforeSearch = 0;
    view->ClearSearch();
    EXPECT_EQ(finder.iconViewRequests, 1);
}

// A header click sorts with the toggle and flips it: the parent row stays
// first and the folders ahead of the files; the blank column sorts nothing.
// A filtered list keeps the same rows shown through a sort.
TEST_F(FinderViewTest, AHeaderClickSortsAndKeepsTheSearchHits)
{
    MakeFolder(QStringLiteral("Alpha"));
    MakeFolder(QStringLiteral("Beta"));
    MakeFile(QStringLiteral("item2.obj"), 30);
    MakeFile(QStringLiteral("Item10.obj"), 10);
    MakeFile(QStringLiteral("zeta.obj"), 20);
    FinderView* view = Build(1);
    const QList<FinderViewFileListProvider*> rowsBefore = view->GetListRows();

    view->OnHeaderSectionClicked(0);
    EXPECT_EQ(RowNames(*view), (QStringList{"..", "Beta", "Alpha", "zeta.obj", "item2.obj", "Item10.obj"}));
    EXPECT_EQ(ShownTreeNames(*view), RowNames(*view));
    view->OnHeaderSectionClicked(0);
    EXPECT_EQ(RowNames(*view), (QStringList{"..", "Alpha", "Beta", "Item10.obj", "item2.obj", "zeta.obj"}));

    // Size orders the files only; the folders keep their order.
    view->Sort(2, false);
    EXPECT_EQ(RowNames(*view), (QStringList{"..", "Alpha", "Beta", "Item10.obj", "zeta.obj", "item2.obj"}));
    view->Sort(2, true);
    EXPECT_EQ(RowNames(*view), (QStringList{"..", "Alpha", "Beta", "item2.obj", "zeta.obj", "Item10.obj"}));

    QTreeWidget* tree = view->GetTree();
    view->OnHeaderSectionClicked(4);
    EXPECT_EQ(view->GetTree(), tree);

    view->Search(QStringLiteral("eta"));
    view->Sort(0, true);
    EXPECT_EQ(ShownTreeNames(*view), (QStringList{"Beta", "zeta.obj"}));

    // The rows are the same objects throughout.
    DeleteLaterObjects();
    QList<FinderViewFileListProvider*> sortedRows = view->GetListRows();
    QList<FinderViewFileListProvider*> unsortedRows = rowsBefore;
    std::sort(sortedRows.begin(), sortedRows.end());
    std::sort(unsortedRows.begin(), unsortedRows.end());
    EXPECT_EQ(sortedRows, unsortedRows);
}

// A row whose file went away leaves the list at the next sort; the view's
// end takes its rows and items with it.
TEST_F(FinderViewTest, RowsOfVanishedFilesLeaveAndTheViewTakesItsItems)
{
    MakeFiles({"a.obj", "b.obj"});
    FinderView* view = Build(1);
    ASSERT_EQ(view->GetListRows().size(), 3);
    QPointer<FinderViewFileListProvider> gone = view->GetListRows().at(1);
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("a.obj"))));
    view->Sort(0, true);
    EXPECT_EQ(RowNames(*view), (QStringList{"..", "b.obj"}));
    DeleteLaterObjects();
    EXPECT_TRUE(gone.isNull());

    QPointer<FinderViewFileListProvider> kept = view->GetListRows().at(1);
    FinderView* icons = Build(0);
    QPointer<FinderViewFileIconProvider> item = icons->GetIconItems().at(1);
    views.clear();
    DeleteLaterObjects();
    EXPECT_TRUE(kept.isNull());
    EXPECT_TRUE(item.isNull());
}

// Sorting and searching belong to the list; an icon view ignores them.
TEST_F(FinderViewTest, AnIconViewNeitherSearchesNorSorts)
{
    MakeFiles({"b.obj", "a.obj"});
    FinderView* view = Build(0);
    const QList<FinderViewFileIconProvider*> items = view->GetIconItems();
    view->Search(QStringLiteral("a"));
    view->Sort(0, false);
    view->OnHeaderSectionClicked(0);
    EXPECT_EQ(view->GetIconItems(), items);
    EXPECT_EQ(finder.widthSaves, 0);
    EXPECT_EQ(finder.fits, 0);
}

// Making the items in a window on the screen reports each but the last to
// the progress (a quick folder does not wait for the last); in a window not
// shown yet, still being built, nothing is reported and no event runs. A
// search and a sort each open and close their own level.
TEST_F(FinderViewTest, ItemsSearchAndSortReportTheirProgress)
{
    MakeFiles({"a.obj", "b.obj", "c.obj"});
    RecordingProgress progress;
    Library::GetInstance()->SetProgressManager(&progress);
    Build(1);
    EXPECT_TRUE(progress.values.isEmpty());

    QWidget window;
    window.show();
    FinderView* view = Build(1, folder.path(), &window);
    EXPECT_EQ(progress.values, (QList<int>{0, 25, 50}));
    view->Search(QStringLiteral("a"));
    EXPECT_EQ(progress.depth, 0);
    view->OnHeaderSectionClicked(1);
    EXPECT_EQ(progress.depth, 0);
    EXPECT_EQ(progress.texts, (QStringList{"Search Library...", "Sorting Library..."}));
    Library::GetInstance()->SetProgressManager(nullptr);
    // The view goes before the window that holds it.
    views.pop_back();
}

// The first paint fits the view to the browser once; the scaling pass sets
// the item size and the header font from their sizes at scale 1.
TEST_F(FinderViewTest, TheFirstPaintFitsTheViewAndScalingSetsItsSizes)
{
    MakeFile(QStringLiteral("a.obj"));
    FinderView* view = Build(1);
    view->resize(600, 300);
    ASSERT_TRUE(QuilvanixTest::ShowOnScreen(*view, 50));
    view->repaint();
    EXPECT_EQ(finder.fits, 1);

    KqResizingWidget::ApplyValueByKind(view, ResizeKindFinderView, QSize(126, 171));
    EXPECT_EQ(view->GetItemWidth(), 126);
    EXPECT_EQ(view->GetItemHeight(), 171);
    KqResizingWidgetInterface* scaled = view;
    for (int pass = 0; pass < 2; ++pass)
        scaled->ScaleLabelFont(2.0f);
    EXPECT_EQ(view->GetTree()->header()->font().pixelSize(), 22);
}

// Rebuilding the list and dropping the view while the rows still read their
// pictures leaves nothing behind: every reader stops and goes.
TEST_F(FinderViewTest, RebuildsAndTheViewsEndDuringReadsAreClean)
{
    constexpr int kPictureBytes = 5 * 1000 * 1000;
    for (const char* name : {"a.png", "b.png", "c.png"})
        MakeFile(QString::fromLatin1(name), kPictureBytes);
    FinderView* view = Build(1);
    view->resize(600, 400);
    ASSERT_TRUE(QuilvanixTest::ShowOnScreen(*view, 0));
    int reading = 0;
    for (const FinderViewFileListProvider* row : view->GetListRows())
        reading += row->GetEntry().GetReadState() != nullptr ? 1 : 0;
    EXPECT_GT(reading, 0);
    view->OnHeaderSectionClicked(0);
    view->Search(QStringLiteral("b"));
    view->ClearSearch();
    views.clear();
    DeleteLaterObjects();
    QElapsedTimer waited;
    waited.start();
    while (fileService.GetLiveReaderCount() > 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(fileService.GetLiveReaderCount(), 0);
}
