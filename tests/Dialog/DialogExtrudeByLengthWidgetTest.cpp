// The offset pattern outline dialog: what it opens with, the total distance
// in the display unit, the remembered corner kind, and the preview every
// change refreshes.
#include <memory>

#include <gtest/gtest.h>

#include "Dialog/DialogExtrudeByLength.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "support/SewnPatterns.h"
#include "tests/Source/PatternEditor/Editor/Editor2DFixtures.h"
#include "tests/Source/PatternEditor/LibraryPatternEditor.h"
#include "ui_DialogExtrudeByLength.h"

using namespace Quilvane;

namespace {

class ExtrudeByLengthDialogTest : public QuilvanixTest::WithFabric {
protected:
    void SetUp() override
    {
        WithFabric::SetUp();
        Library::GetInstance()->SetUnitCode(kUnitMillimetre);
        pattern = QuilvanixTest::MakeSquarePattern(100.0f).release();
        garment.editor.AddPattern(pattern, false, nullptr);
        Library::GetInstance()->ClearSelection();
    }

    void TearDown() override
    {
        Library::GetInstance()->SetUnitCode(kUnitMillimetre);
        Library::GetInstance()->ClearSelection();
        garment.editor.ClearEditor();
        garment.editor.ClothItems::DeleteAll();
    }

    std::unique_ptr<DialogExtrudeByLength> Open()
    {
        const DialogContext context{Library::GetInstance(), &garment.frame, nullptr};
        return std::make_unique<DialogExtrudeByLength>(context, nullptr, &garment.editor);
    }

    QuilvanixTest::LibraryPatternEditor garment;
    Pattern* pattern = nullptr;
};

} // namespace

TEST_F(ExtrudeByLengthDialogTest, OpensWithTheDefaultsAndShowsTheTotalInTheDisplayUnit)
{
    auto dialog = Open();
    Ui_DialogExtrudeByLength& ui = *dialog->GetForm();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Offset Pattern Outline"));
    EXPECT_DOUBLE_EQ(ui.Extrude_Length->value(), 5.0);
    EXPECT_EQ(ui.Extrude_Length->suffix(), QStringLiteral(" mm"));
    EXPECT_NEAR(ui.Extrude_Length->minimum(), 0.6, 1e-6);
    EXPECT_NEAR(ui.Extrude_Length->maximum(), 10000.0, 1e-3);
    EXPECT_EQ(ui.Extrude_Size->value(), 1);
    EXPECT_EQ(ui.Extrude_Size->minimum(), 1);
    EXPECT_EQ(ui.Extrude_Size->maximum(), 100);
    EXPECT_EQ(ui.label_length->text(), QStringLiteral("5.00 mm"));
    EXPECT_FALSE(ui.InnerShape_checkBox->isChecked());
    EXPECT_FALSE(ui.Fit_checkBox->isChecked());
    EXPECT_TRUE(ui.Default_Corner_radioButton->isChecked());

    ui.Extrude_Size->setValue(3);
    EXPECT_EQ(ui.label_length->text(), QStringLiteral("15.00 mm"));
    EXPECT_EQ(dialog->GetSettings().count, 3);
    dialog.reset();

    Library::GetInstance()->SetUnitCode(kUnitCentimetre);
    garment.editor.SetOutlineOffsetSettings(PatternEditor::OutlineOffsetSettings{5.0f, 3, false, false, 0});
    dialog = Open();
    EXPECT_NEAR(dialog->GetForm()->Extrude_Length->value(), 0.5, 1e-6);
    EXPECT_EQ(dialog->GetForm()->label_length->text(), QStringLiteral("1.50 cm"));
    dialog->GetForm()->Extrude_Length->setValue(1.0);
    EXPECT_NEAR(dialog->GetSettings().distance, 10.0f, 1e-4f);
    EXPECT_EQ(dialog->GetForm()->label_length->text(), QStringLiteral("3.00 cm"));
    dialog.reset();

    Library::GetInstance()->SetUnitCode(kUnitInch);
    garment.editor.SetOutlineOffsetSettings(PatternEditor::OutlineOffsetSettings{});
    dialog = Open();
    EXPECT_EQ(dialog->GetForm()->label_length->text(), QStringLiteral("0.20 in"));
}

TEST_F(ExtrudeByLengthDialogTest, TheRememberedCornerKindIsTurnedOnAndClicksChangeTheSettings)
{
    struct Case {
        int kind;
        bool defaultOn, rightOn, unfilledOn;
    };
    for (const Case& c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true},
                          Case{7, false, false, true}}) {
        SCOPED_TRACE(c.kind);
        PatternEditor::OutlineOffsetSettings settings;
        settings.cornerKind = c.kind;
        settings.extendSideSegments = true;
        garment.editor.SetOutlineOffsetSettings(settings);
        auto dialog = Open();
        Ui_DialogExtrudeByLength& ui = *dialog->GetForm();
        EXPECT_EQ(ui.Default_Corner_radioButton->isChecked(), c.defaultOn);
        EXPECT_EQ(ui.Rigth_Angled_Corner_radioButton->isChecked(), c.rightOn);
        EXPECT_EQ(ui.Unfiled_Corner_radioButton->isChecked(), c.unfilledOn);
        EXPECT_TRUE(ui.Fit_checkBox->isChecked());
    }
    garment.editor.SetOutlineOffsetSettings(PatternEditor::OutlineOffsetSettings{});
    auto dialog = Open();
    Ui_DialogExtrudeByLength& ui = *dialog->GetForm();
    ui.Rigth_Angled_Corner_radioButton->click();
    EXPECT_EQ(dialog->GetSettings().cornerKind, 1);
    ui.Unfiled_Corner_radioButton->click();
    EXPECT_EQ(dialog->GetSettings().cornerKind, 2);
    ui.InnerShape_checkBox->click();
    EXPECT_TRUE(dialog->GetSettings().createInternalLine);
    ui.Fit_checkBox->click();
    EXPECT_TRUE(dialog->GetSettings().extendSideSegments);
    // The dialog's values reach the editor only when the caller commits.
    EXPECT_EQ(garment.editor.GetOutlineOffsetSettings().cornerKind, 0);
}

TEST_F(ExtrudeByLengthDialogTest, EveryChangeRefreshesThePreview)
{
    auto dialog = Open();
    // Nothing selected yet: nothing to offset.
    EXPECT_FALSE(dialog->LastPreviewSucceeded());
    pattern->GetLineList()[0]->Select();
    dialog->GetForm()->Fit_checkBox->click();
    EXPECT_TRUE(dialog->LastPreviewSucceeded());
    Library::GetInstance()->ClearSelection();
    dialog->GetForm()->Extrude_Size->setValue(2);
    EXPECT_FALSE(dialog->LastPreviewSucceeded());
    pattern->GetLineList()[0]->Select();
    dialog->GetForm()->Unfiled_Corner_radioButton->click();
    EXPECT_TRUE(dialog->LastPreviewSucceeded());
    // The preview leaves the pattern as it is.
    EXPECT_EQ(pattern->GetLineList().size(), 4u);
}
