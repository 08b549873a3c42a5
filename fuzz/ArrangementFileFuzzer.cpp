// Reads arbitrary bytes as an arrangement point file and as one point record
// of each stream form. Nothing may crash or trip an assertion; a refused file
// leaves the document's points as they were, and what was read writes a file
// that reads again to the same names.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <QByteArray>
#include <QFile>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Arrangement.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

QStringList Names()
{
    QStringList names;
    for (const Arrangement* point : Library::GetInstance()->GetArrangements())
        names << point->GetName();
    return names;
}

void ReadAsFile(const QString& path)
{
    Library* library = Library::GetInstance();
    library->SetMessageBoxesEnabled(false);
    auto* kept = new Arrangement();
    library->GetArrangements().push_back(kept);
    library->GetLoadedArrangements().SetOwnsItems(true);
    library->GetLoadedArrangements().push_back(kept);
    if (!library->LoadArrangementFile(path, false)) {
        Check(library->GetArrangements().size() == 1 && library->GetArrangements()[0] == kept);
    } else {
        const QStringList names = Names();
        const QString again = path + QStringLiteral(".again");
        Check(library->SaveArrangementFile(again));
        Check(library->LoadArrangementFile(again, false));
        Check(Names() == names);
    }
    Library::DestroyInstance();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadAsFile(QuilvanixFuzz::WriteInputFile(input, QStringLiteral("input.arr")));

    // One record at each side of the version boundaries.
    for (uint32_t version : {39u, 40u, 49u, 50u, 87u, 88u}) {
        FILE* file = std::tmpfile();
        if (!file)
            return 0;
        std::fwrite(data, 1, size, file);
        std::rewind(file);
        Arrangement point;
        if (point.ReadFromStream(file, version)) {
            Check(std::isfinite(point.GetArcLength()) && std::isfinite(point.GetOffset()));
        }
        std::fclose(file);
    }
    return 0;
}
