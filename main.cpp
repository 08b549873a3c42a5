// The program entry: the application object and the splash, whose timer
// starts the start-up controller once the loop runs; the controller builds
// the main window and, deleted after the loop, tears the process down.
#include <QApplication>
#include <QPointer>

#include "InitializeApplication.h"
#include "Source/Common/CrashHandleService.h"
#include "Source/Common/ThreadWaiting.h"
#include "SplashWidget.h"

int main(int argc, char** argv)
{
    // First: it may start the program again.
    Quilvane::ChooseThreadWaiting(argv);
    // X11 (through XWayland under Wayland) unless the user chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The 2D and 3D views draw each other's textures and buffers.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quilvanix"));
    QApplication::setApplicationName(QStringLiteral("Quilvanix"));
    // As soon as the names give the user data folder its crash reports.
    Quilvane::CrashHandleService crashService;
    Quilvane::SetCrashHandleService(&crashService);

    // Waits for the single-instance application object: the plain one
    // serves until then.
    QPointer<Quilvane::SplashWidget> splash = new Quilvane::SplashWidget(&argc, argv, &application, nullptr);
    splash->show();
    // The splash goes when the main window is up.
    Quilvane::CrashHandleService::OfferPendingReportsOnceDestroyed(splash);
    const int status = QApplication::exec();
    // A start-up that ended early leaves the splash.
    delete splash.data();
    // The main window and the process-wide objects go while the
    // application object still exists.
    delete Quilvane::InitializeApplication::GetInstance();
    Quilvane::SetCrashHandleService(nullptr);
    return status;
}
