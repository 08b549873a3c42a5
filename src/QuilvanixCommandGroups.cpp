#include <initializer_list>

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "CommandSlot.h"
#include "FormActionHelpers.h"
#include "QtView2D.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "QuilvanixCommandRow.h"
#include "QuilvanixCommandTable.h"
#include "Source/Common/GoZAppsFolder.h"
#include "Source/GuiBase/PatternWindowSnappingBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

namespace {

using TableLine = QuilvanixCommandTable::Line;

void DeleteActions(std::initializer_list<QAction**> actions)
{
    for (QAction** action : actions)
        DeleteFormAction(*action);
}

void SetChecked(std::initializer_list<QAction*> actions, bool checked)
{
    for (QAction* action : actions) {
        if (action != nullptr)
            action->setChecked(checked);
    }
}

QObject* ReceiverOf(const Quilvanix& window, CommandReceiver receiver)
{
    switch (receiver) {
    case CommandReceiver::MainWindow: return const_cast<Quilvanix*>(&window);
    case CommandReceiver::View2D:
        return window.Get2DViewWidget() != nullptr ? window.Get2DViewWidget()->GetScene() : nullptr;
    case CommandReceiver::View3D:
        return window.Get3DViewWidget() != nullptr ? window.Get3DViewWidget()->GetScene() : nullptr;
    // A tool bar is reached by its name, not through a command.
    case CommandReceiver::ToolBar: return nullptr;
    }
    return nullptr;
}

bool IsSwitchOn(int number)
{
    return Library::GetInstance()->IsPlugInEnabled(number);
}

// An action of the one-to-one screen: one picture for each icon mode and
// state, the "on" pictures of the active and selected modes highlighted.
QAction* CreateOneOnOneAction(QObject* parent, const QString& name, const QString& baseName)
{
    auto* action = new QAction(parent);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setEnabled(true);
    const QString folder = QStringLiteral(":/Quilvanix/Resources/IconIn3D/");
    const QString none = folder + baseName + QStringLiteral("_None.svg");
    const QString over = folder + baseName + QStringLiteral("_Over.svg");
    QIcon icon;
    icon.addFile(none, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(none, QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(over, QSize(), QIcon::Active, QIcon::Off);
    icon.addFile(over, QSize(), QIcon::Active, QIcon::On);
    icon.addFile(none, QSize(), QIcon::Selected, QIcon::Off);
    icon.addFile(over, QSize(), QIcon::Selected, QIcon::On);
    action->setIcon(icon);
    return action;
}

} // namespace

void Quilvanix::BuildCommandGroup(int switchNumber)
{
    // A switch's own row comes before the rows beside it, which are numbered
    // above it.
    for (const CommandRowSwitches& entry : kCommandRowSwitches) {
        if (entry.first != switchNumber && entry.second != switchNumber)
            continue;
        const int row = static_cast<int>(entry.row);
        if (builtCommandRows.contains(row))
            continue;
        BuildCommandRow(entry.row, IsSwitchOn(entry.first) && IsSwitchOn(entry.second));
        builtCommandRows.append(row);
    }
}

void Quilvanix::BuildCommandRow(CommandRow row, bool on)
{
    ApplyCommandRowExtras(row, on);
    for (const TableLine& line : QuilvanixCommandTable::Lines()) {
        if (line.row != row)
            continue;
        QAction*& action = this->*line.action;
        if (!on) {
            DeleteFormAction(action);
            continue;
        }
        if (line.condition == QuilvanixCommandTable::Condition::GoZInstalled && !IsGoZInstalled())
            continue;
        if (line.shortcut == QuilvanixCommandTable::Shortcut::DeleteOrBackspace && action != nullptr)
            action->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
        ConnectCommandSlot(action, line.signal, ReceiverOf(*this, line.slot.receiver), line.slot);
    }
}

void Quilvanix::ApplyCommandRowExtras(CommandRow row, bool on)
{
    switch (row) {
    // --- Editing and selection ---
    case CommandRow::Editing:
        if (!on) {
            DeleteFormAction(actionLasso_Cut);
            DeleteFormMenu(menu_Edit);
        }
        break;
    case CommandRow::LinkedEditing:
        if (!on)
            DeleteActions({&action_RemoveInstanceThisOnly, &action_RemoveAllInstances, &action_RemoveSymmetry});
        break;
    case CommandRow::WindowSwitching:
        if (on) {
            // Goes even though the 2D pattern tool bar connected it.
            DeleteFormAction(action_TransformShape);
            if (action_Delete_SeamLine != nullptr)
                action_Delete_SeamLine->setShortcut(QKeySequence(QKeySequence::Delete));
        }
        break;
    case CommandRow::Tracing: traceMenu2D = on ? new QMenu(this) : nullptr; break;
    case CommandRow::OuterSeamAllowance:
        // The "OuterSeamAllowanceProperty" page is the layout's.
        if (!on)
            DeleteFormAction(actionOuter_Seam_Allowance_Toolbar);
        break;
    case CommandRow::TopStitchStyles:
        // Waits for the topstitch style list, which goes into the layout of
        // the object browser's "tabTopStitchStyle" page.
        break;
    case CommandRow::PuckeringStyles:
        // Waits for the puckering style list, which goes into the layout of
        // the object browser's "tabPuckeringStyle" page.
        break;
    case CommandRow::Measure2D:
        // Waits for the pattern editor's show-2D-measure flag, set here when
        // the 2D view and its pattern editor exist.
        break;
    case CommandRow::SmartGuide:
        if (on)
            PatternWindowSnappingBase::SetSmartGuideSnappingOn(true);
        break;

    // --- File exchange, printing and capture ---
    case CommandRow::SansarExport:
        // The product offers no import of that format, only the export.
        DeleteActions({&action_Import_Sansar, &action_Import_Add_Sansar, &action_Import_Sansar_Sim,
                       &action_Import_Add_Sansar_Sim});
        break;
    case CommandRow::Rendering:
        if (!on) {
            DeleteFormAction(action_Render);
            DeleteFormMenu(menuRender);
        }
        break;
    case CommandRow::DxfImport:
        // Runs before the annotation group, which then finds its show action
        // gone.
        if (!on)
            DeleteActions({&actionShow_Annotation, &action_Import_Update_DXF});
        break;
    case CommandRow::MyuImport:
        if (on)
            DeleteFormAction(action_Import_Add_MYU);
        else
            DeleteActions({&action_Import_Update_MYU, &action_Import_Add_MYU, &action_Import_2DCAD_Menu,
                           &action_Impport_ADD_2DCAD_Menu, &action_Import_Update_2D_CAD_Menu});
        break;
    case CommandRow::VideoCapture:
        if (on) {
            CreateVideoCaptureDialogs();
            // The capture panel records turntable and animation takes only.
            DeleteFormAction(actionFree_View_Video_Capture);
        } else {
            // Switched off: no capture panel is made, so its commands go.
            DeleteFormMenu(menuVideo_Capture);
            DeleteActions(
                {&actionTurntable_Video_Capture, &actionFree_View_Video_Capture, &actionAnimation_Video_Capture});
        }
        break;
    case CommandRow::PatternSnapshot:
        // Waits for the 2D snapshot dialog (kind 0), made here when on.
        break;
    case CommandRow::SecondPatternSnapshot:
        // Waits for the second 2D snapshot dialog (kind 1), made here when on.
        break;

    // --- Animation, display and dialogs ---
    case CommandRow::AvatarSizing:
        // Waits for the avatar sizing loader, made here when on.
        if (!on)
            DeleteFormAction(actionAvatar_Sizing_Controller);
        break;
    case CommandRow::Animation:
        // The "Animation Editor" dock is the layout's; the editor it holds
        // connects actionGo_to_Start and actionGo_to_End to itself.
        if (!on) {
            DeleteActions({&actionGo_to_Start, &actionGo_to_End, &action_QuarterTime, &action_harfTime,
                           &action_normalTime, &action_2Times, &action_4Times, &action_8Times});
            DeleteFormMenu(menuPlay_Speed);
            DeleteFormMenu(menuAnimation);
            DeleteActions({&action_Import_Animation_Menu, &action_Export_Animation_Menu, &action_ImportBVH});
        }
        break;
    case CommandRow::FitMapOptions:
        // Waits for the fit-map properties dialog, made here when on, whose
        // OnChangedDlgVisibleState(bool) takes the option action's toggled().
        if (!on)
            DeleteFormAction(actionStretching_Ratio_Display_Option);
        break;
    case CommandRow::OneToOneScreen:
        if (on) {
            exitOneOnOneModeAction =
                CreateOneOnOneAction(this, QStringLiteral("Exit_OneOnOneMode"), QStringLiteral("1View"));
            openOneOnOneAction =
                CreateOneOnOneAction(this, QStringLiteral("Open_OneOnOne"), QStringLiteral("1ViewPanel"));
        }
        break;
    case CommandRow::PrintLayout:
        // The "PlacementOnFabricDockWidget" dock is the layout's. Waits for
        // the pattern editor's placement-on-fabric tool reset and its
        // show-annotation display flag, turned on here.
        if (on)
            SetActionVisible(actionShow_PrintLayout_Grid, false);
        break;
    case CommandRow::ProductDisplay:
        // On, the display menus are pruned to what the product shows; off
        // they stay as the form has them.
        if (on) {
            DeleteActions({&actionShow_Light, &actionShow_Wind, &actionShow_Frame_Rate,
                           &actionShow_3D_Cloth_Window_Size, &actionShow_Auto_Save_Time, &action_ViewGrid});
            DeleteFormMenu(menu_Display_3DToolbars);
            DeleteFormMenu(menu_Display_2DToolbars);
            DeleteFormMenu(menu_Display_Window);
            DeleteFormMenu(menu_Display_2DPattern);
            SetChecked({action_ShowClothSeamLine, actionShow_Seam_Spring, action_ShowContactPoint,
                        action_ShowClothFixedPoint, actionShow_Internal_Lines, actionShow_Bond_Skive},
                       false);
            SetChecked({action_ShowButton, action_ShowAllPiping}, true);
            DeleteActions({&actionHide_Pattern, &actionShow_All_Patterns});
        }
        break;
    case CommandRow::Joints:
        // Waits for the joints dialog (made hidden) and the avatar's joint
        // transform solver, set to mode 1, when on.
        break;
    case CommandRow::CustomView:
        // Waits for the custom view dialog, made hidden when on.
        break;
    case CommandRow::TextureMapTypes:
        // Waits for the two texture map type dialogs (kinds 0 and 1), made
        // hidden when on.
        break;

    // --- Help, GoZ, scripts and navigation ---
    case CommandRow::HelpPages:
        // The three help entries replace the older "what's new" page.
        if (on)
            DeleteFormAction(action_New_In_Norrat3D);
        break;
    case CommandRow::GoZ:
        if (!on) {
            DeleteFormMenu(menuGoZ);
        } else if (!IsGoZInstalled()) {
            // Taken out, not deleted: an installation later puts them back.
            for (QAction* action : {actionGoZExport_Settings, actionGoZImport_Settings, actionRun_GoZ}) {
                if (menuGoZ != nullptr && action != nullptr)
                    menuGoZ->removeAction(action);
            }
            if (myMenuBar != nullptr && menuGoZ != nullptr)
                myMenuBar->removeAction(menuGoZ->menuAction());
        }
        break;
    case CommandRow::Scripts:
        if (on) {
            // Waits for the Python console, which starts empty.
            SetActionVisible(action_Python_Script_Norrat, false);
        } else {
            DeleteFormMenu(menuScript);
            DeleteFormAction(actionScript);
        }
        break;
    case CommandRow::BackgroundImage:
        if (on)
            CreateBackgroundImageDialog();
        break;
    default: break;
    }
}

} // namespace Quilvane
