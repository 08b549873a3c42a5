// The program entry: the application object, then the start-up object,
// which builds the main window and tears the process down at exit.
#include <QApplication>

#include "InitializeApplication.h"
#include "Source/Common/ThreadWaiting.h"

int main(int argc, char** argv)
{
    // First: it may start the program again.
    Quilvane::ChooseThreadWaiting(argv);
    // X11 (through XWayland under Wayland) unless the user chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quilvanix"));
    QApplication::setApplicationName(QStringLiteral("Quilvanix"));

    int status = 0;
    {
        Quilvane::InitializeApplication initializer(&argc, argv, &application);
        initializer.CreateMainFrame();
        status = QApplication::exec();
    }
    return status;
}
