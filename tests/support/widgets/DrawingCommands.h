#pragma once

// The started program's pattern drawing commands, for its screen tests.
#include "QtView2D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Garment/DXFImportOption.h"
#include "View2DWidget.h"

namespace QuilvanixTest {

// The answer "No" to the question whether to save the document first.
inline constexpr int kDoNotSave = 1;

inline Quilvane::PatternEditor* EditorOf(Quilvane::Quilvanix& window)
{
    return window.Get2DViewWidget()->GetScene()->GetPatternEditor();
}

// Turns on the drawing commands, which the shipped start-up switches off,
// and answers the drawing import's options with the drawing's own scale,
// counting the questions in *asked where given.
inline void SwitchOnDrawingCommands(Quilvane::Quilvanix& window, int* asked = nullptr)
{
    Quilvane::Library::GetInstance()->SetPlugInEnabled(0, true);
    Quilvane::Library::GetInstance()->SetPlugInEnabled(1, true);
    window.askDxfImportOptions = [asked](Quilvane::DXFImportOption& options) {
        if (asked != nullptr)
            ++*asked;
        options.autoScale = false;
        return true;
    };
}

} // namespace QuilvanixTest
