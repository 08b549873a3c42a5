#include "View2DWidget.h"

#include <QEnterEvent>
#include <QGraphicsProxyWidget>
#include <QIcon>
#include <QOpenGLContext>
#include <QPushButton>
#include <QSurfaceFormat>

#include "GraphicsView.h"
#include "QtView2D.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

namespace {

// The contexts of one process share with each other or they do not: the
// message is worth one showing per run.
bool unsharedContextReported = false;

} // namespace

View2DWidget::View2DWidget(const QSurfaceFormat& format, QWidget* /*parent*/, QOpenGLWidget* shareWidget,
                           QWidget* mainWindow)
    : QOpenGLWidget(nullptr)
    , shareWidget(shareWidget)
{
    setFormat(format);
    // The context comes with the first show: sharing is checked then
    // (initializeGL), when both contexts exist.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The graphics view paints every pixel of each frame; a read-back of the
    // widget must see the last frame, not a discarded buffer.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    scene = new QtView2D(mainWindow);
    view = new GraphicsView();
    view->SetUpForHost(this, scene, [this] { view = nullptr; });

    saveImageButton = new QPushButton(QObject::tr("Save Image"));
    saveImageButton->setGeometry(10, 10, 100, 23);
    saveImageButton->setIcon(QIcon(QStringLiteral(":/Quilvanix/Resources/Property/icon_save_none.svg")));
    saveImageButton->hide();
    // The proxy shows and hides with the button.
    scene->addWidget(saveImageButton);
    // There is no buffer swap to turn off: the widget draws into its own
    // framebuffer object, which Qt composes.
    setAcceptDrops(true);
}

View2DWidget::~View2DWidget()
{
    // The scene takes the button's proxy (and the button) with it.
    delete scene;
    scene = nullptr;
    saveImageButton = nullptr;
    // Null when the view is what deletes this host.
    GraphicsView::DeleteWithHost(view, this);
}

void View2DWidget::initializeGL()
{
    if (shareWidget == nullptr || unsharedContextReported)
        return;
    QOpenGLContext* own = context();
    QOpenGLContext* other = shareWidget->context();
    // The other view may not have its context yet; its objects are shared
    // through the application's share context, which both take when sharing
    // is on.
    if (other == nullptr)
        other = QOpenGLContext::globalShareContext();
    if (own == nullptr || (other != nullptr && QOpenGLContext::areSharing(own, other)))
        return;
    unsharedContextReported = true;
    ShowMessageBox(QObject::tr(kUnsharedContextMessage));
}

void View2DWidget::ShowSaveImageButton(bool show)
{
    if (saveImageButton != nullptr)
        saveImageButton->setVisible(show);
}

QPoint View2DWidget::GetGlobalCentre() const
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    return {static_cast<int>(width() * 0.5 + origin.x()), static_cast<int>(height() * 0.5 + origin.y())};
}

// The widget's own origin: mapping its position in the parent from the
// widget itself would count that offset twice.
QRect View2DWidget::GetGlobalRect() const
{
    return {mapToGlobal(QPoint(0, 0)), size()};
}

bool View2DWidget::IsDrawingInProgress() const
{
    const PatternEditor* editor = scene != nullptr ? scene->GetPatternEditor() : nullptr;
    return editor != nullptr && editor->IsDrawingInProgress();
}

void View2DWidget::enterEvent(QEnterEvent* event)
{
    // Back over the view: the pointer itself scrolls no more.
    if (IsDrawingInProgress())
        scene->SetAutoPan(false);
    QOpenGLWidget::enterEvent(event);
}

void View2DWidget::leaveEvent(QEvent* event)
{
    // Drawing beyond the edge scrolls the view after the pointer.
    if (IsDrawingInProgress())
        scene->SetAutoPan(true);
    QOpenGLWidget::leaveEvent(event);
}

} // namespace Quilvane
