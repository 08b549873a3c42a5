#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

#include "InitializeInterface.h"

class QApplication;
class QFrame;
class QTimer;
class QVBoxLayout;

namespace Quilvane {

class KqLocalPeer;
class Quilvanix;
class SplashWidget;
class StylePresetFolders;
class TitleFrame;

// The start-up object: prepares the process, builds the main window, and at
// exit tears the process-wide objects down in their fixed order, so that
// every element deleted with the document can still unregister.
class InitializeApplication : public QObject, public InitializeInterface {
    Q_OBJECT
public:
    static constexpr int kStartDelayMs = 500;

    // With a splash, Initialize runs at once and the rest of the start-up
    // 500 ms later from the event loop (OnInitializeTimer): the OpenGL probe
    // again, then CreateMainFrame, which closes the splash. Without one the
    // caller builds the window itself. The program's entry deletes the
    // controller after the loop (GetInstance).
    // The application's channel to a running instance serves when it is a
    // KqSingleApplication.
    InitializeApplication(int* argc, char** argv, QApplication* application, SplashWidget* splash = nullptr);
    // A start without the timer: the program information, the style sheet
    // and the Library's preferences, then the main window at once, shown
    // or kept hidden.
    InitializeApplication(QApplication* application, bool show);
    ~InitializeApplication() override;
    InitializeApplication(const InitializeApplication&) = delete;
    InitializeApplication& operator=(const InitializeApplication&) = delete;

    // Installs the services whose subsystems exist (the services record,
    // Source/Ingredient/Services.h, lists them and those still waiting).
    // The constructor calls it.
    static void InstallServices();

    // Reads the theme file "Preferences/styleSheet.xml" of the read-only data
    // folder into the theme record (the defaults stay without one), sizes
    // its fonts after the application font and installs the widget style
    // sheets, joined, as the application's style sheet. The constructor
    // calls it when it is given the application.
    void LoadStyleSheet();

    // Builds the document defaults (the first time also the preset lists
    // of the preset folders), the title frame and the main window in
    // its content frame, restores the frame's state and shows the window (or
    // hides both); then closes the splash and starts the 3D view's tick.
    void CreateMainFrame(bool show = true);
    Quilvanix* GetMainWindow() const { return mainWindow; }
    TitleFrame* GetTitleFrame() const { return titleFrame.get(); }
    QFrame* GetContentFrame() const { return contentFrame; }

    // The Library's preferences and its screen scale factor 1.0.
    void PrepareLibrary();

    // The start-up settings: writes the missing first-run graphic options,
    // reads the stored ones into the run-time record and, until the user
    // confirmed it once, shows the settings dialog modally, but only where
    // a person answers the program's message boxes.
    void RunGraphicOptionStep();
    static bool CanAskAtStart();

    // Ends the event loop (with exitCode where a start step failed); the
    // splash closes, the controller is deleted by the entry or the loop.
    void QuitApplication() override;
    void QuitApplication(int exitCode);

    // The start-up checks before the window: the OpenGL probe, the style
    // sheet, the joined command line with the exchange's install step, the
    // hand-over to a running instance and the form check of the words (an
    // unknown form ends the start without a message); then the
    // initialisation timer starts. Without an application object (tests)
    // the OpenGL probe and the style sheet are left out.
    void Initialize();

    // Every start word followed by "^", the program path first.
    static QString JoinCommandLine(const QStringList& words);
    // A start that finds no running instance takes the peer's key. A later
    // start whose words hold a forwardable option gives its joined command
    // line to the instance that holds it: true when it did (or there was
    // nothing to give) and this process must end.
    static bool ForwardToRunningInstance(KqLocalPeer& peer, const QStringList& words, const QString& joined);

    // Fills the program record: generation, version, product text, process.
    static void SetProgramInfo();

    QString GetJoinedCommandLine() const { return joinedCommandLine; }
    QTimer* GetInitializeTimer() const { return initializeTimer; }
    bool HasQuit() const { return quit; }
    // Set by the restart and automatic-test forms of the command line.
    bool IsTestRun() const { return testRun; }

    // The controller that exists; null before and after.
    static InitializeApplication* GetInstance();
    // The program's main window (the parent of its dialogs); null before
    // CreateMainFrame and after the controller goes.
    static Quilvanix* GetProcessMainWindow();

    // Whether OpenGL can draw the views here (the probe form of the 3D host).
    static bool ProbeOpenGLSupport();

private Q_SLOTS:
    void OnInitializeTimer();

private:
    // The constructors' common steps: the program information, the document
    // element kinds, the services and the (stopped) initialisation timer.
    void PrepareProcess();
    // The timed start-up: without usable OpenGL the program says so and
    // ends with its exit code; otherwise the main window is built.
    void StartApplication();
    // False (after the message and the quit) when OpenGL cannot draw here.
    bool CheckOpenGLVersion();
    void CloseSplash();

    int argc = 0;
    char** argv = nullptr;
    QApplication* application = nullptr;
    SplashWidget* splash = nullptr;
    QTimer* initializeTimer = nullptr;
    QString joinedCommandLine;
    bool quit = false;
    bool testRun = false;
    // Owns the main window through its content frame.
    std::unique_ptr<TitleFrame> titleFrame;
    QVBoxLayout* outerLayout = nullptr;
    QFrame* contentFrame = nullptr;
    QVBoxLayout* innerLayout = nullptr;
    Quilvanix* mainWindow = nullptr;
    // The stitch and style presets read at the first window's start; they
    // go after the Library, which holds references on them.
    std::unique_ptr<StylePresetFolders> presetFolders;
};

} // namespace Quilvane
