#pragma once

// What window tests need around a main window's scene: the read-only data
// folder pointed where a test wants it, and an avatar manager for the scene
// that empties itself while the window is still there.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "Quilvanix.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"

namespace QuilvanixTest {

// Points the read-only data folder at the given folder for one test ("" for
// none), and puts back what was there.
class DataFolder {
public:
    explicit DataFolder(const QString& folder)
        : wasSet(qEnvironmentVariableIsSet("QV_DATA_DIR"))
        , previous(qgetenv("QV_DATA_DIR"))
    {
        if (folder.isEmpty())
            qunsetenv("QV_DATA_DIR");
        else
            qputenv("QV_DATA_DIR", QFile::encodeName(folder));
    }
    ~DataFolder()
    {
        if (wasSet)
            qputenv("QV_DATA_DIR", previous);
        else
            qunsetenv("QV_DATA_DIR");
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    bool wasSet;
    QByteArray previous;
};

// The data folder the program ships.
inline QString ShippedDataFolder()
{
    return QDir::cleanPath(QStringLiteral(QV_TEST_DATA_DIR "/../../data"));
}

inline QString ShippedProject()
{
    return ShippedDataFolder() + QStringLiteral("/Project/Untitled_Tz.ZPrj");
}

// An avatar manager for the window's scene. The avatar roots hang in the
// scene's tree, and the scene leaves its background image to the Library:
// both go while the window is still there.
class WindowAvatars {
public:
    explicit WindowAvatars(Quilvane::Quilvanix& window) : window(window)
    {
        Quilvane::Library::GetInstance()->SetAvatar(&avatars);
    }
    ~WindowAvatars()
    {
        avatars.Clear();
        Quilvane::Library::GetInstance()->SetAvatar(nullptr);
        if (Quilvane::SceneGraph* scene = window.Get3DSceneGraph())
            scene->ClearBackgroundImage();
    }
    WindowAvatars(const WindowAvatars&) = delete;
    WindowAvatars& operator=(const WindowAvatars&) = delete;

    int Count() const
    {
        unsigned count = 0;
        while (avatars.GetAvatarRootAt(count) != nullptr)
            ++count;
        return static_cast<int>(count);
    }

    Quilvane::Quilvanix& window;
    Quilvane::Avatar avatars;
};

} // namespace QuilvanixTest
