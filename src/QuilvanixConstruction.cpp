#include <cmath>
#include <cstdint>
#include <cstdio>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplashScreen>
#include <QTimer>

#include "FileType.h"
#include "GuiLog.h"
#include "KqWidget/KqProgressManager.h"
#include "KqWidget/KqTitleBar.h"
#include "KqWidget/KqToolBar.h"
#include "QtView2D.h"
#include "Quilvanix.h"
#include "QuilvanixActionGroups.h"
#include "QuilvanixContextMenus.h"
#include "QuilvanixPendingImportRequest.h"
#include "QuilvanixToolBarButtons.h"
#include "SaveDispatcher.h"
#include "Source/Common/LanguageSetting.h"
#include "Source/Common/LastUsedFolders.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Animation/AnimationTimeline.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryPreferences.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"
#include "Source/PatternEditor/Editor/PatternEditMode.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "TitleFrame.h"
#include "View2DWidget.h"

namespace Quilvane {

namespace {

// The feature switches this configuration turns off, in the order they are
// turned off (74 is named twice).
constexpr int kSwitchesOff[] = {2,  3,  4,  5,  7,  8,  74, 18, 19, 72, 89, 23, 6,  26, 29,  15,  45,  71,  52,  53,
                                55, 57, 58, 60, 61, 62, 70, 96, 78, 81, 75, 97, 74, 95, 109, 111, 121, 116, 103, 119};

// The options that ask for the view's look; tested in this order on the
// whole command line, case-sensitively.
constexpr const char* kViewOptions[] = {"-View_Shadow", "-Use_Shader", "-Anti_Aliasing"};

const QString kSplashPicture = QStringLiteral(":/Quilvanix/Resources/Install/splash.png");
// Drawn from the same picture where the raster copy is not shipped.
const QString kSplashDrawing = QStringLiteral(":/Quilvanix/Resources/Install/splash.svg");

const QString kShortcutGroup = QStringLiteral("preference/defalut_ShortcutKey");

QIcon MakeSimulationIcon(const QString& normal, const QString& over)
{
    QIcon icon;
    icon.addFile(normal, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(over, QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(over, QSize(), QIcon::Active, QIcon::Off);
    icon.addFile(over, QSize(), QIcon::Active, QIcon::On);
    return icon;
}

// Shipped presets lie in the read-only data folder; a build without one
// falls back on the program folder, as the folder dialogs do.
QString GetMultiStitchDefaultKey()
{
    // The key names the version the presets were made for; an unfilled
    // record has no version to name.
    const ProgramVersion* version = ProgramVersion::GetInstance();
    if (version->GetGeneration() == 0)
        return QStringLiteral("mstpFilePath");
    return QStringLiteral("mstpFilePath %1.%2").arg(version->GetMajor()).arg(version->GetMinor());
}

bool IsInside(const QObject* object, const QObject* ancestor)
{
    for (; object != nullptr; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

} // namespace

Quilvanix::Quilvanix(KqSingleApplication* app, TitleFrame* frame, InitializeInterface* startUpController,
                     QString joinedCommandLine, QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , KqResizingWidgetInterface(this)
    , application(app)
    , titleFrame(frame)
    , startUp(startUpController)
    , commandLine(std::move(joinedCommandLine))
{
    // Writability on this platform follows the file modes alone: there is no
    // access-list lookup to turn on.
    setUnifiedTitleAndToolBarOnMac(true);
    ApplyViewOptions();

    // The scenes made by the layout reach the window through the Library.
    Library* library = Library::GetInstance();
    library->SetMainFrame(this);
    // The chrome the layout builds finds the window through the host.
    ChromeHost::Install(this);
    if (KqProgressManager* progress = GetInstalledProgressManager())
        progress->SetParentWidget(this);
    // The program has no DXF export dialog whose choice to remember.
    if (titleFrame != nullptr)
        titleFrame->SetMainWindow(this);

    BuildSimulationIcons();
    CreateSplashScreen();

    library->InitPlugIns(1);
    ApplyUnitPreference();
    ApplyMeshPreference();
    ApplyAutosaveTypePreference();
    ApplyTextureRefreshPreference();
    for (int number : kSwitchesOff)
        library->SetPlugInEnabled(number, false);

    BuildMainWindowLayout();
    AddToolBarToMainWindow();
    FillToolBarButtons();
    CreateContextMenus();
    ConnectMenuSignals();
    CreateActionGroups();
    // Once every tool bar, context menu and replaced action exists.
    ConnectActions();
    // The overlay panels take the actions as they now stand.
    CreateViewIconPanels();

    ApplyLanguageCheckMark();
    ApplyFocusFrameStyle();
    ApplyArrangementPreferences();
    RecordDefaultShortcuts();
    ApplyStoredShortcuts();
    InitViewControlDefaults();
    WriteDefaultFolders();
    LoadRecentFiles();
    setAcceptDrops(true);
    captureOptionFirst = true;
    captureOptionSecond = true;
    if (const AnimationTimeline* timeline = library->GetAnimationController())
        animationControllerFlag = timeline->IsActive();
    // Started by the import steps; its slot is connected where it runs.
    pendingImport->timer = new QTimer(this);
    // The kit has no status bar to dock at the bottom.
    SyncMenuIconVisibility();

    saveDispatcher = std::make_unique<SaveDispatcher>(this);
    saveDispatcher->showDocumentTitle = [this](int kind, const QString& path) { SetDocumentDockTitle(kind, path); };
    saveDispatcher->rememberSavedDocument = [this](const QString& path) { AddRecentFile(path); };
    saveDispatcher->fileSaved = [this](const QString& path) { RefreshFinderAfterSave(path); };
    RegisterSaveWriters();
    // The 3D view's tick starts when the start-up controller asks for it,
    // once the window sits in its frame.
}

void Quilvanix::ApplyViewOptions()
{
    for (const char* option : kViewOptions) {
        if (commandLine.contains(QLatin1String(option), Qt::CaseSensitive)) {
            // The parser reads the whole line; each request is recorded.
            viewOptionCommandLines.append(commandLine);
            WriteCommandLineViewOptions(commandLine);
            return;
        }
    }
}

void Quilvanix::BuildSimulationIcons()
{
    const QString folder = QStringLiteral(":/Quilvanix/Resources/ToolBar/");
    normalSimulationIcon = MakeSimulationIcon(folder + QStringLiteral("Toolbar_3D_Simulation.svg"),
                                              folder + QStringLiteral("Toolbar_3D_Simulation_Over.svg"));
    completeSimulationIcon = MakeSimulationIcon(folder + QStringLiteral("Toolbar_3D_Simulation_Complete.svg"),
                                                folder + QStringLiteral("Toolbar_3D_Simulation_Complete_Over.svg"));
    nonlinearSimulationIcon = MakeSimulationIcon(folder + QStringLiteral("Toolbar_3D_Simulation_Nonlinear.svg"),
                                                 folder + QStringLiteral("Toolbar_3D_Simulation_Nonlinear_Over.svg"));
}

void Quilvanix::CreateSplashScreen()
{
    const QString picture = QFile::exists(kSplashPicture) ? kSplashPicture : kSplashDrawing;
    splashScreen = new QSplashScreen(QPixmap(picture), Qt::WindowStaysOnTopHint);
    // Owned by the window, and still a window of its own: kept hidden here.
    splashScreen->setParent(this, splashScreen->windowFlags());
    splashScreen->setFixedSize(500, 300);
}

void Quilvanix::ApplyLanguageCheckMark()
{
    QAction* const languageActions[] = {actionKorean,  actionArabic,  actionChinese,           actionJapanese,
                                        actionFrench,  actionRussian, actionTurkish,           actionEnglish,
                                        actionSpanish, actionItalian, actionPortuguese_Brazil, actionTaiwan};
    const QString chosenName = GetLanguageActionName(ReadLanguageSetting());
    QAction* chosen = actionEnglish;
    for (QAction* action : languageActions) {
        if (action != nullptr && action->objectName() == chosenName)
            chosen = action;
    }
    // Exactly one mark, whether or not the language group exists yet; a
    // check mark set by the program emits no triggered(), so no language
    // change runs.
    if (chosen != nullptr) {
        chosen->setCheckable(true);
        chosen->setChecked(true);
    }
    for (QAction* action : languageActions) {
        if (action != nullptr && action != chosen) {
            action->setCheckable(true);
            action->setChecked(false);
        }
    }
}

void Quilvanix::ApplyFocusFrameStyle()
{
    const QString style =
        QStringLiteral(":focus {border: 2px solid %1;}").arg(ColorAndStyleSheet::GetInstance()->fontMenuSelectedColor);
    for (const QString& name : {QStringLiteral("dummyWidget2d"), QStringLiteral("dummyWidget3d")}) {
        if (auto* placeholder = findChild<QWidget*>(name))
            placeholder->setStyleSheet(style);
    }
}

void Quilvanix::ResetDefaultShortcutsOnce()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    bool isNumber = false;
    const int count = settings.value(QStringLiteral("Reset_Count")).toInt(&isNumber);
    if (isNumber && count > 0)
        return;
    settings.remove(QStringLiteral("defalut_ShortcutKey"));
    settings.setValue(QStringLiteral("Reset_Count"), 1);
}

void Quilvanix::CollectShortcutActions(QList<QAction*>& actions) const
{
    for (QAction* action : findChildren<QAction*>()) {
        if (action->isEnabled())
            actions.append(action);
    }
    // The shortcut settings have no further action lists.
}

void Quilvanix::ApplyMeshPreference()
{
    // Exact names: anything but "quad" meshes in triangles.
    Library::GetInstance()->SetQuadMeshPreference(QSettings().value(QStringLiteral("preference/Etc/Mesh")).toString() ==
                                                  QLatin1String("quad"));
}

void Quilvanix::ApplyAutosaveTypePreference()
{
    // Anything but "garment" autosaves the project.
    const bool garment =
        QSettings().value(QStringLiteral("preference/Etc/AutosaveFileType")).toString() == QLatin1String("garment");
    Library::GetInstance()->SetAutoSaveFileType(garment ? kAutoSaveGarmentPackage : kAutoSaveProject);
}

void Quilvanix::ApplyTextureRefreshPreference()
{
    Library::GetInstance()->SetRefreshTextureType(1);
}

void Quilvanix::ApplyArrangementPreferences()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    const QString planeKey = QStringLiteral("menu_3DCloth/menu_Pattern_Arrangement/check/actionArrange_to_Plane");
    // The Library has no arrange-to-plane flag to take the stored value.
    if (!settings.contains(planeKey))
        settings.setValue(planeKey, 1);

    Library* library = Library::GetInstance();
    // A stored value that is no finite number leaves the Library's value;
    // a missing one is stored from it.
    const auto apply = [&settings](const QString& key, float current, auto set) {
        if (!settings.contains(key)) {
            settings.setValue(key, static_cast<double>(current));
            return;
        }
        bool ok = false;
        const double value = settings.value(key).toDouble(&ok);
        if (ok && std::isfinite(value))
            set(static_cast<float>(value));
    };
    apply(QStringLiteral("Etc/ArrangementPointRadius"), library->GetArrangementPointRadius(),
          [library](float value) { library->SetArrangementPointRadius(value); });
    apply(QStringLiteral("Etc/ParticleDistance"), library->GetDefaultParticleDistance(),
          [library](float value) { library->SetDefaultParticleDistance(value); });
}

void Quilvanix::InitViewControlDefaults()
{
    // A first run navigates as "Regular Mouse" instead of binding every
    // action to the left button; a stored binding, even 0, stays.
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    WriteMissingViewControlDefaults(settings);
    settings.endGroup();
    Library::GetInstance()->ReloadAVPreset();
}

void Quilvanix::RecordDefaultShortcuts()
{
    ResetDefaultShortcutsOnce();
    QList<QAction*> actions;
    CollectShortcutActions(actions);
    QSettings settings;
    settings.beginGroup(kShortcutGroup);
    for (const QAction* action : actions) {
        // A nameless action has no key to be recorded under.
        const QString name = action->objectName();
        if (name.isEmpty())
            continue;
        const QKeySequence shortcut = action->shortcut();
        if (!shortcut.isEmpty())
            settings.setValue(name, shortcut.toString(QKeySequence::PortableText));
        else if (settings.contains(name))
            settings.remove(name);
    }
}

void Quilvanix::WriteDefaultFolders()
{
    const QString assets = GetAssetsFolderPath();
    const QString presets = GetReadOnlyDataPathOrProgramFolder();
    const std::pair<QString, QString> defaults[] = {
        {QStringLiteral("projectFilePath"), assets + QStringLiteral("Project/Untitled_Tz.ZPrj")},
        {QStringLiteral("pspFilePath"), presets + QStringLiteral("Preset/Physical_Property")},
        {GetMultiStitchDefaultKey(), presets + QStringLiteral("Preset/Sewing/Multi_Stitch/Tz")},
        {QStringLiteral("sapFilePath"), presets + QStringLiteral("Preset/Sewing/Seam_Allowance_Puckering")},
        {QStringLiteral("smpFilePath"), presets + QStringLiteral("Preset/Simulation_Property")},
        {QStringLiteral("garmentFilePath"), assets + QStringLiteral("Garment")},
        {QStringLiteral("avatarFilePath"), assets + QStringLiteral("Avatar/Avatar")},
        {QStringLiteral("poseFilePath"), assets + QStringLiteral("Avatar/Pose")},
        {QStringLiteral("motionFilePath"), assets + QStringLiteral("Avatar/Motion")},
        {QStringLiteral("shoulderPadFilePath"), assets + QStringLiteral("Materials/Shoulder_Pad")},
        {QStringLiteral("hangerFilePath"), assets + QStringLiteral("Avatar/Hanger")},
        {QStringLiteral("rdpFilePath"), presets + QStringLiteral("Preset/Render_Property")},
        {QStringLiteral("autosaveFilePath"), GetLastFolderPath(kFolderAutosave)},
        {QStringLiteral("CustomPaletteFolderPath"), EnsureTrailingSlash(GetLastFolderPath(kFolderCustomPalette))},
        {QStringLiteral("GarmentInfoFilePath"), GetLastFolderPath(kFolderGarmentInformation)},
    };
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    // A stored folder is the user's choice, even one that is gone now.
    for (const auto& [key, value] : defaults) {
        if (settings.value(key).toString().isEmpty())
            settings.setValue(key, value);
    }
}

void Quilvanix::SyncMenuIconVisibility()
{
    QWidget* titleBar = titleFrame != nullptr ? titleFrame->GetTitleBar() : nullptr;
    for (QAction* action : findChildren<QAction*>())
        action->setIconVisibleInMenu(action == actionNormal_Simulation || action == actionComplete_Simulation);
    if (titleBar == nullptr)
        return;
    // The title bar's own buttons and menus show their icons; the form's
    // menus that the title bar carries do not.
    for (QAction* action : titleBar->findChildren<QAction*>()) {
        if (myMenuBar == nullptr || !IsInside(action, myMenuBar))
            action->setIconVisibleInMenu(true);
    }
}

void Quilvanix::OpenFileFromPath(const QString& path, bool first, bool second)
{
    // An open lets events run (progress, questions): a second request then
    // waits for the user, not for the first to finish.
    if (m_isFileOpenProgress) {
        qCInfo(lcGui, "!!!m_isFileOpenProgress is true");
        std::fflush(stdout);
        return;
    }
    if (!QFileInfo(path).isFile())
        return;
    m_isFileOpenProgress = true;
    Q_UNUSED(second);
    OpenFileOfKind(static_cast<unsigned int>(GetFileTypeFromPath(path)), path, first);
    m_isFileOpenProgress = false;
}

void Quilvanix::OpenFileOfKind(unsigned int kind, const QString& path, bool flag)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Path"));
    QString folder;
    // A path whose ending names no kind comes as the unsigned form of -1,
    // which converts back to it.
    LoadFileByKind(static_cast<int>(kind), true, &settings, folder, QString(), path, flag, true, true);
}

void Quilvanix::SetPatternEditorValue(const QString&, int)
{
    // The pattern editor has no text-and-number input for its edit mode 15:
    // switching the mode would run the tool without its value.
}

void Quilvanix::InsertPrintTexture(const QString& path, int)
{
    QtView2D* scene = Get2DViewWidget() != nullptr ? Get2DViewWidget()->GetScene() : nullptr;
    PatternEditor* editor = scene != nullptr ? scene->GetPatternEditor() : nullptr;
    if (editor == nullptr)
        return;
    scene->SetGraphicToInsert(path);
    editor->SetEditMode(EditModePlaceGraphic, true, false);
}

void Quilvanix::ChangeModeByName(const QString& modeName, int value)
{
    ChangeModeByName(modeName, value != 0);
}

void Quilvanix::Get2DToolBarMenuActions(QList<QAction*>& actions)
{
    if (menu_Display_2DToolbars != nullptr)
        actions = menu_Display_2DToolbars->actions();
}

void Quilvanix::Get3DToolBarMenuActions(QList<QAction*>& actions)
{
    if (menu_Display_3DToolbars != nullptr)
        actions = menu_Display_3DToolbars->actions();
}

void Quilvanix::SetExternalFlag(bool flag)
{
    externalFlag = flag;
}

void Quilvanix::RefreshViewPanels(int, int)
{
    // The first byte asks the panels to refresh; the panels have no refresh
    // that takes the two values.
    const uint8_t option = 1;
    SetViewPanelsOption(&option);
}

const QList<QPair<QString, QString>>& Quilvanix::GetToolBarTogglePairs()
{
    static const QList<QPair<QString, QString>> pairs = {
        {QStringLiteral("Simulation ToolBar"), QStringLiteral("action_ToolBarSimulation")},
        {QStringLiteral("Pattern Select ToolBar"), QStringLiteral("action_ToolBar3DPatternSelect")},
        {QStringLiteral("Tack Toolbar"), QStringLiteral("action_ToolBarBasting")},
        {QStringLiteral("Line Tack Toolbar"), QStringLiteral("action_ToolbarLineTack")},
        {QStringLiteral("Cloth ToolBar"), QStringLiteral("action_ToolBar3DCloth")},
        {QStringLiteral("Avatar ToolBar"), QStringLiteral("action_ToolBarAvatar")},
        {QStringLiteral("Measure ToolBar"), QStringLiteral("action_ToolBarMeasure")},
        {QStringLiteral("3D Pattern Edit ToolBar"), QStringLiteral("action_ToolBar3DPatternEdit")},
        {QStringLiteral("Sewing Edit ToolBar"), QStringLiteral("action_ToolBar3DSeam")},
        {QStringLiteral("Piping ToolBar"), QStringLiteral("action_ToolBar3DPiping")},
        {QStringLiteral("Binding ToolBar"), QStringLiteral("actionBinding_Toolbar")},
        {QStringLiteral("Button ToolBar"), QStringLiteral("action_ToolBar3DButton")},
        {QStringLiteral("Zipper Toolbar"), QStringLiteral("action_Toolbar3DZipper")},
        {QStringLiteral("Fabric Edit ToolBar"), QStringLiteral("action_ToolBar3DFabric")},
        {QStringLiteral("Capture ToolBar"), QStringLiteral("action_ToolBarCapture")},
        {QStringLiteral("Sketch ToolBar"), QStringLiteral("action_ToolBarSketch")},
        {QStringLiteral("Press ToolBar"), QStringLiteral("action_ToolBar3DPress")},
        {QStringLiteral("3D BaseLine ToolBar"), QStringLiteral("action_ToolBar3DBaseLine")},
        {QStringLiteral("Flattening ToolBar"), QStringLiteral("action_ToolBar3DFlattening")},
        {QStringLiteral("Avatar Tape ToolBar"), QStringLiteral("action_ToolBarAvatarTape")},
        {QStringLiteral("Garment Resolution Toolbar"), QStringLiteral("action_ToolBarResGarment")},
        {QStringLiteral("Garment Measure ToolBar"), QStringLiteral("actionGarment_Measurement_Toolbar")},
        {QStringLiteral("Pattern Edit ToolBar"), QStringLiteral("action_ToolBar2DPatternEdit")},
        {QStringLiteral("Sewing ToolBar"), QStringLiteral("action_ToolBar2DSeam")},
        {QStringLiteral("Pleats ToolBar"), QStringLiteral("actionPleats_ToolBar")},
        {QStringLiteral("UV ToolBar"), QStringLiteral("actionUV_Toolbar")},
        {QStringLiteral("Seam Tape ToolBar"), QStringLiteral("action_ToolBar2D_SeamTaping")},
        {QStringLiteral("Steam Toolbar"), QStringLiteral("actionSteam_Toolbar")},
        {QStringLiteral("Fabric ToolBar"), QStringLiteral("action_ToolBar2DFabric")},
        {QStringLiteral("Sublayer ToolBar"), QStringLiteral("action_Toolbar2D_SubLayer")},
        {QStringLiteral("Stitch ToolBar"), QStringLiteral("action_ToolBar2DStitch")},
        {QStringLiteral("Puckering ToolBar"), QStringLiteral("action_ToolBar2DPuckering")},
        {QStringLiteral("Block Toolbar"), QStringLiteral("action_ToolBar2DBlock")},
        {QStringLiteral("Annotation ToolBar"), QStringLiteral("action_Toolbar2D_Annotation")},
        {QStringLiteral("Grading ToolBar"), QStringLiteral("action_Toolbar2D_Grading")},
        {QStringLiteral("UV Editor Toolbar"), QStringLiteral("action_Toolbar_UVEditor")},
    };
    return pairs;
}

void Quilvanix::SyncToolBarActions()
{
    for (const auto& [toolBarName, actionName] : GetToolBarTogglePairs()) {
        // A feature that is off has neither: the pair is skipped.
        KqToolBar* toolBar = GetToolBar(toolBarName);
        auto* action = findChild<QAction*>(actionName);
        if (toolBar == nullptr || action == nullptr)
            continue;
        // The mark follows the tool bar; the action's own show and hide must
        // not run for it.
        const QSignalBlocker blocker(action);
        action->setChecked(toolBar->isVisibleTo(this));
    }
}

} // namespace Quilvane
