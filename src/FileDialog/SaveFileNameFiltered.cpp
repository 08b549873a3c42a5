#include "FileDialog/SaveFileNameFiltered.h"

#include <QFileInfo>

#include "FileDialog/FileDialogUtility.h"

namespace Quilvane {

QString GetSaveFileNameFiltered(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                                const QStringList& extensions, const SaveFileAsker& asker)
{
    const QString path =
        asker ? asker(parent, caption, folder, filter) : GetSaveFileNameWrapper(parent, caption, folder, filter);
    if (path.isEmpty() || extensions.isEmpty())
        return path;
    // The text after the last dot of the file name; a dot in a folder name
    // is no extension.
    const QString suffix = QFileInfo(path).suffix();
    if (extensions.contains(suffix, Qt::CaseInsensitive) && !suffix.isEmpty())
        return path;
    return path + QLatin1Char('.') + extensions.first();
}

} // namespace Quilvane
