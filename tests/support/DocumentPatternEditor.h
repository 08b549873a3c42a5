#pragma once

#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {
class Library;
}

namespace QuilvanixTest {

// The document's pattern editor in a test: the real editor, which joins the
// document root as it is made and leaves it when it goes, found by the
// Library through the two hooks the start-up installs for it (the cast and
// the garment query). Items the test puts into its lists stay the test's.
class DocumentPatternEditor : public Quilvane::PatternEditor {
public:
    DocumentPatternEditor();
};

// The cast and garment query of the start-up, for tests that make the
// editor themselves.
void InstallPatternEditorQueries();

// A fresh document around the test's editor: the queries installed, the
// editor under the document root and holding the undo stack.
void StartDocumentWith(Quilvane::Library& library, Quilvane::PatternEditor& editor);

} // namespace QuilvanixTest
