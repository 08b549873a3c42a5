#pragma once

// Patterns with one plain property of each value type the property editors
// bind (bool, int, text, colour, and a preset index that goes with them),
// a symmetric twin for the first one, and the page context of a document
// with a pattern editor and a recording main frame.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "PropertyGrid/PropertyPageContext.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/SquarePattern.h"
#include "tests/Source/PatternEditor/Garment/GarmentFixtures.h"

namespace QuilvanixTest {

class EditedPattern : public Quilvane::Pattern {
public:
    EditedPattern() : Pattern(kSquare) {}

    bool GetShown() const { return shown; }
    void SetShown(bool value) { shown = value; }
    int GetWeave() const { return weave; }
    void SetWeave(int value) { weave = value; }
    QStringList GetWeaveNames() const { return weaveNames; }
    int GetPreset() const { return preset; }
    void SetPreset(int value) { preset = value; }
    QStringList GetPresetNames() const { return presetNames; }
    Quilvane::KqColor GetSwatch() const { return swatch; }
    void SetSwatch(const Quilvane::KqColor& value) { swatch = value; }

    bool shown = false;
    int weave = 0;
    QStringList weaveNames = {QStringLiteral("Plain"), QStringLiteral("Twill"), QStringLiteral("Satin")};
    int preset = 0;
    QStringList presetNames = {QStringLiteral("Light"), QStringLiteral("Heavy"), QStringLiteral("Custom")};
    Quilvane::KqColor swatch;
};

inline Quilvane::KqColor NamedColor(float red, float green, float blue, const char* name)
{
    Quilvane::KqColor color(red, green, blue, 1.0f);
    color.SetName(QString::fromLatin1(name));
    return color;
}

// Patterns a and b are selected; twin is a's symmetric partner, not
// selected. Each holds its own values.
class EditedPatternsTest : public ::testing::Test {
protected:
    EditedPatternsTest()
    {
        AddTestFabric();
        a = std::make_unique<EditedPattern>();
        b = std::make_unique<EditedPattern>();
        twin = std::make_unique<EditedPattern>();
        a->SetPartner(twin.get());
        a->SetName(QStringLiteral("A"));
        b->SetName(QStringLiteral("B"));
        twin->SetName(QStringLiteral("A twin"));
    }

    Quilvane::PropertyPageContext Context()
    {
        Quilvane::PropertyPageContext context;
        context.library = Quilvane::Library::GetInstance();
        context.patternEditor = &editor;
        context.mainFrame = &mainFrame;
        return context;
    }
    std::vector<Quilvane::Element*> Selection() const { return {a.get(), b.get()}; }
    // The steps that undo can take back.
    size_t Records() const { return editor.GetUndoPosition(); }
    QString LastRecordText() const
    {
        const Quilvane::UnReFunction* record =
            Records() > 0 ? editor.GetUndoRecord(editor.GetUndoPosition() - 1) : nullptr;
        return record != nullptr ? record->GetText() : QString();
    }

    DocumentPatternEditor editor;
    RecordingMainFrame mainFrame;
    std::unique_ptr<EditedPattern> a;
    std::unique_ptr<EditedPattern> b;
    std::unique_ptr<EditedPattern> twin;
};

} // namespace QuilvanixTest
