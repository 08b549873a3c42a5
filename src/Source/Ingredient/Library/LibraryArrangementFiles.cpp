#include <cstdio>
#include <memory>
#include <vector>

#include <QDebug>

#include "Source/Avatar/Avatar.h"
#include "Source/Common/FileUtility.h"
#include "Source/Common/GzipFile.h"
#include "Source/Common/KqFile.h"
#include "Source/Common/LegacyStream.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Avatar/AvatarRoot.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"
#include "Source/Ingredient/SceneGraph/ArrangementFileVersions.h"
#include "Source/Ingredient/SceneGraph/FileRecord.h"
#include "Source/Ingredient/SceneGraph/Pan.h"
#include "Source/Ingredient/Transform/Transformer3D.h"

namespace Quilvane {

namespace {

const QString kArrangementProgress = QStringLiteral("Load Arrangement Point");
const QString kPanProgress = QStringLiteral("Load Arrangement Bounding Volume");
const QString kCorrupted = QStringLiteral("Failed to load. Corrupted file.");
const QString kNewerArrangementFile =
    QStringLiteral("Failed to load the Arrangement file. The file was created in a higher version.");
const QString kNewerPanFile = QStringLiteral("Failed to load. The file was created in a higher version.");
constexpr const char* kPanTextHeader = "Qilvane Pan File Format";

// The content stream of a container of the given type, or else the plain
// file (inflated first when it is gzip-compressed). Closes and deletes what
// it made when it goes.
class SourceStream {
public:
    SourceStream(const QString& path, int type) : container(path, KQFILE_USING_FILEPOINTER, type, QStringLiteral("r"))
    {
        isContainer = container.IsHeaderValid() && container.GetType() == type;
        if (isContainer) {
            if (!container.GetContentFilePointer(&file))
                file = nullptr;
            return;
        }
        bool wasGzip = false;
        const QString tempPath = MakeTempFilePath(path);
        plain = OpenFileMaybeGzipped(path, tempPath, wasGzip);
        if (wasGzip)
            inflatedPath = tempPath;
        file = plain;
    }
    ~SourceStream()
    {
        if (plain)
            std::fclose(plain);
        if (!inflatedPath.isEmpty())
            DeleteFileWide(inflatedPath);
    }
    SourceStream(const SourceStream&) = delete;
    SourceStream& operator=(const SourceStream&) = delete;

    FILE* get() const { return file; }
    bool IsContainer() const { return isContainer; }

private:
    KqFile container;
    bool isContainer = false;
    FILE* file = nullptr;
    FILE* plain = nullptr;
    QString inflatedPath;
};

void ShowLoadMessage(const QString& text)
{
    Library* library = Library::GetInstance();
    if (library->AreMessageBoxesEnabled())
        ShowMessageBox(text);
    else
        qCWarning(lcModel).noquote() << text;
}

void SetFileRecord(int index, const QString& path)
{
    if (FileRecord* record = Library::GetInstance()->GetFileRecord(index))
        record->SetFromPath(path);
}

// Every node of the current avatar under its name, for the pans' joints.
Pan::ItemMap CurrentAvatarNodes()
{
    Pan::ItemMap nodes;
    Avatar* avatar = Avatar::GetInstalled();
    AvatarRoot* root = avatar ? avatar->GetCurrentAvatarRoot() : nullptr;
    if (!root)
        return nodes;
    std::vector<Transformer3D*> subtree;
    CollectSubtreeOf(root, subtree);
    for (Transformer3D* node : subtree) {
        if (node)
            nodes[node->GetName()] = node;
    }
    return nodes;
}

// The working list takes the read items; the loaded list owns them. The
// items of the previous load go with it.
template <class T>
void ReplaceDocumentList(ElementVector<T*>& working, ElementVector<T*>& loaded, std::vector<std::unique_ptr<T>>& read)
{
    working.Clear(false);
    loaded.Clear(true);
    loaded.SetOwnsItems(true);
    for (std::unique_ptr<T>& item : read) {
        working.push_back(item.get());
        loaded.push_back(item.release());
    }
}

template <class T>
void PairByName(ElementVector<T*>& items, bool (*isPair)(const T&, const T&))
{
    for (size_t i = 0; i < items.size(); ++i) {
        T* a = items[i];
        if (!a || a->GetPartner())
            continue;
        for (size_t j = i + 1; j < items.size(); ++j) {
            T* b = items[j];
            if (b && !b->GetPartner() && isPair(*a, *b)) {
                a->SetPartner(b);
                break;
            }
        }
    }
}

bool IsPanNamePair(const Pan& a, const Pan& b)
{
    return Arrangement::IsMirrorNamePair(a.GetName(), b.GetName());
}

} // namespace

bool Library::SaveArrangementFile(const QString& path)
{
    KqFile container(path, KQFILE_USING_FILEPOINTER, KqFileTypeArrangement, QStringLiteral("w"));
    FILE* file = nullptr;
    if (!container.GetContentFilePointer(&file) || !file) {
        DeleteFileWide(path);
        return false;
    }
    ElementVector<Arrangement*>& points = GetArrangements();
    bool written = WriteStreamUInt32(file, kArrangementFileVersion) &&
                   WriteStreamUInt32(file, static_cast<uint32_t>(points.size()));
    for (size_t i = 0; written && i < points.size(); ++i) {
        // An empty slot keeps the count: a default point stands in for it.
        written = points[i] ? points[i]->WriteToStream(file) : Arrangement().WriteToStream(file);
    }
    // The container writes beside the target and replaces it only when whole.
    if (!written || !container.WriteContentSizeAndClose(file)) {
        qCWarning(lcModel).noquote() << QStringLiteral("Arrangement file not saved: writing %1 failed").arg(path);
        return false;
    }
    SetFileRecord(kArrangementFileRecord, path);
    return true;
}

bool Library::SavePanFile(const QString& path)
{
    KqFile container(path, KQFILE_USING_FILEPOINTER, KqFileTypePan, QStringLiteral("w"));
    FILE* file = nullptr;
    if (!container.GetContentFilePointer(&file) || !file) {
        DeleteFileWide(path);
        return false;
    }
    ElementVector<Pan*>& pans = GetPans();
    bool written =
        WriteStreamUInt32(file, kPanFileVersion) && WriteStreamUInt32(file, static_cast<uint32_t>(pans.size()));
    for (size_t i = 0; written && i < pans.size(); ++i)
        written = pans[i] ? pans[i]->WriteRecord(file) : Pan().WriteRecord(file);
    if (!written || !container.WriteContentSizeAndClose(file)) {
        qCWarning(lcModel).noquote() << QStringLiteral("Pan file not saved: writing %1 failed").arg(path);
        return false;
    }
    SetFileRecord(kPanFileRecord, path);
    return true;
}

bool Library::LoadArrangementFile(const QString& path, bool withUndo)
{
    (void)withUndo; // The point-change undo step is not kept.
    SourceStream source(path, KqFileTypeArrangement);
    SetProgress(kArrangementProgress, 5);
    FILE* file = source.get();
    if (!file) {
        PairArrangementPoints();
        return false;
    }
    uint32_t version = 0;
    if (!ReadStreamUInt32(file, version)) {
        ShowLoadMessage(kCorrupted);
        return false;
    }
    if (version > kArrangementFileVersion) {
        ShowLoadMessage(kNewerArrangementFile);
        return false;
    }
    uint32_t count = 0;
    if (!ReadStreamUInt32(file, count)) {
        ShowLoadMessage(kCorrupted);
        return false;
    }
    std::vector<std::unique_ptr<Arrangement>> read;
    for (uint32_t i = 0; i < count; ++i) {
        auto point = std::make_unique<Arrangement>();
        if (!point->ReadFromStream(file, version)) {
            ShowLoadMessage(kCorrupted);
            return false;
        }
        read.push_back(std::move(point));
        SetProgress(kArrangementProgress, static_cast<int>(static_cast<double>(i) / count * 95.0 + 5.0));
    }

    Avatar* avatar = Avatar::GetInstalled();
    const bool shown = avatar && avatar->IsShowArrangementPoint();
    ReplaceDocumentList(GetArrangements(), GetLoadedArrangements(), read);
    if (avatar)
        avatar->SetShowArrangementPoint(shown);
    SetFileRecord(kArrangementFileRecord, path);
    PairArrangementPoints();
    return true;
}

bool Library::LoadPanFile(const QString& path, bool withUndo)
{
    (void)withUndo; // The pan-change undo step is not kept.
    SourceStream source(path, KqFileTypePan);
    SetProgress(kPanProgress, 5);
    FILE* file = source.get();
    const auto fail = [this](const QString& message) {
        if (!message.isEmpty())
            ShowLoadMessage(message);
        PairPans();
        return false;
    };
    if (!file)
        return fail(QString());
    uint32_t version = 0;
    uint32_t count = 0;
    if (source.IsContainer()) {
        if (!ReadStreamUInt32(file, version) || version > kPanFileVersion || !ReadStreamUInt32(file, count))
            return fail(version > kPanFileVersion ? kNewerPanFile : kCorrupted);
    } else {
        int textVersion = 0;
        int textCount = 0;
        if (!MatchStreamText(file, kPanTextHeader) || ScanStreamText(file, " %d", {&textVersion}) != 1 ||
            textVersion < 1)
            return fail(kCorrupted);
        version = static_cast<uint32_t>(textVersion);
        if (version > kPanFileVersion)
            return fail(kNewerPanFile);
        const char* separator = version == kPanLineBreakVersion ? "\n" : "|^^|";
        if (!MatchStreamText(file, separator) || ScanStreamText(file, "%d", {&textCount}) != 1 || textCount < 0 ||
            !MatchStreamText(file, separator))
            return fail(kCorrupted);
        count = static_cast<uint32_t>(textCount);
    }
    const Pan::ItemMap nodes = CurrentAvatarNodes();
    std::vector<std::unique_ptr<Pan>> read;
    for (uint32_t i = 0; i < count; ++i) {
        auto pan = std::make_unique<Pan>();
        if (!pan->ReadRecord(file, version, nodes))
            return fail(kCorrupted);
        read.push_back(std::move(pan));
        SetProgress(kPanProgress, static_cast<int>(static_cast<double>(i) / count * 95.0 + 5.0));
    }

    Avatar* avatar = Avatar::GetInstalled();
    const bool shown = avatar && avatar->IsShowArrangementVolume();
    ReplaceDocumentList(GetPans(), GetLoadedPans(), read);
    if (avatar)
        avatar->SetShowArrangementVolume(shown);
    SetFileRecord(kPanFileRecord, path);
    PairPans();
    return true;
}

void Library::ForgetArrangementFile()
{
    SetFileRecord(kArrangementFileRecord, QStringLiteral("NULL"));
}

void Library::ForgetPanFile()
{
    SetFileRecord(kPanFileRecord, QStringLiteral("NULL"));
}

void Library::PairArrangementPoints()
{
    bool (*rule)(const Arrangement&, const Arrangement&) = &Arrangement::IsMirrorNamePair;
    PairByName(GetArrangements(), rule);
}

void Library::PairPans()
{
    PairByName(GetPans(), &IsPanNamePair);
    for (Pan* pan : GetPans()) {
        if (pan && pan->GetPartner())
            pan->SetReversed(pan->GetName().contains(QStringLiteral("_R"), Qt::CaseInsensitive));
    }
}

} // namespace Quilvane
