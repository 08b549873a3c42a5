#include "AssetBrowser/FinderItemCommands.h"

#include <QMimeData>

namespace Quilvane {

QString FinderItemCommands::AddActionText(const QString&)
{
    return QString();
}
int FinderItemCommands::WorkspaceFileKind(const QString&)
{
    return kNoFileKind;
}
void FinderItemCommands::AddToWorkplace(QuilvanixInterface*, const QString&) {}
QString FinderItemCommands::CopyPathText(const QString&)
{
    return QString();
}
void FinderItemCommands::CopyPath(const QString&) {}
bool FinderItemCommands::FileHasMenu(const QString&)
{
    return false;
}
bool FinderItemCommands::FileStartsDrag(const QString&)
{
    return false;
}
void FinderItemCommands::Activate(const LibraryFileEntry&, FinderInterface*, QuilvanixInterface*) {}
QString FinderItemCommands::FolderTarget(const QString&, const QString& path)
{
    return path;
}

QMimeData* FinderItemCommands::MakeDragData(const QString& path)
{
    auto* data = new QMimeData;
    data->setHtml(path);
    return data;
}

} // namespace Quilvane
