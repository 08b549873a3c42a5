#include "support/FakePatternEditor.h"

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/Ingredient/Mesh/MatShape.h"
#include "Source/PatternEditor/Fabric/FabricShape2D.h"

namespace QuilvanixTest {

Quilvane::PatternEditor* CastFakePatternEditor(Quilvane::Element* element)
{
    // The Library never dereferences the pointer as a real pattern editor:
    // it hands it back to the hooks, which cast it back to the element.
    return dynamic_cast<FakePatternEditor*>(element) ? reinterpret_cast<Quilvane::PatternEditor*>(element) : nullptr;
}

Quilvane::ClothItems* FakePatternEditorItems(Quilvane::PatternEditor* editor)
{
    return &dynamic_cast<FakePatternEditor*>(reinterpret_cast<Quilvane::Element*>(editor))->items;
}

FakePatternEditorScope::FakePatternEditorScope(FakePatternEditor& editor) : editor(editor)
{
    Quilvane::SetPatternEditorItemsQuery(&FakePatternEditorItems);
    Quilvane::SetPatternEditorCast(&CastFakePatternEditor);
}

FakePatternEditorScope::~FakePatternEditorScope()
{
    editor.DetachFromParent();
}

void FakePatternEditorScope::AddToDocumentRoot()
{
    Quilvane::Library::GetInstance()->GetDocumentRoot().AddChild(&editor);
}

Quilvane::MatShape* GiveRenderShape(Quilvane::FabricShape2D& piece, int faces)
{
    auto* shape = new Quilvane::MatShape;
    for (int i = 0; i < faces; ++i)
        shape->AddMatMesh(new Quilvane::PatternMatMesh);
    piece.SetRenderMesh(shape);
    return shape;
}

} // namespace QuilvanixTest
