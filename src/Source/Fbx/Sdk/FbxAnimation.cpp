/*
 * Implements the keyed curve of one animated value and the take that groups layers. Curve edits
 * keep the keys sorted by time, because KeyAdd and Evaluate find their place by binary search;
 * EvaluateIndex turns a fractional key index into a time and leaves the rest to Evaluate. The
 * stack holds plain pointers to its layers in order, reports them through ForEachReference and
 * drops them in ForgetObject.
 */
#include "Source/Fbx/Sdk/FbxAnimation.h"

#include <algorithm>
#include <cmath>

FBX_OBJECT_IMPLEMENT_CREATE(FbxAnimCurve)
FBX_OBJECT_IMPLEMENT_CREATE(FbxAnimLayer)
FBX_OBJECT_IMPLEMENT_CREATE(FbxAnimStack)

// ---- FbxAnimCurve ----

int FbxAnimCurve::KeyAdd(FbxTime time, int* lastIndex)
{
    const auto it =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, FbxTime t) { return k.time < t; });
    // Taken before the insert, which may move the keys and leave the iterator invalid.
    int index = int(it - keys.begin());
    if (it == keys.end() || it->time != time) {
        Key key;
        key.time = time;
        // The new key starts on the curve as it was, so the value at this time does not change; on
        // an empty curve it is 0.
        key.value = Evaluate(time);
        keys.insert(it, key);
    }
    if (lastIndex)
        *lastIndex = index;
    return index;
}

bool FbxAnimCurve::KeySet(int index, FbxTime time, float value, FbxAnimCurveDef::EInterpolationType interpolation)
{
    if (index < 0 || index >= KeyGetCount())
        return false;
    // The key may end up at another index after the sort, so the caller's index can then name a
    // different key: moving key 0 of times 1, 2, 3 to 2.5 makes it key 1.
    keys[size_t(index)] = {time, value, interpolation};
    // Keys stay in time order when a time moves past a neighbour.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    return true;
}

bool FbxAnimCurve::KeySetValue(int index, float value)
{
    if (index < 0 || index >= KeyGetCount())
        return false;
    keys[size_t(index)].value = value;
    return true;
}

bool FbxAnimCurve::KeySetInterpolation(int index, FbxAnimCurveDef::EInterpolationType interpolation)
{
    if (index < 0 || index >= KeyGetCount())
        return false;
    keys[size_t(index)].interpolation = interpolation;
    return true;
}

bool FbxAnimCurve::KeyRemove(int index)
{
    if (index < 0 || index >= KeyGetCount())
        return false;
    keys.erase(keys.begin() + index);
    return true;
}

FbxTime FbxAnimCurve::KeyGetTime(int index) const
{
    return index >= 0 && index < KeyGetCount() ? keys[size_t(index)].time : FbxTime();
}

float FbxAnimCurve::KeyGetValue(int index) const
{
    return index >= 0 && index < KeyGetCount() ? keys[size_t(index)].value : 0.0f;
}

FbxAnimCurveDef::EInterpolationType FbxAnimCurve::KeyGetInterpolation(int index) const
{
    return index >= 0 && index < KeyGetCount() ? keys[size_t(index)].interpolation
                                               : FbxAnimCurveDef::eInterpolationCubic;
}

float FbxAnimCurve::Evaluate(FbxTime time, int* lastIndex) const
{
    if (keys.empty())
        return 0.0f;
    // The first key after time, so a key exactly at time becomes the left key of the segment.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](FbxTime t, const Key& k) { return t < k.time; });
    if (after == keys.begin()) {
        if (lastIndex)
            *lastIndex = 0;
        return keys.front().value;
    }
    const size_t i = size_t(after - keys.begin()) - 1;
    if (lastIndex)
        *lastIndex = int(i);
    if (after == keys.end())
        return keys.back().value;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    // Not zero here, as a lies at or before time and b after it.
    const double dt = (b.time - a.time).GetSecondDouble();
    const double u = (time - a.time).GetSecondDouble() / dt;
    switch (a.interpolation) {
    case FbxAnimCurveDef::eInterpolationConstant: return a.value;
    case FbxAnimCurveDef::eInterpolationLinear: return float(a.value + (double(b.value) - a.value) * u);
    default: break;
    }
    // Catmull-Rom slopes (value per second), flat at the ends.
    auto slope = [&](size_t k) {
        // The end keys have a neighbour on one side only. Inside, keys at 0, 1 and 2 seconds with
        // values 0, 1 and 4 give the middle one a slope of (4 - 0) / 2 = 2.
        if (k == 0 || k + 1 >= keys.size())
            return 0.0;
        const double span = (keys[k + 1].time - keys[k - 1].time).GetSecondDouble();
        return span > 0.0 ? (double(keys[k + 1].value) - keys[k - 1].value) / span : 0.0;
    };
    const double u2 = u * u, u3 = u2 * u;
    // The Hermite weights work on u from 0 to 1, so the slopes per second are multiplied by dt. In
    // the middle of the first segment of those keys, u = 0.5 gives 0.5 * 0 + 0.5 * 1 - 0.125 * 2 =
    // 0.25.
    const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return float(h00 * a.value + h10 * dt * slope(i) + h01 * b.value + h11 * dt * slope(i + 1));
}

float FbxAnimCurve::EvaluateIndex(double index) const
{
    if (keys.empty() || !std::isfinite(index))
        return 0.0f;
    if (index <= 0.0)
        return keys.front().value;
    if (index >= double(keys.size() - 1))
        return keys.back().value;
    // Below the last index at this point, so key i + 1 exists.
    const size_t i = size_t(std::floor(index));
    const double fraction = index - double(i);
    if (fraction == 0.0)
        return keys[i].value;
    // The fraction is taken in ticks: between keys at 1000 and 3000, a fraction of 0.25 asks for
    // tick 1500.
    const FbxTime a = keys[i].time, b = keys[i + 1].time;
    return Evaluate(a + FbxTime(int64_t(std::llround(double((b - a).Get()) * fraction))));
}

bool FbxAnimCurve::GetTimeInterval(FbxTimeSpan& span) const
{
    if (keys.empty())
        return false;
    span.Set(keys.front().time, keys.back().time);
    return true;
}

// ---- FbxAnimStack ----

bool FbxAnimStack::AddMember(FbxAnimLayer* layer)
{
    // A layer is listed at most once, so RemoveMember has a single entry to erase.
    if (!layer || IsMember(layer))
        return false;
    layers.push_back(layer);
    layer->JoinSceneOf(this);
    return true;
}

bool FbxAnimStack::RemoveMember(FbxAnimLayer* layer)
{
    const auto it = std::find(layers.begin(), layers.end(), layer);
    if (it == layers.end())
        return false;
    layers.erase(it);
    return true;
}

FbxAnimLayer* FbxAnimStack::GetMember(int index) const
{
    return index >= 0 && index < int(layers.size()) ? layers[size_t(index)] : nullptr;
}

bool FbxAnimStack::IsMember(const FbxAnimLayer* layer) const
{
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

FbxTimeSpan FbxAnimStack::GetLocalTimeSpan() const
{
    return FbxTimeSpan(FbxTime(int64_t(LocalStart.Get())), FbxTime(int64_t(LocalStop.Get())));
}

FbxTimeSpan FbxAnimStack::GetReferenceTimeSpan() const
{
    return FbxTimeSpan(FbxTime(int64_t(ReferenceStart.Get())), FbxTime(int64_t(ReferenceStop.Get())));
}

void FbxAnimStack::ForEachReference(const std::function<void(FbxObject*)>& visit) const
{
    FbxObject::ForEachReference(visit);
    for (FbxAnimLayer* l : layers)
        visit(l);
}

void FbxAnimStack::ForgetObject(FbxObject* other)
{
    FbxObject::ForgetObject(other);
    layers.erase(std::remove(layers.begin(), layers.end(), other), layers.end());
}
