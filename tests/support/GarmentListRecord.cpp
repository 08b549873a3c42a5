/*
 * Packs three style lists into one value map under fixed keys and serialises it. The Library
 * variant only collects the current lists and hands them to the general one, so both yield the
 * same layout.
 */
#include "support/GarmentListRecord.h"

#include "Simulation/Base/KqVariantBytes.h"
#include "Source/Ingredient/Library/Library.h"

using namespace Quilvane;

namespace QuilvanixTest {

bool GarmentListRecordBytes(const KqVariantArray& fabrics, const KqVariantArray& topStitches,
                            const KqVariantArray& puckerings, std::vector<uint8_t>& bytes)
{
    KqVariantMap record;
    KqVariantMapInsert(record, "listFabric", KqVariantFromList(fabrics));
    KqVariantMapInsert(record, "listTopStitchStyleProperty", KqVariantFromList(topStitches));
    KqVariantMapInsert(record, "listPuckeringProperty", KqVariantFromList(puckerings));
    // The conversion's result is passed on as it is, so a caller has to check it before relying on
    // bytes.
    return KqVariantMapToByteVector(record, bytes);
}

bool LibraryGarmentListRecordBytes(std::vector<uint8_t>& bytes)
{
    Library* library = Library::GetInstance();
    KqVariantArray fabrics, topStitches, puckerings;
    library->SaveFabricList(fabrics);
    library->SaveTopStitchStyleList(topStitches);
    library->SavePuckeringStyleList(puckerings);
    return GarmentListRecordBytes(fabrics, topStitches, puckerings, bytes);
}

} // namespace QuilvanixTest
