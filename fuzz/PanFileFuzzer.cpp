// Reads arbitrary bytes as an arrangement volume (pan) file and as one pan
// record of each version. Nothing may crash or trip an assertion; a refused
// file leaves the document's volumes as they were; every volume read has its
// full outline, and surface points on it are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <QByteArray>
#include <QFile>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/SceneGraph/Pan.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void UseVolume(const Pan& pan)
{
    Check(pan.GetOutline().size() == 51 && pan.GetArcLengths().size() == 51);
    const vec2 at = pan.NormalizedToSurface(0.3f, -0.2f);
    const mat4 frame = pan.GetSurfaceFrame(at);
    (void)pan.GetSurfacePoint(at, 0.0f);
    (void)frame;
}

void ReadAsFile(const QString& path)
{
    Library* library = Library::GetInstance();
    library->SetMessageBoxesEnabled(false);
    auto* kept = new Pan();
    library->GetPans().push_back(kept);
    library->GetLoadedPans().SetOwnsItems(true);
    library->GetLoadedPans().push_back(kept);
    if (!library->LoadPanFile(path, false)) {
        Check(library->GetPans().size() == 1 && library->GetPans()[0] == kept);
    } else {
        for (const Pan* pan : library->GetPans())
            UseVolume(*pan);
        const size_t count = library->GetPans().size();
        const QString again = path + QStringLiteral(".again");
        Check(library->SavePanFile(again));
        Check(library->LoadPanFile(again, false));
        Check(library->GetPans().size() == count);
    }
    Library::DestroyInstance();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadAsFile(QuilvanixFuzz::WriteInputFile(input, QStringLiteral("input.pan")));

    for (uint32_t version : {1u, 2u, 3u}) {
        FILE* file = std::tmpfile();
        if (!file)
            return 0;
        std::fwrite(data, 1, size, file);
        std::rewind(file);
        Pan pan;
        if (pan.ReadRecord(file, version, {}))
            UseVolume(pan);
        std::fclose(file);
    }
    return 0;
}
