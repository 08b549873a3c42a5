/*
 * Turns any name into a single file-name component and joins such a component to a folder,
 * refusing names that the first step would change.
 */
#include "Source/Common/FileNameComponent.h"

#include <QDir>

#include "Source/Common/FileUtility.h"

namespace Quilvane {

namespace {

constexpr int kMaxComponentLength = 120;

bool IsUnsafe(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c.category() == QChar::Other_Control || forbidden.contains(c);
}

} // namespace

QString MakeFileNameComponent(const QString& name)
{
    QString out = name;
    for (QChar& c : out) {
        if (IsUnsafe(c))
            c = QLatin1Char('_');
    }
    // Leading dots would hide the file or climb out with "..".
    while (!out.isEmpty() && (out.front().isSpace() || out.front() == QLatin1Char('.')))
        out.remove(0, 1);
    while (!out.isEmpty() && (out.back().isSpace() || out.back() == QLatin1Char('.')))
        out.chop(1);
    out.truncate(kMaxComponentLength);
    return out.isEmpty() ? QStringLiteral("_") : out;
}

QString JoinInsideFolder(const QString& folder, const QString& fileName)
{
    // A name that needs cleaning is refused, not repaired: a:b gives an empty result, not a_b.
    if (folder.isEmpty() || fileName.isEmpty() || fileName != MakeFileNameComponent(fileName))
        return QString();
    const QString path = QDir(folder).filePath(fileName);
    // IsSameOrInside also accepts the folder itself, so equality is excluded separately.
    return IsSameOrInside(path, folder) && QDir::cleanPath(path) != QDir::cleanPath(folder) ? path : QString();
}

} // namespace Quilvane
