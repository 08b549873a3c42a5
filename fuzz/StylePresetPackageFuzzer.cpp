// Reads arbitrary bytes as each kind of stitch and style preset file
// (".STP", ".ptp", ".sst", ".sew", ".sap"), container or bare package,
// through the styles' own preset readers. Nothing may crash or assert; no
// file may land outside the reader's private folders; a refused preset
// leaves a puckering or topstitch style as it was (its record is the same).
#include <cstddef>
#include <cstdint>

#include <QDir>
#include <QFile>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

template <class T>
KqVariantMap RecordOf(T& style)
{
    KqVariantMap map;
    style.Save(map);
    return map;
}

template <class T, class Read>
void ReadKeepsStyleOnRefusal(const QString& path, Read read)
{
    T style(QStringLiteral("Held"));
    const KqVariantMap before = RecordOf(style);
    if (!read(style, path))
        Check(RecordOf(style) == before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QTemporaryDir& run = QuilvanixFuzz::RunFolder();
    // The inputs lie one folder down, so that an escaping entry would show
    // beside them.
    const QString folder = run.filePath(QStringLiteral("in"));
    QDir().mkpath(folder);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto input = [&](const char* name) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        QuilvanixFuzz::WriteWholeFile(path, bytes);
        return path;
    };

    ReadKeepsStyleOnRefusal<PuckeringProperty>(
        input("input.ptp"), [](PuckeringProperty& style, const QString& path) { return style.LoadFromFile(path); });
    for (const char* name : {"input.sst", "input.sew"}) {
        ReadKeepsStyleOnRefusal<TopStitchStyleProperty>(
            input(name), [](TopStitchStyleProperty& style, const QString& path) { return style.LoadPreset(path); });
    }
    SeamAllowanceProperty seamAllowance(QStringLiteral("Held"));
    if (!seamAllowance.LoadPreset(input("input.sap")))
        Check(seamAllowance.GetDisplayName() != QStringLiteral("input"));
    StitchProperty stitch;
    stitch.LoadFromFile(input("input.STP"));

    // Every reader unpacks into folders of its own.
    Check(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() == 5);
    Check(QDir(run.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    return 0;
}
