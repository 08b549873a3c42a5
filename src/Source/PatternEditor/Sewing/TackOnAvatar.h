#pragma once

#include <vector>

#include "Source/PatternEditor/Line/SolidClothParametricPointPair.h"
#include "Source/PatternEditor/Sewing/TackPairList.h"

namespace Quilvane {

class IPatternPiece;
class Mesh;

// A tack between points of a pattern and points on the avatar or another
// collision surface. Of the two ends the first is the avatar end, the second
// the cloth end.
class TackOnAvatar : public TackPairList<SolidClothParametricPointPair> {
public:
    static constexpr const char* kKindVariant = "TackOnAvatar";

    // The avatar tapes in the order avatar ends index them. Installed by the
    // avatar code; without it there are no tapes.
    using TapeSource = std::vector<const AvatarTapeLine*> (*)();
    static void SetTapeSource(TapeSource source);
    static std::vector<const AvatarTapeLine*> CollectTapes();

    TackOnAvatar() = default;
    TackOnAvatar(const SolidParametricPoint& solid, const ParametricPoint& cloth, float length);
    TackOnAvatar(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset);

    void CopyFrom(const TackOnAvatar& source);
    void AddPair(const SolidParametricPoint& solid, const ParametricPoint& cloth, float length);

    // The first pair's cloth end onto the pattern's triangle; clears the
    // simulation. No pattern is a programming error.
    void SetClothEnd(IPatternPiece* pattern, int triangle, const vec3& barycentric);
    // The first pair's avatar end onto a collision mesh, with the mesh's
    // counts as its signature; clears the simulation.
    void SetAvatarEnd(uint32_t meshIndex, uint32_t triangle, const vec3& barycentric, uint32_t triangleCount,
                      uint32_t vertexCount);

    void Reanchor() override;
    // As Tack::Load, with the older list "listSolidParamPoint".
    void Load(const KqVariantMap& map, int version, const PatternList& patterns, unsigned int offset, bool& found,
              float& threadLength) override;
    bool LoadLegacy(FILE* file, int version, const PatternList& patterns, unsigned int offset, bool& found,
                    float& threadLength) override;
    bool WriteLegacy(FILE* file) const;
    bool IsOnCurvedPattern() const override;
    // Avatar ends are evaluated on the cloth controller's collision meshes.
    void PickEnd(const Camera* camera, const vec2& windowPoint) override;
    void PickEnd(const Camera* camera, const vec2& windowPoint, const std::vector<const Mesh*>& meshes);
    // As Tack::Draw3D, from each current avatar end to its valid cloth end
    // (TackDraw.cpp, render library).
    void Draw3D(const vec4& lineColor, const vec4& clothPointColor, const vec4& avatarPointColor,
                const vec4& selectedColor, float alpha, float lineWidth, float pointSize, bool drawPoints,
                const std::vector<const Mesh*>& meshes) const;
    // The cloth ends only (TackDraw.cpp); nothing without a cloth controller.
    void Draw2D(bool hovered) const;

    // Avatar ends are evaluated on the cloth controller's collision meshes
    // and the avatar tapes; without a cloth controller, no position.
    vec3 GetCenter() const override;
    vec3 GetNormal() const override;
    float GetRadius() const override;

private:
    // False without a cloth controller.
    static bool GetSolids(std::vector<const Mesh*>& meshes, std::vector<const AvatarTapeLine*>& tapes);
};

} // namespace Quilvane
