// Reads arbitrary bytes as tacks over two patterns: the first byte chooses
// the form (0 mod 3: the value-map byte form of a record holding a basting
// list under "listBasting"; 1: a tack stream; 2: a stream of a tack on the
// avatar, the second byte the stream's version above 230). What was read is
// re-anchored, asked for its geometry and written and read back. Nothing
// may crash, hang or trip an assertion; a stream may give no more pairs
// than its bytes could hold, and a written list reads back whole.
#include <cmath>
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
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/PatternEditor/Sewing/TackRecords.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

size_t PairCount(const Basting& basting)
{
    if (const auto* tack = dynamic_cast<const Tack*>(&basting))
        return tack->GetPairs().size();
    if (const auto* onAvatar = dynamic_cast<const TackOnAvatar*>(&basting))
        return onAvatar->GetPairs().size();
    return 0;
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

    auto a = std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    auto b = std::make_unique<Pattern>(std::vector<vec2>{{0, 0}, {40, 0}, {0, 40}});
    PatternList patterns(false);
    patterns.push_back(a.get());
    patterns.push_back(b.get());
    patterns.RenumberSelfIndex();

    std::vector<std::unique_ptr<Basting>> bastings;
    if (data[0] % 3 == 0) {
        KqVariantMap map;
        if (!KqVariantMapFromBytes(map, data + 1, size - 1))
            return 0;
        KqVariantArray list;
        if (!KqVariantMapGetList(map, "listBasting", list))
            return 0;
        bastings = LoadBastingList(list, 300, patterns, data[1] % 3);
    } else {
        std::vector<uint8_t> stream(data + 2, data + size);
        FILE* file = fmemopen(stream.data(), stream.size(), "rb");
        if (file == nullptr)
            return 0;
        std::unique_ptr<Basting> basting;
        if (data[0] % 3 == 1)
            basting = std::make_unique<Tack>();
        else
            basting = std::make_unique<TackOnAvatar>();
        bool found = false;
        float length = 0.0f;
        basting->LoadLegacy(file, 230 + data[1] % 30, patterns, 0, found, length);
        std::fclose(file);
        Check(std::isfinite(length));
        Check(PairCount(*basting) * 56 <= stream.size());
        bastings.push_back(std::move(basting));
    }

    std::vector<Basting*> raw;
    for (const auto& basting : bastings) {
        basting->Reanchor();
        const vec3 centre = basting->GetCenter();
        (void)centre;
        (void)basting->GetNormal();
        (void)basting->GetRadius();
        (void)basting->IsOnCurvedPattern();
        raw.push_back(basting.get());
    }
    KqVariantArray written;
    SaveBastingList(raw, written);
    Check(written.size() == raw.size());
    const std::vector<std::unique_ptr<Basting>> again = LoadBastingList(written, 300, patterns, 0);
    Check(again.size() == raw.size());
    for (size_t i = 0; i < again.size(); ++i)
        Check(PairCount(*again[i]) == PairCount(*raw[i]));
    return 0;
}
