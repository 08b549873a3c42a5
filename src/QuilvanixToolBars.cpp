/*
 * Builds the main window's optional tool bars in groups, each behind a numbered feature switch. A
 * static table of records describes the bars. BuildToolBarGroup reads the switch: when it is on,
 * the group's builder creates the bars from the table and wires the menus and commands the group
 * has; when it is off, the bars are deleted first and the builder then removes form actions and
 * menus. The bars live in window members reached through member pointers, where null means not
 * built. AddToolBarToMainWindow places whatever bars exist at that moment, so it belongs after the
 * builds.
 */
#include <algorithm>
#include <initializer_list>

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QMenu>
#include <QSettings>
#include <QVariant>
#include <QWidget>

#include "CommandSlot.h"
#include "DummyMainFrame.h"
#include "FormActionHelpers.h"
#include "KqWidget/KqToolBar.h"
#include "KqWidget/KqToolButton.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "QuilvanixCommandTable.h"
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

    // Several records may share a number: switch 30 makes five tool bars, 16 makes three and 15
    // makes two. CreateToolBarsOfSwitch and ClearToolBarsOfSwitch treat all records of one number
    // together.
    int switchNumber;
    // GetToolBar compares this exactly, case included, and the placement rows below repeat it.
    // "Zipper Toolbar" and "Zipper ToolBar" are therefore two different names, and a bar renamed
    // here but not in its row is built and then left out of the placement.
    const char* objectName;
    // Held as source text. QT_TR_NOOP in the table only marks the literal for the translation
    // tools; the lookup itself happens when the bar is created.
    const char* title;
    Host host;
    QList<int> modes;
    // A pointer to member rather than to an object, so one static table serves whichever window
    // reads it. this->*record.member is that window's own pointer, and it has to be null while the
    // bar does not exist.
    KqToolBar* Quilvanix::*member;
    // Null: no check action.
    QAction* Quilvanix::*checkAction;
    // The last two fields have defaults, so a record may leave them out. Just the garment
    // resolution record sets them.
    Title titleKind = Title::Translated;
    Check checkSignal = Check::Toggled;
};

namespace {

using FormAction = QAction* Quilvanix::*;

using Command = QuilvanixCommandTable::ToolBarLine;
using ToolBarCommands = std::vector<Command>;
using ToolBarGroup = QuilvanixCommandTable::ToolBarGroup;

// The receiver is looked up when a command is connected, not when it fires. The view widgets and
// their scenes therefore have to exist before a group is built; without the view widget the result
// is null.
QObject* ReceiverOf(Quilvanix& window, CommandReceiver receiver)
{
    switch (receiver) {
    case CommandReceiver::MainWindow: return &window;
    case CommandReceiver::View3D:
        return window.Get3DViewWidget() != nullptr ? window.Get3DViewWidget()->GetScene() : nullptr;
    case CommandReceiver::View2D:
        return window.Get2DViewWidget() != nullptr ? window.Get2DViewWidget()->GetScene() : nullptr;
    // A tool bar is reached by its name, not through a command.
    case CommandReceiver::ToolBar: return nullptr;
    }
    // The cases above all return, so only a value without a case gets here. Without this line such
    // a value would run off the end of a function that must return something.
    return nullptr;
}

// Goes through the lines in their stored order with one connect call per line, so an action named
// on two lines gets two calls, each with its own signal, receiver and slot. Builders that preset a
// check mark from stored state do so before calling this.
void ConnectCommands(Quilvanix& window, const ToolBarCommands& commands)
{
    for (const Command& command : commands)
        ConnectCommandSlot(window.*command.action, command.signal, ReceiverOf(window, command.slot.receiver),
                           command.slot);
}

// The list holds pointers to members, so window.*action denotes the window's own member. A list of
// QAction* values would hold copies of the pointers instead.
void DeleteActions(Quilvanix& window, std::initializer_list<FormAction> actions)
{
    for (FormAction action : actions)
        DeleteFormAction(window.*action);
}

// The actions of the commands, except those listed as kept.
void DeleteCommandActions(Quilvanix& window, const ToolBarCommands& commands,
                          std::initializer_list<FormAction> kept = {})
{
    // Kept actions are matched as pointers to members, so the test asks which member a line names
    // and does not depend on whether that action still exists.
    for (const Command& command : commands)
        if (std::find(kept.begin(), kept.end(), command.action) == kept.end())
            DeleteFormAction(window.*command.action);
}

// Entries are added in list order. A widget does not own the actions added to it, so one action
// can stand in several menus, as actionFreeze_Only_Pattern does in the piping, zipper and binding
// menus.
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

// Takes the member by reference to empty it, because GetToolBar and GetToolBars read null as "not
// built"; a stale pointer would be handed out after the delete. Deleting null does nothing, so a
// bar that was never made may be passed too. Destroying the bar also ends its signal connections
// and takes it out of its parent.
void ClearToolBar(KqToolBar*& toolBar)
{
    delete toolBar;
    toolBar = nullptr;
}

// Placement rows of the two host windows, by object name, in placement
// order.
const char* const k3DRow1[] = {"Simulation ToolBar", "Pattern Select ToolBar", "Tack Toolbar",   "Line Tack Toolbar",
                               "Cloth ToolBar",      "Avatar Tape ToolBar",    "Measure ToolBar"};
// These arrays alone decide the placement; the record's host is not consulted there. A new tool
// bar therefore has to be named in a row of the window its record gives as host. The order within
// a row is the order in which the bars are added.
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
    // A missing key yields 4, the value of Qt::TopToolBarArea. A stored 8 passes the test and
    // gives the bottom edge. A stored 3 converts but is left and right combined (1 + 2), so it
    // ends at the top edge, as does text such as "abc", for which ok becomes false.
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
    // Without a host window there is nothing to place into, and the tool bars stay as they were
    // created.
    if (host == nullptr)
        return;
    const bool row1First = edge == Qt::TopToolBarArea || edge == Qt::LeftToolBarArea;
    for (KqToolBar* toolBar : row1First ? row1 : row2)
        host->addToolBar(edge, toolBar);
    // Starts a new line in the same area. Without the break the second loop would carry on along
    // the first line and the two rows would run into one.
    host->addToolBarBreak(edge);
    for (KqToolBar* toolBar : row1First ? row2 : row1)
        host->addToolBar(edge, toolBar);
}

} // namespace

// The table is filled once, on the first call, and then shared. It holds numbers, texts and member
// pointers but no widgets, so it never goes stale when bars come and go. A new bar needs a record
// here and its name in a placement row; a new switch number also needs a case and a builder in
// BuildToolBarGroup.
const QList<Quilvanix::ToolBarRecord>& Quilvanix::GetToolBarRecords()
{
    using Host = ToolBarRecord::Host;
    using Title = ToolBarRecord::Title;
    using Check = ToolBarRecord::Check;
    // The braces select the initializer-list constructor, so Modes(6) is a list with the single
    // value 6, not a list of six entries, and Modes(1, 4, 6) holds those three values.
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

// Walks the whole table and makes a bar for each record with this number. For switch 30 that is
// four bars in the 3D window and the block bar in the 2D window. A number without a record makes
// nothing and leaves the members untouched.
void Quilvanix::CreateToolBarsOfSwitch(int switchNumber)
{
    for (const ToolBarRecord& record : GetToolBarRecords()) {
        if (record.switchNumber != switchNumber)
            continue;
        DummyMainFrame* host = record.host == ToolBarRecord::Host::Window3D ? dummyWin1 : dummyWin2;
        // The translation is looked up here, in the language active during the build, since the
        // table keeps only the source text.
        const QString title =
            record.titleKind == ToolBarRecord::Title::Translated ? tr(record.title) : QString::fromLatin1(record.title);
        // Without its host (a window built only in part) the main window
        // owns it, so that it is not lost.
        auto* toolBar = new KqToolBar(title, host != nullptr ? static_cast<QWidget*>(host) : this, this, record.modes);
        toolBar->setObjectName(QString::fromLatin1(record.objectName));
        // Set before this method returns, so a builder can use the member right after the call.
        // BuildSketchToolBar and BuildUVEditorToolBar rely on this and would meet a null pointer
        // if their record were taken out of the table.
        this->*record.member = toolBar;
        QAction* check = record.checkAction != nullptr ? this->*record.checkAction : nullptr;
        // Null in two cases: the record names no check action, as with the capture and UV editor
        // bars, or the window's own action pointer is null. The bar is still made, but no action
        // is connected to show or hide it. Where a connection is made it carries later signals
        // only; the action's present check mark is not applied to the new bar.
        if (check == nullptr)
            continue;
        // By signature, as the window's connection table names it, so that
        // the table finds this connection and keeps it single.
        ConnectSignalSlot(check,
                          record.checkSignal == ToolBarRecord::Check::Triggered ? "triggered(bool)" : "toggled(bool)",
                          toolBar, QUILVANIX_COMMAND_SLOT(QWidget, setVisible, (bool)));
    }
}

// Each call makes a new, empty menu owned by the main window. The caller has to store it in the
// group's member, since that is how the switched-off path finds the menu to delete it.
QMenu* Quilvanix::CreateGroupMenu()
{
    return new QMenu(this);
}

// Null means either that no record has this name or that its bar is not built; callers cannot tell
// the two apart. The search uses the names in the table, not the current objectName() of the
// widgets.
KqToolBar* Quilvanix::GetToolBar(const QString& objectName) const
{
    for (const ToolBarRecord& record : GetToolBarRecords())
        if (objectName == QLatin1String(record.objectName))
            return this->*record.member;
    return nullptr;
}

// Lists the existing bars in table order and leaves out those not built. The list holds plain
// pointers, so it should not be kept across a BuildToolBarGroup call, which may delete some of the
// bars.
QList<KqToolBar*> Quilvanix::GetToolBars() const
{
    QList<KqToolBar*> toolBars;
    for (const ToolBarRecord& record : GetToolBarRecords())
        if (KqToolBar* toolBar = this->*record.member)
            toolBars << toolBar;
    return toolBars;
}

// Removes the bars only. The group's menus and form actions are left to its builder, which
// BuildToolBarGroup calls next with false.
void Quilvanix::ClearToolBarsOfSwitch(int switchNumber)
{
    for (const ToolBarRecord& record : GetToolBarRecords())
        if (record.switchNumber == switchNumber)
            ClearToolBar(this->*record.member);
}

// The entry point for one group. The builders do not delete their own bars when given false, so
// they need the clearing done here first. With switch 30 off, for example, five bars are deleted,
// and BuildBasic3DToolBars(false) then deletes the five check actions that showed and hid them.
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
    // A number without a group builds nothing. Switches 111 and 117 have no case of their own,
    // because Build2DPatternToolBars reads them while it builds group 16.
    default: break;
    }
}

void Quilvanix::BuildBasic3DToolBars(bool on)
{
    if (on) {
        CreateToolBarsOfSwitch(30);
        return;
    }
    // These are the check actions of the five records of switch 30. The block action is among them
    // although its bar belongs to the 2D window, because the group follows the switch and not the
    // host.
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
    // The entries fall into three parts: editing the piping, general pattern actions, and showing
    // or hiding. The four pattern actions are not the piping's own, so the list of deletions above
    // does not name them.
    pipingMenu = CreateGroupMenu();
    AddActionsToMenu(pipingMenu, {action_DeletePiping, action_RefreshPiping});
    AddSeparatorToMenu(pipingMenu);
    AddActionsToMenu(pipingMenu, {actionActivate_Pattern_with_Seam_Lines, actionFreeze_Only_Pattern,
                                  action_Quadrangulate_Selected, action_Triangulate_Selected});
    AddSeparatorToMenu(pipingMenu);
    AddActionsToMenu(pipingMenu, {action_HidePiping, action_ShowAll3DPipings});
    // Brings the mark in line with the stored display state. This comes before ConnectCommands so
    // that the slots connected by the next line are not run by this change.
    SetCheckedWhenDiffers(action_ShowAllPiping, Library::GetInstance()->GetClothDisplayState().ShowPiping);
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Piping));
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
    // The menu has to exist before its one entry can be added. It is stored in buttonUnlockMenu,
    // through which the switched-off path deletes it.
    buttonUnlockMenu = CreateGroupMenu();
    AddActionToWidget(buttonUnlockMenu, actionButton_Unlock);
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Button));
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
    // The two pattern actions in the middle also stand in the piping and binding menus, so they
    // must not be deleted with the zipper's own entries when switch 87 is off.
    AddActionsToMenu(zipperMenu, {action_DeleteZipper, action_ReverseZipupDirectionZipper, action_FlipNormalZipper,
                                  actionActivate_Pattern_with_Seam_Lines, actionFreeze_Only_Pattern,
                                  action_Reset_Slider_Arrangement, action_ShowZipperSlider});
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Zipper));
}

void Quilvanix::BuildBindingToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(bindingMenu);
        // BuildPipingToolBar deletes this action as well, so either switch, 39 or 119, being off
        // is enough to remove it.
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
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Binding));
}

void Quilvanix::Build3DFabricToolBar(bool on)
{
    // This group consists of the bar and its check action; there are no command lines to connect
    // or delete.
    if (on)
        CreateToolBarsOfSwitch(33);
    else
        DeleteFormAction(action_ToolBar3DFabric);
}

// Group 16 takes its commands from five line groups. With the switch on, the first, edit and
// repeat lines are connected in any case, the notch lines only with switch 111 on and the
// perpendicular lines only with switch 117 on. With the switch off their actions are deleted,
// apart from the exceptions made below.
void Quilvanix::Build2DPatternToolBars(bool on)
{
    const ToolBarCommands& firstCommands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::PatternEditFirst);
    const ToolBarCommands& notchCommands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::PatternEditNotch);
    const ToolBarCommands& editCommands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::PatternEdit);
    const ToolBarCommands& repeatCommands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::PatternEditRepeat);
    const ToolBarCommands& perpendicularCommands =
        QuilvanixCommandTable::ToolBarLines(ToolBarGroup::PatternEditPerpendicular);
    Library* library = Library::GetInstance();
    // The perpendicular line submenu is made later, and only with switch
    // 117 on, so turning it off here needs only the actions deleted.
    const bool perpendicularLines = library->IsPlugInEnabled(117);
    // The record of uvToolBar is under switch 121, so ClearToolBarsOfSwitch(16) does not reach it.
    // That is why this path clears it by its member.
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
        // The three fabric angle and grain actions outlast the group: they stay on the form while
        // the other actions of the edit lines are deleted.
        DeleteCommandActions(*this, editCommands,
                             {&Quilvanix::actionReset_Fabric_Angle, &Quilvanix::actionAlign_Grain_X_Axis,
                              &Quilvanix::actionAlign_Grain_Y_Axis});
        // findChild searches the whole tree below the main window by object name and gives null
        // when there is no such dock. The dock is hidden rather than deleted, so it still exists
        // for code that looks it up.
        if (auto* patternWindow = findChild<QDockWidget*>(QStringLiteral("2D Pattern Window")))
            patternWindow->hide();
        DeleteCommandActions(*this, repeatCommands);
        // The life of these actions follows switch 117 alone. With 117 on they stay even though
        // group 16 is off; with 117 off they are deleted here or at the end of the method.
        if (!perpendicularLines)
            DeleteCommandActions(*this, perpendicularCommands);
        return;
    }
    CreateToolBarsOfSwitch(16);
    ConnectCommands(*this, firstCommands);
    // With just switch 111 off, actionNotch is the one action deleted. With the whole group off,
    // the path above deletes the actions of all the notch lines.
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
    // Both menus start empty and have to exist before the connection below. aboutToShow() is sent
    // just before a menu opens, so OnUpdateMenu runs anew at each opening of topStitchLinesMenu;
    // topStitchLineMenu gets no such connection here.
    topStitchLineMenu = CreateGroupMenu();
    topStitchLinesMenu = CreateGroupMenu();
    // The program has no pages "DecorStitchProperty" and "SeamLineStitchProperty".
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::TopStitch));
    ConnectSignalSlot(topStitchLinesMenu, "aboutToShow()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ()));
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::TopStitchOnShapes));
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
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Puckering));
    // As with the topstitch menus, only the menu for several lines is connected to OnUpdateMenu
    // before it opens; puckeringLineMenu is not.
    ConnectSignalSlot(puckeringLinesMenu, "aboutToShow()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ()));
}

void Quilvanix::BuildSketchToolBar(bool on)
{
    if (!on) {
        // The "Comments" dock, its contents and its sketch widget are the
        // layout's; with the switch off they are never made.
        delete sketchActionGroup;
        // Deleting the group only releases the pens from it, because a QActionGroup does not own
        // actions created elsewhere. The pointer is cleared so that a repeated switched-off build
        // deletes null instead of a dead object.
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
    // The order of this list is the order of the pens in the bar. sketchToolBar is set by
    // CreateToolBarsOfSwitch(23), so that call has to stay ahead of this loop.
    for (QAction* pen : {actionFree_Pen, actionPoly_Pen, actionComment, action_SketchEdit}) {
        AddActionToGroup(sketchActionGroup, pen);
        AddActionToToolBar(sketchToolBar, pen);
    }
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Sketch));
    // The bar is shown directly, because the connection from action_ToolBarSketch passes on later
    // changes only and says nothing about the mark the action has now.
    sketchToolBar->show();
}

void Quilvanix::BuildMeasureToolBar(bool on)
{
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Measure);
    if (!on) {
        // Only the actions of the Measure lines go. The MeasureDelete lines are left out, since
        // the delete action they connect also serves the main window's own delete.
        DeleteCommandActions(*this, commands);
        return;
    }
    CreateToolBarsOfSwitch(24);
    // The program has no avatar editor dialog whose measurement tree to set up.
    if (const Avatar* avatar = Avatar::GetInstalled())
        SetCheckedWhenDiffers(actionShow_Measure, avatar->IsShowMeasure());
    // Runs after the check mark was set from the avatar, so that setting it does not run the slots
    // connected here. With no avatar installed the mark stays as it was.
    ConnectCommands(*this, commands);
    // Delete also drops a measure still being drawn; the main window's own
    // delete runs as well.
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::MeasureDelete));
}

void Quilvanix::BuildCaptureToolBar(bool on)
{
    // The table gives the capture bar no check action, so creating it makes no connection to show
    // or hide it.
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
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Sublayer));
}

void Quilvanix::BuildUVEditorToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(uvEditorMenu);
        // The button was handed to the tool bar, and BuildToolBarGroup has already deleted that
        // bar by now. Only the pointer is left to clear; deleting the button here would free it a
        // second time.
        uvSnapshotButton = nullptr;
        DeleteActions(*this, {&Quilvanix::action_Fit_UV_to_unified, &Quilvanix::action_Set_UV_from_PatternEditor,
                              &Quilvanix::action_Show_Mesh_UVEditor});
        return;
    }
    uvEditorMenu = CreateGroupMenu();
    ConnectSignalSlot(uvEditorMenu, "aboutToShow()", this, QUILVANIX_COMMAND_SLOT(Quilvanix, OnUpdateMenu, ()));
    CreateToolBarsOfSwitch(120);
    // Without the snapshot action the bar is still built, just without this button. The bar has to
    // exist first, because InsertWidget is called on it.
    if (actionSnap_Shot != nullptr) {
        // The tool bar takes the button, ahead of its right end.
        uvSnapshotButton = new KqToolButton();
        SetDefaultActionWithName(uvSnapshotButton, actionSnap_Shot);
        uvEditorToolBar->InsertWidget(uvSnapshotButton);
    }
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::UVEditor));
}

void Quilvanix::BuildUVGuideToolBar(bool on)
{
    if (!on) {
        DeleteFormMenu(uvGuideFitMenu);
        DeleteFormMenu(uvGuideLockMenu);
        // The menus that show these two actions are deleted first, then the actions themselves,
        // which this builder created and therefore has to remove.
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
    // Looked up once for the two actions created above, which are connected by hand instead of
    // through command lines. It is the same object ReceiverOf returns for View2D, and null when
    // there is no 2D view widget.
    QObject* view2D = Get2DViewWidget() != nullptr ? Get2DViewWidget()->GetScene() : nullptr;
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::UVGuide));
    ConnectCommandSlot(uvGuideFitAction, "triggered()", view2D,
                       WaitingCommandSlot(CommandReceiver::View2D, "OnActivateSelectUVGuide()"));
    ConnectCommandSlot(uvGuideLockAction, "triggered()", view2D,
                       WaitingCommandSlot(CommandReceiver::View2D, "OnActivateLockUVGuide()"));
}

void Quilvanix::BuildPressToolBar(bool on)
{
    if (!on) {
        DeleteActions(*this, {&Quilvanix::actionPress, &Quilvanix::action_ToolBar3DPress});
        return;
    }
    CreateToolBarsOfSwitch(42);
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Press));
}

void Quilvanix::BuildTackToolBar(bool on)
{
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Tack);
    if (!on) {
        // The off path removes whatever actions the tack lines name, so adding a line to that
        // command group also adds its action to this deletion.
        DeleteCommandActions(*this, commands);
        return;
    }
    CreateToolBarsOfSwitch(43);
    ConnectCommands(*this, commands);
}

void Quilvanix::BuildLineTackToolBar(bool on)
{
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::LineTack);
    if (!on) {
        // The check action is wired to the bar through the table and not through a command line,
        // so it is deleted by name. The avatar tape, flattening, pleats, steam, annotation and
        // grading builders do the same.
        DeleteFormAction(action_ToolbarLineTack);
        DeleteCommandActions(*this, commands);
        return;
    }
    CreateToolBarsOfSwitch(115);
    ConnectCommands(*this, commands);
}

void Quilvanix::Build3DBaseLineToolBar(bool on)
{
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::BaseLine3D);
    if (!on) {
        DeleteActions(*this, {&Quilvanix::action_ToolBar3DBaseLine, &Quilvanix::actionEdit_Chalk_Shape,
                              &Quilvanix::actionCreate_Chalk_Shape});
        // The four listed actions survive the switch even where a command line names them. The
        // rest of the group's actions are deleted.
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
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::SeamTape));
}

void Quilvanix::BuildAvatarTapeToolBar(bool on)
{
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::AvatarTape);
    if (!on) {
        DeleteFormAction(action_ToolBarAvatarTape);
        DeleteCommandActions(*this, commands);
        DeleteFormMenu(menuAvatar_Tape);
        return;
    }
    CreateToolBarsOfSwitch(52);
    // The mark follows the installed avatar and is set before the command lines are connected, so
    // their slots do not run for it. Without an avatar the mark is left alone.
    if (const Avatar* avatar = Avatar::GetInstalled())
        SetCheckedWhenDiffers(action_Show_Avatar_Tape, avatar->IsShowAvatarTape());
    ConnectCommands(*this, commands);
}

void Quilvanix::BuildFlatteningToolBar(bool on)
{
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Flattening);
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
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Pleats);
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
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Steam);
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
    // This is the one bar connected through triggered(bool): a click on action_ToolBarResGarment
    // shows or hides it, while a setChecked call from code changes the mark and leaves the bar as
    // it is.
    CreateToolBarsOfSwitch(75);
    ConnectCommands(*this, QuilvanixCommandTable::ToolBarLines(ToolBarGroup::GarmentResolution));
    // The program has no garment resolution data dialog to make here.
}

void Quilvanix::BuildGarmentMeasureToolBar(bool on)
{
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::GarmentMeasure);
    if (!on) {
        DeleteCommandActions(*this, commands);
        return;
    }
    CreateToolBarsOfSwitch(84);
    ConnectCommands(*this, commands);
    // Unlike the marks set in the measure and avatar tape builders, this one is cleared after the
    // commands are connected. If the action was checked, a slot connected to its toggled signal
    // therefore runs and learns that the display is off.
    SetCheckedWhenDiffers(actionShow_Garment_Measurements, false);
}

void Quilvanix::BuildAnnotationToolBar(bool on)
{
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Annotation);
    if (!on) {
        // Deferred: the menu may be the one whose entry runs this build.
        if (menuPattern_Annotation != nullptr)
            menuPattern_Annotation->deleteLater();
        // deleteLater() destroys the menu only once control is back in the event loop, so code
        // still running inside the menu can finish. Until then the member must already be null, so
        // that nothing reaches the menu through it.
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
    const ToolBarCommands& commands = QuilvanixCommandTable::ToolBarLines(ToolBarGroup::Grading);
    if (!on) {
        // As in the other builders of this form, the actions are taken from the command lines, so
        // the list of what to delete cannot drift from the list of what gets connected.
        DeleteCommandActions(*this, commands);
        DeleteFormAction(action_Toolbar2D_Grading);
        return;
    }
    CreateToolBarsOfSwitch(103);
    ConnectCommands(*this, commands);
}

// Places the bars of both windows from what is built at the time of the call; a bar created later
// is not placed by it. The edge is read separately for each window, so the 3D bars can sit at the
// left while the 2D bars sit at the top.
void Quilvanix::AddToolBarToMainWindow()
{
    // Taking the array by reference keeps its size, which the range-based for needs; passed by
    // value it would decay to a pointer. Names whose bar is not built are dropped, so a row can
    // come out shorter than its array, or empty.
    const auto existing = [this](const auto& names) {
        QList<KqToolBar*> row;
        for (const char* name : names)
            if (KqToolBar* toolBar = GetToolBar(QLatin1String(name)))
                row << toolBar;
        return row;
    };
    // The two nested groups make the full keys "preference/ToolBar/3DToolbar_Orientation" and
    // "preference/ToolBar/2DToolbar_Orientation". Each beginGroup needs its own endGroup below.
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference"));
    settings.beginGroup(QStringLiteral("ToolBar"));
    PlaceToolBarRows(dummyWin1, ReadToolBarEdge(settings, QStringLiteral("3DToolbar_Orientation")), existing(k3DRow1),
                     existing(k3DRow2));
    PlaceToolBarRows(dummyWin2, ReadToolBarEdge(settings, QStringLiteral("2DToolbar_Orientation")), existing(k2DRow1),
                     existing(k2DRow2));
    // Written only after both windows have been placed from the stored edges, so the flag goes
    // back to false once those edges are in use.
    settings.setValue(QStringLiteral("Changed"), false);
    settings.endGroup();
    settings.endGroup();
}

} // namespace Quilvane
