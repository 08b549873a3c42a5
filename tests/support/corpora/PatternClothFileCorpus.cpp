// Pattern-and-cloth files: the value-map form around the garment corpus's
// written garment, plain and in a package; stream headers of a current, an
// old and a gzip-kind file; and files the readers refuse (a higher version,
// cut or damaged parts, a package member inside a folder, a kind not read).

#include "support/PatternClothMapFormBytes.h"
#include "support/corpora/CorpusCatalogue.h"
#include "support/layouts/ByteLayout.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>
#include <zlib.h>

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Common/ClothFileInfo.h"
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"
#include "support/layouts/ClothFileInfoLayout.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

const QString kFolder = QStringLiteral("PatternClothFile");

QByteArray U32(uint32_t value)
{
    return QuilvanixTest::ByteLayout().U32(value).ToByteArray();
}

// A text in the stream form: its length in bytes as a 32-bit number, then the bytes without a
// terminator. "id-1" gives the number 4 and four bytes.
QByteArray Text(const QByteArray& text)
{
    return QuilvanixTest::ByteLayout().U32(uint32_t(text.size())).Raw(text).ToByteArray();
}

// Finds the garment by its file name in the other corpus, so renaming "written.rec" there breaks
// this lookup. A missing or unreadable record gives an empty map, which MapForm takes as failure.
KqVariantMap WrittenGarment()
{
    for (const CorpusFile& file : GarmentRecordCorpus()) {
        if (file.name != QLatin1String("written.rec"))
            continue;
        const QByteArray bytes = file.build();
        KqVariantMap map;
        if (KqVariantMapFromBytes(map, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())))
            return map;
    }
    return {};
}

// Builds the value-map form with one save in its history. Any failure gives empty bytes, which
// Zipped in turn refuses to pack, so a failed garment does not end up as an empty package member.
QByteArray MapForm(bool tamperHistory = false)
{
    PatternClothMapForm form;
    form.firstWord = kPatternClothMapFormVersion;
    form.version = 1000;
    form.saveType = 1;
    form.clothIdList = QStringLiteral("corpus");
    ClothFileInfo::AddSave(form.history, QStringLiteral("alice"), 2, QStringLiteral("1.0.0.0"));
    form.map = WrittenGarment();
    if (form.map.GetEntries().empty())
        return {};
    QByteArray bytes;
    if (!QuilvanixTest::PatternClothMapFormBytes(form, bytes))
        return {};
    if (tamperHistory) {
        const qsizetype at = bytes.indexOf("qsEncKey");
        if (at < 0 || at + 16 >= bytes.size())
            return {};
        // The key name is eight letters long, so this byte lies eight past its end. A '0' becomes
        // '1' and anything else becomes '0', so the byte is sure to change while the length, and
        // with it the layout of all that follows, stays the same.
        bytes[at + 16] = bytes[at + 16] == '0' ? '1' : '0';
    }
    return bytes;
}

// A version below kPatternClothHistoryVersion gives the four version bytes alone. From that
// version on, the identifier and one history record follow. The record comes last, so cutting
// bytes from the end damages the history and leaves the version readable.
QByteArray Stream(unsigned version)
{
    const QByteArray record = OlderClothFileInfoEntry(version, CheckedRecordText(QStringLiteral("7 bob 1000 42 ")));
    if (version < kPatternClothHistoryVersion)
        return U32(version);
    return U32(version) + U32(2) + Text("id-1") + U32(1) + record;
}

// The zlib stream writer stamps no time, so the bytes are reproducible.
QByteArray Gzipped(const QByteArray& bytes)
{
    z_stream stream{};
    // Window bits of 15 ask for the largest window, and the added 16 makes zlib write a gzip
    // header and trailer in place of its own.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound needs the initialised stream and gives the largest size the output can take.
    // With that much room a single deflate call with Z_FINISH can complete, so any result but
    // Z_STREAM_END is a failure.
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

// Packs the entries in the given order through a file in a temporary folder, then reads the
// archive back. The folder is deleted when the function returns, so the bytes must be read before
// that. An empty member is taken as a failed build and gives no package.
QByteArray Zipped(const std::vector<std::pair<std::string, QByteArray>>& entries)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("package.zip"));
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        return {};
    for (const auto& [name, bytes] : entries) {
        if (bytes.isEmpty())
            return {};
        // minizip takes the entry's date from this structure and not from the clock, so leaving it
        // zeroed keeps the archive bytes the same on each run.
        zip_fileinfo info{};
        if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            zipClose(zip, nullptr);
            return {};
        }
    }
    // Closing writes the central directory, without which the archive cannot be read, so it must
    // succeed before the file is opened below.
    if (zipClose(zip, nullptr) != ZIP_OK)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The map form carries version 1000, so the stream of version 1001 is just one above it. The gzip
// file holds only a text line that ends in its version, 40. The two packages with a path in the
// member name hold the same map form as the good package, so only the name sets them apart.
std::vector<CorpusFile> PatternClothFileCorpus()
{
    return {
        {kFolder, QStringLiteral("map-form.vadi"), [] { return MapForm(); }},
        {kFolder, QStringLiteral("map-form-package.vadi"),
         [] {
             return Zipped({{"Shirt.pac", MapForm()}, {"Shirt.pos", QByteArray("pose")}});
         }},
        {kFolder, QStringLiteral("stream-v100.pac"), [] { return Stream(100); }},
        {kFolder, QStringLiteral("stream-v040.pac"), [] { return Stream(40); }},
        {kFolder, QStringLiteral("stream-gzip-v040.vadi"),
         [] { return Gzipped("Quilvane Pattern and Cloth File Format 40\n"); }},
        {kFolder, QStringLiteral("stream-v1001.pac"), [] { return U32(1001) + U32(0); }},
        {kFolder, QStringLiteral("stream-history-cut.pac"), [] { return Stream(100).chopped(6); }},
        {kFolder, QStringLiteral("map-form-cut.vadi"), [] { return MapForm().chopped(7); }},
        {kFolder, QStringLiteral("map-form-bad-history.vadi"), [] { return MapForm(true); }},
        {kFolder, QStringLiteral("package-member-in-folder.vadi"),
         [] {
             return Zipped({{"inner/Shirt.pac", MapForm()}});
         }},
        {kFolder, QStringLiteral("package-member-climbing-out.vadi"),
         [] {
             return Zipped({{"../Shirt.pac", MapForm()}});
         }},
        {kFolder, QStringLiteral("unsupported-kind.vadi"), [] { return QByteArray("sa") + U32(1000); }},
    };
}

} // namespace QuilvanixTest
