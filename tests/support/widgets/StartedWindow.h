#pragma once

// The program started as a user starts it, for screen tests of the real
// window: a home of its own, the shipped data, the real start-up, the window
// shown and the shipped avatar loaded. ctest runs each such test in a
// process of its own: the program starts once per process.
#include <functional>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "InitializeApplication.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/MessagePresenter.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowScene.h"

namespace QuilvanixTest {

class StartedWindow {
public:
    // The window at 1400 × 900, or at the size the start-up gives it.
    enum class Size { Fixed, AsStarted };

    explicit StartedWindow(Size size = Size::Fixed) : StartedWindow({}, size) {}
    // beforeStart runs in the program's own home, before the start-up (to
    // write the settings a user would have).
    explicit StartedWindow(const std::function<void()>& beforeStart, Size size = Size::Fixed)
        : data(ShippedDataFolder())
    {
        Start(beforeStart, size);
    }
    // The program started in the given home, whose settings and user folders
    // outlive it: a later start in the same folder (another process of the
    // test program) finds what this one kept. It takes the start-up steps
    // that read the stored settings as well: the graphic options and the
    // document's preferences.
    StartedWindow(const QString& sharedHome, const std::function<void()>& beforeStart, Size size = Size::Fixed)
        : ownUserFolders(UseUserFoldersOf(sharedHome))
        , data(ShippedDataFolder())
    {
        Start(beforeStart, size, true);
    }
    ~StartedWindow() { Quilvane::SetMessagePresenter(nullptr); }
    StartedWindow(const StartedWindow&) = delete;
    StartedWindow& operator=(const StartedWindow&) = delete;

    // The home and the XDG folders of the user inside it ("xdg_state_home" ...).
    static bool UseUserFoldersOf(const QTemporaryDir& home)
    {
        SetUserFolderVariables(home.path());
        return home.isValid();
    }
    // The same for a folder the caller keeps, with the settings store inside
    // it as well ("settings"), which otherwise is the test's own.
    static bool UseUserFoldersOf(const QString& home)
    {
        SetUserFolderVariables(home);
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, home + QStringLiteral("/settings/user"));
            QSettings::setPath(format, QSettings::SystemScope, home + QStringLiteral("/settings/system"));
        }
        return QDir().mkpath(home);
    }

private:
    static void SetUserFolderVariables(const QString& home)
    {
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            const QString folder = QString::fromLatin1(variable) == QLatin1String("HOME")
                                       ? home
                                       : home + QLatin1Char('/') + QString::fromLatin1(variable).toLower();
            qputenv(variable, QFile::encodeName(folder));
        }
    }

    void Start(const std::function<void()>& beforeStart, Size size, bool readStoredSettings = false)
    {
        if (beforeStart)
            beforeStart();
        if (readStoredSettings) {
            // The test answers the messages, so the graphic options are
            // read without their dialog.
            Quilvane::SetMessagePresenter(&Messages());
            initializer.RunGraphicOptionStep();
            initializer.PrepareLibrary();
        }
        initializer.CreateMainFrame();
        Quilvane::SetMessagePresenter(&Messages());
        window = initializer.GetMainWindow();
        if (window == nullptr)
            return;
        if (size == Size::Fixed)
            window->window()->resize(1400, 900);
        if (!ShowOnScreen(*window->window()))
            return;
        QApplication::setActiveWindow(window->window());
        started = WaitFor(
            [] {
                return Quilvane::Avatar::GetInstalled() != nullptr &&
                       Quilvane::Avatar::GetInstalled()->HasAvatarRoots();
            },
            30000);
    }

public:
    QTemporaryDir home;
    // Before the start-up, which finds the user's folders (its log among them).
    const bool ownUserFolders = UseUserFoldersOf(home);
    const DataFolder data;
    Quilvane::InitializeApplication initializer{nullptr, nullptr, nullptr};
    Quilvane::Quilvanix* window = nullptr;
    bool started = false;
};

} // namespace QuilvanixTest
