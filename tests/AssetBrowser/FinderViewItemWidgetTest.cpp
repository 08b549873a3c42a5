#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "AssetBrowser/AsynchronousFileReader.h"
#include "AssetBrowser/BrowserTestDoubles.h"
#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/FinderInterface.h"
#include "AssetBrowser/FinderViewFileIconProvider.h"
#include "AssetBrowser/FinderViewFileListProvider.h"
#include "AssetBrowser/FinderViewPreview.h"
#include "AssetBrowser/FinderWidget.h"
#include "AssetBrowser/LibraryFileEntry.h"
#include "AssetBrowser/ReaderTestSupport.h"
#include "QuilvanixInterface.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::DeleteFinishedReaders;
using QuilvanixTest::Messages;

namespace {

// Stands for the browser: owns the thumbnail cache and, as the view does,
// clears the selection and closes the previews of every item it lists.
class RecordingFinder : public QuilvanixTest::IdleFinder {
public:
    RecordingFinder() { widths = {150, 90, 60, 70}; }

    void OpenEntry(const FavoriteEntry& entry) override { opened.push_back(entry); }
    void ClearViewHighlights() override
    {
        for (FinderViewItem* item : items) {
            if (item != nullptr)
                item->Deselect();
        }
    }
    QRect GetPreviewAnchorRect() override { return QRect(10, 20, 100, 50); }
    void CloseViewPopups() override
    {
        for (FinderViewItem* item : items) {
            if (item != nullptr)
                item->ClosePreviews();
        }
    }

    // The listed items; a deleted one is skipped.
    std::vector<QPointer<FinderViewItem>> items;
    std::vector<FavoriteEntry> opened;
};

// An icon item whose drags are recorded instead of run.
class DragRecordingItem : public FinderViewFileIconProvider {
public:
    using FinderViewFileIconProvider::FinderViewFileIconProvider;

    QStringList formats;
    QString html;
    int drags = 0;

protected:
    void ExecuteDrag(QDrag* drag) override
    {
        ++drags;
        formats = drag->mimeData()->formats();
        html = drag->mimeData()->html();
        delete drag;
    }
};

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

void RunEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A release, press, double click or move at a point of the widget.
void SendMouseAt(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint point,
                 Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The centre of the item's name label in the item's own coordinates, once
// the item is shown and its layouts have placed the labels.
QPoint NameLabelCentre(FinderViewItem& item)
{
    item.show();
    QApplication::processEvents();
    QLabel* label = item.GetNameLabel();
    return label->mapTo(&item, label->rect().center());
}

void Enter(QWidget* widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(widget->mapToGlobal(QPoint(1, 1))));
    QApplication::sendEvent(widget, &event);
}

// A named pipe the test feeds, so that a read waits between chunks for as
// long as the test wants.
class FedPipe {
public:
    explicit FedPipe(const QString& path) : path(path)
    {
        const QByteArray name = QFile::encodeName(path);
        // Read and write, so that neither this open nor the reader's blocks.
        if (::mkfifo(name.constData(), 0600) == 0)
            fd = ::open(name.constData(), O_RDWR | O_NONBLOCK);
    }
    ~FedPipe()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool IsOpen() const { return fd >= 0; }
    bool Feed(int64_t count, int milliseconds = 5000)
    {
        const QByteArray bytes(static_cast<qsizetype>(count), 'p');
        qsizetype written = 0;
        QElapsedTimer clock;
        clock.start();
        while (written < bytes.size() && clock.elapsed() < milliseconds) {
            const ssize_t result =
                ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
            if (result > 0)
                written += result;
            else if (result < 0 && errno == EAGAIN)
                QThread::msleep(1);
            else
                return false;
        }
        return written == bytes.size();
    }

    const QString path;

private:
    int fd = -1;
};

bool WaitForChunks(const AsynchronousReadState& state, int chunks)
{
    QElapsedTimer clock;
    clock.start();
    while (state.chunksRead.load() < chunks && clock.elapsed() < 10000)
        QThread::msleep(5);
    return state.chunksRead.load() >= chunks;
}

class FinderViewItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Messages().Reset();
    }
    void TearDown() override { EXPECT_TRUE(DeleteFinishedReaders(service)); }

    QString Path(const QString& name) const { return folder.filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes = QByteArray("x")) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }

    QString WriteImage(const QString& name, QColor colour = Qt::red) const
    {
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(Path(name), "PNG"));
        return Path(name);
    }

    QString MakeFolder(const QString& name) const
    {
        EXPECT_TRUE(QDir(folder.path()).mkpath(name));
        return Path(name);
    }

    // The entry the view lists for the path.
    static LibraryFileEntry EntryOf(const QString& name, const QString& path)
    {
        LibraryFileEntry entry;
        entry.name = name;
        entry.type = 1;
        entry.path = path;
        const QFileInfo info(path);
        entry.modified = info.lastModified();
        entry.size = info.isFile() ? info.size() : 0;
        return entry;
    }

    template <typename Item = FinderViewFileIconProvider>
    std::unique_ptr<Item> MakeItem(const QString& name, const QString& path)
    {
        auto item = std::make_unique<Item>(EntryOf(name, path), &service, &finder, &mainWindow, nullptr);
        finder.items.push_back(item.get());
        return item;
    }

    std::unique_ptr<FinderViewFileListProvider> MakeRow(const QString& name, const QString& path)
    {
        auto row =
            std::make_unique<FinderViewFileListProvider>(EntryOf(name, path), &service, &finder, &mainWindow, nullptr);
        finder.items.push_back(row.get());
        return row;
    }

    void Forget(FinderViewItem* item) { std::erase(finder.items, item); }

    QTemporaryDir folder;
    QuilvanixTest::RecordingMainWindow mainWindow;
    RecordingFinder finder;
    FinderFile service{&finder.cache};
};

TEST_F(FinderViewItemTest, AnImageIsReadOnceAndShownFromTheCacheUntilTheFileChanges)
{
    const QString path = WriteImage(QStringLiteral("shirt.png"));
    auto first = MakeItem(QStringLiteral("shirt.png"), path);
    EXPECT_FALSE(first->IsThumbnailShown());
    first->RequestThumbnail();
    EXPECT_TRUE(first->GetEntry().readStarted);
    ASSERT_TRUE(WaitFor([&] { return first->IsThumbnailShown(); }));
    ASSERT_TRUE(finder.cache.contains(path));
    EXPECT_EQ(finder.cache.value(path).thumbnail.width(), FinderFile::kThumbnailSize);
    EXPECT_EQ(first->GetThumbnailLabel()->pixmap().width(), FinderFile::kThumbnailSize);

    // Listed again: the cached picture at once, and no read.
    auto again = MakeItem(QStringLiteral("shirt.png"), path);
    EXPECT_TRUE(again->IsThumbnailShown());
    EXPECT_TRUE(again->GetEntry().fromCache);
    EXPECT_EQ(again->GetThumbnailLabel()->pixmap().width(), FinderFile::kThumbnailSize);
    again->RequestThumbnail();
    EXPECT_FALSE(again->GetEntry().readStarted);
    auto row = MakeRow(QStringLiteral("shirt.png"), path);
    EXPECT_TRUE(row->IsThumbnailShown());
    EXPECT_EQ(row->GetThumbnailLabel()->pixmap().width(), FinderFile::kSmallIconSize);

    // Changed on disk: the stale picture is dropped and the file read again.
    WriteImage(QStringLiteral("shirt.png"), Qt::blue);
    QFile changed(path);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    changed.close();
    auto changedItem = MakeItem(QStringLiteral("shirt.png"), path);
    EXPECT_FALSE(changedItem->IsThumbnailShown());
    EXPECT_FALSE(finder.cache.contains(path));
    changedItem->RequestThumbnail();
    EXPECT_TRUE(changedItem->GetEntry().readStarted);
    ASSERT_TRUE(WaitFor([&] { return changedItem->IsThumbnailShown(); }));
    EXPECT_TRUE(finder.cache.contains(path));
}

TEST_F(FinderViewItemTest, ADamagedImageShowsItsKindIconAndCachesNothing)
{
    const QString path = Write(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\n not a picture"));
    auto item = MakeItem(QStringLiteral("broken.png"), path);
    auto row = MakeRow(QStringLiteral("broken.png"), path);
    item->RequestThumbnail();
    row->RequestThumbnail();
    ASSERT_TRUE(WaitFor([&] { return item->IsThumbnailShown() && row->IsThumbnailShown(); }));
    EXPECT_FALSE(finder.cache.contains(path));
    const QPixmap kindIcon = service.LoadKindIcon(QStringLiteral("png"), 1.0f);
    EXPECT_FALSE(item->GetThumbnailLabel()->pixmap().isNull());
    EXPECT_EQ(item->GetThumbnailLabel()->pixmap().toImage(), kindIcon.toImage());
    EXPECT_FALSE(row->GetThumbnailLabel()->pixmap().isNull());

    // Repaired, the next listing reads it and keeps its picture.
    WriteImage(QStringLiteral("broken.png"));
    auto repaired = MakeItem(QStringLiteral("broken.png"), path);
    repaired->RequestThumbnail();
    ASSERT_TRUE(WaitFor([&] { return repaired->IsThumbnailShown(); }));
    EXPECT_TRUE(finder.cache.contains(path));
}

TEST_F(FinderViewItemTest, OnlyAPaintedItemReadsItsFile)
{
    const QString path = WriteImage(QStringLiteral("hidden.png"));
    auto item = MakeItem(QStringLiteral("hidden.png"), path);
    RunEventsFor(2 * FinderViewItem::kRefreshIntervalMilliseconds);
    EXPECT_FALSE(item->GetEntry().readStarted);
    EXPECT_EQ(service.GetLiveReaderCount(), 0);
    EXPECT_FALSE(item->IsThumbnailShown());

    item->grab();
    EXPECT_TRUE(item->GetEntry().readStarted);
    EXPECT_TRUE(WaitFor([&] { return item->IsThumbnailShown(); }));

    // Kinds with their own picture and folders (whatever their name) are never read.
    const QString folderPath = MakeFolder(QStringLiteral("x.png"));
    auto folderItem = MakeItem(QStringLiteral("x.png"), folderPath);
    auto text = MakeItem(QStringLiteral("notes.txt"), Write(QStringLiteral("notes.txt")));
    for (FinderViewFileIconProvider* settled : {folderItem.get(), text.get()}) {
        EXPECT_TRUE(settled->IsThumbnailFinal());
        settled->grab();
        EXPECT_FALSE(settled->GetEntry().readStarted);
    }
}

TEST_F(FinderViewItemTest, AReadThatCannotStartIsRetriedOnlyWhileTheItemIsShown)
{
    const QString path = WriteImage(QStringLiteral("later.png"));
    auto item = MakeItem(QStringLiteral("later.png"), path);
    ASSERT_TRUE(QFile::remove(path));
    item->RequestThumbnail();
    EXPECT_FALSE(item->GetEntry().readStarted);

    WriteImage(QStringLiteral("later.png"));
    item->OnRetryTimer();
    EXPECT_FALSE(item->GetEntry().readStarted);
    item->show();
    item->OnRetryTimer();
    EXPECT_TRUE(item->GetEntry().readStarted);
    EXPECT_TRUE(WaitFor([&] { return item->IsThumbnailShown(); }));
}

TEST_F(FinderViewItemTest, ItemsDeletedWhileTheirFilesAreReadStopTheReads)
{
    constexpr int kItems = 3;
    std::vector<std::unique_ptr<FedPipe>> pipes;
    std::vector<std::shared_ptr<const AsynchronousReadState>> states;
    {
        std::vector<std::unique_ptr<FinderViewFileIconProvider>> items;
        for (int index = 0; index < kItems; ++index) {
            // Listed as a picture; by the time the item is painted the file
            // is a pipe the test feeds, so its read is held between chunks.
            const QString name = QStringLiteral("large%1.png").arg(index);
            const QString path = WriteImage(name);
            ASSERT_TRUE(QFile::resize(path, 5 * AsynchronousFileReader::kChunkSize));
            items.push_back(MakeItem(name, path));
            ASSERT_TRUE(QFile::remove(path));
            pipes.push_back(std::make_unique<FedPipe>(path));
            ASSERT_TRUE(pipes.back()->IsOpen());
            items.back()->RequestThumbnail();
            ASSERT_TRUE(items.back()->GetEntry().readStarted);
            states.push_back(items.back()->GetEntry().ShareReadState());
            ASSERT_TRUE(pipes.back()->Feed(AsynchronousFileReader::kChunkSize));
            ASSERT_TRUE(WaitForChunks(*states.back(), 1));
        }
        // A folder change deletes the items while their readers wait.
        for (auto& item : items)
            Forget(item.get());
    }
    for (const auto& state : states)
        EXPECT_TRUE(state->cancelled.load());
    // The writers close: the waiting reads return and find themselves cancelled.
    pipes.clear();
    ASSERT_TRUE(DeleteFinishedReaders(service));
    for (const auto& state : states)
        EXPECT_FALSE(state->ready.load());
    EXPECT_TRUE(finder.cache.isEmpty());
}

TEST_F(FinderViewItemTest, APreviewOpensAfterTheHoverDelayAndTheNextHoverClosesIt)
{
    auto first = MakeItem(QStringLiteral("a.png"), WriteImage(QStringLiteral("a.png")));
    auto second = MakeItem(QStringLiteral("b.png"), WriteImage(QStringLiteral("b.png")));
    Enter(first.get());
    RunEventsFor(FinderViewItem::kPreviewDelayMilliseconds / 2);
    EXPECT_EQ(first->GetPreviewWindow(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return first->GetPreviewWindow() != nullptr; }));
    EXPECT_TRUE(first->GetPreviewWindow()->isVisible());
    EXPECT_EQ(first->GetPreviewWindow()->pos(), QPoint(110, 20));

    Enter(second.get());
    EXPECT_EQ(first->GetPreviewWindow(), nullptr);
    // A click closes the item's own preview as well.
    second->OnPreviewTimer();
    ASSERT_NE(second->GetPreviewWindow(), nullptr);
    SendMouseAt(second.get(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1, 1));
    EXPECT_EQ(second->GetPreviewWindow(), nullptr);
    // Leaving before the delay opens nothing.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(second.get(), &leave);
    RunEventsFor(FinderViewItem::kPreviewDelayMilliseconds + 200);
    EXPECT_EQ(second->GetPreviewWindow(), nullptr);

    // A folder named like a picture and a kind without preview get none.
    auto folderItem = MakeItem(QStringLiteral("x.png"), MakeFolder(QStringLiteral("x.png")));
    auto text = MakeItem(QStringLiteral("notes.txt"), Write(QStringLiteral("notes.txt")));
    folderItem->OnPreviewTimer();
    text->OnPreviewTimer();
    EXPECT_EQ(folderItem->GetPreviewWindow(), nullptr);
    EXPECT_EQ(text->GetPreviewWindow(), nullptr);
}

TEST_F(FinderViewItemTest, ALongFileNameKeepsItsBeginningAndExtension)
{
    const QString longName = QStringLiteral("averyveryverylongfilename.zprj");
    auto item = MakeItem(longName, Write(longName));
    const QString shown = item->GetNameLabel()->text();
    EXPECT_LT(shown.size(), longName.size());
    ASSERT_TRUE(shown.endsWith(QStringLiteral("...zprj"))) << shown.toStdString();
    const QString beginning = shown.chopped(7);
    EXPECT_FALSE(beginning.isEmpty());
    EXPECT_TRUE(longName.startsWith(beginning)) << shown.toStdString();
    EXPECT_EQ(item->GetNameLabel()->alignment(), Qt::AlignLeft | Qt::AlignTop);

    auto shortItem = MakeItem(QStringLiteral("a.zprj"), Write(QStringLiteral("a.zprj")));
    EXPECT_EQ(shortItem->GetNameLabel()->text(), QStringLiteral("a.zprj"));
    EXPECT_EQ(shortItem->GetNameLabel()->alignment(), Qt::AlignHCenter | Qt::AlignTop);

    // Folder names are never shortened; no room at all keeps the base whole.
    EXPECT_EQ(FinderViewItem::ElideName(longName, false, 68), longName);
    EXPECT_EQ(FinderViewItem::ElideName(QStringLiteral("base.zprj"), true, 0), QStringLiteral("base...zprj"));
    const QString noDot = FinderViewItem::ElideName(QStringLiteral("averyveryverylongname"), true, 68);
    EXPECT_TRUE(noDot.endsWith(QStringLiteral("..."))) << noDot.toStdString();

    // The tooltip names a file, and a folder by its full path.
    const QString folderPath = MakeFolder(QStringLiteral("Tops"));
    auto folderItem = MakeItem(QStringLiteral("Tops"), folderPath);
    EXPECT_EQ(item->findChild<QFrame*>(QStringLiteral("IconProviderFrame"))->toolTip(), longName);
    EXPECT_EQ(folderItem->findChild<QFrame*>(QStringLiteral("IconProviderFrame"))->toolTip(), folderPath);
}

TEST_F(FinderViewItemTest, TheCellsOfAListRowChangeLookWithTheRow)
{
    auto row = MakeRow(QStringLiteral("a.obj"), Write(QStringLiteral("a.obj")));
    const ColorAndStyleSheet* colors = ColorAndStyleSheet::GetInstance();
    const QStringList cellNames = {QStringLiteral("ItemDateWidget"), QStringLiteral("ItemSizeWidget"),
                                   QStringLiteral("ItemTypeWidget"), QStringLiteral("ItemBlankWidget")};
    // The cells are the row's but have no parent until the view's tree takes them.
    QFrame* frame = row->findChild<QFrame*>(QStringLiteral("IconProviderFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->minimumWidth(), 150);

    const struct {
        int key;
        QString colour;
    } looks[] = {
        {FinderViewItem::kSelectedLook, colors->highlightThumbnailListColor},
        {FinderViewItem::kHoverLook, colors->bgThumbnailHoverColor},
        {FinderViewItem::kNormalLook, QStringLiteral("transparent")},
    };
    for (const auto& look : looks) {
        row->ApplyLook(look.key);
        const QString frameSheet = frame->styleSheet();
        EXPECT_TRUE(frameSheet.contains(QStringLiteral("background-color: %1;").arg(look.colour)))
            << frameSheet.toStdString();
        for (QWidget* widget : QApplication::allWidgets()) {
            if (!cellNames.contains(widget->objectName()))
                continue;
            EXPECT_EQ(widget->styleSheet(), QStringLiteral("QWidget, ") + frameSheet)
                << widget->objectName().toStdString();
        }
    }
    int found = 0;
    for (QWidget* widget : QApplication::allWidgets())
        found += cellNames.contains(widget->objectName()) ? 1 : 0;
    EXPECT_EQ(found, 4);
}

TEST_F(FinderViewItemTest, AClickSelectsTheItemAndClearsTheOthers)
{
    auto first = MakeItem(QStringLiteral("a.obj"), Write(QStringLiteral("a.obj")));
    auto second = MakeItem(QStringLiteral("b.obj"), Write(QStringLiteral("b.obj")));
    auto row = MakeRow(QStringLiteral("c.obj"), Write(QStringLiteral("c.obj")));
    const QString normalSheet = first->findChild<QFrame*>(QStringLiteral("IconProviderFrame"))->styleSheet();

    SendMouseAt(first.get(), QEvent::MouseButtonRelease, Qt::LeftButton, NameLabelCentre(*first));
    EXPECT_TRUE(first->IsSelected());
    EXPECT_NE(first->findChild<QFrame*>(QStringLiteral("IconProviderFrame"))->styleSheet(), normalSheet);

    SendMouseAt(second.get(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1, 1));
    EXPECT_FALSE(first->IsSelected());
    EXPECT_EQ(first->findChild<QFrame*>(QStringLiteral("IconProviderFrame"))->styleSheet(), normalSheet);
    EXPECT_TRUE(second->IsSelected());
    SendMouseAt(second.get(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(1, 1));
    EXPECT_TRUE(second->IsSelected());

    // A release on the row's date cell is the row's.
    FinderWidget* dateCell = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* cell = qobject_cast<FinderWidget*>(widget);
        if (cell != nullptr && cell->objectName() == QLatin1String("ItemDateWidget"))
            dateCell = cell;
    }
    ASSERT_NE(dateCell, nullptr);
    SendMouseAt(dateCell, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(2, 2));
    EXPECT_TRUE(row->IsSelected());
    EXPECT_FALSE(second->IsSelected());
}

TEST_F(FinderViewItemTest, ARightClickOpensTheMenuOfAssetsAndPicturesOnly)
{
    const struct {
        QString name;
        bool folder;
        bool menu;
        QString addText;
    } cases[] = {
        {QStringLiteral("shirt.obj"), false, true, QStringLiteral("Add To Workspace")},
        {QStringLiteral("print.png"), false, true, QStringLiteral("Add as Graphic")},
        {QStringLiteral("notes.txt"), false, false, QString()},
        {QStringLiteral("Tops"), true, true, QString()},
    };
    for (const auto& c : cases) {
        const QString path = c.folder ? MakeFolder(c.name) : Write(c.name);
        auto item = MakeItem(c.name, path);
        SendMouseAt(item.get(), QEvent::MouseButtonRelease, Qt::RightButton, NameLabelCentre(*item));
        QMenu* menu = item->GetItemMenu();
        EXPECT_EQ(menu->isVisible(), c.menu) << c.name.toStdString();
        auto* add = menu->findChild<QAction*>(QStringLiteral("actionAddToWorkplace"));
        auto* copy = menu->findChild<QAction*>(QStringLiteral("actionCopyThePath"));
        ASSERT_NE(add, nullptr);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->text(), QStringLiteral("Copy the Path"));
        EXPECT_EQ(add->isVisible(), !c.folder) << c.name.toStdString();
        if (c.menu && !c.folder) {
            EXPECT_EQ(add->text(), c.addText) << c.name.toStdString();
        }
        menu->hide();
        Forget(item.get());
    }

    // The parent entry has none; a right click below the labels opens none.
    auto parent = MakeItem(QStringLiteral(".."), MakeFolder(QStringLiteral("Tops/Shirts")) + QStringLiteral("/.."));
    SendMouseAt(parent.get(), QEvent::MouseButtonRelease, Qt::RightButton, NameLabelCentre(*parent));
    EXPECT_FALSE(parent->GetItemMenu()->isVisible());
    auto obj = MakeItem(QStringLiteral("pants.obj"), Write(QStringLiteral("pants.obj")));
    const QPoint onName = NameLabelCentre(*obj);
    obj->resize(obj->width(), obj->height() + 100);
    QApplication::processEvents();
    SendMouseAt(obj.get(), QEvent::MouseButtonRelease, Qt::RightButton, QPoint(onName.x(), obj->height() - 5));
    EXPECT_FALSE(obj->GetItemMenu()->isVisible());

    // A right click on a list row's cell is on the row.
    auto row = MakeRow(QStringLiteral("skirt.obj"), Write(QStringLiteral("skirt.obj")));
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("ItemTypeWidget"))
            SendMouseAt(widget, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(2, 2));
    }
    EXPECT_TRUE(row->GetItemMenu()->isVisible());
    row->GetItemMenu()->hide();

    // The menu's add action adds the asset.
    obj->GetItemMenu()->findChild<QAction*>(QStringLiteral("actionAddToWorkplace"))->trigger();
    EXPECT_EQ(mainWindow.calls, QStringList{QStringLiteral("kind 12 %1 0").arg(Path(QStringLiteral("pants.obj")))});
}

TEST_F(FinderViewItemTest, ADragCarriesTheFullPathAsHtml)
{
    const QString path = Write(QStringLiteral("shirt.obj"));
    auto item = MakeItem<DragRecordingItem>(QStringLiteral("shirt.obj"), path);
    const QPoint origin = NameLabelCentre(*item);
    const int distance = QApplication::startDragDistance();
    SendMouseAt(item.get(), QEvent::MouseButtonRelease, Qt::LeftButton, origin);

    // Not far enough, or without the left button: no drag.
    SendMouseAt(item.get(), QEvent::MouseMove, Qt::NoButton, origin + QPoint(distance - 1, 0), Qt::LeftButton);
    SendMouseAt(item.get(), QEvent::MouseMove, Qt::NoButton, origin + QPoint(distance, distance), Qt::NoButton);
    EXPECT_EQ(item->drags, 0);
    SendMouseAt(item.get(), QEvent::MouseMove, Qt::NoButton, origin + QPoint(distance, 0), Qt::LeftButton);
    ASSERT_EQ(item->drags, 1);
    EXPECT_TRUE(item->formats.contains(QStringLiteral("text/html"))) << item->formats.join(' ').toStdString();
    EXPECT_EQ(item->html, path);

    const QString folderPath = MakeFolder(QStringLiteral("Tops"));
    auto folderItem = MakeItem<DragRecordingItem>(QStringLiteral("Tops"), folderPath);
    SendMouseAt(folderItem.get(), QEvent::MouseMove, Qt::NoButton, QPoint(40, 40), Qt::LeftButton);
    ASSERT_EQ(folderItem->drags, 1);
    EXPECT_EQ(folderItem->html, folderPath);
}

TEST_F(FinderViewItemTest, ALeftDoubleClickOpensTheEntry)
{
    const QString obj = Write(QStringLiteral("shirt.obj"));
    auto item = MakeItem(QStringLiteral("shirt.obj"), obj);
    SendMouseAt(item.get(), QEvent::MouseButtonDblClick, Qt::RightButton, QPoint(1, 1), Qt::RightButton);
    EXPECT_TRUE(mainWindow.calls.isEmpty());
    SendMouseAt(item.get(), QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(1, 1), Qt::LeftButton);
    EXPECT_EQ(mainWindow.calls, QStringList{QStringLiteral("open %1 0 0").arg(obj)});

    auto picture = MakeItem(QStringLiteral("print.jpg"), Write(QStringLiteral("print.jpg")));
    SendMouseAt(picture.get(), QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(1, 1), Qt::LeftButton);
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Please apply the image directly onto a Pattern.")});

    const QString folderPath = MakeFolder(QStringLiteral("Tops"));
    auto folderRow = MakeRow(QStringLiteral("Tops"), folderPath);
    SendMouseAt(folderRow.get(), QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(1, 1), Qt::LeftButton);
    ASSERT_EQ(finder.opened.size(), 1u);
    EXPECT_EQ(finder.opened[0].path, folderPath);
}

} // namespace
