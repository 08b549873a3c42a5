#pragma once

#include <cstdint>
#include <cstdio>

#include <QStringList>

namespace Quilvane {

class KqVariantMap;

// Which sides of a seam carry its puckering normal map in 3D.
enum class SeamOn3D : int32_t { None = 0, SideA = 1, SideB = 2, Both = 3 };

// "No Puckering", "Seam A", "Seam B", "Both", in value order.
QStringList SeamOn3DLabels();

// The display, simulation and sub-layer settings every sewing carries. The
// seam group holds the authoritative block and copies it into each of its
// 1:1 pairs, so a pair's block is a snapshot of its group's.
class SeamLinePairProperty {
public:
    SeamLinePairProperty() { SetDefaults(); }
    SeamLinePairProperty(const SeamLinePairProperty& other) = default;
    SeamLinePairProperty& operator=(const SeamLinePairProperty& other) = default;
    virtual ~SeamLinePairProperty() = default;

    // Every field back to its default; serves as a reset of a live block.
    void SetDefaults();
    void CopyFrom(const SeamLinePairProperty& other) { *this = other; }

    // The value-map form: thirteen keys named after the fields. Absent keys
    // leave their fields; an enumeration stored as another kind is refused.
    void Save(KqVariantMap& map) const;
    void Load(const KqVariantMap& map);
    // The 22-byte stream form of older files (no sub-layer fields). A stream
    // that ends early gives false; the fields read so far are kept.
    bool LoadLegacy(FILE* file);
    bool SaveLegacy(FILE* file) const;

    // The rest fold as whole degrees, 180 flat (0 to 360), stored as the sine
    // of half the fold's deviation from flat; every whole angle reads back
    // as itself.
    static float FoldAngleToSine(int degrees);
    static int SineToFoldAngle(float sine);
    // The bending scale as an integer level: scale × 5, truncated.
    static int BKScaleToLevel(float scale);
    static float LevelToBKScale(int level);

    bool bShow;
    bool bPuckeringShow;
    bool bShowSeam;
    SeamOn3D enSeamOn3D;
    bool bUseSubLayer;
    bool bSubLayerDirection;
    bool bSubLayerFace;
    // Only active sewings get springs in the simulation.
    bool bActive;
    float fRestSineAngle;
    float fBKScale;
    // 0 side 0 only, 1 side 1 only, 2 both.
    int32_t enTopStitchStyleDirectionType;
    // Such a seam gets no bending across it and its springs go to a list of
    // their own.
    bool bOffsetOnBoundary;
    bool bAddedByUser;
};

} // namespace Quilvane
