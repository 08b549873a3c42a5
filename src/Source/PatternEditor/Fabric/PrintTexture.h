#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"

namespace Quilvane {

class KqVariantMap;

// A print or graphic placed on a pattern (type code 24): a fabric shape of
// the print kind with a private fabric, kept as a child of its pattern.
class PrintTexture : public FabricShape2D {
public:
    static constexpr int kElementType = 24;
    // The element kind of a button hole, a print of a higher folder; the
    // print record tells it by "bButtonHole".
    static constexpr const char* kButtonHoleVariant = "ButtonHole";

    // A print with its own private fabric (unless withoutOwnFabric).
    explicit PrintTexture(bool withoutOwnFabric = false);
    // A copy of the source's outline moved by offset; with linkCopy the
    // copy's link ID names the source.
    PrintTexture(PrintTexture& source, const vec2& offset, bool linkCopy);
    ~PrintTexture() override;

    // A new print whose fabric shows the image at imagePath on its front; a
    // vector graphic ("ai", "pdf") is named by its page. The texture is
    // listed with the document's textures, which free it once unused. The
    // outline and the size are the caller's.
    static std::unique_ptr<PrintTexture> MakeShowingImage(const QString& imagePath, uint32_t page = 0);
    // Lays a width by height rectangle about centre as the outline and sizes
    // the front image to fill it.
    void LayImageRectangle(const vec2& centre, float width, float height);

    // A new print of this print's own class copied from it, moved by offset
    // and not placed; with linkCopy its link ID names this print.
    virtual PrintTexture* CopyPrint(const vec2& offset, bool linkCopy);

    bool IsButtonHole() const override { return false; }
    // After a colourway switch gave the print its face materials: a print
    // whose image follows its front material (a button hole) takes that
    // material's first texture. Nothing for a plain print.
    virtual void TakeFrontMaterialImage() {}
    // The print's 2D measures after its pattern changed: a plain print its
    // shape measure, a button hole its anchor measure.
    virtual void UpdateMeasures() { UpdateMeasure(); }
    // After the pattern's world matrix went from previous to current while
    // the print kept its place in the world (Pattern::CarryPrints): a button
    // hole moves back onto its place on the pattern. Nothing for a plain
    // print, which stays where it was put.
    virtual void FollowPatternTransform(const mat3& /*previous*/, const mat3& /*current*/) {}

    Shape2D* GetOwningPattern() const { return owningPattern; }
    void SetOwningPattern(Shape2D* pattern);

    // "mapFabricShape2D" (fabric-shape record, meshes included) and
    // "mapShape2D" (the outline and transform); Save names the document's
    // fabrics.
    void Save(KqVariantMap& map) override;
    virtual void SavePrint(KqVariantMap& map, const PieceWriteStores& stores);
    // False when the shape record was refused. Stored pattern positions
    // count from patternBase (the patterns the editor held before), stored
    // style positions from styleIndexOffset (the styles it listed before).
    virtual bool LoadPrint(const KqVariantMap& map, int version, const QString& folder, unsigned int patternBase = 0,
                           int styleIndexOffset = 0);

    int GetRenderType() const { return enRenderType; }
    void SetRenderType(int value) { enRenderType = value; }
    // The faces of the cloth the print shows on: 0 both, 1 front, 2 back;
    // a render type out of that range shows on both.
    int GetFaceSide() const { return enRenderType >= 0 && enRenderType <= 2 ? enRenderType : 0; }

protected:
    // The copy's outline, placement and fabric-shape values.
    void CopyPrintFrom(PrintTexture& source, const vec2& offset, bool linkCopy);

private:
    // Not owned.
    Shape2D* owningPattern = nullptr;
    int32_t enRenderType = 0;
};

// A list of prints and button holes; the owner decides whether it deletes
// them.
class PrintTextureList : public TransformerVector<PrintTexture*> {
public:
    explicit PrintTextureList(bool ownsItems = false) : TransformerVector<PrintTexture*>(ownsItems) {}
};

} // namespace Quilvane
