// The online asset list: the asset platform's room tree turned into the
// records of the files to download, and where each record's file lives.
#include "Source/Ingredient/Library/Library.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QVariantList>

#include "Services/JSONParser.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Library/LibraryFileState.h"
#include "Source/Ingredient/Material/OnlineAssetItem.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// The platform's rooms are folders below the assets folder named "Assets";
// the removal maps that folder onto the assets folder itself.
const QString kAssetsFolderPart = QStringLiteral("/Assets/");
// A file the platform's own uploads carry along, never an asset.
const QString kFolderStoreName = QStringLiteral(".DS_Store");

// A value of the tree as a text: strings as they stand, numbers in decimal,
// anything else empty.
QString TextOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::LongLong: return QString::number(value.toLongLong());
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default: return QString();
    }
}

// True when a name may stand as one part of a path below the assets folder:
// no way up, no other folder separator, no drive and nothing unprintable.
bool IsSafeName(const QString& name)
{
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('\\')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == QLatin1Char(':'))
            return false;
    }
    return true;
}

} // namespace

bool Library::LoadOnlineAssetItems(const QString& text)
{
    QString error;
    const QVariantMap root = JSONParser::ParseMap(text.trimmed(), &error);
    if (!error.isEmpty()) {
        qCWarning(lcModel) << "online asset list not read:" << error;
        return false;
    }
    std::vector<OnlineAssetItem>().swap(*fileState->assetItems);
    int dropped = 0;
    WalkAssetRoom(root, QString(), 0, dropped);
    if (dropped > 0)
        qCWarning(lcModel) << "online asset list holds more than" << kMaxOnlineAssetItems << "files;" << dropped
                           << "left out";
    fileState->currentAssetItem = 0;
    fileState->assetItemCount = static_cast<int>(fileState->assetItems->size());
    return true;
}

QString Library::GetOnlineAssetItemPath(const OnlineAssetItem& item)
{
    if (item.fileName.isEmpty() || item.fileName.contains(QLatin1Char('/')) || !IsSafeName(item.fileName))
        return QString();
    // Empty parts (a leading "/" or a "//") add no folder and stay as the
    // path is built.
    for (const QString& part : item.roomPath.split(QLatin1Char('/'))) {
        if (!IsSafeName(part))
            return QString();
    }
    const QString assets = GetAssetsFolderPath();
    const QString path =
        assets + item.roomPath + (item.roomPath.isEmpty() ? QString() : QStringLiteral("/")) + item.fileName;
    // The checks above leave no way out; this one holds should a name get
    // past them.
    if (!QDir::cleanPath(path).startsWith(QDir::cleanPath(assets) + QLatin1Char('/')))
        return QString();
    return path;
}

void Library::WalkAssetRoom(const QVariantMap& room, const QString& parentPath, int depth, int& dropped)
{
    if (depth > kMaxAssetRoomDepth) {
        qCWarning(lcModel) << "online asset room nested deeper than" << kMaxAssetRoomDepth << "passed over";
        return;
    }
    qCDebug(lcModel) << "online asset room" << TextOf(room.value(QStringLiteral("RoomId")));
    QString path = parentPath + QLatin1Char('/') + TextOf(room.value(QStringLiteral("Name")));
    path.remove(kAssetsFolderPart);

    const QVariant rooms = room.value(QStringLiteral("Rooms"));
    if (rooms.typeId() == QMetaType::QVariantList) {
        for (const QVariant& subRoom : rooms.toList()) {
            if (subRoom.typeId() == QMetaType::QVariantMap)
                WalkAssetRoom(subRoom.toMap(), path, depth + 1, dropped);
        }
    }

    const QVariant styles = room.value(QStringLiteral("Styles"));
    if (styles.typeId() != QMetaType::QVariantList)
        return;
    std::vector<OnlineAssetItem>& items = *fileState->assetItems;
    for (const QVariant& entry : styles.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap style = entry.toMap();
        const OnlineAssetItem item = MakeOnlineAssetItem(
            TextOf(style.value(QStringLiteral("FileName"))), TextOf(style.value(QStringLiteral("Version"))),
            TextOf(style.value(QStringLiteral("ItemId"))), path, TextOf(style.value(QStringLiteral("FileSize"))));
        if (item.fileName == kFolderStoreName)
            continue;
        // A file already there with the announced size is up to date. A
        // size that is no number matches no file, not one of 0 bytes.
        const QString filePath = GetOnlineAssetItemPath(item);
        bool sized = false;
        const int size = item.fileSize.toInt(&sized);
        if (!filePath.isEmpty() && sized) {
            const QFileInfo file(filePath);
            if (file.isFile() && file.size() == size)
                continue;
        }
        if (items.size() >= static_cast<size_t>(kMaxOnlineAssetItems)) {
            ++dropped;
            continue;
        }
        items.push_back(item);
    }
}

} // namespace Quilvane
