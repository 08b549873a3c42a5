// Button and buttonhole style packages: the packages the styles' writers
// make (containers, stamped with the clock), older bare archives with binary
// records of versions 1 and 2, and packages the readers must refuse (a
// record that is no value map, a map without the style, no record, a cut
// record, a cut container).

#include "support/corpora/CorpusCatalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/ButtonStylePackages.h"
#include "support/PresetPackages.h"
#include "support/ValueMapBytes.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("ButtonStyleFile");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Written(bool head)
{
    QTemporaryDir folder;
    const QString path = head ? WriteHeadPackage(folder.path(), QStringLiteral("Written"))
                              : WriteHolePackage(folder.path(), QStringLiteral("Written"));
    return path.isEmpty() ? QByteArray() : ReadAll(path);
}

LegacyButtonStyleFields OlderFields()
{
    LegacyButtonStyleFields fields;
    fields.name = QStringLiteral("Older");
    fields.buttonType = 1;
    fields.objWidth = 10.0f;
    fields.planarSize = 12.0f;
    fields.thumbnailName = QStringLiteral("NULL");
    fields.objName = QStringLiteral("older.obj");
    fields.holeImageName = QStringLiteral("NULL");
    fields.holeMapName = QStringLiteral("NULL");
    return fields;
}

QByteArray OlderHead(uint32_t version)
{
    return ArchiveOf({{"Older.bnd", LegacyRecord(version, false, OlderFields(), version >= 2)},
                      {"older.obj", DiscObj(5.0f, 2.0f, 8)}});
}

QByteArray RecordOnly(const QByteArray& record)
{
    return ArchiveOf({{"Broken.bnd", record}});
}

QByteArray MapWithoutStyle()
{
    KqVariantMap map;
    KqVariantMapInsert(map, "fOther", KqVariantFromFloat(1.0f));
    return MapBytes(map);
}

} // namespace

std::vector<CorpusFile> ButtonStyleFileCorpus()
{
    return {
        {kFolder, QStringLiteral("written.btn"), [] { return Written(true); }, false},
        {kFolder, QStringLiteral("written.bth"), [] { return Written(false); }, false},
        {kFolder, QStringLiteral("older-v1.btn"), [] { return OlderHead(1); }},
        {kFolder, QStringLiteral("older-v2.btn"), [] { return OlderHead(2); }},
        {kFolder, QStringLiteral("not-a-map.btn"),
         [] { return RecordOnly(QByteArray("\x20\x00\x00\x00", 4) + QByteArray(24, '\x7f')); }},
        {kFolder, QStringLiteral("map-without-style.btn"), [] { return RecordOnly(MapWithoutStyle()); }},
        {kFolder, QStringLiteral("no-record.btn"),
         [] {
             return ArchiveOf({{"readme.txt", QByteArray("none")}});
         }},
        {kFolder, QStringLiteral("cut-record.btn"), [] { return RecordOnly(QByteArray("\x01\x00\x00\x00\x09", 5)); }},
        {kFolder, QStringLiteral("cut-container.btn"),
         [] {
             const QByteArray whole = Written(true);
             return whole.left(whole.size() / 2);
         },
         false},
    };
}

} // namespace QuilvanixTest
