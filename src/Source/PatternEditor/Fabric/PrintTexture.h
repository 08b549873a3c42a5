#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Simulation/Base/MathTypes.h"
#include "Simulation/Base/MatrixMath.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"

namespace Quilvane {

class KqVariantMap;

// The un-repeated placement of a print, saved raw as 19 floats: the 3x3
// transform (column-major), the front texture sizes of the base colour,
// normal map and glossiness kinds, the world centre of the bounding box and
// the texture translation.
struct PrintRepeatParameters {
    static constexpr int kFloatCount = 19;
    static constexpr int kByteCount = kFloatCount * 4;

    mat3 matrix = Mat3Identity();
    std::array<vec2, 3> kindSizes{vec2(1.0f, 1.0f), vec2(1.0f, 1.0f), vec2(1.0f, 1.0f)};
    vec2 centre{0.0f, 0.0f};
    vec2 translation{0.0f, 0.0f};

    // 76 bytes of little-endian floats.
    QByteArray ToBytes() const;
    // False (leaving this record as it was) for fewer than 76 bytes or a
    // non-finite number; longer data are read up to 76 bytes.
    bool FromBytes(const QByteArray& bytes);
    bool operator==(const PrintRepeatParameters& other) const;
};

// Everything a repeat changes on a print, for undo: its placement, texture
// sizes and translation, and its repeat fields.
struct PrintRepeatState {
    PrintRepeatParameters current;
    PrintRepeatParameters original;
    bool isOriginal = true;
    int repeatType = 0;
};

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

    // --- Repeat of the image across the pattern (PrintTextureRepeat.cpp). ---
    static constexpr int kRepeatNone = 0;
    static constexpr int kRepeatXAxis = 1;
    static constexpr int kRepeatYAxis = 2;
    static constexpr int kRepeatPattern = 3;
    int GetRepeatType() const { return enRepeatType; }
    // ApplyRepeat(type, true) when type differs from the current one and lies
    // in 0..3; anything else changes nothing.
    void SetRepeatType(int type);
    // "Revert to Original", "X-Axis", "Y-Axis", "Pattern".
    static QStringList GetRepeatTypeNames();
    // Lays the print out for the repeat type (0 back to its original
    // placement). With commit false the repeat fields are left as they are.
    void ApplyRepeat(int type, bool commit);
    void ReapplyRepeat() { ApplyRepeat(enRepeatType, true); }
    bool IsOriginal() const { return bIsOriginal; }
    // The current placement as an original record (bounds refreshed first).
    PrintRepeatParameters CaptureRepeatParameters();
    const PrintRepeatParameters& GetOriginalRepeatParameters() const { return originalRepeat; }
    void SetOriginalRepeatParameters(const PrintRepeatParameters& value) { originalRepeat = value; }
    PrintRepeatState GetRepeatState() const;
    void SetRepeatState(const PrintRepeatState& state);
    // Moves, turns and scales of a repeated print act on its original
    // placement, which is then repeated again.
    void TranslateWithTwins(const vec2& offset) override;
    void RotateAboutPoint(float degrees, const vec2& point) override;
    void ScaleAboutPoint(const vec2& scale, const vec2& pivot, bool update, bool secondFlag, bool linked) override;
    bool IsAspectRatioLock() const { return bIsAspectRatioLock; }
    void SetAspectRatioLockFlag(bool value) { bIsAspectRatioLock = value; }
    float GetAspectRatioHeightPerWidth() const { return fAspectRatioHeightPerWidth; }

protected:
    // The copy's outline, placement and fabric-shape values.
    void CopyPrintFrom(PrintTexture& source, const vec2& offset, bool linkCopy);

private:
    // Not owned.
    Shape2D* owningPattern = nullptr;
    int32_t enRenderType = 0;
    // Un-repeated placement; the identity until captured or read.
    PrintRepeatParameters originalRepeat;
    bool bIsOriginal = true;
    int32_t enRepeatType = 0;
    bool bIsAspectRatioLock = false;
    float fAspectRatioHeightPerWidth = 1.0f;

    // "bIsOriginal", "baOriginalRepeatParameters", "enRepeatType" and the
    // aspect lock of a print record.
    void LoadRepeat(const KqVariantMap& map);
    // Writes a record's placement, sizes and translation onto the print.
    void PutRepeatParameters(const PrintRepeatParameters& value);
    // Runs a placement edit on the original placement and repeats again.
    template <typename Edit>
    void KeepingRepeat(Edit edit);
    // Moves the front texture by a world offset.
    void ShiftTextureByWorld(const vec2& offset);
};

// A list of prints and button holes; the owner decides whether it deletes
// them.
class PrintTextureList : public TransformerVector<PrintTexture*> {
public:
    explicit PrintTextureList(bool ownsItems = false) : TransformerVector<PrintTexture*>(ownsItems) {}
};

} // namespace Quilvane
