/*
 * Turns the arrangement values of many patterns into one slider number and back. The getters
 * average a value over the selected patterns, or over all when none is selected, and map it to the
 * slider, where a value of zero sits at 50. The setters undo that mapping and pass the target to
 * ShiftAverage, which adds one common amount to each pattern it moves, so the differences between
 * them stay.
 */
#include <cmath>
#include <vector>

#include "Source/Ingredient/Element/UtilityForLinkedPrimitive.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Pattern/PatternList.h"

namespace Quilvane {

namespace {

using ArrangementValue = float (Arrangement::*)() const;
using ArrangementSetter = void (Pattern::*)(float, bool);

std::vector<Pattern*> PatternsOf(const PatternList& list)
{
    std::vector<Pattern*> patterns;
    for (Shape2D* shape : list) {
        if (auto* pattern = dynamic_cast<Pattern*>(shape))
            patterns.push_back(pattern);
    }
    return patterns;
}

// The patterns the average is taken over: the selected ones, or all of
// them when none is selected.
std::vector<Pattern*> AveragedPatterns(const PatternList& list)
{
    const std::vector<Pattern*> patterns = PatternsOf(list);
    std::vector<Pattern*> selected;
    for (Pattern* pattern : patterns) {
        if (pattern->IsSelected())
            selected.push_back(pattern);
    }
    return selected.empty() ? patterns : selected;
}

double Average(const std::vector<Pattern*>& patterns, ArrangementValue value)
{
    // No patterns average to zero, which avoids dividing by zero and puts the sliders at 50.
    if (patterns.empty())
        return 0.0;
    double sum = 0.0;
    for (const Pattern* pattern : patterns)
        sum += static_cast<double>((pattern->arrangement.*value)());
    return sum / static_cast<double>(patterns.size());
}

// Toward zero, once the float noise of the stored values is taken off: 0.29
// stored as 0.28999 still shows 29.
int Truncate(double value)
{
    constexpr double kNoise = 1e-4;
    // A float 0.29 times 100 comes out just under 29; adding 0.0001 lifts it over, so it cuts to
    // 29 and not 28.
    return static_cast<int>(std::trunc(value + (value < 0.0 ? -kNoise : kNoise)));
}

bool Holds(const std::vector<Pattern*>& patterns, const Pattern* pattern)
{
    for (const Pattern* held : patterns) {
        if (held == pattern)
            return true;
    }
    return false;
}

// Shifts the averaged patterns, and the patterns of the list whose
// arrangement mirrors an averaged twin's, by the one amount that brings the
// average to target.
void ShiftAverage(const PatternList& list, ArrangementValue value, ArrangementSetter setter, double target)
{
    const std::vector<Pattern*> averaged = AveragedPatterns(list);
    if (averaged.empty())
        return;
    // Taken once, before any setter runs. Values 0.2 and 0.4 with target 0.5 give a shift of 0.2,
    // ending at 0.4 and 0.6.
    const double shift = target - Average(averaged, value);
    std::vector<Pattern*> moving = averaged;
    for (Pattern* pattern : PatternsOf(list)) {
        // Already in the list to move; adding it again would shift it twice.
        if (Holds(moving, pattern))
            continue;
        Pattern* twin = GetSymmetryTwin<Pattern>(pattern, false);
        if (twin != nullptr && twin != pattern && Holds(averaged, twin) && twin->IsTwinArrangementMirrored())
            moving.push_back(pattern);
    }
    for (Pattern* pattern : moving) {
        const double current = static_cast<double>((pattern->arrangement.*value)());
        (pattern->*setter)(static_cast<float>(current + shift), true);
    }
}

} // namespace

int PatternList::GetArcLengthSliderValue() const
{
    return 50 + Truncate(100.0 * Average(AveragedPatterns(*this), &Arrangement::GetArcLength));
}

void PatternList::SetArcLengthSliderValue(int value)
{
    ShiftAverage(*this, &Arrangement::GetArcLength, &Pattern::SetArrangementArcLength, (value - 50) / 100.0);
}

int PatternList::GetHeightSliderValue() const
{
    return 50 + Truncate(100.0 * Average(AveragedPatterns(*this), &Arrangement::GetHeight));
}

void PatternList::SetHeightSliderValue(int value)
{
    ShiftAverage(*this, &Arrangement::GetHeight, &Pattern::SetArrangementHeight, (value - 50) / 100.0);
}

int PatternList::GetOffsetSliderValue() const
{
    // Maps -100 to 100 onto 0 to 100, two units a step: an offset of 20 shows 60, and setting 60
    // gives (60 - 50) * 2 = 20.
    return Truncate((Average(AveragedPatterns(*this), &Arrangement::GetOffset) + 100.0) * 0.5);
}

void PatternList::SetOffsetSliderValue(int value)
{
    ShiftAverage(*this, &Arrangement::GetOffset, &Pattern::SetArrangementOffset, (value - 50) * 2.0);
}

} // namespace Quilvane
