#include "Source/PatternEditor/TackLinePair.h"

#include "Source/PatternEditor/Basting.h"

namespace Quilvane {

TackLinePair::~TackLinePair()
{
    ClearBastings();
}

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
