// Reads arbitrary bytes as a 3D node record (a value map's byte form) into a
// holder node, with glue indices resolved against a list of three patterns
// after one leading pattern. The loaded subtree is written and read again.
// Nothing may crash, hang or trip an assertion; the subtree is no deeper
// than the loader follows, every glue names a listed pattern or none, and
// the load needs little more memory than the record's bytes, however deep
// they nest.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Transform/Transformer3D.h"
#include "Source/PatternEditor/Pattern/PatternList.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

// The depth of the deepest node below node (node itself counts 1).
size_t Depth(Transformer3D& node)
{
    size_t deepest = 0;
    for (unsigned int i = 0; i < node.GetChildren().size(); ++i) {
        if (Transformer3D* child = node.GetChild3D(i))
            deepest = std::max(deepest, Depth(*child));
    }
    return deepest + 1;
}

void CheckGlue(Transformer3D& root, const PatternList& patterns)
{
    std::vector<Transformer3D*> nodes;
    root.CollectSubtree(nodes);
    for (const Transformer3D* node : nodes) {
        bool listed = node->patternID == 0;
        for (size_t i = 1; i < patterns.size() && !listed; ++i)
            listed = patterns[i]->GetID() == node->patternID;
        Check(listed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    KqVariantMap record;
    if (!KqVariantMapFromBytes(record, data, size))
        return 0;
    std::vector<std::unique_ptr<Shape2D>> owned;
    PatternList patterns;
    for (int i = 0; i < 4; ++i) {
        owned.push_back(std::make_unique<Shape2D>());
        patterns.push_back(owned.back().get());
    }
    {
        Transformer3D root;
        QuilvanixFuzz::HeapPeak peak;
        peak.Start();
        root.LoadStandalone(record, &patterns, 1, QString());
        Check(peak.GrownKilobytes() < 32 * 1024 + 16 * long(size / 1024));
        Check(Depth(root) <= 256);
        CheckGlue(root, patterns);
        root.UpdateWorldMatrix();

        KqVariantMap again;
        root.Save(again);
        Transformer3D copy;
        copy.LoadStandalone(again, &patterns, 1, QString());
        CheckGlue(copy, patterns);
        root.DeleteChildren();
        copy.DeleteChildren();
    }
    // What the loads listed in the document would pile up over a run.
    Library::DestroyInstance();
    return 0;
}
