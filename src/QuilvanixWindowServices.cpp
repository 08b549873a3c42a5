// What the core asks of the window that only the window knows: which view
// draws now, the docks of a play mode, the waits for a redraw, widget
// images and the action tables of the shortcut editor.
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>

#include "DummyMainFrame.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "Source/Common/PathUtility.h"
#include "Source/GuiBase/GL/View2DBase.h"
#include "Source/GuiBase/GL/View3DBase.h"
#include "Source/Ingredient/Action/PatternWindowModeToolFactory.h"
#include "Source/Ingredient/Action/PatternWindowModeTools.h"
#include "Source/Ingredient/Animation/PlayMode.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "View2DWidget.h"

namespace Quilvane {

namespace {

constexpr int kRedrawRounds = 2000;

const QString kPatternWindowDock = QStringLiteral("2D Pattern Window");
const QString kColorwayDock = QStringLiteral("Colorway List");
const QString kEmulatorDock = QStringLiteral("PPEWizard_DockWidget");
const QString kModularEditorDock = QStringLiteral("Modular_Editor_Page");

// A scene drawn by one view whose viewport owns the current context.
bool DrawsInContext(QGraphicsScene* scene, const QOpenGLContext* context)
{
    if (scene == nullptr)
        return false;
    const QList<QGraphicsView*> views = scene->views();
    if (views.size() != 1)
        return false;
    const auto* viewport = qobject_cast<const QOpenGLWidget*>(views.first()->viewport());
    return viewport != nullptr && viewport->context() == context;
}

bool IsDockShownInMode(const QString& name, int mode)
{
    if (mode == PlayModePhysicalPropertyEmulator)
        return name == kEmulatorDock;
    if (name == kPatternWindowDock)
        return mode == PlayModeSimulation || mode == PlayModePlacementOnFabric || mode == PlayModeUVEditor;
    if (name == kColorwayDock)
        return mode == PlayModeColorway;
    if (name == kEmulatorDock)
        return false;
    if (name == kModularEditorDock)
        return mode == PlayModeModularDesign;
    return true;
}

} // namespace

ViewBase* Quilvanix::GetViewWithCurrentContext()
{
    const QOpenGLContext* current = QOpenGLContext::currentContext();
    if (current == nullptr)
        return nullptr;
    if (View2DBase* view2D = Get2DView();
        view2D != nullptr && DrawsInContext(dynamic_cast<QGraphicsScene*>(view2D), current))
        return view2D;
    if (View3DBase* view3D = Get3DView();
        view3D != nullptr && DrawsInContext(dynamic_cast<QGraphicsScene*>(view3D), current))
        return view3D;
    return nullptr;
}

Element* Quilvanix::FindTypeFirstElement(int type, const std::vector<Element*>& elements)
{
    for (Element* element : elements)
        if (element != nullptr && GetElementKind(element) == type)
            return element;
    return nullptr;
}

void Quilvanix::ApplyMainDocksForMode(int mode, int* /*playMode*/)
{
    // The side docks have no minimum widths and the dock actions no sync to
    // run here.
    QWidget* host = GetMainDockHost();
    if (host == nullptr)
        host = centralWidget();
    const int width = host != nullptr ? host->width() : 0;
    for (QAction* action : std::as_const(mainDockActions)) {
        auto* dock = action != nullptr ? qobject_cast<KqMainDockWidget*>(action->parent()) : nullptr;
        if (dock == nullptr)
            continue;
        const QString name = dock->objectName();
        const bool shown = IsDockShownInMode(name, mode);
        if (shown) {
            if (mode != PlayModeModularDesign)
                dock->setMinimumSize(width / 2, 0);
            else if (name == kModularEditorDock)
                dock->setMinimumWidth(width);
            // The program has no colourway list to take the whole width in
            // the colourway mode.
        }
        // The action's toggle shows or hides its dock.
        action->setChecked(shown);
    }
}

void Quilvanix::WaitForPatternWindowRedraw()
{
    View2DWidget* host = Get2DViewWidget();
    View2DBase* view = Get2DView();
    PatternEditor* editor = view != nullptr ? view->GetPatternEditor() : nullptr;
    if (host == nullptr || editor == nullptr || !host->isVisible())
        return;
    editor->SetViewSwitch(PatternEditor::kFrameDrawn, false);
    // No simulation step may change the patterns while the picture is
    // awaited.
    const bool running = IsSimulationTimerRunning();
    SetSimulationTimerRunning(false);
    host->repaint();
    for (int round = 0; round < kRedrawRounds && !editor->GetViewSwitch(PatternEditor::kFrameDrawn); ++round)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SetSimulationTimerRunning(running);
}

void Quilvanix::FitPatternWindowToWorkArea()
{
    View2DWidget* host = Get2DViewWidget();
    View2DBase* view = Get2DView();
    if (host == nullptr || view == nullptr || view->GetPatternEditor() == nullptr || !host->isVisible())
        return;
    // The pattern editor has no fit of its camera to the work area.
    Repaint2DWidget();
}

bool Quilvanix::SaveWidgetScreenshot(const QString& folder, const QString& format, QWidget* widget)
{
    if (widget == nullptr)
        return false;
    // The object name is ours, but only its last part may name the file.
    const QString name = GetFileName(widget->objectName());
    if (name.isEmpty())
        return false;
    QString path = ToForwardSlashes(folder);
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (!path.isEmpty() && !QDir().mkpath(path))
        return false;
    const QPixmap image = widget->grab();
    QSaveFile file(path + name + QStringLiteral(".png"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, format.toLatin1().constData()))
        return false;
    return file.commit();
}

void Quilvanix::GetActionMapActions(QList<QAction*>& /*actions*/) const
{
    // The shortcut editor has no first named action table.
}

void Quilvanix::GetSecondActionMapActions(QList<QAction*>& /*actions*/) const
{
    // The shortcut editor has no second named action table.
}

QWidget* Quilvanix::GetDockForView(int view)
{
    QWidget* dock = nullptr;
    if (view == 0)
        dock = Get2DWindowDock();
    else if (view == 1)
        dock = Get3DWindowDock();
    return dock != nullptr ? dock : this;
}

void Quilvanix::GetScreenGeometryFromSettings(QRect& rect)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Status"));
    const int number = settings.value(QStringLiteral("screenNumber"), 0).toInt();
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* screen = number >= 0 && number < screens.size() ? screens.at(number) : QGuiApplication::primaryScreen();
    rect = screen != nullptr ? screen->availableGeometry() : QRect();
}

namespace {

// The window of the Library's main frame; null in a batch run or after the
// window went.
Quilvanix* EditModeWindow()
{
    return dynamic_cast<Quilvanix*>(Library::GetInstance()->GetMainFrame());
}

View3DBase* EditMode3DView()
{
    Quilvanix* window = EditModeWindow();
    return window != nullptr ? window->Get3DView() : nullptr;
}

} // namespace

void Quilvanix::InstallEditModeWindowHooks()
{
    RegisterPatternWindowModeTools();
    PatternWindowModeToolFactory::InstallInPatternEditor();
    PatternEditor::EditModeWindowHooks hooks = PatternEditor::GetEditModeWindowHooks();
    hooks.get3DEditMode = [] { return EditMode3DView() != nullptr ? Library::GetInstance()->GetCurrent3DTool() : -1; };
    hooks.set3DEditMode = [](int mode, bool keepPanel) {
        if (View3DBase* view = EditMode3DView())
            view->SetEditMode(mode, keepPanel);
    };
    hooks.showBrowserPage = [](int page) {
        Quilvanix* window = EditModeWindow();
        if (window == nullptr)
            return;
        switch (page) {
        case 1: window->ShowStitchBrowserPage(); break;
        case 2: window->ShowPuckeringBrowserPage(); break;
        case 3: window->ShowGradingBrowserPage(); break;
        default: window->ShowDefaultBrowserPage(); break;
        }
    };
    hooks.redraw2D = [] {
        Quilvanix* window = EditModeWindow();
        if (View2DBase* view = window != nullptr ? window->Get2DView() : nullptr)
            view->Refresh();
    };
    hooks.hideCursorMessage = [] {
        Quilvanix* window = EditModeWindow();
        if (View2DBase* view = window != nullptr ? window->Get2DView() : nullptr)
            view->SetCursorMessageValue(0);
    };
    PatternEditor::SetEditModeWindowHooks(std::move(hooks));
}

} // namespace Quilvane
