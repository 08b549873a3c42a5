// Reads arbitrary bytes as the sewing records of a garment: byte 0 picks
// the form (0 the seam pair list of older streams, 1 the seam group list
// stream, 2 the group list's value map, read in the full and both block
// forms), bytes 1 and 2 the stream version
// (little-endian, up to 511). Two patterns are there to be named. Nothing
// may crash, hang or trip an assertion.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternBlock.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

namespace {

PatternList& Patterns()
{
    static std::vector<std::unique_ptr<Pattern>> owned;
    static PatternList patterns;
    if (owned.empty()) {
        // Patterns take the Library's fabric when they are made.
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        for (unsigned int i = 0; i < 2; ++i) {
            owned.push_back(std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
            owned.back()->SetSelfIndex(i);
            patterns.push_back(owned.back().get());
        }
    }
    return patterns;
}

// The Library owns what the readers register; the list lets go of its count.
void Release(SeamLinePairGroupList& groups)
{
    for (SeamLinePairGroup* group : groups)
        group->DecreaseReferCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    if (size < 4)
        return 0;
    const int mode = data[0] % 3;
    const int version = (data[1] | (data[2] << 8)) & 0x1FF;
    std::vector<uint8_t> bytes(data + 3, data + size);
    PatternList& patterns = Patterns();
    SeamLinePairGroupList groups(false);
    std::vector<TopStitchStyleProperty*> styles;
    bool symmetryError = false;
    if (mode == 2) {
        KqVariantMap map;
        if (KqVariantMapFromBytes(map, bytes.data(), bytes.size())) {
            groups.Load(map, version, patterns, 0, 0, 0, QString(), false, symmetryError);
            groups.LoadBlockManagerForm(map, version, patterns, 1);
            static PatternBlock block(
                Shape2D(std::vector<vec2>{vec2(0, 0), vec2(80, 0), vec2(80, 40)}, nullptr, true, false, false));
            SeamLinePairGroupList blockGroups(true);
            blockGroups.LoadPatternBlockForm(map, version, patterns, &block, 0);
        }
    } else {
        FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
        if (file == nullptr)
            return 0;
        if (mode == 0) {
            SeamLinePairList pairs(false);
            pairs.LoadLegacy(file, version, nullptr, &groups, patterns, 0, 0, 0, QString(), false, styles);
        } else {
            groups.LoadLegacy(file, version, patterns, 0, 0, 0, QString(), false, 0, styles, symmetryError);
        }
        std::fclose(file);
    }
    Release(groups);
    // Styles the older topstitch records added are the document's: they go
    // with it, so that inputs do not pile them up.
    if (!styles.empty())
        Library::GetInstance()->ResetTopStitchStyles();
    return 0;
}
