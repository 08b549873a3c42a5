// Reads arbitrary bytes as the sewing parts of an older garment stream: a
// seam line's mesh point indices, then a sewing property block. The first
// byte chooses the stream version (0 to 255: nothing below 32, text up to
// 49, binary above). Nothing may crash, hang or trip an assertion, and no
// more indices may be read than the stream could hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Source/PatternEditor/Sewing/SeamLine.h"
#include "Source/PatternEditor/Sewing/SeamLinePairProperty.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size < 2)
        return 0;
    const int version = data[0];
    std::vector<uint8_t> stream(data + 1, data + size);
    FILE* file = fmemopen(stream.data(), stream.size(), "rb");
    if (file == nullptr)
        return 0;
    {
        SeamLine line;
        line.LoadLegacyMeshPoints(file, version);
        Check(line.GetMeshVertices().size() <= stream.size());
        SeamLinePairProperty block;
        block.LoadLegacy(file);
    }
    std::fclose(file);
    return 0;
}
