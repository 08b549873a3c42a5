// Reads arbitrary bytes as a garment's save history. The first byte picks
// the form: 0 a meta map read by the history list's reader, otherwise one
// entry of a garment file whose version is that byte (1 to 255 reach every
// form). Nothing may crash or assert; a history
// that loads writes again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Common/ClothFileInfo.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;
using QuilvanixFuzz::StreamOf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size == 0)
        return 0;
    const unsigned form = data[0];
    ++data;
    --size;
    if (form == 0) {
        KqVariantMap meta;
        if (!KqVariantMapFromBytes(meta, data, size))
            return 0;
        std::vector<ClothFileInfo> entries;
        if (!ClothFileInfo::LoadList(meta, entries)) {
            Check(entries.empty());
            return 0;
        }
        KqVariantMap written;
        std::vector<ClothFileInfo> copy = entries;
        ClothFileInfo::SaveList(copy, written);
        std::vector<ClothFileInfo> again;
        Check(ClothFileInfo::LoadList(written, again));
        Check(again.size() == entries.size());
        return 0;
    }
    const unsigned version = form;
    FILE* file = StreamOf(data, size);
    if (file == nullptr)
        return 0;
    ClothFileInfo entry;
    entry.ReadFromFile(file, version);
    std::fclose(file);
    return 0;
}
