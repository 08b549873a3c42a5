// The fabric emulator's computation run with its progress and finished
// pages: the maps handed to the pattern editor, the checks that refuse a run
// before anything is written, the refusal of results that are no numbers,
// and what the progress page draws.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "Dialog/DialogContext.h"
#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_ComputeEnd.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Progress.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

const QString kStretchText = QStringLiteral("Calculating the fabric's Stretch properties.");
const QString kBendingText = QStringLiteral("Calculating the fabric's Bending properties.");
const QString kPictures = QStringLiteral(":/Quilvanix/Resources/Physical Propety Emulator/");

// The main window's part: the emulator operations forwarded to the wizard,
// each progress report also recorded as the progress page shows it.
class EmulatorWindow : public RecordingMainFrame {
public:
    std::shared_ptr<Fabric> GetEmulatorFabric() override { return wizard ? wizard->GetFabric() : nullptr; }
    void SetEmulatorProgress(const QString& text, int percent) override
    {
        wizard->SetProgress(text, percent);
        auto* page = static_cast<PPEWizardPage_Progress*>(wizard->GetPage(7));
        shown.push_back({page->GetProgressText(), page->GetShownPercent()});
    }
    PPEMainWidget* wizard = nullptr;
    std::vector<std::pair<QString, int>> shown;
};

// Measurements a user could have typed: a 200 mm swatch, 2.4 g for the
// three swatches, bending and stretch readings in both directions.
void FillMeasurements(PhysicalProperty_RawData& raw)
{
    raw.fFabricBendingType = FabricBendingWoven;
    raw.fRectangleSampleSizeWidth = 200.0f;
    raw.fMassDensity = 2.4f;
    raw.fThicknessDensity = 0.45f;
    raw.fContactDIstanceWeft1 = 45.0f;
    raw.fContactDIstanceWeft2 = 80.0f;
    raw.fContactDIstanceWarp1 = 52.0f;
    raw.fContactDIstanceWarp2 = 75.0f;
    raw.fWeftLengthList = {2.0f, 6.0f, 12.0f, 16.0f, 0.0f};
    raw.fWeftForceList = {0.01f, 0.05f, 0.2f, 0.6f, 0.0f};
    raw.fWarpLengthList = {1.0f, 2.0f, 3.0f, 0.0f, 0.0f};
    raw.fWarpForceList = {0.01f, 0.1f, 0.3f, 0.0f, 0.0f};
    raw.fBiasLengthList = {5.0f, 15.0f, 25.0f, 35.0f, 0.0f};
    raw.fBiasForceList = {0.01f, 0.03f, 0.05f, 0.08f, 0.0f};
}

class PPEComputePagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuilvanixTest::StartDocumentWith(*library, editor);
        editor.SetMainFrame(&window);
        wizard = std::make_unique<PPEMainWidget>(DialogContext{library, &window, &editor}, nullptr);
        window.wizard = wizard.get();
        wizard->StartNewFabric();
        Messages().Reset();
    }

    void TearDown() override
    {
        window.wizard = nullptr;
        wizard.reset();
        editor.SetMainFrame(nullptr);
        editor.ClearEditor();
        editor.ClothItems::DeleteAll();
    }

    PPEWizardPage_Progress* Progress() const { return static_cast<PPEWizardPage_Progress*>(wizard->GetPage(7)); }
    PhysicalProperty_RawData& Raw() const { return *wizard->GetFabric()->GetRawData(); }

    Library* library = Library::GetInstance();
    PatternEditor editor;
    EmulatorWindow window;
    std::unique_ptr<PPEMainWidget> wizard;
};

} // namespace

// Every index both lists hold enters its direction's map once, keyed by
// force x 1000; a repeated force keeps the length of its first occurrence.
TEST(PPEMainWidgetStretchMaps, PairsEveryIndexBothListsHold)
{
    PhysicalProperty_RawData raw;
    raw.fWeftForceList = {0.01f, 0.02f, 0.01f, 0.5f};
    raw.fWeftLengthList = {1.0f, 2.0f, 9.0f};
    raw.fWarpForceList = {0.1f};
    raw.fWarpLengthList = {3.0f, 4.0f};
    const auto maps = PPEMainWidget::BuildStretchMaps(raw);
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0], (std::map<float, float>{{0.01f * 1000.0f, 1.0f}, {0.02f * 1000.0f, 2.0f}}));
    EXPECT_EQ(maps[1], (std::map<float, float>{{0.1f * 1000.0f, 3.0f}}));
    EXPECT_TRUE(maps[2].empty());
}

// A whole run: density from the weight of three swatches of (W + 20) x 30
// mm, the thickness, the stretch and bending stiffness written, progress at
// 10, 20, 40, 70 and 100 with the bending text from 70 on; the measurements
// stay as typed.
TEST_F(PPEComputePagesTest, ARunWritesTheComputedPropertyAndReportsItsProgress)
{
    FillMeasurements(Raw());
    const PhysicalProperty_RawData typed = Raw();
    wizard->GoToPage(7);
    ASSERT_TRUE(wizard->ComputePhysicalProperty());
    EXPECT_EQ(Messages().Count(), 0);
    const Fabric& fabric = *wizard->GetFabric();
    EXPECT_FLOAT_EQ(fabric.GetPhysicalPropertyRef().fDensity, 2.4f / (220.0f * 90.0f));
    EXPECT_FLOAT_EQ(fabric.GetPhysicalPropertyRef().fThickness, 0.45f);
    EXPECT_TRUE(*fabric.GetRawData() == typed);
    EXPECT_GT(fabric.GetStretchWeft(), 0.0f);
    EXPECT_FALSE(fabric.GetPhysicalPropertyRef().listNonlinearSvK.empty());
    EXPECT_GT(fabric.GetBendingWarp(), fabric.GetBendingWeft());
    const std::vector<std::pair<QString, int>> expected = {
        {kStretchText + "...10%", 10}, {kStretchText + "...20%", 20},   {kStretchText + "...40%", 40},
        {kBendingText + "...70%", 70}, {kBendingText + "...100%", 100},
    };
    EXPECT_EQ(window.shown, expected);
}

// Each missing or impossible measurement refuses the run before anything is
// written: one message, the fabric's property as it was.
TEST_F(PPEComputePagesTest, MeasurementsThatCannotBeComputedAreRefusedFirst)
{
    const struct {
        const char* name;
        void (*spoil)(PhysicalProperty_RawData&);
        const char* message;
    } cases[] = {
        {"no weight", [](PhysicalProperty_RawData& r) { r.fMassDensity = 0.0f; },
         "Please enter a weight greater than 0."},
        {"no thickness", [](PhysicalProperty_RawData& r) { r.fThicknessDensity = -1.0f; },
         "Please enter a thickness greater than 0."},
        {"no swatch", [](PhysicalProperty_RawData& r) { r.fRectangleSampleSizeWidth = 0.0f; },
         "Please choose the swatch size."},
        {"weft A missing", [](PhysicalProperty_RawData& r) { r.fContactDIstanceWeft1 = 0.0f; },
         "Please enter a contact distance (A) and a length (B) greater than 0 for the weft bending test, with A "
         "less than B."},
        {"warp A beyond B", [](PhysicalProperty_RawData& r) { r.fContactDIstanceWarp1 = 90.0f; },
         "Please enter a contact distance (A) and a length (B) greater than 0 for the warp bending test, with A "
         "less than B."},
        {"warp with two pairs", [](PhysicalProperty_RawData& r) { r.fWarpForceList[2] = 0.0f; },
         "Please enter at least 3 pairs of length and force for the warp stretch test."},
        {"bias lists cut short", [](PhysicalProperty_RawData& r) { r.fBiasLengthList.resize(2); },
         "Please enter at least 3 pairs of length and force for the bias stretch test."},
        {"weft lists empty",
         [](PhysicalProperty_RawData& r) {
             r.fWeftLengthList.clear();
             r.fWeftForceList.clear();
         },
         "Please enter at least 3 pairs of length and force for the weft stretch test."},
    };
    for (const auto& c : cases) {
        wizard->StartNewFabric();
        FillMeasurements(Raw());
        c.spoil(Raw());
        const PatternPhysicalProperty before = wizard->GetFabric()->GetPhysicalPropertyRef();
        Messages().Reset();
        window.shown.clear();
        EXPECT_FALSE(wizard->ComputePhysicalProperty()) << c.name;
        ASSERT_EQ(Messages().Count(), 1) << c.name;
        EXPECT_EQ(Messages().Last().text, QString::fromUtf8(c.message)) << c.name;
        EXPECT_TRUE(wizard->GetFabric()->GetPhysicalPropertyRef().Equals(before)) << c.name;
        EXPECT_TRUE(window.shown.empty()) << c.name;
    }
}

// A reading so large that its stiffness is no number stops the run: the density and thickness already
// set are taken back, so the fabric is left exactly as it was.
TEST_F(PPEComputePagesTest, ResultsThatAreNoNumbersLeaveTheFabricUnchanged)
{
    const struct {
        const char* name;
        void (*spoil)(PhysicalProperty_RawData&);
    } cases[] = {
        {"an overflowing force",
         [](PhysicalProperty_RawData& r) {
             r.fWeftForceList = {0.01f, 1e30f, 3e38f};
         }},
        {"an overflowing bias force",
         [](PhysicalProperty_RawData& r) {
             r.fBiasForceList = {0.01f, 0.03f, 3e38f, 3.4e38f};
         }},
    };
    for (const auto& c : cases) {
        wizard->StartNewFabric();
        FillMeasurements(Raw());
        c.spoil(Raw());
        const PatternPhysicalProperty before = wizard->GetFabric()->GetPhysicalPropertyRef();
        Messages().Reset();
        EXPECT_FALSE(wizard->ComputePhysicalProperty()) << c.name;
        ASSERT_EQ(Messages().Count(), 1) << c.name;
        EXPECT_TRUE(Messages().Last().text.startsWith(
            QStringLiteral("The fabric's properties could not be computed from these measurements.")))
            << c.name;
        const PatternPhysicalProperty& after = wizard->GetFabric()->GetPhysicalPropertyRef();
        EXPECT_TRUE(after.Equals(before)) << c.name;
        EXPECT_TRUE(after.mapRawData == before.mapRawData) << c.name;
        // The progress page is cleared for the next try.
        EXPECT_EQ(Progress()->GetShownPercent(), -1) << c.name;
    }
}

// Compute on the review page with a bend the strip cannot make (A beyond
// B): the run refuses, and the wizard stays on the review page, where the
// values can be put right.
TEST_F(PPEComputePagesTest, ARefusedRunKeepsTheReviewPage)
{
    FillMeasurements(Raw());
    Raw().fContactDIstanceWeft1 = 95.0f;
    wizard->GoToPage(6);
    wizard->GetPage(6)->EnterPage();
    Messages().Reset();
    wizard->findChild<QPushButton*>(QStringLiteral("pushButtonCompute"))->click();
    EXPECT_EQ(wizard->GetCurrentPageIndex(), 6);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(Messages().Last().text.contains(QStringLiteral("weft bending test")));
    EXPECT_EQ(wizard->GetFabric()->GetPhysicalPropertyRef().fDensity, PhysicalProperty().fDensity);
}

// The progress line and bar: cleared on reset, clamped percentages, an empty
// text that keeps the line, and a bar whose middle grows 3 pixels a percent.
TEST_F(PPEComputePagesTest, ProgressPageShowsTheTextAndAClampedBar)
{
    PPEWizardPage_Progress* page = Progress();
    auto* bar = page->findChild<QLabel*>(QStringLiteral("labelProgress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("pushButtonCancel"))->isHidden());

    page->SetProgress(QStringLiteral("Working."), 150);
    EXPECT_EQ(page->GetProgressText(), QStringLiteral("Working....100%"));
    EXPECT_EQ(page->GetShownPercent(), 100);
    page->SetProgress(QString(), 50);
    EXPECT_EQ(page->GetProgressText(), QStringLiteral("Working....100%"));
    EXPECT_EQ(page->GetShownPercent(), 50);
    const QImage half = bar->pixmap().toImage();
    EXPECT_EQ(half.size(), QSize(318, 25));
    page->SetProgress(QStringLiteral("Working."), -20);
    EXPECT_EQ(page->GetProgressText(), QStringLiteral("Working....0%"));

    page->ResetPage();
    EXPECT_TRUE(page->GetProgressText().isEmpty());
    EXPECT_EQ(page->GetShownPercent(), -1);
    const QImage cleared = bar->pixmap().toImage();
    bool transparent = true;
    for (int y = 0; y < cleared.height(); ++y)
        for (int x = 0; x < cleared.width(); ++x)
            transparent = transparent && qAlpha(cleared.pixel(x, y)) == 0;
    EXPECT_TRUE(transparent);

    // The middle piece of 50 % runs 150 pixels from the left cap, and the
    // right cap begins where it ends.
    const QImage left(kPictures + QStringLiteral("FabricEmulator_progressbar_left.png"));
    const QImage middle(kPictures + QStringLiteral("FabricEmulator_progressbar_middle.png"));
    const QImage right(kPictures + QStringLiteral("FabricEmulator_progressbar_right.png"));
    ASSERT_FALSE(right.isNull());
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(middle.isNull());
    const int y = 3 + middle.height() / 2;
    const int middleStart = 4 + left.width();
    EXPECT_EQ(qAlpha(half.pixel(1, y)), 0); // before the left cap
    EXPECT_NE(qAlpha(half.pixel(middleStart + 10, y)), 0);
    EXPECT_NE(qAlpha(half.pixel(middleStart + 149, y)), 0);
    EXPECT_NE(qAlpha(half.pixel(middleStart + 150, y)), 0); // the right cap
    EXPECT_EQ(qAlpha(half.pixel(middleStart + 150 + right.width() + 2, y)), 0);
}

// The finished page tells the user in two lines, never the form's
// placeholder, and takes no part in the wizard's checks.
TEST_F(PPEComputePagesTest, ComputeEndPageShowsItsTwoSentences)
{
    PPEWizardPage* page = wizard->GetPage(8);
    auto* guide = page->findChild<QLabel*>(QStringLiteral("labelGuide"));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->text(), QStringLiteral("<html><body style=\" font-size: 12px; font-color: #ffffff;\">\nThe "
                                            "calculation is complete.<br>Click 'Next' to continue.</html>"));
    EXPECT_TRUE(page->IsPageComplete());
    EXPECT_EQ(page->GetSubPageCount(), -1);
}
