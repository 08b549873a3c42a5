/*
 * Puts text or a file list on the system clipboard. Both copy functions first ask for the
 * clipboard and give up without one; the file variant builds a merged data object and then hands
 * it over.
 */
#include "Source/Common/ClipboardUtility.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QUrl>

namespace Quilvane {

namespace {

QClipboard* GetClipboard()
{
    // The clipboard needs a QGuiApplication; the cast gives null for a console application and
    // also when no application object exists.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    return QGuiApplication::clipboard();
}

} // namespace

bool CopyTextToClipboard(const QString& text)
{
    QClipboard* clipboard = GetClipboard();
    if (clipboard == nullptr)
        return false;
    clipboard->setText(text);
    return true;
}

bool CopyFilesToClipboard(const QStringList& paths)
{
    QClipboard* clipboard = GetClipboard();
    if (clipboard == nullptr)
        return false;
    // The formats are copied into a new object because the clipboard owns its present data and
    // drops it when new data is set.
    QMimeData* data = MakeFileListMimeData(clipboard->mimeData(), paths);
    if (data == nullptr)
        return false;
    // The clipboard takes ownership here, so the data is not deleted.
    clipboard->setMimeData(data);
    return true;
}

QMimeData* MakeFileListMimeData(const QMimeData* existing, const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths) {
        if (!path.isEmpty() && QFileInfo::exists(path))
            urls.append(QUrl::fromLocalFile(path));
    }
    if (urls.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    if (existing != nullptr) {
        for (const QString& format : existing->formats())
            data->setData(format, existing->data(format));
    }
    // Set after the copied formats, so that the new list replaces a file list the clipboard
    // already held.
    data->setUrls(urls);
    return data;
}

} // namespace Quilvane
