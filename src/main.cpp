// The program entry: the application object and the splash, whose timer
// starts the start-up controller once the loop runs; the controller builds
// the main window and, deleted after the loop, tears the process down.
#include <QCoreApplication>
#include <QIcon>
#include <QPointer>
#include <cstdio>

#include "GuiLog.h"
#include "InitializeApplication.h"
#include "KqSingleApplication.h"
#include "ProgramCommandLine.h"
#include "Source/Common/CrashHandleService.h"
#include "Source/Common/LogFile.h"
#include "Source/Common/ThreadWaiting.h"
#include "SplashWidget.h"

int main(int argc, char** argv)
{
    // The help and the version are printed without a window or a display.
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    if (const auto answer = Quilvane::ProgramCommandLine::AnswerInformationRequest(words)) {
        std::fputs(answer->standardOutput.toLocal8Bit().constData(), stdout);
        std::fputs(answer->standardError.toLocal8Bit().constData(), stderr);
        return answer->exitStatus;
    }
    // It may start the program again.
    Quilvane::ChooseThreadWaiting(argv);
    // X11 (through XWayland under Wayland) unless the user chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The 2D and 3D views draw each other's textures and buffers.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Before the application object: its channel to a running instance and
    // the splash's preferences are found by these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Norrat"));
    QCoreApplication::setApplicationName(QStringLiteral("Quilvanix 7 Velmora"));
    QCoreApplication::setApplicationVersion(Quilvane::ProgramCommandLine::GetVersion());
    // Before anything has a reason to log: the whole start goes to the file.
    Quilvane::StartProgramLog();
    Quilvane::KqSingleApplication application(QStringLiteral("Quilvanix"), argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Quilvanix/Resources/Icon/application.ico")));
    // The desktop entry the installation gives the window (its icon and name
    // in the task bar under Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quilvanix.Quilvanix"));
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
    // As soon as the names give the user data folder its crash reports.
    Quilvane::CrashHandleService crashService;
    Quilvane::SetCrashHandleService(&crashService);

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
    qCInfo(Quilvane::lcProgram) << "Quilvanix ends with status" << status;
    return status;
}
