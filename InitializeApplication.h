#pragma once

#include <memory>

#include <QObject>

class QApplication;

namespace Quilvane {

class Quilvanix;
class SplashWidget;

// The start-up object: prepares the process, builds the main window, and at
// exit tears the process-wide objects down in their fixed order, so that
// every element deleted with the document can still unregister.
class InitializeApplication : public QObject {
    Q_OBJECT
public:
    // With a splash, the rest of the start-up runs from the event loop:
    // the OpenGL probe, then CreateMainFrame, which closes the splash. The
    // program's entry deletes the controller after the loop (GetInstance).
    InitializeApplication(int* argc, char** argv, QApplication* application, SplashWidget* splash = nullptr);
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

    // Builds the document defaults and the main window and shows it; then
    // closes the splash and schedules its deletion.
    void CreateMainFrame();
    Quilvanix* GetMainWindow() const { return mainWindow.get(); }

    // The controller that exists; null before and after.
    static InitializeApplication* GetInstance();

    // Whether OpenGL can draw the views here (the probe form of the 3D host).
    static bool ProbeOpenGLSupport();

private:
    // The timed start-up: without usable OpenGL the program says so and
    // ends with its exit code; otherwise the main window is built.
    void StartUp();

    QApplication* application = nullptr;
    SplashWidget* splash = nullptr;
    std::unique_ptr<Quilvanix> mainWindow;
};

} // namespace Quilvane
