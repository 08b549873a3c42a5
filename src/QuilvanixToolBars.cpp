#include <algorithm>
#include <initializer_list>

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QMenu>
#include <QSettings>
#include <QVariant>

#include "DummyMainFrame.h"
#include "FormActionHelpers.h"
#include "KqWidget/KqToolBar.h"
#include "KqWidget/KqToolButton.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

// One tool bar of the build table: the feature switch that makes it, its
// title, its object name (its key in the settings), the host window, the
// play modes it belongs to, the member that holds it and the form action
// that shows and hides it.
struct Quilvanix::ToolBarRecord {
    enum class Host { Window3D, Window2D };
    enum class Title { Translated, Untranslated };
    // Triggered: the check action reaches the tool bar through
    // triggered(bool), so a check mark the program sets does not show or
    // hide it.
    enum class Check { Toggled, Triggered };

    int switchNumber;
    const char* objectName;
    const char* title;
    Host host;
    QList<int> modes;
    KqToolBar* Quilvanix::*member;
    // Null: no check action.
    QAction* Quilvanix::*checkAction;
    Title titleKind = Title::Translated;
    Check checkSignal = Check::Toggled;
};

namespace {

using FormAction = QAction* Quilvanix::*;

enum class Receiver { MainWindow, View3D, View2D };

// One command of a group: the form action, who runs it and the slot.
struct Command {
    Receiver receiver;
    FormAction action;
    const char* slot;
    const char* signal = "triggered()";
};

QObject* ReceiverOf(Quilvanix& window, Receiver receiver)
{
    switch (receiver) {
    case Receiver::MainWindow: return &window;
    case Receiver::View3D: return window.Get3DViewWidget() != nullptr ? window.Get3DViewWidget()->GetScene() : nullptr;
    case Receiver::View2D: return window.Get2DViewWidget() != nullptr ? window.Get2DViewWidget()->GetScene() : nullptr;
    }
    return nullptr;
}

void ConnectCommands(Quilvanix& window, std::initializer_list<Command> commands)
{
    for (const Command& command : commands)
        ConnectCommand(window.*command.action, command.signal, ReceiverOf(window, command.receiver), command.slot);
}

void DeleteActions(Quilvanix& window, std::initializer_list<FormAction> actions)
{
    for (FormAction action : actions)
        DeleteFormAction(window.*action);
}

// The actions of the commands, except those listed as kept.
void DeleteCommandActions(Quilvanix& window, std::initializer_list<Command> commands,
                          std::initializer_list<FormAction> kept = {})
{
    for (const Command& command : commands)
        if (std::find(kept.begin(), kept.end(), command.action) == kept.end())
            DeleteFormAction(window.*command.action);
}

void AddActionsToMenu(QMenu* menu, std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions)
        AddActionToWidget(menu, action);
}

// Changes the check mark only when it differs, so that no toggled signal
// runs for a state the action already shows.
void SetCheckedWhenDiffers(QAction* action, bool checked)
{
    if (action != nullptr && action->isChecked() != checked)
        action->setChecked(checked);
}

void ClearToolBar(KqToolBar*& toolBar)
{
    delete toolBar;
    toolBar = nullptr;
}

// Placement rows of the two host windows, by object name, in placement
// order.
const char* const k3DRow1[] = {"Simulation ToolBar", "Pattern Select ToolBar", "Tack Toolbar",   "Line Tack Toolbar",
                               "Cloth ToolBar",      "Avatar Tape ToolBar",    "Measure ToolBar"};
const char* const k3DRow2[] = {"Avatar ToolBar",          "3D BaseLine ToolBar",
                               "Flattening ToolBar",      "Fabric Edit ToolBar",
                               "Button ToolBar",          "Zipper Toolbar",
                               "Piping ToolBar",          "Binding ToolBar",
                               "Press ToolBar",           "Garment Resolution Toolbar",
                               "3D Pattern Edit ToolBar", "Sewing Edit ToolBar",
                               "Capture ToolBar",         "Sketch ToolBar",
                               "Garment Measure ToolBar"};
const char* const k2DRow1[] = {"Pattern Edit ToolBar", "Pleats ToolBar",  "Sublayer ToolBar",
                               "Annotation ToolBar",   "Grading ToolBar", "UV Editor Toolbar"};
const char* const k2DRow2[] = {"Sewing ToolBar", "Block Toolbar",  "Steam Toolbar",     "Seam Tape ToolBar",
                               "Fabric ToolBar", "Stitch ToolBar", "Puckering ToolBar", "UV ToolBar"};

// The stored edge of a host window. Only the four tool-bar areas are
// edges; anything else in the store (a hand-edited or damaged value) is
// refused for the top edge, as an area Qt refuses would leave the tool bars
// unplaced.
Qt::ToolBarArea ReadToolBarEdge(const QSettings& settings, const QString& key)
{
    bool ok = false;
    const int edge = settings.value(key, 4).toInt(&ok);
    if (ok && (edge == Qt::LeftToolBarArea || edge == Qt::RightToolBarArea || edge == Qt::TopToolBarArea ||
               edge == Qt::BottomToolBarArea))
        return static_cast<Qt::ToolBarArea>(edge);
    return Qt::TopToolBarArea;
}

// The line added first sits at the edge, so row 1 goes first on the top and
// left edges and row 2 first on the bottom and right ones: either way row 1
// reads first, above or left of row 2.
void PlaceToolBarRows(QMainWindow* host, Qt::ToolBarArea edge, const QList<KqToolBar*>& row1,
                      const QList<KqToolBar*>& row2)
{
    if (host == nullptr)
        return;
    const bool row1First = edge == Qt::TopToolBarArea || edge == Qt::LeftToolBarArea;
    for (KqToolBar* toolBar : row1First ? row1 : row2)
        host->addToolBar(edge, toolBar);
    host->addToolBarBreak(edge);
    for (KqToolBar* toolBar : row1First ? row2 : row1)
        host->addToolBar(edge, toolBar);
}

} // namespace

const QList<Quilvanix::ToolBarRecord>& Quilvanix::GetToolBarRecords()
{
    using Host = ToolBarRecord::Host;
    using Title = ToolBarRecord::Title;
    using Check = ToolBarRecord::Check;
    const auto Modes = [](auto... modes) { return QList<int>{modes...}; };
    // In build order; tr() translates the titles in this class's context.
    static const QList<ToolBarRecord> records = {
        {30, "Simulation ToolBar", QT_TR_NOOP("Simulation Toolbar"), Host::Window3D, Modes(0, 1, 6),
         &Quilvanix::simulationToolBar, &Quilvanix::action_ToolBarSimulation},
        {30, "Pattern Select ToolBar", QT_TR_NOOP("Selection Toolbar"), Host::Window3D, Modes(0, 1, 6),
         &Quilvanix::patternSelectToolBar, &Quilvanix::action_ToolBar3DPatternSelect},
        {30, "Cloth ToolBar", QT_TR_NOOP("Arrangement Toolbar"), Host::Window3D, Modes(1, 6), &Quilvanix::clothToolBar,
         &Quilvanix::action_ToolBar3DCloth},
        {30, "Avatar ToolBar", QT_TR_NOOP("Motion Toolbar"), Host::Window3D, Modes(1, 6), &Quilvanix::avatarToolBar,
         &Quilvanix::action_ToolBarAvatar},
        {30, "Block Toolbar", QT_TR_NOOP("Block ToolBar"), Host::Window2D, Modes(6), &Quilvanix::blockToolBar,
         &Quilvanix::action_ToolBar2DBlock},
        {15, "3D Pattern Edit ToolBar", QT_TR_NOOP("3D Pattern Edit Toolbar"), Host::Window3D, Modes(1, 6),
         &Quilvanix::patternEdit3DToolBar, &Quilvanix::action_ToolBar3DPatternEdit},
        {15, "Sewing Edit ToolBar", QT_TR_NOOP("3D Sewing Toolbar"), Host::Window3D, Modes(1, 6),
         &Quilvanix::sewingEditToolBar, &Quilvanix::action_ToolBar3DSeam},
        {39, "Piping ToolBar", QT_TR_NOOP("Piping Toolbar"), Host::Window3D, Modes(1, 6), &Quilvanix::pipingToolBar,
         &Quilvanix::action_ToolBar3DPiping},
        {40, "Button ToolBar", QT_TR_NOOP("Button Toolbar"), Host::Window3D, Modes(1, 6), &Quilvanix::buttonToolBar,
         &Quilvanix::action_ToolBar3DButton},
        {87, "Zipper Toolbar", QT_TR_NOOP("Zipper"), Host::Window3D, Modes(1, 6), &Quilvanix::zipperToolBar,
         &Quilvanix::action_Toolbar3DZipper},
        {119, "Binding ToolBar", QT_TR_NOOP("Binding Toolbar"), Host::Window3D, Modes(1, 6), &Quilvanix::bindingToolBar,
         &Quilvanix::actionBinding_Toolbar},
        {33, "Fabric Edit ToolBar", QT_TR_NOOP("Textures/Graphics Toolbar"), Host::Window3D, Modes(1, 4, 6),
         &Quilvanix::fabricEditToolBar, &Quilvanix::action_ToolBar3DFabric},
        {16, "Pattern Edit ToolBar", QT_TR_NOOP("Pattern Toolbar"), Host::Window2D, Modes(1, 6),
         &Quilvanix::patternEditToolBar, &Quilvanix::action_ToolBar2DPatternEdit},
        {16, "Sewing ToolBar", QT_TR_NOOP("Sewing Toolbar"), Host::Window2D, Modes(1, 6), &Quilvanix::sewingToolBar,
         &Quilvanix::action_ToolBar2DSeam},
        {16, "Fabric ToolBar", QT_TR_NOOP("Texture/Graphics Toolbar"), Host::Window2D, Modes(1, 6),
         &Quilvanix::fabricToolBar, &Quilvanix::action_ToolBar2DFabric},
        {22, "Stitch ToolBar", QT_TR_NOOP("Topstitch Toolbar"), Host::Window2D, Modes(1, 6), &Quilvanix::stitchToolBar,
         &Quilvanix::action_ToolBar2DStitch},
        {72, "Puckering ToolBar", QT_TR_NOOP("Puckering Toolbar"), Host::Window2D, Modes(1, 6),
         &Quilvanix::puckeringToolBar, &Quilvanix::action_ToolBar2DPuckering},
        {23, "Sketch ToolBar", QT_TR_NOOP("Sketch Toolbar"), Host::Window3D, Modes(2), &Quilvanix::sketchToolBar,
         &Quilvanix::action_ToolBarSketch},
        {24, "Measure ToolBar", QT_TR_NOOP("Measurement Toolbar"), Host::Window3D, Modes(1, 6),
         &Quilvanix::measureToolBar, &Quilvanix::action_ToolBarMeasure},
        {26, "Capture ToolBar", QT_TR_NOOP("Capture Toolbar"), Host::Window3D, Modes(1, 6), &Quilvanix::captureToolBar,
         nullptr},
        {29, "Sublayer ToolBar", QT_TR_NOOP("Sublayer Toolbar"), Host::Window2D, Modes(1, 6),
         &Quilvanix::sublayerToolBar, &Quilvanix::action_Toolbar2D_SubLayer},
        {120, "UV Editor Toolbar", QT_TR_NOOP("UV Editor Toolbar"), Host::Window2D, Modes(8),
         &Quilvanix::uvEditorToolBar, nullptr},
        {121, "UV ToolBar", QT_TR_NOOP("UV Toolbar"), Host::Window2D, Modes(1, 6), &Quilvanix::uvToolBar,
         &Quilvanix::actionUV_Toolbar},
        {42, "Press ToolBar", QT_TR_NOOP("Press Toolbar"), Host::Window3D, Modes(1, 6), &Quilvanix::pressToolBar,
         &Quilvanix::action_ToolBar3DPress},
        {43, "Tack Toolbar", QT_TR_NOOP("Tack Toolbar"), Host::Window3D, Modes(1, 6), &Quilvanix::tackToolBar,
         &Quilvanix::action_ToolBarBasting},
        {115, "Line Tack Toolbar", QT_TR_NOOP("Line Tack Toolbar"), Host::Window3D, Modes(1, 6),
         &Quilvanix::lineTackToolBar, &Quilvanix::action_ToolbarLineTack},
        {50, "3D BaseLine ToolBar", QT_TR_NOOP("3D Baseline Toolbar"), Host::Window3D, Modes(1, 6),
         &Quilvanix::baseLine3DToolBar, &Quilvanix::action_ToolBar3DBaseLine},
        {51, "Seam Tape ToolBar", QT_TR_NOOP("Seam Tape Toolbar"), Host::Window2D, Modes(1, 6),
         &Quilvanix::seamTapeToolBar, &Quilvanix::action_ToolBar2D_SeamTaping},
        {52, "Avatar Tape ToolBar", QT_TR_NOOP("Avatar Tape Toolbar"), Host::Window3D, Modes(1, 6),
         &Quilvanix::avatarTapeToolBar, &Quilvanix::action_ToolBarAvatarTape},
        {54, "Flattening ToolBar", QT_TR_NOOP("Flattening Toolbar"), Host::Window3D, Modes(1, 6),
         &Quilvanix::flatteningToolBar, &Quilvanix::action_ToolBar3DFlattening},
        {69, "Pleats ToolBar", QT_TR_NOOP("Pleats Toolbar"), Host::Window2D, Modes(1, 6), &Quilvanix::pleatsToolBar,
         &Quilvanix::actionPleats_ToolBar},
        {73, "Steam Toolbar", QT_TR_NOOP("Steam Toolbar"), Host::Window2D, Modes(1, 6), &Quilvanix::steamToolBar,
         &Quilvanix::actionSteam_Toolbar},
        {75, "Garment Resolution Toolbar", "Garment Resolution Toolbar", Host::Window3D, Modes(1, 6),
         &Quilvanix::garmentResolutionToolBar, &Quilvanix::action_ToolBarResGarment, Title::Untranslated,
         Check::Triggered},
        {84, "Garment Measure ToolBar", QT_TR_NOOP("Garment Measure Toolbar"), Host::Window3D, Modes(1, 6),
         &Quilvanix::garmentMeasureToolBar, &Quilvanix::actionGarment_Measurement_Toolbar},
        {95, "Annotation ToolBar", QT_TR_NOOP("Annotation Toolbar"), Host::Window2D, Modes(1, 6),
         &Quilvanix::annotationToolBar, &Quilvanix::action_Toolbar2D_Annotation},
        {103, "Grading ToolBar", QT_TR_NOOP("Grading Toolbar"), Host::Window2D, Modes(1, 6), &Quilvanix::gradingToolBar,
         &Quilvanix::action_Toolbar2D_Grading},
    };
    return records;
}

void Quilvanix::CreateToolBarsOfSwitch(int switchNumber)
{
    for (const ToolBarRecord& record : GetToolBarRecords()) {
        if (record.switchNumber != switchNumber)
            continue;
        DummyMainFrame* host = record.host == ToolBarRecord::Host::Window3D ? dummyWin1 : dummyWin2;
        const QString title =
            record.titleKind == ToolBarRecord::Title::Translated ? tr(record.title) : QString::fromLatin1(record.title);
        // Without its host (a window built only in part) the main window
        // owns it, so that it is not lost.
        auto* toolBar = new KqToolBar(title, host != nullptr ? static_cast<QWidget*>(host) : this, this, record.modes);
        toolBar->setObjectName(QString::fromLatin1(record.objectName));
        this->*record.member = toolBar;
        QAction* check = record.checkAction != nullptr ? this->*record.checkAction : nullptr;
        if (check == nullptr)
            continue;
        // By signature, as the window's connection table names it, so that
        // the table finds this connection and keeps it single.
        ConnectSignal(check,
                      record.checkSignal == ToolBarRecord::Check::Triggered ? "triggered(bool)" : "toggled(bool)",
                      toolBar, "setVisible(bool)");
    }
}

QMenu* Quilvanix::CreateGroupMenu()
{
    return new QMenu(this);
}

KqToolBar* Quilvanix::GetToolBar(const QString& objectName) const
{
    for (const ToolBarRecord& record : GetToolBarRecords())
        if (objectName == QLatin1String(record.objectName))
            return this->*record.member;
    return nullptr;
}

QList<KqToolBar*> Quilvanix::GetToolBars() const
{
    QList<KqToolBar*> toolBars;
    for (const ToolBarRecord& record : GetToolBarRecords())
        if (KqToolBar* toolBar = this->*record.member)
            toolBars << toolBar;
    return toolBars;
}

void Quilvanix::ClearToolBarsOfSwitch(int switchNumber)
{
    for (const ToolBarRecord& record : GetToolBarRecords())
        if (record.switchNumber == switchNumber)
            ClearToolBar(this->*record.member);
}

void Quilvanix::BuildToolBarGroup(int switchNumber)
{
    const bool on = Library::GetInstance()->IsPlugInEnabled(switchNumber);
    // A switched-off group has no tool bar, also when a group is built
    // again after its switch changed.
    if (!on)
        ClearToolBarsOfSwitch(switchNumber);
    switch (switchNumber) {
    case 30: BuildBasic3DToolBars(on); break;
    case 15: Build3DPatternEditToolBars(on); break;
    case 39: BuildPipingToolBar(on); break;
    case 40: BuildButtonToolBar(on); break;
    case 87: BuildZipperToolBar(on); break;
    case 119: BuildBindingToolBar(on); break;
    case 33: Build3DFabricToolBar(on); break;
    case 16: Build2DPatternToolBars(on); break;
    case 22: BuildTopStitchToolBar(on); break;
    case 72: BuildPuckeringToolBar(on); break;
    case 23: BuildSketchToolBar(on); break;
    case 24: BuildMeasureToolBar(on); break;
    case 26: BuildCaptureToolBar(on); break;
    case 29: BuildSublayerToolBar(on); break;
    case 120: BuildUVEditorToolBar(on); break;
    case 121: BuildUVGuideToolBar(on); break;
    case 42: BuildPressToolBar(on); break;
    case 43: BuildTackToolBar(on); break;
    case 115: BuildLineTackToolBar(on); break;
    case 50: Build3DBaseLineToolBar(on); break;
    case 51: BuildSeamTapeToolBar(on); break;
    case 52: BuildAvatarTapeToolBar(on); break;
    case 54: BuildFlatteningToolBar(on); break;
    case 69: BuildPleatsToolBar(on); break;
    case 73: BuildSteamToolBar(on); break;
    case 75: BuildGarmentResolutionToolBar(on); break;
    case 84: BuildGarmentMeasureToolBar(on); break;
    case 95: BuildAnnotationToolBar(on); break;
    case 103: BuildGradingToolBar(on); break;
    default: break;
    }
}

void Quilvanix::BuildBasic3DToolBars(bool on)
{
    if (on) {
        CreateToolBarsOfSwitch(30);
        return;
    }
    DeleteActions(*this, {&Quilvanix::action_ToolBarAvatar, &Quilvanix::action_ToolBarSimulation,
                          &Quilvanix::action_ToolBar3DPatternSelect, &Quilvanix::action_ToolBar3DCloth,
                          &Quilvanix::action_ToolBar2DBlock});
}

void Quilvanix::Build3DPatternEditToolBars(bool on)
{
    if (on) {
        CreateToolBarsOfSwitch(15);
        return;
    }
    DeleteActions(*this, {&Quilvanix::action_ToolBar3DPatternEdit, &Quilvanix::action_ToolBar3DSeam});
}

void Quilvanix::BuildPipingToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(pipingMenu);
        DeleteActions(*this, {&Quilvanix::actionCreate_Piping_3D, &Quilvanix::action_ShowAll3DPipings,
                              &Quilvanix::action_ToolBar3DTrim, &Quilvanix::action_DeletePiping,
                              &Quilvanix::action_HidePiping, &Quilvanix::action_RefreshPiping});
        DeleteFormMenu(menu_Materials_Piping);
        DeleteActions(*this, {&Quilvanix::action_EditPiping_3D, &Quilvanix::action_ToolBar3DPiping});
        return;
    }
    CreateToolBarsOfSwitch(39);
    pipingMenu = CreateGroupMenu();
    AddActionsToMenu(pipingMenu, {action_DeletePiping, action_RefreshPiping});
    AddSeparatorToMenu(pipingMenu);
    AddActionsToMenu(pipingMenu, {actionActivate_Pattern_with_Seam_Lines, actionFreeze_Only_Pattern,
                                  action_Quadrangulate_Selected, action_Triangulate_Selected});
    AddSeparatorToMenu(pipingMenu);
    AddActionsToMenu(pipingMenu, {action_HidePiping, action_ShowAll3DPipings});
    SetCheckedWhenDiffers(action_ShowAllPiping, Library::GetInstance()->GetClothDisplayState().ShowPiping);
    ConnectCommands(*this, {
                               {Receiver::View3D, &Quilvanix::action_RefreshPiping, "OnRefreshSelectedPiping()"},
                               {Receiver::View3D, &Quilvanix::action_HidePiping, "OnShowOrHideSelectedPiping()"},
                               {Receiver::View3D, &Quilvanix::action_ShowAll3DPipings, "OnShowAll3DPipings()"},
                               {Receiver::View3D, &Quilvanix::actionCreate_Piping_3D, "OnCreatePiping()"},
                               {Receiver::View3D, &Quilvanix::action_EditPiping_3D, "OnEditPiping()"},
                               {Receiver::MainWindow, &Quilvanix::action_DeletePiping, "OnDelete()"},
                           });
}

void Quilvanix::BuildButtonToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(buttonUnlockMenu);
        DeleteActions(*this, {&Quilvanix::actionEdit_Button_Button_Hole, &Quilvanix::actionCreate_Button,
                              &Quilvanix::actionCreate_ButtonHole, &Quilvanix::actionButton_Lock,
                              &Quilvanix::actionDefine_as_a_Preset_Button});
        DeleteFormMenu(menu_Materials_Button);
        DeleteActions(*this, {&Quilvanix::action_ToolBar3DButton, &Quilvanix::actionRegister_Button,
                              &Quilvanix::actionRegister_Buttonhole});
        return;
    }
    CreateToolBarsOfSwitch(40);
    buttonUnlockMenu = CreateGroupMenu();
    AddActionToWidget(buttonUnlockMenu, actionButton_Unlock);
    ConnectCommands(*this, {
                               {Receiver::View3D, &Quilvanix::actionEdit_Button_Button_Hole, "OnEditButton()"},
                               {Receiver::View3D, &Quilvanix::actionCreate_Button, "OnCreateButton()"},
                               {Receiver::View3D, &Quilvanix::actionCreate_ButtonHole, "OnCreateButtonHole()"},
                               {Receiver::View3D, &Quilvanix::actionButton_Lock, "OnButtonLock()"},
                               {Receiver::View3D, &Quilvanix::actionRegister_Button, "OnRegisterButtonHeadStyle()"},
                               {Receiver::View3D, &Quilvanix::actionRegister_Buttonhole, "OnRegisterButtonHoleStyle()"},
                               {Receiver::View3D, &Quilvanix::actionButton_Unlock, "OnUnlockDanchu()"},
                               {Receiver::View3D, &Quilvanix::actionResetButtonPosition3D, "OnReset3DButtonPosition()"},
                               {Receiver::View3D, &Quilvanix::actionSetSewingLayers, "OnSetNumberOfSewingLayers()"},
                               {Receiver::View3D, &Quilvanix::actionFlipButton, "OnFlipButtons()"},
                           });
}

void Quilvanix::BuildZipperToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(zipperMenu);
        DeleteFormMenu(menu_Materials_Zipper);
        DeleteActions(*this, {&Quilvanix::action_Toolbar3DZipper, &Quilvanix::action_CreateZipper,
                              &Quilvanix::action_DeleteZipper, &Quilvanix::action_ReverseZipupDirectionZipper,
                              &Quilvanix::action_FlipNormalZipper, &Quilvanix::action_Reset_Slider_Arrangement,
                              &Quilvanix::action_ShowZipperSlider});
        return;
    }
    CreateToolBarsOfSwitch(87);
    zipperMenu = CreateGroupMenu();
    AddActionsToMenu(zipperMenu, {action_DeleteZipper, action_ReverseZipupDirectionZipper, action_FlipNormalZipper,
                                  actionActivate_Pattern_with_Seam_Lines, actionFreeze_Only_Pattern,
                                  action_Reset_Slider_Arrangement, action_ShowZipperSlider});
    ConnectCommands(*this,
                    {
                        {Receiver::View3D, &Quilvanix::action_CreateZipper, "OnCreateZipper()"},
                        {Receiver::View3D, &Quilvanix::action_ReverseZipupDirectionZipper,
                         "OnReverseZipupDirectionSelectedZipperTeeth()"},
                        {Receiver::View3D, &Quilvanix::action_FlipNormalZipper, "OnFlipNormalSelectedZipperTeeth()"},
                        {Receiver::View3D, &Quilvanix::action_Reset_Slider_Arrangement, "OnResetSliderArrangement()"},
                        {Receiver::View3D, &Quilvanix::action_ShowZipperSlider, "OnShowSelectedZipperSlider()"},
                        {Receiver::MainWindow, &Quilvanix::action_DeleteZipper, "OnDelete()"},
                    });
}

void Quilvanix::BuildBindingToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(bindingMenu);
        DeleteFormAction(action_ToolBar3DTrim);
        DeleteFormMenu(menuBinding);
        DeleteActions(*this, {&Quilvanix::actionEdit_Binding, &Quilvanix::actionCreate_Binding,
                              &Quilvanix::actionBinding_Toolbar});
        return;
    }
    CreateToolBarsOfSwitch(119);
    // The piping's delete entry deletes a binding too.
    bindingMenu = CreateGroupMenu();
    AddActionsToMenu(bindingMenu,
                     {action_DeletePiping, actionActivate_Pattern_with_Seam_Lines, actionFreeze_Only_Pattern});
    ConnectCommands(*this, {
                               {Receiver::MainWindow, &Quilvanix::action_DeletePiping, "OnDelete()"},
                               {Receiver::View3D, &Quilvanix::actionCreate_Binding, "OnCreateBinding()"},
                               {Receiver::View3D, &Quilvanix::actionEdit_Binding, "OnEditBinding()"},
                           });
}

void Quilvanix::Build3DFabricToolBar(bool on)
{
    if (on)
        CreateToolBarsOfSwitch(33);
    else
        DeleteFormAction(action_ToolBar3DFabric);
}

void Quilvanix::Build2DPatternToolBars(bool on)
{
    const std::initializer_list<Command> firstCommands = {
        {Receiver::View2D, &Quilvanix::action_CreateDart, "OnCreateDart()"},
        {Receiver::View2D, &Quilvanix::action_PatternEdit, "OnPatternEdit()"},
        {Receiver::View2D, &Quilvanix::actionTransform_Point_Line, "OnTransformPointAndLine()"},
        {Receiver::View2D, &Quilvanix::action_TransformShape, "OnTransformShape()"},
        {Receiver::View2D, &Quilvanix::action_ChangeToCurve, "OnChangeToCurve()"},
        {Receiver::View2D, &Quilvanix::action_Edit_Curve_Point, "OnEditCurvePoint()"},
        {Receiver::View2D, &Quilvanix::action_PatternCreate, "OnPatternCreate()"},
        {Receiver::View2D, &Quilvanix::action_CreateRectanglePattern, "OnCreateRectanglePattern()"},
        {Receiver::View2D, &Quilvanix::actionCreate_Circle_Pattern, "OnCreateCirclePattern()"},
        {Receiver::View2D, &Quilvanix::action_CreateInnerPolygon, "OnCreateInnerPolygon()"},
        {Receiver::View2D, &Quilvanix::action_CreateInnerRectangle, "OnCreateInnerRectangle()"},
        {Receiver::View2D, &Quilvanix::actionCreate_Inner_Circle, "OnCreateInnerCircle()"},
        {Receiver::View2D, &Quilvanix::action_PointAdd, "OnPointAdd()"},
    };
    const std::initializer_list<Command> notchCommands = {
        {Receiver::View2D, &Quilvanix::actionNotch, "OnEditNotch()"},
    };
    const std::initializer_list<Command> editCommands = {
        {Receiver::View2D, &Quilvanix::action_Edit_Round_Corner, "OnRoundCorner()"},
        {Receiver::View2D, &Quilvanix::action_ReflectLR, "OnReflectLr()"},
        {Receiver::View2D, &Quilvanix::action_ReflectUD, "OnReflectUd()"},
        {Receiver::View2D, &Quilvanix::actionTurn_Left_in_45, "OnTurnLeftIn45()"},
        {Receiver::View2D, &Quilvanix::actionTurn_Left_in_90, "OnTurnLeftIn90()"},
        {Receiver::View2D, &Quilvanix::actionTurn_Right_in_45, "OnTurnRightIn45()"},
        {Receiver::View2D, &Quilvanix::actionTurn_Right_in_90, "OnTurnRightIn90()"},
        {Receiver::View2D, &Quilvanix::action_Rotate_XAxis, "OnRotateToXAxis()"},
        {Receiver::View2D, &Quilvanix::action_Rotate_YAxis, "OnRotateToYAxis()"},
        {Receiver::View2D, &Quilvanix::action_Rotate_Parallel, "OnRotateToCustomAxis()"},
        {Receiver::View2D, &Quilvanix::action_LeftAlign, "OnLeftAlign()"},
        {Receiver::View2D, &Quilvanix::action_CenterAlign, "OnCenterAlign()"},
        {Receiver::View2D, &Quilvanix::action_RightAlign, "OnRightAlign()"},
        {Receiver::View2D, &Quilvanix::action_TopAlign, "OnTopAlign()"},
        {Receiver::View2D, &Quilvanix::action_MiddleAlign, "OnMiddleAlign()"},
        {Receiver::View2D, &Quilvanix::action_BottomAlign, "OnBottomAlign()"},
        {Receiver::View2D, &Quilvanix::actionShow_Pattern_Name, "OnShowPatternName()"},
        {Receiver::View2D, &Quilvanix::action_HorizontallyDistribute, "OnHorizontallyDistribute()"},
        {Receiver::View2D, &Quilvanix::action_VerticallyDistribute, "OnVerticallyDistribute()"},
        {Receiver::View2D, &Quilvanix::action_ShowLineLength, "OnShowLineLength()"},
        {Receiver::View2D, &Quilvanix::actionShow_Seam_Line_Length, "OnShowSeamLineLength()"},
        {Receiver::View2D, &Quilvanix::action_ShowMesh, "OnShowMesh()"},
        {Receiver::View2D, &Quilvanix::actionShow_PickedPoint, "OnShowPickedPoint()"},
        {Receiver::View2D, &Quilvanix::action_ActivateSnapping, "OnActivateSnapping()"},
        {Receiver::View2D, &Quilvanix::action_Bring_Forward, "OnBringForward()"},
        {Receiver::View2D, &Quilvanix::action_Bring_To_Front, "OnBringToFront()"},
        {Receiver::View2D, &Quilvanix::action_Send_Backward, "OnSendBackward()"},
        {Receiver::View2D, &Quilvanix::action_Send_To_Back, "OnSendToBack()"},
        {Receiver::View2D, &Quilvanix::actionShow_All_Patterns_in_Window, "OnPatternFitScreen()"},
        {Receiver::View2D, &Quilvanix::actionDelete_Texture, "OnDeleteTexture()"},
        {Receiver::View2D, &Quilvanix::actionDelete_Print_Overlay, "OnDeletePattern()"},
        {Receiver::View2D, &Quilvanix::actionReset_Fabric, "OnResetFabric()"},
        {Receiver::View2D, &Quilvanix::actionAssign_To_New_Fabric, "OnAssignToNewFabric()"},
        {Receiver::View2D, &Quilvanix::action_Flip_Texture_Horizontally, "OnFlipTextureHorizontally()"},
        {Receiver::View2D, &Quilvanix::action_Flip_Texture_Vertically, "OnFlipTextureVertically()"},
        {Receiver::View2D, &Quilvanix::action_ShowPatternTexture, "OnShowPatternTexture()"},
        {Receiver::View2D, &Quilvanix::actionReset_Fabric_Angle, "OnResetFabricAngle()"},
        {Receiver::View2D, &Quilvanix::actionAlign_Grain_X_Axis, "OnAlignGrainXAxis()"},
        {Receiver::View2D, &Quilvanix::actionAlign_Grain_Y_Axis, "OnAlignGrainYAxis()"},
        {Receiver::View2D, &Quilvanix::action_ViewGrid, "OnViewGrid()"},
        {Receiver::View2D, &Quilvanix::action_ActivateGrid, "OnActivateGrid()"},
        {Receiver::View2D, &Quilvanix::actionPattern_Editor_Property, "OnPatterneditorProperty()"},
        {Receiver::View2D, &Quilvanix::action_All_Overlapping_Points, "OnDeleteShotLine()"},
        {Receiver::View2D, &Quilvanix::actionAttach_Start, "OnAttachStartLine()"},
        {Receiver::View2D, &Quilvanix::actionAttach_Center, "OnAttachCenterLine()"},
        {Receiver::View2D, &Quilvanix::actionAttach_End, "OnAttachEndLine()"},
        {Receiver::View2D, &Quilvanix::actionAttach_Point, "OnAttachPoint()"},
    };
    const std::initializer_list<Command> repeatCommands = {
        {Receiver::View2D, &Quilvanix::actionRepeat_Original, "OnRepeatOriginal()"},
        {Receiver::View2D, &Quilvanix::actionRepeat_XAxis, "OnRepeatXAxis()"},
        {Receiver::View2D, &Quilvanix::actionRepeat_YAxis, "OnRepeatYAxis()"},
        {Receiver::View2D, &Quilvanix::actionRepeat_Pattern, "OnRepeatPattern()"},
    };
    const std::initializer_list<Command> perpendicularCommands = {
        {Receiver::View2D, &Quilvanix::action_Add_Internal_Line_as_Angle_X_axis, "OnAddInternalLineAsAngleAxisX()"},
        {Receiver::View2D, &Quilvanix::action_Add_Internal_Line_as_Angle_Y_axis, "OnAddInternalLineAsAngleAxisY()"},
        {Receiver::View2D, &Quilvanix::action_Add_Internal_Line_as_Angle_Local, "OnAddInternalLineAsAngleLocal()"},
    };
    Library* library = Library::GetInstance();
    // The perpendicular line submenu is made later, and only with switch
    // 117 on, so turning it off here needs only the actions deleted.
    const bool perpendicularLines = library->IsPlugInEnabled(117);
    if (!on) {
        // The "UV ToolBar" sits among the 2D pattern tools; the three tool
        // buttons of this group are made after the build and so never exist.
        ClearToolBar(uvToolBar);
        DeleteActions(*this, {&Quilvanix::action_ToolBarSync, &Quilvanix::action_ToolBar2DPatternEdit,
                              &Quilvanix::action_ToolBar2DLineEdit, &Quilvanix::action_ToolBar2DPatternCreate,
                              &Quilvanix::action_ToolBar2DSeam, &Quilvanix::action_ToolBar2DFabric,
                              &Quilvanix::actionShow_Base_Line});
        DeleteFormMenu(menu_2DPattern);
        DeleteFormAction(actionTexture_Snapshot_2D);
        DeleteFormMenu(menu_Materials_Texture);
        DeleteCommandActions(*this, firstCommands);
        DeleteCommandActions(*this, notchCommands);
        DeleteCommandActions(*this, editCommands,
                             {&Quilvanix::actionReset_Fabric_Angle, &Quilvanix::actionAlign_Grain_X_Axis,
                              &Quilvanix::actionAlign_Grain_Y_Axis});
        if (auto* patternWindow = findChild<QDockWidget*>(QStringLiteral("2D Pattern Window")))
            patternWindow->hide();
        DeleteCommandActions(*this, repeatCommands);
        if (!perpendicularLines)
            DeleteCommandActions(*this, perpendicularCommands);
        return;
    }
    CreateToolBarsOfSwitch(16);
    ConnectCommands(*this, firstCommands);
    if (library->IsPlugInEnabled(111))
        ConnectCommands(*this, notchCommands);
    else
        DeleteFormAction(actionNotch);
    ConnectCommands(*this, editCommands);
    ConnectCommands(*this, repeatCommands);
    if (perpendicularLines)
        ConnectCommands(*this, perpendicularCommands);
    else
        DeleteCommandActions(*this, perpendicularCommands);
}

void Quilvanix::BuildTopStitchToolBar(bool on)
{
    // The seam-line stitching tool is not offered in any configuration.
    DeleteFormAction(actionSeamLine_Stitching);
    if (!on) {
        DeleteFormMenu(topStitchLineMenu);
        DeleteFormMenu(topStitchLinesMenu);
        DeleteActions(*this, {&Quilvanix::action_ToolBar2DStitch, &Quilvanix::actionEdit_Stitch,
                              &Quilvanix::actionFree_Stitching, &Quilvanix::actionSegment_Stitching,
                              &Quilvanix::actionShow_Stitch_Lines, &Quilvanix::actionDelete_Stitch_Lines,
                              &Quilvanix::actionDelete_Stitch_Line});
        DeleteFormMenu(menu_Materials_Topstitch);
        return;
    }
    CreateToolBarsOfSwitch(22);
    topStitchLineMenu = CreateGroupMenu();
    topStitchLinesMenu = CreateGroupMenu();
    // The program has no pages "DecorStitchProperty" and "SeamLineStitchProperty".
    ConnectCommands(*this, {
                               {Receiver::View2D, &Quilvanix::actionEdit_Stitch, "OnEditStitch()"},
                               {Receiver::View2D, &Quilvanix::actionFree_Stitching, "OnFreeStitching()"},
                               {Receiver::View2D, &Quilvanix::actionSegment_Stitching, "OnSegmentStitching()"},
                               {Receiver::View2D, &Quilvanix::actionShow_Stitch_Lines, "OnShowStitchLines()"},
                               {Receiver::View2D, &Quilvanix::actionDelete_Stitch_Lines, "OnDeleteStitchLines()"},
                               {Receiver::View2D, &Quilvanix::actionDelete_Stitch_Line, "OnDeleteStitchLine()"},
                           });
    ConnectSignal(topStitchLinesMenu, "aboutToShow()", this, "OnUpdateMenu()");
    ConnectCommands(*this, {
                               {Receiver::View2D, &Quilvanix::actionCreate_Stitch_On_Selected_Shapes,
                                "OnCreateStitchOnSelectedShapes()"},
                           });
}

void Quilvanix::BuildPuckeringToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(puckeringLineMenu);
        DeleteFormMenu(puckeringLinesMenu);
        DeleteActions(*this, {&Quilvanix::action_ToolBar2DPuckering, &Quilvanix::actionEdit_Puckering,
                              &Quilvanix::actionSegment_Puckering, &Quilvanix::actionSeam_Line_Puckering,
                              &Quilvanix::actionShow_2D_Puckerings});
        DeleteFormMenu(menuPuckering);
        return;
    }
    CreateToolBarsOfSwitch(72);
    puckeringLinesMenu = CreateGroupMenu();
    // The program has no pages "OuterPuckeringProperty" and "SeamLinePuckeringProperty".
    puckeringLineMenu = CreateGroupMenu();
    ConnectCommands(*this, {
                               {Receiver::View2D, &Quilvanix::actionEdit_Puckering, "OnEditPuckering()"},
                               {Receiver::View2D, &Quilvanix::actionSegment_Puckering, "OnSegmentPuckering()"},
                               {Receiver::View2D, &Quilvanix::actionSeam_Line_Puckering, "OnSeamLinePuckering()"},
                               {Receiver::View2D, &Quilvanix::actionShow_2D_Puckerings, "OnShowPuckering()"},
                               {Receiver::View2D, &Quilvanix::actionDelete_Puckering_Lines, "OnDeletePuckeringLines()"},
                               {Receiver::View2D, &Quilvanix::actionDelete_Puckering_Line, "OnDeletePuckering()"},
                           });
    ConnectSignal(puckeringLinesMenu, "aboutToShow()", this, "OnUpdateMenu()");
}

void Quilvanix::BuildSketchToolBar(bool on)
{
    if (!on) {
        // The "Comments" dock, its contents and its sketch widget are the
        // layout's; with the switch off they are never made.
        delete sketchActionGroup;
        sketchActionGroup = nullptr;
        DeleteFormMenu(sketchPasteMenu);
        DeleteFormMenu(sketchMenu);
        DeleteFormMenu(sketchLineMenu);
        DeleteFormMenu(sketchPointMenu);
        DeleteActions(*this, {&Quilvanix::action_Add_Annotation, &Quilvanix::action_Add_PatternSymbol,
                              &Quilvanix::action_3D_Show_Memo, &Quilvanix::action_2D_Show_Memo,
                              &Quilvanix::action_ToolBarSketch});
        DeleteFormMenu(menuSketch);
        return;
    }
    // The "Comments" dock has no sketch widget, nor is there a "SketchProperty" page.
    CreateToolBarsOfSwitch(23);
    sketchPasteMenu = CreateGroupMenu();
    sketchMenu = CreateGroupMenu();
    sketchLineMenu = CreateGroupMenu();
    sketchPointMenu = CreateGroupMenu();
    // One pen at a time.
    sketchActionGroup = new QActionGroup(this);
    sketchActionGroup->setExclusive(true);
    for (QAction* pen : {actionFree_Pen, actionPoly_Pen, actionComment, action_SketchEdit}) {
        AddActionToGroup(sketchActionGroup, pen);
        AddActionToToolBar(sketchToolBar, pen);
    }
    ConnectCommands(*this, {
                               {Receiver::View3D, &Quilvanix::actionFree_Pen, "OnFreePen()"},
                               {Receiver::View3D, &Quilvanix::actionPoly_Pen, "OnPolyPen()"},
                               {Receiver::View3D, &Quilvanix::actionComment, "OnComment()"},
                               {Receiver::View3D, &Quilvanix::action_SketchEdit, "OnSketchEdit()"},
                               {Receiver::View3D, &Quilvanix::actionDelete_Sketch, "OnDeleteSketchShape()"},
                               {Receiver::View3D, &Quilvanix::actionDelete_Line_Sketch, "OnDeleteSketchShape()"},
                               {Receiver::View3D, &Quilvanix::actionDelete_Point_Sketch, "OnDeleteSketchShape()"},
                           });
    sketchToolBar->show();
}

void Quilvanix::BuildMeasureToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View3D, &Quilvanix::actionEdit_Measure_Line, "OnMeasureEdit()"},
        {Receiver::View3D, &Quilvanix::actionShow_Measure, "OnMeasureHide()"},
        {Receiver::View3D, &Quilvanix::actionBasic_Tape_Measure, "OnCreateBasicTapeMeasure()"},
        {Receiver::View3D, &Quilvanix::actionSurface_Tape_Measure, "OnCreateSurfaceTapeMeasure()"},
        {Receiver::View3D, &Quilvanix::actionBasic_Circumference_Measure, "OnCreateBasicCircumMeasure()"},
        {Receiver::View3D, &Quilvanix::actionSurface_Circumference_Measure, "OnCreateSurfaceCircumMeasure()"},
        {Receiver::View3D, &Quilvanix::actionBasic_Height_Measure, "OnCreateHeightMeasure()"},
        {Receiver::View3D, &Quilvanix::actionCreate_Tape_Measure, "OnCreateTapeMeasure()"},
        {Receiver::View3D, &Quilvanix::actionCreate_Circumference_Measure, "OnCreateCircumMeasure()"},
    };
    if (!on) {
        DeleteCommandActions(*this, commands);
        return;
    }
    CreateToolBarsOfSwitch(24);
    // The program has no avatar editor dialog whose measurement tree to set up.
    if (const Avatar* avatar = Avatar::GetInstalled())
        SetCheckedWhenDiffers(actionShow_Measure, avatar->IsShowMeasure());
    ConnectCommands(*this, commands);
    // Delete also drops a measure still being drawn; the main window's own
    // delete runs as well.
    ConnectCommands(*this, {{Receiver::View3D, &Quilvanix::actionDelete, "OnCancelGhostMeasure()"}});
}

void Quilvanix::BuildCaptureToolBar(bool on)
{
    if (on)
        CreateToolBarsOfSwitch(26);
    else
        DeleteFormAction(action_ToolBarCapture);
}

void Quilvanix::BuildSublayerToolBar(bool on)
{
    if (!on) {
        DeleteActions(*this, {&Quilvanix::actionSet_Sublayer, &Quilvanix::action_Toolbar2D_SubLayer});
        return;
    }
    CreateToolBarsOfSwitch(29);
    ConnectCommands(*this, {{Receiver::View2D, &Quilvanix::actionSet_Sublayer, "OnSetSubLayer()"}});
}

void Quilvanix::BuildUVEditorToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(uvEditorMenu);
        uvSnapshotButton = nullptr;
        DeleteActions(*this, {&Quilvanix::action_Fit_UV_to_unified, &Quilvanix::action_Set_UV_from_PatternEditor,
                              &Quilvanix::action_Show_Mesh_UVEditor});
        return;
    }
    uvEditorMenu = CreateGroupMenu();
    ConnectSignal(uvEditorMenu, "aboutToShow()", this, "OnUpdateMenu()");
    CreateToolBarsOfSwitch(120);
    if (actionSnap_Shot != nullptr) {
        // The tool bar takes the button, ahead of its right end.
        uvSnapshotButton = new KqToolButton();
        SetDefaultActionWithName(uvSnapshotButton, actionSnap_Shot);
        uvEditorToolBar->InsertWidget(uvSnapshotButton);
    }
    ConnectCommands(*this,
                    {
                        {Receiver::View2D, &Quilvanix::action_Fit_UV_to_unified, "OnFitUVtoUnified()"},
                        {Receiver::View2D, &Quilvanix::action_Set_UV_from_PatternEditor, "OnSetUVFromPatternEditor()"},
                        {Receiver::View2D, &Quilvanix::action_Show_Mesh_UVEditor, "OnChangeRenderingModeOnUVEditor()"},
                        {Receiver::View2D, &Quilvanix::actionSnap_Shot, "OnUVSnapshot()"},
                    });
}

void Quilvanix::BuildUVGuideToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(uvGuideFitMenu);
        DeleteFormMenu(uvGuideLockMenu);
        DeleteFormAction(uvGuideFitAction);
        DeleteFormAction(uvGuideLockAction);
        DeleteActions(*this, {&Quilvanix::actionUV_Toolbar, &Quilvanix::actionShow_UVGuide, &Quilvanix::actionEdit_UV});
        return;
    }
    // Both carry the one object name the 2D window's guide tools look for.
    uvGuideFitAction = new QAction(tr("Fit UV Guide to Selected"), this);
    uvGuideFitAction->setObjectName(QStringLiteral("actionSelectUVGuide"));
    uvGuideLockAction = new QAction(tr("Lock/Unlock UV Guide"), this);
    uvGuideLockAction->setObjectName(QStringLiteral("actionSelectUVGuide"));
    uvGuideFitMenu = CreateGroupMenu();
    AddActionToWidget(uvGuideFitMenu, uvGuideFitAction);
    uvGuideLockMenu = CreateGroupMenu();
    AddActionToWidget(uvGuideLockMenu, uvGuideLockAction);
    CreateToolBarsOfSwitch(121);
    QObject* view2D = Get2DViewWidget() != nullptr ? Get2DViewWidget()->GetScene() : nullptr;
    ConnectCommands(*this, {
                               {Receiver::View2D, &Quilvanix::actionShow_UVGuide, "OnShowUVGuide()"},
                               {Receiver::View2D, &Quilvanix::actionEdit_UV, "OnEditUVGuide()"},
                           });
    ConnectCommand(uvGuideFitAction, view2D, "OnActivateSelectUVGuide()");
    ConnectCommand(uvGuideLockAction, view2D, "OnActivateLockUVGuide()");
}

void Quilvanix::BuildPressToolBar(bool on)
{
    if (!on) {
        DeleteActions(*this, {&Quilvanix::actionPress, &Quilvanix::action_ToolBar3DPress});
        return;
    }
    CreateToolBarsOfSwitch(42);
    ConnectCommands(*this, {{Receiver::View3D, &Quilvanix::actionPress, "OnPress()"}});
}

void Quilvanix::BuildTackToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View3D, &Quilvanix::actionEdit_Basting, "OnEditBasting()"},
        {Receiver::View3D, &Quilvanix::actionTack, "OnTack()"},
        {Receiver::View3D, &Quilvanix::actionTack_on_Avatar, "OnTackOnAvatar()"},
    };
    if (!on) {
        DeleteCommandActions(*this, commands);
        return;
    }
    CreateToolBarsOfSwitch(43);
    ConnectCommands(*this, commands);
}

void Quilvanix::BuildLineTackToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View3D, &Quilvanix::actionEdit_LineTack, "OnEditLineTack()"},
        {Receiver::View3D, &Quilvanix::actionLine_Tack, "OnLineTack()"},
        {Receiver::View3D, &Quilvanix::actionLine_TackonAvatar, "OnLineTackOnAvatar()"},
        {Receiver::View3D, &Quilvanix::action_LineTackFlip, "OnLineTackFlip()"},
    };
    if (!on) {
        DeleteFormAction(action_ToolbarLineTack);
        DeleteCommandActions(*this, commands);
        return;
    }
    CreateToolBarsOfSwitch(115);
    ConnectCommands(*this, commands);
}

void Quilvanix::Build3DBaseLineToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View3D, &Quilvanix::action_Show_BasePolyLine, "OnBasePolylineHide()"},
        {Receiver::View3D, &Quilvanix::actionEdit_Cut_Line_on_Pattern, "OnEditCutLineOnPattern()"},
        {Receiver::View3D, &Quilvanix::actionDraw_Cut_Line_on_Pattern, "OnDrawCutLineOnPattern()"},
        {Receiver::View3D, &Quilvanix::actionEdit_Cut_Line_on_Seam, "OnEditCutLineOnSeam()"},
        {Receiver::View3D, &Quilvanix::actionEdit_Length_3D, "OnEditLength3D()"},
        {Receiver::View3D, &Quilvanix::action3DEditing, "On3DEditing()"},
        {Receiver::View3D, &Quilvanix::actionTrace_CutLine_as_Internal_Shape, "OnTraceCutLineAsInternalShape()"},
        {Receiver::View3D, &Quilvanix::action_Convert_CutLine_to_InternalShape, "OnConvertCutLineToInternalShape()"},
        {Receiver::View3D, &Quilvanix::actionCutPattern3D, "OnCutPattern3D()"},
        {Receiver::View3D, &Quilvanix::actionCutAndSewPattern3D, "OnCutAndSewPattern3D()"},
        {Receiver::View3D, &Quilvanix::actionTrace_CutLine_as_Internal_Shape_RemoveSymmetry,
         "OnTraceCutLineAsInternalShapeAfterRemovingSymmetry()"},
        {Receiver::View3D, &Quilvanix::action_Convert_CutLine_to_InternalShape_RemoveSymmetry,
         "OnConvertCutLineToInternalShapeAfterRemovingSymmetry()"},
        {Receiver::View3D, &Quilvanix::actionCutPatternRemoveSymmetry3D, "OnCutPatternAfterRemovingSymmetry3D()"},
        {Receiver::View3D, &Quilvanix::actionCutAndSewPatternRemoveSymmetry3D,
         "OnCutAndSewPatternAfterRemovingSymmetry3D()"},
        {Receiver::View3D, &Quilvanix::actionShow_CutLine_3D_Pattern, "OnShowCutLine3DPattern()"},
        {Receiver::View2D, &Quilvanix::actionShow_CutLine_2D, "OnShowCutLine2D()"},
        {Receiver::View3D, &Quilvanix::actionAddStraightPointOn3DLine, "OnAddStraightPointOn3DLine()"},
        {Receiver::View3D, &Quilvanix::actionAddCurvePointOn3DLine, "OnAddCurvePointOn3DLine()"},
        {Receiver::View3D, &Quilvanix::actionSetStraightOnFlattening, "OnSetStraightOnFlattening(bool)",
         "toggled(bool)"},
    };
    if (!on) {
        DeleteActions(*this, {&Quilvanix::action_ToolBar3DBaseLine, &Quilvanix::actionEdit_Chalk_Shape,
                              &Quilvanix::actionCreate_Chalk_Shape});
        DeleteCommandActions(*this, commands,
                             {&Quilvanix::actionCutAndSewPatternRemoveSymmetry3D,
                              &Quilvanix::actionAddStraightPointOn3DLine, &Quilvanix::actionAddCurvePointOn3DLine,
                              &Quilvanix::actionSetStraightOnFlattening});
        return;
    }
    CreateToolBarsOfSwitch(50);
    ConnectCommands(*this, commands);
}

void Quilvanix::BuildSeamTapeToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(seamTapeMenu);
        DeleteActions(*this, {&Quilvanix::action_Edit_Seam_Taping, &Quilvanix::action_Delete_Seam_Taping,
                              &Quilvanix::action_ToolBar2D_SeamTaping});
        return;
    }
    CreateToolBarsOfSwitch(51);
    seamTapeMenu = CreateGroupMenu();
    AddActionToWidget(seamTapeMenu, action_Delete_Seam_Taping);
    ConnectCommands(*this, {
                               {Receiver::View2D, &Quilvanix::action_Edit_Seam_Taping, "OnEditSeamTaping()"},
                               {Receiver::View2D, &Quilvanix::action_Delete_Seam_Taping, "OnDeleteSeamTaping()"},
                           });
}

void Quilvanix::BuildAvatarTapeToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View3D, &Quilvanix::action_Show_Avatar_Tape, "OnAvatarTapeHide()"},
        {Receiver::View3D, &Quilvanix::action_Edit_Avatar_Tape, "OnEditAvatarTape()"},
        {Receiver::View3D, &Quilvanix::action_Circum_Avatar_Tape, "OnCircumAvatarTape()"},
        {Receiver::View3D, &Quilvanix::action_Linear_Avatar_Tape, "OnLinearAvatarTape()"},
        {Receiver::View3D, &Quilvanix::action_Update_Avatar_Tape, "OnUpdateAvatarTape()"},
    };
    if (!on) {
        DeleteFormAction(action_ToolBarAvatarTape);
        DeleteCommandActions(*this, commands);
        DeleteFormMenu(menuAvatar_Tape);
        return;
    }
    CreateToolBarsOfSwitch(52);
    if (const Avatar* avatar = Avatar::GetInstalled())
        SetCheckedWhenDiffers(action_Show_Avatar_Tape, avatar->IsShowAvatarTape());
    ConnectCommands(*this, commands);
}

void Quilvanix::BuildFlatteningToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View3D, &Quilvanix::actionEdit_Cut_Line_on_Avatar, "OnEditCutLineOnAvatar()"},
        {Receiver::View3D, &Quilvanix::actionDraw_Cut_Line_on_Avatar, "OnDrawCutLineOnAvatar()"},
        {Receiver::View3D, &Quilvanix::actionFlattening, "OnFlattening()"},
        {Receiver::View3D, &Quilvanix::actionShow_CutLine_3D_Avatar, "OnShowCutLine3DAvatar()"},
    };
    if (!on) {
        DeleteFormAction(action_ToolBar3DFlattening);
        DeleteCommandActions(*this, commands);
        return;
    }
    CreateToolBarsOfSwitch(54);
    ConnectCommands(*this, commands);
}

void Quilvanix::BuildPleatsToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View2D, &Quilvanix::action_Pleats_Fold, "OnPleatsFoid()"},
        {Receiver::View2D, &Quilvanix::action_Pleats_Sewing, "OnPleatsSewing()"},
    };
    if (!on) {
        DeleteFormAction(actionPleats_ToolBar);
        DeleteCommandActions(*this, commands);
        DeleteFormMenu(menuPleats);
        return;
    }
    CreateToolBarsOfSwitch(69);
    ConnectCommands(*this, commands);
}

void Quilvanix::BuildSteamToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View2D, &Quilvanix::actionSteam, "OnSteam()"},
        {Receiver::View2D, &Quilvanix::actionRemove_All_Steam, "OnRemoveAllSteam()"},
        {Receiver::View2D, &Quilvanix::actionRemove_Steam_On_Selected_Pattern, "OnRemoveSteamSelectedPattern()"},
    };
    if (!on) {
        DeleteFormAction(actionSteam_Toolbar);
        DeleteCommandActions(*this, commands);
        return;
    }
    // The program has no steam brush dialog to make before the tool bar.
    CreateToolBarsOfSwitch(73);
    ConnectCommands(*this, commands);
}

void Quilvanix::BuildGarmentResolutionToolBar(bool on)
{
    if (!on) {
        DeleteActions(*this, {&Quilvanix::action_ToolBarResGarment, &Quilvanix::action_HR_Garment_Tool,
                              &Quilvanix::action_LR_Garment_Tool, &Quilvanix::action_CR_Garment_Tool});
        return;
    }
    CreateToolBarsOfSwitch(75);
    ConnectCommands(*this, {
                               {Receiver::MainWindow, &Quilvanix::action_HR_Garment_Tool, "OnClickedResGarmentTool()"},
                               {Receiver::MainWindow, &Quilvanix::action_LR_Garment_Tool, "OnClickedResGarmentTool()"},
                               {Receiver::MainWindow, &Quilvanix::action_CR_Garment_Tool,
                                "OnClickedCustomGarmentTool(bool)", "triggered(bool)"},
                           });
    // The program has no garment resolution data dialog to make here.
}

void Quilvanix::BuildGarmentMeasureToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View3D, &Quilvanix::actionEdit_Garment_Measurement, "OnEditGarmentMeasure()"},
        {Receiver::View3D, &Quilvanix::actionLinear_Distance_Measurement, "OnLinearDistanceMeasure()"},
    };
    if (!on) {
        DeleteCommandActions(*this, commands);
        return;
    }
    CreateToolBarsOfSwitch(84);
    ConnectCommands(*this, commands);
    SetCheckedWhenDiffers(actionShow_Garment_Measurements, false);
}

void Quilvanix::BuildAnnotationToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View2D, &Quilvanix::action_Select_And_Move_Annotation, "OnTransformAnnotation()"},
        {Receiver::View2D, &Quilvanix::action_Add_Annotation, "OnAddAnnotation()"},
        {Receiver::View2D, &Quilvanix::action_Add_PatternSymbol, "OnAddInstructionLine()"},
        {Receiver::View2D, &Quilvanix::actionShow_Annotation, "OnShowAnnotation()"},
        {Receiver::View2D, &Quilvanix::action_Delete_Annotation, "OnDeleteAnnotation()"},
    };
    if (!on) {
        // Deferred: the menu may be the one whose entry runs this build.
        if (menuPattern_Annotation != nullptr)
            menuPattern_Annotation->deleteLater();
        menuPattern_Annotation = nullptr;
        DeleteCommandActions(*this, commands);
        DeleteFormAction(action_Toolbar2D_Annotation);
        return;
    }
    CreateToolBarsOfSwitch(95);
    // The program has no "InstructionLineProperty" page.
    ConnectCommands(*this, commands);
}

void Quilvanix::BuildGradingToolBar(bool on)
{
    const std::initializer_list<Command> commands = {
        {Receiver::View2D, &Quilvanix::action_Edit_Grading, "OnGradingEdit()"},
        {Receiver::View2D, &Quilvanix::action_Show_Grading, "OnGradingView()"},
        {Receiver::View2D, &Quilvanix::action_Remove_Graded_Size, "OnRemoveGradedSize()"},
        {Receiver::View2D, &Quilvanix::action_Flip_Horizontally_For_Grading, "OnFlipHorizontallyForGrading()"},
        {Receiver::View2D, &Quilvanix::action_Flip_Vertically_For_Grading, "OnFlipVerticallyForGrading()"},
        {Receiver::View2D, &Quilvanix::action_Delete_Grading_Rule, "OnDeleteGradingRule()"},
        {Receiver::View2D, &Quilvanix::action_Rename_Grading_Rule, "OnRenameGradingRule()"},
    };
    if (!on) {
        DeleteCommandActions(*this, commands);
        DeleteFormAction(action_Toolbar2D_Grading);
        return;
    }
    CreateToolBarsOfSwitch(103);
    ConnectCommands(*this, commands);
}

void Quilvanix::AddToolBarToMainWindow()
{
    const auto existing = [this](const auto& names) {
        QList<KqToolBar*> row;
        for (const char* name : names)
            if (KqToolBar* toolBar = GetToolBar(QLatin1String(name)))
                row << toolBar;
        return row;
    };
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    settings.beginGroup(QStringLiteral("ToolBar"));
    PlaceToolBarRows(dummyWin1, ReadToolBarEdge(settings, QStringLiteral("3DToolbar_Orientation")), existing(k3DRow1),
                     existing(k3DRow2));
    PlaceToolBarRows(dummyWin2, ReadToolBarEdge(settings, QStringLiteral("2DToolbar_Orientation")), existing(k2DRow1),
                     existing(k2DRow2));
    settings.setValue(QStringLiteral("Changed"), false);
    settings.endGroup();
    settings.endGroup();
}

} // namespace Quilvane
