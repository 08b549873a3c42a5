/*
 * Keeps the colourways of a document and the rows each one shows. ColorWay holds the colourways in
 * order and, after every insertion or removal, rewrites their indices so that each equals its
 * position.
 */
#include "Source/PatternEditor/Coordination.h"

#include "Source/Common/KqAssert.h"

namespace Quilvane {

Coordination::Coordination(const QString& name, const QImage& picture, int index) : picture(picture), index(index)
{
    SetName(name);
}

// Empties the rows together with their owner lists, so neither outlives the other. Name, picture
// and index stay.
void Coordination::Clear()
{
    fabricRows.clear();
    graphicRows.clear();
    buttonHeadStyleRows.clear();
    buttonHoleStyleRows.clear();
    stitchRows.clear();
    zipperRows.clear();
    sliderRows.clear();
    pullerRows.clear();
    stitchThreadRows.clear();
    grainLines.clear();
    fabricRowOwners.clear();
    graphicRowOwners.clear();
    buttonHeadStyleRowOwners.clear();
    buttonHoleStyleRowOwners.clear();
    grainLineOwners.clear();
    stitchRowOwners.clear();
    zipperRowOwners.clear();
    sliderRowOwners.clear();
    pullerRowOwners.clear();
    stitchThreadRowOwners.clear();
}

bool Coordination::IsEmpty() const
{
    // Only the row lists and grain lines are looked at; the owner lists do not count.
    return fabricRows.empty() && graphicRows.empty() && buttonHeadStyleRows.empty() && buttonHoleStyleRows.empty() &&
           stitchRows.empty() && zipperRows.empty() && sliderRows.empty() && pullerRows.empty() &&
           stitchThreadRows.empty() && grainLines.empty();
}

void ColorWay::Insert(int index, const Coordination& colorway)
{
    // An index equal to the size is allowed and appends: with 3 colourways, 0 to 3 are accepted,
    // while -1 and 4 are refused.
    const bool inside = index >= 0 && static_cast<size_t>(index) <= size();
    kqAssert(inside, "Source/PatternEditor/Coordination", __LINE__);
    if (!inside)
        return;
    insert(begin() + index, colorway);
    // The inserted copy still carries its source's index, and those behind it have moved up by
    // one.
    Renumber();
}

void ColorWay::Erase(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= size())
        return;
    erase(begin() + index);
    Renumber();
}

void ColorWay::Renumber()
{
    for (size_t i = 0; i < size(); ++i)
        (*this)[i].SetIndex(static_cast<int>(i));
}

} // namespace Quilvane
