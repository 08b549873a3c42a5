// Reads arbitrary bytes as a garment record and restores its fabric,
// topstitch and puckering lists into the Library, fresh and merged, then
// writes them again. Whatever the record holds, reading must neither crash
// nor assert, and the Library must be left with consistent lists.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QString>

#include "Simulation/Base/KqVariant.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void LoadLists(Library& library, const KqVariantMap& record, bool merge)
{
    KqVariantArray list;
    FabricLibrary fabrics;
    int firstIndex = -1;
    const int fabricsBefore = library.GetFabricCount();
    if (KqVariantMapGetList(record, "listFabric", list)) {
        library.LoadFabricList(list, QString(), 1000, fabrics, merge, firstIndex);
        Check(firstIndex == (merge ? fabricsBefore : 0));
        Check(library.GetFabricCount() == firstIndex + static_cast<int>(fabrics.size()));
    }
    list.clear();
    std::vector<TopStitchStyleProperty*> topStitches;
    if (KqVariantMapGetList(record, "listTopStitchStyleProperty", list)) {
        library.LoadTopStitchStyleList(list, QString(), 1000, topStitches, merge);
        Check(library.GetTopStitchIndexBase() >= 0);
        Check(library.GetListedTopStitchStyles().size() == library.GetTopStitchStore()->size());
    }
    list.clear();
    std::vector<PuckeringProperty*> puckerings;
    if (KqVariantMapGetList(record, "listPuckeringProperty", list)) {
        library.LoadPuckeringStyleList(list, QString(), 1000, puckerings, merge);
        Check(library.GetPuckeringIndexBase() >= 0);
        Check(library.GetListedPuckeringStyles().size() == library.GetPuckeringStore()->size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Quilvane::RegisterDocumentElementKinds();
    KqVariantMap record;
    if (!KqVariantMapFromBytes(record, data, size))
        return 0;

    Library* library = Library::GetInstance();
    LoadLists(*library, record, false);
    LoadLists(*library, record, true);

    // What was read writes again (the fabrics need their in-use mark).
    for (const auto& fabric : library->GetFabrics())
        fabric->SetUsed(true);
    KqVariantArray written;
    library->SaveFabricList(written);
    library->SaveMarkedFabricList(written);
    library->SaveTopStitchStyleList(written);
    library->SavePuckeringStyleList(written);

    Library::DestroyInstance();
    return 0;
}
