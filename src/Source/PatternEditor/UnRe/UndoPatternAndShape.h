#pragma once

#include <vector>

#include "Source/Ingredient/Mesh/Instance.h"
#include "Source/Ingredient/Mesh/Symmetry.h"
#include "Source/PatternEditor/Fabric/PrintTexture.h"
#include "Source/PatternEditor/Shape/Annotation2D.h"
#include "Source/PatternEditor/Shape/DummyShape2D.h"
#include "Source/PatternEditor/Shape/Shape2DList.h"

namespace Quilvane {

class Notch;
class Pattern;

// What hangs on a pattern (inner shapes, prints, dummy shapes, the notches
// of each outline line, annotations), kept for undo as whole lists. A record
// takes one before its command changes these lists and swaps it in on undo
// and again on redo: each swap installs the kept lists and keeps the ones it
// replaced, so one operation serves both directions.
//
// A snapshot of a pattern also keeps the lists of every pattern linked to it
// (its instances, its symmetric twin and the twin's instances), each in a
// snapshot of its own joined into this one's instance ring and owned by it.
// The symmetry part stays unlinked.
//
// The lists hold pointers; an exchanged list carries its owns-items flag
// along on capture and on every swap. A snapshot never deletes an element:
// destroying it frees only its lists' storage.
class UndoPatternAndShape : public Instance, public Symmetry {
public:
    // An empty snapshot: no pattern, empty lists with clear flags, a ring of
    // its own.
    UndoPatternAndShape();
    // The snapshot ring of the pattern's family, this snapshot holding the
    // pattern's own lists. A null pattern is a programming error.
    explicit UndoPatternAndShape(Pattern* pattern);
    ~UndoPatternAndShape() override;
    UndoPatternAndShape(const UndoPatternAndShape&) = delete;
    UndoPatternAndShape& operator=(const UndoPatternAndShape&) = delete;

    // Copies the pattern's lists (pointers and flags) into this snapshot.
    void Capture(Pattern* pattern);
    // Exchanges this snapshot's lists with its pattern's. The notches are
    // exchanged only while the pattern has as many outline lines (at least
    // one) as were captured.
    void Swap();
    // Swap on every snapshot of the ring, from the given one on.
    static void SwapAll(UndoPatternAndShape* snapshot);

    Pattern* GetPattern() const { return pattern; }
    const Shape2DList& GetInnerShapes() const { return innerShapes; }
    const PrintTextureList& GetPrintTextures() const { return printTextures; }
    const DummyShape2DList& GetDummyShapes() const { return dummyShapes; }
    const std::vector<std::vector<Notch*>>& GetLineNotches() const { return lineNotches; }
    const Annotation2DList& GetAnnotations() const { return annotations; }

    // What a deleting command took out of the pattern; no swap touches them.
    Shape2DList& GetRemovedInnerShapes() { return removedInnerShapes; }
    PrintTextureList& GetRemovedPrintTextures() { return removedPrintTextures; }
    DummyShape2DList& GetRemovedDummyShapes() { return removedDummyShapes; }
    Annotation2DList& GetRemovedAnnotations() { return removedAnnotations; }

private:
    Pattern* pattern = nullptr;
    Shape2DList innerShapes{false};
    Shape2DList removedInnerShapes{false};
    PrintTextureList printTextures{false};
    PrintTextureList removedPrintTextures{false};
    DummyShape2DList dummyShapes;
    DummyShape2DList removedDummyShapes;
    std::vector<std::vector<Notch*>> lineNotches;
    Annotation2DList annotations{false};
    Annotation2DList removedAnnotations{false};
};

} // namespace Quilvane
