// The object browser's style lists of the window: built on the topstitch
// and puckering pages where the feature switches give them, refreshed by
// the document's panel requests, and a chosen row shown in the property
// editor.
#include <gtest/gtest.h>

#include <memory>

#include <QListWidget>

#include "Dialog/KqListWidget.h"
#include "KqWidget/KqDocking/ObjectBrowserDockWidget.h"
#include "Quilvanix.h"
#include "QuilvanixDocksStandIn.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

using namespace Quilvane;

namespace {

constexpr int kTopStitchSwitch = 38;
constexpr int kPuckeringSwitch = 72;

struct ListedWindow {
    ListedWindow()
    {
        Library* library = Library::GetInstance();
        library->ResetTopStitchStyles();
        library->ResetPuckeringStyles();
        window = std::make_unique<Quilvanix>();
        library->SetMainFrame(window.get());
        QuilvanixTest::BuildDocksAsTheLayoutDoes(*window);
    }
    ~ListedWindow()
    {
        Library::GetInstance()->SetMainFrame(nullptr);
        window.reset();
    }
    std::unique_ptr<Quilvanix> window;
};

} // namespace

TEST(QuilvanixStyleLists, TheTopstitchListFollowsThePanelRequestAndThePuckeringPageIsOff)
{
    ListedWindow listed;
    Library* library = Library::GetInstance();
    ASSERT_TRUE(library->IsPlugInEnabled(kTopStitchSwitch));
    KqListWidget* topstitch = listed.window->GetTopStitchStyleList();
    ASSERT_NE(topstitch, nullptr);
    EXPECT_EQ(topstitch->parentWidget(), listed.window->GetObjectBrowserDock()->GetTopStitchStylePage());
    ASSERT_EQ(topstitch->GetListView()->count(), static_cast<int>(library->GetListedTopStitchStyles().size()));
    ASSERT_GT(topstitch->GetListView()->count(), 0);

    TopStitchStyleProperty* style = *library->GetListedTopStitchStyles().begin();
    const int row = topstitch->GetItemIndexOfElement(style);
    style->Element::SetName(QStringLiteral("Edge stitch"));
    EXPECT_NE(topstitch->GetListView()->item(row)->text(), QStringLiteral("Edge stitch"));
    library->RefreshTopStitchStylePanel();
    EXPECT_EQ(topstitch->GetListView()->item(row)->text(), QStringLiteral("Edge stitch"));

    // This configuration turns the puckering page off: no list to refresh.
    EXPECT_FALSE(library->IsPlugInEnabled(kPuckeringSwitch));
    EXPECT_EQ(listed.window->GetPuckeringStyleList(), nullptr);
    library->RefreshSecondLibraryList();
}

TEST(QuilvanixStyleLists, ARowChosenSelectsItsStyleAloneAndShowsItsPage)
{
    ListedWindow listed;
    Library* library = Library::GetInstance();
    KqListWidget* list = listed.window->GetTopStitchStyleList();
    ASSERT_NE(list, nullptr);
    TopStitchStyleProperty* style = *library->GetListedTopStitchStyles().begin();
    list->GetListView()->item(list->GetItemIndexOfElement(style))->setSelected(true);
    EXPECT_TRUE(style->IsSelected());
    EXPECT_EQ(listed.window->GetCurrentPropertyPageKey(), QStringLiteral("TopStitchStylePropertyE"));
    list->GetListView()->clearSelection();
    EXPECT_FALSE(style->IsSelected());
}
