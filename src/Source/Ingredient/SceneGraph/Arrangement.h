#pragma once

#include <cstdint>
#include <cstdio>

#include <QString>
#include <QStringList>

#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Mesh/Symmetry.h"

namespace Quilvane {

class KqVariantMap;

// A named spot on an arrangement volume (pan) of the avatar, and, embedded in
// every pattern, the placement of that pattern: the point it was placed on,
// its shape style, its position on the volume (normalised arc length and
// height, −0.5 to 0.5), its offset from the surface (mm) and its orientation
// (degrees). The picking tool marks the picked point active.
class Arrangement : public Symmetry, public Element {
public:
    static constexpr int kElementType = 41;
    // Shape styles of a placed pattern.
    static constexpr int kTypeFlat = 0;
    static constexpr int kTypeCurved = 1;
    // Wrap directions of a curved placement.
    static constexpr uint32_t kSpiralDown = 1;
    static constexpr uint32_t kSpiralUp = 2;
    // The first stream version with the binary record, and with the spiral
    // type; text records gained the reverse flags at version 40.
    static constexpr uint32_t kBinaryStreamVersion = 50;
    static constexpr uint32_t kSpiralStreamVersion = 88;
    static constexpr uint32_t kReverseTextVersion = 40;

    Arrangement();
    // A copy takes a new element ID and every placement field.
    Arrangement(const Arrangement& other);
    Arrangement& operator=(const Arrangement& other);

    // Element type 41, the name "Arrangement Point" and the defaults of every
    // field.
    void Reset();

    // Value-map form: the name, then "qsPanName", "enType",
    // "fNormalizedArcLength", "fNormalizedHeight", "fOffset", "fAngle",
    // "bUpDownReverse", "bLeftRightReverse", "uiSpiralType". A missing key,
    // one of another kind or a number that is not finite leaves its field.
    void Save(KqVariantMap& map) override;
    void Load(const KqVariantMap& map) override;

    // Stream record of the enclosing stream's version: text below version 50
    // (quoted name and pan name, then the numbers), binary from 50. False
    // when the stream ends early or holds what it cannot; the fields read
    // before that keep their new values, the others stay.
    bool ReadFromStream(FILE* file, uint32_t version);
    // The newest binary form.
    bool WriteToStream(FILE* file) const;

    // The naming rule of left and right twins: a's name holds "_R" (or else
    // "_L"), and b's name holds a's name less its last two characters and
    // the opposite suffix; letters compared case-insensitively.
    static bool IsMirrorNamePair(const Arrangement& a, const Arrangement& b);
    static bool IsMirrorNamePair(const QString& a, const QString& b);

    // Copies name, pan name, arc length, height, offset and spiral type only.
    void CopyPlacement(const Arrangement& other);

    QString GetPanName() const { return qsPanName; }
    void SetPanName(const QString& name) { qsPanName = name; }
    int GetShapeType() const { return enType; }
    void SetShapeType(int type) { enType = type; }
    float GetArcLength() const { return fNormalizedArcLength; }
    void SetArcLength(float value) { fNormalizedArcLength = value; }
    float GetHeight() const { return fNormalizedHeight; }
    void SetHeight(float value) { fNormalizedHeight = value; }
    float GetOffset() const { return fOffset; }
    void SetOffset(float value) { fOffset = value; }
    float GetAngle() const { return fAngle; }
    void SetAngle(float value) { fAngle = value; }
    bool IsUpDownReversed() const { return bUpDownReverse; }
    void SetUpDownReverse(bool value) { bUpDownReverse = value; }
    bool IsLeftRightReversed() const { return bLeftRightReverse; }
    void SetLeftRightReverse(bool value) { bLeftRightReverse = value; }
    uint32_t GetSpiralType() const { return uiSpiralType; }
    void SetSpiralType(uint32_t value) { uiSpiralType = value; }
    bool IsMouseOver() const { return bMouseOver; }
    void SetMouseOver(bool value) { bMouseOver = value; }

    // The avatar editor's controls. Sliders run 0 to 100: X and Y show
    // 50 − trunc(−100 · value) and store (slider − 50) / 100; the offset
    // shows (trunc(offset) + 100) / 2 and stores (slider − 50) · 2.
    int GetArcLengthSlider() const;
    void SetArcLengthSlider(int value);
    int GetHeightSlider() const;
    void SetHeightSlider(int value);
    int GetOffsetSlider() const;
    void SetOffsetSlider(int value);
    // Index 0 "Down" (spiral type 1), 1 "Up" (any spiral type above 1).
    static QStringList GetWrapDirectionList();
    int GetWrapDirection() const { return uiSpiralType > 1 ? 1 : 0; }
    void SetWrapDirection(int index) { uiSpiralType = index != 0 ? kSpiralUp : kSpiralDown; }
    // The document's volumes by name, then "not assigned"; the index of the
    // first volume of the pan name (−1 when none); an index past the
    // volumes assigns none, a negative one changes nothing.
    static QStringList GetPanNameList();
    int GetPanIndex() const;
    void SetPanByIndex(int index);

    int GetActiveMark() const { return activeMark; }
    void SetActiveMark(int value) { activeMark = value; }

private:
    void CopyFields(const Arrangement& other);
    bool ReadTextRecord(FILE* file, uint32_t version);

    QString qsPanName;
    int enType = kTypeFlat;
    float fNormalizedArcLength = 0.0f;
    float fNormalizedHeight = 0.0f;
    float fOffset = 0.0f;
    float fAngle = 0.0f;
    bool bUpDownReverse = false;
    bool bLeftRightReverse = false;
    uint32_t uiSpiralType = kSpiralDown;
    // Drawing only; never saved.
    bool bMouseOver = false;
    int activeMark = 0;
};

} // namespace Quilvane
