#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTimer>
#include <QVBoxLayout>

#include "AssetBrowser/Finder.h"
#include "CommandSlot.h"
#include "DummyMainFrame.h"
#include "FormActionHelpers.h"
#include "GraphicsView.h"
#include "KqSingleApplication.h"
#include "KqWidget/KqDocking/KqDockWidget.h"
#include "KqWidget/KqMainDockWidget.h"
#include "KqWidget/KqTitleBar.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Renderer/OffscreenGLContext.h"
#include "TitleFrame.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

// The frame's own switch: without it the window closes itself.
constexpr int kFrameSwitch = 31;
// The asset browser's feature switch.
constexpr int kAssetBrowserSwitch = 25;
constexpr int kDockTimerInterval = 30;
constexpr int kMenuCaptureInterval = 1000;
constexpr const char* kSeparatorlessStyleSheet = "QMainWindow::separator { width:0px; height:0px;}";

bool IsOn(int switchNumber)
{
    return Library::GetInstance()->IsPlugInEnabled(switchNumber);
}

// The compatibility-profile format of the drawing, with multisampling only
// for a positive sample count; the alpha channel comes only with it.
QSurfaceFormat MakeViewSurfaceFormat(int samples)
{
    QSurfaceFormat format = GetRenderSurfaceFormat();
    if (samples > 0) {
        format.setSamples(samples);
        format.setAlphaBufferSize(8);
    } else {
        format.setSamples(0);
        format.setAlphaBufferSize(0);
    }
    format.setSwapInterval(0);
    return format;
}

QWidget* MakeLayoutWidget(const QString& name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

template <typename Layout>
Layout* SetFlatLayout(QWidget* widget, int spacing, int margin)
{
    auto* layout = new Layout(widget);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

// A dock without a title of its own: an empty widget of no size takes the
// title bar's place.
void HideDockTitle(QDockWidget* dock)
{
    auto* emptyTitle = new QWidget();
    emptyTitle->setGeometry(0, 0, 0, 0);
    // An empty layout makes its size hint 0 x 0 rather than invalid, which
    // the dock would take for a negative title height.
    SetFlatLayout<QHBoxLayout>(emptyTitle, 0, 0);
    dock->setTitleBarWidget(emptyTitle);
}

} // namespace

void Quilvanix::BuildMainWindowLayout()
{
    // Every form member is null until the form is set up, so that a build
    // without a frame finds no actions instead of stray pointers.
    static_cast<Ui::QuilvanixClass&>(*this) = Ui::QuilvanixClass{};

    // Step 1: the frame.
    if (IsOn(kFrameSwitch)) {
        BuildWindowFrame();
    } else {
        QCloseEvent closing;
        closeEvent(&closing);
        if (application != nullptr)
            QCoreApplication::postEvent(application, new QEvent(QEvent::Quit));
    }

    // Step 2: the 3D tool bars.
    for (int number : {30, 15, 39, 40, 87, 119, 33})
        BuildFeatureGroup(number);
    // Step 3: edit and file groups.
    for (int number : {17, 28, 19, 105, 48, 49, 66, 81, 60})
        BuildFeatureGroup(number);
    // Step 4: the 2D pattern tool bars; their group handles its nested
    // switches. The confined-graphic command is not offered at all.
    BuildFeatureGroup(16);
    DeleteFormAction(actionConfine_Graphic_to_Pattern_Outline);

    // Step 5: the animation, wind, fit-map, print and one-to-one groups.
    // The program has no notch property page (switch 111).
    for (int number : {58, 11, 10})
        BuildFeatureGroup(number);
    if (IsOn(12))
        CreateAnimationEditorDock();
    // The fit-map displays need both 20 and 91: each group runs, 20 first.
    for (int number : {12, 13, 20, 91, 18, 61, 62})
        BuildFeatureGroup(number);

    // Step 6: topstitch and puckering, the displays that need two switches,
    // the sketch group with its dock and the measurement tool bar.
    for (int number : {22, 72, 89, 56, 90})
        BuildFeatureGroup(number);
    if (IsOn(23))
        CreateCommentsDock();
    for (int number : {23, 24})
        BuildFeatureGroup(number);

    // Step 7: import and export. The program has no seam-allowance property
    // page (switch 109); its group runs here all the same.
    for (int number : {2, 3, 0, 65, 109, 1, 4, 9, 8, 7})
        BuildFeatureGroup(number);

    // Step 8: the library, history and capture. Group 28 ran in step 3:
    // each group does all its work in one call, and a second call would
    // connect its commands twice.
    if (IsOn(kAssetBrowserSwitch))
        CreateLibraryDock();
    if (IsOn(76))
        CreateHistoryDock();
    for (int number : {26, 29, 37, 34, 35})
        BuildFeatureGroup(number);

    // Step 9: the UV editor's tool bar and menu, the UV tool bar.
    for (int number : {120, 121})
        BuildFeatureGroup(number);

    // Step 10 is empty: the program has no topstitch style and puckering
    // style property pages, nor style lists in the object browser's tabs.
    // Step 11: the topstitch style list's group (the puckering one, 72, ran
    // in step 6).
    BuildFeatureGroup(38);

    // Step 12: the 2D window's docks.
    if (IsOn(36))
        CreatePlacementOnFabricDock();
    BuildFeatureGroup(36);
    if (IsOn(120))
        CreateUVEditorDock();

    // Step 13: the colourway docks.
    if (IsOn(59)) {
        CreateColorwayListDock();
        CreateCoordinationViewer();
    }

    // Step 14: the remaining tools, displays and help.
    for (int number : {41, 42, 43})
        BuildFeatureGroup(number);
    DeleteFormAction(actionGlue);
    for (int number : {115, 44, 45, 78, 71, 46, 47, 97, 50, 51, 52, 53, 54, 63, 64, 102, 57})
        BuildFeatureGroup(number);
    if (view3DWidget != nullptr)
        ConnectCommandSlot(actionShow_Camera, "triggered()", view3DWidget->GetScene(),
                           QUILVANIX_COMMAND_SLOT(QtView3D, OnShowCamera, ()));
    if (IsOn(68))
        CreatePPEWizardDock();
    for (int number : {69, 73, 74, 70, 96, 75, 94, 100, 101, 118, 77, 79, 80, 82, 86, 84, 92, 93, 95, 98})
        BuildFeatureGroup(number);

    // Step 15: what needs every dock and action; the dock lists once every
    // dock exists, before the dock actions that read them.
    if (IsOn(kFrameSwitch)) {
        CreateModularConfiguratorDock();
        CreateBlockEditorDock();
        SetRemoveAllBlockTemplateVisible(true);
        CreateDockTimers();
        FillDockLists();
        CreateDockingBars();
        CreateMainDockActions();
        CreateDockActions();
        ConnectDockActions();
        FillToolActionTables();
        // Shown once the export hidden functions are switched on.
        for (QAction* action : {action_Export_Vestrel_Menu, action_ExportJson_Garment, action_ExportJson_Avt})
            SetActionVisible(action, Library::GetInstance()->AreExportHiddenFunctionsOn());
    }

    // Step 16: grading, scripts and exchange. Group 114 makes the
    // background image dialog.
    for (int number : {99, 107, 103, 108, 106, 112, 113, 114, 116})
        BuildFeatureGroup(number);
}

void Quilvanix::BuildWindowFrame()
{
    setupUi(this);
    if (myMenuBar != nullptr)
        myMenuBar->installEventFilter(this);
    setWindowTitle(GetProgramTitle());

    // The side docks' host fills the form's grid; the main docks' host is
    // its central widget.
    dummyDockingWindow = new DummyMainFrame(this, this);
    dummyDockingWindow->setObjectName(QStringLiteral("DummyDockingWindow"));
    gridLayout->addWidget(dummyDockingWindow, 0, 0);
    QWidget* dockingWidget = MakeLayoutWidget(QStringLiteral("DummyDockingWidget"), dummyDockingWindow);
    dummyDockingWindow->setCentralWidget(dockingWidget);
    QGridLayout* dockingLayout = SetFlatLayout<QGridLayout>(dockingWidget, 0, 0);
    dummyWindow = new DummyMainFrame(nullptr, this);
    dummyWindow->setObjectName(QStringLiteral("DummyWindow"));
    dockingLayout->addWidget(dummyWindow, 0, 0);

    garmentWindowDock = new KqMainDockWidget(nullptr, true);
    garmentWindowDock->setObjectName(QStringLiteral("3D Garment Window"));
    garmentWindowDock->SetTitle(QStringLiteral("Untitled"));
    garmentWindowDock->installEventFilter(this);
    QWidget* avatarContents = MakeLayoutWidget(QStringLiteral("dockWidgetContentsAvatar"), garmentWindowDock);
    garmentWindowDock->setWidget(avatarContents);
    QVBoxLayout* avatarLayout = SetFlatLayout<QVBoxLayout>(avatarContents, 0, 0);

    patternWindowDock = new KqMainDockWidget(nullptr, true);
    patternWindowDock->setObjectName(QStringLiteral("2D Pattern Window"));
    patternWindowDock->SetTitle(QStringLiteral("2D Pattern Window"));
    QWidget* patternContents = MakeLayoutWidget(QStringLiteral("dockWidgetContentsPattern"), patternWindowDock);
    patternWindowDock->setWidget(patternContents);
    QVBoxLayout* patternLayout = SetFlatLayout<QVBoxLayout>(patternContents, 0, 0);

    // The tool-bar hosts around the views.
    dummyWin1 = new DummyMainFrame(nullptr, this);
    dummyWin1->setObjectName(QStringLiteral("dummyWin1"));
    dummyWin1->installEventFilter(this);
    avatarLayout->addWidget(dummyWin1, 0);
    dummyWin2 = new DummyMainFrame(nullptr, this);
    dummyWin2->setObjectName(QStringLiteral("dummyWin2"));
    patternLayout->addWidget(dummyWin2, 0);

    dummyWidget3d = MakeLayoutWidget(QStringLiteral("dummyWidget3d"), dummyWin1);
    dummyWidget3d->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dummyWidget3d->installEventFilter(this);
    dummyWin1->setCentralWidget(dummyWidget3d);
    dummyWidget2d = MakeLayoutWidget(QStringLiteral("dummyWidget2d"), dummyWin2);
    dummyWidget2d->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dummyWidget2d->installEventFilter(this);
    dummyWin2->setCentralWidget(dummyWidget2d);
    SetFlatLayout<QGridLayout>(dummyWidget3d, 0, 2)->setObjectName(QStringLiteral("3DLayout"));
    SetFlatLayout<QGridLayout>(dummyWidget2d, 0, 2)->setObjectName(QStringLiteral("2DLayout"));

    for (KqMainDockWidget* dock : {garmentWindowDock, patternWindowDock}) {
        connect(dock, &KqMainDockWidget::CloseButtonClicked, this, &Quilvanix::OnClickedCloseButton);
        connect(dock, &KqMainDockWidget::DockWidgetFloating, this, &Quilvanix::OnFloatingKqMainDockWidget);
    }
    dummyWindow->addDockWidget(Qt::LeftDockWidgetArea, garmentWindowDock, Qt::Horizontal);
    dummyWindow->addDockWidget(Qt::RightDockWidgetArea, patternWindowDock, Qt::Horizontal);
    // A document name given before the dock existed replaces "Untitled".
    SetGarmentDock(garmentWindowDock);

    // Steps 4 to 6: the views and the document's pattern editor.
    CreateViews();
    AttachPatternEditor();

    // Step 7: the menu bar in the frame's title bar.
    PutMenuBarIntoTitleBar();

    // Step 8: the camera command that the camera menu offers.
    setMainCameraAction = new QAction(tr("Set Main Camera"), this);
    setMainCameraAction->setObjectName(QStringLiteral("actionSetMainCam"));

    // Step 9: the docks and dialogs the groups need.
    CreateAvatarEditorDialog();
    CreateObjectBrowserDock();
    CreatePropertyEditorDock();
    CreateObjectBrowserPages();
    ApplyUnitPreference();
    if (auto* objectBrowser = findChild<KqDockWidget*>(QStringLiteral("Object Browser")))
        objectBrowser->resize(100, 300);
    CreateMultiviewDialog();
}

void Quilvanix::CreateViews()
{
    const QSurfaceFormat format = MakeViewSurfaceFormat(GraphicOption::GetInstance()->GetSamples());
    view3DWidget = new View3DWidget(format, dummyWin1, this);
    view3DWidget->setObjectName(QStringLiteral("widget3d"));
    view3DWidget->installEventFilter(this);
    dummyWidget3d->layout()->addWidget(view3DWidget->GetView());
    view2DWidget = new View2DWidget(format, dummyWin2, view3DWidget, this);
    view2DWidget->setObjectName(QStringLiteral("widget2d"));
    dummyWidget2d->layout()->addWidget(view2DWidget->GetView());
}

void Quilvanix::PutMenuBarIntoTitleBar()
{
    if (titleFrame == nullptr || titleFrame->GetTitleBar() == nullptr || myMenuBar == nullptr)
        return;
    KqTitleBar* titleBar = titleFrame->GetTitleBar();
    titleBar->setFixedHeight(37);
    titleBar->SetMenuWidget(myMenuBar);
    myMenuBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    myMenuBar->setFixedHeight(20);
    myMenuBar->setContentsMargins(0, 0, 0, 0);
}

void Quilvanix::CreateLibraryDock()
{
    if (libraryDock != nullptr || dummyDockingWindow == nullptr)
        return;
    libraryDock = new KqDockWidget(QStringLiteral("Library"), this);
    libraryDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    libraryDock->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QWidget* contents = MakeLayoutWidget(QStringLiteral("LibraryContents"), libraryDock);
    QVBoxLayout* contentsLayout = SetFlatLayout<QVBoxLayout>(contents, 0, 0);
    libraryDock->setWidget(contents);
    dummyDockingWindow->addDockWidget(Qt::LeftDockWidgetArea, libraryDock);
    libraryDock->show();
    // The dock stays empty without the browser's feature: every browser hook
    // of the window then finds no browser.
    if (IsOn(kAssetBrowserSwitch)) {
        // The first start's default favourites are the assets folder's
        // folders that exist: the shipped files go there before the browser
        // reads its store, or an empty list would be stored for good.
        InstallShippedLibrary();
        finder = new Finder(this, this);
        contentsLayout->addWidget(finder);
    }
}

void Quilvanix::RefreshFinderAfterSave(const QString& path)
{
    if (finder == nullptr || path.isEmpty())
        return;
    // The folders compared with one "/" at their ends: a shown path that
    // ends in "/" is the same folder.
    const QString shown = QDir::cleanPath(finder->GetCurrentFolderPath());
    if (!shown.isEmpty() && QDir::cleanPath(GetFileDirectory(path)) == shown)
        finder->Refresh();
}

void Quilvanix::CreateCommentsDock()
{
    if (commentsDock != nullptr || dummyDockingWindow == nullptr)
        return;
    commentsDock = new KqDockWidget(QStringLiteral("Comments"), this);
    commentsDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    commentsDock->setMinimumSize(64, 51);
    commentsDock->setBaseSize(64, 51);
    QWidget* contents = MakeLayoutWidget(QStringLiteral("CommentsContents"), commentsDock);
    SetFlatLayout<QGridLayout>(contents, 1, 1)->setObjectName(QStringLiteral("gridLayout_5"));
    // The program has no sketch widget for "gridLayout_5".
    commentsDock->setWidget(contents);
    dummyDockingWindow->addDockWidget(Qt::LeftDockWidgetArea, commentsDock, Qt::Horizontal);
    commentsDock->hide();
}

void Quilvanix::CreatePlacementOnFabricDock()
{
    if (placementOnFabricDock != nullptr || dummyWin2 == nullptr)
        return;
    placementOnFabricDock = new QDockWidget(this);
    placementOnFabricDock->setObjectName(QStringLiteral("PlacementOnFabricDockWidget"));
    placementOnFabricDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    HideDockTitle(placementOnFabricDock);
    QWidget* contents = MakeLayoutWidget(QStringLiteral("PlacementOnFabricListWidget"), placementOnFabricDock);
    SetFlatLayout<QHBoxLayout>(contents, 0, 0);
    // The program has no placement-on-fabric tab bar for the contents'
    // layout.
    placementOnFabricDock->setWidget(contents);
    dummyWin2->setStyleSheet(QString::fromLatin1(kSeparatorlessStyleSheet));
    dummyWin2->addDockWidget(Qt::TopDockWidgetArea, placementOnFabricDock);
    placementOnFabricDock->hide();
}

void Quilvanix::CreateUVEditorDock()
{
    if (uvEditorDock != nullptr || dummyWin2 == nullptr)
        return;
    uvEditorDock = new QDockWidget(this);
    uvEditorDock->setObjectName(QStringLiteral("UVEditorWidget"));
    uvEditorDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    HideDockTitle(uvEditorDock);
    dummyWin2->setStyleSheet(QString::fromLatin1(kSeparatorlessStyleSheet));
    dummyWin2->addDockWidget(Qt::TopDockWidgetArea, uvEditorDock);
}

void Quilvanix::CreateDockTimers()
{
    // Made stopped: capping the dock widths starts them, their slots stop
    // them.
    dockWidgetTimer = new QTimer(this);
    dockWidgetTimer->setInterval(kDockTimerInterval);
    ConnectSignalSlot(dockWidgetTimer, "timeout()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnDockWidgetTimer, ()));
    mainDockWidgetTimer = new QTimer(this);
    mainDockWidgetTimer->setInterval(kDockTimerInterval);
    ConnectSignalSlot(mainDockWidgetTimer, "timeout()", this,
                      QUILVANIX_COMMAND_SLOT(Quilvanix, OnMainDockWidgetTimer, ()));
}

QString Quilvanix::GetProgramTitle()
{
    const QString product = ProgramVersion::GetInstance()->GetText();
    return product.isEmpty() ? QStringLiteral("Quilvanix") : product;
}

void Quilvanix::BuildFeatureGroup(int switchNumber)
{
    BuildToolBarGroup(switchNumber);
    BuildCommandGroup(switchNumber);
}

void Quilvanix::CollectMenuBarMenus()
{
    menuCaptureList = myMenuBar != nullptr ? myMenuBar->findChildren<QMenu*>() : QList<QMenu*>();
    menuCaptureIndex = 0;
}

void Quilvanix::StartMenuCapture()
{
    CollectMenuBarMenus();
    // One timer for every capture: a second start runs it again from the
    // first menu instead of adding a timer that would show menus twice.
    if (menuCaptureTimer == nullptr) {
        menuCaptureTimer = new QTimer(this);
        menuCaptureTimer->setInterval(kMenuCaptureInterval);
        ConnectSignalSlot(menuCaptureTimer, "timeout()", this,
                          QUILVANIX_COMMAND_SLOT(Quilvanix, OnCaptureTimerOut, ()));
    }
    menuCaptureTimer->stop();
    menuCaptureTimer->start();
}

void Quilvanix::ApplyUnitPreference()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    settings.beginGroup(QStringLiteral("Etc"));
    const QString unit = settings.value(QStringLiteral("Unit")).toString();
    // Exact names: anything else is millimetres.
    int code = 4;
    if (unit == QLatin1String("in"))
        code = 2;
    else if (unit == QLatin1String("cm"))
        code = 3;
    Library::GetInstance()->SetUnitCode(code);
}

void Quilvanix::FillToolActionTables()
{
    RegisterToolActions();
}

void Quilvanix::SetRemoveAllBlockTemplateVisible(bool visible)
{
    SetActionVisible(action_RemoveAllBlockTemplate, visible);
}

} // namespace Quilvane
