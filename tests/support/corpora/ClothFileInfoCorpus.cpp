// Garment save histories: the meta map's list as the history's writer makes
// it, with a damaged entry and without a list, and one entry of each older
// garment file form, written from the layouts of those forms.

#include "support/corpora/CorpusCatalogue.h"

#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ClothFileInfo.h"
#include "Source/Common/ValueMapText.h"
#include "support/layouts/ClothFileInfoLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Builds fixtures for garment save histories in two families. The map files come from one
// two-entry history made by ClothFileInfo itself, whole, altered or absent, and serialised by
// Bytes. The versioned files wrap a short text record through OlderClothFileInfoEntry, with the
// file version passed beside the text.
const QString kFolder = QStringLiteral("ClothFileInfo");

QByteArray Bytes(const KqVariantMap& map)
{
    std::vector<uint8_t> bytes;
    // A map that cannot be serialised gives empty bytes, which WriteCorpora reports instead of
    // writing a file.
    if (!KqVariantMapToByteVector(map, bytes))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

KqVariantMap History()
{
    std::vector<ClothFileInfo> entries;
    ClothFileInfo::AddSave(entries, QStringLiteral("alice"), 4, QStringLiteral("1.0.0.2"));
    ClothFileInfo::AddSave(entries, QStringLiteral("bob"), -1, QStringLiteral("1.0.0.3"));
    KqVariantMap meta;
    ClothFileInfo::SaveList(entries, meta);
    return meta;
}

// The history with its second entry's stored line changed in one digit.
KqVariantMap Tampered()
{
    KqVariantMap meta = History();
    KqVariantArray list;
    KqVariantMap second;
    QString stored;
    // The size is tested before list[1] is touched. If any lookup fails the result is an empty
    // map, the same input that no-list.map is built from.
    if (!KqVariantMapGetList(meta, "listClothFileInfo", list) || list.size() < 2 || !list[1].toMap(second) ||
        !GetValueMapString(second, "qsEncKey", stored) || stored.isEmpty())
        return {};
    // A '0' becomes '1' and any other character becomes '0', so the text always changes while its
    // length stays the same.
    stored[0] = stored[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    KqVariantMapRemove(second, "qsEncKey");
    SetValueMapString(second, "qsEncKey", stored);
    // The edited entry is a copy, so it has to be put back level by level: into the list, then the
    // list into the map. Removing each key before inserting it keeps the outcome independent of
    // how an insert treats a key already present.
    list[1] = KqVariantFromMap(second);
    KqVariantMapRemove(meta, "listClothFileInfo");
    KqVariantMapInsert(meta, "listClothFileInfo", KqVariantFromList(list));
    return meta;
}

CorpusFile Older(const char* name, unsigned version, const QString& text)
{
    // Version and text are captured by value because the builder runs after this function and its
    // caller have returned.
    return {kFolder, QLatin1String(name), [version, text] { return OlderClothFileInfoEntry(version, text); }};
}

} // namespace

std::vector<CorpusFile> ClothFileInfoCorpus()
{
    const QString oldest = CheckedRecordText(QStringLiteral("1 2 3 w x y z "));
    const QString withUser = CheckedRecordText(QStringLiteral("7 bob 1000 42 "));
    // The two spaces in "8  900 43 " leave the second field empty, where "7 bob 1000 42 " has the
    // user. The bad-check file repeats the latter text but ends in 32 zeros instead of going
    // through CheckedRecordText, and the version 55 text is passed on bare.
    std::vector<CorpusFile> files = {
        {kFolder, QStringLiteral("history.map"), [] { return Bytes(History()); }},
        {kFolder, QStringLiteral("tampered.map"), [] { return Bytes(Tampered()); }},
        {kFolder, QStringLiteral("no-list.map"), [] { return Bytes(KqVariantMap()); }},
        Older("v040-word.txt", 40, oldest),
        Older("v054.bin", 54, oldest),
        Older("v055.bin", 55, QStringLiteral("unchecked")),
        Older("v056.bin", 56, CheckedRecordText(QStringLiteral("5 bob "))),
        Older("v057.bin", 57, CheckedRecordText(QStringLiteral("6 eve "))),
        Older("v100-with-user.bin", 100, withUser),
        Older("v100-without-user.bin", 100, CheckedRecordText(QStringLiteral("8  900 43 "))),
        Older("v250.bin", 250, CheckedRecordText(QStringLiteral("9 test 1000 1.2.3.4 "))),
        Older("v100-bad-check.bin", 100, QStringLiteral("7 bob 1000 42 ") + QString(32, QLatin1Char('0'))),
    };
    // Takes 10 bytes off the end of the entry that v100-with-user.bin holds whole, so the two
    // differ only in length.
    files.push_back({kFolder, QStringLiteral("v100-cut.bin"), [withUser] {
                         QByteArray bytes = OlderClothFileInfoEntry(100, withUser);
                         bytes.chop(10);
                         return bytes;
                     }});
    return files;
}

} // namespace QuilvanixTest
