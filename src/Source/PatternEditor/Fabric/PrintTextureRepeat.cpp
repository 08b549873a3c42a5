// Repeating a print's image across its pattern: the print's rectangle is
// stretched over the span to cover while its texture sizes shrink by the same
// factor, so the image keeps its size on the cloth and tiles.
#include <cmath>
#include <cstring>
#include <vector>

#include <QCoreApplication>
#include <QtEndian>

#include "Simulation/Base/VectorMath.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Line/LineHelpers.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Shape/BoundingRectangle.h"

namespace Quilvane {

namespace {

// The order of these kinds fixes the index into kindSizes, and so the order of the size pairs that
// ToBytes writes; reordering them would give recorded sizes to the wrong kinds.
constexpr int kRepeatKinds[3] = {kTextureBaseColor, kTextureNormalMap, kTextureGlossiness};

vec2 Apply(const mat3& m, const vec2& p)
{
    return LineDetail::Map2D(m, p);
}

bool SamePoint(const vec2& a, const vec2& b)
{
    return a.x == b.x && a.y == b.y;
}

bool IsZero(const vec2& p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

// A point on the rectangle's edge does not count as inside, so a print whose corners merely lie on
// the edge of the region does not enlarge it in ApplyRepeat.
bool StrictlyInside(const BoundingRectangle& r, const vec2& p)
{
    return p.x > r.GetMin().x && p.x < r.GetMax().x && p.y > r.GetMin().y && p.y < r.GetMax().y;
}

// The two points where the line through c along direction d leaves the
// region; false unless exactly two are found. alongY orders the candidates
// and the fallback test for the print's height axis.
bool CutAxisWithRegion(const vec2& c, const vec2& d, const vec2& lo, const vec2& hi, bool alongY, vec2& i0, vec2& i1)
{
    std::vector<vec2> candidates;
    // With d.x at zero the line runs parallel to the vertical edges and the division is
    // impossible; the (0, 0) pushed instead is a placeholder that keep drops. atY treats d.y the
    // same way.
    auto atX = [&](float x) {
        candidates.push_back(d.x != 0.0f ? vec2(x, c.y + d.y * (x - c.x) / d.x) : vec2(0.0f, 0.0f));
    };
    auto atY = [&](float y) {
        candidates.push_back(d.y != 0.0f ? vec2(c.x + d.x * (y - c.y) / d.y, y) : vec2(0.0f, 0.0f));
    };
    if (alongY) {
        atY(lo.y);
        atY(hi.y);
        atX(lo.x);
        atX(hi.x);
    } else {
        atX(lo.x);
        atX(hi.x);
        atY(lo.y);
        atY(hi.y);
    }
    std::vector<vec2> kept;
    // Adds the candidates that pass the given test and skips exact duplicates: a line through a
    // corner of the region meets two edges at one point, which must count once for the size check
    // at the end.
    auto keep = [&](auto accepts) {
        for (const vec2& p : candidates) {
            if (IsZero(p) || !accepts(p))
                continue;
            bool seen = false;
            for (const vec2& q : kept)
                seen = seen || SamePoint(p, q);
            if (!seen)
                kept.push_back(p);
        }
    };
    // For lo (0, 0), hi (10, 10), c (4, 5) and d (1, 0), the vertical edges give (0, 5) and (10,
    // 5), the horizontal edges give placeholders, and two points remain.
    keep([&](const vec2& p) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; });
    // If the line misses the region, just the range along the print's axis is tested. With c at
    // (4, 12) in the same example, (0, 12) and (10, 12) are kept, so the strip still gets the
    // region's width.
    if (kept.empty()) {
        keep([&](const vec2& p) { return alongY ? (p.y >= lo.y && p.y <= hi.y) : (p.x >= lo.x && p.x <= hi.x); });
    }
    if (kept.size() != 2)
        return false;
    i0 = kept[0];
    i1 = kept[1];
    return true;
}

// A print made before the current colourway existed has no grain entry for
// it: its texture translation then reads as zero and is not written.
bool HasGrainEntry(const FabricShape2D& shape)
{
    const int index = shape.GetGrainEntryIndex();
    return index >= 0 && index < shape.GetGrainLineCount();
}

vec2 TranslationOf(const FabricShape2D& shape)
{
    return HasGrainEntry(shape) ? shape.GetGrainTranslation() : vec2(0.0f, 0.0f);
}

float Dot(const vec2& a, const vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

} // namespace

// Slots 0 to 8 hold the matrix, 9 to 14 the three size pairs, 15 and 16 the centre, 17 and 18 the
// translation. FromBytes relies on the same slots, and the fixed little-endian form makes the
// bytes independent of the machine.
QByteArray PrintRepeatParameters::ToBytes() const
{
    float values[kFloatCount];
    for (int i = 0; i < 9; ++i)
        values[i] = matrix[i];
    for (int k = 0; k < 3; ++k) {
        values[9 + 2 * k] = kindSizes[k].x;
        values[10 + 2 * k] = kindSizes[k].y;
    }
    values[15] = centre.x;
    values[16] = centre.y;
    values[17] = translation.x;
    values[18] = translation.y;
    QByteArray bytes(kByteCount, '\0');
    for (int i = 0; i < kFloatCount; ++i)
        qToLittleEndian<float>(values[i], bytes.data() + 4 * i);
    return bytes;
}

// Decodes into a local array before touching a member, so short input, a NaN or an infinity
// returns false and leaves the object as it was. Bytes beyond kByteCount are ignored.
bool PrintRepeatParameters::FromBytes(const QByteArray& bytes)
{
    if (bytes.size() < kByteCount)
        return false;
    float values[kFloatCount];
    for (int i = 0; i < kFloatCount; ++i) {
        values[i] = qFromLittleEndian<float>(bytes.constData() + 4 * i);
        if (!std::isfinite(values[i]))
            return false;
    }
    for (int i = 0; i < 9; ++i)
        matrix[i] = values[i];
    for (int k = 0; k < 3; ++k)
        kindSizes[k] = vec2(values[9 + 2 * k], values[10 + 2 * k]);
    centre = vec2(values[15], values[16]);
    translation = vec2(values[17], values[18]);
    return true;
}

// Compares without a tolerance, so even a rounding difference makes two records unequal. The
// centre counts too, although PutRepeatParameters does not apply it.
bool PrintRepeatParameters::operator==(const PrintRepeatParameters& other) const
{
    for (int i = 0; i < 9; ++i) {
        if (matrix[i] != other.matrix[i])
            return false;
    }
    for (int k = 0; k < 3; ++k) {
        if (!SamePoint(kindSizes[k], other.kindSizes[k]))
            return false;
    }
    return SamePoint(centre, other.centre) && SamePoint(translation, other.translation);
}

QStringList PrintTexture::GetRepeatTypeNames()
{
    return {QCoreApplication::translate("PrintTexture", "Revert to Original"),
            QCoreApplication::translate("PrintTexture", "X-Axis"),
            QCoreApplication::translate("PrintTexture", "Y-Axis"),
            QCoreApplication::translate("PrintTexture", "Pattern")};
}

// Asking for the type already set does nothing. The range check relies on kRepeatNone and
// kRepeatPattern being the lowest and highest type values.
void PrintTexture::SetRepeatType(int type)
{
    if (type == enRepeatType || type < kRepeatNone || type > kRepeatPattern)
        return;
    ApplyRepeat(type, true);
}

// The bounds are refreshed first because the centre is read from them, which is why this method
// cannot be const.
PrintRepeatParameters PrintTexture::CaptureRepeatParameters()
{
    RefreshBounds(false, false);
    PrintRepeatParameters captured;
    captured.matrix = GetLocalMatrix();
    for (int k = 0; k < 3; ++k)
        captured.kindSizes[k] = GetFaceTextureSizeOfKind(kFaceFront, kRepeatKinds[k]);
    captured.centre = GetBounds().GetCenter();
    captured.translation = TranslationOf(*this);
    return captured;
}

// The recorded centre is not written back: the matrix places the print, and the final refresh
// brings the bounds into line with it.
void PrintTexture::PutRepeatParameters(const PrintRepeatParameters& value)
{
    SetLocalMatrix(value.matrix);
    for (int k = 0; k < 3; ++k)
        SetFaceTextureSizeOfKind(kFaceFront, value.kindSizes[k], kRepeatKinds[k]);
    if (HasGrainEntry(*this))
        SetGrainTranslation(value.translation);
    RefreshBounds(false, false);
}

// Being const, this reads the members without refreshing the bounds and does not fill
// current.centre, which SetRepeatState does not need.
PrintRepeatState PrintTexture::GetRepeatState() const
{
    PrintRepeatState state;
    state.current.matrix = GetLocalMatrix();
    for (int k = 0; k < 3; ++k)
        state.current.kindSizes[k] = GetFaceTextureSizeOfKind(kFaceFront, kRepeatKinds[k]);
    state.current.translation = TranslationOf(*this);
    state.original = originalRepeat;
    state.isOriginal = bIsOriginal;
    state.repeatType = enRepeatType;
    return state;
}

// Puts the recorded result in place without running ApplyRepeat, since state.current already holds
// the stretched matrix and sizes. The other fields must go with it: while bIsOriginal is false,
// the next ApplyRepeat starts by restoring originalRepeat.
void PrintTexture::SetRepeatState(const PrintRepeatState& state)
{
    PutRepeatParameters(state.current);
    originalRepeat = state.original;
    bIsOriginal = state.isOriginal;
    enRepeatType = state.repeatType;
    if (auto* pattern = dynamic_cast<Shape2D*>(GetParent()))
        pattern->RefreshBounds(false, false);
}

void PrintTexture::ShiftTextureByWorld(const vec2& offset)
{
    if (!HasFabric() || !HasGrainEntry(*this))
        return;
    // The translation lives in the print's own frame: the offset goes back
    // through the linear part of the world matrix.
    const mat3 inverse = GetInverseWorldMatrix();
    // An offset is a direction, so the matrix's translation in elements 6 and 7 is left out. For
    // an unrotated print scaled by 2, inverse[0] and inverse[4] are 0.5, and an offset of (10, 4)
    // becomes (5, 2).
    const vec2 local(inverse[0] * offset.x + inverse[3] * offset.y, inverse[1] * offset.x + inverse[4] * offset.y);
    if (!std::isfinite(local.x) || !std::isfinite(local.y))
        return;
    SetGrainTranslation(GetGrainTranslation() + local);
}

// Runs an edit on the unrepeated print and then lays the repeat out again, so the edit does not
// act on the stretched rectangle. The uncommitted ApplyRepeat restores the original placement but
// leaves bIsOriginal and enRepeatType alone, so both are reset here; otherwise the second
// ApplyRepeat would restore the old original over the edit.
template <typename Edit>
void PrintTexture::KeepingRepeat(Edit edit)
{
    const int type = enRepeatType;
    if (type != kRepeatNone) {
        ApplyRepeat(kRepeatNone, false);
        edit();
        originalRepeat = CaptureRepeatParameters();
        // From the restored placement the repeat is laid out anew.
        bIsOriginal = true;
        enRepeatType = kRepeatNone;
        ApplyRepeat(type, true);
        return;
    }
    edit();
    originalRepeat = CaptureRepeatParameters();
}

void PrintTexture::TranslateWithTwins(const vec2& offset)
{
    // The call must name Shape2D: an unqualified one would come back to this override and recurse.
    // The same holds for the rotation and the scaling below.
    KeepingRepeat([&] { Shape2D::TranslateWithTwins(offset); });
}

void PrintTexture::RotateAboutPoint(float degrees, const vec2& point)
{
    KeepingRepeat([&] { Shape2D::RotateAboutPoint(degrees, point); });
}

void PrintTexture::ScaleAboutPoint(const vec2& scale, const vec2& pivot, bool update, bool secondFlag, bool linked)
{
    // The linked form scales every member, this print too, through this
    // override one by one.
    if (linked) {
        Shape2D::ScaleAboutPoint(scale, pivot, update, secondFlag, true);
        return;
    }
    KeepingRepeat([&] { Shape2D::ScaleAboutPoint(scale, pivot, update, secondFlag, false); });
}

// Restores or captures the original placement, measures the span to cover, stretches and moves the
// print, then shifts the texture to match. With commit false, the type and the bIsOriginal flag
// stay as they were, which KeepingRepeat uses to step back for a moment.
void PrintTexture::ApplyRepeat(int type, bool commit)
{
    auto* pattern = dynamic_cast<Shape2D*>(GetParent());
    if (pattern == nullptr)
        return;
    RefreshBounds(false, false);
    // A print with no extent has nothing to stretch.
    if (!GetOutlineBounds().IsValid())
        return;

    // A print already repeated goes back to its original first, so that changing from one repeat
    // to another does not stretch the stretched rectangle again.
    if (!bIsOriginal) {
        PutRepeatParameters(originalRepeat);
        if (commit && type != enRepeatType) {
            // A restored print lying on the pattern's outline is brought to
            // its centre, where the next repeat has room on every side.
            bool touches = false;
            for (const Point* corner : GetPointList()) {
                const vec2 p = Apply(GetWorldMatrix(), corner->GetPosition2D());
                for (const Point* outline : pattern->GetPointList()) {
                    touches = touches || Vec2Length(p - outline->GetWorldPosition()) <= 0.001f;
                }
            }
            if (touches) {
                TranslateByWorldOffset(pattern->GetOutlineBounds().GetCenter() - GetBounds().GetCenter());
                originalRepeat = CaptureRepeatParameters();
            }
        }
    } else {
        originalRepeat = CaptureRepeatParameters();
    }

    // The angle and bounds are read after the restore above, so they describe the original print
    // and not the previous repeat.
    const float theta = GetWorldRotationDegrees();
    const BoundingRectangle& own = GetOutlineBounds();
    if (own.GetWidth() == 0.0f || own.GetHeight() == 0.0f)
        return;
    const vec2 pivot = GetBounds().GetCenter();
    const vec2 c = own.GetCenter();
    const PointList& points = GetPointList();
    // The width is taken from corner 0 to 1 and the height from corner 1 to 2, so the outline must
    // have exactly four points, in order round the rectangle.
    if (points.size() != 4)
        return;
    const mat3 world = GetWorldMatrix();
    vec2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = Apply(world, points[i]->GetPosition2D());
    vec2 u = corners[1] - corners[0];
    vec2 v = corners[2] - corners[1];
    const float width = Vec2Length(u);
    const float height = Vec2Length(v);
    if (width > 0.0f)
        u = u * (1.0f / width);
    if (height > 0.0f)
        v = v * (1.0f / height);

    // The region starts as the pattern's outline box. If a corner of the print lies inside it, the
    // print's own box is added, so a print hanging over the edge is covered as well.
    BoundingRectangle region;
    region.SetCorners(pattern->GetOutlineBounds().GetMin(), pattern->GetOutlineBounds().GetMax());
    for (const vec2& corner : corners) {
        if (StrictlyInside(region, corner)) {
            region.Extend(own);
            break;
        }
    }
    const vec2 lo = region.GetMin();
    const vec2 hi = region.GetMax();

    float sx = 1.0f;
    float sy = 1.0f;
    vec2 i0, i1, j0, j1;
    // The factor is the length of the cut through the region over the print's width: a cut of 100
    // over a width of 20 gives 5. The end points are kept, as their midpoint later places the
    // strip.
    if (type == kRepeatXAxis && width > 0.0f) {
        if (!CutAxisWithRegion(c, u, lo, hi, false, i0, i1))
            return;
        sx = Vec2Length(i0 - i1) / width;
    }
    if (type == kRepeatYAxis && height > 0.0f) {
        if (!CutAxisWithRegion(c, v, lo, hi, true, j0, j1))
            return;
        sy = Vec2Length(j0 - j1) / height;
    }

    float kx = 1.0f;
    float ky = 1.0f;
    if (width > 0.0f && height > 0.0f) {
        if (std::fabs(theta) >= 0.001f) {
            // The region's extent along u and v is the larger projection of its two diagonals. A
            // 100 by 100 region at 45 degrees measures about 141.4 both ways; for a 20 by 10 print
            // the ratios are 7.07 and 14.14, so k is 14.14 and both factors become 15.14. The
            // added 1 is one print size of margin, half of it at each end.
            const vec2 a(lo.x, hi.y), b(hi.x, lo.y), d(hi.x, hi.y), e(lo.x, lo.y);
            const float du = std::max(std::fabs(Dot(u, a) - Dot(u, b)), std::fabs(Dot(u, d) - Dot(u, e)));
            const float dv = std::max(std::fabs(Dot(v, a) - Dot(v, b)), std::fabs(Dot(v, d) - Dot(v, e)));
            const float k = std::max(du / width, dv / height);
            kx = ky = k + 1.0f;
            sx += 1.0f;
            sy += 1.0f;
        } else {
            kx = (hi.x - lo.x) / width;
            ky = (hi.y - lo.y) / height;
        }
    }

    const PrintRepeatParameters& original = originalRepeat;
    // Turns the print upright so that the axis-aligned scaling follows its own sides, then turns
    // it back; scaling it while rotated would skew it. The base class versions are named because
    // this class's overrides would re-enter ApplyRepeat through KeepingRepeat.
    auto stretch = [&](float fx, float fy) {
        Transformer2D::RotateAboutPoint(-theta, pivot);
        if (fx != 1.0f)
            Shape2D::ScaleAboutPoint(vec2(fx, 1.0f), pivot, false, false, false);
        if (fy != 1.0f)
            Shape2D::ScaleAboutPoint(vec2(1.0f, fy), pivot, false, false, false);
        Transformer2D::RotateAboutPoint(theta, pivot);
        // Sizes are divided from the original record, not from the current values, so repeated
        // calls do not accumulate. A size of 10 with a factor of 5 becomes 2.
        for (int k = 0; k < 3; ++k) {
            const vec2 size = original.kindSizes[k];
            SetFaceTextureSizeOfKind(kFaceFront, vec2(size.x / fx, size.y / fy), kRepeatKinds[k]);
        }
        RefreshBounds(false, false);
    };
    switch (type) {
    // The restore at the top has already put the original back, so there is just the flag to set.
    case kRepeatNone:
        if (commit)
            bIsOriginal = true;
        break;
    case kRepeatXAxis:
        if (commit)
            bIsOriginal = false;
        stretch(sx, 1.0f);
        // stretch has refreshed the bounds, so this moves the strip's new centre onto the midpoint
        // of the cut. A print near one side thus still reaches both ends of the span.
        TranslateByWorldOffset((i0 + i1) * 0.5f - GetOutlineBounds().GetCenter());
        break;
    case kRepeatYAxis:
        if (commit)
            bIsOriginal = false;
        stretch(1.0f, sy);
        TranslateByWorldOffset((j0 + j1) * 0.5f - GetOutlineBounds().GetCenter());
        break;
    case kRepeatPattern:
        if (commit)
            bIsOriginal = false;
        stretch(kx, ky);
        TranslateByWorldOffset(pattern->GetOutlineBounds().GetCenter() - GetOutlineBounds().GetCenter());
        break;
    default: break;
    }
    RefreshBounds(false, false);

    // Keep the tiles registered to the original print's top-left corner.
    vec2 s = points[0]->GetPosition2D();
    for (const Point* point : points) {
        const vec2 p = point->GetPosition2D();
        if (p.x < s.x && p.y > s.y)
            s = p;
    }
    // The same local point is mapped through the original and the new matrix. If the corner went
    // from (10, 50) to (0, 60), the texture is shifted by (10, -10) in world terms. For
    // kRepeatNone both matrices are equal and the shift is zero.
    const mat3 patternWorld = pattern->GetWorldMatrix();
    const vec2 before = Apply(Mat3Multiply(patternWorld, original.matrix), s);
    const vec2 after = Apply(Mat3Multiply(patternWorld, GetLocalMatrix()), s);
    ShiftTextureByWorld(before - after);

    if (commit)
        enRepeatType = type;
    // The ratio comes from the original matrix because the stretched rectangle has other
    // proportions. Sides of 20 and 10 give 0.5; a side of zero gives 1 and avoids the division.
    if (bIsAspectRatioLock) {
        const float w = Vec2Length(Apply(original.matrix, points[1]->GetPosition2D()) -
                                   Apply(original.matrix, points[0]->GetPosition2D()));
        const float h = Vec2Length(Apply(original.matrix, points[2]->GetPosition2D()) -
                                   Apply(original.matrix, points[1]->GetPosition2D()));
        fAspectRatioHeightPerWidth = w == 0.0f || h == 0.0f ? 1.0f : h / w;
    }
    // The print's extent has changed, so the parent's bounds are refreshed last.
    pattern->RefreshBounds(false, false);
}

} // namespace Quilvane
