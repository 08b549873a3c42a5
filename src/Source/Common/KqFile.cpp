/*
 * Reads and writes a container made of a 16-byte signature, version, header size, header fields,
 * PNG images and one content block, in that order. A read object parses the header in its
 * constructor; content and images are fetched later by the stored offsets. A write object takes
 * over the creation data of a file already at the path, renders its images, and lays everything
 * out when saved. Content travels either whole in memory (SetContent or Compress, then SaveFile)
 * or through a stream (GetContentFilePointer, then WriteContentSizeAndClose). Both write through
 * AtomicSaveFile, and the sidecar thumbnail follows a successful commit.
 */
#include "Source/Common/KqFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include <unistd.h>

#include <minizip/zip.h>

#include "Source/Common/AtomicSaveFile.h"
#include "Source/Common/BaseLog.h"
#include "Source/Common/BugReport.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/LittleEndian.h"
#include "Source/Common/LocalText.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/ProgramVersion.h"
#include "Source/Common/ZipPackage.h"

namespace Quilvane {

namespace {

// Not owned here, so the source must outlive its registration. While it is null, no images are
// rendered and no sidecar is written.
KqFileSnapshotSource* g_snapshotSource = nullptr;

// Byte 36 holds the content size; the file-handle writer fills it last.
constexpr int kContentSizeOffset = 36;

// One row per type code. Loading and saving both take the signature from these words, so changing
// a word makes containers already saved with it unrecognisable.
struct TypeRow {
    const char* word;
    bool formB;
    bool hasThumbnail;
    // Number handed to the snapshot source. It does not identify a type: several rows share 80,
    // which is also what FileKindOfType returns for an unknown code.
    int fileKind;
};

// In code order: the index is the type code.
const TypeRow kTypeRows[KqFileTypeCount] = {
    {"VADI", false, true, 34}, {"ZPRJ", false, true, 29},  {"AVT", false, true, 4},   {"POS", false, true, 3},
    {"AVS", false, false, 40}, {"MEA", false, false, 11},  {"ANM", false, true, 8},   {"MTN", false, false, 2},
    {"FAB", false, true, 50},  {"ZFAB", false, false, 51}, {"ARR", false, false, 10}, {"PAN", false, false, 9},
    {"TCO", false, false, 37}, {"CMP", false, false, 41},  {"CMT", false, false, 42}, {"STP", false, true, 52},
    {"PSP", false, false, 38}, {"SEW", false, true, 55},   {"SAP", false, true, 54},  {"MSTP", false, true, 80},
    {"BTN", false, true, 58},  {"BTH", false, true, 59},   {"TAP", false, false, 80}, {"ZACS", false, true, 62},
    {"SST", false, true, 63},  {"PTP", false, true, 65},   {"ZBLC", true, true, 68},  {"ZCMR", true, false, 80},
    {"ZMDR", true, false, 80}, {"ZSD", false, true, 73},   {"ZPL", false, true, 74},  {"ZREST", true, true, 80},
    {"ZERU", true, false, 76}, {"TRM", false, true, 79},
};

// The array has one byte more than the signature, so the text stays zero-terminated even when it
// fills all 16 bytes. The plain form does fill them: a space, the word padded to 8, and 7 more
// bytes. Form B is not padded, so ZBLC gives 1 + 4 + 10 = 15 bytes and ZREST gives 16.
std::array<char, KqFile::kSignatureSize + 1> MakeSignature(const TypeRow& row)
{
    QByteArray text = " ";
    if (row.formB) {
        text += row.word;
        text += "\t\t Norrat ";
    } else {
        text += QByteArray(row.word).leftJustified(8, ' ');
        text += "Norrat ";
    }
    std::array<char, KqFile::kSignatureSize + 1> signature{};
    std::memcpy(signature.data(), text.constData(), std::min<qsizetype>(text.size(), KqFile::kSignatureSize));
    return signature;
}

// A signature shorter than 16 bytes matches once its bytes up to and
// including its first zero agree; a full one needs all 16.
bool SignatureMatches(const char* rowSignature, const char* candidate)
{
    // A 15-byte signature such as the ZBLC one compares 16 bytes, its zero included, so a
    // candidate that goes on with other text does not match. The candidate must have that many
    // readable bytes.
    const size_t length = strnlen(rowSignature, KqFile::kSignatureSize);
    const size_t compared = length < KqFile::kSignatureSize ? length + 1 : KqFile::kSignatureSize;
    return std::memcmp(rowSignature, candidate, compared) == 0;
}

bool IsPreviewType(int type)
{
    return type == KqFileTypeVadi || type == KqFileTypeProject || type == KqFileTypeAvatar || type == KqFileTypeTrim;
}

bool IsFabricType(int type)
{
    return type == KqFileTypeFabric || type == KqFileTypeZippedFabric;
}

// Reads the header fields from a block whose size the header states; every
// read is checked against the block.
class FieldReader {
public:
    // Keeps a reference, so the byte array must outlive the reader.
    explicit FieldReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool U32(uint32_t& value)
    {
        if (Left() < 4)
            return false;
        value = LoadLittleEndian<uint32_t>(Data());
        m_pos += 4;
        return true;
    }
    bool I64(int64_t& value)
    {
        if (Left() < 8)
            return false;
        value = LoadLittleEndian<int64_t>(Data());
        m_pos += 8;
        return true;
    }
    // maxLength < 0: bounded by the block only.
    bool String(QString& text, int64_t maxLength)
    {
        // The length word is consumed even when the text is then refused. A caller must therefore
        // stop at the first false, as the position no longer stands at a field start.
        uint32_t length = 0;
        // The length is checked against the bytes left before anything is converted, so a damaged
        // length cannot cause a read past the block.
        if (!U32(length) || length > Left() || (maxLength >= 0 && length > maxLength))
            return false;
        text = FromLocal8Bit(reinterpret_cast<const char*>(Data()), static_cast<qsizetype>(length));
        m_pos += length;
        return true;
    }

private:
    // Does not wrap, because m_pos advances only after a check that the bytes are there.
    uint64_t Left() const { return static_cast<uint64_t>(m_bytes.size()) - m_pos; }
    const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(m_bytes.constData()) + m_pos; }

    const QByteArray& m_bytes;
    uint64_t m_pos = 0;
};

// Counterpart of FieldReader: the same widths, byte order and length-prefixed strings, so fields
// read back when both sides go through them in the same order.
class FieldWriter {
public:
    void U32(uint32_t value)
    {
        uint8_t bytes[4];
        StoreLittleEndian(bytes, value);
        m_bytes.append(reinterpret_cast<const char*>(bytes), 4);
    }
    void I64(int64_t value)
    {
        uint8_t bytes[8];
        StoreLittleEndian(bytes, value);
        m_bytes.append(reinterpret_cast<const char*>(bytes), 8);
    }
    void String(const QString& text, int64_t maxLength)
    {
        QByteArray bytes = ToLocal8Bit(text);
        // Text over the limit is shortened rather than refused, because FieldReader::String would
        // reject the whole header over one string that is too long.
        if (maxLength >= 0 && bytes.size() > maxLength) {
            // The byte at cut is the first one dropped; if it continues a character, the cut moves
            // back to that character's first byte. With a limit of 5, "abcdé" is 6 bytes and
            // bytes[5] is a continuation, so cut becomes 4 and "abcd" remains.
            qsizetype cut = maxLength;
            // Cut on a character boundary so the text stays valid UTF-8.
            while (cut > 0 && (static_cast<uint8_t>(bytes[cut]) & 0xC0) == 0x80)
                --cut;
            bytes.truncate(cut);
        }
        U32(static_cast<uint32_t>(bytes.size()));
        m_bytes.append(bytes);
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// An empty result stands for both a null image and a failed encoding. SetHeader turns it into
// offset 0 and size 0, which the image getters take as absent.
QByteArray EncodePng(const QImage& image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        bytes.clear();
    return bytes;
}

QByteArray LittleEndianWord(uint32_t value)
{
    uint8_t bytes[4];
    StoreLittleEndian(bytes, value);
    return QByteArray(reinterpret_cast<const char*>(bytes), 4);
}

// Measures by seeking to the end and then returns to the old position, so a caller in the middle
// of reading can go on. Gives -1 if a seek or the first position query fails.
int64_t StreamSize(FILE* file)
{
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0)
        return -1;
    const off_t end = ftello(file);
    if (fseeko(file, here, SEEK_SET) != 0)
        return -1;
    return end;
}

bool RangeInside(uint32_t offset, uint32_t size, int64_t fileSize)
{
    // The sum is made in 64 bits: offset 4294967280 plus size 32 would wrap to 16 in 32 bits and
    // pass for a range inside a small file.
    return static_cast<int64_t>(offset) + static_cast<int64_t>(size) <= fileSize;
}

// Opens a new zip at the archive path, lets add fill it, and keeps the
// archive only when it closes and reads back with a first entry.
template <typename AddEntries>
bool WriteZipArchive(const QString& archivePath, AddEntries add)
{
    zipFile archive = zipOpen64(QFile::encodeName(archivePath).constData(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        return false;
    // The handle goes to add by reference, so add may set it to null; the null test below then
    // skips the close.
    bool ok = add(archive);
    if (archive != nullptr && zipClose(archive, nullptr) != ZIP_OK)
        ok = false;
    // Checked after the close, since zipClose is what writes the central directory that a reader
    // needs.
    ok = ok && IsValidZipFile(archivePath);
    if (!ok)
        QFile::remove(archivePath);
    return ok;
}

} // namespace

void SetKqFileSnapshotSource(KqFileSnapshotSource* source)
{
    g_snapshotSource = source;
}

const std::vector<KqFile::TypeEntry>& KqFile::TypeTable()
{
    // Built once, on first use. Rows are pushed in code order, so SetSignatureOfType can index the
    // table by type code.
    static const std::vector<TypeEntry> table = [] {
        std::vector<TypeEntry> rows;
        rows.reserve(KqFileTypeCount);
        for (int code = 0; code < KqFileTypeCount; ++code) {
            TypeEntry entry;
            entry.type = code;
            entry.signature = MakeSignature(kTypeRows[code]);
            entry.hasThumbnail = kTypeRows[code].hasThumbnail;
            entry.fileKind = kTypeRows[code].fileKind;
            rows.push_back(entry);
        }
        return rows;
    }();
    return table;
}

int KqFile::FindSignatureType(const char* signature)
{
    // Returns the first row that matches, or -1. The argument is raw bytes from a file and needs
    // 16 readable bytes, but no terminator.
    for (const TypeEntry& entry : TypeTable()) {
        if (SignatureMatches(entry.signature.data(), signature))
            return entry.type;
    }
    return -1;
}

int KqFile::FileKindOfType(int type)
{
    if (type < 0 || type >= KqFileTypeCount)
        return 80;
    return kTypeRows[type].fileKind;
}

QString KqFile::LogFilePath()
{
    // Nothing puts a separator between the two parts, so the folder path has to bring its own.
    return GetAssetsFolderPath() + QStringLiteral("kqfile.log");
}

// Read mode with an unknown type: the type is filled in from the signature when the header loads.
// Construction cannot report a failed load; m_bHeaderValid stays false and the getters for content
// and images then return false.
KqFile::KqFile(const QString& path, int via) : KqFile(path, via, KqFileTypeUnknown, QStringLiteral("r"), true) {}

KqFile::KqFile(const QString& path, int via, int type, const QString& mode, bool makePreviews)
{
    // Reset runs first because it clears the fields that the lines below and Initialize fill.
    Reset();
    m_path = path;
    m_via = via;
    m_type = type;
    m_mode = mode;
    Initialize(makePreviews);
}

KqFile::KqFile(const QString& path, int via, int type) : KqFile(path, via, type, QStringLiteral("w"), true) {}

// Takes ownership of the stream, which the destructor closes. The header is read from the stream's
// current position. The path stays empty, so the thumbnail and preview getters, which need a path,
// return false for such an object.
KqFile::KqFile(FILE* file)
{
    Reset();
    m_via = KQFILE_USING_FILEPOINTER;
    m_mode = QStringLiteral("r");
    m_file = file;
    Initialize(false);
}

KqFile::~KqFile()
{
    // The stream goes before the pending save is cancelled, and the pointer is nulled so that
    // DiscardPendingWrite does not close it again. A streamed write that was not finished by
    // WriteContentSizeAndClose is dropped here and the target keeps its old content.
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
    DiscardPendingWrite();
}

std::unique_ptr<KqFile> KqFile::KqFileWithTypeAndMode(const QString& path, int via, int type, const QString& mode)
{
    return std::make_unique<KqFile>(path, via, type, mode);
}

// Gives the constructors a blank state. It also deletes the log file on disk, so the log holds
// what was written since the latest KqFile was constructed.
void KqFile::Reset()
{
    const QString logPath = LogFilePath();
    if (QFileInfo::exists(logPath))
        RemoveFileForced(logPath);
    m_log.clear();
    m_bHeaderValid = false;
    m_bExistingHeader = false;
    m_headerOffset = kHeaderOffset;
    m_signature.fill(0);
    m_version = 0;
    m_headerSize = 0;
    m_thumbnailOffset = m_thumbnailSize = 0;
    m_contentOffset = m_FileContentSize = 0;
    m_createdTime = m_modifiedTime = 0;
    m_creatorId = m_modifierId = 0;
    m_creatorName.clear();
    for (QString& text : m_textFields)
        text.clear();
    m_programTitle.clear();
    m_programVersion.fill(0);
    m_ThumbnailImage = m_FabricThumbnailImage = QImage();
    m_PreviewFrontImage = m_PreviewLeftImage = m_PreviewBackImage = QImage();
    m_PreviewTopstitchFrontThumbnailImage = m_PreviewTopstitchBackThumbnailImage = QImage();
    m_content.reset();
    // Drops the pointer without closing it. That is right in the constructors, where no stream has
    // been taken yet; a call on an object that holds one would leak it.
    m_file = nullptr;
    m_previewFrontOffset = m_previewFrontSize = 0;
    m_previewLeftOffset = m_previewLeftSize = 0;
    m_previewBackOffset = m_previewBackSize = 0;
    m_fabricThumbnailOffset = m_fabricThumbnailSize = 0;
    m_topstitchFrontOffset = m_topstitchFrontSize = 0;
    m_topstitchBackOffset = m_topstitchBackSize = 0;
    m_fabricInfo.clear();
    m_fileSize = 0;
}

// Mode "r" loads the header at once, by path or by stream. Mode "w" prepares a save but does not
// touch the target. With another mode nothing is loaded or prepared.
void KqFile::Initialize(bool makePreviews)
{
    if (m_mode == QLatin1String("r")) {
        WriteLog(QStringLiteral("Initialize file(%1) read\n").arg(m_path), false);
        if (m_via == KQFILE_USING_FILEPATH)
            LoadHeader();
        else
            LoadHeaderViaFilePointer();
        return;
    }
    if (m_mode != QLatin1String("w"))
        return;
    WriteLog(QStringLiteral("Initialize file(%1) write\n").arg(m_path), false);
    if (FileExists(m_path)) {
        // An existing container keeps its creation fields, text fields and
        // key/value pairs; the type stays the one given.
        const int type = m_type;
        // Uses the path version in both access modes, so m_file stays null, as
        // SaveFileViaFilePointer requires.
        m_bExistingHeader = LoadHeader();
        m_type = type;
        // The header just read describes the old file, not the one to be written, so it must not
        // count as valid, and its content size must not enter the new layout.
        m_bHeaderValid = false;
        m_FileContentSize = 0;
        // A load can fail halfway with some fields already filled. They are cleared so that pieces
        // of a damaged or foreign file do not end up in the new one.
        if (!m_bExistingHeader) {
            m_creatorName.clear();
            for (QString& text : m_textFields)
                text.clear();
            m_fabricInfo.clear();
        }
    }
    // Set before the images are rendered and long before saving, because HasFabricInfo and
    // HasTopstitchPreview test the version.
    m_version = kCurrentVersion;
    RenderImages(makePreviews);
}

void KqFile::RenderImages(bool makePreviews)
{
    if (g_snapshotSource == nullptr)
        return;
    const int kind = FileKindOfType(m_type);
    int fitMode = 0;
    if (m_type == KqFileTypeVadi || m_type == KqFileTypePatternBlock)
        fitMode = 2;
    else if (m_type == KqFileTypeProject)
        fitMode = 1;
    else if (m_type == KqFileTypeTrim)
        fitMode = 3;

    // These owners set their thumbnails themselves or store none.
    static const QSet<int> kOwnThumbnail = {8, 15, 20, 21, 23, 25, 29, 30};
    // Leaves m_ThumbnailImage null for the excluded types; SetHeader then stores no image of any
    // kind unless a thumbnail has been set by the time of saving.
    if (HasThumbnail() && !kOwnThumbnail.contains(m_type)) {
        const int size = m_type == KqFileTypePatternBlock ? 500 : 70;
        m_ThumbnailImage = g_snapshotSource->RenderThumbnail(kind, size, fitMode);
    }
    if (makePreviews && IsPreviewType(m_type)) {
        int hideFlags = 3581;
        if (m_type == KqFileTypeProject)
            hideFlags = 3580;
        else if (m_type == KqFileTypeAvatar)
            hideFlags = 3582;
        g_snapshotSource->RenderPreviews(fitMode, hideFlags, m_PreviewFrontImage, m_PreviewLeftImage,
                                         m_PreviewBackImage);
    }
    // The sidecar shows what the container holds: it is written once the
    // container itself is saved, so a failed or killed save leaves none.
    m_sidecarPending =
        m_type == KqFileTypeVadi || m_type == KqFileTypeProject || (m_type == KqFileTypePatternBlock && makePreviews);
}

// Called after a successful commit by both ways of saving. A failure here shows a message but does
// not turn the save into a failed one, as the container is already in place.
void KqFile::WritePendingSidecar()
{
    if (!m_sidecarPending || g_snapshotSource == nullptr)
        return;
    // Cleared before the attempt, so a second save with the same object does not write the sidecar
    // again, even if this attempt fails.
    m_sidecarPending = false;
    const int kind = FileKindOfType(m_type);
    // A project gets fit mode 1 and size 900, a pattern block 2 and 500, and VADI 2 and 900.
    const int fitMode = m_type == KqFileTypeProject ? 1 : 2;
    const int size = m_type == KqFileTypePatternBlock ? 500 : 900;
    if (!g_snapshotSource->WriteSidecarThumbnail(m_path, kind, size, fitMode))
        ShowTypedMessageBox(QStringLiteral("Failed to save thumbnail image file."), 2);
}

bool KqFile::FindSignature()
{
    // When no row matches, m_type keeps its former value.
    const int type = FindSignatureType(m_signature.data());
    if (type < 0)
        return false;
    m_type = type;
    return true;
}

// Reads the fixed 24 bytes first, then a block of the size they state. Fields are filled as it
// goes, so after a false return they may be partly set; m_bHeaderValid tells whether they can be
// used.
bool KqFile::LoadHeader()
{
    m_bHeaderValid = false;
    if (m_path.isEmpty() || !FileExists(m_path))
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_fileSize = file.size();
    // A file shorter than the fixed part, including an empty one, is refused here before its bytes
    // are looked at.
    const QByteArray start = file.read(kHeaderOffset);
    if (start.size() != kHeaderOffset)
        return false;
    std::memcpy(m_signature.data(), start.constData(), kSignatureSize);
    if (!FindSignature())
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(start.constData());
    // Bytes 0 to 15 hold the signature, 16 to 19 the version and 20 to 23 the size of the field
    // block that starts at byte 24.
    m_version = LoadLittleEndian<uint32_t>(bytes + 16);
    m_headerSize = LoadLittleEndian<uint32_t>(bytes + 20);
    // The header must lie inside the file (this also refuses sizes that are
    // negative as signed numbers).
    if (static_cast<int64_t>(m_headerSize) > m_fileSize - kHeaderOffset)
        return false;
    const QByteArray fields = file.read(m_headerSize);
    if (fields.size() != static_cast<qsizetype>(m_headerSize) || !ParseHeader(fields))
        return false;
    m_bHeaderValid = true;
    return true;
}

// Same steps as LoadHeader, but the stream stays open in m_file so that GetContentFilePointer can
// hand it out. A stream given to the constructor is used as it is; otherwise the path is opened.
bool KqFile::LoadHeaderViaFilePointer()
{
    m_bHeaderValid = false;
    if (m_file == nullptr) {
        m_file = OpenFileWide(m_path, "rb");
        if (m_file == nullptr)
            return false;
    }
    const int64_t start = ftello(m_file);
    m_fileSize = StreamSize(m_file);
    if (start < 0 || m_fileSize < 0)
        return false;
    char head[kHeaderOffset];
    if (std::fread(head, 1, kHeaderOffset, m_file) != kHeaderOffset)
        return false;
    std::memcpy(m_signature.data(), head, kSignatureSize);
    if (!FindSignature())
        return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(head);
    m_version = LoadLittleEndian<uint32_t>(bytes + 16);
    m_headerSize = LoadLittleEndian<uint32_t>(bytes + 20);
    // The header starts at the stream's position on entry, so the bytes before it are taken off as
    // well. This check comes before the buffer is allocated, which keeps a damaged size from
    // asking for gigabytes.
    if (static_cast<int64_t>(m_headerSize) > m_fileSize - start - kHeaderOffset)
        return false;
    QByteArray fields(static_cast<qsizetype>(m_headerSize), Qt::Uninitialized);
    if (m_headerSize > 0 && std::fread(fields.data(), 1, m_headerSize, m_file) != m_headerSize)
        return false;
    if (!ParseHeader(fields))
        return false;
    if (m_version >= kKqFileFabricInfoVersion) {
        qCDebug(lcBase) << "KqFile::LoadHeaderViaFilePointer()";
        for (auto it = m_fabricInfo.cbegin(); it != m_fabricInfo.cend(); ++it)
            qCDebug(lcBase).nospace().noquote()
                << "Fabric Info is => key :  " << it.key() << ", value : " << it.value();
    }
    m_bHeaderValid = true;
    return true;
}

// Reads the fields in exactly the order SerializeHeaderFields writes them; a change on one side
// needs the same change on the other. The later blocks depend on the version. Bytes left over at
// the end of the block are ignored.
bool KqFile::ParseHeader(const QByteArray& fields)
{
    FieldReader in(fields);
    m_fabricInfo.clear();
    // Zeroed first, so that a header too old to have a block leaves 0 in its offsets and sizes,
    // which the getters treat as no image.
    m_previewFrontOffset = m_previewFrontSize = m_previewLeftOffset = m_previewLeftSize = 0;
    m_previewBackOffset = m_previewBackSize = 0;
    m_fabricThumbnailOffset = m_fabricThumbnailSize = 0;
    m_topstitchFrontOffset = m_topstitchFrontSize = m_topstitchBackOffset = m_topstitchBackSize = 0;

    // The && chains stop at the first failed read, and ok carries that through the loops below.
    // After one failure nothing more is read from a misplaced position.
    bool ok = in.U32(m_thumbnailOffset) && in.U32(m_thumbnailSize) && in.U32(m_contentOffset) &&
              in.U32(m_FileContentSize) && in.I64(m_createdTime) && in.U32(m_creatorId) && in.I64(m_modifiedTime) &&
              in.U32(m_modifierId) && in.String(m_creatorName, kMaxHeaderString);
    for (QString& text : m_textFields)
        ok = ok && in.String(text, kMaxHeaderString);
    ok = ok && in.String(m_programTitle, kMaxHeaderString);
    for (uint32_t& number : m_programVersion)
        ok = ok && in.U32(number);
    if (ok && m_version >= kKqFilePreviewsVersion) {
        ok = in.U32(m_previewFrontOffset) && in.U32(m_previewFrontSize) && in.U32(m_previewLeftOffset) &&
             in.U32(m_previewLeftSize) && in.U32(m_previewBackOffset) && in.U32(m_previewBackSize);
    }
    if (ok && m_version >= kKqFileFabricInfoVersion) {
        uint32_t count = 0;
        ok = in.U32(m_fabricThumbnailOffset) && in.U32(m_fabricThumbnailSize) && in.U32(count);
        // Each pair takes at least 8 bytes, so the block bounds the count.
        for (uint32_t i = 0; ok && i < count; ++i) {
            QString key;
            QString value;
            // Keys and values have no length limit of their own, on reading or on writing; the
            // size of the block is the bound.
            ok = in.String(key, -1) && in.String(value, -1);
            if (ok)
                m_fabricInfo.insert(key, value);
        }
    }
    if (ok && m_version >= kKqFileTopstitchPreviewVersion) {
        ok = in.U32(m_topstitchFrontOffset) && in.U32(m_topstitchFrontSize) && in.U32(m_topstitchBackOffset) &&
             in.U32(m_topstitchBackSize);
    }
    // The pairs read before the failure are dropped, so a damaged header does not leave part of
    // the list behind.
    if (!ok)
        m_fabricInfo.clear();
    return ok;
}

// Must run before SetHeader: the program title written here is part of the field block that
// SetHeader measures, and the version set here decides whether a fabric thumbnail gets a place.
void KqFile::PrepareHeader()
{
    SetSignatureOfType();
    m_version = kCurrentVersion;
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    // The program has no signed-in user at this level: user number 0 and an
    // empty name.
    if (!m_bExistingHeader) {
        m_createdTime = now;
        m_creatorId = 0;
        m_creatorName.clear();
        for (QString& text : m_textFields)
            text.clear();
    }
    m_modifiedTime = now;
    m_modifierId = 0;
    const ProgramVersion* program = ProgramVersion::GetInstance();
    m_programTitle = program->GetText();
    m_programVersion = {program->GetMajor(), program->GetMinor(), program->GetPatch(), program->GetRevision()};
}

// Writes the blocks without version tests, since PrepareHeader has set the current version before
// a save gets here. The content size is the fourth 4-byte field, so it lies at 24 + 12 = 36, the
// place WriteContentSizeAndClose patches. Fields put before it would move it.
QByteArray KqFile::SerializeHeaderFields() const
{
    FieldWriter out;
    out.U32(m_thumbnailOffset);
    out.U32(m_thumbnailSize);
    out.U32(m_contentOffset);
    out.U32(m_FileContentSize);
    out.I64(m_createdTime);
    out.U32(m_creatorId);
    out.I64(m_modifiedTime);
    out.U32(m_modifierId);
    out.String(m_creatorName, kMaxHeaderString);
    for (const QString& text : m_textFields)
        out.String(text, kMaxHeaderString);
    out.String(m_programTitle, kMaxHeaderString);
    for (uint32_t number : m_programVersion)
        out.U32(number);
    for (uint32_t number : {m_previewFrontOffset, m_previewFrontSize, m_previewLeftOffset, m_previewLeftSize,
                            m_previewBackOffset, m_previewBackSize, m_fabricThumbnailOffset, m_fabricThumbnailSize})
        out.U32(number);
    out.U32(static_cast<uint32_t>(m_fabricInfo.size()));
    for (auto it = m_fabricInfo.cbegin(); it != m_fabricInfo.cend(); ++it) {
        out.String(it.key(), -1);
        out.String(it.value(), -1);
    }
    for (uint32_t number : {m_topstitchFrontOffset, m_topstitchFrontSize, m_topstitchBackOffset, m_topstitchBackSize})
        out.U32(number);
    return out.Bytes();
}

// Fixes the whole layout before a byte is written: measures the fields, encodes the images, and
// gives each image and the content its offset. SerializeHead must follow without changes to the
// fields, or the offsets no longer fit.
bool KqFile::SetHeader()
{
    // For a streamed write there is no m_content, and the size is filled in at the end by
    // WriteContentSizeAndClose. The cap at UINT32_MAX avoids wrapping to a small number; the sum
    // tested at the end of this method then refuses such content.
    if (m_content)
        m_FileContentSize = static_cast<uint32_t>(std::min<qsizetype>(m_content->size(), UINT32_MAX));
    // Measured while the offsets still hold old values. This works because numbers take a fixed
    // width, so filling them in later does not change the length.
    m_headerSize = static_cast<uint32_t>(SerializeHeaderFields().size());

    m_imageBytes.clear();
    m_thumbnailOffset = m_thumbnailSize = 0;
    m_previewFrontOffset = m_previewFrontSize = m_previewLeftOffset = m_previewLeftSize = 0;
    m_previewBackOffset = m_previewBackSize = 0;
    m_fabricThumbnailOffset = m_fabricThumbnailSize = 0;
    m_topstitchFrontOffset = m_topstitchFrontSize = m_topstitchBackOffset = m_topstitchBackSize = 0;

    // 64-bit so that a directory that would pass 4 GiB is refused, not wrapped.
    int64_t position = kHeaderOffset + static_cast<int64_t>(m_headerSize);
    auto place = [&](const QImage& image, uint32_t& offset, uint32_t& size) {
        // An image that is null or cannot be encoded takes no space and gets offset 0 and size 0.
        QByteArray png = EncodePng(image);
        offset = png.isEmpty() ? 0 : static_cast<uint32_t>(position);
        size = static_cast<uint32_t>(png.size());
        position += png.size();
        m_imageBytes.push_back(std::move(png));
    };
    // The other images are stored only along with a thumbnail; without one the content follows the
    // fields directly.
    if (HasThumbnail() && !m_ThumbnailImage.isNull()) {
        place(m_ThumbnailImage, m_thumbnailOffset, m_thumbnailSize);
        // A thumbnail that exists but cannot be encoded fails the save, whereas a preview in the
        // same state is just left out.
        if (m_thumbnailSize == 0)
            return false;
        if (IsPreviewType(m_type)) {
            place(m_PreviewFrontImage, m_previewFrontOffset, m_previewFrontSize);
            place(m_PreviewLeftImage, m_previewLeftOffset, m_previewLeftSize);
            place(m_PreviewBackImage, m_previewBackOffset, m_previewBackSize);
        } else if (HasFabricInfo()) {
            place(m_FabricThumbnailImage, m_fabricThumbnailOffset, m_fabricThumbnailSize);
        } else if (m_type == KqFileTypeSewingStyle) {
            place(m_PreviewTopstitchFrontThumbnailImage, m_topstitchFrontOffset, m_topstitchFrontSize);
            place(m_PreviewTopstitchBackThumbnailImage, m_topstitchBackOffset, m_topstitchBackSize);
        }
    }
    // The end of the content must fit in 32 bits too, not only its start. As position only grows,
    // this also catches an image offset that was cut to 32 bits in place.
    if (position + static_cast<int64_t>(m_FileContentSize) > std::numeric_limits<uint32_t>::max())
        return false;
    m_contentOffset = static_cast<uint32_t>(position);
    return true;
}

// Joins the encoded images in the order SetHeader placed them, which is what makes the stored
// offsets true. They are kept encoded so that the bytes written are the ones measured.
QByteArray KqFile::SerializeImages() const
{
    QByteArray bytes;
    for (const QByteArray& png : m_imageBytes)
        bytes += png;
    return bytes;
}

// Saves a container held wholly in memory. The target is replaced only by the commit, so each
// failure before it leaves the old file as it was. Streamed objects are refused; they save through
// GetContentFilePointer.
bool KqFile::SaveFile()
{
    if (m_via == KQFILE_USING_FILEPOINTER) {
        WriteLog(QStringLiteral("SaveFile() if (m_via == KQFILE_USING_FILEPOINTER)\n"), true);
        return false;
    }
    if (m_mode != QLatin1String("w")) {
        WriteLog(QStringLiteral("SaveFile() if (m_mode != w)\n"), true);
        return false;
    }
    if (m_path.isEmpty()) {
        WriteLog(QStringLiteral("SaveFile() if (m_path == NULL || m_path == )\n"), true);
        return false;
    }
    PrepareHeader();
    // Emptied so that an old message does not remain. When the layout fails in SetHeader the
    // string stays empty, and the reason is in the log alone.
    m_errorString.clear();
    AtomicSaveFile file(m_path);
    if (!file.open()) {
        m_errorString = file.errorString();
        WriteLog(QStringLiteral("SaveFile() file(%1) open fail! error=(%2)\n").arg(m_path, file.errorString()), true);
        return false;
    }
    if (!SetHeader()) {
        file.cancelWriting();
        WriteLog(QStringLiteral("SaveFile() if (!SetHeader())\n"), true);
        return false;
    }
    QByteArray bytes = SerializeHead();
    if (m_content)
        bytes += *m_content;
    if (!file.write(bytes) || !file.commit()) {
        m_errorString = file.errorString();
        WriteLog(QStringLiteral("SaveFile() write fail, error=(%1)\n").arg(m_errorString), true);
        return false;
    }
    m_bHeaderValid = true;
    WritePendingSidecar();
    return true;
}

// Everything in front of the content. Its length equals m_contentOffset, so whatever is written
// next lands where the header says the content starts.
QByteArray KqFile::SerializeHead() const
{
    QByteArray bytes(m_signature.data(), kSignatureSize);
    bytes += LittleEndianWord(m_version);
    bytes += LittleEndianWord(m_headerSize);
    bytes += SerializeHeaderFields();
    bytes += SerializeImages();
    return bytes;
}

// Starts a streamed write: puts the head in the temporary file and leaves m_file open right behind
// it for the caller's content. Needs m_file to be null, so a second call before the first write is
// finished returns false.
bool KqFile::SaveFileViaFilePointer()
{
    if (m_file != nullptr || m_via != KQFILE_USING_FILEPOINTER || m_mode != QLatin1String("w") || m_path.isEmpty())
        return false;
    PrepareHeader();
    if (!SetHeader())
        return false;

    // The owner writes through a stream of our own on the save file's
    // descriptor; the save file replaces the target only on commit, after
    // its bytes reached the disk, so a crash leaves the old file or the new.
    auto save = std::make_unique<AtomicSaveFile>(m_path);
    m_errorString.clear();
    if (!save->open()) {
        m_errorString = save->errorString();
        return false;
    }
    // The descriptor is duplicated because fclose closes the one it was given. The save file's own
    // descriptor must stay open until its commit.
    const int descriptor = ::dup(save->handle());
    m_file = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
    if (m_file == nullptr) {
        // When fdopen fails it has not taken over the descriptor, so it must be closed here.
        if (descriptor >= 0)
            ::close(descriptor);
        save->cancelWriting();
        return false;
    }
    // Handed over only once the stream exists. From here on a failure is undone by
    // DiscardPendingWrite, which closes the stream and cancels the save.
    m_pendingSave = std::move(save);
    qCDebug(lcBase) << "KqFile::SaveFileViaFilePointer()";
    const QByteArray bytes = SerializeHead();
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), m_file) !=
        static_cast<size_t>(bytes.size())) {
        DiscardPendingWrite();
        return false;
    }
    m_bHeaderValid = true;
    return true;
}

// The stream still belongs to this object, so the caller must not close it. In write mode the
// caller appends the content and then calls WriteContentSizeAndClose; without that call the target
// is not replaced. In read mode the stream stands at the start of the content.
bool KqFile::GetContentFilePointer(FILE** out)
{
    if (out == nullptr || m_via != KQFILE_USING_FILEPOINTER)
        return false;
    if (m_mode == QLatin1String("w")) {
        if (!SaveFileViaFilePointer())
            return false;
        *out = m_file;
        return true;
    }
    if (m_mode != QLatin1String("r") || !SeekToContent())
        return false;
    *out = m_file;
    return true;
}

bool KqFile::SeekToContent()
{
    if (m_via != KQFILE_USING_FILEPOINTER || m_file == nullptr || !m_bHeaderValid)
        return false;
    // An offset equal to the file size is allowed: that is a container with empty content.
    if (static_cast<int64_t>(m_contentOffset) > m_fileSize)
        return false;
    return fseeko(m_file, static_cast<off_t>(m_contentOffset), SEEK_SET) == 0;
}

// Finishes a streamed write: works out the content size, patches it into the header, closes the
// stream and commits. The argument is ignored; m_file is the stream used.
bool KqFile::WriteContentSizeAndClose(FILE* /*file*/)
{
    if (m_file == nullptr || !m_pendingSave)
        return false;
    // A write of the owner's that failed (a full disk) marks the stream: the
    // content is incomplete and the target must stay.
    bool ok = std::fflush(m_file) == 0 && std::ferror(m_file) == 0 && fseeko(m_file, 0, SEEK_END) == 0;
    const int64_t end = ok ? ftello(m_file) : -1;
    // With content at 5224 and the end at 9224 the size is 4000. A negative size means the file
    // ends before the content starts, and the write is refused.
    const int64_t size = end - static_cast<int64_t>(m_contentOffset);
    ok = ok && size >= 0 && size <= std::numeric_limits<uint32_t>::max() &&
         fseeko(m_file, kContentSizeOffset, SEEK_SET) == 0;
    if (ok) {
        m_FileContentSize = static_cast<uint32_t>(size);
        const QByteArray word = LittleEndianWord(m_FileContentSize);
        ok = std::fwrite(word.constData(), 1, 4, m_file) == 4 && std::fflush(m_file) == 0;
    }
    // The stream is closed whether or not the steps before succeeded, hence fclose stands before
    // && ok. It must be closed before the commit, so that its buffered bytes are in the file that
    // replaces the target.
    ok = (std::fclose(m_file) == 0) && ok;
    m_file = nullptr;
    if (!ok) {
        m_errorString = QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        DiscardPendingWrite();
        return false;
    }
    const bool committed = m_pendingSave->commit();
    if (!committed)
        m_errorString = m_pendingSave->errorString();
    m_pendingSave.reset();
    if (committed)
        WritePendingSidecar();
    return committed;
}

void KqFile::DiscardPendingWrite()
{
    // Without a pending save nothing happens, so a stream opened for reading is left open.
    if (!m_pendingSave)
        return;
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
    // The save file removes its temporary file; the target stays as it was.
    m_pendingSave->cancelWriting();
    m_pendingSave.reset();
}

// Fetches a byte range from the open stream or, failing that, by opening the path for this one
// read. Out is assigned only on success. Reading through the stream moves its position and does
// not restore it, so a caller sharing the stream must seek again before reading content.
bool KqFile::ReadRange(uint32_t offset, uint32_t size, QByteArray& out)
{
    if (m_via == KQFILE_USING_FILEPOINTER && m_file != nullptr) {
        const int64_t fileSize = StreamSize(m_file);
        // The range is checked against the real file size before the buffer is allocated, as
        // offset and size come from the header and may be damaged.
        if (fileSize < 0 || !RangeInside(offset, size, fileSize) || fseeko(m_file, offset, SEEK_SET) != 0)
            return false;
        QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
        if (size > 0 && std::fread(bytes.data(), 1, size, m_file) != size)
            return false;
        out = std::move(bytes);
        return true;
    }
    QFile file(m_path);
    if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    if (!RangeInside(offset, size, file.size()) || !file.seek(offset))
        return false;
    QByteArray bytes = file.read(size);
    if (bytes.size() != static_cast<qsizetype>(size))
        return false;
    out = std::move(bytes);
    return true;
}

bool KqFile::GetContent(QByteArray& out)
{
    // Streamed objects are refused; their content is reached through GetContentFilePointer.
    if (m_via != KQFILE_USING_FILEPATH)
        return false;
    return ReadContent(out);
}

bool KqFile::ReadContent(QByteArray& content)
{
    // Offset and size both 0 mean that the header names no content. A size of 0 with a real offset
    // is valid and gives an empty array.
    if (m_mode != QLatin1String("r") || !m_bHeaderValid || (m_contentOffset == 0 && m_FileContentSize == 0))
        return false;
    // The first call reads the file and keeps the bytes; later calls return the kept ones until
    // Release drops them.
    if (!m_content) {
        QByteArray bytes;
        if (!ReadRange(m_contentOffset, m_FileContentSize, bytes))
            return false;
        m_content = std::make_unique<QByteArray>(std::move(bytes));
    }
    content = *m_content;
    return true;
}

// Keeps the bytes for SaveFile and writes nothing yet; a second call replaces the first. The limit
// is 4294967295 bytes, the largest size the header field can hold.
bool KqFile::SetContent(const QByteArray& bytes)
{
    if (m_via != KQFILE_USING_FILEPATH || m_mode != QLatin1String("w"))
        return false;
    if (bytes.size() > static_cast<qsizetype>(std::numeric_limits<uint32_t>::max()))
        return false;
    m_content = std::make_unique<QByteArray>(bytes);
    return true;
}

// Makes a finished archive the content of this object and then deletes it, even when SetContent
// refuses the bytes. Pass a temporary file. The early returns above the read leave the archive
// where it is.
bool KqFile::CreateContent(const QString& archivePath)
{
    if (!FileExists(archivePath)) {
        WriteLog(QStringLiteral("CreateContent file(%1) not exists\n").arg(m_path), true);
        return false;
    }
    QFile file(archivePath);
    if (file.size() == 0) {
        WriteLog(QStringLiteral("CreateContent !size(%1)\n").arg(m_path), true);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        WriteLog(QStringLiteral("CreateContent file(%1) open fail!\n").arg(archivePath), true);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // The size is asked again after the read, so a short read is noticed and a truncated archive
    // does not become the content.
    const bool ok = bytes.size() == file.size() && SetContent(bytes);
    RemoveFileForced(archivePath);
    return ok;
}

// Builds the zip in the work folder under the file name of path and loads it as content. Path
// serves only for that name; the container itself goes to m_path when SaveFile is called.
bool KqFile::CompressToArchive(const QString& path, const QStringList& filePaths, const QStringList& imagePaths)
{
    const QString workFolder = GetWorkFolder();
    if (workFolder.isEmpty())
        return false;
    const QString archivePath = workFolder + GetPathFileName(path);
    // With no files to add, no archive is built, and a file already at this place in the work
    // folder is taken as the content.
    if (!filePaths.isEmpty()) {
        const bool zipped = WriteZipArchive(
            archivePath, [&](zipFile& archive) { return AddFilesOncePerName(archive, filePaths, imagePaths); });
        if (!zipped) {
            ShowMessageBox(QStringLiteral("Failed to Compression.") + QStringLiteral(" : ") + archivePath);
            return false;
        }
    }
    return CreateContent(archivePath);
}

// Needs an object in write mode with path access, since SetContent refuses the others. SaveFile
// must follow to put the result on disk.
bool KqFile::Compress(const QString& path, const QStringList& filePaths)
{
    return CompressToArchive(path, filePaths, QStringList());
}

// As Compress, but for a folder. The folder is checked before the work folder is touched, so a
// wrong argument leaves no archive behind.
bool KqFile::CompressFolder(const QString& path, const QString& folderPath, bool withFolderEntry)
{
    const QFileInfo folder(folderPath);
    if (!folder.exists()) {
        ShowMessageBox(QStringLiteral("Failed to Compression.") + QStringLiteral(" : ") + folderPath);
        return false;
    }
    if (!folder.isDir()) {
        ShowMessageBox(QStringLiteral("Failed to compress file.") + QStringLiteral(" : ") + path);
        return false;
    }
    const QString workFolder = GetWorkFolder();
    if (workFolder.isEmpty())
        return false;
    const QString archivePath = workFolder + GetPathFileName(path);
    const bool zipped = WriteZipArchive(
        archivePath, [&](zipFile& archive) { return AddFolderToZip(archive, folderPath, QString(), withFolderEntry); });
    if (!zipped) {
        ShowMessageBox(QStringLiteral("Failed to Compression.") + QStringLiteral(" : ") + archivePath);
        return false;
    }
    return CreateContent(archivePath);
}

// After loading, these are the numbers stored in the file; PrepareHeader replaces them with those
// of the running program on a save.
void KqFile::GetProgramVersion(uint32_t& major, uint32_t& minor, uint32_t& patch, uint32_t& revision) const
{
    major = m_programVersion[0];
    minor = m_programVersion[1];
    patch = m_programVersion[2];
    revision = m_programVersion[3];
}

// The images are stored at the next save only if the type is a preview type and a thumbnail is
// present too.
void KqFile::SetPreviewImages(const QImage& front, const QImage& left, const QImage& back)
{
    m_PreviewFrontImage = front;
    m_PreviewLeftImage = left;
    m_PreviewBackImage = back;
}

// The range test is needed because the type may be KqFileTypeUnknown, which has no row.
bool KqFile::HasThumbnail() const
{
    return m_type >= 0 && m_type < KqFileTypeCount && kTypeRows[m_type].hasThumbnail;
}

bool KqFile::HasPreviewImages() const
{
    return IsPreviewType(m_type);
}

bool KqFile::HasAllPreviewImages() const
{
    if (!m_bHeaderValid || m_version < kKqFilePreviewsVersion)
        return false;
    // A trim counts as complete with its front image alone; the other preview types need all
    // three.
    if (m_type == KqFileTypeTrim)
        return m_previewFrontOffset != 0 && m_previewFrontSize != 0;
    if (!IsPreviewType(m_type))
        return false;
    for (uint32_t number : {m_previewFrontOffset, m_previewFrontSize, m_previewLeftOffset, m_previewLeftSize,
                            m_previewBackOffset, m_previewBackSize}) {
        if (number == 0)
            return false;
    }
    return true;
}

// Returns the encoded size, 0 for a null image. This encodes the PNG just to measure it, and
// SetHeader encodes it again. The image is stored only if HasFabricInfo holds at that time.
uint32_t KqFile::SetFabricThumbnail(const QImage& image)
{
    m_FabricThumbnailImage = image;
    return ImagePngSize(m_FabricThumbnailImage);
}

// A fabric type with no key/value pairs counts as having no info, which also keeps its fabric
// thumbnail from being saved or returned.
bool KqFile::HasFabricInfo() const
{
    return m_version >= kKqFileFabricInfoVersion && IsFabricType(m_type) && !m_fabricInfo.isEmpty();
}

// Tells that the type and version provide for such images, not that the file has them; the getters
// test the offsets.
bool KqFile::HasTopstitchPreview() const
{
    return m_version >= kKqFileTopstitchPreviewVersion && m_type == KqFileTypeSewingStyle;
}

// Decodes afresh on each call and keeps nothing. Out is set only on success, so the callers can go
// on to the thumbnail after a false return.
bool KqFile::LoadImageAt(uint32_t offset, uint32_t size, QImage& out)
{
    if (m_mode != QLatin1String("r") || m_path.isEmpty() || !m_bHeaderValid || m_version < kKqFilePreviewsVersion ||
        offset == 0 || size == 0)
        return false;
    QByteArray bytes;
    QImage image;
    if (!ReadRange(offset, size, bytes) || !image.loadFromData(bytes, "PNG"))
        return false;
    out = image;
    return true;
}

// Reads and decodes only while the cache is null. An image that was set or rendered earlier is
// therefore returned without a look at the file.
bool KqFile::LoadCachedImage(uint32_t offset, uint32_t size, QImage& cache, QImage& out)
{
    if (cache.isNull()) {
        QByteArray bytes;
        if (!ReadRange(offset, size, bytes) || !cache.loadFromData(bytes, "PNG"))
            return false;
    }
    out = cache;
    return true;
}

bool KqFile::GetThumbnail(QImage& out)
{
    if (m_mode != QLatin1String("r") || m_path.isEmpty() || !m_bHeaderValid || !HasThumbnail() ||
        m_thumbnailOffset == 0 || m_thumbnailSize == 0)
        return false;
    return LoadCachedImage(m_thumbnailOffset, m_thumbnailSize, m_ThumbnailImage, out);
}

bool KqFile::GetFabricThumbnail(QImage& out)
{
    if (m_mode != QLatin1String("r") || m_path.isEmpty() || !m_bHeaderValid || !HasFabricInfo() ||
        m_fabricThumbnailOffset == 0 || m_fabricThumbnailSize == 0)
        return false;
    return LoadCachedImage(m_fabricThumbnailOffset, m_fabricThumbnailSize, m_FabricThumbnailImage, out);
}

// Falls back to the thumbnail when the file has no front image or it cannot be decoded. True does
// not say which of the two was returned; HasAllPreviewImages tells whether the header lists
// previews. The other preview getters work the same way.
bool KqFile::GetPreviewFrontImage(QImage& out)
{
    return LoadImageAt(m_previewFrontOffset, m_previewFrontSize, out) || GetThumbnail(out);
}

bool KqFile::GetPreviewLeftImage(QImage& out)
{
    return LoadImageAt(m_previewLeftOffset, m_previewLeftSize, out) || GetThumbnail(out);
}

bool KqFile::GetPreviewBackImage(QImage& out)
{
    return LoadImageAt(m_previewBackOffset, m_previewBackSize, out) || GetThumbnail(out);
}

bool KqFile::GetPreviewTopstitchFrontImage(QImage& out)
{
    return LoadImageAt(m_topstitchFrontOffset, m_topstitchFrontSize, out) || GetThumbnail(out);
}

bool KqFile::GetPreviewTopstitchBackImage(QImage& out)
{
    return LoadImageAt(m_topstitchBackOffset, m_topstitchBackSize, out) || GetThumbnail(out);
}

// Frees the kept content, while the header and images stay. In read mode the next GetContent reads
// it from the file again.
void KqFile::Release()
{
    m_content.reset();
}

// A type without a row leaves the signature all zero. Such bytes match no row on loading, because
// the signatures in the table start with a space.
void KqFile::SetSignatureOfType()
{
    m_signature.fill(0);
    if (m_type >= 0 && m_type < KqFileTypeCount)
        m_signature = TypeTable()[static_cast<size_t>(m_type)].signature;
}

// The stored signature decides how many bytes are compared, so the argument must have up to 16
// readable bytes.
bool KqFile::SignatureEquals(const char* signature) const
{
    return signature != nullptr && SignatureMatches(m_signature.data(), signature);
}

void KqFile::WriteLog(const QString& text, bool toFile)
{
    // Lines not meant for the file are collected in m_log and written in front of the next message
    // that is. A successful run thus leaves no log, and a failure shows which file it concerned.
    if (!toFile) {
        m_log += text;
        return;
    }
    // Guarded as bug reports are: the log may name the user's documents.
    const QFileInfo log(LogFilePath());
    AppendToPrivateFile(log.path(), log.fileName(), (m_log + text).toUtf8());
}

// Accepts just these four modes and returns null for others such as "a" or "r+". The caller owns
// the stream. Both "w" forms empty an existing file on opening.
FILE* OpenFileByModeString(const QString& path, const QString& mode)
{
    static const QStringList kModes = {QStringLiteral("w"), QStringLiteral("wb"), QStringLiteral("r"),
                                       QStringLiteral("rb")};
    if (!kModes.contains(mode))
        return nullptr;
    return OpenFileWide(path, mode.toLatin1().constData());
}

FILE* OpenFileByMode(const QString& path, int mode)
{
    // The position is the mode number: 0 is "wb", 1 is "w", 2 is "rb" and 3 is "r". Reordering
    // would silently turn a caller's read into a write that empties the file.
    static const char* const kModes[] = {"wb", "w", "rb", "r"};
    if (mode < 0 || mode > 3)
        return nullptr;
    return OpenFileByModeString(path, QString::fromLatin1(kModes[mode]));
}

// A null stream gives -1 instead of reaching fclose, which must not be called with null.
int CloseFile(FILE* file)
{
    return file != nullptr ? std::fclose(file) : -1;
}

// Costs a full PNG encoding. Gives 0 for a null image or one that cannot be encoded.
uint32_t ImagePngSize(const QImage& image)
{
    return static_cast<uint32_t>(EncodePng(image).size());
}

bool CreateKqFileChecked(const QString& path, int via, int type, const QString& /*mode*/, QString& contentPath,
                         bool& usedContentCopy, QString& log)
{
    // The factory captures via and type by value and takes the path as an argument, so the
    // function it is passed to can open a file other than path. The mode parameter is ignored: the
    // readers are opened with "r". The type given is replaced by the one found from the signature.
    const ContainerReaderFactory open = [via, type](const QString& file) -> std::unique_ptr<ContainerContentReader> {
        return std::make_unique<KqFile>(file, via, type, QStringLiteral("r"));
    };
    return CreateKqFileChecked(path, open, contentPath, usedContentCopy, log);
}

} // namespace Quilvane
