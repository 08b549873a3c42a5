// Reads arbitrary bytes as topstitch and puckering pairs of a seam over two
// patterns: the first byte chooses the form (even: a pair's value-map byte
// form, odd: a pair list in the older stream form, the second byte its
// version). Whatever was read is then handled as a garment load does (styles
// handed to the sides, the pairs placed on their seam again) and written
// and read back. Nothing may crash, hang or trip an assertion, and a list
// may hold no more pairs than the stream could.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Sewing/SeamLinePair.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroup.h"
#include "Source/PatternEditor/Sewing/SeamLineStitch.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

std::unique_ptr<Pattern> EdgePattern(const std::vector<float>& edge)
{
    std::vector<vec2> corners;
    for (float x : edge)
        corners.emplace_back(x, 0.0f);
    corners.emplace_back(edge.back(), 50.0f);
    corners.emplace_back(edge.front(), 50.0f);
    return std::make_unique<Pattern>(corners);
}

ThickParametricLine* WholeLine(Pattern& pattern, size_t k)
{
    auto* line = new ThickParametricLine();
    Line* outline = pattern.GetLineList()[k];
    line->Initialize(&pattern, outline, outline, 0.0f, 1.0f, true);
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    static const bool fabric = [] {
        Library::GetInstance()->AddFabric(std::make_shared<Fabric>(), false, false);
        return true;
    }();
    (void)fabric;
    if (size < 2)
        return 0;

    auto a = EdgePattern({0, 100, 400});
    auto b = EdgePattern({0, 400});
    PatternList patterns(false);
    patterns.push_back(a.get());
    patterns.push_back(b.get());
    patterns.RenumberSelfIndex();
    auto group = std::make_unique<SeamLinePairGroup>();
    group->AddSideLine(WholeLine(*a, 0), 0, false);
    group->AddSideLine(WholeLine(*a, 1), 0, false);
    group->AddSideLine(WholeLine(*b, 0), 1, false);
    SeamLinePair seamLinePair;
    seamLinePair.GetSide(0).SetShape(a.get());
    seamLinePair.GetSide(1).SetShape(b.get());

    {
        SeamLineStitchPairList pairs(true);
        if (data[0] % 2 == 0) {
            KqVariantMap map;
            if (!KqVariantMapFromBytes(map, data + 1, size - 1))
                return 0;
            auto* pair = new SeamLineStitchPair();
            pairs.push_back(pair);
            pair->Load(map, 300, group.get(), patterns, 0, QString(),
                       ThickLineStyles::OfLibrary(*Library::GetInstance()));
        } else {
            std::vector<uint8_t> stream(data + 2, data + size);
            FILE* file = fmemopen(stream.data(), stream.size(), "rb");
            if (file == nullptr)
                return 0;
            pairs.LoadLegacy(file, data[1], &seamLinePair, group.get());
            std::fclose(file);
            Check(pairs.size() <= stream.size());
        }
        pairs.ApplyStitchStyleToSides(false);
        pairs.ApplyPuckeringToSides(false);
        for (SeamLineStitchPair* pair : pairs)
            group->AddStitchPair(pair, pair->GetThickLineType() == 8 ? 8 : 5, true);
        group->RefreshStitchPairs(true, true);
        group->RefreshPuckeringPairs(true, true);
        KqVariantArray written;
        pairs.Save(written, ThickLineStyles::OfLibrary(*Library::GetInstance()));
        Check(written.size() == pairs.size());
        SeamLineStitchPairList again(true);
        again.Load(written, 300, group.get(), patterns, 0, QString(),
                   ThickLineStyles::OfLibrary(*Library::GetInstance()));
        Check(again.size() == pairs.size());
        group->ClearStitchPairLists();
    }
    return 0;
}
