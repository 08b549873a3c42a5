#pragma once

#include <vector>

#include "Source/PatternEditor/Line/ParametricPointPair.h"
#include "Source/PatternEditor/Sewing/TackPairList.h"
#include "Source/PatternEditor/Shape/Measure2D.h"

namespace Quilvane {

class IPatternPiece;

// A tack between points of patterns: two pieces tacked together or a
// pattern tacked to itself. One pair when made by a tool; the cloth
// controller and line tacks make tacks of many.
class Tack : public TackPairList<ParametricPointPair> {
public:
    static constexpr const char* kKindVariant = "Tack";

    Tack() = default;
    Tack(const ParametricPoint& first, const ParametricPoint& second, float length);
    // The record form of a garment entry (Load); what it reports is not kept.
    Tack(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset);

    // The element part (the ID is kept), the select mode and every pair.
    void CopyFrom(const Tack& source);
    void AddPair(const ParametricPoint& first, const ParametricPoint& second, float length);

    // End 0 or 1 of the first pair onto the pattern's triangle (the local
    // position follows); clears the simulation. No pattern is a programming
    // error.
    void SetEnd(int end, IPatternPiece* pattern, int triangle, const vec3& barycentric);

    void Reanchor() override;
    // "fThreadLength" and "listParametricPoint" (the older point list, read
    // two at a time) first, then "listParametricPointPair".
    void Load(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset, bool& found,
              float& threadLength) override;
    bool LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int offset, bool& found,
                    float& threadLength) override;
    // The stream form of the current version (the thread length of the first
    // pair for all).
    bool WriteLegacy(FILE* file) const;
    bool IsOnCurvedPattern() const override;
    void PickEnd(const Camera* camera, const vec2& windowPoint) override;
    // Drawing in the 3D window (TackDraw.cpp, render library): a two-tone
    // dashed line per pair with both ends valid, and with drawPoints the
    // valid ends; selected parts in the selected colour. An alpha other than
    // 1 replaces the colours' own. The unused colour keeps the argument list
    // of the tack on the avatar.
    void Draw3D(const vec4& lineColor, const vec4& pointColor, const vec4& unusedColor, const vec4& selectedColor,
                float alpha, float lineWidth, float pointSize, bool drawPoints) const;
    // Drawing in the 2D window (TackDraw.cpp): the dashed line and the
    // two-dot ends of every pair, highlighted when hovered or selected.
    // Nothing while the 2D view renders into an image or on a curved pattern.
    void Draw2D(bool hovered) const;
    // While selected: the 2D distance between the ends of each pair with
    // both ends valid, in the display unit with its decimals, at the
    // midpoint; the 2D view draws them.
    std::vector<TextLabel2D> GetLengthLabels2D() const;

    vec3 GetCenter() const override;
    vec3 GetNormal() const override;
    float GetRadius() const override;
};

} // namespace Quilvane
