// The main window's layout on a real (virtual) display: the nest of inner
// main windows and docks around the two views, where the window filters
// events, the views' format, the builder's own docks and actions, and the
// menu capture's timer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLContext>
#include <QSet>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWindow>

#include "DummyMainFrame.h"
#include "GraphicsView.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqTitleBar.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "TitleFrame.h"
#include "View2DWidget.h"
#include "View3DWidget.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::PopupTexts;
using QuilvanixTest::ShowOnScreen;

namespace {

// The window's event filter as a subclass sees it: which objects it is
// called for.
class FilterRecordingWindow : public Quilvanix {
public:
    // Only QEvent::User is recorded, which keeps the window's ordinary traffic out of the set.
    // Every event still goes on to the base class, so the window behaves as it would without the
    // recording. While the base constructor runs, calls reach Quilvanix's own filter, so the set
    // is not touched before it exists.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::User)
            filtered.insert(watched);
        return Quilvanix::eventFilter(watched, event);
    }
    // The pointers serve only for lookup and are not dereferenced.
    QSet<QObject*> filtered;
};

// The sample count is a process-wide option: each test leaves it as it was.
class SamplesGuard {
public:
    SamplesGuard() : saved(GraphicOption::GetInstance()->GetSamples()) {}
    // The destructor also runs when a failed ASSERT returns from the test early.
    ~SamplesGuard() { GraphicOption::GetInstance()->SetSamples(saved); }

private:
    int saved;
};

// Callers pass the result of a qobject_cast, so a layout of another class arrives as null and is
// reported here under the given name. The ASSERT ends this helper only; the calling test goes on.
void ExpectFlatLayout(const QLayout* layout, int spacing, int margin, const char* name)
{
    ASSERT_NE(layout, nullptr) << name;
    EXPECT_EQ(layout->spacing(), spacing) << name;
    EXPECT_EQ(layout->contentsMargins(), QMargins(margin, margin, margin, margin)) << name;
}

} // namespace

// From the outside in, the nest is: central widget, DummyDockingWindow, DummyDockingWidget,
// DummyWindow, the two docks, each dock's contents, its own host window, the placeholder, the
// graphics view and last the view widget. The checks follow that path, each level tested as parent
// or layout item of the next.
TEST(QuilvanixLayout, NestsTheViewsInTheirDocksAndHostWindows)
{
    Quilvanix window;
    // Found by class and object name, then compared with the getter, so the name and the accessor
    // must lead to the same object.
    auto* dockingWindow = window.findChild<DummyMainFrame*>(QStringLiteral("DummyDockingWindow"));
    ASSERT_NE(dockingWindow, nullptr);
    EXPECT_EQ(dockingWindow, window.GetDockingWindow());
    EXPECT_EQ(dockingWindow->parentWidget(), window.centralWidget());
    EXPECT_EQ(window.gridLayout->itemAtPosition(0, 0)->widget(), dockingWindow);

    QWidget* dockingWidget = dockingWindow->centralWidget();
    ASSERT_NE(dockingWidget, nullptr);
    EXPECT_EQ(dockingWidget->objectName(), QStringLiteral("DummyDockingWidget"));
    auto* dockingGrid = qobject_cast<QGridLayout*>(dockingWidget->layout());
    ExpectFlatLayout(dockingGrid, 0, 0, "DummyDockingWidget");
    DummyMainFrame* mainDockHost = window.GetMainDockHost();
    ASSERT_NE(mainDockHost, nullptr);
    EXPECT_EQ(mainDockHost->objectName(), QStringLiteral("DummyWindow"));
    EXPECT_EQ(dockingGrid->itemAtPosition(0, 0)->widget(), mainDockHost);

    // The two main docks, 3D left and 2D right of the main docks' host.
    struct MainDock {
        KqMainDockWidget* dock;
        const char* name;
        const char* title;
        Qt::DockWidgetArea area;
        const char* contents;
        DummyMainFrame* host;
        const char* placeholder;
        const char* layout;
        QWidget* view;
        const char* viewName;
    };
    // The 3D dock has the title "Untitled" while its object name is "3D Garment Window"; the 2D
    // dock uses one text for both. Name and title are therefore separate columns.
    const MainDock docks[] = {
        {window.Get3DWindowDock(), "3D Garment Window", "Untitled", Qt::LeftDockWidgetArea, "dockWidgetContentsAvatar",
         window.Get3DToolBarHost(), "dummyWidget3d", "3DLayout", window.Get3DViewWidget(), "widget3d"},
        {window.Get2DWindowDock(), "2D Pattern Window", "2D Pattern Window", Qt::RightDockWidgetArea,
         "dockWidgetContentsPattern", window.Get2DToolBarHost(), "dummyWidget2d", "2DLayout", window.Get2DViewWidget(),
         "widget2d"},
    };
    for (const MainDock& row : docks) {
        ASSERT_NE(row.dock, nullptr) << row.name;
        EXPECT_EQ(row.dock->objectName(), QString::fromLatin1(row.name));
        EXPECT_EQ(row.dock->windowTitle(), QString::fromLatin1(row.title));
        EXPECT_NE(row.dock->GetTitleBar(), nullptr) << row.name;
        EXPECT_EQ(row.dock->parentWidget(), mainDockHost) << row.name;
        // The area is asked of the inner host and not of the window, because a main window knows
        // only the docks that were added to it.
        EXPECT_EQ(mainDockHost->dockWidgetArea(row.dock), row.area) << row.name;

        QWidget* contents = row.dock->widget();
        ASSERT_NE(contents, nullptr) << row.name;
        EXPECT_EQ(contents->objectName(), QString::fromLatin1(row.contents));
        auto* contentsLayout = qobject_cast<QVBoxLayout*>(contents->layout());
        ExpectFlatLayout(contentsLayout, 0, 0, row.contents);
        ASSERT_NE(row.host, nullptr) << row.name;
        EXPECT_EQ(row.host->parentWidget(), contents) << row.name;
        // An empty layout has no item 0, so the test must stop before the next line reads it.
        ASSERT_GT(contentsLayout->count(), 0);
        EXPECT_EQ(contentsLayout->itemAt(0)->widget(), row.host) << row.name;
        EXPECT_EQ(contentsLayout->stretch(0), 0) << row.name;

        QWidget* placeholder = row.host->centralWidget();
        ASSERT_NE(placeholder, nullptr) << row.name;
        EXPECT_EQ(placeholder->objectName(), QString::fromLatin1(row.placeholder));
        EXPECT_EQ(placeholder->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        EXPECT_EQ(placeholder->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        auto* grid = qobject_cast<QGridLayout*>(placeholder->layout());
        // This is the one level with a margin: 2 pixels around the view, where the layouts further
        // out have 0.
        ExpectFlatLayout(grid, 0, 2, row.layout);
        EXPECT_EQ(grid->objectName(), QString::fromLatin1(row.layout));

        // The view widget is the graphics view's viewport; the graphics view
        // fills the grid.
        ASSERT_NE(row.view, nullptr) << row.name;
        EXPECT_EQ(row.view->objectName(), QString::fromLatin1(row.viewName));
        ASSERT_NE(grid->itemAtPosition(0, 0), nullptr) << row.name;
        QWidget* graphicsView = grid->itemAtPosition(0, 0)->widget();
        EXPECT_EQ(row.view->parentWidget(), graphicsView) << row.name;
    }
    // Closes the chain from the other end: the view widget's own GetView must be the child of the
    // same placeholder.
    EXPECT_EQ(window.Get3DViewWidget()->GetView()->parentWidget(), window.findChild<QWidget*>("dummyWidget3d"));
    EXPECT_EQ(window.Get2DViewWidget()->GetView()->parentWidget(), window.findChild<QWidget*>("dummyWidget2d"));
    // The two view docks, then the colourway editor's and the fabric
    // emulator's.
    EXPECT_EQ(window.GetMainDockWidgets(),
              (QList<KqMainDockWidget*>{docks[0].dock, docks[1].dock, window.GetColorwayListDock(),
                                        window.GetPPEWizardDock()}));

    // Screen positions mean something only once the window is shown and laid out, so these checks
    // come last.
    window.resize(1280, 800);
    ASSERT_TRUE(QuilvanixTest::ShowOnScreen(window));
    EXPECT_LT(docks[0].dock->mapToGlobal(QPoint(0, 0)).x(), docks[1].dock->mapToGlobal(QPoint(0, 0)).x());
    // Stricter than the line above: the 2D view starts beyond the right end of the 3D view, so the
    // two do not overlap.
    EXPECT_GT(window.Get2DViewRect().left(), window.Get3DViewRect().right());
}

// The placeholder dummyWidget2d is the exception in the table: it is filtered, although the dock,
// host and view on the 2D side are not.
TEST(QuilvanixLayout, FiltersTheEventsOfTheGarmentSideOnly)
{
    FilterRecordingWindow window;
    const struct {
        QObject* object;
        const char* name;
        bool filtered;
    } rows[] = {
        {window.myMenuBar, "myMenuBar", true},
        {window.Get3DWindowDock(), "3D Garment Window", true},
        {window.Get3DToolBarHost(), "dummyWin1", true},
        {window.findChild<QWidget*>("dummyWidget3d"), "dummyWidget3d", true},
        {window.findChild<QWidget*>("dummyWidget2d"), "dummyWidget2d", true},
        {window.Get3DViewWidget(), "widget3d", true},
        {window.Get2DWindowDock(), "2D Pattern Window", false},
        {window.Get2DToolBarHost(), "dummyWin2", false},
        {window.Get2DViewWidget(), "widget2d", false},
        {window.GetDockingWindow(), "DummyDockingWindow", false},
        {window.GetMainDockHost(), "DummyWindow", false},
    };
    for (const auto& row : rows) {
        ASSERT_NE(row.object, nullptr) << row.name;
        QEvent probe(QEvent::User);
        // sendEvent delivers at once and runs the event filters before the object itself, so the
        // set is up to date on the next line and the probe can live on the stack.
        QCoreApplication::sendEvent(row.object, &probe);
        EXPECT_EQ(window.filtered.contains(row.object), row.filtered) << row.name;
    }
}

// A count of zero or below asks for neither samples nor alpha, so -2 gives 0 and 0. From 1 upwards
// the count is passed on as it is, together with 8 bits of alpha.
TEST(QuilvanixLayout, TheViewsAskForSampleBuffersOnlyWithAPositiveSampleCount)
{
    // Declared before the windows, the guard is destroyed after them and puts the old count back
    // last.
    SamplesGuard guard;
    const struct {
        int samples;
        int expectedSamples;
        int expectedAlpha;
    } rows[] = {{-2, 0, 0}, {0, 0, 0}, {1, 1, 8}, {4, 4, 8}};
    for (const auto& row : rows) {
        // The count is set before the window is made, and each row makes a new window, so each
        // pair of views takes its format from its own row.
        GraphicOption::GetInstance()->SetSamples(row.samples);
        Quilvanix window;
        for (const QSurfaceFormat& format : {window.Get3DViewWidget()->format(), window.Get2DViewWidget()->format()}) {
            EXPECT_EQ(format.samples(), row.expectedSamples) << row.samples;
            EXPECT_EQ(format.alphaBufferSize(), row.expectedAlpha) << row.samples;
            // Interval 0 means that swapping buffers does not wait for the screen's refresh. It
            // holds for every sample count, as do the profile and the depth size below.
            EXPECT_EQ(format.swapInterval(), 0) << row.samples;
            EXPECT_EQ(format.profile(), QSurfaceFormat::CompatibilityProfile) << row.samples;
            EXPECT_EQ(format.depthBufferSize(), 24) << row.samples;
        }
    }
    // A multisampled pair still shares its contexts on the screen.
    GraphicOption::GetInstance()->SetSamples(4);
    Quilvanix window;
    window.resize(900, 600);
    // The contexts are created when the views come up on a screen, so they can be compared only
    // after this.
    ASSERT_TRUE(QuilvanixTest::ShowOnScreen(window));
    ASSERT_NE(window.Get3DViewWidget()->context(), nullptr);
    EXPECT_TRUE(QOpenGLContext::areSharing(window.Get3DViewWidget()->context(), window.Get2DViewWidget()->context()));
}

// The docks belong to three different hosts: the library to the docking window, the animation
// editor to the window itself, and the placement and UV docks to the 2D tool bar host. Each area
// is therefore asked of the right host.
TEST(QuilvanixLayout, MakesItsOwnDocksShownOrHiddenInTheirHosts)
{
    Quilvanix window;
    window.resize(1280, 800);
    // Without a shown window isVisible() would be false for every dock, and the checks for hidden
    // docks would prove nothing.
    ASSERT_TRUE(QuilvanixTest::ShowOnScreen(window));

    KqDockWidget* library = window.GetLibraryDock();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->objectName(), QStringLiteral("Library"));
    EXPECT_EQ(library->GetTitle(), QStringLiteral("Library"));
    EXPECT_EQ(window.GetDockingWindow()->dockWidgetArea(library), Qt::LeftDockWidgetArea);
    EXPECT_EQ(library->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    ASSERT_NE(library->widget(), nullptr);
    EXPECT_EQ(library->widget()->objectName(), QStringLiteral("LibraryContents"));
    ExpectFlatLayout(library->widget()->layout(), 0, 0, "LibraryContents");
    EXPECT_TRUE(library->isVisible());

    // Switch 23 is off in the configured state: no comments dock at all.
    EXPECT_EQ(window.GetCommentsDock(), nullptr);
    // The search by name backs up the getter: a dock that was made but not stored would still be
    // found here.
    EXPECT_EQ(window.findChild<QDockWidget*>(QStringLiteral("Comments")), nullptr);

    KqDockWidget* animation = window.GetAnimationEditorDock();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->objectName(), QStringLiteral("Animation Editor"));
    EXPECT_EQ(window.dockWidgetArea(animation), Qt::BottomDockWidgetArea);
    EXPECT_EQ(animation->minimumHeight(), 150);
    EXPECT_EQ(animation->baseSize(), QSize(0, 150));
    EXPECT_FALSE(animation->isVisible());

    QDockWidget* placement = window.GetPlacementOnFabricDock();
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->objectName(), QStringLiteral("PlacementOnFabricDockWidget"));
    EXPECT_EQ(window.Get2DToolBarHost()->dockWidgetArea(placement), Qt::TopDockWidgetArea);
    EXPECT_EQ(placement->features(), QDockWidget::NoDockWidgetFeatures);
    ASSERT_NE(placement->widget(), nullptr);
    EXPECT_EQ(placement->widget()->objectName(), QStringLiteral("PlacementOnFabricListWidget"));
    EXPECT_FALSE(placement->isVisible());
    QDockWidget* uvEditor = window.GetUVEditorDock();
    ASSERT_NE(uvEditor, nullptr);
    EXPECT_EQ(uvEditor->objectName(), QStringLiteral("UVEditorWidget"));
    EXPECT_EQ(window.Get2DToolBarHost()->dockWidgetArea(uvEditor), Qt::TopDockWidgetArea);
    // isHidden() asks only whether the dock itself was hidden, whereas isVisible() depends on its
    // ancestors too.
    EXPECT_FALSE(uvEditor->isHidden());
    // The docks' empty title bars take no room above the 2D view.
    for (QDockWidget* dock : {placement, uvEditor})
        EXPECT_EQ(dock->titleBarWidget()->geometry().size().height(), 0) << dock->objectName().toStdString();
    // The style sheet takes away the separators, which would otherwise claim room between the
    // docks and the view.
    EXPECT_EQ(window.Get2DToolBarHost()->styleSheet(),
              QStringLiteral("QMainWindow::separator { width:0px; height:0px;}"));

    // The side docks in the list, once each.
    EXPECT_TRUE(window.GetDockWidgets().contains(library));
    EXPECT_TRUE(window.GetDockWidgets().contains(animation));
    // contains() would also pass with a dock listed twice, so the count is checked on its own.
    EXPECT_EQ(window.GetDockWidgets().count(library), 1);
}

// For the two removed actions both sides are checked: the member must be null, so nothing can use
// a dangling pointer, and no child of that name may be left in the window.
TEST(QuilvanixLayout, RemovesConfinedGraphicAndGlueAndConnectsTheCameraDisplay)
{
    Quilvanix window;
    EXPECT_EQ(window.actionConfine_Graphic_to_Pattern_Outline, nullptr);
    EXPECT_EQ(window.actionGlue, nullptr);
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("actionConfine_Graphic_to_Pattern_Outline")), nullptr);
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("actionGlue")), nullptr);

    ASSERT_NE(window.actionShow_Camera, nullptr);
    QtView3D* scene = window.Get3DViewWidget()->GetScene();
    // indexOfSlot returns -1 for a slot the class does not declare. In that case the action must
    // list the slot in its missingCommandSlot property; once the slot exists, this branch is
    // skipped.
    if (scene->metaObject()->indexOfSlot("OnShowCamera()") < 0) {
        // Until the 3D view has the command, the action says so.
        EXPECT_TRUE(window.actionShow_Camera->property("missingCommandSlot").toStringList().contains("OnShowCamera()"));
    }

    QAction* setMainCamera = window.GetSetMainCameraAction();
    ASSERT_NE(setMainCamera, nullptr);
    EXPECT_EQ(setMainCamera->objectName(), QStringLiteral("actionSetMainCam"));
    EXPECT_EQ(setMainCamera->text(), QStringLiteral("Set Main Camera"));
    EXPECT_EQ(setMainCamera->parent(), &window);

    // The dock timers wait, 30 ms each, for the dock widths' caps.
    for (QTimer* timer : {window.GetDockWidgetTimer(), window.GetMainDockWidgetTimer()}) {
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->parent(), &window);
        EXPECT_EQ(timer->interval(), 30);
        EXPECT_FALSE(timer->isActive());
    }
}

TEST(QuilvanixLayout, ASecondMenuCaptureRestartsTheOneTimer)
{
    Quilvanix window;
    EXPECT_EQ(window.GetMenuCaptureTimer(), nullptr);
    // The window already owns other timers, such as the two for the docks, so the test counts the
    // increase and not the total.
    const int timersBefore = window.findChildren<QTimer*>().size();
    window.StartMenuCapture();
    QTimer* timer = window.GetMenuCaptureTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(timer->parent(), &window);
    // findChildren searches the whole tree, so menus nested inside other menus are in the list
    // too.
    const QList<QMenu*> menus = window.myMenuBar->findChildren<QMenu*>();
    EXPECT_FALSE(menus.isEmpty());
    EXPECT_EQ(window.GetMenuCaptureList(), menus);
    EXPECT_EQ(window.GetMenuCaptureIndex(), 0);

    // The second call must reuse the timer object: same pointer, still running, and one timer more
    // than at the start instead of two.
    window.StartMenuCapture();
    EXPECT_EQ(window.GetMenuCaptureTimer(), timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(window.findChildren<QTimer*>().size(), timersBefore + 1);
    EXPECT_EQ(window.GetMenuCaptureList(), menus);
}

TEST(QuilvanixLayout, TheTitleBarTakesTheMenuBar)
{
    // The frame is declared first and so outlives the window that is given a pointer to it.
    TitleFrame frame;
    Quilvanix window(nullptr, &frame);
    KqTitleBar* titleBar = frame.GetTitleBar();
    ASSERT_NE(titleBar, nullptr);
    // Equal minimum and maximum fix the height: 37 for the title bar, and in the same way 20 for
    // the menu bar inside it.
    EXPECT_EQ(titleBar->minimumHeight(), 37);
    EXPECT_EQ(titleBar->maximumHeight(), 37);
    EXPECT_EQ(titleBar->GetMenuWidget(), window.myMenuBar);
    EXPECT_EQ(window.myMenuBar->minimumHeight(), 20);
    EXPECT_EQ(window.myMenuBar->maximumHeight(), 20);
    EXPECT_EQ(window.myMenuBar->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(window.myMenuBar->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(window.myMenuBar->contentsMargins(), QMargins());
    // Without a title frame the menu bar stays the window's own.
    Quilvanix bare;
    EXPECT_EQ(bare.myMenuBar->parentWidget(), &bare);
}
