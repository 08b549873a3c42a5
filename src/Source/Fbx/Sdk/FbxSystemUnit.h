#pragma once

class FbxScene;

// A length unit by its size in centimetres.
class FbxSystemUnit {
public:
    struct ConversionOptions {
        bool mConvertLightIntensity = true;
        bool mConvertCameraClipPlanes = true;
    };
    static const ConversionOptions DefaultConversionOptions;

    FbxSystemUnit() = default; // centimetres
    explicit FbxSystemUnit(double scaleFactorInCm, double multiplier = 1.0)
        : scaleFactor(scaleFactorInCm)
        , multiplier(multiplier)
    {
    }

    double GetScaleFactor() const { return scaleFactor; }
    double GetMultiplier() const { return multiplier; }
    // By how much lengths in this unit are multiplied to be in target's.
    double GetConversionFactorTo(const FbxSystemUnit& target) const;
    double GetConversionFactorFrom(const FbxSystemUnit& source) const { return source.GetConversionFactorTo(*this); }

    // Brings the scene's lengths from the scene's unit into this one:
    // translations (with their curves), geometric translations, control
    // points of meshes and shapes, the translations of the cluster matrices
    // and the cameras' near and far planes; then the scene takes this unit.
    void ConvertScene(FbxScene* scene, const ConversionOptions& options = DefaultConversionOptions) const;

    friend bool operator==(const FbxSystemUnit& a, const FbxSystemUnit& b)
    {
        return a.scaleFactor * a.multiplier == b.scaleFactor * b.multiplier;
    }
    friend bool operator!=(const FbxSystemUnit& a, const FbxSystemUnit& b) { return !(a == b); }

    static const FbxSystemUnit mm, dm, cm, m, km, Inch, Foot, Mile, Yard;

private:
    double scaleFactor = 1.0;
    double multiplier = 1.0;
};
