#pragma once

#include <cstdint>

#include <QString>

namespace Quilvane {

class KqVariantMap;

// The relief a seam shows along its lines: strength and band width. The
// seam always shows the program's own seam picture, so the record names no
// file.
class SeamLineNormalMapProperty {
public:
    int GetIntensity() const { return iSeamNormalIntensity; }
    void SetIntensity(int value) { iSeamNormalIntensity = value; }
    // Millimetres.
    float GetThickness() const { return fSeamThickness; }
    void SetThickness(float value) { fSeamThickness = value; }

    // "mapNormalTexture" (empty), "iSeamNormalIntensity", "fSeamThickness".
    void Save(KqVariantMap& map) const;
    // The two values where present (a thickness must be finite); nothing is
    // read from "mapNormalTexture", so no path comes from the file.
    void Load(const KqVariantMap& map, const QString& folder, int version);

private:
    int32_t iSeamNormalIntensity = 10;
    float fSeamThickness = 1.5f;
};

} // namespace Quilvane
