/*
 * Answers whether a font family is installed and, in debug builds, whether the marker file for UI
 * tests is present.
 */
#include "Source/Common/InterfaceUtility.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane {

namespace {

bool HasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

bool IsFontFamilyInstalled(const QString& family)
{
    // The font database needs a QGuiApplication, so a console program gets false before the query.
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
