// Reads arbitrary bytes as a style preset file through the style libraries'
// preset reader (ElementPointerLibrary::LoadPresets, which picks each style's
// own reader) and through that reader, for the topstitch and puckering
// styles, and as a multi-stitch preset through Element::LoadPreset. Nothing may crash or assert; a refused preset
// leaves the style as it was (its record is the same) and is not listed as loaded, and a preset that is accepted was
// read (it holds stitch lines).
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QFile>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

#include "fuzz/FuzzSupport.h"
#include "fuzz/StyleRefusalCheck.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

// The style's own reader (the one the library's preset reader picks), then
// the library's.
template <class Library, class T>
void ReadPreset(const QString& path, bool (T::*read)(const QString&))
{
    QuilvanixFuzz::ReadKeepsStyleOnRefusal<T>(path, read);

    Library library(true);
    std::vector<T*> loaded;
    library.LoadPresets({path}, loaded);
    Check(library.empty() && loaded.size() <= 1);
    for (T* item : loaded)
        delete item;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QTemporaryDir& folder = QuilvanixFuzz::RunFolder();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Each reader sees the file under the names it is chosen by.
    for (const char* name : {"input.sst", "input.ptp", "input.mstp"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Check(file.write(bytes) == bytes.size());
    }
    ReadPreset<TopStitchStylePropertyLibrary>(folder.filePath(QStringLiteral("input.sst")),
                                              &TopStitchStyleProperty::LoadPreset);
    ReadPreset<PuckeringPropertyLibrary>(folder.filePath(QStringLiteral("input.ptp")),
                                         &PuckeringProperty::LoadFromFile);

    // A preset that reads holds its stitch lines; one that does not stays
    // as it was made, empty.
    MultiStitchProperty preset;
    if (preset.LoadPreset(folder.filePath(QStringLiteral("input.mstp"))))
        Check(preset.GetStitchCount() > 0);
    else
        Check(preset.GetStitchCount() == 0 && preset.GetPuckeringCount() == 0);
    return 0;
}
