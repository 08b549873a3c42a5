/*
 * Reads drops for the 3D and 2D views, either as local files from URLs or as a list index from the
 * program's own drags. GetDroppedFilePaths() does the filtering and GetDroppedFilePath() takes its
 * first result. A path's extension is then matched first against a fixed list and after that
 * against kinds that depend on a Library switch.
 */
#include "Source/GuiBase/ViewDrops.h"

#include <QFileInfo>
#include <QList>
#include <QMimeData>
#include <QObject>
#include <QUrl>

#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

namespace {

// Feature switches that add kinds to the open-by-drop.
struct SwitchedExtension {
    const char* extension;
    int plugIn;
};
// The number is handed to IsPlugInEnabled(); kinds may share one, as ai and pdf do.
constexpr SwitchedExtension kSwitchedExtensions[] = {
    {"dae", 104}, {"dxf", 0}, {"ai", 2}, {"pdf", 2}, {"zeru", 105}, {"sim", 105}, {"py", 113},
};

constexpr const char* kOpenableExtensions[] = {
    "amx",  "aam", "aama", "avt", "avs", "arr",  "anm",  "cmt", "cmp",  "obj",  "mdd", "mc",  "mcx",  "mea",
    "zip",  "mtn", "pc2",  "pac", "pos", "pan",  "pacx", "tco", "vadi", "zprj", "sst", "fbx", "zacs", "fab",
    "zfab", "smp", "rdp",  "ptp", "abc", "zblc", "zmdr", "cpt", "trm",  "zsd",  "zpl", "cfg",
};

} // namespace

bool IsFileDrop(const QMimeData* data)
{
    return data != nullptr && (data->hasUrls() || data->hasHtml());
}

QString GetDroppedFilePath(const QMimeData* data)
{
    const QStringList paths = GetDroppedFilePaths(data);
    return paths.isEmpty() ? QString() : paths.first();
}

QStringList GetDroppedFilePaths(const QMimeData* data)
{
    QStringList paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // Folders and names that no longer exist are dropped here, so the result can be shorter
        // than the URL list.
        if (QFileInfo(path).isFile())
            paths.append(path);
    }
    return paths;
}

QString GetDropExtension(const QString& path)
{
    // Only the last suffix counts: "shirt.v2.OBJ" gives "obj".
    return QFileInfo(path).suffix().toLower();
}

bool IsOpenableDropExtension(const QString& extension)
{
    const QString ext = extension.toLower();
    for (const char* openable : kOpenableExtensions) {
        if (ext == QLatin1String(openable))
            return true;
    }
    const Library* library = Library::GetInstance();
    for (const SwitchedExtension& entry : kSwitchedExtensions) {
        if (ext == QLatin1String(entry.extension))
            return library->IsPlugInEnabled(entry.plugIn);
    }
    return false;
}

bool ReadDropIndex(const QMimeData* data, const QString& format, int& index)
{
    if (data == nullptr || !data->hasFormat(format))
        return false;
    // Surrounding white space is tolerated, so " 12 " gives 12; "-1" and "1.5" are refused, and
    // index then keeps its old value.
    const QString text = QString::fromUtf8(data->data(format)).trimmed();
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0)
        return false;
    index = value;
    return true;
}

bool IsDragFromFabricList(const QObject* source)
{
    // The class is matched by its meta-object name, so renaming the widget or its namespace
    // requires changing this string too.
    return source != nullptr && source->inherits("Quilvane::FabricItemWidget");
}

} // namespace Quilvane
