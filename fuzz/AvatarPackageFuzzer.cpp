// Reads arbitrary bytes as an avatar package file, as the text-record and
// the value-map description of a package around them, and as text records
// alone, loading each into a scene that holds a dressed avatar. Nothing may
// crash, hang or trip an assertion; a failed load leaves the scene's avatars
// and their accessories as they were, a successful one adds one avatar with
// its main skin.
#include <cstddef>
#include <cstdint>
#include <map>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "Source/Common/KqFile.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/Avatar/AvatarPackage.h"
#include "Source/Ingredient/Library/Library.h"
#include "tests/support/AvatarScene.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void LoadInto(const QString& path)
{
    QuilvanixTest::AvatarScene scene;
    AvatarRoot* existing = scene.AddDressedAvatar();
    if (scene.Load(path)) {
        const std::vector<Transformer3D*> roots = scene.Roots();
        Check(roots.size() == 2 && roots.front() == existing);
        const auto* loaded = dynamic_cast<const AvatarRoot*>(roots.back());
        Check(loaded != nullptr && loaded->GetSkinController() != nullptr);
    } else {
        Check(scene.Roots() == std::vector<Transformer3D*>{existing});
        Check(QuilvanixTest::AvatarScene::AccessoryCount(existing) == 1);
    }
}

// A package whose only entry is the bytes under the name.
bool WritePackageAround(const QString& packagePath, const QString& entryName, const QByteArray& bytes,
                        const QTemporaryDir& work)
{
    const QString entryPath = work.filePath(entryName);
    QuilvanixFuzz::WriteWholeFile(entryPath, bytes);
    const QString zipPath = work.filePath(QStringLiteral("content.zip"));
    if (!WritePackageAtomically(zipPath, [&](zipFile& archive) { return AddFiletoZip(archive, entryPath, QString()); }))
        return false;
    QFile zip(zipPath);
    if (!zip.open(QIODevice::ReadOnly))
        return false;
    KqFile writer(packagePath, KQFILE_USING_FILEPATH, KqFileTypeAvatar);
    return writer.SetContent(zip.readAll()) && writer.SaveFile();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    AvatarTextRecord record;
    if (ParseAvatarTextRecord(bytes, record) == AvatarTextStatus::Read) {
        Check(record.modelParameterCount >= 1 && record.modelParameterCount <= 8);
        Check(record.version <= kAvatarTextRecordMaxVersion);
        // The bound is on the stored bytes: bytes that are no UTF-8 come back
        // as replacement characters, which take more bytes written again, but
        // never more characters than bytes were read.
        Check(record.model.size() <= kAvatarTextFieldMaxBytes);
    }

    QTemporaryDir work(QuilvanixFuzz::RunFolder().filePath(QStringLiteral("work-XXXXXX")));
    Check(work.isValid());
    const QString whole = work.filePath(QStringLiteral("whole.avt"));
    QuilvanixFuzz::WriteWholeFile(whole, bytes);
    LoadInto(whole);
    Library::DestroyInstance();

    for (const char* entry : {"old.acs", "avatar.dan"}) {
        const QString package = work.filePath(QStringLiteral("wrapped.avt"));
        if (WritePackageAround(package, QString::fromLatin1(entry), bytes, work))
            LoadInto(package);
        Library::DestroyInstance();
    }
    return 0;
}
