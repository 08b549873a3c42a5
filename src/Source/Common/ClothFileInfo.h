#pragma once

#include <cstdio>
#include <vector>

#include <QString>

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

// The MD5 digest of the text's Latin-1 bytes (characters outside Latin-1
// become '?') as 32 lowercase hexadecimal digits.
QString Md5Hex(const QString& text);

// The stored form of short texts: every UTF-16 code unit as four hexadecimal
// digits, the digits substituted and their places swapped by a fixed table.
// The wide unscrambler is its inverse; the narrow one reads the older form
// of two digits per 8-bit character. Unscrambling never fails: stray
// characters give wrong code units, which the callers' checks reject.
void ScrambleWide(const QString& in, QString& out);
void UnscrambleWide(const QString& in, QString& out);
void UnscrambleNarrow(const QString& in, QString& out);
// The older form: two digits per character (its low 8 bits). Nothing of the
// program writes it any more; it makes fixtures of older files.
void ScrambleNarrow(const QString& in, QString& out);

// One entry of a garment's save history: who saved (always stored as
// "test"), how many edits, and the format and program versions of the
// writer. Each entry is stored as one scrambled line with an MD5 check; an
// entry whose check fails makes the garment unreadable.
class ClothFileInfo {
public:
    ClothFileInfo() = default;
    virtual ~ClothFileInfo() = default;
    ClothFileInfo(const ClothFileInfo&) = default;
    ClothFileInfo& operator=(const ClothFileInfo&) = default;

    QString GetID() const { return ID; }
    // An empty id becomes "test".
    void SetID(const QString& id);
    int GetModifCount() const { return ModifCount; }
    void SetModifCount(int count) { ModifCount = count; }
    int GetFileVersion() const { return FileVersion; }
    void SetFileVersion(int version) { FileVersion = version; }
    const QString& GetClientVersion() const { return ClientVersion; }
    void SetClientVersion(const QString& version) { ClientVersion = version; }
    // The two counters only the oldest files carry.
    int GetOldCounter1() const { return oldCounter1; }
    int GetOldCounter2() const { return oldCounter2; }

    // Writes the stored form under "qsEncKey"; the entry's ID becomes
    // "test" (and an empty client version "0.0.0.0").
    void SaveToMap(KqVariantMap& map);
    // Reads the stored form; false when it is missing, has too few parts or
    // fails its check (the parsed fields are kept either way).
    bool LoadFromMap(const KqVariantMap& map);
    // One entry of an older garment file at the stream's position, in the
    // form the file version selects; false when it cannot be read or fails
    // its check.
    bool ReadFromFile(FILE* file, unsigned fileVersion);

    // A save of the garment by the user: a new entry (edit count undoCount,
    // 1 while no editor counts, format version 1000) when the history is
    // empty or its last entry was saved by another user; otherwise the last
    // entry's edit count grows by undoCount (nothing while no editor
    // counts: undoCount < 0).
    static void AddSave(std::vector<ClothFileInfo>& entries, const QString& userName, int undoCount,
                        const QString& clientVersion);

    // The garment's history in its meta map: the entries' maps, in order,
    // under "listClothFileInfo".
    static void SaveList(std::vector<ClothFileInfo>& entries, KqVariantMap& meta);
    // Replaces entries by the meta map's list (an absent list gives none);
    // entries with an empty ID are dropped. False, with entries emptied,
    // when any entry cannot be read or fails its check.
    static bool LoadList(const KqVariantMap& meta, std::vector<ClothFileInfo>& entries);

private:
    // Steps 2 to 4 of the map form: split, set the fields, check.
    bool ParseRecordText(const QString& text);

    QString ID = QStringLiteral("test");
    int ModifCount = 0;
    int oldCounter1 = 0;
    int oldCounter2 = 0;
    int FileVersion = 0;
    QString ClientVersion = QStringLiteral("0.0.0.0");
};

} // namespace Quilvane
