// Reads arbitrary bytes as the fabric, topstitch and puckering lists of an
// older garment stream, one after the other as the garment reader does. The
// first byte chooses the stream version (200 to 299), the second whether the
// lists merge into the document. Whatever the bytes, reading must neither
// crash nor assert, a list that fails must leave the Library as it was, and
// the listed views must match their stores.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QString>

#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

struct ListSizes {
    int fabrics;
    size_t topStitches;
    size_t puckerings;

    static ListSizes Of(const Library& library)
    {
        return {library.GetFabricCount(), library.GetTopStitchStore() ? library.GetTopStitchStore()->size() : 0,
                library.GetPuckeringStore() ? library.GetPuckeringStore()->size() : 0};
    }
    bool operator==(const ListSizes&) const = default;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Quilvane::RegisterDocumentElementKinds();
    if (size < 3)
        return 0;
    const int version = 200 + data[0] % 100;
    const bool merge = (data[1] & 1) != 0;
    std::vector<uint8_t> stream(data + 2, data + size);
    FILE* file = fmemopen(stream.data(), stream.size(), "rb");
    if (file == nullptr)
        return 0;

    Library* library = Library::GetInstance();
    library->ResetTopStitchStyles();
    library->ResetPuckeringStyles();

    ListSizes before = ListSizes::Of(*library);
    FabricLibrary fabrics;
    int firstIndex = -1;
    if (library->ReadFabricList(file, QString(), version, fabrics, merge, firstIndex)) {
        Check(library->GetFabricCount() == firstIndex + static_cast<int>(fabrics.size()));
        before = ListSizes::Of(*library);
    } else {
        Check(ListSizes::Of(*library) == before && fabrics.empty());
    }

    std::vector<TopStitchStyleProperty*> topStitches;
    if (library->ReadTopStitchStyleList(file, QString(), version, topStitches, merge)) {
        Check(library->GetTopStitchIndexBase() >= 0);
        Check(library->GetListedTopStitchStyles().size() == library->GetTopStitchStore()->size());
        before = ListSizes::Of(*library);
    } else {
        Check(ListSizes::Of(*library) == before && topStitches.empty());
    }

    std::vector<PuckeringProperty*> puckerings;
    if (library->ReadPuckeringStyleList(file, QString(), version, puckerings, merge)) {
        Check(library->GetPuckeringIndexBase() >= 0);
        Check(library->GetListedPuckeringStyles().size() == library->GetPuckeringStore()->size());
    } else {
        Check(ListSizes::Of(*library) == before && puckerings.empty());
    }
    std::fclose(file);

    Library::DestroyInstance();
    return 0;
}
