// Reads template skinsuit text and uses what it read: group centres, the
// nearest triangle and points rebuilt from records taken from the input.
// Nothing may crash or trip an assertion; a failed read leaves the mesh as
// it was, and a successful one gives groups that tile the triangles and
// corners that all name vertices.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QByteArray>

#include "Source/Ingredient/Avatar/TemplateSkinsuit.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    TemplateSkinsuit suit;
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!suit.ReadObjText(text)) {
        Check(suit.uiVertexCount == 0 && suit.uiTriangleCount == 0 && suit.GetGroupStarts().empty() &&
              suit.GetGroupCentres().empty());
        return 0;
    }
    const std::vector<int32_t>& starts = suit.GetGroupStarts();
    Check(starts.size() >= 2 && starts.front() == 0);
    Check(static_cast<uint32_t>(starts.back()) == suit.uiTriangleCount);
    for (size_t g = 1; g < starts.size(); ++g)
        Check(starts[g - 1] < starts[g]);
    Check(suit.GetGroupCentres().size() == starts.size() - 1);
    Check(suit.arrIndex.size() == static_cast<size_t>(suit.uiTriangleCount) * 3);
    for (uint32_t index : suit.arrIndex)
        Check(index < suit.uiVertexCount);

    const vec3 probe = suit.arrPosition[suit.uiVertexCount / 2];
    const int nearest = suit.FindNearestTriangle(probe);
    Check(nearest >= 0 && static_cast<uint32_t>(nearest) < suit.uiTriangleCount);

    // The input's first bytes as binding records: refused or rebuilt whole.
    std::vector<SkinBindingRecord> records(size / 16 > 8 ? 8 : size / 16);
    for (size_t i = 0; i < records.size(); ++i)
        std::memcpy(&records[i], data + 16 * i, 16);
    std::vector<vec3> out(records.size(), vec3(0.0f, 0.0f, 0.0f));
    suit.RebuildPoints(records.data(), static_cast<int>(records.size()), out.data());
    suit.RefreshGeometry();
    Check(suit.GetGroupCentres().size() == starts.size() - 1);
    return 0;
}
