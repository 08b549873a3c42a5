#include "Source/Common/MeshExchange/ObjArchive.h"

#include <algorithm>
#include <map>
#include <set>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <minizip/unzip.h>

#include "Source/Common/LocalText.h"
#include "Source/Common/PathUtility.h"

namespace Quilvane {

namespace {

// Bytes read from an entry at a time.
constexpr int kChunkBytes = 65536;

struct Entry {
    unz64_file_pos position{};
    uint64_t size = 0;
    QString fileName;
};

// The file-name part of a stored name ("\\" counts as a separator).
QString FileNamePart(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

// The names that the lines of a text give after a keyword ("mtllib",
// "map_Kd" ...), each reduced to its file name.
QStringList NamedFiles(const QByteArray& text, const std::vector<QByteArray>& keywords)
{
    QStringList names;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        for (const QByteArray& keyword : keywords) {
            if (line.size() > keyword.size() && line.startsWith(keyword) &&
                (line[keyword.size()] == ' ' || line[keyword.size()] == '\t')) {
                const QString name = FileNamePart(FromLocal8Bit(line.mid(keyword.size()).trimmed()));
                if (!name.isEmpty())
                    names.append(name);
            }
        }
    }
    return names;
}

class Archive {
public:
    explicit Archive(const QString& path) : file(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Archive()
    {
        if (file)
            unzClose(file);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Every file entry in archive order; false when the directory cannot
    // be read or holds too many entries.
    bool List(std::vector<Entry>& entries)
    {
        if (!file)
            return false;
        int status = unzGoToFirstFile(file);
        while (status == UNZ_OK) {
            if (static_cast<int>(entries.size()) >= ObjArchive::kMaxEntries)
                return false;
            unz_file_info64 info{};
            char name[4096] = {};
            if (unzGetCurrentFileInfo64(file, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
                return false;
            Entry entry;
            if (unzGetFilePos64(file, &entry.position) != UNZ_OK)
                return false;
            entry.size = info.uncompressed_size;
            entry.fileName = FileNamePart(FromLocal8Bit(name, static_cast<qsizetype>(qstrlen(name))));
            // Folder entries name no file; "." and ".." would leave the
            // folder.
            if (!entry.fileName.isEmpty() && entry.fileName != QLatin1String(".") &&
                entry.fileName != QLatin1String(".."))
                entries.push_back(entry);
            status = unzGoToNextFile(file);
        }
        return status == UNZ_END_OF_LIST_OF_FILE;
    }

    // The entry's bytes, never more than it declares; false when it cannot
    // be read whole.
    bool Read(const Entry& entry, QByteArray& bytes)
    {
        unz64_file_pos position = entry.position;
        if (unzGoToFilePos64(file, &position) != UNZ_OK || unzOpenCurrentFile(file) != UNZ_OK)
            return false;
        bytes.clear();
        bytes.reserve(static_cast<qsizetype>(std::min<uint64_t>(entry.size, kChunkBytes * 16)));
        char chunk[kChunkBytes];
        bool ok = true;
        for (;;) {
            const int count = unzReadCurrentFile(file, chunk, sizeof(chunk));
            if (count < 0 || static_cast<uint64_t>(bytes.size()) + static_cast<uint64_t>(count) > entry.size) {
                ok = false;
                break;
            }
            if (count == 0)
                break;
            bytes.append(chunk, count);
        }
        // A CRC mismatch is reported on closing.
        if (unzCloseCurrentFile(file) != UNZ_OK)
            ok = false;
        return ok && static_cast<uint64_t>(bytes.size()) == entry.size;
    }

private:
    unzFile file;
};

} // namespace

ObjArchive::ObjArchive() = default;
ObjArchive::~ObjArchive() = default;

bool ObjArchive::IsArchive(const QString& path)
{
    // Regular files only: opening a pipe would wait for a writer for ever.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == QByteArray("PK");
}

bool ObjArchive::Extract(const QString& zipPath)
{
    folder.reset();
    objPath.clear();
    extracted.clear();

    Archive archive(zipPath);
    std::vector<Entry> entries;
    if (!archive.List(entries))
        return false;
    const Entry* obj = nullptr;
    for (const Entry& entry : entries) {
        if (GetFileExtension(entry.fileName).compare(QLatin1String("obj"), Qt::CaseInsensitive) == 0)
            obj = &entry;
    }
    if (!obj)
        return false;

    auto made = std::make_unique<QTemporaryDir>();
    if (!made->isValid())
        return false;
    uint64_t written = 0;
    std::set<QString> done;
    // Writes the entry under its file name; the first of a name wins.
    auto write = [&](const Entry& entry, QByteArray& bytes) {
        if (written + entry.size > static_cast<uint64_t>(kMaxExtractedBytes))
            return false;
        if (!archive.Read(entry, bytes))
            return false;
        written += entry.size;
        const QString path = made->filePath(entry.fileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size())
            return false;
        done.insert(entry.fileName.toLower());
        extracted.append(path);
        return true;
    };
    // The entry of a name, the exact name first, then ignoring case.
    auto find = [&entries](const QString& name) -> const Entry* {
        const Entry* other = nullptr;
        for (const Entry& entry : entries) {
            if (entry.fileName == name)
                return &entry;
            if (!other && entry.fileName.compare(name, Qt::CaseInsensitive) == 0)
                other = &entry;
        }
        return other;
    };

    // On any failure the temporary folder goes with everything written.
    auto fail = [this]() {
        extracted.clear();
        return false;
    };
    QByteArray objText;
    if (!write(*obj, objText))
        return fail();
    for (const QString& library : NamedFiles(objText, {"mtllib"})) {
        const Entry* entry = find(library);
        if (!entry || done.count(entry->fileName.toLower()))
            continue;
        QByteArray mtlText;
        if (!write(*entry, mtlText))
            return fail();
        for (const QString& map : NamedFiles(mtlText, {"map_Ka", "map_Kd", "map_Ks", "map_d"})) {
            const Entry* mapEntry = find(map);
            QByteArray mapBytes;
            if (mapEntry && !done.count(mapEntry->fileName.toLower()) && !write(*mapEntry, mapBytes))
                return fail();
        }
    }
    folder = std::move(made);
    objPath = extracted.first();
    return true;
}

} // namespace Quilvane
