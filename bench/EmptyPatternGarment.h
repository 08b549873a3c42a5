#pragma once

// A document whose pattern editor opens a garment of many empty patterns: the
// load and release benchmarks measure how their cost grows with the count.

#include <memory>

#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/DocumentElementKinds.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane::Testing {

// A garment whose pattern list holds count empty pattern records.
inline KqVariantMap GarmentOfEmptyPatterns(int64_t count)
{
    KqVariantArray patterns(static_cast<size_t>(count), KqVariantFromMap(KqVariantMap()));
    KqVariantMap patternList;
    KqVariantMapInsert(patternList, "listPattern", KqVariantFromList(patterns));
    KqVariantMap editor;
    KqVariantMapInsert(editor, "mapPatternList", KqVariantFromMap(patternList));
    KqVariantMap garment;
    KqVariantMapInsert(garment, "mapPatternEditor", KqVariantFromMap(editor));
    return garment;
}

// The element kinds and editor queries the garment record needs, once per run.
inline void RegisterEmptyPatternDocumentKinds()
{
    RegisterDocumentElementKinds();
    SetPatternEditorCast([](Element* element) { return dynamic_cast<PatternEditor*>(element); });
    SetPatternEditorItemsQuery([](PatternEditor* editor) -> ClothItems* { return editor; });
}

// A fresh document with a fabric and its first colourway, and an empty pattern
// editor under its root.
inline std::unique_ptr<PatternEditor> NewEmptyPatternDocument()
{
    Library* library = Library::GetInstance();
    library->AddFabric(std::make_shared<Fabric>(), false, false);
    // A document has a colourway from its start.
    library->EnsureFirstColorway();
    auto editor = std::make_unique<PatternEditor>();
    library->GetDocumentRoot().AddChild(editor.get());
    return editor;
}

// Empties the editor and ends the document, ready for the next iteration.
inline void EndEmptyPatternDocument(std::unique_ptr<PatternEditor>& editor)
{
    editor->ClearEditor();
    editor->ClothItems::DeleteAll();
    editor->GetSubLayers().clear();
    editor.reset();
    Library::DestroyInstance();
}

} // namespace Quilvane::Testing
