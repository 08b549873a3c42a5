// Reads arbitrary bytes as a button style package (.btn) and a buttonhole
// style package (.bth), container or bare archive, through the styles'
// package readers and through LoadFromFile onto a held style. Nothing may
// crash or assert; no file may land outside the readers' private folders;
// a refused package leaves the held style as it was (its record is the
// same).
#include <cstddef>
#include <cstdint>

#include <QDir>
#include <QFile>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonHoleStyle.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

template <class Style>
KqVariantMap RecordOf(Style& style)
{
    KqVariantMap map;
    style.Save(map);
    return map;
}

template <class Style>
void ReadPackage(const QString& path)
{
    bool ok = false;
    Style read(path, false, false, 0, ok, false, true);
    bool older = false;
    Style project(path, false, false, 244, older, true, false);

    Style held;
    held.SetName(QStringLiteral("Held"));
    const KqVariantMap before = RecordOf(held);
    if (!held.LoadFromFile(path, true, true))
        Check(RecordOf(held) == before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QTemporaryDir& run = QuilvanixFuzz::RunFolder(true);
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

    ReadPackage<ButtonHeadStyle>(input("input.btn"));
    ReadPackage<ButtonHoleStyle>(input("input.bth"));

    // A package read keeps its unpack folder for the process (its style
    // refers to the files there); the styles are gone, so are their folders.
    const QString process = GetProcessDataFolder(false);
    if (!process.isEmpty()) {
        for (const QString& kept : QDir(process).entryList({QStringLiteral("preset-*")}, QDir::Dirs))
            QDir(process + kept).removeRecursively();
    }
    // Every reader unpacks into folders of its own.
    Check(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() == 2);
    Check(QDir(run.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    return 0;
}
