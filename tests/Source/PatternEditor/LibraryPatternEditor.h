#pragma once

// A pattern editor that the Library finds as its pattern editor, made with a
// recording main frame.

#include "Source/Ingredient/Library.h"
#include "Source/PatternEditor/PatternEditor.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"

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

    RecordingMainFrame frame;
    Quilvane::PatternEditor editor;
};

} // namespace QuilvanixTest
