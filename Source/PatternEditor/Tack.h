#pragma once

#include <vector>

#include "Source/PatternEditor/Basting.h"
#include "Source/PatternEditor/ParametricPointPair.h"

namespace Quilvane {

class IPatternPiece;

// A tack between points of patterns: two pieces tacked together or a
// pattern tacked to itself. One pair when made by a tool; the cloth
// controller and line tacks make tacks of many.
class Tack : public Basting {
public:
    static constexpr const char* kKindVariant = "Tack";

    Tack() = default;
    Tack(const ParametricPoint& first, const ParametricPoint& second, float length);
    // The record form of a garment entry (Load); what it reports is not kept.
    Tack(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset);
    ~Tack() override;

    // The element part (the ID is kept), the select mode and every pair.
    void CopyFrom(const Tack& source);
    void AddPair(const ParametricPoint& first, const ParametricPoint& second, float length);
    void ClearPairs() { listParametricPointPair.clear(); }
    const std::vector<ParametricPointPair>& GetPairs() const { return listParametricPointPair; }
    std::vector<ParametricPointPair>& GetPairs() { return listParametricPointPair; }

    // Selects the tack with only that end (values above 2: both ends).
    void SetMode(int32_t end);
    // Narrows the selection of a selected tack: of both ends the other one
    // stays; the only selected end deselects the tack.
    void DeselectEnd(int32_t end);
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
    void SetThreadLength(float displayValue) override;
    float GetThreadLength() const override;
    bool IsOnCurvedPattern() const override;
    void PickEnd(const Camera* camera, const vec2& windowPoint) override;
    // Drawing in the 3D window (TackDraw.cpp, render library): a two-tone
    // dashed line per pair with both ends valid, and with drawPoints the
    // valid ends; selected parts in the selected colour. An alpha other than
    // 1 replaces the colours' own. The unused colour keeps the argument list
    // of the tack on the avatar.
    void Draw3D(const vec4& lineColor, const vec4& pointColor, const vec4& unusedColor, const vec4& selectedColor,
                float alpha, float lineWidth, float pointSize, bool drawPoints) const;

    vec3 GetCenter() const override;
    vec3 GetNormal() const override;
    float GetRadius() const override;
    // "listParametricPointPair" only.
    void Save(KqVariantMap& map) override;

private:
    std::vector<ParametricPointPair> listParametricPointPair;
};

} // namespace Quilvane
