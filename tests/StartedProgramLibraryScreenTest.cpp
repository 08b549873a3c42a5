// The started program's Library dock: the asset browser in it, with the
// favourites of the program's assets folder, the first of them shown, the
// dock as wide as the browser needs, and the folder listed again after a
// save into it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPointer>

#include "AssetBrowser/Finder.h"
#include "AssetBrowser/FinderFavoriteList.h"
#include "AssetBrowser/FinderListWidgetItem.h"
#include "AssetBrowser/FinderView.h"
#include "FileType.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "Quilvanix.h"
#include "SaveDispatcher.h"
#include "Source/Common/FavoritesStore.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/TestEnvironment.h"
#include "support/widgets/StartedMeshExchange.h"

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
