/*
 * Turns a pattern list into IDs and back for the undo record; order is kept, but the rebuilt list
 * is shorter when patterns are gone.
 */
#include "Source/PatternEditor/UnRe/UnReSetPatternListParameter.h"

#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

namespace Quilvane {

std::vector<uint32_t> ListPatternIds(const PatternList& list)
{
    std::vector<uint32_t> ids;
    for (Shape2D* pattern : list)
        ids.push_back(pattern ? pattern->GetID() : 0);
    return ids;
}

PatternList ListOfLivePatterns(const std::vector<uint32_t>& ids)
{
    PatternList list(false);
    for (uint32_t id : ids) {
        // The cast also drops an ID that finds an element of another kind.
        if (auto* pattern = id == 0 ? nullptr : dynamic_cast<Shape2D*>(UIDElement::GetInstance()->Find(id)))
            list.push_back(pattern);
    }
    return list;
}

template class UnReSetPatternListParameter<int>;

} // namespace Quilvane
