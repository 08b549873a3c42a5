// Reads arbitrary bytes as a style record: the first byte chooses the form
// (0 a puckering value map, 1 a topstitch value map, 2 a multi-stitch value
// map, 3 a puckering binary record, 4 a seam-allowance binary record, 5 a
// topstitch binary record; the binary forms take their version from the
// next two bytes). What was read is written and read back. Nothing may
// crash, hang or trip an assertion; a puckering entry list always matches
// the stitch lines, and preset types stay inside their tables.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/PatternEditor/Sewing/SeamAllowanceProperty.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

void CheckPuckering(const PuckeringProperty& style)
{
    Check(style.GetIntensity() != 0);
    Check(style.GetPresetType() >= 0 && style.GetPresetType() < PuckeringProperty::kTopStitchPresetTypeCount);
}

void CheckPreset(const MultiStitchProperty& preset)
{
    Check(preset.GetPuckeringCount() == preset.GetStitchCount());
    for (int i = 0; i < preset.GetPuckeringCount(); ++i)
        CheckPuckering(*preset.GetPuckering(i));
    preset.CheckPuckeringEntries();
}

template <class Style>
void RoundTrip(Style& style)
{
    KqVariantMap written;
    style.Save(written);
    Style again;
    again.LoadFromMap(written, QString(), 1000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size < 1)
        return 0;
    const int form = data[0] % 6;
    if (form < 3) {
        KqVariantMap map;
        if (!KqVariantMapFromBytes(map, data + 1, size - 1))
            return 0;
        if (form == 0) {
            PuckeringProperty style;
            style.LoadFromMap(map, QString(), 1000);
            CheckPuckering(style);
            RoundTrip(style);
        } else if (form == 1) {
            TopStitchStyleProperty style;
            style.LoadFromMap(map, QString(), 1000);
            CheckPreset(*style.GetMultiStitch());
            RoundTrip(style);
        } else {
            MultiStitchProperty preset;
            preset.LoadFromMap(map, QString(), 1000);
            CheckPreset(preset);
            KqVariantMap written;
            preset.Save(written);
        }
        return 0;
    }
    if (size < 3)
        return 0;
    const int version = data[1] | (data[2] << 8);
    std::vector<uint8_t> stream(data + 3, data + size);
    FILE* file = fmemopen(stream.data(), stream.size(), "rb");
    if (file == nullptr)
        return 0;
    if (form == 3) {
        PuckeringProperty style;
        style.SetType(PuckeringProperty::kTopStitchEntryType);
        style.LoadFromBinary(file, QString(), version);
        CheckPuckering(style);
        RoundTrip(style);
    } else if (form == 4) {
        SeamAllowanceProperty style;
        style.LoadFromBinary(file, QString(), version);
        Check(style.GetPuckering() != nullptr);
        style.CheckPuckering();
        SeamAllowanceProperty copy(style);
        Check(copy == style);
    } else {
        TopStitchStyleProperty style;
        if (style.LoadFromBinary(file, QString(), version))
            CheckPreset(*style.GetMultiStitch());
        RoundTrip(style);
    }
    std::fclose(file);
    return 0;
}
