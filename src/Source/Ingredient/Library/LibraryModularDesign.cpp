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

// Waits for the undo records of the fabric list and of the style lists, which
// take items out of the document and give them back; until then the
// document keeps what it is asked to delete.
void Library::DeleteFabrics(const std::vector<Fabric*>& fabrics, UnReMultipleOperations* parent)
{
    (void)fabrics;
    (void)parent;
}

void Library::DeleteButtonStyles(const std::vector<ButtonHeadStyle*>& styles, UnReMultipleOperations* parent)
{
    (void)styles;
    (void)parent;
}

void Library::DeleteButtonHoleStyles(const std::vector<ButtonHoleStyle*>& styles, UnReMultipleOperations* parent)
{
    (void)styles;
    (void)parent;
}

void Library::DeleteTopStitchStyles(const std::vector<TopStitchStyleProperty*>& styles, UnReMultipleOperations* parent)
{
    (void)styles;
    (void)parent;
}

} // namespace Quilvane
