#pragma once

#include "Source/Ingredient/Transform/Transformer.h"
#include "Source/PatternEditor/Garment/ClothItems.h"

namespace Quilvane {
class FabricShape2D;
class MatShape;
class PatternEditor;
} // namespace Quilvane

namespace QuilvanixTest {

// Stands in for the pattern editor where a test checks the Library's own
// hooks (an editor kept out of the document, two editors, a cast that fails)
// or overrides what the real editor answers; the Library reaches it only
// through the hooks below. Other tests take DocumentPatternEditor.
class FakePatternEditor : public Quilvane::Transformer {
public:
    Quilvane::ClothItems items;
};

// The pattern editor test for SetPatternEditorCast: a FakePatternEditor, or
// a class derived from it, is the pattern editor.
Quilvane::PatternEditor* CastFakePatternEditor(Quilvane::Element* element);

// The editor's items, for SetPatternEditorItemsQuery.
Quilvane::ClothItems* FakePatternEditorItems(Quilvane::PatternEditor* editor);

// Installs the hooks by which the Library takes FakePatternEditor for the
// pattern editor and reaches the garment through its items. The editor joins
// the document root only on AddToDocumentRoot, as some tests keep it out. At
// the end the editor leaves its parent; the test environment clears the
// hooks before the next test. The editor must outlive the scope.
class FakePatternEditorScope {
public:
    explicit FakePatternEditorScope(FakePatternEditor& editor);
    ~FakePatternEditorScope();
    FakePatternEditorScope(const FakePatternEditorScope&) = delete;
    FakePatternEditorScope& operator=(const FakePatternEditorScope&) = delete;

    void AddToDocumentRoot();

private:
    FakePatternEditor& editor;
};

// A render shape with one pattern mesh per face, linked to the piece; the
// caller deletes it.
Quilvane::MatShape* GiveRenderShape(Quilvane::FabricShape2D& piece, int faces);

} // namespace QuilvanixTest
