#include "Source/PatternEditor/Sewing/TackLinePair.h"

#include <algorithm>
#include <cstddef>

#include "Source/PatternEditor/Sewing/Basting.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/PatternEditor/Shape/Shape2D.h"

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

bool TackLinePair::LiesOnAnyPattern(const std::vector<Shape2D*>& patterns) const
{
    for (const TackLine* line : {tackLine0.get(), tackLine1.get()}) {
        if (!line)
            continue;
        for (const TackLinePoint* point : line->GetPickPoints()) {
            const Element* mesh = point ? point->GetMesh() : nullptr;
            if (mesh && std::any_of(patterns.begin(), patterns.end(),
                                    [mesh](const Shape2D* pattern) { return pattern == mesh; }))
                return true;
        }
    }
    return false;
}

TackLine* TackLinePair::GetOtherLine(const TackLine* line) const
{
    if (line == tackLine0.get())
        return tackLine1.get();
    return line == tackLine1.get() ? tackLine0.get() : nullptr;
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

std::vector<float> TackLinePair::GetPairThreadLengths() const
{
    std::vector<float> lengths;
    for (const Basting* basting : listBasting) {
        const std::vector<float> own = basting->GetPairThreadLengths();
        lengths.insert(lengths.end(), own.begin(), own.end());
    }
    return lengths;
}

void TackLinePair::SetPairThreadLengths(const std::vector<float>& millimetres)
{
    size_t next = 0;
    for (Basting* basting : listBasting) {
        if (next >= millimetres.size())
            break;
        const size_t count = basting->GetPairThreadLengths().size();
        if (count == 0)
            continue;
        const size_t end = std::min(millimetres.size(), next + count);
        basting->SetPairThreadLengths(std::vector<float>(millimetres.begin() + static_cast<std::ptrdiff_t>(next),
                                                         millimetres.begin() + static_cast<std::ptrdiff_t>(end)));
        next = end;
    }
}

} // namespace Quilvane
