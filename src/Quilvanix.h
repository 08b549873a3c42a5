#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QString>

#include "KqWidget/ChromeHost.h"
#include "QuilvanixInterface.h"
#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Simulate/SimulationProperties.h"
#include "ui_Quilvanix.h"

class QActionGroup;
class QKeyEvent;
class QSettings;
class QMenu;
class QSplashScreen;
class QStackedLayout;
class QTabWidget;
class QTimer;

namespace Quilvane {

enum class CommandSignal;
class AnimationEditor;
class AutosaveTimer;
class AvatarRoot;
class DialogAddFile;
class DialogAvatarEditor;
class DialogMultiview;
class DialogVideoCapture;
class DummyMainFrame;
class Finder;
class InitializeInterface;
class Element;
class KqDockWidget;
class KqDockingBar;
class KqMainDockWidget;
class KqSingleApplication;
class KqToolBar;
class KqToolButton;
class ObjectBrowserDockWidget;
class PPEMainWidget;
class ButtonStyleListWidget;
class DialogColorwayList;
class FabricListWidget;
class KqListWidget;
class SelectTreeCtrl;
class PatternPropertyWidget;
class PropertyEditorUtil;
class SaveDispatcher;
class QtView2D;
class TitleFrame;

class View2DWidget;
class View3DWidget;
struct QuilvanixCommandTable;
enum class CommandRow : int;

// The main window. The core reaches it only through MainFrameBase, the
// start-up and scripting side through QuilvanixInterface; every action and
// menu of the form is a member named by its object name. A feature whose
// switch is off has no widgets: its form members are null.
class Quilvanix : public QMainWindow,
                  public MainFrameBase,
                  public Ui::QuilvanixClass,
                  public QuilvanixInterface,
                  public KqResizingWidgetInterface,
                  public ChromeHost {
    Q_OBJECT
public:
    // Built but not shown; the caller shows it. Every argument may be null
    // (tests): no title frame means no title bar to take the menu bar.
    explicit Quilvanix(KqSingleApplication* application = nullptr, TitleFrame* titleFrame = nullptr,
                       InitializeInterface* startUp = nullptr, QString commandLine = QString(),
                       QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~Quilvanix() override;
    Quilvanix(const Quilvanix&) = delete;
    Quilvanix& operator=(const Quilvanix&) = delete;

    // Saves the file kind through the save dispatcher: option non-zero saves
    // in place to the document's file, path is the dialog's suggested name,
    // flag keeps the avatar's OBJ export flags. A kind without a writer in
    // this version is refused with a message and false.
    bool SaveFileByKind(int kind, int option, const QString& path, bool flag) override;
    SaveDispatcher* GetSaveDispatcher() const { return saveDispatcher.get(); }

    // The document's file name as the title of the garment window, after
    // an open (which also marks the project changed for a garment or
    // pattern file) and after a save (a project save forgets the garment
    // file). Other kinds change nothing.
    void ShowDocumentName(int kind, const QString& path);
    void SetDocumentDockTitle(int kind, const QString& path);
    // Kept for the document; nothing reads it.
    void SetDocumentName(const QString& name) { documentName = name; }
    QString GetDocumentName() const { return documentName; }
    QString GetDocumentTitle() const { return documentTitle; }
    // The "3D Garment Window" dock that shows the title (the layout makes it).
    void SetGarmentDock(KqMainDockWidget* dock);
    // A menu owned by the window, scaled by the program's interface scale.
    StyledMenu* CreateStyledMenu(const QStringList& texts, int styleSource) override;

    View2DWidget* Get2DViewWidget() const { return view2DWidget; }
    View3DWidget* Get3DViewWidget() const { return view3DWidget; }

    // The views and their geometry for the core (global screen points).
    View3DBase* Get3DView() override;
    SceneGraph* Get3DSceneGraph() override;
    // The 3D view's cameras, the active one among them.
    std::vector<Camera*> GetView3DCameras() const override;
    bool Save3DSeamTexture(const QString& path) override;
    View2DBase* Get2DView() override;
    PatternWindowHost* Get2DWindowHost() override;
    ViewBase* GetFocusedView() override;
    void Focus3DView() override;
    void Focus2DView() override;
    bool Is2DViewFocused() const override;
    bool Is3DViewFocused() const override;
    void Repaint3DWidget() override;
    void Repaint2DWidget() override;
    void Get3DViewScreenOrigin(int& x, int& y) const override;
    void Get2DViewScreenOrigin(int& x, int& y) const override;
    QPoint Get2DViewCursorPosition() const override;
    QRect Get2DViewRect() const override;
    QRect Get3DViewRect() const override;

    // The 2D view shows the document's pattern editor; without one the
    // window makes it (the document's 2D side) and owns it.
    void AttachPatternEditor();

    // The views' part of a play-mode change: the "Save Image" button of the
    // 2D view shows, and runs the 2D screen capture, only in placement on
    // fabric (3).
    void FollowPlayModeInViews(int playMode);

public Q_SLOTS:
    void OnFileSave2DScreenCapture();

private:
    View2DWidget* view2DWidget = nullptr;
    View3DWidget* view3DWidget = nullptr;
    std::unique_ptr<PatternEditor> ownedPatternEditor;
    QMetaObject::Connection saveImageConnection;
    std::unique_ptr<SaveDispatcher> saveDispatcher;
    KqMainDockWidget* garmentDock = nullptr;
    QString documentName;
    QString documentTitle;

    bool ShowsDocumentTitle(int kind) const;
    void ApplyDocumentTitle(const QString& name);

    // ===== Construction (QuilvanixConstruction.cpp) =====
public:
    // QuilvanixInterface.
    void OpenFileFromPath(const QString& path, bool first, bool second) override;
    void OpenFileOfKind(unsigned int kind, const QString& path, bool flag) override;
    void SetPatternEditorValue(const QString& text, int value) override;
    void InsertPrintTexture(const QString& path, int value) override;
    void ChangeModeByName(const QString& modeName, int value) override;
    void Get2DToolBarMenuActions(QList<QAction*>& actions) override;
    void Get3DToolBarMenuActions(QList<QAction*>& actions) override;
    void SetExternalFlag(bool flag) override;
    bool GetExternalFlag() const { return externalFlag; }
    void RefreshViewPanels(int first, int second) override;
    void SyncToolBarActions() override;
    // Each tool bar's object name with the object name of the display-menu
    // action that shows and hides it.
    static const QList<QPair<QString, QString>>& GetToolBarTogglePairs();
    KqSingleApplication* GetApplication() const { return application; }
    TitleFrame* GetTitleFrame() const { return titleFrame; }
    InitializeInterface* GetStartUp() const { return startUp; }
    const QString& GetCommandLine() const { return commandLine; }
    QSplashScreen* GetSplashScreen() const { return splashScreen; }
    const QIcon& GetNormalSimulationIcon() const { return normalSimulationIcon; }
    const QIcon& GetCompleteSimulationIcon() const { return completeSimulationIcon; }
    const QIcon& GetNonlinearSimulationIcon() const { return nonlinearSimulationIcon; }
    // The command lines handed to the view-option parser, one per call.
    const QStringList& GetViewOptionCommandLines() const { return viewOptionCommandLines; }
    bool IsActionStateRefreshEnabled() const { return actionStateRefreshEnabled; }
    bool IsContextMenuEnabled() const { return contextMenuEnabled; }
    bool GetCaptureOption(int index) const { return index == 0 ? captureOptionFirst : captureOptionSecond; }
    bool GetAnimationControllerFlag() const { return animationControllerFlag; }
    int GetMaxRecentFiles() const { return maxRecentFiles; }
    // An import asked for while a document step runs
    // (QuilvanixPendingImportRequest.h).
    struct PendingImportRequest;
    const PendingImportRequest& GetPendingImportRequest() const { return *pendingImport; }

    // The construction steps that read or write the settings store, in the
    // constructor's order.
    void ApplyLanguageCheckMark();
    void ApplyFocusFrameStyle();
    void RecordDefaultShortcuts();
    static void ResetDefaultShortcutsOnce();
    void CollectShortcutActions(QList<QAction*>& actions) const;
    static void WriteDefaultFolders();
    void SyncMenuIconVisibility();

private:
    void ApplyViewOptions();
    void BuildSimulationIcons();
    void CreateSplashScreen();

    KqSingleApplication* application = nullptr;
    TitleFrame* titleFrame = nullptr;
    InitializeInterface* startUp = nullptr;
    QString commandLine;
    QStringList viewOptionCommandLines;
    bool m_isFileOpenProgress = false;
    bool externalFlag = false;
    bool actionStateRefreshEnabled = true;
    bool contextMenuEnabled = true;
    bool documentChanged = false;
    bool captureOptionFirst = false;
    bool captureOptionSecond = false;
    bool animationControllerFlag = false;
    QSplashScreen* splashScreen = nullptr;
    QIcon normalSimulationIcon;
    QIcon completeSimulationIcon;
    QIcon nonlinearSimulationIcon;
    int maxRecentFiles = 8;
    QString lastFileDialogFilter;
    // The window's records are held through pointers, so that only the files
    // that use a record include its header. The deleter and MakeRecord are defined where the records
    // are complete (QuilvanixRecords.cpp), so that a file that sees only their
    // declarations can still make and destroy the window.
    template <class Record>
    struct RecordDeleter {
        void operator()(Record* record) const;
    };
    template <class Record>
    using RecordPointer = std::unique_ptr<Record, RecordDeleter<Record>>;
    template <class Record>
    static RecordPointer<Record> MakeRecord();
    RecordPointer<PendingImportRequest> pendingImport = MakeRecord<PendingImportRequest>();
    // ===== end Construction =====

    // ===== Layout (QuilvanixLayout.cpp) =====
public:
    // Builds everything the window shows; the constructor calls it once.
    void BuildMainWindowLayout();
    // Starts the timed display of the menu bar's menus for their pictures;
    // a second call starts the same timer again from the first menu.
    void StartMenuCapture();
    // The window's title: the product text of the version record, or the
    // program's name for a window made without the start-up (tests, tools).
    static QString GetProgramTitle();
    // The menu capture list: every menu under the menu bar, in child order,
    // from index 0.
    void CollectMenuBarMenus();
    const QList<QMenu*>& GetMenuCaptureList() const { return menuCaptureList; }
    int GetMenuCaptureIndex() const { return menuCaptureIndex; }
    QTimer* GetMenuCaptureTimer() const { return menuCaptureTimer; }
    // The inner main windows: the side docks' host ("DummyDockingWindow"),
    // the main docks' host ("DummyWindow") and the tool-bar hosts of the 3D
    // and 2D windows. Null when no frame was built.
    DummyMainFrame* GetDockingWindow() const { return dummyDockingWindow; }
    DummyMainFrame* GetMainDockHost() const { return dummyWindow; }
    DummyMainFrame* Get3DToolBarHost() const { return dummyWin1; }
    DummyMainFrame* Get2DToolBarHost() const { return dummyWin2; }
    KqMainDockWidget* Get3DWindowDock() const { return garmentWindowDock; }
    KqMainDockWidget* Get2DWindowDock() const { return patternWindowDock; }
    QAction* GetSetMainCameraAction() const { return setMainCameraAction; }
    // The builder's own docks; null when their feature is off.
    KqDockWidget* GetLibraryDock() const { return libraryDock; }
    // The asset browser in the Library dock; null when its feature is off.
    Finder* GetFinder() const { return finder; }
    // After a save: the asset browser lists the written file when it shows
    // the file's folder.
    void RefreshFinderAfterSave(const QString& path);
    KqDockWidget* GetCommentsDock() const { return commentsDock; }
    KqDockWidget* GetAnimationEditorDock() const { return animationEditorDock; }
    QDockWidget* GetPlacementOnFabricDock() const { return placementOnFabricDock; }
    QDockWidget* GetUVEditorDock() const { return uvEditorDock; }
    QTimer* GetDockWidgetTimer() const { return dockWidgetTimer; }
    QTimer* GetMainDockWidgetTimer() const { return mainDockWidgetTimer; }
    // Each makes its dock once, when its feature switch is on; a later call
    // does nothing.
    void CreateLibraryDock();
    void CreateCommentsDock();
    void CreateAnimationEditorDock();
    void CreatePlacementOnFabricDock();
    void CreateUVEditorDock();
    // One numbered feature group of the build: its tool bars first, then
    // its commands.
    void BuildFeatureGroup(int switchNumber);
    void ApplyUnitPreference();
    void CreateMultiviewDialog();
    void CreateVideoCaptureDialogs();
    void FillToolActionTables();
    void SetRemoveAllBlockTemplateVisible(bool visible);

private:
    void BuildWindowFrame();
    void CreateViews();
    void PutMenuBarIntoTitleBar();
    void CreateDockTimers();

    DummyMainFrame* dummyDockingWindow = nullptr;
    DummyMainFrame* dummyWindow = nullptr;
    DummyMainFrame* dummyWin1 = nullptr;
    DummyMainFrame* dummyWin2 = nullptr;
    KqMainDockWidget* garmentWindowDock = nullptr;
    KqMainDockWidget* patternWindowDock = nullptr;
    QWidget* dummyWidget3d = nullptr;
    QWidget* dummyWidget2d = nullptr;
    QAction* setMainCameraAction = nullptr;
    KqDockWidget* libraryDock = nullptr;
    Finder* finder = nullptr;
    KqDockWidget* commentsDock = nullptr;
    KqDockWidget* animationEditorDock = nullptr;
    QDockWidget* placementOnFabricDock = nullptr;
    QDockWidget* uvEditorDock = nullptr;
    QTimer* dockWidgetTimer = nullptr;
    QTimer* mainDockWidgetTimer = nullptr;
    QTimer* menuCaptureTimer = nullptr;
    QList<QMenu*> menuCaptureList;
    int menuCaptureIndex = 0;
    // ===== end Layout =====

    // ===== Tool bars (QuilvanixToolBars.cpp) =====
public:
    // The tool bars, context menus and commands of one feature group of the
    // tool bars; numbers the tool bars do not own do nothing.
    void BuildToolBarGroup(int switchNumber);
    // By object name; null when its feature is off.
    KqToolBar* GetToolBar(const QString& objectName) const;
    // The tool bars that exist, in the order they were made.
    QList<KqToolBar*> GetToolBars() const;
    // Places the tool bars in two rows on the configured edge of each host
    // window and clears the preference that asked for a new placement.
    void AddToolBarToMainWindow();

    // The context menus made with the tool bars; null when their feature is
    // off. The sketch, topstitch-line and puckering-line menus start empty.
    QMenu* GetPipingMenu() const { return pipingMenu; }
    QMenu* GetButtonUnlockMenu() const { return buttonUnlockMenu; }
    QMenu* GetZipperMenu() const { return zipperMenu; }
    QMenu* GetBindingMenu() const { return bindingMenu; }
    QMenu* GetTopStitchLineMenu() const { return topStitchLineMenu; }
    QMenu* GetTopStitchLinesMenu() const { return topStitchLinesMenu; }
    QMenu* GetPuckeringLineMenu() const { return puckeringLineMenu; }
    QMenu* GetPuckeringLinesMenu() const { return puckeringLinesMenu; }
    QMenu* GetSketchPasteMenu() const { return sketchPasteMenu; }
    QMenu* GetSketchMenu() const { return sketchMenu; }
    QMenu* GetSketchLineMenu() const { return sketchLineMenu; }
    QMenu* GetSketchPointMenu() const { return sketchPointMenu; }
    QMenu* GetUVEditorMenu() const { return uvEditorMenu; }
    QMenu* GetUVGuideFitMenu() const { return uvGuideFitMenu; }
    QMenu* GetUVGuideLockMenu() const { return uvGuideLockMenu; }
    QMenu* GetSeamTapeMenu() const { return seamTapeMenu; }
    QActionGroup* GetSketchActionGroup() const { return sketchActionGroup; }
    KqToolButton* GetUVSnapshotButton() const { return uvSnapshotButton; }
    QAction* GetUVGuideFitAction() const { return uvGuideFitAction; }
    QAction* GetUVGuideLockAction() const { return uvGuideLockAction; }

private:
    struct ToolBarRecord;
    static const QList<ToolBarRecord>& GetToolBarRecords();
    // Makes the tool bars of the switch's rows, in table order.
    void CreateToolBarsOfSwitch(int switchNumber);
    // Deletes them and nulls their members.
    void ClearToolBarsOfSwitch(int switchNumber);
    QMenu* CreateGroupMenu();
    void BuildBasic3DToolBars(bool on);
    void Build3DPatternEditToolBars(bool on);
    void BuildPipingToolBar(bool on);
    void BuildButtonToolBar(bool on);
    void BuildZipperToolBar(bool on);
    void BuildBindingToolBar(bool on);
    void Build3DFabricToolBar(bool on);
    void Build2DPatternToolBars(bool on);
    void BuildTopStitchToolBar(bool on);
    void BuildPuckeringToolBar(bool on);
    void BuildSketchToolBar(bool on);
    void BuildMeasureToolBar(bool on);
    void BuildCaptureToolBar(bool on);
    void BuildSublayerToolBar(bool on);
    void BuildUVEditorToolBar(bool on);
    void BuildUVGuideToolBar(bool on);
    void BuildPressToolBar(bool on);
    void BuildTackToolBar(bool on);
    void BuildLineTackToolBar(bool on);
    void Build3DBaseLineToolBar(bool on);
    void BuildSeamTapeToolBar(bool on);
    void BuildAvatarTapeToolBar(bool on);
    void BuildFlatteningToolBar(bool on);
    void BuildPleatsToolBar(bool on);
    void BuildSteamToolBar(bool on);
    void BuildGarmentResolutionToolBar(bool on);
    void BuildGarmentMeasureToolBar(bool on);
    void BuildAnnotationToolBar(bool on);
    void BuildGradingToolBar(bool on);

    // One member per tool bar, named after its object name.
    KqToolBar* simulationToolBar = nullptr;
    KqToolBar* patternSelectToolBar = nullptr;
    KqToolBar* clothToolBar = nullptr;
    KqToolBar* avatarToolBar = nullptr;
    KqToolBar* blockToolBar = nullptr;
    KqToolBar* patternEdit3DToolBar = nullptr;
    KqToolBar* sewingEditToolBar = nullptr;
    KqToolBar* pipingToolBar = nullptr;
    KqToolBar* buttonToolBar = nullptr;
    KqToolBar* zipperToolBar = nullptr;
    KqToolBar* bindingToolBar = nullptr;
    KqToolBar* fabricEditToolBar = nullptr;
    KqToolBar* patternEditToolBar = nullptr;
    KqToolBar* sewingToolBar = nullptr;
    KqToolBar* fabricToolBar = nullptr;
    KqToolBar* stitchToolBar = nullptr;
    KqToolBar* puckeringToolBar = nullptr;
    KqToolBar* sketchToolBar = nullptr;
    KqToolBar* measureToolBar = nullptr;
    KqToolBar* captureToolBar = nullptr;
    KqToolBar* sublayerToolBar = nullptr;
    KqToolBar* uvEditorToolBar = nullptr;
    KqToolBar* uvToolBar = nullptr;
    KqToolBar* pressToolBar = nullptr;
    KqToolBar* tackToolBar = nullptr;
    KqToolBar* lineTackToolBar = nullptr;
    KqToolBar* baseLine3DToolBar = nullptr;
    KqToolBar* seamTapeToolBar = nullptr;
    KqToolBar* avatarTapeToolBar = nullptr;
    KqToolBar* flatteningToolBar = nullptr;
    KqToolBar* pleatsToolBar = nullptr;
    KqToolBar* steamToolBar = nullptr;
    KqToolBar* garmentResolutionToolBar = nullptr;
    KqToolBar* garmentMeasureToolBar = nullptr;
    KqToolBar* annotationToolBar = nullptr;
    KqToolBar* gradingToolBar = nullptr;

    QMenu* pipingMenu = nullptr;
    QMenu* buttonUnlockMenu = nullptr;
    QMenu* zipperMenu = nullptr;
    QMenu* bindingMenu = nullptr;
    QMenu* topStitchLineMenu = nullptr;
    QMenu* topStitchLinesMenu = nullptr;
    QMenu* puckeringLineMenu = nullptr;
    QMenu* puckeringLinesMenu = nullptr;
    QMenu* sketchPasteMenu = nullptr;
    QMenu* sketchMenu = nullptr;
    QMenu* sketchLineMenu = nullptr;
    QMenu* sketchPointMenu = nullptr;
    QMenu* uvEditorMenu = nullptr;
    QMenu* uvGuideFitMenu = nullptr;
    QMenu* uvGuideLockMenu = nullptr;
    QMenu* seamTapeMenu = nullptr;
    QActionGroup* sketchActionGroup = nullptr;
    KqToolButton* uvSnapshotButton = nullptr;
    QAction* uvGuideFitAction = nullptr;
    QAction* uvGuideLockAction = nullptr;
    // ===== end Tool bars =====

    // ===== Tool-bar buttons, context menus, groups (QuilvanixToolBarButtons.cpp) =====
public:
    // The buttons the constructor puts on the tool bars, the context menus it
    // makes, those the tool bars and command groups make empty, and the
    // exclusive action groups (QuilvanixToolBarButtons.h,
    // QuilvanixContextMenus.h, QuilvanixActionGroups.h).
    struct ToolBarButtons;
    struct ContextMenus;
    struct BuilderContextMenus;
    struct ActionGroups;

    // The tool bars come by object name from GetToolBar.
    void FillToolBarButtons();
    // The same with the tool bars from the lookup; a null answer skips the
    // tool bar. Every button is made anew.
    void FillToolBarButtons(const std::function<KqToolBar*(const QString&)>& toolBarByName);
    void CreateContextMenus();
    void FillBuilderContextMenus(const BuilderContextMenus& menus);
    void ConnectMenuSignals();
    void ConnectBuilderMenuSignals(const BuilderContextMenus& menus);
    void CreateActionGroups();
    // The tool bars' and command groups' menus of this window.
    BuilderContextMenus FindBuilderContextMenus() const;
    const ToolBarButtons& GetToolBarButtons() const { return *toolBarButtons; }
    const ContextMenus& GetContextMenus() const { return *contextMenus; }
    const ActionGroups& GetActionGroups() const { return *actionGroups; }
    QActionGroup* GetLanguageActionGroup() const;

private:
    RecordPointer<ToolBarButtons> toolBarButtons = MakeRecord<ToolBarButtons>();
    RecordPointer<ContextMenus> contextMenus = MakeRecord<ContextMenus>();
    RecordPointer<ActionGroups> actionGroups = MakeRecord<ActionGroups>();

    void FillSimulationToolBar(KqToolBar* toolBar);
    KqToolButton* AddDropDownButton(KqToolBar* toolBar, QAction* defaultAction, const QList<QAction*>& alternatives,
                                    QWidget* parent = nullptr);
    void CreateBaseLineMenus3D();
    void Create3DContextMenus();
    void Create2DContextMenus();
    void CreateSmallContextMenus();
    void ReplaceSeamLineActions();
    // A menu of the main window; filtered menus have the window as their
    // event filter.
    QMenu* NewContextMenu(bool filtered);
    // Connects the menu's signal to the main window's slot when the window
    // has it; otherwise the menu records the slot in "missingCommandSlot".
    // ===== end Tool-bar buttons =====

    // ===== Command groups and menu wiring (QuilvanixCommandGroups.cpp, QuilvanixActionWiring.cpp) =====
public:
    // The commands of one feature group without tool bars: with its switch
    // on they are connected, with it off their actions are deleted. Numbers
    // it does not own do nothing. A switch with rows at two build steps
    // runs all its rows at its first call and later calls do nothing, so
    // the build may name it at both steps; a row that needs two switches
    // runs at the call of either (72 with 89, 56 with 90, 20 with 91).
    void BuildCommandGroup(int switchNumber);
    // Lets every group run again, for a form that was set up afresh.
    void ForgetBuiltCommandGroups() { builtCommandRows.clear(); }
    // The menu actions of the form to the slots of the window and of the
    // two views, once, while the views exist.
    void ConnectActions();
    void SetActionVisible(QAction* action, bool visible);
    // The 2D window's trace menu (filled with the context menus); null
    // with its switch off.
    QMenu* GetTraceMenu2D() const { return traceMenu2D; }
    // The two actions of the one-to-one screen; null with their switch off.
    QAction* GetExitOneOnOneModeAction() const { return exitOneOnOneModeAction; }
    QAction* GetOpenOneOnOneAction() const { return openOneOnOneAction; }

private:
    QList<int> builtCommandRows;
    QMenu* traceMenu2D = nullptr;
    QAction* exitOneOnOneModeAction = nullptr;
    QAction* openOneOnOneAction = nullptr;

    // The row's lines of the command table and what the row does beside
    // them; the table names the created one-to-one actions too.
    void BuildCommandRow(CommandRow row, bool on);
    void ApplyCommandRowExtras(CommandRow row, bool on);
    friend struct QuilvanixCommandTable;
    // ===== end Command groups =====

    // ===== Docks and property editor (QuilvanixDocks.cpp, QuilvanixPropertyEditor.cpp) =====
public:
    // The creation steps of the docks, in the layout builder's order. The
    // docks live in the nested window "DummyDockingWindow" (side docks) and
    // "DummyWindow" (main docks); without them the main window hosts them.
    void CreateAvatarEditorDialog();
    void CreateObjectBrowserDock();
    void CreateObjectBrowserPages();
    // The Scene page's tree: one sortable "Name" column.
    void CreateSceneTree();
    // The style lists on the object browser's topstitch and puckering pages.
    void CreateStyleLists();
    void CreateHistoryDock();
    void CreateColorwayListDock();
    void CreateCoordinationViewer();
    void CreatePPEWizardDock();
    void CreateModularConfiguratorDock();
    void CreateBlockEditorDock();
    void CreateBackgroundImageDialog();
    void CreateDockingBars();
    // The dock actions and their places in menu_Display_Window (when the
    // menu exists). A second call replaces the actions of the first.
    void CreateMainDockActions();
    void CreateDockActions();
    void ConnectDockActions();
    void DisconnectDockActions();
    // The same, as the dock commands call them around a programmatic change.
    void ConnectDockWidgetSignals() { ConnectDockActions(); }
    void DisconnectDockWidgetSignals() { DisconnectDockActions(); }
    void ConnectObjectBrowserTab();
    void DisconnectObjectBrowserTab();
    // The side-dock and main-dock lists, in Qt's child order.
    void FillDockLists();
    QList<KqDockWidget*> GetDockWidgets() const override { return dockWidgets; }
    QList<KqMainDockWidget*> GetMainDockWidgets() const override { return mainDockWidgets; }
    QMainWindow* GetSideDockHost();

    // Dock helpers of the layout, capture and start-up code.
    void HideAllDockWidgets();
    void UncheckMainDockActions();
    void RedockGarmentWindow(const QRect& normalGeometry, bool floating);
    void SettleMainDockSizes();
    void SettleDockSizes();
    // The object browser's pages, selected without running the tab-change
    // slot.
    // A page of the object browser's tab widget made current quietly.
    void ShowObjectBrowserPage(QWidget* page);
    void ShowFabricTab();
    void ShowButtonStyleTab();
    void ShowButtonholeStyleTab();
    void ShowGradingTab();
    // The page of the object browser that a 2D edit mode asks for: the
    // topstitch styles (sewing and topstitch), the puckering styles, the
    // grading, or the fabrics for any other mode.
    void ShowStitchBrowserPage();
    void ShowPuckeringBrowserPage();
    void ShowGradingBrowserPage();
    void ShowDefaultBrowserPage();
    // The pattern editor's mode switch reaches the 3D window, the object
    // browser and the 2D view of the Library's main window through these
    // hooks; the start-up installs them with the mode tool factory.
    static void InstallEditModeWindowHooks();
    // A menu of the actions styled like the target window (0 main window,
    // 1 "3D Garment Window", 2 "2D Pattern Window", 3 "Library", 4 "Modular
    // Configurator", 5 "History", 6 "Object Browser", 7 "Property Editor",
    // 8 "Comments"); a missing target or another number leaves it unstyled.
    QMenu* CreateContextMenu(const QList<QAction*>& actions, int styleTarget);

    ObjectBrowserDockWidget* GetObjectBrowserDock() const;
    QTabWidget* GetObjectBrowserTabWidget() const;
    // The object browser's scene tree; null without the browser.
    SelectTreeCtrl* GetSceneTree() const;
    KqDockWidget* GetHistoryDock() const { return historyDock; }
    KqDockWidget* GetModularConfiguratorDock() const { return modularConfiguratorDock; }
    KqMainDockWidget* GetColorwayListDock() const { return colorwayListDock; }
    KqMainDockWidget* GetBlockEditorDock() const { return blockEditorDock; }
    KqMainDockWidget* GetPPEWizardDock() const { return ppeWizardDock; }
    KqDockingBar* GetLeftDockingBar() const override { return leftDockingBar; }
    KqDockingBar* GetRightDockingBar() const override { return rightDockingBar; }
    // Keyed by dock object name; map order is the menu order. An action
    // goes with its dock, so an entry reads null once the dock is deleted.
    const QMap<QString, QPointer<QAction>>& GetDockShowActionMap() const { return dockShowActions; }
    const QMap<QString, QPointer<QAction>>& GetDockDockingActionMap() const { return dockDockingActions; }
    const QList<QPointer<QAction>>& GetMainDockActions() const { return mainDockActions; }

    // The property editor: the dock, its page stack and the registry of
    // pages by key ("DummyProperty" is index 0).
    void CreatePropertyEditorDock();
    // Appends a page under the key (a later page of the same key wins); a
    // null page does nothing, a null util registers a page that receives
    // no selection.
    void AddPropertyPage(const QString& key, QWidget* page, PropertyEditorUtil* util);
    KqDockWidget* GetPropertyEditorDock() const;
    // The page registered under "BasicProperty".
    PatternPropertyWidget* GetPatternPropertyPage() const;
    QStackedLayout* GetPropertyPageStack() const;
    // The stack index of the key, -1 when no page has it.
    int GetPropertyPageIndex(const QString& key) const;
    QString GetCurrentPropertyPageKey() const;
    const std::vector<Element*>& GetPropertyEditorElementList() const { return propertyEditorElementList; }
    // The element's type code, except that a 2D pattern or shape is
    // classified by what of it is selected (0 when nothing).
    int GetElementKind(Element* element) const;
    // The fabric tab index the placement-on-fabric tool shows (-1: none).
    void SetPlacementFabricTabQuery(std::function<int()> query) { placementFabricTabQuery = std::move(query); }

    // MainFrameBase: a new selection, and the current list again.
    void ShowProperties(const std::vector<Element*>& elements) override;
    void RefreshPropertyEditor() override;

public Q_SLOTS:
    void ChangePropertyWidget(std::vector<Quilvane::Element*> elementList, bool b2DHasFocus);
    void GetPropertyNameList(std::set<QString>& propertyNameList, std::vector<Quilvane::Element*> selectedElementList);

private:
    QList<KqDockWidget*> dockWidgets;
    QList<KqMainDockWidget*> mainDockWidgets;
    QPointer<ObjectBrowserDockWidget> objectBrowserDock;
    QPointer<SelectTreeCtrl> sceneTree;
    KqListWidget* topStitchStyleList = nullptr;
    KqListWidget* puckeringStyleList = nullptr;
    KqDockWidget* historyDock = nullptr;
    KqDockWidget* modularConfiguratorDock = nullptr;
    KqMainDockWidget* colorwayListDock = nullptr;
    KqMainDockWidget* blockEditorDock = nullptr;
    KqMainDockWidget* ppeWizardDock = nullptr;
    KqDockingBar* leftDockingBar = nullptr;
    KqDockingBar* rightDockingBar = nullptr;
    QMap<QString, QPointer<QAction>> dockShowActions;
    QMap<QString, QPointer<QAction>> dockDockingActions;
    QList<QPointer<QAction>> mainDockActions;
    // The menu entries made beside the dock actions ("Open / Close", "Show /
    // Hide", separators), removed with them on a second call; they go with
    // the menu when it is deleted first.
    QList<QPointer<QAction>> dockMenuEntries;
    QList<QPointer<QAction>> mainDockMenuEntries;
    QList<QMetaObject::Connection> dockConnections;
    QMetaObject::Connection objectBrowserTabConnection;

    // Guarded: the docks belong to the nested window's object tree.
    QPointer<KqDockWidget> propertyEditorDock;
    QPointer<QWidget> propertyEditorContents;
    QPointer<QStackedLayout> propertyPageStack;
    // A child of the property editor contents.
    PatternPropertyWidget* patternPropertyPage = nullptr;
    QMap<QString, int> propertyPageIndices;
    QMap<int, PropertyEditorUtil*> propertyPageUtils;
    std::vector<Element*> propertyEditorElementList;
    std::function<int()> placementFabricTabQuery;

    void CollectPageKey(std::set<QString>& keys, Element* element);
    QString PageKeyByElementKind(Element* element) const;
    bool IsGradingMode() const;
    // ===== end Docks =====

    // ===== Chrome host (QuilvanixChromeHost.cpp) =====
public:
    // The window is the chrome's host from its construction to its
    // destruction. The dock lists and docking bars are the docks block's.
    QList<QAction*> GetDockShowActions() const override;
    QList<QAction*> GetDockDockingActions() const override;
    void UpdateDockActions(bool flag) override;
    QWidget* GetStyleSourceDock(int styleSource) const override;
    void LoadInitialLayoutFromRegistry() override;
    void SaveInitialLayoutToRegistry() override;
    void RebuildViewIconPanels() override;
    void RequestView3DRescale() override;
    // The title frame's operations; nothing without a title frame.
    void ShowMaxRestore() override;
    bool IsFrameMaximized() const override;
    void CloseFrame() override;
    void ShowFrameMinimized() override;
    void ToolButtonClicked(QAction* action) override;
    void ShareButtonClicked(QAction* action) override;
    // The geometry and state of "DummyWindow" kept while a main dock floats.
    const QByteArray& GetSavedMainDockGeometry() const { return savedMainDockGeometry; }
    const QByteArray& GetSavedMainDockState() const { return savedMainDockState; }

public Q_SLOTS:
    // A main dock closed by its button: its show action is unchecked, so
    // the display menu opens it again.
    void OnClickedCloseButton() override;
    // The main docks' window keeps its layout across floating: saved when
    // the first main dock is about to float, restored when the last one is
    // about to dock again.
    void OnFloatingKqMainDockWidget(bool floating) override;

private:
    QByteArray savedMainDockGeometry;
    QByteArray savedMainDockState;
    // ===== end Chrome host =====

    // ===== Document steps (QuilvanixDocument.cpp) =====
public:
    // On the 3D view's first tick: a new scene with the default project
    // (unless the command line names a project or garment package), the
    // dock's title and the scene root under the document root.
    void OpenStartDocument() override;
    // Opens a project package. addMode is the loader's answer record (it
    // may be asked whether to add to what is open); mode non-zero loads the
    // skeletal animation. False, with a message, when nothing was loaded.
    // beforeChanges runs once the package was read, before the document
    // changes (see SceneGraph::LoadProjectFile).
    bool OpenProjectFile(const QString& path, int mode, bool& addMode, bool recordHistory, bool askWhenNotEmpty,
                         const std::function<void()>& beforeChanges = {});
    // A cloth file into the current pattern editor; mode non-zero adds.
    bool LoadClothFile(const QString& path, int mode);
    // A garment package (".vadi" or ".pac"); add keeps the current garment.
    // The garment already open (same file name) is not opened again.
    void OpenGarmentByPath(const QString& path, bool add);
    // Back to an untitled document: file records "NULL", dock "Untitled".
    void ResetToNewDocument();
    // Before the document is replaced or the window closes: 3 when nothing
    // needed saving or it was saved over, 4 saved under a new name, 1 not
    // saved, 2 cancel (also when the save did not happen).
    int AskToSaveDocument();

    // The project the start opens: the setting when its file exists, else
    // the shipped "Project/Untitled_Tz.ZPrj" when that exists, else the
    // setting as it is (possibly empty).
    static QString ResolveDefaultProjectPath(const QString& setting);
    // Whether the joined command line ("^" after every word) leaves the
    // start to the default project: nothing after the program path, or no
    // word ending in "zprj" or "vadi" (any case).
    static bool StartArgumentsUseDefault(const QString& startArguments);
    // ===== end Document steps =====

    // ===== Command line (QuilvanixCommandLine.cpp) =====
public:
    // The process's own joined command line, once the start document is
    // open: its form was checked at start-up, so it runs as it stands; a
    // lone document path opens that document.
    void RunStartCommandLine(const QString& joined);
    // The values the last command line collected for its steps after the
    // word loop (Source/Common/StartCommandLine.h); null before one ran.
    const struct BatchRecord* GetBatchRecord() const { return batchRecord.get(); }
    // Whether word 1 of the joined command line marks a batch run, which
    // still starts from the default project.
    static bool HasBatchStartArgument(const QString& joined);
    // The view options of the command line into the settings.
    static void WriteCommandLineViewOptions(const QString& joined);

public Q_SLOTS:
    // A joined command line that a later start forwarded. Only a batch
    // command line (word 1 a batch marker) runs; anything else is logged and
    // ignored, so that no other process can close this window.
    void AppMessage(const QString& joined);

private:
    void RunCommandLine(const QString& joined, bool forwarded);
    // One word of the loop that acts on the document (argument null when it
    // stands last).
    void RunCommandLineOption(const QString& word, const QString* argument, BatchRecord& record);
    void RunDeferredBatchSteps(const BatchRecord& record);
    // The close handling, then the application's quit.
    void CloseForCommandLine();
    // The save question, then a new document; false when it was cancelled.
    bool StartNewGarmentForCommandLine();
    void LoadGarmentAtOrigin(const QString& path);
    void ShowInstalledGoZMenu();

    // Shared: the record's type is complete only where the command line runs.
    std::shared_ptr<const BatchRecord> batchRecord;
    // ===== end Command line =====

    // ===== Events, shutdown and option slots (QuilvanixEvents.cpp, QuilvanixOptionSlots.cpp) =====
public:
    // Ends any progress, asks to save; on cancel nothing more, otherwise the
    // process's work folder goes and the application quits.
    void QuitAfterSaveQuestion();
    // A key press that no view took: the gizmo keys, the hidden-function
    // keys, then the focused view (a key the window system delivered has
    // been there already), else the plain widget handling.
    void HandleHiddenFunctionKeys(QKeyEvent* event);
    // The key is no longer held; the release goes on as a press does.
    void HandleKeyRelease(QKeyEvent* event);
    // The key goes to the focused 2D or 3D view; false when neither has it.
    bool ForwardKeyToFocusedView(QKeyEvent* event);
    // The two flip actions of the context menus: plain texts, or indented
    // by four spaces (as the form has them) beside the menus' check marks.
    void SetFlipActionTexts(bool plain);
    bool HasPlainFlipTexts() const { return plainFlipTexts; }
    // What the destructor lets go of before the members and the bases: no
    // dock or dock action reaches the window afterwards. A second call
    // finds nothing left to do.
    void ReleaseBeforeDestruction();

    // The settings of the hidden functions' passwords, in the group
    // "HiddenFunctions". They belong to this installation only: the export
    // of the user settings must leave the whole group out.
    static const QString& GetHiddenFunctionsSettingsGroup();
    static const QString& GetModularPasswordKey();
    static const QString& GetExportPasswordKey();
    static const QString& GetAutomaticDrapingPasswordKey();

    // The option helpers (QuilvanixOptionSlots.cpp). Unit codes 2 inch,
    // 3 centimetre, 4 millimetre are stored; others only ask for the
    // restart.
    void SaveUnitSetting(int unit);
    void HideFloatingDialogs(int& mask) override;
    // Disables (or enables again) what would change the view while a
    // snapshot is taken.
    void LockActionsForSnapshot(bool lock);
    bool HasDeformableBodyAnimation() const;
    bool HasCurrentAvatar() const;
    // The icon of a playback-speed action; an action outside the six speeds
    // is a programming error.
    static QIcon MakeSpeedIcon(const QAction* action);

public Q_SLOTS:
    // "Frame Stepping" plays frame by frame; any other text in real time.
    void OnChangeAnimationPlayMode(const QString& mode);
    void OnChangeGizmoMode();
    // The drop-down buttons show the tool chosen last.
    void OnChangeMultipleSelection(QAction* action);
    void OnChangeMultiplePinning(QAction* action);
    void OnChangedMeasureCircum(QAction* action);
    void OnChangedMeasureLength(QAction* action);
    void OnChangeSize(const QString& ruleName, int index);
    void OnSpeedIconChanged(QAction* currentAction);

protected:
    // Asks to save first: a cancelled question keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    // The views show their own menus.
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // True when the user typed the password of the setting (any letter
    // case, the whole text) into the dialog of that title.
    bool AskHiddenFunctionPassword(const QString& title, const QString& key, const QString& defaultPassword);
    bool plainFlipTexts = false;
    // ===== end Events, shutdown and option slots =====

    // ===== Main-frame operations (QuilvanixMainFrameOperations.cpp, QuilvanixUtilities.cpp, QuilvanixIconPanels.cpp)
public:
    // Modified while the pattern editor's undo position differs from the
    // position of the last garment save or load (both -1 for none), or the
    // window's file information changed.
    bool IsDocumentModified() const override;
    void SetMenuBarEnabled(bool enabled);
    // The centre of the 2D host on the screen (its rectangle is
    // Get2DViewRect); a null point without the host.
    QPoint Get2DWindowCentre() const;
    // The lock flag of every pattern of the 2D view's editor and of their
    // internal shapes is cleared.
    void UnlockAllShapes();
    // "Go to Start", "Play", "Go to End" and "Tile", each only when it
    // differs.
    void EnablePlaybackActions(bool enable) override;
    bool IsShowLightsChecked() const override;
    void SetSimulateActionEnabled(bool enabled);
    // The radio-button list dialog; -1 until it exists.
    int SelectFromAvatarList(const QString& title, const QString& text, const QStringList& items, int current) override;
    // Asks for the demarcation line of the selected avatar meshes' skins.
    // The question is answerable in tests: the hook gets the dialog's
    // title, label and start text and answers whether it was accepted,
    // with the text typed.
    void AskDemarcationLine() override;
    using TextQuestion =
        std::function<bool(const QString& title, const QString& label, const QString& start, QString& text)>;
    void SetDemarcationLineQuestion(TextQuestion question) { askDemarcationText = std::move(question); }
    // The thumbnail view: camera preset 0 (the whole scene), 1 (back), 4
    // (right), 5 (left); fit 1 (the scene), 2 (the garment); a set bit of
    // hideFlags hides what it names (avatar, garment, grid, joints,
    // shadows, arrangement points and volumes, measures, gizmo, the scene's
    // display flag, garment measures, 3D cut lines), a clear bit shows it.
    void SetThumbnailCameraView(int cameraPreset, int fitMode, int hideFlags) override;
    // Puts the 3D view back as CaptureViewDisplayState recorded it, and the
    // shadows as they were before a thumbnail view switched them.
    void RestoreViewDisplayState(const RenderState3D& state) override;
    // The thumbnail view of a file kind (camera preset 6: the kind's own);
    // other kinds change nothing.
    void PrepareThumbnailScene(int kind, int cameraPreset, int fitMode) override;
    // Puts the 2D window back as the record captured it: the play mode,
    // the colourway and the active 2D camera.
    void Restore2DDisplayState(const RenderState2D& state) override;
    // Unchecks "Hide Avatar" when it is checked and lets the 3D view follow.
    void UnhideAvatar();

private:
    TextQuestion askDemarcationText;
    std::optional<bool> shadowsBeforeThumbnail;
    QString AskDemarcationText(const QString& title, const QString& label, const QString& start, bool& accepted);

    // QuilvanixUtilities.cpp
public:
    // State 2 (checked) on every action of the list with the object name:
    // unchecked first when checked, then triggered, so that it ends checked
    // and its handlers run once. Other states do nothing.
    static void ApplyActionStateInList(const QString& objectName, const QVariant& state,
                                       const QList<QAction*>& actions);
    // Over the window's actions: 2 ends checked, 0 ends unchecked, each by a
    // trigger after the opposite state; other states do nothing.
    void ApplyActionStateByName(const QString& objectName, const QVariant& state);
    // The widget's tree scaled like the "2D Pattern Window" / "3D Garment
    // Window" dock, or like the given scale object (its own scale without).
    void Rescale2DWindowWidget(QWidget* widget);
    void Rescale3DWindowWidget(QWidget* widget);
    static void RescaleWidgetWith(QWidget* widget, const KqResizingWidgetInterface* scale);

    // QuilvanixIconPanels.cpp
    // The 3D view's icon panels from the window's display actions: the five
    // main panels replace the earlier ones; with the one-on-one feature its
    // two panels at the top right.
    void CreateViewIconPanels();
    // The vertical step between the main panels: the icon height scaled
    // like the 3D window plus the icon gap.
    int GetViewIconPanelPitch() const;
    // With the modular design on, its configurator or block editor dock is
    // visible.
    bool IsModularDesignDockShown() const override;
    // The five main panels; the one-on-one buttons keep their own state.
    void SetViewOverlaysVisible(bool visible) override;
    // ===== end Main-frame operations =====

    // ===== Support routines and context menus (QuilvanixSupport.cpp, QuilvanixContextMenus.cpp) =====
public:
    // --- Context menus of the tools (QuilvanixContextMenus.cpp). Each pops
    // its prepared menu up at the global position without waiting, scaled
    // like the window it belongs to; a menu whose feature is off is not
    // shown. ---
    // The zipper menu: flip and slider entries follow the right-clicked
    // zipper's tapes and slider.
    void ShowZipperContextMenu3D(int x, int y, Zipper* zipper) override;
    // The trim menu after the menu refresh; "Unglue" only for a glued trim.
    void ShowTrimContextMenu3D(int x, int y, Element* trim) override;
    // Type 26 has no menu.
    void ShowContextMenu2DType26(int x, int y) override;
    // "Delete All Topstitches", "Delete All Puckering".
    void ShowContextMenu2DType27(int x, int y) override;
    void ShowContextMenu2DType63(int x, int y) override;
    // The trace menu; nothing without a pattern editor.
    void ShowContextMenu2DType32(int x, int y) override;
    // The UV guide's fit and lock menus.
    void ShowContextMenu2DType56(int x, int y) override;
    void ShowContextMenu2DType57(int x, int y) override;
    void ShowCameraContextMenu3D(int x, int y) override;
    // The placement-on-fabric menu, built for one showing.
    void ShowArrangementContextMenu2D(int x, int y) override;
    // The UV editor menu, refilled first.
    void ShowUVContextMenu2D(int x, int y) override;
    // The steam brush menu, built for one showing.
    void ShowBrushContextMenu2D(int x, int y) override;
    // The sketch editor's menus: 1 empty canvas (paste), 2 shape, 3 line,
    // 4 point.
    void ShowTextureEditContextMenu(int which, int x, int y) override;
    // The wind menu; "Activate Wind" checked while the wind is on.
    void ShowWindContextMenu3D(int x, int y) override;
    // The tack ("Delete") menu of the pattern editor and the basting tool.
    void ShowContextMenu45(int x, int y) override;
    // The garment measure menu, and its variant for symmetric halves.
    void ShowContextMenu3D46(int x, int y) override;
    void ShowContextMenu3D47(int x, int y) override;

    // Refills the UV editor menu from the UV editor tool's selection.
    void BuildUVEditorContextMenu();
    // The UV editor menu for that many selected items: "Align" first with
    // two or more; the fit, alignment and wire entries with none; the two
    // flips with one or more. Actions whose feature is off are skipped.
    void FillUVEditorContextMenu(int selectedCount);
    // Adds the "Align" submenu (left, center, right, top, middle, bottom);
    // null does nothing.
    void AddAlignMenu(QMenu* menu);

    // The entries of the placement menu that it handles itself.
    struct PlacementMenuEntries {
        QAction* reset = nullptr;
        QAction* snap = nullptr;
    };
    // Fills the placement menu for that many selected patterns; the grid
    // and snap flags set the check marks of their entries.
    PlacementMenuEntries FillPlacementContextMenu(QMenu& menu, int selectedCount, bool gridShown, bool snapOn);
    // The steam menu's two entries.
    void FillSteamContextMenu(QMenu& menu);

    // Menus built for one showing run modally; tests install the choice
    // instead (null answer: cancelled).
    using ContextMenuAnswer = std::function<QAction*(QMenu& menu, const QPoint& position)>;
    void SetContextMenuAnswer(ContextMenuAnswer answer) { contextMenuAnswer = std::move(answer); }

    // --- Support routines (QuilvanixSupport.cpp). ---
    // Floats or docks every dock and main dock whose title bar says
    // otherwise; main docks that dock again are raised.
    void SetAllDocksFloating(bool floating);
    // The recent-file list of "Path"/"Recent", oldest first, read up to the
    // first missing key.
    static QStringList GetRecentFiles();
    // A listed path moves to the newest key; otherwise a full list drops
    // its oldest entry and stores the path as the newest. A path that is
    // not listed while the list has room is left to the caller's add.
    void UpdateRecentFiles(const QString& path);
    // The entry at the index; null outside the vector.
    template <typename T>
    static T* GetPointerAt(const std::vector<T*>& pointers, int index)
    {
        return index >= 0 && static_cast<size_t>(index) < pointers.size() ? pointers[static_cast<size_t>(index)]
                                                                          : nullptr;
    }
    // For a 2D shape: appends the shapes the current 2D editor has selected
    // (the sketch editor's in the sketch mode, else the 2D view's pattern
    // editor's: its selected patterns, then the selected inner shapes of
    // the patterns not selected as a whole). Other elements add nothing.
    void CollectEditorShapes(Element* element, std::vector<Element*>& out);
    // The trim a trim save writes, its name in name; -1 when there is none
    // to choose.
    int ChooseTrimToSave(QString& name);
    // Whether the grading-point page has one of its value fields in focus.
    bool IsGradingPointPageEditing() const;
    // Whether the GoZ applications folder exists as a folder (the free
    // IsGoZInstalled asks the installation record instead).
    static bool HasGoZAppsFolder();
    // The play-mode change's steps.
    void SetPreviousPlayMode(int mode) { previousPlayMode = mode; }
    int GetPreviousPlayMode() const { return previousPlayMode; }
    // The simulation preset indices the commands remember for the
    // simulation mode (1) and for the other modes.
    void SetRememberedSimulationPresets(int simulationMode, int otherModes)
    {
        rememberedSimulationPreset = simulationMode;
        rememberedOtherPreset = otherModes;
    }
    // The remembered preset becomes current, the animation mode (0) gets
    // the remembered animation flag back, and the simulation page shows the
    // current simulation properties.
    void ApplySimulationPresetForMode(int playMode);
    // The layout of a mode that has none stored.
    void ApplyDefaultLayoutForMode(int playMode);
    void SetPatternEditActionsEnabled(bool enabled);
    // While the 3D window is shown: repaints it and lets events other than
    // user input run until the view has drawn a frame (at most 2000
    // rounds), with the simulation timer stopped meanwhile.
    void WaitFor3DViewRedraw();
    // Each only when the action exists and its state differs.
    static void SetActionChecked(QAction* action, bool checked);
    static void SetActionEnabled(QAction* action, bool enabled);
    // The switches of whole parts of the window around long operations and
    // captures, called in pairs (off, then on).
    void SetAnimationEditorEnabled(bool enabled);
    void SetTitleBarActionsEnabled(bool enabled);
    void SetTitleMenuAndStatusEnabled(bool enabled);
    void SetPatternToolsEnabled(bool enabled);
    void SetToolBarsEnabled(bool enabled);
    void SetEditingEnabled(bool enabled);
    void SetMainWindowEnabled(bool enabled);
    // For an action of a group: 2 under its object name, 0 under every other
    // action's of the group.
    static void SaveActionGroupChoice(QAction* action, QSettings* settings);

private:
    ContextMenuAnswer contextMenuAnswer;
    int previousPlayMode = -1;
    int rememberedSimulationPreset = -1;
    int rememberedOtherPreset = -1;

    // Scales the menu like the window (1 the 3D window, 2 the 2D window, 6
    // the object browser) and pops it up; null does nothing.
    void PopUpContextMenu(QMenu* menu, int styleSource, int x, int y);
    void ScaleMenuLike(QMenu* menu, int styleSource);
    QAction* RunContextMenu(QMenu& menu, int x, int y);
    // The widget that holds the menus: the title bar's, else the menu bar.
    QWidget* GetMenuHolder() const;
    QList<QAction*> GetPatternToolActions() const;
    // ===== end Support routines and context menus =====

    // ===== Open by kind (QuilvanixOpenByKind.cpp, QuilvanixImportKinds.cpp) =====
public:
    // The one loader behind every way of opening a file; folder is in and
    // out. True when the file was handled.
    bool LoadFileByKind(int kind, bool add, QSettings* settings, QString& folder, const QString& filterList,
                        const QString& path, bool update, bool recordPath, bool lastFlag);
    // The folder under the key of the "Path" group, when a group is given.
    static void RememberFolder(QSettings* settings, const char* key, const QString& folder);
    // Whether the document's garment has a pattern.
    static bool DocumentHasPatterns();
    // The open dialog of the kind in its remembered folder, after the save
    // question for the kinds that replace the document (never when adding).
    void OpenFileByKind(int kind, bool add, bool update) override;
    // The open dialog's filter list: the current filter, then the other
    // filters one dialog can open, one a line; adding offers fewer.
    static QString BuildOpenFilterList(const QString& currentFilter, bool add);
    // The thumbnail of the modular preset of that name ("" when none).
    static QString FindModularPresetThumbnail(const QString& name);
    // The list a FileType::FromFilterList open offers, ";;" between filters.
    void SetFileFilterList(const QString& list) { m_fileFilterList = list; }
    const QString& GetFileFilterList() const { return m_fileFilterList; }

    // The options an import of a mesh, a cache or a scene prop reads.
    struct ImportOptions {
        bool accepted = true;
        float scale = 1.0f;
        int axis[3] = {0, 1, 2};
        bool invert[3] = {false, false, false};
        bool autoScale = false;
        int frameCount = 30;
        // The frame rate a scene archive is resampled at.
        int framesPerSecond = 30;
        bool transition = false;
        double transitionLength = 0.0;
        bool startPosition = false;
        int directInput = 0;
        bool camera = false;
        bool light = false;
        bool animation = false;
        bool cacheAnimation = false;
        bool moveGarment = false;
        // 0 avatar, 1 scene prop, 2 garment, another value a morph target.
        int objectType = 0;
        bool add = false;
        vec3 placement{0.0f, 0.0f, 0.0f};
    };

    // The parts that ask the user; tests answer them. Unset, the window asks
    // with its own dialogs and questions.
    // The open dialog: a path ("" on cancel) and the filter left selected.
    std::function<QString(const QString& folder, const QString& filterList, QString* selectedFilter)> askOpenFileName;
    std::function<void(bool& accepted, bool& add, vec3& position)> askAddGarment;
    std::function<void(bool& accepted, bool& add, bool& morph, vec3& position, float& frames)> askAddAvatar;
    // The mesh import options of a mode (a mesh exchange kind code); unset,
    // the window runs the mesh exchange options dialog.
    std::function<ImportOptions(int mode, const QString& path, bool add)> askImportOptions;
    // The mesh exchange options dialog run modally for the mode, and what
    // its OK hands to the loaders (not accepted after Cancel).
    ImportOptions RunImportOptionsDialog(int mode, const QString& path, bool add);
    // The drawing import's options, filled from the stored choices; false
    // cancels. Unset, the stored choices are taken as they are.
    std::function<bool(DXFImportOption& options)> askDxfImportOptions;
    // The mesh export options of a kind; false cancels. Unset, the window
    // runs the mesh exchange options dialog.
    std::function<bool(int kind, MeshExchangeOption& options)> askMeshExportOptions;

private:
    QString m_fileFilterList;

    QString AskOpenFileName(const QString& folder, const QString& filterList, QString& selectedFilter);
    // The import options of the dialog mode for the file.
    ImportOptions AskImportOptions(int mode, const QString& path, bool add);
    // The document kinds of the loader; false ends the load at once (the
    // tail does not run), result is the branch's outcome otherwise.
    // The path is in and out: a thumbnail names the document it shows.
    bool LoadProjectKind(QString& path, bool add, QSettings* settings, const QString& folder, bool recordPath,
                         bool& result);
    bool LoadGarmentKind(QString& path, bool& add, QSettings* settings, const QString& folder, bool& result);
    void LoadSansarKind(int kind, const QString& path, bool add, QSettings* settings, const QString& folder,
                        bool& result);
    void LoadTrimKind(const QString& path, QSettings* settings, const QString& folder, bool& result);
    // The import kinds (QuilvanixImportKinds.cpp); the same answer.
    bool LoadImportKind(int kind, const QString& path, bool add, QSettings* settings, const QString& folder,
                        bool& result);
    void LoadAvatarKind(const QString& path, bool add, QSettings* settings, const QString& folder, bool& result,
                        bool& stop);
    // The pattern drawings (QuilvanixDXFExchange.cpp) and the scene archives
    // (QuilvanixAlembicImport.cpp); the same answer in result.
    void LoadDxfKind(const QString& path, bool add, QSettings* settings, const QString& folder, bool& result);
    void LoadAlembicKind(const QString& path, bool add, QSettings* settings, const QString& folder, bool& result);
    // Reads the drawing into the document (add: beside the patterns there);
    // false when nothing was imported.
    bool ImportDxfFile(const QString& path, bool add);
    // The views and panels after something was loaded into the scene.
    void RefreshAfterLoad();
    // ===== end Open by kind =====

    // ===== Save by kind (QuilvanixSaveByKind.cpp) =====
public:
    // Gives the save dispatcher its writers, once, at construction.
    void RegisterSaveWriters();
    // The avatar package of root at the path: the package writer, with the
    // other avatars hidden while the container renders its previews, and
    // the progress shown. On success the current avatar file names the
    // path; a failure (told to the user) leaves the record and an old file
    // at the path as they were. False without a root.
    bool SaveAvatarFile(QWidget* parent, const QString& path, class AvatarRoot* root);
    // With ask, the avatar's ID and old-pose flag are asked for first
    // ("Set AVT Properties."); a cancel saves nothing and changes nothing.
    bool SaveAvatarFileWithProperties(QWidget* parent, const QString& path, AvatarRoot* root, bool ask);
    // The modular structure of a pattern-block group saved into the folder;
    // false when the folder or the name is empty.
    bool SaveModularStructure(QWidget* parent, const QString& folder, const QString& name);
    void ShowAccessoryFileMaker(QWidget* parent);
    // Answers the avatar properties question (tests): true accepts with the
    // ID and the old-pose flag. Unset, the dialog asks.
    std::function<bool(QWidget* parent, QString& avatarId, bool& useOldPose)> askAvatarProperties;

protected:
    // The project's avatar members go through the window's avatar save.
    bool WriteProjectMember(ProjectMember member, const QString& path, ProjectMemberContext& context) override;
    // ===== end Save by kind =====

    // ===== Core dialogs and selection sync (QuilvanixCoreDialogs.cpp, QuilvanixSelectionSync.cpp) =====
public:
    // Add to the document or replace it; accepted false on cancel. The
    // position is zero unless adding.
    void AskAddGarment(bool& accepted, bool& add, vec3& position);
    void AskAddAvatar(bool& accepted, bool& add, bool& morph, vec3& position, float& frames);
    // The project form of the same question. Opening in place of the
    // document resets it to an untitled one before the answer returns.
    // The project's parts come back as chosen.
    bool AskAddFileOptions(bool& garment, bool& avatar, bool& addMode, vec3& offset) override;

    // Commands run for the core (the three slots below too).
    void OpenAccessoryMaker() override;

    // The selection as the property page, the object browser and the lists
    // show it. Every path ends in ShowProperties.
    void SyncObjectBrowser(Element* element) override;
    void ShowPropertiesOf(Element* element) override;
    void SyncSelection(Element* element) override;
    void SelectElementInSceneTree(Element* element) override;
    void UpdateSeamGroupItems(const std::vector<Element*>& elements, bool show) override;
    // The scene tree is rebuilt from the document with the element current.
    void RefreshSceneTree(Element* element) override;
    // A shown scene tree takes the document's selection, listed anew unless
    // the user works in it; false without a shown tree.
    bool FollowSelectionInSceneTree(Element* element);
    void RefreshSimulationPage() override;
    void ClearFabricSelection() override;
    // The object browser's style pages, selected without running the
    // tab-change slot.
    void ShowTopStitchStyleTab();
    void ShowPuckeringStyleTab();
    // The object browser's topstitch and puckering style lists (null where
    // the browser has no such page) and the rows they show again.
    KqListWidget* GetTopStitchStyleList() const { return topStitchStyleList; }
    KqListWidget* GetPuckeringStyleList() const { return puckeringStyleList; }
    void RefreshTopStitchStylePanel() override;
    void RefreshPuckeringStyleList() override;
    void RefreshTopstitchStyleNames() override;
    void RefreshPuckeringNames() override;
    void RefreshElementRows(Element* element) override;
    void RefreshTopstitchStyleThumbnails() override;
    void RebuildTopStitchStyleList() override;
    void RebuildPuckeringStyleList() override;
    void ReloadTopStitchStyleList() override;
    void ReloadPuckeringStyleList() override;
    void RebuildTopstitchStyleList(int a, int b, int c) override;
    void RebuildPuckeringList(int a, int b, int c) override;
    void RefreshPuckeringStyleIcons() override;
    void RefreshPuckeringThumbnails() override;
    void ShowSelectedTopstitchStyleProperties() override;
    void ShowSelectedPuckeringProperties() override;
    void SyncTopstitchStyleCurrent() override;
    void SyncPuckeringCurrent() override;
    // A new style, the last row of its list and shown.
    void AddTopstitchStyle() override;
    void AddPuckering() override;
    void ImportTopstitchStyleFiles(const QStringList& paths) override;
    void ImportPuckeringFiles(const QStringList& paths) override;
    void ScrollTopstitchStyleListToEnd() override;
    void ScrollPuckeringListToEnd() override;
    void SetTopstitchStylePageSelection(std::vector<Element*> elements) override;

public Q_SLOTS:
    void OnFileSaveAvatarDisableExportOBJ() override;
    // The selected avatars; nothing when none is selected.
    void OnDeleteAvatar() override;
    void OnDeleteSceneProp() override;
    // The file the garment can be refreshed from: the one source file of
    // the pattern editor's patterns. False (path empty) without a pattern
    // editor, without a source file, or when the choice among several is
    // not made.
    bool GetPreLoadedFilePath(QString& path);

private:
    // Runs the add-file dialog; false on cancel. Batch runs (message boxes
    // off) take the dialog's constructed choice without showing it.
    bool RunAddFileDialog(DialogAddFile& dialog);
    // ===== end Core dialogs and selection sync =====

    // ===== Open commands and window services (QuilvanixOpenCommands.cpp, QuilvanixWindowServices.cpp) =====
public:
    // --- Open commands and other ways in (QuilvanixOpenCommands.cpp). ---
    // The command line's and a drop's way in: by the path's kind, with the
    // save question where the document is replaced. False while another
    // path-based open runs, for a missing file, and when nothing was opened.
    bool OpenFilePath(const QString& path) override;
    // A file dropped on the 3D or the 2D window opens as one dropped on the
    // main window.
    bool OpenDroppedFile(const QString& path) override { return OpenFilePath(path); }
    // The object browser's hand-over of a double-clicked file.
    void OpenAssetFile(const QString& path, bool update);
    // The save question's save: the kind's save dialog from the last folder.
    bool SaveFileByKindNoPath(int kind, bool flag);
    void OpenFileByKindForward(int kind, bool add, bool update);
    bool IsFileOpenInProgress() const { return m_isFileOpenProgress; }

    // A script runs only when the user started it (the Script menu, a batch
    // option): from anywhere else (a drop, the command line, the recent
    // list) it may come from a download, so the user is asked first. False
    // when it did not run.
    bool RunPythonScriptFile(const QString& path, bool startedByUser);

    // The recent-file menu, newest first, built from "Path"/"Recent"; each
    // entry is named by its path and reopens it.
    void LoadRecentFiles();
    // The path becomes the newest entry, listed once; the list never grows
    // past its limit.
    void AddRecentFile(const QString& path);

    // The converter that turns a garment's source file into a pattern file
    // for the refresh: the program (the application folder's by default)
    // and how long it may run.
    void SetConverterProgram(const QString& program) { converterProgram = program; }
    QString GetConverterProgram() const;
    void SetConverterTimeout(int milliseconds) { converterTimeout = milliseconds; }
    // Replaces the garment's patterns by those of the converted file.
    virtual bool RefreshPatternsFromFile(const QString& convertedPath, const QString& sourcePath);

    // --- Window services for the core (QuilvanixWindowServices.cpp). ---
    ViewBase* GetViewWithCurrentContext() override;
    // Shows and sizes the main docks of the play mode; the 2D dock and the
    // mode's own dock share the central width.
    void ApplyMainDocksForMode(int mode, int* playMode);
    // Repaints the 2D window and lets events other than user input run
    // until the pattern editor has drawn (at most 2000 rounds), with the
    // simulation timer stopped meanwhile.
    void WaitForPatternWindowRedraw();
    void FitPatternWindowToWorkArea();
    // folder + the widget's object name + ".png", with the folder's
    // missing levels made; "\\" and "/" both separate levels. False when
    // nothing was written.
    static bool SaveWidgetScreenshot(const QString& folder, const QString& format, QWidget* widget);
    // The shortcut editor's named action tables.
    void GetActionMapActions(QList<QAction*>& actions) const;
    void GetSecondActionMapActions(QList<QAction*>& actions) const;
    // 0 the 2D dock, 1 the 3D dock, otherwise (and for a missing dock) the
    // window.
    QWidget* GetDockForView(int view);
    // The available geometry of the screen stored as "screenNumber" (the
    // first screen for a number no screen has).
    static void GetScreenGeometryFromSettings(QRect& rect);
    QWidget* GetDummyWidget3D() const { return dummyWidget3d; }

public Q_SLOTS:
    void OnFileAddAvatar();
    void OnFileAddProject();
    void OnFileLoadAccessories();
    void OnFileLoadAnimation();
    void OnFileLoadAvatar();
    void OnFileLoadCloth();
    void OnFileLoadEnvironment();
    void OnFileLoadMorphTarget();
    void OnFileLoadMotion();
    void OnFileLoadPose();
    void OnFileLoadTCO();
    void OnFileLoadTrim();
    void OnFileMergeCloth();
    void OnFileOpenCameraProjection();
    void OnFileOpenCameraTransformation();
    void OnImportAddCollada();
    void OnImportAddOBJ();
    void OnImportAlembic();
    void OnImportCollada();
    void OnImportFBX();
    void OnImportGerber();
    void OnImportLectra();
    void OnImportLightWaveMDDCache();
    void OnImportMayaCache();
    void OnImportMayaCacheMcx();
    void OnImportMayaMaxMDDCache();
    void OnImportOBJ();
    void OnImportOptitex();
    void OnImportPointCache();
    void OnLoadConfiguration();
    void OnUpdateGerber();
    void OnUpdateLectra();
    void OnUpdateOptitex();
    void OnFileLoadPACX();
    void OnImportAdobe();
    void OnImportDXF();
    void OnImportMYU();
    void OnMergeAdobe();
    void OnMergeDXF();
    void OnPacxFileMergeCloth();
    void OnFileOpenProject();
    void OnFileLoad();
    void OnImport();
    void OnImportSansar();
    void OnImportSansarSim();
    void OnLoadBackgroundTexture();
    void OnOBJToGarment();
    void OnOpenRecentFile();
    void OnRefreshFile();
    void OnImportTimeout();
    // The first element whose GetElementKind is the type (an ElementType
    // code); null for none.
    Quilvane::Element* FindTypeFirstElement(int type, const std::vector<Quilvane::Element*>& elements);
    // What of an element the selection holds: its type code, except that a
    // pattern or plain shape gives 0 when nothing of it is selected, 15 when
    // it is selected whole, 19 with a selected segment, 18 with a selected
    // point and 17 otherwise. Reads the element alone.
    static int GetSelectionKind(const Quilvane::Element* element);
    // The first element of that selection kind; null for none.
    static Quilvane::Element* FindFirstOfSelectionKind(int kind, const std::vector<Quilvane::Element*>& elements);

protected:
    // Local regular files only; anything else is not taken.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The dialog-free open of a path by kind (a drop, the recent list).
    bool OpenGivenPath(int kind, const QString& path, QSettings* settings, QString& folder, bool add, bool update,
                       bool recordPath, bool lastFlag);
    // Runs the converter on the source; the converted file's path, or ""
    // after saying why there is none.
    QString ConvertForRefresh(const QString& sourcePath);
    QString converterProgram;
    int converterTimeout = 120000;
    // ===== end Open commands and window services =====

    // ===== Save and export commands (QuilvanixSaveCommands.cpp, QuilvanixExportKinds.cpp) =====
public:
    // The pattern editor of the 2D view holds pattern blocks.
    bool HasPatternBlocks() const;
    // The current project file is a writable package of the user's that the
    // document still is (not the shipped default, nothing opened into it).
    bool CanSaveProjectInPlace() const;
    // "Overwrite" when a modified document is closed or replaced: saves to
    // the project file, else to the user's garment file, else asks; false
    // when that save failed or was cancelled.
    bool SaveOverCurrentDocument();
    // The writers of the capture and metadata kinds (QuilvanixExportKinds.cpp).
    void RegisterExportKindWriters();
    void RegisterMeshExchangeKindWriters();
    // The writers of the pattern drawing (QuilvanixDXFExchange.cpp) and of
    // the scene archives (QuilvanixAlembicExport.cpp).
    void RegisterExchangeKindWriters();
    void RegisterAlembicKindWriters();
    // The FBX export's writer (QuilvanixFbxKinds.cpp).
    void RegisterFbxKindWriters();
    bool ExportAlembicFile(const QString& path, int useOgawa, const MeshExchangeOption& options) override;
    void PrepareMeshExport(std::vector<MatShape*>& cloth, std::vector<MatShape*>& skinned, MeshIndexMaps& maps,
                           const MeshExchangeOption& options) override;
    Animation* RecordClothAnimation(const std::vector<Animation*>& animations, float earliest, float latest) override;
    bool ExportDxf(const QString& path, const DXFExportOption& options) override;
    void ImportPatternFile(const DXFImportOption& options) override;
    // The image folder beside the saved file (base name + "_Image", or
    // "_Image_<n>" with the first free n from 0), the captured image in it,
    // and with zip the files and the folder packed into base name + ".zip"
    // beside the file. False, after telling the user, when the folder or
    // the package cannot be made.
    bool SaveMetaData(const QString& path, int imageCount, int kind, bool zip, const QStringList& files);
    // The 3D view rendered off screen at the size; null when it cannot be.
    virtual QImage Render3DCapture(int width, int height);

public Q_SLOTS:
    void OnExportAlembicHDF();
    void OnExportAlembicOGAWA();
    void OnExportBOM();
    void OnExportClothOBJ();
    void OnExportSelectedClothOBJ();
    void OnExportDxf();
    void OnExportFbx();
    void OnExportLXO();
    void OnExportLightWaveMDDCache();
    void OnExportMayaMaxMDDCache();
    void OnExportMayaCache2009AndBelow();
    void OnExportMayaCache2010AndAbove();
    void OnExportMayaCacheMcx();
    void OnExportOBJAnimation();
    void OnExportPointCache();
    void OnExportSansar();
    void OnFileSave3DScreen();
    void OnFileSaveMultiViewCapture();
    void OnFileSaveAllGarmentRelatedTextures();
    void OnFileSaveAnimation();
    void OnFileSaveAvatar();
    void OnFileSaveCameraProjection();
    void OnFileSaveCameraTransformation();
    void OnFileSaveCloth();
    void OnFileSaveClothWithMetaData();
    void OnFileSaveHtml();
    void OnFileSaveMotion();
    void OnFileSavePose();
    void OnFileSaveProject();
    void OnFileSaveProjectWithMetaData();
    void OnFileSaveProjectWithOtherFiles();
    void OnFileSaveTCO();
    void OnFileSaveTrim();
    void OnSaveConfiguration();
    void OnExport();
    void OnFileSave();
    void OnSaveGSTP();
    void OnExportAdobe();
    void OnFileSavePACX();
    // The quick save (Ctrl+S): over the project's own file when it is a
    // saved, unchanged project package that can be written, else through
    // the save dialog. Only a modified document is saved.
    void OnFileSaveProjectover();
    void OnSaveModularStructure();
    void OnGarmentExportToJson();
    void OnAvtExportToJson();
    void OnFinishedExportTurntableSettings();
    void OnShareAvatar();
    void OnShareGarment();
    void OnShareProject();

private:
    // False, after "Failed to save. No patterns.", when the 2D view's
    // pattern editor holds neither patterns nor pattern blocks.
    bool CheckHasPatterns();
    // The save through the dispatcher: no suggested name, the avatar's OBJ
    // export flags kept.
    bool SaveByKind(int kind);
    // The filter list of the next stored-list save, given as the file
    // dialog spells it (";;" between filters).
    void StoreSaveFilterList(const QString& filters);
    bool Is3DWindowShown() const;
    bool SaveWithMetaData(int kind, const QString& path);
    // ===== end Save and export commands =====

    // ===== States (QuilvanixMenuStates.cpp, QuilvanixActionStates.cpp, QuilvanixDockStates.cpp) =====
public:
    // Actions are not kept in step with the document as it changes: each
    // menu brings its entries up to date just before it opens.
    // A tool's action by tool number (3D) or edit mode (2D); null when none
    // is registered.
    QAction* Get3DToolAction(int tool) const { return toolActions3D.value(tool); }
    QAction* Get2DModeAction(short mode) const { return modeActions2D.value(mode); }
    // Empties both tool registries and fills them again from the form.
    void RegisterToolActions();
    // While off, UpdateToolBar leaves every action as it is (tool bars are
    // being rebuilt).
    void SetToolBarUpdateEnabled(bool enabled) { toolBarUpdateEnabled = enabled; }
    bool IsToolBarUpdateEnabled() const { return toolBarUpdateEnabled; }
    void UpdateSimulateIcon();
    void UpdateLockActions();
    void UpdateFitMapActions();
    void SetFitMapDisplay(bool on);
    // The side docks' show and docking actions follow the docks' stored
    // state in the current play mode; indent prefixes four blanks.
    void SyncSideDockActions(bool indent);
    // The main docks' show actions follow the docks' visibility.
    void SyncDockWidgetActions();
    // False when the context texts are not about a button (the pattern
    // texts then apply).
    bool UpdateButtonContextTexts();
    void UpdateArrangementActions(bool enable) override;
    void UpdateSelectedPatternActions() override;
    void RebuildCameraPropertiesMenu() override;
    void SetIconsVisibleInMenus();
    void ShowExportBOMAction() override;
    void ShowPythonActions() override;
    void SetRemoveAllBlockTemplatesVisible(bool visible);
    // The number a registered tool action goes by in the Library.
    bool IsActionChecked(int action) const override;

public Q_SLOTS:
    void OnUpdateMenu();
    void OnUpdateCloneMenu();
    void OnUpdateSewingMenu();
    void OnUpdateToolBarMenu();
    void OnUpdateDisplayWindowMenu();
    void UpdateToolBar() override;
    void Update3DIcon() override;

private:
    int NumberOfAction(QAction* action);
    void UpdateToolBar3DPart(int tool);
    void UpdateToolBar2DPart(int mode);
    void UpdatePatternSectionTexts();

    QMap<int, QPointer<QAction>> toolActions3D;
    QMap<short, QPointer<QAction>> modeActions2D;
    QList<QPointer<QAction>> numberedActions;
    bool toolBarUpdateEnabled = true;
    int shownSimulationKind = 0;
    // ===== end States =====

    // ===== Dock commands (QuilvanixDockCommands.cpp) =====
public:
    // Lets a side dock take its stored state for the mode, with the dock
    // signals held off meanwhile; nothing for a null dock.
    void ApplyDockWidgetModeState(KqDockWidget* dock, PlayMode mode);
    // Every side dock of the window, for the mode.
    void ApplySideDocksForMode(PlayMode mode);
    // Shows each tool bar exactly when it is wanted in the mode.
    void ApplyToolBarsForMode(PlayMode mode);
    // The chrome's reactions with the window's own rules: a hide button may
    // be refused while a configurator file is edited, and every change is
    // applied with the dock signals held off.
    void OnToggledDockWidgetDockingActionByHideButton(KqDockWidget* dock) override;
    using ChromeHost::OnChangedDockWidgetArea;

public Q_SLOTS:
    void OnShow3DWindow(bool checked);
    void OnShow2DWindow(bool checked);
    // A main dock's show action, by the action's object name.
    void OnToggledMainDockWidgetAction(bool checked);
    void OnShowColorWayList(bool checked);
    void OnShowPPEWizard(bool checked);
    void OnShowModularEditorPage(bool checked);
    void OnClickedCustomGarmentTool(bool checked);
    void OnClickedCustomView(bool checked);
    void OnShowVRayRenderView(bool checked);
    void OnClickedVRayRenderView();
    void OnClickedDXFGradingDialog(bool checked);
    // Ctrl+Tab: the 2D-only layout and the 3D-only one in turn.
    void OnSwichingWindow();
    void OnFloatingMVMainDockWidget(bool bFloating);
    // The show and docking actions of a side dock (the action's parent is
    // the dock), its hide button (the sender is the dock) and a docking
    // bar's button (the dock by object name).
    void OnToggledDockWidgetShowAction(bool checked);
    void OnToggledDockWidgetDockingAction(bool checked);
    void OnToggledDockWidgetDockingActionByHideButton(bool checked);
    void OnClickedDockingButtonFromDockingBar(const QString& objName) override;
    // The sending side dock takes the docking bar of its new side.
    void OnChangedDockWidgetArea(Qt::DockWidgetArea area);
    // Styles the side docks and binds them to the bars of their sides.
    void OnChangedDockWidgetLocation();
    void OnDockWidgetTimer();
    void OnMainDockWidgetTimer();
    // Virtual: a test window watches the tab changes.
    virtual void OnChangedObjectBrowsersTab(int index);
    void OnClickedDefaultWindowLayout();

private:
    // False when the user keeps editing the configurator file that this
    // collapse of the dock would hide.
    bool MayCollapseDock(KqDockWidget* dock);
    // ===== end Dock commands =====

    // ===== Edit commands (QuilvanixEditCommands.cpp) =====
public:
    // The system clipboard's copy format: "application/x-quilvanix-", the
    // program's generation number, "-copy".
    static QString GetCopyRecordFormat();
    // Whether the clipboard holds a copy record that this process did not
    // write. For such a record accepted turns false, after a message, when
    // the record cannot be pasted here: buttons while the button tool is
    // current, inner shapes or graphics without their pattern, buttons
    // alone, or a record that cannot be read (bad bytes, a missing key).
    // accepted starts true; a clipboard without a record gives false.
    bool IsClipboardFromOtherProcess(bool& accepted) const;

public Q_SLOTS:
    void OnEditUndo();
    void OnEditRedo();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditMirrorpaste();
    void OnEditInstancepaste();
    void OnEditInstanceMirrorpaste();
    void OnEditSymmetricpaste();
    // Deletes what has the focus.
    void OnDelete();
    void OnSelectAll();
    void OnInvertSelection();
    void OnRemoveLinkedEditing();
    void OnRemoveSymmetry();
    void OnRemoveInstanceOnSelectedPatternOnly();
    void OnRemoveAllinstancesOnSelectedPattern();
    void OnUnglue();
    void OnDeleteAccessories();
    void OnDeleteAllAvatars();

private:
    // Undo and redo share every step but the editor's own call.
    void RunUndoOrRedo(bool undo);
    // The link removals: the 2D view's slot of that name, with its argument
    // where it takes one.
    void RunLinkRemoval(const std::function<void(QtView2D&)>& command);
    // Both windows exist, which nearly every edit command needs.
    bool HasBothViews() const;
    // The steps every paste command starts with: both views, not in the
    // placement or UV editor modes (when asked), the sender as the current
    // action, and in the sketch mode the sketch editor's own placement. The
    // pattern editor to paste into, or null when the command ends there.
    PatternEditor* BeginPaste(bool refuseInPlacementModes);
    // With the 3D window focused: its move tool previews the copied trims,
    // or else the copied patterns, under the mouse until a click places
    // them; nothing while the tool drags an element over the surface. The
    // mirrored paste previews the copied patterns, drag or not.
    void StartPasteIn3DView(PatternEditor& editor, bool mirrored);
    // ===== end Edit commands =====

    // ===== View commands (QuilvanixViewCommands.cpp, QuilvanixAvatarCommands.cpp, QuilvanixCaptureCommands.cpp) =====
public:
    // The pixel size, physical resolution and whole-inch millimetre size of
    // the available area of a screen; the millimetres are whole inches
    // (pixels / DPI as integers) times 25.4, truncated.
    struct ScreenSizeRecord {
        int width = 0;
        int height = 0;
        int dpiX = 0;
        int dpiY = 0;
        int widthMm = 0;
        int heightMm = 0;
    };
    // A screen without a physical resolution counts as 96 DPI.
    static ScreenSizeRecord MakeScreenSizeRecord(const QRect& available, int dpiX, int dpiY);
    // The record of the screen the window's frame lies on (the window's own
    // screen without a frame), written to the debug stream.
    ScreenSizeRecord GetOneToOneScreenSize() const;
    // The real-size overlay actions of the 3D window, shown or hidden.
    void ShowOneToOneOverlay(bool show);
    // The colour the background dialog returns; invalid when cancelled.
    virtual QColor PickBackgroundColor(const QColor& initial);
    // The selected avatars: one entry per avatar, in selection order.
    static std::vector<AvatarRoot*> CollectSelectedAvatarsOnce();
    // Whether every avatar of the scene is visible, shown on "action_AvatarHide".
    void SyncAvatarHideAction();
    // After avatars were shown or hidden: the command's undo step (the
    // sender is the current action), both views and the hide action.
    void FinishAvatarVisibilityChange(View3DBase* view);
    // Empties the document to an untitled one with the default project's
    // avatar, as the start does; the history starts over.
    void ResetToUntitledDocument();
    // Opens or saves a pattern block file; false, with a message, when the
    // pattern editor holds no pattern block.
    bool OpenPatternBlockFile();
    bool SavePatternBlockFile();
    // AMX through the pattern import, "pacx" into the scene; any path starts
    // a new garment first.
    void ImportPatternXml(const QString& path);
    // The menu capture run of the command line: pictures go into folder
    // (ending with "\\"), reference is handed to the comparison tool.
    void StartMenuCaptureRun(const QString& folder, const QString& reference);
    // The comparison tool's arguments for the run's folder; empty when the
    // folder has too few parts, and then the window only closes.
    static QStringList MenuCaptureComparisonArguments(const QString& folder, const QString& reference);
    int GetCaptureMode() const { return captureMode; }
    QProcess* GetComparisonProcess() const { return comparisonProcess; }

public Q_SLOTS:
    void On3DGridBrightness();
    void OnShow3DGrid();
    void OnShowFrameRate();
    void OnChangeBackgroundColor();
    void OnFormatBackground();
    void OnChangeMainCamera();
    void OnCameraProperty();
    void OnFocusZoom();
    void OnOneToOneScreen();
    void OnCloseOneToOneScreen();
    void OnOpneOneToOneDialog();
    void OnClickedPatternLockFunction(bool lock);
    void OnClickedInnerShapeLockFunction(bool lock);
    void OnClickedGraphicLockFunction(bool lock);
    void On2DMenuShow();
    void On2DMenuHide();
    void OnShowAutoSaveTime();
    void OnHideTrim();
    void OnShowAllTrims();
    void OnRefreshTextures();

    void OnActivateAvatar();
    void OnHideAvatar();
    void OnShowAllAvatars();
    void OnResetJoint();
    void OnMoveAvatarsAndGarments();
    void OnArrangeReverseX();
    void OnArrangeReverseY();
    void OnAvatarStyle();
    void OnAvatarSize();
    void OnClickedResGarmentTool();

    void OnExecVideoCaptureDialog();
    void OnCaptureTimerOut();
    void OnFinished(int exitCode, QProcess::ExitStatus status);
    void OnNewGarmentFile();
    void OnActiveModularHiddenFunctions();

private:
    // The sending action becomes the Library's current action, so that the
    // undo record takes its text.
    static void RecordCurrentAction(const QObject* sender);
    void ArrangeReverse(bool horizontal);
    void SetOneToOneProjection(bool realSize);
    void LeaveOneToOneScreen();

    int captureMode = 0;
    QString menuCaptureFolder;
    QString menuCaptureReference;
    QProcess* comparisonProcess = nullptr;
    // ===== end View commands =====

    // ===== Connections of the form, and commands whose parts the program lacks =====
public:
    // One connection of a form action or menu: who receives it, the
    // signal and slot signatures, and the feature switches it needs.
    struct FormConnectionRow {
        enum class Receiver { MainWindow, View3D, View2D, ToolBar, TitleFrame, FitMapDialog };
        enum class Join { None, And, Or };
        // No number: always connected.
        struct Switches {
            int first = -1;
            int second = -1;
            Join join = Join::None;
            // The GoZ entries also need the installed exchange.
            bool needsGoZInstalled = false;
        };
        Receiver receiver;
        // Exactly one of the two is set.
        QAction* Quilvanix::*action;
        QMenu* Quilvanix::*menu;
        const char* signal;
        // For a tool bar row: "setVisible(bool)"; toolBar names the tool bar.
        const char* slot;
        const char* toolBar;
        Switches switches;
        // A command this version lacks, under the slot name it would have.
        bool waiting = false;
        // The connection through the slot's pointer (src/CommandSlot.h).
        bool (*link)(QObject* sender, CommandSignal signal, QObject* receiver, bool connect,
                     QMetaObject::Connection* made) = nullptr;
    };
    // Every row, grouped by receiver in the order main window, 3D scene, 2D
    // scene, tool bars, other receivers.
    static const std::vector<FormConnectionRow>& GetFormConnectionRows();
    // The row's sender and receiver in this window; null where absent.
    QObject* GetFormConnectionSender(const FormConnectionRow& row) const;
    QObject* GetFormConnectionReceiver(const FormConnectionRow& row) const;
    // Whether the row's switches (and, for the GoZ entries, the installed
    // exchange) let it be connected.
    bool IsFormConnectionSwitchedOn(const FormConnectionRow& row) const;
    // The three GoZ entries, once; the command line calls it when it puts
    // the GoZ menu back.
    void ConnectGoZCommands();
    // Keys that several actions share stay live on one action only, the one
    // of the given play mode; the others keep their key as menu text.
    void ApplySharedShortcutsForMode(int playMode);

public Q_SLOTS:
    void OnAutoChangeMode(QAction* action);
    void OnChangeLanguage();
    void OnPreferenece();
    void OnEnglishManual();
    void OnKoreanManual();
    void OnChineseManual();
    void OnEnglishTutorial();
    void OnKoreanTutorial();
    void OnOnlineTutorials();
    void OnClickedFAQButton();
    void OnClickedQAButton();
    void OnClickedWhatsNewButton();
    void OnShowScreenNavigation();
    void OnPrint();
    void OnPrintPreview();
    void OnPrintOn3D();
    void OnRunGoZ();
    void OnOpenGoZExportSettings();
    void OnOpenGoZImportSettings();
    void OnGoZInstall();
    void OpenAboutBox();
    void OpenGarmentInfoBox();
    void OpenClothFileInfoBox();
    void OnExecPythonModule();
    void OnFileOpenPythonScript();

private:
    void ConnectFormRow(const FormConnectionRow& row);
    // ===== end of connections and commands the program lacks =====

    // ===== Autosave recovery =====
public:
    // The start document's last load: offers the newest autosave that an
    // instance which no longer runs left behind, once; loads it on Yes in
    // the start document's place, moves it to the trash on No.
    void RecoverAutosave();

    // The autosave on its interval, from the start document on (null
    // before); it stops before a close removes this instance's autosave.
    AutosaveTimer* GetAutosaveTimer() const { return autosaveTimer; }

private:
    // Loads an autosave file by its kind (project or garment package).
    bool LoadAutosaveFile(const QString& path);
    // What puts the document back, with its files, name, title and modified
    // state as they are now, in place of a refused garment open.
    std::function<bool(const QString& path)> KeepDocumentForRestore() override;
    void StartAutosaveTimer();
    void StopAutosaveTimer();
    AutosaveTimer* autosaveTimer = nullptr;
    // ===== end Autosave recovery =====

    // ===== Connected steps: model =====
public:
    // ===== end Connected steps: model =====

    // ===== Connected steps: window =====
public:
    // With its switch on, an avatar without arrangement points and volumes
    // gets the default ones of the assets folder.
    void LoadDefaultArrangement();
    // The 2D view shows every pattern but the buttons' curved ones.
    void FitPatternViewToPatterns();
    // After an add: the 3D picking tool takes the first selected element as
    // its focus, at the centre of what was selected (an added trim at its
    // anchor), with the normal (0, 0, 1).
    void TurnPickingToolToSelection();
    // Preferences of group "preference" that the window hands the Library
    // at construction (the unit's reader is the layout's).
    void ApplyMeshPreference();
    void ApplyAutosaveTypePreference();
    void ApplyTextureRefreshPreference();
    void ApplyArrangementPreferences();
    // The view-control bindings missing from the settings get their
    // defaults; the Library then reloads them.
    void InitViewControlDefaults();
    // An avatar reads as active when its first skin is.
    static bool IsAvatarRootActive(AvatarRoot* avatar);
    // What the core asks of the window's property page, camera menu and
    // 3D view.
    void RefreshPropertyPanel() override;
    void RebuildCameraMenu(SceneGraph* scene) override;
    void ApplyGizmoType(int type) override;
    // With the gizmo tool current: it follows the selection and the objects
    // as an undo or a command left them.
    void RefreshGizmo();
    void SetView3DCamera(Camera* camera) override;
    void ResetView3DTool() override;
    void SwitchOffView3DGizmo() override;
    // One element's page; null shows the current selection.
    void ShowItemProperties(Element* element) override;
    void RestoreSimulationTimer() override;
    void ShowAutoSavedNotice() override;
    void CheckBeforeSimulation(bool simulating) override;
    // ===== end Connected steps: window =====

    // ===== Play modes (QuilvanixPlayModes.cpp) =====
public:
    // The mode slot of the name ("simulation", "animation", "sketch",
    // "placement_on_fabric", "uv_editor", "colorway", "ppe",
    // "modular_design", case ignored), then the menus; another name
    // switches nothing.
    void ChangeModeByName(const QString& modeName, bool unRe) override;
    void ChangeToMode(int playMode, bool unRe) override;
    // The mode number in the Library and the title bar, the actions that
    // depend on it, and with unRe the undo step "Switch Mode" (never into
    // or out of sketch mode, whose edits have their own stack).
    void SetPlayMode(PlayMode mode, bool unRe);
    // False, with nothing stopped, when the user keeps a recording running.
    bool StopRecordingPlaybackAndSimulation();
    // The docks' states per mode while the window lives.
    void SaveModeLayout(PlayMode mode);
    bool HasModeLayout(PlayMode mode) const;
    void RestoreModeLayout(PlayMode mode);
    void ApplyDefaultModeLayout(PlayMode mode);
    // The simulation preset remembered for the mode (one for simulation,
    // one for the others); none remembered changes nothing.
    void RestoreSimulationPreset(PlayMode mode);
    void EnablePatternActions(bool enable);
    // False when the switch to mode may not go ahead (the same mode, a kept
    // recording, or leaving the fabric emulator refused by its wizard);
    // mode 0 is a programming error for both.
    bool DoBeforeModeChangeExceptAnimationMode(PlayMode mode);
    void DoAfterModeChangeExceptAnimationMode(PlayMode mode, bool hide2DWindow, bool enablePatternActions);
    void DoAfterModeChangeToolBarStatus(PlayMode mode);

public Q_SLOTS:
    void OnChangeToSimulationMode(bool unRe);
    void OnChangeToSketchMode(bool unRe);
    void OnChangeToPlacementOnFabricMode(bool unRe);
    void OnChangeToColorwayMode(bool unRe);
    void OnChangeToPhysicalPropertyEmulatorMode(bool unRe);
    void OnChangeToModularDesignMode(bool unRe);
    void OnChangeToUVEditorMode(bool unRe);
    void OnChangeToAnimationMode(bool unRe);

private:
    void ChangeToModeExceptAnimation(PlayMode mode, bool unRe, bool hide2DWindow, bool enablePatternActions);
    // Leaving sketch mode gives the 3D view its background back.
    void LeaveSketchBackground();

    // Preset indices: -1 until a switch remembers one.
    int simulationModePresetIndex = -1;
    int otherModePresetIndex = -1;
    bool motionRepeatBeforeSwitch = false;
    QMap<int, QByteArray> sideDockLayouts;
    QMap<int, QByteArray> mainDockLayouts;
    vec4 sketchSavedBackground{0.4f, 0.4f, 0.4f, 1.0f};
    bool sketchSavedBackgroundImageShown = false;
    // ===== end Play modes =====

public:
    // ===== 3D window context menus (QuilvanixContextMenus3D.cpp) =====
    // The operations the 3D tools (and the 2D button tool) call with the
    // global position of the click. Each adjusts its menu's entries from the
    // document and pops the menu up without waiting; a menu that was not
    // built is not shown.
    void ShowDefaultContextMenu(int x, int y) override { ShowSceneContextMenu3D(x, y); }
    // notOnArrangementPoint disables the arrangement entries;
    // noActivePattern the entries that need an active pattern.
    void ShowPatternContextMenu3D(int x, int y, bool notOnArrangementPoint, bool noActivePattern) override;
    void ShowCurvedPatternContextMenu3D(int x, int y, bool notOnArrangementPoint, bool noActivePattern) override;
    // With no button and no buttonhole selected: the 3D background menu
    // (from3D) or the 2D window's background menu.
    void ShowButtonContextMenu(int x, int y, bool from3D) override;
    void ShowPinContextMenu3D(int x, int y) override { ShowPinContextMenu(x, y); }
    void ShowPipingContextMenu3D(int x, int y) override { ShowPipingContextMenu(x, y); }
    void ShowBindingContextMenu3D(int x, int y) override { ShowBindingContextMenu(x, y); }
    void ShowClothEditContextMenu3D(int x, int y) override { ShowClothSurfaceContextMenu(x, y); }
    void ShowAvatarContextMenu3D(int x, int y) override { ShowAvatarContextMenu(x, y); }
    void ShowPrintContextMenu3D(int x, int y) override { ShowGraphicContextMenu3D(x, y); }

    // The scene menu, or the reduced one in the animation mode.
    void ShowSceneContextMenu3D(int x, int y);
    // The attach or the detach entry, by the first selected pin.
    void ShowPinContextMenu(int x, int y);
    void ShowPipingContextMenu(int x, int y);
    void ShowBindingContextMenu(int x, int y);
    void ShowClothSurfaceContextMenu(int x, int y);
    // Its texts follow the selected avatar and what is hidden.
    void ShowAvatarContextMenu(int x, int y);
    void ShowGraphicContextMenu3D(int x, int y);
    void ShowReservedContextMenu3D(int x, int y);
    void ShowEmptyContextMenu3D(int x, int y);
    // The menus of the 3D edit tools.
    void ShowSeamLineContextMenu3D(int x, int y);
    void ShowChalkShapeContextMenu(int x, int y);
    void ShowAvatarTapeContextMenu(int x, int y);
    void ShowGarmentMeasureContextMenu(int x, int y);
    // The cut-line menu needs the cut-line edit tool's selection; the
    // program has none, so it shows nothing.
    void ShowCutLineContextMenu(int x, int y);
    void ShowCutLineDrawingContextMenu(int x, int y);
    // The line-tack menu with a line tack selected, else the scene menu.
    void ShowLineTackContextMenu(int x, int y);

private:
    // The piping and binding menus share their entries' states.
    void ShowTrimLineContextMenu(QMenu* menu, bool withMeshEntries, int x, int y);
    void UpdateAvatarMenuTexts();

public:
    // ===== end 3D window context menus =====

    // ===== 2D window context menus (QuilvanixContextMenus2D.cpp) =====
    // The 2D view's right clicks, each passed to the menu of what was hit.
    void ShowDefaultContextMenu2D(int x, int y) override;
    void ShowPatternContextMenu2DInEditMode(int x, int y) override;
    void ShowLineContextMenu2DType24(int x, int y) override;
    void ShowLineContextMenu2DType24InEditMode(int x, int y) override;
    void ShowInternalShapeContextMenu2D(int x, int y) override;
    void ShowPointContextMenu2D(int x, int y) override;
    void ShowOutlineLineContextMenu2D(int x, int y) override;
    void ShowSeamGroupContextMenu2D(int x, int y, bool showSplitEntries, bool hideMergeBySeam) override;
    void ShowThickLineContextMenu2D(int x, int y) override;
    void ShowButtonStyleContextMenu2D(int x, int y) override;
    void ShowContextMenu2DType33(int x, int y) override;
    void ShowAnnotationContextMenu2D(int x, int y) override;
    void ShowModularContextMenu1(int x, int y) override;
    void ShowModularContextMenu2(int x, int y) override;
    void ShowModularContextMenu3(int x, int y) override;

    // Empty space: every pattern-menu entry is shown again, the lock entries
    // only while there are patterns.
    void ShowPatternWindowContextMenu(int x, int y);
    // A pattern: the simulation-state entries name what the 3D-picked
    // pattern would become; linked, symmetrization and point-align entries
    // follow the selection.
    void ShowPatternContextMenu2D(int x, int y) override;
    // A pattern in the texture edit modes.
    void ShowFabricContextMenu(int x, int y);
    // A graphic, and a graphic in the texture edit mode.
    void ShowGraphicContextMenu(int x, int y);
    void ShowTextureContextMenu(int x, int y);
    // The editor's current internal shape; nothing when the current shape
    // is not one.
    void ShowInternalShapeContextMenu(int x, int y);
    void ShowPointContextMenu(int x, int y);
    void ShowLineContextMenu(int x, int y);
    // The split entries only for a current seam pair of at most one M:N
    // group selected.
    void ShowSeamContextMenu2D(int x, int y, bool showSplitEntries, bool hideMergeBySeam);
    void ShowTopstitchContextMenu(int x, int y);
    void ShowPuckeringContextMenu(int x, int y);
    // Only while an outline or hole line is selected.
    void ShowSeamTapingContextMenu(int x, int y);
    void ShowAnnotationContextMenu(int x, int y);
    // The grading tool's menu; none without grading.
    void ShowGradingContextMenu(int x, int y);
    // The modular-design seam menus (the pair and segment menus only with
    // the modular hidden functions on).
    void ShowSeamPairContextMenu(int x, int y);
    void ShowSeamGroupContextMenu(int x, int y);
    void ShowSeamSegmentContextMenu(int x, int y);

private:
    // The align, distribute and point-align entries after the editor's
    // answers.
    void SetAlignEntriesFrom(PatternEditor& editor, bool withDistribute);
    // The merge entry for GetMergeState: 2 hidden, 1 greyed out, 0 on.
    void SetMergeEntryFrom(PatternEditor& editor);
    // The join entry shown when the selection has overlapping points,
    // enabled as the join flag says.
    void SetJoinEntryFrom(PatternEditor& editor);

public:
    // ===== end 2D window context menus =====

    // ===== Avatar editor (QuilvanixAvatarEditor.cpp) =====
public:
    // The one avatar editor, made with the layout; null before.
    DialogAvatarEditor* GetAvatarEditor() const { return avatarEditor; }
    void HideAvatarEditor() override;
    void RefreshAvatarEditor() override;
    void ClearAvatarEditorSelection() override;
    void RefreshAvatarEditorPage1() override;
    void RefreshAvatarEditorPage2() override;
    void RebuildArrangementPointList(Element* focus) override;
    void RebuildBoundingVolumeList(Element* focus) override;
    // Shows the editor on its "Arrangement" tab with the lists refilled.
    void ShowAvatarEditorArrangement();
    // The editor's lists follow the scene selection; its page takes the
    // selection of the "AvatarEditorProperty" key.
    void SyncAvatarEditorLists(Element* element);
    void HandSelectionToAvatarEditor(const std::vector<Element*>& elements);
    bool IsAvatarEditorShown() const;
    // Hides a shown editor without its close steps; true when it was shown.
    bool HideAvatarEditorWindow();

private:
    DialogAvatarEditor* avatarEditor = nullptr;

public:
    // ===== end Avatar editor =====

    // ===== Animation editor (QuilvanixAnimationEditor.cpp) =====
public:
    // The editor inside the "Animation Editor" dock; null when the animation
    // feature is off.
    AnimationEditor* GetAnimationEditor() const { return animationEditor; }
    // A key the window received in the animation mode goes to the editor's
    // time track; nothing without the editor.
    void PassKeyToAnimationEditor(QKeyEvent* event);
    // The playback-speed button of the editor shows the speed's icon.
    void SetAnimationSpeedIcon(const QIcon& icon);
    // The editor's boxes and time line follow the playback controller.
    void RefreshAnimationEditor() override;
    void RefreshTimeline() override;
    // Off while the garment is recorded: the editor's boxes, combos, speed
    // button and time-line interaction.
    void SetAnimationControlsEnabled(bool enabled) override;
    // After a garment or project opened in the animation mode the
    // simulation quality becomes "Complete" (with a notice the user may
    // silence) and the editor's quality combo shows the current preset.
    void ApplyAnimationSimulationQuality(bool garmentOrProject);

private:
    AnimationEditor* animationEditor = nullptr;

public:
    // ===== end Animation editor =====

    // ===== Video capture (QuilvanixVideoCapture.cpp) =====
public:
    // The one video capture panel; null when video capture is off.
    DialogVideoCapture* GetVideoCaptureDialog() const { return videoCaptureDialog; }

    // The take being recorded or shown; null without one.
    class VideoObject* GetCurrentVideoObject() const { return currentVideoObject.get(); }
    // The file of the last finished take, which the preview player shows.
    QString GetFinishedVideoPath() const { return finishedVideoPath; }
    // Each makes a fresh take in a new work folder (none when no folder can
    // be made), dropping the current one with its files.
    void CreateAnimationVideoObject(const QRect& captureRect);
    void CreateTurntableVideoObject(const QRect& captureRect, int seconds);
    // False without a take or when its file cannot be made (the reason is
    // shown to the user).
    bool BeginVideoRecording(int width, int height, const QString& outputPath);
    void DeleteVideoObject();
    void SetCurrentVideoObject(class VideoObject* video);
    void FinishVideoCapture();
    bool IsVideoCaptureInProgress() const;
    void SetVideoRecording(bool on);
    // The 3D dock while the capture panel is open: shown, undockable, its
    // title-bar buttons hidden; and given back afterwards.
    void Lock3DDockForCapture();
    void GiveBack3DDock(const QRect& geometry, bool floating);
    void Set3DOverlayPanelsVisible(bool visible);
    void SetCaptureBarControlsEnabled(bool enabled);
    void SetCaptureModeActionsEnabled(bool enabled);
    void SetAnimationEditingEnabled(bool enabled);
    void SetAnimationRecordActionEnabled(bool enabled);
    // The animation editor's play-type choice, which a capture keeps on
    // frame stepping.
    void SetPlayTypeSelectorEnabled(bool enabled);
    void ForceFrameStepping();
    // The editor's time line (or, without the editor, the clock) to the
    // animation's start.
    void MoveCaptureTimeLineToStart();
    // Starts or stops the animation clock.
    void SetCaptureAnimationRunning(bool running);
    bool HasAnimationToCapture() const;
    void Redraw3DViewForCapture(bool force);
    void RestoreCaptureToolBars();
    // One recorded frame per tick of the 3D view.
    bool IsVideoPlaying() const override;
    void AdvanceVideo(float timeStep) override;

private:
    void CaptureVideoFrame(float timeStep);
    void ReplaceVideoObject(const QRect& captureRect, float seconds);

    DialogVideoCapture* videoCaptureDialog = nullptr;
    // Shared only so that the window's destructor needs no complete type.
    std::shared_ptr<class VideoObject> currentVideoObject;
    QString finishedVideoPath;
    PlayMode capturePlayMode = PlayModeSimulation;
    QList<QPointer<QWidget>> captureHiddenToolBars;

public:
    // ===== end Video capture =====

    // ===== Multiview snapshots (QuilvanixMultiview.cpp) =====
public:
    // The one snapshot dialog of the 3D window, reused for every capture.
    DialogMultiview* GetMultiviewDialog() const { return multiviewDialog; }
    // The writer of the multiview capture kind: locks the snapshot-sensitive
    // commands and shows the dialog, which writes the file on "Save"; false
    // without a shown 3D window.
    bool OpenMultiviewDialog(int kind, const QString& path);
    // One view of a capture at a size in pixels, from its captured camera
    // (position 8, the 16 floats of its matrix) or the 3D window's; a preset
    // view stands at the distance (the camera's own when not positive).
    // Null without a 3D view.
    QImage RenderMultiviewView(int position, const float* matrix, QSize size, bool transparent = false,
                               float distance = 0.0f);

private:
    QImage RenderMultiviewCamera(int position, const float* matrix, QSize size, float distance);
    void SetMultiviewCommandsLocked(bool locked);
    // The dialog closed: the commands and the 3D view as before it opened.
    void EndMultiviewCapture();
    DialogMultiview* multiviewDialog = nullptr;
    // The 3D view as the dialog found it, put back when it closes.
    struct MultiviewSavedView {
        bool saved = false;
        int editMode = 0;
        bool displayFlags[2] = {false, false};
        float camera[16] = {};
    } multiviewSavedView;

public:
    // ===== end Multiview snapshots =====

    // ===== Colourway editor, fabric list and button style lists (QuilvanixLibraryLists.cpp) =====
public:
    DialogColorwayList* GetColorwayList() const { return colorwayList; }
    FabricListWidget* GetFabricList() const { return fabricList; }
    ButtonStyleListWidget* GetButtonHeadStyleList() const { return buttonHeadStyleList; }
    ButtonStyleListWidget* GetButtonHoleStyleList() const { return buttonHoleStyleList; }

    void RefreshColorwayEditor() override;
    void RefreshColorwayItems() override;
    void RefreshColorwayViewer() override;
    void RefreshColorwayList() override;
    void RebuildColorwayList(bool flag) override;
    void RefreshColorwayListInColorwayMode() override;
    void RefreshColorwayListIfShown() override;
    QImage GrabView3DImage(int width, int height, bool flag) override;

    void RebuildFabricList(bool flag) override;
    void RefreshFabricList() override;
    void RefreshFabricListState() override;
    void RefreshFabricThumbnails() override;
    void RefreshFabricNames() override;
    void RefreshFabricItem(Fabric* fabric) override;
    std::shared_ptr<Fabric> GetFabricAt(int index) const override;
    int GetFabricIndex(const Fabric* fabric) const override;
    void SetCurrentFabricRow(int row) override;
    void SetFabricCurrent(int index) override;
    void ClearFabricCurrent() override;
    void SelectFabricItem(std::shared_ptr<Fabric> fabric) override;

    void RebuildButtonHeadStyleList() override;
    void ReloadButtonHeadStyleList() override;
    void RefreshButtonStyleList() override;
    void UpdateButtonStyleList() override;
    void UpdateButtonHeadStyleListState() override;
    void SelectButtonHeadStyle(ButtonHeadStyle* style) override;
    void RefreshButtonHeadStyleItem(ButtonHeadStyle* style) override;
    void RefreshButtonHeadStyleNames() override;
    void RefreshButtonHeadStyleThumbnails() override;
    int GetButtonHeadStyleIndex(const ButtonHeadStyle* style) const override;
    ButtonHeadStyle* GetButtonHeadStyleAt(int index) const override;
    void DeleteSelectedButtonStyles() override;
    void ClearButtonHeadStyleCurrent() override;
    void SetButtonHeadStyleCurrent(int index) override;
    void RebuildButtonHoleStyleList() override;
    void ReloadButtonHoleStyleList() override;
    void RefreshButtonHoleStyleList() override;
    void UpdateButtonHoleStyleList() override;
    void UpdateButtonHoleStyleListState() override;
    void SelectButtonHoleStyle(ButtonHoleStyle* style) override;
    void RefreshButtonHoleStyleItem(ButtonHoleStyle* style) override;
    void RefreshButtonHoleStyleNames() override;
    void RefreshButtonHoleStyleThumbnails() override;
    int GetButtonHoleStyleIndex(const ButtonHoleStyle* style) const override;
    ButtonHoleStyle* GetButtonHoleStyleAt(int index) const override;
    void DeleteSelectedButtonHoleStyles() override;
    void ClearButtonHoleStyleCurrent() override;
    void SetButtonHoleStyleCurrent(int index) override;

private:
    // The fabric list (always) and the two button style lists (switch 40)
    // on the object browser's pages.
    void CreateLibraryLists();
    // The elements selected in the list that shows the element's kind
    // (fabrics, button or buttonhole styles); none for another kind.
    std::vector<Element*> SelectedOfElementsList(Element* element);
    DialogColorwayList* colorwayList = nullptr;
    FabricListWidget* fabricList = nullptr;
    ButtonStyleListWidget* buttonHeadStyleList = nullptr;
    ButtonStyleListWidget* buttonHoleStyleList = nullptr;

public:
    // ===== end Colourway editor, fabric list and button style lists =====

    // ===== Shortcuts (QuilvanixShortcuts.cpp) =====
public:
    // The window's enabled child actions, the ones whose shortcuts the user
    // may set; an action may occur more than once.
    QList<QAction*> GetAllActions() const;
    // Gives every action of that object name the key sequence of the text
    // (through KeySequenceFromText, so the divided gizmo keeps Q, W and E
    // off), then refreshes the tool tips; an empty text clears them.
    void SetActionShortcut(const QString& objectName, const QString& text);
    // Every action with a tool tip and a shortcut shows it as
    // "text ( shortcut )".
    void RefreshActionToolTips();
    // The start-up step: every action of an enabled menu takes the shortcut
    // stored under "preference" (menu path, "shortcuts", action name); one
    // without a stored text has its current shortcut stored there.
    void ApplyStoredShortcuts();

private:
    // The menu's group, its sub-menus' groups nested inside it, and its
    // actions' stored shortcuts, with settings opened at the parent's group.
    void ApplyMenuShortcuts(QMenu* menu, QSettings& settings);
    // ===== end Shortcuts =====

    // ===== Physical property emulator (QuilvanixEmulator.cpp) =====
public:
    // The emulator wizard of play mode 5, made with its dock; kqAsserts
    // that it exists.
    PPEMainWidget* GetPPEMainWidget() override;
    // Null until the dock is made.
    PPEMainWidget* GetPPEMainWidgetOrNull() const { return ppeMainWidget; }
    std::shared_ptr<Fabric> GetEmulatorFabric() override;
    void SetEmulatorProgress(const QString& text, int percent) override;
    void GetEmulatorSwatchLength(double& millimetres) override;

private:
    // Asks the wizard whether play mode 5 may be left; on yes the
    // simulation properties kept on entering the mode come back.
    bool ConfirmLeavingEmulatorMode();
    // A child of the wizard's dock.
    PPEMainWidget* ppeMainWidget = nullptr;
    // The document's simulation properties as they were when play mode 5
    // was entered; the emulator's runs must not change the document's.
    std::optional<SimulationProperties> emulatorKeptSimulationProperties;
    // ===== end Physical property emulator =====

    // ===== Preferences (QuilvanixPreferences.cpp) =====
public:
    // Stores the auto-save file type (0 "project", 1 "garment", another
    // position nothing) under "preference" / "Etc"; the restart notice only
    // while "showDialog" is true. The Library keeps its type until the next
    // start.
    void SetAutoSaveFileTypePreference(int position);
    // After the preferences dialog: re-places the tool bars and stores the
    // window geometry when "ToolBar" / "Changed" is true.
    void UpdateToolbarOrientation();
    // ===== end Preferences =====
};

} // namespace Quilvane
