/*
 * Holds a camera's settings as named properties with defaults, which the setters and getters pass
 * straight through to. Nothing here links the properties: setting a focal length leaves the
 * field-of-view values as they were, and the aperture mode is only stored. A caller that needs
 * matching values converts them with the two Compute methods and stores the result itself. Both
 * conversions read the film width at the time of the call, so it has to be set first.
 */
#pragma once

#include "Source/Fbx/Sdk/FbxNode.h"

// A camera attribute: aperture mode with its field-of-view or focal-length
// values, the render aspect, clip planes and film offsets.
class FbxCamera : public FbxNodeAttribute {
public:
    enum EApertureMode : int { eHorizAndVert = 0, eHorizontal = 1, eVertical = 2, eFocalLength = 3 };
    enum EAspectRatioMode : int {
        eWindowSize = 0,
        eFixedRatio = 1,
        eFixedResolution = 2,
        eFixedWidth = 3,
        eFixedHeight = 4
    };
    enum EProjectionType : int { ePerspective = 0, eOrthogonal = 1 };

    FBX_OBJECT_DECLARE_CREATE(FbxCamera)
    FbxCamera(FbxManager& manager, const char* name) : FbxNodeAttribute(manager, name) {}
    EType GetAttributeType() const override { return eCamera; }

    // Horizontal field of view in degrees of a focal length (mm) over the
    // film width (inches).
    double ComputeFieldOfView(double focalLength) const;
    // The inverse of ComputeFieldOfView.
    double ComputeFocalLength(double angleOfView) const;

    void SetAspect(EAspectRatioMode mode, double width, double height);
    EAspectRatioMode GetAspectRatioMode() const { return AspectRatioMode.Get(); }
    double GetAspectWidth() const { return AspectWidth.Get(); }
    double GetAspectHeight() const { return AspectHeight.Get(); }
    void SetApertureMode(EApertureMode mode) { ApertureMode.Set(mode); }
    EApertureMode GetApertureMode() const { return ApertureMode.Get(); }
    void SetNearPlane(double d) { NearPlane.Set(d); }
    double GetNearPlane() const { return NearPlane.Get(); }
    void SetFarPlane(double d) { FarPlane.Set(d); }
    double GetFarPlane() const { return FarPlane.Get(); }
    // Both conversions use this width and not the height. With the defaults, 0.816 in is 20.7264
    // mm, and a 34.89327 mm lens gives 2 * atan(20.7264 / 69.78654), about 33.1 degrees.
    double GetApertureWidth() const { return FilmWidth.Get(); }
    double GetApertureHeight() const { return FilmHeight.Get(); }

    FbxPropertyT<EProjectionType> ProjectionType{this, "CameraProjectionType", ePerspective};
    FbxPropertyT<EApertureMode> ApertureMode{this, "ApertureMode", eVertical};
    // This default is the vertical angle of the default lens, in line with eVertical above: 2 *
    // atan(0.612 * 25.4 / (2 * 34.89327)) is about 25.115 degrees.
    FbxPropertyT<double> FieldOfView{this, "FieldOfView", 25.114999};
    FbxPropertyT<double> FieldOfViewX{this, "FieldOfViewX", 40.0};
    FbxPropertyT<double> FieldOfViewY{this, "FieldOfViewY", 40.0};
    FbxPropertyT<double> FocalLength{this, "FocalLength", 34.89327};
    FbxPropertyT<EAspectRatioMode> AspectRatioMode{this, "AspectRatioMode", eWindowSize};
    FbxPropertyT<double> AspectWidth{this, "AspectWidth", 320.0};
    FbxPropertyT<double> AspectHeight{this, "AspectHeight", 200.0};
    FbxPropertyT<double> NearPlane{this, "NearPlane", 10.0};
    FbxPropertyT<double> FarPlane{this, "FarPlane", 4000.0};
    // Film size in inches (the default is 35 mm academy).
    FbxPropertyT<double> FilmWidth{this, "FilmWidth", 0.816};
    FbxPropertyT<double> FilmHeight{this, "FilmHeight", 0.612};
    FbxPropertyT<double> FilmOffsetX{this, "FilmOffsetX", 0.0};
    FbxPropertyT<double> FilmOffsetY{this, "FilmOffsetY", 0.0};
};
