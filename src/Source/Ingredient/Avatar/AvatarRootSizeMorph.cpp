#include "Source/Ingredient/Avatar/AvatarRoot.h"

namespace Quilvane {

namespace {

// Length positions of the first eight list entries; Head Length (5) is the
// last entry.
constexpr size_t kListLengths[8] = {2, 1, 0, 3, 4, 6, 7, 9};
constexpr size_t kFatnessCount = 17;
constexpr size_t kHeadLength = 5;
constexpr size_t kListSize = 26;

void SetLength(Body& body, size_t position, float value)
{
    if (position < body.listBodyLengthMeasurement.size())
        body.listBodyLengthMeasurement[position] = value;
}

} // namespace

void CollectMeasurementValues(const Body& body, std::vector<float>& out)
{
    out.clear();
    for (size_t position : kListLengths)
        out.push_back(body.GetLength(position));
    for (size_t f = 0; f < kFatnessCount; ++f)
        out.push_back(body.GetFatness(f));
    out.push_back(body.GetLength(kHeadLength));
}

void AvatarRoot::UpdateCurrentMeasurementValues()
{
    CollectMeasurementValues(currentBody, listCurrentMeasurement);
}

void AvatarRoot::SetMeasurementValues(const std::vector<float>& values)
{
    if (values.size() < kListSize - 1)
        return;
    for (size_t i = 0; i < 8; ++i) {
        SetLength(currentBody, kListLengths[i], values[i]);
        // The arm lengths are kept alike on both sides.
        if (kListLengths[i] == 7 || kListLengths[i] == 9)
            SetLength(currentBody, kListLengths[i] + 1, values[i]);
    }
    for (size_t f = 0; f < kFatnessCount; ++f)
        if (f < currentBody.listBodyFatnessMeasurement.size())
            currentBody.listBodyFatnessMeasurement[f] = values[8 + f];
    if (values.size() >= kListSize)
        SetLength(currentBody, kHeadLength, values[kListSize - 1]);
    UpdateCurrentMeasurementValues();
    ApplyBodySize();
}

void AvatarRoot::SetSizeMorphTarget(const std::vector<float>& target, float stepCount)
{
    listMorphTarget = target;
    morphStepCount = stepCount;
    morphProgress = 0.0f;
}

bool AvatarRoot::StepSizeMorph(float stepCount)
{
    // A target of another length (not a measurement list) has nothing to
    // ease towards, and a negative or NaN step count would never finish:
    // the morph ends. A count of 0 applies the values once.
    if (!(morphProgress < 1.0f) || listMorphTarget.size() != listCurrentMeasurement.size() || !(stepCount >= 0.0f))
        return false;
    std::vector<float> values = listCurrentMeasurement;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] += (listMorphTarget[i] - values[i]) * morphProgress;
    SetMeasurementValues(values);
    // Without a body to take the values, the morph still eases along.
    listCurrentMeasurement = values;
    morphProgress += 1.0f / stepCount;
    return true;
}

} // namespace Quilvane
