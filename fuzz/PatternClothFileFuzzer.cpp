// Reads arbitrary bytes as a pattern-and-cloth file. The first byte picks
// the layer: 0 the stream header (binary kind), 1 the stream header (gzip
// kind's text line), 2 the value-map form, 3 the whole file as the readers
// take it (unpacked by kind, then the form its chosen file holds). Nothing
// may crash or assert, a refused part keeps nothing, and the unpack step
// leaves no folder and writes nothing outside its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Source/Common/FileUtility.h"
#include "Source/Common/ZipPackage.h"
#include "Source/Ingredient/SceneGraph/PatternClothFile.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::StreamOf;

namespace {

// The run folder's entries but its data and temporary folders, where the
// work folders and logs belong.
QStringList Beside(const QDir& run)
{
    QStringList entries = run.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    entries.removeAll(QStringLiteral("data"));
    entries.removeAll(QStringLiteral("tmp"));
    return entries;
}

void ReadChosen(FILE* file, bool gzipKind)
{
    PatternClothMapForm form;
    const MapFormResult result = ReadPatternClothMapForm(file, form);
    if (result != MapFormResult::Read) {
        Check(form.map.GetEntries().empty() && form.history.empty());
        std::rewind(file);
        PatternClothStreamHeader header;
        if (ReadPatternClothStreamHeader(file, gzipKind, header) == StreamHeaderResult::Read)
            Check(header.version <= kPatternClothHighestStreamVersion &&
                  (header.version >= kPatternClothHistoryVersion || header.history.size() == 1));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    const unsigned form = data[0] % 4;
    ++data;
    --size;
    if (form < 3) {
        FILE* file = StreamOf(data, size);
        if (file == nullptr)
            return 0;
        if (form == 2) {
            ReadChosen(file, false);
        } else {
            PatternClothStreamHeader header;
            header.version = 12345;
            if (ReadPatternClothStreamHeader(file, form == 1, header) != StreamHeaderResult::Read)
                Check(header.version == 12345);
            else
                Check(header.version <= kPatternClothHighestStreamVersion);
        }
        std::fclose(file);
        return 0;
    }
    const QDir run(QuilvanixFuzz::RunFolder(true).path());
    const QString path = run.filePath(QStringLiteral("input.vadi"));
    QuilvanixFuzz::WriteWholeFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList before = Beside(run);
    GarmentPackageContent content;
    GarmentUnpackFailure failure = GarmentUnpackFailure::None;
    if (UnpackGarmentPackage(path, content, failure)) {
        Check(failure == GarmentUnpackFailure::None && QFileInfo(content.chosenPath).isFile());
        if (FILE* file = OpenFileWide(content.chosenPath, "rb")) {
            ReadChosen(file, content.kind == kPackageGzip);
            std::fclose(file);
        }
        content.ReleaseTemporaryFiles();
        content.RemoveMadeFolder();
    } else {
        Check(failure != GarmentUnpackFailure::None && content.madeFolder.isEmpty());
    }
    // Whatever the package named, nothing lands beside the input.
    Check(Beside(run) == before);
    QFile::remove(path);
    return 0;
}
