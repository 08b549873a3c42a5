// Scene prop files: a plain OBJ and zipped OBJs as archivers of either host
// store them, and the archives a prop load must refuse.
#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>

#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

namespace {

const QString kSceneProp = QStringLiteral("SceneProp");

struct Entry {
    const char* name;
    QByteArray bytes;
    // The made-by host (3 Unix, 0 DOS) and the external attributes.
    int host = 3;
    unsigned long attributes = 0100644ul << 16;
};

// The archive as minizip writes it, with zeroed entry dates so that a
// rebuild gives the same bytes.
QByteArray Zipped(const std::vector<Entry>& entries)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("prop.zip"));
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        return QByteArray();
    bool ok = true;
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        info.external_fa = entry.attributes;
        ok = ok && zipOpenNewFileInZip4_64(archive, entry.name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                           Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                           nullptr, 0, static_cast<uLong>(entry.host << 8), 0, 0) == ZIP_OK;
        ok = ok &&
             zipWriteInFileInZip(archive, entry.bytes.constData(), static_cast<unsigned>(entry.bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(archive) == ZIP_OK;
    }
    ok = zipClose(archive, nullptr) == ZIP_OK && ok;
    QFile file(path);
    return ok && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QByteArray ScenePropBoxObj()
{
    return "# a box of 1 x 2 x 3\n"
           "v 0 0 0\nv 1 0 0\nv 1 2 0\nv 0 2 0\nv 0 0 3\nv 1 0 3\nv 1 2 3\nv 0 2 3\n"
           "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
}

std::vector<CorpusFile> ScenePropCorpus()
{
    const auto box = [] { return ScenePropBoxObj(); };
    return {
        {kSceneProp, QStringLiteral("good-box.obj"), box},
        {kSceneProp, QStringLiteral("good-box.zip"),
         [] {
             return Zipped({{"models/", QByteArray(), 3, 040755ul << 16},
                            {"readme.txt", "a box"},
                            {"models/box.obj", ScenePropBoxObj()}});
         }},
        // Older archivers of the DOS host: backslash folders and the folder bit.
        {kSceneProp, QStringLiteral("old-dos-box.zip"),
         [] {
             return Zipped({{"models\\", QByteArray(), 0, 0x10}, {"models\\BOX.OBJ", ScenePropBoxObj(), 0, 0x20}});
         }},
        {kSceneProp, QStringLiteral("broken-no-model.zip"),
         [] {
             return Zipped({{"readme.txt", "no model"}});
         }},
        // An entry named like a model that is a link: never followed or read.
        {kSceneProp, QStringLiteral("broken-link.zip"),
         [] {
             return Zipped({{"box.obj", "/etc/passwd", 3, 0120777ul << 16}});
         }},
        {kSceneProp, QStringLiteral("broken-cut.zip"),
         [] {
             const QByteArray whole = Zipped({{"box.obj", ScenePropBoxObj()}});
             return whole.left(whole.size() / 2);
         }},
        // One byte of the compressed model changed: the checksum refuses it.
        {kSceneProp, QStringLiteral("broken-checksum.zip"),
         [] {
             QByteArray bytes = Zipped({{"box.obj", ScenePropBoxObj()}});
             // Local header (30 bytes) and the name, then the data.
             const int data = 30 + 7;
             if (bytes.size() > data + 4)
                 bytes[data + 4] = static_cast<char>(bytes[data + 4] ^ 0x5a);
             return bytes;
         }},
        {kSceneProp, QStringLiteral("broken-no-faces.obj"), [] { return QByteArray("# only points\nv 0 0 0\n"); }},
        {kSceneProp, QStringLiteral("broken-not-a-zip.zip"), box},
    };
}

} // namespace QuilvanixTest
