#pragma once

#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Line/ParametricLineGroup.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

// A group of parametric lines that is a document object of its own: a trim's
// run along pattern outlines (a zipper's tape). It owns its lines; next to
// them it lists, without references, the sewing groups that sew the trim to
// those lines. Its usable flag says whether the trim was laid on the cloth
// along the lines since they or the trim last changed.
class ParametricLineGroupElement : public Element, public ParametricLineGroup {
public:
    ParametricLineGroupElement();
    ~ParametricLineGroupElement() override = default;
    ParametricLineGroupElement(const ParametricLineGroupElement&) = delete;
    ParametricLineGroupElement& operator=(const ParametricLineGroupElement&) = delete;

    SeamLinePairGroupList& GetSeamGroups() { return seamGroups; }
    const SeamLinePairGroupList& GetSeamGroups() const { return seamGroups; }
    bool IsUsable() const { return usable; }
    void SetUsable(bool value) { usable = value; }
    bool IsHidden() const { return hidden; }
    void SetHidden(bool value) { hidden = value; }
    // The last line ends where the first begins (within 0.01 mm, on the same
    // shape): a run around an armhole. False for an empty group.
    bool IsClosed() const;
    // Takes the line out, deletes it and updates the ratios; false when the
    // group does not hold it.
    bool DeleteLine(ThickParametricLine* line);

private:
    SeamLinePairGroupList seamGroups{false};
    bool usable = false;
    bool hidden = false;
};

} // namespace Quilvane
