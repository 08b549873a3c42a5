#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include <QString>

#include "Source/Ingredient/Element/Element.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"

namespace Quilvane {

class Fabric;
class Shape;

// A stitch preset (".STP") and one stitch line of a multi-stitch preset; the
// stitch code gives it its images and drawing. What the older garment
// streams carry of a stitch line is read and kept here.
class StitchProperty : public Element {
public:
    // 18 words of index choices, line count and thread choices.
    using StitchDataBlock = std::array<int32_t, 18>;

    StitchProperty() = default;

    // Reads the binary record of an older stream of the version. False when
    // the stream ends early or holds a count it cannot; the stitch is then
    // unchanged.
    bool LoadLegacy(FILE* file, const QString& folder, int version);

    QString GetStitchTypeName() const { return v.qsStitchTypeName; }
    QString GetSTPName() const { return v.qsSTPName; }
    float GetOffset() const { return v.fOffset; } // mm
    void SetOffset(float mm) { v.fOffset = mm; }
    // Width of the stitch band, mm.
    float GetThickness() const { return v.fThickness; }
    void SetThickness(float mm) { v.fThickness = mm; }
    // Length of one stitch and gap between two, mm.
    float GetStitchLength() const { return v.fStitchLength; }
    void SetStitchLength(float mm) { v.fStitchLength = mm; }
    float GetThreadThickness() const { return v.fThreadThickness; }
    void SetThreadThickness(float mm) { v.fThreadThickness = mm; }
    // The thread thicknesses the thick and the thin stitch models were made
    // for: a stitch of another thread thickness blends between the two.
    float GetThickThreadThickness() const { return v.fThickThreadThickness; }
    void SetThickThreadThickness(float mm) { v.fThickThreadThickness = mm; }
    float GetThinThreadThickness() const { return v.fThinThreadThickness; }
    void SetThinThreadThickness(float mm) { v.fThinThreadThickness = mm; }
    bool IsCurved() const { return v.bCurved; }
    float GetStitchSpace() const { return v.fStitchSpace; }
    void SetStitchSpace(float mm) { v.fStitchSpace = mm; }
    // 0 both faces, 1 front, 2 back.
    int GetRenderType() const { return v.enRenderType; }
    void SetRenderType(int type) { v.enRenderType = type; }
    bool IsPuckeringShown() const { return v.bPuckeringShow; }
    const StitchDataBlock& GetStitchData() const { return v.stitchData; }
    // Distance between the parallel lines of a multi-line stitch, mm.
    float GetStitchDistance() const { return v.fStitchDistance; }
    void SetStitchDistance(float mm) { v.fStitchDistance = mm; }
    // Parallel lines: 0 while unset (word 8 holds 10000), 1 for a stored 0
    // or 1, else the stored count.
    int GetNumberOfLines() const;
    // -1 changes nothing; 0 stores the unset value.
    void SetNumberOfLines(int count);
    // Distance from the previous stitch line of a multi-stitch preset, mm.
    float GetStitchDistanceTab() const { return v.fStitchDistanceTab; }
    void SetStitchDistanceTab(float mm) { v.fStitchDistanceTab = mm; }
    bool IsEnabled() const { return v.bEnableFlag; }
    void SetEnabled(bool on) { v.bEnableFlag = on; }
    bool HasNormalMap() const { return v.bHasNormalMap; }
    // The file name of the current colourway's stitch texture as stored.
    QString GetTextureFileName() const { return v.qsTextureFileName; }
    // The picture a stitch of an older file shows, inside the program's
    // preset folder; "" when none.
    QString GetImagePath() const { return imagePath; }
    void SetImagePath(const QString& path) { imagePath = path; }

    // Rebuilds, for every colourway row, the swatch of the row's thread
    // material: the stitch texture laid out as the stitch lines and tinted
    // with the row's colour (100 x 100), or a 50 x 50 transparent picture
    // for a disabled stitch or a material without texture.
    void RebuildColorwayImages();

    // The thread's material, one row per colourway.
    Material2DList& GetMaterials() { return materials; }
    const Material2DList& GetMaterials() const { return materials; }
    // The fabric of a stitch drawn as cloth; null for most stitches.
    const std::shared_ptr<Fabric>& GetFabric() const { return fabric; }
    void SetFabric(std::shared_ptr<Fabric> value) { fabric = std::move(value); }

    // The 3D models of one stitch, drawn once per stitch position when the
    // style asks for stitch objects: the plain model, and the thick and the
    // thin model a stitch blends between; each may be null.
    const std::shared_ptr<Shape>& GetStitchObject() const { return stitchObject; }
    const std::shared_ptr<Shape>& GetThickStitchObject() const { return thickStitchObject; }
    const std::shared_ptr<Shape>& GetThinStitchObject() const { return thinStitchObject; }
    void SetStitchObjects(std::shared_ptr<Shape> plain, std::shared_ptr<Shape> thick, std::shared_ptr<Shape> thin)
    {
        stitchObject = std::move(plain);
        thickStitchObject = std::move(thick);
        thinStitchObject = std::move(thin);
    }

private:
    struct Values {
        QString qsStitchTypeName;
        QString qsSTPName;
        float fOffset = 0.0f;
        float fThickness = 0.0f;
        float fStitchLength = 0.0f;
        float fThreadThickness = 0.0f;
        float fThickThreadThickness = 0.0f;
        float fThinThreadThickness = 0.0f;
        bool bCurved = false;
        float fStitchSpace = 0.0f;
        int enRenderType = 1; // front
        bool bPuckeringShow = false;
        StitchDataBlock stitchData{};
        float fStitchDistance = 0.0f;
        float fStitchDistanceTab = 0.0f;
        bool bEnableFlag = true;
        bool bHasNormalMap = false;
        QString qsTextureFileName;
    };
    Values v;
    Material2DList materials;
    std::shared_ptr<Fabric> fabric;
    std::shared_ptr<Shape> stitchObject;
    std::shared_ptr<Shape> thickStitchObject;
    std::shared_ptr<Shape> thinStitchObject;
    QString imagePath;
};

} // namespace Quilvane
