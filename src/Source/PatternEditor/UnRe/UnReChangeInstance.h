#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

class Instance;

// A change of an instance ring, kept by element ID: a link made between two
// members, one member taken out of its ring, or a whole ring dissolved.
// Members that no longer exist are skipped.
class UnReChangeInstance : public UnReFunction {
public:
    // The link made between member and other (made before or after linking).
    UnReChangeInstance(Editor2D* editor, Instance* member, Instance* other);
    // Member about to leave its ring alone; made before the change.
    UnReChangeInstance(Editor2D* editor, Instance* member);
    // The ring (member first, as collected before it was dissolved); after
    // lists the members that the change leaves linked, none for a dissolved
    // ring.
    UnReChangeInstance(Editor2D* editor, const std::vector<Instance*>& ring, const std::vector<Instance*>& after);

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    enum Form { kLinkMade, kTakenOut, kDissolved };
    static std::vector<uint32_t> ToIds(const std::vector<Instance*>& members);
    static std::vector<Instance*> Find(const std::vector<uint32_t>& ids);
    // Every existing member joins the first existing one's ring.
    static void LinkRing(const std::vector<uint32_t>& ids);

    Form form;
    // kLinkMade: the two members; kTakenOut: the member, then the rest of
    // its ring; kDissolved: the ring.
    std::vector<uint32_t> members;
};

} // namespace Quilvane
