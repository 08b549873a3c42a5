#include <algorithm>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Pattern/PatternBlockManager.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

void Library::RegisterBlock(Element* block)
{
    if (!block)
        return;
    const ElementVector<Element*>& pool = GetPatternBlocks();
    if (std::find(pool.begin(), pool.end(), block) == pool.end())
        AddPatternBlock(block);
}

PatternBlockManager* Library::GetModularDesign() const
{
    PatternEditor* editor = GetPatternEditor();
    return editor ? &editor->GetPatternBlocks() : nullptr;
}

void Library::CollectDesignFabrics(const PatternBlockManager& design, FabricLibrary& out) const
{
    for (const std::shared_ptr<Fabric>& fabric : GetFabrics()) {
        if (fabric && design.HoldsPatternWithFabric(fabric))
            out.push_back(fabric);
    }
}

void Library::CollectDesignButtonStyles(const PatternBlockManager& design, ButtonHeadStyleLibrary& out)
{
    for (ButtonHeadStyle* style : GetButtonHeadStyles()) {
        if (style && design.HoldsButtonOfStyle(style))
            out.push_back(style);
    }
}

void Library::CollectDesignButtonHoleStyles(const PatternBlockManager& design, ButtonHoleStyleLibrary& out)
{
    for (ButtonHoleStyle* style : GetButtonHoleStyles()) {
        if (style && design.HoldsButtonHoleOfStyle(style))
            out.push_back(style);
    }
}

void Library::CollectDesignTopStitchStyles(const PatternBlockManager& design, TopStitchStylePropertyLibrary& out) const
{
    TopStitchStylePropertyLibrary* store = GetTopStitchStore();
    if (!store)
        return;
    for (TopStitchStyleProperty* style : *store) {
        if (style && design.UsesStitchStyle(style))
            out.push_back(style);
    }
}

} // namespace Quilvane
