/*
 * Finds out what the program can use by trying it: a short-lived OpenGL context on an offscreen
 * surface, the font database, and a marker file looked for only in builds without NDEBUG.
 */
#include "Source/Common/InterfaceUtility.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane {

namespace {

// The cast gives null for a plain QCoreApplication as well as for no application at all.
bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

bool CheckOpenGLSupport()
{
    if (!HasGuiApplication())
        return false;
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, as the two must be compatible for
    // makeCurrent.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    const QPair<int, int> version = context.format().version();
    context.doneCurrent();
    // Pairs compare the major number first: 2.0 passes because 2 > 1, while 1.2 fails on the minor
    // number.
    return version >= qMakePair(1, 3);
}

bool IsFontFamilyInstalled(const QString& family)
{
    if (!HasGuiApplication() || family.isEmpty())
        return false;
    return QFontDatabase::families().contains(family, Qt::CaseSensitive);
}

bool IsUiTestMode()
{
#ifdef NDEBUG
    return false;
#else
    return FileExists(GetApplicationDirPath() + QStringLiteral("uitest.txt"));
#endif
}

} // namespace Quilvane
