/*
 * Cuts path texts at their last slash or dot and builds the folder paths the program uses.
 * Functions that go through ToForwardSlashes also split at backslashes; GetBaseNameFromPath,
 * GetPathFileName, GetPathFolder and GetParentPath search for "/" alone, so a stored path with
 * backslashes has to be converted before it reaches them. The read-only data folder is found in
 * three steps: a list of candidates, the first one that is a folder on disk, then the program
 * folder as the fallback.
 */
#include "Source/Common/PathUtility.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "Source/Common/WorkFolders.h"

namespace Quilvane {

QString GetFileName(const QString& path)
{
    return QFileInfo(ToForwardSlashes(path)).fileName();
}

QString GetFileDirectory(const QString& path)
{
    // QFileInfo gives "." as the path of a bare name, so "coat.obj" gives "./" here, where
    // GetPathFolder gives an empty text.
    return QFileInfo(ToForwardSlashes(path)).path() + QLatin1Char('/');
}

QString GetBaseNameFromPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 counts as well, so ".cfg" gives an empty text, while RemoveFileExtension
    // keeps such a name whole.
    return dot < 0 ? name : name.left(dot);
}

QString GetFileExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

QString GetFileExtensionIfAny(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString RemoveFileExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? name : name.left(dot);
}

QString ReplaceFileExtension(const QString& path, const QString& extension)
{
    if (path.isEmpty())
        return QString();
    // The conversion swaps one character for one, so a position found in the converted copy also
    // fits the original, whose own separators stay in the result. For "a.b/coat" the name starts
    // at 4 and the last dot is at 1, so the dot belongs to the folder and the extension is
    // appended.
    const qsizetype nameStart = ToForwardSlashes(path).lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A leading "." of the file name (a hidden file) is not an extension.
    if (dot > nameStart)
        return path.left(dot + 1) + extension;
    return path + QLatin1Char('.') + extension;
}

QString AddFileNameSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo info(ToForwardSlashes(path));
    // A relative path is resolved against the current directory. Only the last dot separates the
    // extension: "coat.v2.obj" with "_1" ends in "coat.v2_1.obj".
    QString result = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + suffix;
    if (!info.suffix().isEmpty())
        result += QLatin1Char('.') + info.suffix();
    return result;
}

QString ToForwardSlashes(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QString GetApplicationDirPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QStringList GetReadOnlyDataSearchFolders()
{
    const QString fromEnvironment = qEnvironmentVariable("QV_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return {QDir::cleanPath(fromEnvironment)};
    const QString program = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(program + QStringLiteral("/../share/quilvanix")),
            QDir::cleanPath(program + QStringLiteral("/quilvanix-data"))};
}

QString GetReadOnlyDataPath()
{
    for (const QString& candidate : GetReadOnlyDataSearchFolders()) {
        const QFileInfo folder(candidate);
        // The canonical path has links and ".." resolved, so callers get the real folder even when
        // the candidate is a link to it.
        if (folder.isDir())
            return folder.canonicalFilePath() + QLatin1Char('/');
    }
    return QString();
}

QString GetReadOnlyDataPathOrProgramFolder()
{
    const QString data = GetReadOnlyDataPath();
    return data.isEmpty() ? GetApplicationDirPath() : data;
}

int IndexOfFileName(const QString& name, const QStringList& paths)
{
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (GetFileName(paths[i]) == name)
            return static_cast<int>(i);
    }
    // Not found is the list's size, not -1, so callers must compare with the size before they use
    // the index.
    return static_cast<int>(paths.size());
}

QString GetPathFileName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString GetPathFolder(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString GetParentPath(const QString& path)
{
    QString trimmed = path;
    if (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? trimmed : trimmed.left(slash);
}

QString GetAncestorPath(const QString& path, int n)
{
    QString result = path;
    // Once no "/" is left, further steps change nothing: "a/b" with n = 5 gives "a".
    for (int i = 0; i < n; ++i)
        result = GetParentPath(result);
    return result;
}

QString StripQuotes(const QString& text)
{
    const qsizetype first = text.indexOf(QLatin1Char('"'));
    if (first < 0)
        return text;
    const qsizetype last = text.lastIndexOf(QLatin1Char('"'));
    if (last == first)
        return text.mid(first + 1);
    // For a quoted ab the quotes are at 0 and 3, so 3 - 0 - 1 = 2 characters are taken from
    // position 1.
    return text.mid(first + 1, last - first - 1);
}

QString GetPublicFolderPath()
{
    const QString publicFolder = qEnvironmentVariable("PUBLIC");
    if (!publicFolder.isEmpty())
        return publicFolder;
    return qEnvironmentVariable("ALLUSERSPROFILE");
}

QString GetDocumentsFolderPath()
{
    return QDir::homePath() + QStringLiteral("/Documents/");
}

QString GetHomeFolderPath()
{
    return QDir::homePath() + QLatin1Char('/');
}

QString GetRenderTempFolderPath()
{
    // The process id keeps the temporary files of copies running at the same time apart.
    return GetAssetsFolderPath() + QStringLiteral("Render/TempFiles/") + QString::number(GetCurrentProcessId()) +
           QLatin1Char('/');
}

} // namespace Quilvane
