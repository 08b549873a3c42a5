#pragma once

#include <cstdio>

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/ElementVector.h"
#include "Source/Ingredient/Transform/Transformer2D.h"

namespace Quilvane {

class KqVariantMap;
class Shape2D;

// A text placed on a shape (type code 72): a pattern's memos and the labels
// of its display refresh. The position is kept in the owner's frame.
class Annotation2D : public Transformer2D {
public:
    static constexpr int kElementType = 72;

    Annotation2D();
    // worldPosition is mapped into the owner's frame (its inverse world
    // matrix); without an owner it is kept as given.
    Annotation2D(Shape2D* owner, const QString& text, const vec2& worldPosition, bool flag);
    // A copy owned by the given pattern; with linkCopy the copy remembers
    // the source's element ID.
    Annotation2D(Shape2D* ownerPattern, const Annotation2D& source, bool linkCopy);
    ~Annotation2D() override;

    // Keys "qsName", "m3Matrix", "qsText", "v2Position", "bFlag".
    void Save(KqVariantMap& map) override;
    // Absent keys leave their fields; a non-finite position is refused.
    void Load(const KqVariantMap& map) override;
    // The older garment stream's memo: text, anchor, weights, triangle and,
    // above kMemoStreamLastUntypedVersion, the memo type. The weights,
    // triangle and type are not kept. False, with the memo unchanged, when
    // the stream ends early or the text does not fit it.
    bool LoadLegacy(FILE* file, int version);

    const QString& GetText() const { return text; }
    void SetText(const QString& value) { text = value; }
    const vec2& GetPosition2D() const { return position; }
    void SetPosition2D(const vec2& value) { position = value; }
    bool GetFlag() const { return flag; }
    Shape2D* GetOwnerShape() const { return ownerShape; }
    void SetOwnerShape(Shape2D* shape) { ownerShape = shape; }
    unsigned int GetLinkID() const { return linkID; }
    // Text size in points; the drawing lays the text out with it.
    int GetFontSize() const { return fontSize; }
    void SetFontSize(int size) { fontSize = size; }

private:
    QString text;
    vec2 position{0.0f, 0.0f};
    bool flag = false;
    // Not owned.
    Shape2D* ownerShape = nullptr;
    unsigned int linkID = 0;
    int fontSize = 12;
};

class Annotation2DList : public TransformerVector<Annotation2D*> {
public:
    explicit Annotation2DList(bool ownsItems = false) : TransformerVector<Annotation2D*>(ownsItems) {}

    // The older garment stream's memo list (nothing at or below
    // kMemoStreamLastAbsentVersion): a count, then the memos, each appended
    // and made a child of the owner. False when the count does not fit the
    // stream or a memo is cut; the memos read before stay.
    bool LoadLegacy(FILE* file, int version, Shape2D* owner);
};

} // namespace Quilvane
