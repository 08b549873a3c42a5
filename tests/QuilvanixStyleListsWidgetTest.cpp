// The object browser's style lists of the window: built on the topstitch
// and puckering pages where the feature switches give them, refreshed by
// the document's panel requests, and a chosen row shown in the property
// editor.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QMouseEvent>

#include "Dialog/KqListItemWidget.h"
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

void ClickRow(QWidget* row)
{
    const QPointF at(row->rect().center());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, row->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(row, &event);
    }
}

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
    EXPECT_EQ(topstitch->GetTypeCode(), 42);
    ASSERT_EQ(topstitch->GetItemCount(), static_cast<int>(library->GetListedTopStitchStyles().size()));
    ASSERT_GT(topstitch->GetItemCount(), 0);

    // The first style of the listed styles, at library position 0.
    TopStitchStyleProperty* style = *library->GetListedTopStitchStyles().begin();
    const int row = topstitch->GetItemIndexOfElement(0);
    ASSERT_GE(row, 0);
    style->Element::SetName(QStringLiteral("Edge stitch"));
    EXPECT_NE(topstitch->GetItem(row)->Name->text(), QStringLiteral("Edge stitch"));
    library->RefreshTopStitchStylePanel();
    EXPECT_EQ(topstitch->GetItem(topstitch->GetItemIndexOfElement(0))->Name->text(), QStringLiteral("Edge stitch"));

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
    ASSERT_GE(list->GetItemIndexOfElement(0), 0);
    ClickRow(list->GetItem(list->GetItemIndexOfElement(0)));
    EXPECT_TRUE(style->IsSelected());
    EXPECT_EQ(list->GetSelection(), std::vector<int>{0});
    // The list's rebuild, at the document's refresh, shows the selection.
    library->RefreshTopStitchStylePanel();
    EXPECT_EQ(listed.window->GetCurrentPropertyPageKey(), QStringLiteral("TopStitchStylePropertyE"));
    EXPECT_TRUE(list->GetItem(list->GetItemIndexOfElement(0))->selected);
}

TEST(QuilvanixStyleLists, TheDocumentsListRequestsReachTheTopstitchList)
{
    ListedWindow listed;
    Library* library = Library::GetInstance();
    MainFrameBase* frame = listed.window.get();
    KqListWidget* list = listed.window->GetTopStitchStyleList();
    ASSERT_NE(list, nullptr);
    const int rows = list->GetItemCount();

    // A new style at the end of the list, the default and the last row.
    frame->AddTopstitchStyle();
    ASSERT_EQ(list->GetItemCount(), rows + 1);
    ASSERT_EQ(static_cast<int>(library->GetListedTopStitchStyles().size()), rows + 1);
    EXPECT_EQ(list->FindDefaultItem(), rows);

    // A rename the document made shows after its rebuild request.
    TopStitchStyleProperty* added = library->GetListedTopStitchStyles().back();
    added->Element::SetName(QStringLiteral("Twin needle"));
    frame->RebuildTopStitchStyleList();
    EXPECT_EQ(list->GetItem(rows)->Name->text(), QStringLiteral("Twin needle"));

    // A file that does not load adds no row.
    frame->ImportTopstitchStyleFiles({QStringLiteral("/nonexistent/edge.sst")});
    EXPECT_EQ(list->GetItemCount(), rows + 1);

    // The selected rows' styles are what the property editor shows.
    library->ClearSelection();
    added->Select();
    frame->SyncTopstitchStyleCurrent();
    EXPECT_EQ(list->GetSelectedElements(), std::vector<Element*>{added});
    frame->ShowSelectedTopstitchStyleProperties();
    EXPECT_EQ(listed.window->GetCurrentPropertyPageKey(), QStringLiteral("TopStitchStylePropertyE"));
}
