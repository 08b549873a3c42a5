// Linking two existing patterns as symmetric twins or as instances.

#include <memory>
#include <vector>

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReChangeInstance.h"
#include "Source/PatternEditor/UnRe/UnReChangeSymmetry.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "Source/PatternEditor/UnRe/UnReMultipleOperations.h"

namespace Quilvane {

namespace {

// The symmetric-sewing flags of patterns, kept by element ID so that a
// record outliving a pattern skips it.
class UnReSymmetricSewing : public UnReFunction {
public:
    struct Entry {
        uint32_t pattern;
        bool before;
        bool after;
    };

    explicit UnReSymmetricSewing(std::vector<Entry> entries)
        : UnReFunction(nullptr, UnReKindCloth, QString())
        , entries(std::move(entries))
    {
    }

protected:
    void UndoChange(Editor2D* /*editor*/) override { Apply(false); }
    void RedoChange(Editor2D* /*editor*/) override { Apply(true); }

private:
    void Apply(bool forward) const
    {
        for (const Entry& entry : entries) {
            if (auto* pattern = dynamic_cast<Pattern*>(UIDElement::GetInstance()->Find(entry.pattern)))
                pattern->bSymmetricSewing = forward ? entry.after : entry.before;
        }
    }

    std::vector<Entry> entries;
};

bool InOneRing(Pattern* a, Pattern* b)
{
    std::vector<Pattern*> ring;
    GetInstanceTwins<Pattern>(a, ring);
    for (Pattern* member : ring) {
        if (member == b)
            return true;
    }
    return false;
}

} // namespace

bool Pattern::LinkAsSymmetryOrInstance(Shape2D* source, Shape2D* target, bool symmetrize, bool withSewing,
                                       int /*flags*/, UnReMultipleOperations* composite)
{
    auto* from = dynamic_cast<Pattern*>(source);
    auto* to = dynamic_cast<Pattern*>(target);
    if (from == nullptr || to == nullptr || from == to || composite == nullptr || InOneRing(from, to))
        return false;
    Pattern* fromTwin = GetSymmetryTwin<Pattern>(from, true);
    Pattern* toTwin = GetSymmetryTwin<Pattern>(to, true);

    if (symmetrize) {
        // A ring carries one partner at most: twins are made only of
        // patterns whose rings have none.
        if (fromTwin != nullptr || toTwin != nullptr || !from->HasSameOutlineAs(*to, true))
            return false;
        composite->Add(std::make_unique<UnReSymmetricSewing>(std::vector<UnReSymmetricSewing::Entry>{
            {from->GetID(), from->bSymmetricSewing, withSewing}, {to->GetID(), to->bSymmetricSewing, withSewing}}));
        static_cast<Symmetry*>(from)->SetPartner(to);
        from->bSymmetricSewing = withSewing;
        to->bSymmetricSewing = withSewing;
        SymmetryPairVector made;
        made.emplace_back(from, to);
        composite->Add(std::make_unique<UnReChangeSymmetry>(nullptr, made, SymmetryPairVector()));
        return true;
    }

    // Joining two rings that each carry a partner would give the joined
    // ring two.
    if ((fromTwin != nullptr && toTwin != nullptr) || !from->HasSameOutlineAs(*to, false))
        return false;
    composite->Add(
        std::make_unique<UnReChangeInstance>(nullptr, static_cast<Instance*>(to), static_cast<Instance*>(from)));
    static_cast<Instance*>(to)->LinkWith(from);
    return true;
}

} // namespace Quilvane
