#pragma once

// A pattern editor of its own for each test, with the editor's services
// installed and the Library's test fabric; the editor's garment is emptied
// and the editor destroyed when the test ends.

#include <memory>

#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Pattern/PatternTopologyFixtures.h"

namespace QuilvanixTest {

class FreshPatternEditorTest : public PatternMeshTest {
protected:
    void SetUp() override
    {
        PatternMeshTest::SetUp();
        Quilvane::InstallPatternEditorServices();
        editor = std::make_unique<Quilvane::PatternEditor>();
    }

    void TearDown() override
    {
        editor->ClearEditor();
        editor->DeleteAll();
        editor.reset();
    }

    // A square pattern of the editor's garment.
    Quilvane::Pattern* AddPattern()
    {
        auto* pattern = new Quilvane::Pattern(kSquare);
        editor->GetPatterns().AddPattern(pattern, editor.get());
        return pattern;
    }

    std::unique_ptr<Quilvane::PatternEditor> editor;
};

} // namespace QuilvanixTest
