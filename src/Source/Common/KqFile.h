#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Source/Common/KqFileVersions.h"
#include "Source/Common/WorkFolders.h"

// The container file that wraps most of the program's own file kinds: a
// 16-byte signature naming the type, a versioned header (stamps, identity,
// image directory, key/value pairs), PNG images and an opaque content block
// (a zip archive, or records its owner writes through a C stream).
//
// Everything in a container comes from outside: every offset, size and count
// is checked against the file before use, and a file that does not hold
// what its header says gives false, never a read outside the file.

namespace Quilvane {

class AtomicSaveFile;

// Access kinds; both produce the same bytes.
enum KqFileAccess : int {
    KQFILE_USING_FILEPATH = 0, // header and content as whole blocks, content held in memory
    KQFILE_USING_FILEPOINTER = 1, // the owner reads or writes the content through the C stream
};

// Container type codes (index into the type table).
enum KqFileType : int {
    KqFileTypeVadi = 0,
    KqFileTypeProject = 1,
    KqFileTypeAvatar = 2,
    KqFileTypePose = 3,
    KqFileTypeAvatarSize = 4,
    KqFileTypeMeasure = 5,
    KqFileTypeAnimation = 6,
    KqFileTypeMotion = 7,
    KqFileTypeFabric = 8,
    KqFileTypeZippedFabric = 9,
    KqFileTypeArrangement = 10,
    KqFileTypePan = 11,
    KqFileTypeStitch = 15,
    KqFileTypePhysicalProperty = 16,
    KqFileTypeSewingStyle = 17,
    KqFileTypeButton = 20,
    KqFileTypeButtonHole = 21,
    KqFileTypeAvatarTape = 22,
    KqFileTypePatternBlock = 26,
    KqFileTypeZeru = 32,
    KqFileTypeTrim = 33,
    KqFileTypeCount = 34,
    KqFileTypeUnknown = 999,
};

// What write mode needs of the 3D view to picture a container. The
// interface layer installs it; without one (tests, batch runs) no image is
// rendered and owners set their images themselves.
class KqFileSnapshotSource {
public:
    virtual ~KqFileSnapshotSource() = default;
    // The view rendered size × size for the file kind with the fit mode.
    virtual QImage RenderThumbnail(int fileKind, int size, int fitMode) = 0;
    // Front, left and back views of 500 × 500 with the hide flags.
    virtual void RenderPreviews(int fitMode, int hideFlags, QImage& front, QImage& left, QImage& back) = 0;
    // Writes the sidecar PNG (size × size) beside the container path, once
    // the container is saved. A PNG of that name that this program did not
    // write is the user's: it is kept (true) and no thumbnail is written.
    virtual bool WriteSidecarThumbnail(const QString& containerPath, int fileKind, int size, int fitMode) = 0;
};
void SetKqFileSnapshotSource(KqFileSnapshotSource* source);

class KqFile : public ContainerContentReader {
public:
    static constexpr int kSignatureSize = 16;
    static constexpr uint32_t kCurrentVersion = kKqFileTopstitchPreviewVersion;
    static constexpr int kHeaderOffset = 24;
    // Longest header string a reader accepts; writers cut longer ones.
    static constexpr int kMaxHeaderString = 127;

    struct TypeEntry {
        int type = 0;
        std::array<char, kSignatureSize + 1> signature{};
        bool hasThumbnail = false;
        int fileKind = 80;
    };

    // Read mode, type taken from the signature.
    KqFile(const QString& path, int via);
    KqFile(const QString& path, int via, int type, const QString& mode, bool makePreviews = true);
    // Write mode.
    KqFile(const QString& path, int via, int type);
    // Read mode over an open stream, which the object then owns.
    explicit KqFile(FILE* file);
    ~KqFile() override;

    KqFile(const KqFile&) = delete;
    KqFile& operator=(const KqFile&) = delete;

    static std::unique_ptr<KqFile> KqFileWithTypeAndMode(const QString& path, int via, int type, const QString& mode);

    bool IsHeaderValid() const override { return m_bHeaderValid; }
    // The content bytes with either access kind (read mode); cached.
    bool ReadContent(QByteArray& content) override;

    // Both writers go through a save file: a temporary file beside the
    // target, synced to disk and renamed over it only when complete, so a
    // failed save or a crash leaves the old file or the new one, never a
    // part. A new file gets the usual permissions, an existing one keeps its.
    // A garment, project or block container's sidecar PNG is written only
    // after the container was saved.
    // Path access, write mode: header, images and content in one go.
    bool SaveFile();
    // File-handle access, write mode: writes signature, header and images
    // and leaves the stream open at the content. The target is replaced
    // when WriteContentSizeAndClose finishes; a handle destroyed before
    // that leaves the target as it was.
    bool SaveFileViaFilePointer();
    bool GetContentFilePointer(FILE** out);
    bool WriteContentSizeAndClose(FILE* file);
    bool SeekToContent();

    // Path access, read mode.
    bool GetContent(QByteArray& out);
    // Path access, write mode.
    bool SetContent(const QByteArray& bytes);
    // The archive file becomes the content and is deleted.
    bool CreateContent(const QString& archivePath);
    // Zips the files and image files into the work folder under the file
    // name of path, then makes that archive the content.
    bool CompressToArchive(const QString& path, const QStringList& filePaths, const QStringList& imagePaths);
    bool Compress(const QString& path, const QStringList& filePaths);
    bool CompressFolder(const QString& path, const QString& folderPath, bool withFolderEntry);

    uint32_t GetContentSize() const { return m_FileContentSize; }
    void GetProgramVersion(uint32_t& major, uint32_t& minor, uint32_t& patch, uint32_t& revision) const;
    void SetFabricInfo(const QMap<QString, QString>& info) { m_fabricInfo = info; }
    QMap<QString, QString> GetFabricInfo() const { return m_fabricInfo; }

    void SetThumbnail(const QImage& image) { m_ThumbnailImage = image; }
    // The PNG byte size of the new image.
    uint32_t SetFabricThumbnail(const QImage& image);
    void SetPreviewImages(const QImage& front, const QImage& left, const QImage& back);
    void SetPreviewTopstitchFrontImage(const QImage& image) { m_PreviewTopstitchFrontThumbnailImage = image; }
    void SetPreviewTopstitchBackImage(const QImage& image) { m_PreviewTopstitchBackThumbnailImage = image; }

    bool GetThumbnail(QImage& out);
    bool GetFabricThumbnail(QImage& out);
    bool GetPreviewFrontImage(QImage& out);
    bool GetPreviewLeftImage(QImage& out);
    bool GetPreviewBackImage(QImage& out);
    bool GetPreviewTopstitchFrontImage(QImage& out);
    bool GetPreviewTopstitchBackImage(QImage& out);

    bool HasThumbnail() const;
    bool HasPreviewImages() const;
    // Read mode: the file holds every preview its type carries (the front
    // one for a trim, all three for garments, projects and avatars).
    bool HasAllPreviewImages() const;
    bool HasFabricInfo() const;
    bool HasTopstitchPreview() const;

    void Release();
    void SetSignatureOfType();
    bool SignatureEquals(const char* signature) const;

    int GetType() const { return m_type; }
    uint32_t GetVersion() const { return m_version; }
    uint32_t GetHeaderSize() const { return m_headerSize; }
    uint32_t GetContentOffset() const { return m_contentOffset; }
    int64_t GetCreatedTime() const { return m_createdTime; }
    int64_t GetModifiedTime() const { return m_modifiedTime; }
    uint32_t GetCreatorId() const { return m_creatorId; }
    uint32_t GetModifierId() const { return m_modifierId; }
    QString GetCreatorName() const { return m_creatorName; }
    QString GetProgramTitle() const { return m_programTitle; }
    const QString& GetLog() const { return m_log; }
    // Why the last save of the container failed: the path and the system's
    // error text; empty when it did not fail for such a reason.
    const QString& GetErrorString() const { return m_errorString; }

    // The type table, in code order.
    static const std::vector<TypeEntry>& TypeTable();
    // The first row whose signature matches the 16 bytes; -1 for none.
    static int FindSignatureType(const char* signature);
    // The file-kind code that thumbnails are rendered for; 80 outside the table.
    static int FileKindOfType(int type);
    // "kqfile.log" in the assets folder. Failures are appended to it as bug
    // reports are written: owner-only, never through a link.
    static QString LogFilePath();

private:
    void Reset();
    void Initialize(bool makePreviews);
    void RenderImages(bool makePreviews);
    void WritePendingSidecar();
    bool LoadHeader();
    bool LoadHeaderViaFilePointer();
    bool ParseHeader(const QByteArray& fields);
    bool FindSignature();
    void PrepareHeader();
    bool SetHeader();
    QByteArray SerializeHeaderFields() const;
    QByteArray SerializeImages() const;
    // Signature, version, header size, header fields and images: all that
    // precedes the content.
    QByteArray SerializeHead() const;
    bool ReadRange(uint32_t offset, uint32_t size, QByteArray& out);
    bool LoadImageAt(uint32_t offset, uint32_t size, QImage& out);
    bool LoadCachedImage(uint32_t offset, uint32_t size, QImage& cache, QImage& out);
    void DiscardPendingWrite();
    void WriteLog(const QString& text, bool toFile);

    QString m_log;
    QString m_path;
    int m_via = KQFILE_USING_FILEPATH;
    int m_type = KqFileTypeUnknown;
    QString m_mode;
    bool m_bHeaderValid = false;
    int m_headerOffset = kHeaderOffset;
    bool m_bExistingHeader = false;
    std::array<char, kSignatureSize + 1> m_signature{};
    uint32_t m_version = 0;
    uint32_t m_headerSize = 0;
    uint32_t m_thumbnailOffset = 0;
    uint32_t m_thumbnailSize = 0;
    uint32_t m_contentOffset = 0;
    uint32_t m_FileContentSize = 0;
    int64_t m_createdTime = 0;
    uint32_t m_creatorId = 0;
    int64_t m_modifiedTime = 0;
    uint32_t m_modifierId = 0;
    QString m_creatorName;
    std::array<QString, 3> m_textFields;
    QString m_programTitle;
    std::array<uint32_t, 4> m_programVersion{};
    QImage m_ThumbnailImage;
    QImage m_FabricThumbnailImage;
    QImage m_PreviewFrontImage;
    QImage m_PreviewLeftImage;
    QImage m_PreviewBackImage;
    QImage m_PreviewTopstitchFrontThumbnailImage;
    QImage m_PreviewTopstitchBackThumbnailImage;
    std::unique_ptr<QByteArray> m_content;
    FILE* m_file = nullptr;
    uint32_t m_previewFrontOffset = 0;
    uint32_t m_previewFrontSize = 0;
    uint32_t m_previewLeftOffset = 0;
    uint32_t m_previewLeftSize = 0;
    uint32_t m_previewBackOffset = 0;
    uint32_t m_previewBackSize = 0;
    QMap<QString, QString> m_fabricInfo;
    uint32_t m_fabricThumbnailOffset = 0;
    uint32_t m_fabricThumbnailSize = 0;
    uint32_t m_topstitchFrontOffset = 0;
    uint32_t m_topstitchBackOffset = 0;
    uint32_t m_topstitchFrontSize = 0;
    uint32_t m_topstitchBackSize = 0;

    // Write through a file handle goes to this save file's temporary file
    // beside the target until the content is complete.
    std::unique_ptr<AtomicSaveFile> m_pendingSave;
    QString m_errorString;
    // Write mode: the sidecar PNG is written after the container is saved.
    bool m_sidecarPending = false;
    // Size of the file being read; every offset is checked against it.
    int64_t m_fileSize = 0;
    // PNG bytes of the images SetHeader made room for, in layout order.
    std::vector<QByteArray> m_imageBytes;
};

// mode 0 "wb", 1 "w", 2 "rb", 3 "r"; null for other values.
FILE* OpenFileByMode(const QString& path, int mode);
// Exactly "w", "wb", "r" and "rb"; null for other texts.
FILE* OpenFileByModeString(const QString& path, const QString& mode);
// fclose when not null, else -1.
int CloseFile(FILE* file);
// Byte count of the image as PNG; 0 for a null image.
uint32_t ImagePngSize(const QImage& image);

// Opens the container (always for reading) and puts its content, or the
// whole file for the older plain form, into a fresh work folder under the
// file's own name. The mode text is not used.
bool CreateKqFileChecked(const QString& path, int via, int type, const QString& mode, QString& contentPath,
                         bool& usedContentCopy, QString& log);

} // namespace Quilvane
