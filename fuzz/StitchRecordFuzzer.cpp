// Reads arbitrary bytes as the binary stitch record of an older stream, or,
// behind the two bytes FF FF, as the value-map record. Otherwise the first
// two bytes choose the stream version (0 to 299). Nothing may crash,
// hang or trip an assertion; a refused record must leave the stitch as it
// was; a stitch that was read keeps its pitch in step with its stitch length
// and gap, points its normal map back at itself and saves a map record that
// reads back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <QString>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Stitch/StitchNormalMapProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

KqVariantMap Saved(const StitchProperty& stitch)
{
    KqVariantMap map;
    stitch.Save(map);
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    QuilvanixFuzz::RunFolder();
    Quilvane::RegisterDocumentElementKinds();
    if (size < 2)
        return 0;
    const unsigned int lead = data[0] | (static_cast<unsigned int>(data[1]) << 8);
    if (lead == 0xFFFFu) {
        KqVariantMap map;
        if (KqVariantMapFromBytes(map, data + 2, size - 2)) {
            StitchProperty stitch;
            stitch.Load(map, QString(), 1000);
            Check(stitch.GetPitch() == stitch.GetStitchLength() + stitch.GetStitchSpace() ||
                  !KqVariantMapContains(map, "fStitchLength"));
            Check(stitch.GetRenderType() >= 0 && stitch.GetRenderType() <= 2);
            Check(stitch.GetDistanceIndex() >= 0 && stitch.GetOffsetIndex() >= 0);
            Check(!stitch.HasNormalMap() || stitch.GetNormalMapProperty()->GetOwner() == &stitch);
            KqVariantMap again;
            stitch.Save(again);
        }
        Library::DestroyInstance();
        return 0;
    }
    const int version = static_cast<int>(lead % 300u);
    FILE* file = QuilvanixFuzz::StreamOf(data + 2, size - 2);
    if (file == nullptr)
        return 0;
    {
        StitchProperty stitch;
        stitch.SetStitchLength(2.0f);
        stitch.SetNumberOfLines(2);
        const KqVariantMap before = Saved(stitch);
        if (stitch.LoadLegacy(file, QString(), version)) {
            Check(stitch.GetPitch() == stitch.GetStitchLength() + stitch.GetStitchSpace() || version < 212);
            Check(stitch.GetNumberOfLines() >= 0);
            Check(stitch.GetRenderType() >= 0 && stitch.GetRenderType() <= 2);
            Check(!stitch.HasNormalMap() || stitch.GetNormalMapProperty()->GetOwner() == &stitch);
            StitchProperty again;
            again.Load(Saved(stitch), QString(), 1000);
            Check(again.GetStitchData() == stitch.GetStitchData() && again.GetOffset() == stitch.GetOffset() &&
                  again.GetPitch() == stitch.GetPitch() && again.IsEnabled() == stitch.IsEnabled() &&
                  again.HasNormalMap() == stitch.HasNormalMap());
        } else {
            Check(Saved(stitch) == before);
        }
    }
    std::fclose(file);
    Library::DestroyInstance();
    return 0;
}
