#pragma once

// A pattern editor that the Library finds as its pattern editor, made with a
// recording main frame.

#include <vector>

#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/SewnPatterns.h"

namespace QuilvanixTest {

struct LibraryPatternEditor {
    LibraryPatternEditor()
    {
        using namespace Quilvane;
        InstallPatternEditorQueries();
        Library* library = Library::GetInstance();
        if (library->GetPatternEditor() != &editor)
            library->GetDocumentRoot().AddChild(&editor);
        editor.SetMainFrame(&frame);
    }

    // The Library's undo stack is the editor's, with no key or mouse button
    // held.
    void KeepLibraryUndoStack()
    {
        Quilvane::Library* library = Quilvane::Library::GetInstance();
        library->SetUndoStackHolder(&editor);
        library->SetHeldKeyBits(0);
        library->SetHeldMouseButtons(0);
    }

    // Edge patterns (MakeEdgePattern over 0..100) side by side, 200 mm apart;
    // the patterns added.
    std::vector<Quilvane::Pattern*> AddEdgePatterns(int count)
    {
        using namespace Quilvane;
        std::vector<Pattern*> added;
        for (int i = 0; i < count; ++i) {
            Pattern* pattern = MakeEdgePattern({0.0f, 100.0f}).release();
            pattern->TranslateByWorldOffset(vec2(200.0f * float(i), 0.0f));
            editor.GetPatterns().AddPattern(pattern, nullptr);
            editor.AddChild(pattern);
            added.push_back(pattern);
        }
        return added;
    }

    // Two edge patterns sewn along their first bottom lines; the two.
    std::vector<Quilvane::Pattern*> AddSewnPair()
    {
        const std::vector<Quilvane::Pattern*> pair = AddEdgePatterns(2);
        editor.GetSeamLinePairGroups().Append(SewLines(*pair[0], 1, *pair[1], 1));
        editor.GetSeamLinePairGroups().UpdateAllPairs(true);
        return pair;
    }

    // The garment goes with its styles; the editor stays for the next one.
    void ClearGarment()
    {
        editor.ClearEditor();
        editor.ClothItems::DeleteAll();
        editor.GetSubLayers().clear();
        editor.ReleaseOpenedStyles();
    }

    RecordingMainFrame frame;
    Quilvane::PatternEditor editor;
};

} // namespace QuilvanixTest
