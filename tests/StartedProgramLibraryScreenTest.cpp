// The started program's Library dock: the asset browser in it, with the
// favourites of the program's assets folder, the first of them shown, the
// dock as wide as the browser needs, and the folder listed again after a
// save into it; the shipped avatar and project as thumbnails, and the
// avatar loaded by a double click. With QV_SCREENSHOT_DIR=<folder> the
// window's pictures go there.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "AssetBrowser/Finder.h"
#include "AssetBrowser/FinderFavoriteList.h"
#include "AssetBrowser/FinderFile.h"
#include "AssetBrowser/FinderListWidgetItem.h"
#include "AssetBrowser/FinderView.h"
#include "AssetBrowser/FinderViewFileIconProvider.h"
#include "Dialog/DialogAddFile.h"
#include "FileType.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Common/FavoritesStore.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedMeshExchange.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;

namespace {

using StartedProgramLibrary = QuilvanixTest::StartedProgramTest;

QStringList Names(const QList<FavoriteEntry>& favorites)
{
    QStringList names;
    for (const FavoriteEntry& entry : favorites)
        names << entry.name;
    return names;
}

// The screen's picture with the window on it, the 3D view drawn.
bool KeepScreen(QWidget& window, const QString& name)
{
    if (qEnvironmentVariableIsEmpty("QV_SCREENSHOT_DIR"))
        return true;
    QuilvanixTest::Settle(20);
    const QRect frame = window.window()->frameGeometry().intersected(window.screen()->geometry());
    return QuilvanixTest::KeepScreenshot(
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage(), name);
}

// Accepts the add-file dialog as it opens, once it is up.
void AnswerAddFileDialog(bool& asked)
{
    QTimer::singleShot(50, [&asked] {
        auto* dialog = qobject_cast<DialogAddFile*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            AnswerAddFileDialog(asked);
            return;
        }
        asked = true;
        dialog->accept();
    });
}

} // namespace

TEST_F(StartedProgramLibrary, TheDockHoldsTheBrowserWithTheAssetsFoldersFavorites)
{
    ASSERT_TRUE(Library::GetInstance()->IsPlugInEnabled(25));
    KqDockWidget* dock = window->GetLibraryDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->objectName(), QStringLiteral("Library"));
    Finder* finder = window->GetFinder();
    ASSERT_NE(finder, nullptr);
    auto* contents = dock->findChild<QWidget*>(QStringLiteral("LibraryContents"));
    ASSERT_NE(contents, nullptr);
    ASSERT_NE(contents->layout(), nullptr);
    EXPECT_GE(contents->layout()->indexOf(finder), 0);
    EXPECT_TRUE(finder->isVisibleTo(window->window()));

    // The start-up put the shipped avatar and project into the assets
    // folder: the first start's defaults name those folders.
    const QString assets = GetAssetsFolderPath();
    const QList<FavoriteEntry> defaults = FavoritesStore::MakeDefaultFavorites(assets);
    EXPECT_EQ(finder->GetFavorites(), defaults);
    EXPECT_TRUE(Names(finder->GetFavorites()).contains(QStringLiteral("Garment")));
    EXPECT_TRUE(Names(finder->GetFavorites()).contains(QStringLiteral("Avatar")));
    ASSERT_FALSE(finder->GetFavorites().isEmpty());
    EXPECT_EQ(finder->GetCurrentIndex(), 0);
    EXPECT_EQ(finder->GetCurrentFolderPath(), finder->GetFavorites().first().path);
    EXPECT_TRUE(finder->GetCurrentFolderPath().startsWith(assets));
    ASSERT_NE(finder->GetFileView(), nullptr);
    EXPECT_TRUE(finder->GetFileView()->isVisibleTo(window->window()));

    // The dock widths are settled from the browser's minimum width.
    window->SettleDockSizes();
    EXPECT_EQ(dock->minimumWidth(), finder->minimumWidth());
}

TEST_F(StartedProgramLibrary, ASaveIntoTheFolderShownListsItAgain)
{
    Finder* finder = window->GetFinder();
    ASSERT_NE(finder, nullptr);
    const QString shown = finder->GetCurrentFolderPath();
    ASSERT_TRUE(QFileInfo(shown).isDir());
    QString answer;
    window->GetSaveDispatcher()->askSaveFileName = [&answer](const QString&, const QString& filters,
                                                             QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return answer;
    };

    // Elsewhere: the browser keeps its view.
    QPointer<FinderView> before = finder->GetFileView();
    answer = program.home.filePath(QStringLiteral("elsewhere.zprj"));
    ASSERT_TRUE(window->SaveFileByKind(FileType::Project, 0, QString(), false));
    ASSERT_TRUE(QFileInfo::exists(answer));
    EXPECT_EQ(finder->GetFileView(), before.data());

    // Into the folder shown: a new listing of the same folder.
    answer = QDir(shown).filePath(QStringLiteral("saved.zprj"));
    ASSERT_TRUE(window->SaveFileByKind(FileType::Project, 0, QString(), false));
    ASSERT_TRUE(QFileInfo::exists(answer));
    QuilvanixTest::Settle();
    EXPECT_NE(finder->GetFileView(), nullptr);
    EXPECT_TRUE(before.isNull() || finder->GetFileView() != before.data());
    EXPECT_EQ(finder->GetCurrentFolderPath(), shown);
    EXPECT_FALSE(finder->IsBusy());

    // The folder shown by a path that ends in "/" is the same folder.
    finder->OpenEntry({QStringLiteral("Shown"), kFavoriteEntryType, shown + QLatin1Char('/')});
    QuilvanixTest::Settle();
    before = finder->GetFileView();
    answer = QDir(shown).filePath(QStringLiteral("again.zprj"));
    ASSERT_TRUE(window->SaveFileByKind(FileType::Project, 0, QString(), false));
    QuilvanixTest::Settle();
    EXPECT_TRUE(before.isNull() || finder->GetFileView() != before.data());
}

TEST_F(StartedProgramLibrary, DeleteTakesTheMarkedFavoriteWhileAFavoriteHasTheFocus)
{
    Finder* finder = window->GetFinder();
    ASSERT_NE(finder, nullptr);
    ASSERT_GE(finder->GetFavorites().size(), 2);
    ASSERT_NE(finder->GetFavoriteList(), nullptr);
    const QList<FavoriteEntry> before = finder->GetFavorites();

    // Without the focus in the favourites Delete is the garment's: no
    // question, no favourite goes.
    window->setFocus();
    QuilvanixTest::Messages().Reset();
    window->actionDelete->trigger();
    QuilvanixTest::Settle();
    EXPECT_FALSE(finder->FavoritesHaveFocus());
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 0);
    EXPECT_EQ(finder->GetFavorites(), before);

    ASSERT_TRUE(finder->HighlightFavorite(1));
    const auto& entries = finder->GetFavoriteList()->GetEntries();
    ASSERT_GE(entries.size(), 2u);
    entries[1]->setFocus();
    ASSERT_TRUE(finder->FavoritesHaveFocus());
    window->actionDelete->trigger();
    ASSERT_TRUE(QuilvanixTest::WaitFor([&] { return finder->GetFavorites().size() == before.size() - 1; }, 5000));
    EXPECT_EQ(QuilvanixTest::Messages().Count(), 1);
    QList<FavoriteEntry> expected = before;
    expected.removeAt(1);
    EXPECT_EQ(finder->GetFavorites(), expected);
    EXPECT_EQ(finder->GetCurrentIndex(), 0);
}

TEST_F(StartedProgramLibrary, TheShippedAvatarAndProjectShowAsThumbnailsAndADoubleClickLoadsTheAvatar)
{
    Finder* finder = window->GetFinder();
    ASSERT_NE(finder, nullptr);
    const QList<FavoriteEntry> favorites = finder->GetFavorites();
    const auto indexOf = [&favorites](const QString& name) {
        for (int i = 0; i < favorites.size(); ++i) {
            if (favorites[i].name == name)
                return i;
        }
        return -1;
    };
    // The item of the named file in the folder shown, once its picture is
    // on its label.
    const auto shownItem = [finder](const QString& name) -> FinderViewFileIconProvider* {
        FinderViewFileIconProvider* found = nullptr;
        QuilvanixTest::WaitFor(
            [&] {
                found = nullptr;
                for (FinderViewFileIconProvider* item : finder->GetFileView()->GetIconItems()) {
                    if (item->GetEntry().name == name && item->IsThumbnailShown())
                        found = item;
                }
                return found != nullptr;
            },
            5000);
        return found;
    };

    const int garment = indexOf(QStringLiteral("Garment"));
    ASSERT_GE(garment, 0);
    ASSERT_TRUE(finder->SelectFavorite(garment, favorites[garment]));
    QuilvanixTest::Settle(20);
    FinderViewFileIconProvider* project = shownItem(QStringLiteral("Untitled_Tz.ZPrj"));
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(project->GetThumbnailLabel()->pixmap().isNull());
    // The shipped project carries no picture of its own: its kind's icon.
    EXPECT_EQ(project->GetThumbnailLabel()->pixmap().size(),
              QSize(FinderFile::kKindIconWidth, FinderFile::kKindIconHeight));

    // A project saved into the folder shown carries the 3D window's picture,
    // which its item shows once the folder is listed again.
    const QString saved = QDir(favorites[garment].path).filePath(QStringLiteral("Draped.zprj"));
    window->GetSaveDispatcher()->askSaveFileName = [&saved](const QString&, const QString& filters, QString* selected) {
        *selected = filters.section(QLatin1Char('\n'), 0, 0);
        return saved;
    };
    ASSERT_TRUE(window->SaveFileByKind(FileType::Project, 0, QString(), false));
    QuilvanixTest::Settle(20);
    FinderViewFileIconProvider* draped = shownItem(QStringLiteral("Draped.zprj"));
    ASSERT_NE(draped, nullptr);
    const QSize picture = draped->GetThumbnailLabel()->pixmap().size();
    EXPECT_EQ(std::max(picture.width(), picture.height()), FinderFile::kThumbnailSize);
    EXPECT_TRUE(KeepScreen(*window, QStringLiteral("library-garment-folder.png")));

    const int avatarFolder = indexOf(QStringLiteral("Avatar"));
    ASSERT_GE(avatarFolder, 0);
    ASSERT_TRUE(finder->SelectFavorite(avatarFolder, favorites[avatarFolder]));
    QuilvanixTest::Settle(20);
    FinderViewFileIconProvider* avatarItem = shownItem(QStringLiteral("DefaultAvatar.avt"));
    ASSERT_NE(avatarItem, nullptr);
    EXPECT_FALSE(avatarItem->GetThumbnailLabel()->pixmap().isNull());
    EXPECT_TRUE(KeepScreen(*window, QStringLiteral("library-avatar-folder.png")));

    // A double click hands the avatar to the main window, which asks how to
    // place it and, accepted as it opens, loads it in place of the avatar of
    // the start.
    const AvatarRoot* before = QuilvanixTest::CurrentAvatarRoot();
    bool asked = false;
    AnswerAddFileDialog(asked);
    QuilvanixTest::DoubleClick(avatarItem);
    EXPECT_TRUE(asked);
    ASSERT_TRUE(QuilvanixTest::WaitFor([&] { return QuilvanixTest::CurrentAvatarRoot() != before; }, 20000));
    ASSERT_NE(QuilvanixTest::CurrentAvatarRoot(), nullptr);
    EXPECT_TRUE(QuilvanixTest::NoMessageShown());
}
