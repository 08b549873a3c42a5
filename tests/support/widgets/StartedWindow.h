#pragma once

// The program started as a user starts it, for screen tests of the real
// window: a home of its own, the shipped data, the real start-up, the window
// shown and the shipped avatar loaded. ctest runs each such test in a
// process of its own: the program starts once per process.
#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "InitializeApplication.h"
#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Common/MessagePresenter.h"
#include "support/TestEnvironment.h"
#include "support/widgets/WidgetEvents.h"
#include "support/widgets/WindowScene.h"

namespace QuilvanixTest {

// Runs the event loop until done() holds; false after milliseconds.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A few rounds of the event loop, for what a change posts.
inline void Settle(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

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
        if (beforeStart)
            beforeStart();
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
    ~StartedWindow() { Quilvane::SetMessagePresenter(nullptr); }
    StartedWindow(const StartedWindow&) = delete;
    StartedWindow& operator=(const StartedWindow&) = delete;

    // The home and the XDG folders of the user inside it ("xdg_state_home" ...).
    static bool UseUserFoldersOf(const QTemporaryDir& home)
    {
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            const QString folder = QString::fromLatin1(variable) == QLatin1String("HOME")
                                       ? home.path()
                                       : home.filePath(QString::fromLatin1(variable).toLower());
            qputenv(variable, QFile::encodeName(folder));
        }
        return home.isValid();
    }

    QTemporaryDir home;
    // Before the start-up, which finds the user's folders (its log among them).
    const bool ownUserFolders = UseUserFoldersOf(home);
    const DataFolder data;
    Quilvane::InitializeApplication initializer{nullptr, nullptr, nullptr};
    Quilvane::Quilvanix* window = nullptr;
    bool started = false;
};

} // namespace QuilvanixTest
