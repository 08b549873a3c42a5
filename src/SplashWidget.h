#pragma once

#include <QString>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QApplication;
class QSettings;
class QTimer;

namespace Quilvane {

class InitializeApplication;

// The first window of an interactive start: a frameless, translucent square
// with the splash picture and the version number in its top right corner.
// Before anything else is built it loads the interface scaling preferences
// into the Library, so that every later widget scales alike; 50 ms after the
// event loop starts its timer hands the start-up to InitializeApplication,
// which closes the splash once the main window is shown.
class SplashWidget : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // The version the label shows.
    static constexpr int kVersion[4] = {4, 1, 99, 32511};
    static constexpr int kStartDelayMs = 50;

    // The application object may be null (tests): the start-up then builds
    // no style sheet. The window is built, not shown.
    SplashWidget(int* argc, char** argv, QApplication* application, QWidget* parent = nullptr);
    ~SplashWidget() override;
    SplashWidget(const SplashWidget&) = delete;
    SplashWidget& operator=(const SplashWidget&) = delete;

    // Loads "ResizingUI_Enable", "Auto_ScreenResolution_Enable" and
    // "ScreenResolution_Ratio" of the settings' current group into the
    // Library; missing keys leave its values.
    static void LoadScalingPreferences(QSettings& settings);
    // The interface font family of the settings' current group (the language
    // group): the user's family when the user chose one, else the first
    // installed family for the language, else the application's default.
    static QString GetInterfaceFontFamily(QSettings& settings);

    // Sizes at the scale factor s: the square's side, the picture's side and
    // the label's style sheet.
    static int ContentSide(float scale);
    static int PictureSide(float scale);
    static QString VersionStyleSheet(float scale, const QString& colour);
    static QString VersionText();

    QWidget* GetContentWidget() const { return contentWidget; }
    QTimer* GetStartTimer() const { return startTimer; }
    InitializeApplication* GetInitializer() const { return initializer; }

public Q_SLOTS:
    // Creates the start-up controller once: the timer is stopped and
    // disconnected first.
    void OnApplicationStart();

private:
    void LoadPreferences();
    void BuildContent(float scale);
    void PlaceOnScreen();

    int argcCopy = 0;
    char** argv = nullptr;
    QApplication* application = nullptr;
    InitializeApplication* initializer = nullptr;
    QTimer* startTimer = nullptr;
    QWidget* contentWidget = nullptr;
};

} // namespace Quilvane
