/*
 * Holds two tack lines, each built with a pointer to the pair, and a list of raw basting pointers
 * that the pair owns and deletes.
 */
#include "Source/PatternEditor/TackLinePair.h"

#include "Source/PatternEditor/Basting.h"
#include "Source/PatternEditor/TackLine.h"

namespace Quilvane {

TackLinePair::TackLinePair() : tackLine0(std::make_unique<TackLine>(this)), tackLine1(std::make_unique<TackLine>(this))
{
}

TackLinePair::~TackLinePair()
{
    ClearBastings();
}

bool TackLinePair::IsPlacementValid() const
{
    return tackLine0->IsPlacementValid() && tackLine1->IsPlacementValid();
}

// Null for a line that is neither of the two.
TackLine* TackLinePair::GetOtherLine(const TackLine* line) const
{
    if (line == tackLine0.get())
        return tackLine1.get();
    return line == tackLine1.get() ? tackLine0.get() : nullptr;
}

// Takes ownership; null is ignored, and the same basting must not be added twice, since
// ClearBastings deletes each entry.
void TackLinePair::AddBasting(Basting* basting)
{
    if (basting)
        listBasting.push_back(basting);
}

void TackLinePair::ClearBastings()
{
    for (Basting* basting : listBasting)
        delete basting;
    listBasting.clear();
}

// Reads the first basting only; SetThreadLength passes one value to every basting, but AddBasting
// does not align a new one.
float TackLinePair::GetThreadLength() const
{
    return listBasting.empty() ? 0.0f : listBasting.front()->GetThreadLength();
}

void TackLinePair::SetThreadLength(float displayValue)
{
    for (Basting* basting : listBasting)
        basting->SetThreadLength(displayValue);
}

} // namespace Quilvane
