// The side geometry's cross-section along a line: where each ring step lies
// across the rim and the profile radius there, one column per mesh point.

#include <cmath>

#include "Source/Common/KqAssert.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/LineHelpers.h"

namespace Quilvane {

using namespace LineDetail;

float Line::GetSideProfileOffset(float w, int i, int n, int doubleSide, int radiusPercent)
{
    kqAssert(i >= 0 && i <= n, kSource, __LINE__);
    if (n <= 0 || i < 0 || i > n)
        return 0.0f;
    const float e = w / 2.0f;
    const float c = static_cast<float>(radiusPercent) / 100.0f;
    const float r = doubleSide != 0 ? c * w / 4.0f : c * w / 2.0f;
    const float fi = static_cast<float>(i);
    const float linear = fi / static_cast<float>(n) * w;
    // The radius percent comes with the document: a negative one is drawn
    // without rounded corners, like 0.
    if (!(r > 0.0f) || n == 2)
        return linear;
    kqAssert(n % 6 == 0, kSource, __LINE__);
    if (n % 6 != 0)
        return linear;

    if (doubleSide != 0) {
        const int l = n / 6;
        const float fl = static_cast<float>(l);
        const float m = (kPi / 2.0f) / fl;
        if (i < l)
            return r - r * std::cos(fi * m);
        if (i < 2 * l)
            return r + (e - 2.0f * r) * (fi - fl) / fl;
        if (i < 3 * l)
            return e - r + r * std::sin((fi - 2.0f * fl) * m);
        if (i < 4 * l)
            return e + r - r * std::cos((fi - 3.0f * fl) * m);
        if (i < 5 * l)
            return e + r + (e - 2.0f * r) * (fi - 4.0f * fl) / fl;
        return 2.0f * e - r + r * std::sin((fi - 5.0f * fl) * m);
    }

    if (radiusPercent == 100)
        return r - r * std::cos(fi * kPi / static_cast<float>(n));
    const int l = n / 3;
    const float fl = static_cast<float>(l);
    const float m = kPi / (2.0f * fl);
    if (i < l)
        return r - r * std::cos(fi * m);
    if (i < 2 * l)
        return r + (w - 2.0f * r) * (fi - fl) / fl;
    return w - r + r * std::sin((fi - 2.0f * fl) * m);
}

void Line::AppendSideProfile(std::vector<float>& radii, const SideRimSetting& setting, int n, uint32_t& column) const
{
    const int radiusPercent = GetSideRadiusPercent();
    const float w = setting.width;
    // The profile is the same for every mesh point of the line.
    std::vector<float> profile;
    for (int j = 0; j <= n; ++j) {
        const float across = GetSideProfileOffset(w, j, n, iDoubleSide, radiusPercent);
        profile.push_back(GetSideProfileRadius(across, w / 2.0f, iDoubleSide, radiusPercent));
    }
    for (size_t k = 0; k < uiMeshPointIndex.size(); ++k) {
        for (size_t j = 0; j < profile.size(); ++j) {
            const size_t slot = static_cast<size_t>(column) + j * static_cast<size_t>(setting.stride);
            // The caller sized the array from the same mesh points.
            kqAssert(slot < radii.size(), kSource, __LINE__);
            if (slot < radii.size())
                radii[slot] = profile[j];
        }
        ++column;
    }
}

} // namespace Quilvane
