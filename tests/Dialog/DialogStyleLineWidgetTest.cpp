/*
 * Tests the style line panel, whose fields write straight into the display settings held by the
 * Library. The fixture resets those settings, registers an empty cloth controller and builds the
 * panel; the tests then drive fields, slots and events and read the settings back. The Library is
 * one shared instance, so the fixture also has to undo its changes after each test. The colour
 * palette opens modally, so its answer is queued before the call that opens it.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSpinBox>
#include <QWidget>

#include "Dialog/DialogStyleLine.h"
#include "KqWidget/KqColorPalette/KqColorPalette.h"
#include "KqWidget/KqColorPalette/KqColorShow.h"
#include "Source/Ingredient/KqColor.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/Ingredient/Simulate/Controller.h"
#include "support/widgets/ModalAnswer.h"
#include "ui_DialogStyleLine.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// Overrides nothing: for these tests it matters only whether a controller is registered, not what
// it does.
class StubCloth : public Controller {};

class DialogStyleLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library* library = Library::GetInstance();
        // Assigned through the reference to the Library's own object, so widths or colours from an
        // earlier test are gone before the panel is built.
        library->GetClothDisplayState() = ClothControllerDisplayState();
        library->SetClothController(&cloth);
        DialogContext context;
        context.library = library;
        dialog = std::make_unique<DialogStyleLine>(context, &owner);
    }
    void TearDown() override
    {
        // The panel goes first, while its parent widget and the controller still exist.
        dialog.reset();
        Library* library = Library::GetInstance();
        // The controller is a member of the fixture, so the Library would otherwise keep a pointer
        // to a destroyed object.
        library->SetClothController(nullptr);
        library->GetClothDisplayState() = ClothControllerDisplayState();
    }

    ClothControllerDisplayState& Display() { return Library::GetInstance()->GetClothDisplayState(); }
    QSpinBox* Width() const { return dialog->GetForm()->spinBoxLineWidth; }
    QCheckBox* Silhouette() const { return dialog->GetForm()->checkBoxShowSilhouette; }
    // Components run from 0 to 1, in the order red, green, blue, alpha.
    void SetDisplayColor(float r, float g, float b, float a)
    {
        Display().StyleLineColor[0] = r;
        Display().StyleLineColor[1] = g;
        Display().StyleLineColor[2] = b;
        Display().StyleLineColor[3] = a;
    }
    void ExpectDisplayColor(float r, float g, float b, float a)
    {
        EXPECT_FLOAT_EQ(Display().StyleLineColor[0], r);
        EXPECT_FLOAT_EQ(Display().StyleLineColor[1], g);
        EXPECT_FLOAT_EQ(Display().StyleLineColor[2], b);
        EXPECT_FLOAT_EQ(Display().StyleLineColor[3], a);
    }

    StubCloth cloth;
    QWidget owner;
    // Declared after its parent widget, so it is destroyed before it. In the opposite order the
    // parent would delete the panel first and this pointer would delete it again.
    std::unique_ptr<DialogStyleLine> dialog;
};

} // namespace

TEST_F(DialogStyleLineTest, FormHasItsFieldsAndTheSwatchInTheGrid)
{
    EXPECT_EQ(dialog->objectName(), QStringLiteral("DialogStyleLine"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Style Line"));
    EXPECT_EQ(static_cast<int>(dialog->windowFlags()), 0x803);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(Width()->minimum(), 1);
    EXPECT_EQ(Width()->maximum(), 10);
    // Fatal, because the next lines use the pointer.
    ASSERT_NE(dialog->GetColorLabel(), nullptr);
    EXPECT_EQ(dialog->GetColorLabel()->objectName(), QStringLiteral("ColorLabel"));
    EXPECT_EQ(dialog->GetForm()->gridLayout->itemAtPosition(1, 1)->widget(), dialog->GetColorLabel());
}

// Each field writes its setting at once; a refresh shows the settings back,
// widths truncated and colour components scaled to 0-255 (0.5 shows as 127).
TEST_F(DialogStyleLineTest, InputsWriteTheDisplayStateAndRefreshShowsItBack)
{
    Width()->setValue(7);
    EXPECT_FLOAT_EQ(Display().StyleLineWidth, 7.0f);
    // The spin box limits the value to its range of 1 to 10 before the setting is written, so 25
    // arrives as 10 and the 0 below as 1.
    Width()->setValue(25);
    EXPECT_FLOAT_EQ(Display().StyleLineWidth, 10.0f);
    Width()->setValue(0);
    EXPECT_FLOAT_EQ(Display().StyleLineWidth, 1.0f);
    Silhouette()->setChecked(true);
    EXPECT_TRUE(Display().ShowStyleLineSilhouette);

    // Changed behind the panel's back, so the fields differ from the settings until Refresh() is
    // called.
    Display().StyleLineWidth = 4.9f;
    Display().ShowStyleLineSilhouette = false;
    SetDisplayColor(0.5f, 1.0f, 0.0f, 0.5f);
    dialog->Refresh();
    // The 4.9 is cut, not rounded. Setting the field to 4 must not reach the stored width, or a
    // mere refresh would lose the fraction.
    EXPECT_EQ(Width()->value(), 4);
    EXPECT_FALSE(Silhouette()->isChecked());
    EXPECT_EQ(dialog->GetColorLabel()->GetColor(), QColor(127, 255, 0, 127));
    // The refresh itself writes nothing back.
    EXPECT_FLOAT_EQ(Display().StyleLineWidth, 4.9f);

    KqColor color(0.25f, 0.5f, 0.75f, 1.0f);
    dialog->OnChangeColor(color);
    ExpectDisplayColor(0.25f, 0.5f, 0.75f, 1.0f);
}

// Without a garment the refresh leaves the fields, the silhouette and colour
// slots do nothing, and the width is still stored.
TEST_F(DialogStyleLineTest, WithoutAClothControllerOnlyTheWidthIsStored)
{
    // Removed after the panel was built, so the panel has to look for the controller on each call
    // and not just once.
    Library::GetInstance()->SetClothController(nullptr);
    Width()->setValue(3);
    EXPECT_FLOAT_EQ(Display().StyleLineWidth, 3.0f);
    Silhouette()->setChecked(true);
    EXPECT_FALSE(Display().ShowStyleLineSilhouette);
    KqColor color(1.0f, 0.0f, 0.0f, 1.0f);
    dialog->OnChangeColor(color);
    // These are the default components, which shows that the red was not taken.
    ExpectDisplayColor(0.0f, 0.0f, 0.0f, 1.0f);
    bool shown = false;
    AnswerNextModal<KqColorPalette>(shown, [](KqColorPalette& palette) { palette.reject(); });
    dialog->OnClickColor();
    // Gives anything still queued its turn before the flag is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);

    Display().StyleLineWidth = 9.0f;
    dialog->Refresh();
    // The field keeps its own 3 although the setting is now 9, and the silhouette box stays
    // checked against a setting that is false.
    EXPECT_EQ(Width()->value(), 3);
    EXPECT_TRUE(Silhouette()->isChecked());
}

// The lines follow the palette while it is open; OK keeps its colour and
// shows it on the swatch, Cancel returns to the colour from before.
TEST_F(DialogStyleLineTest, PalettePreviewsAndCancelRestoresTheColour)
{
    // Blue has a red component of 0, so the red picked in the palette shows up in component 0.
    SetDisplayColor(0.0f, 0.0f, 1.0f, 1.0f);
    // Cancel runs first and has to restore blue, so the accepting round starts from the same
    // colour.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        // Outside the range of 0 to 1, so it cannot be mistaken for a colour that was read.
        float previewed = -1.0f;
        bool shown = false;
        AnswerNextModal<KqColorPalette>(shown, [&](KqColorPalette& palette) {
            palette.SetCurrentColor(QColor(255, 0, 0), QString());
            // Read while the palette is still open; after Cancel the setting would be blue again.
            previewed = Display().StyleLineColor[0];
            if (accept)
                palette.done(QDialog::Accepted);
            else
                palette.done(QDialog::Rejected);
        });
        dialog->OnClickColor();
        ASSERT_TRUE(shown);
        EXPECT_FLOAT_EQ(previewed, 1.0f);
        if (accept) {
            ExpectDisplayColor(1.0f, 0.0f, 0.0f, 1.0f);
            EXPECT_EQ(dialog->GetColorLabel()->GetColor(), QColor(255, 0, 0, 255));
        } else {
            ExpectDisplayColor(0.0f, 0.0f, 1.0f, 1.0f);
        }
    }
}

// A press on the enabled swatch opens the palette; a disabled one does not.
TEST_F(DialogStyleLineTest, PressOnTheSwatchOpensThePaletteOnlyWhenEnabled)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        dialog->GetColorLabel()->setEnabled(enabled);
        bool shown = false;
        AnswerNextModal<KqColorPalette>(shown, [](KqColorPalette& palette) { palette.done(QDialog::Rejected); });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // Calls the filter directly with the swatch as the watched object, so no window has to be
        // shown. A result of true means that the press was consumed.
        const bool consumed = dialog->eventFilter(dialog->GetColorLabel(), &press);
        QCoreApplication::processEvents();
        EXPECT_EQ(consumed, enabled);
        EXPECT_EQ(shown, enabled);
    }
}

// Shown, the panel reads the settings and sits at the top-left corner of the
// 2D view, or at the top-right corner of the 3D view when the 2D one is
// hidden.
TEST_F(DialogStyleLineTest, ShowRefreshesAndPlacesThePanelOverTheViews)
{
    QWidget view2D;
    QWidget view3D;
    view2D.setGeometry(100, 80, 300, 200);
    view3D.setGeometry(500, 60, 400, 300);
    // The panel gets functions that return the views. Both views are locals, so they must outlive
    // the last show() below.
    dialog->SetPlacementWidgets([&view2D] { return &view2D; }, [&view3D] { return &view3D; });
    // The panel already exists and nobody calls Refresh() here, so the 6 can reach the field only
    // through show().
    Display().StyleLineWidth = 6.0f;

    view2D.show();
    view3D.show();
    dialog->show();
    EXPECT_EQ(Width()->value(), 6);
    EXPECT_EQ(dialog->pos(), view2D.mapToGlobal(QPoint(0, 0)));
    // show() does nothing on a visible widget, so the panel has to be hidden before each new
    // placement.
    dialog->hide();

    view2D.hide();
    dialog->show();
    const QPoint right = view3D.mapToGlobal(QPoint(view3D.width(), 0));
    // The panel's right edge meets that of the view. For a view at x 500 and 400 wide, its left
    // edge is at 900 less its own width.
    EXPECT_EQ(dialog->pos(), QPoint(right.x() - dialog->width(), right.y()));
    dialog->hide();

    view3D.hide();
    dialog->show();
    // With neither view visible the panel moves to the screen's origin and does not stay at its
    // last place.
    EXPECT_EQ(dialog->pos(), QPoint(0, 0));
}
