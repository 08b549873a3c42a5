/*
 * Records one change to a ring of linked instances as a list of element IDs plus a form saying
 * which change it was. The constructors turn pointers into IDs, and undo and redo look the IDs up
 * again each time, so no instance pointer is held between steps. The order of the IDs matters, as
 * the first one is the member that gets unlinked.
 */
#include "Source/PatternEditor/UnRe/UnReChangeInstance.h"

#include <algorithm>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Element/UIDElement.h"
#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/Ingredient/Mesh/Instance.h"

namespace Quilvane {

UnReChangeInstance::UnReChangeInstance(Editor2D* editor, Instance* member, Instance* other)
    : UnReFunction(editor, UnReKindCloth, QString())
    , form(kLinkMade)
    , members(ToIds({member, other}))
{
}

UnReChangeInstance::UnReChangeInstance(Editor2D* editor, Instance* member)
    : UnReFunction(editor, UnReKindCloth, QString())
    , form(kTakenOut)
{
    std::vector<Instance*> ring;
    if (member)
        GetInstanceTwins<Instance>(member, ring);
    members = ToIds(ring);
}

UnReChangeInstance::UnReChangeInstance(Editor2D* editor, const std::vector<Instance*>& ring,
                                       const std::vector<Instance*>& /*after*/)
    : UnReFunction(editor, UnReKindCloth, QString())
    , form(kDissolved)
    , members(ToIds(ring))
{
}

std::vector<uint32_t> UnReChangeInstance::ToIds(const std::vector<Instance*>& list)
{
    std::vector<uint32_t> ids;
    for (Instance* member : list) {
        // A null entry fails the cast as well, so the list can come out shorter than the one
        // given.
        if (const auto* element = dynamic_cast<const Element*>(member))
            ids.push_back(element->GetID());
    }
    return ids;
}

std::vector<Instance*> UnReChangeInstance::Find(const std::vector<uint32_t>& ids)
{
    std::vector<Instance*> found;
    for (uint32_t id : ids) {
        if (auto* member = dynamic_cast<Instance*>(UIDElement::GetInstance()->Find(id)))
            found.push_back(member);
    }
    return found;
}

void UnReChangeInstance::LinkRing(const std::vector<uint32_t>& ids)
{
    const std::vector<Instance*> found = Find(ids);
    for (size_t i = 1; i < found.size(); ++i)
        found[i]->LinkWith(found[0]);
}

void UnReChangeInstance::UndoChange(Editor2D* /*editor*/)
{
    if (members.empty())
        return;
    if (form == kLinkMade) {
        for (Instance* member : Find({members.front()}))
            member->Unlink(false);
        return;
    }
    // Taken out: the member joins the rest of its old ring again (the
    // member is listed first, so it is the one that links).
    std::vector<uint32_t> ring = members;
    // Moves the returning member to the end, because LinkRing links all others to the first: 7, 8,
    // 9 becomes 8, 9, 7, so 7 links with 8.
    if (form == kTakenOut && ring.size() > 1)
        std::rotate(ring.begin(), ring.begin() + 1, ring.end());
    LinkRing(ring);
}

void UnReChangeInstance::RedoChange(Editor2D* /*editor*/)
{
    if (members.empty())
        return;
    if (form == kLinkMade) {
        const std::vector<Instance*> found = Find(members);
        // If either member is gone there is nothing to link.
        if (found.size() == 2)
            found[0]->LinkWith(found[1]);
        return;
    }
    // Runs at most once, and not at all if the first member is gone. The flag is true only for a
    // dissolved ring.
    for (Instance* member : Find({members.front()}))
        member->Unlink(form == kDissolved);
}

} // namespace Quilvane
