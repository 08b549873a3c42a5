// Reads arbitrary bytes as a fabric file, as a ".fab" body and as a ".zfab"
// container, into a fabric of three colourways. Nothing may crash or trip an
// assertion; a refused file leaves the fabric alone (rows, name, physical
// property), and a file that reads ends with one row per colourway and
// writes and reads back.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Garment/Coordination.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

constexpr int kColorwayCount = 3;

void SetUpLibrary(Library& library)
{
    library.SetMessageBoxesEnabled(false);
    while (static_cast<int>(library.GetColorways().size()) < kColorwayCount) {
        const int index = static_cast<int>(library.GetColorways().size());
        library.GetColorwaysRef().emplace_back(QStringLiteral("Colorway %1").arg(index), QImage(), index);
    }
}

bool WriteInput(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size);
}

void ReadAs(const QString& path, bool presetMode, const QTemporaryDir& dir)
{
    Fabric fabric;
    fabric.SetFabricName(QStringLiteral("Kept"));
    fabric.SetStretchWeft(5.0f);
    const ColorwayInfoList::Row first = fabric.GetColorwayInfo(0);
    if (!fabric.ReadFabricFile(path, presetMode)) {
        Check(fabric.GetColorwayInfo(0) == first);
        Check(fabric.GetFilePath().isEmpty());
        Check(fabric.GetFabricName() == QStringLiteral("Kept"));
        Check(fabric.GetStretchWeft() == 5.0f);
        Check(fabric.GetPhysicalPropertyName() == QStringLiteral("Default"));
        return;
    }
    Check(fabric.GetRowCount() == kColorwayCount);
    for (int i = 0; i < fabric.GetRowCount(); ++i)
        Check(fabric.GetMaterial2D(i)->GetFaceRaw(kFaceFront) != nullptr);
    const QString again = dir.filePath(QStringLiteral("again.zfab"));
    if (fabric.WriteFabricFile(again)) {
        Fabric read;
        Check(read.ReadFabricFile(again, false));
        Check(read.GetRowCount() == kColorwayCount);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    static QTemporaryDir dir;
    Check(dir.isValid());
    Library* library = Library::GetInstance();
    SetUpLibrary(*library);
    for (const char* name : {"input.fab", "input.zfab"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        Check(WriteInput(path, data, size));
        ReadAs(path, false, dir);
        ReadAs(path, true, dir);
    }
    library->PurgeUnreferencedMaterialsAndTextures();
    return 0;
}
