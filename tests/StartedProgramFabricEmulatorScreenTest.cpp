// The fabric emulator in the started program, walked as a user walks it:
// the mode shows the wizard with a fresh fabric, the measurements are typed
// into the pages (a comma decimal among them), the review page holds them
// as typed, Compute runs the stretch and bending computations with their
// progress on the progress page, a strip of the computed fabric draped by
// the cloth solver bends as measured, and Save Fabric writes a fabric file
// that reads back with the computed values and the measurements. With
// QV_SCREENSHOT_DIR=<folder> every page's picture goes there.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "Dialog/PhysicalPropertyEmulator/PPEMainWidget.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage.h"
#include "Dialog/PhysicalPropertyEmulator/PPEWizardPage_Progress.h"
#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "Simulation/PhysicalProperty.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/FabricTestStrip.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "support/widgets/Screenshot.h"
#include "support/widgets/StartedWindow.h"
#include "support/widgets/WidgetEvents.h"

using namespace Quilvane;
using QuilvanixTest::KeepScreenshot;
using QuilvanixTest::Messages;
using QuilvanixTest::Settle;

namespace {

const QString kStretchText = QStringLiteral("Calculating the fabric's Stretch properties.");
const QString kBendingText = QStringLiteral("Calculating the fabric's Bending properties.");

// One row of a stretch test as read off the kit: length (mm), force (kgf).
struct Pair {
    const char* length;
    const char* force;
};

// A measurement table of one swatch set: three to five pairs per direction.
const std::vector<Pair> kWeft = {{"2", "0.010"}, {"6", "0.050"}, {"12", "0.200"}, {"16", "0.600"}};
const std::vector<Pair> kWarp = {{"1", "0.010"}, {"2", "0.100"}, {"3", "0.300"}};
const std::vector<Pair> kBias = {{"5", "0.010"}, {"15", "0.030"}, {"25", "0.050"}, {"35", "0.080"}, {"40", "0.100"}};

class EmulatorWalk {
public:
    explicit EmulatorWalk(PPEMainWidget* widget) : wizard(widget) {}

    QWidget* Page() const { return wizard->GetPage(wizard->GetCurrentPageIndex()); }
    // A field of the current page, and of its shown sub-page where it has
    // them (the review page holds fields of the same names).
    QLineEdit* Field(const QString& name) const
    {
        for (QLineEdit* edit : Page()->findChildren<QLineEdit*>(name))
            if (edit->isVisibleTo(Page()))
                return edit;
        return nullptr;
    }
    bool Type(const QString& name, const QString& text) const
    {
        QLineEdit* edit = Field(name);
        if (edit == nullptr)
            return false;
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QuilvanixTest::Type(edit, text);
        return edit->text() == text;
    }
    void Click(const char* button) const
    {
        wizard->findChild<QPushButton*>(QLatin1String(button))->click();
        Settle();
    }
    void Next() const { Click("pushButtonNext"); }
    void Shoot(const QString& name) const
    {
        Settle();
        EXPECT_TRUE(KeepScreenshot(*wizard->window(), QStringLiteral("fabric-emulator-%1.png").arg(name)));
    }
    bool TypePairs(const QString& direction, const std::vector<Pair>& pairs) const
    {
        bool typed = true;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const QString row = QString::number(i + 1) + direction + QStringLiteral("_Stretch");
            typed = Type(QStringLiteral("lineEditInputLength") + row, QString::fromLatin1(pairs[i].length)) && typed;
            typed = Type(QStringLiteral("lineEditInputForce") + row, QString::fromLatin1(pairs[i].force)) && typed;
        }
        return typed;
    }

    PPEMainWidget* wizard;
};

std::vector<float> Lengths(const std::vector<Pair>& pairs)
{
    std::vector<float> out;
    for (const Pair& p : pairs)
        out.push_back(QString::fromLatin1(p.length).toFloat());
    return out;
}

std::vector<float> Forces(const std::vector<Pair>& pairs)
{
    std::vector<float> out;
    for (const Pair& p : pairs)
        out.push_back(QString::fromLatin1(p.force).toFloat());
    return out;
}

} // namespace

TEST(StartedProgramFabricEmulator, MeasurementsBecomeASavedFabricThatBendsAsMeasured)
{
    QuilvanixTest::StartedWindow program;
    ASSERT_TRUE(program.started);
    Quilvanix* window = program.window;
    ASSERT_NE(window->GetPPEWizardDock(), nullptr);
    Library* library = Library::GetInstance();
    Messages().Reset();

    window->OnChangeToPhysicalPropertyEmulatorMode(false);
    Settle();
    ASSERT_EQ(library->GetPlayMode(), PlayModePhysicalPropertyEmulator);
    ASSERT_TRUE(window->GetPPEWizardDock()->isVisible());
    PPEMainWidget* wizard = window->GetPPEMainWidget();
    ASSERT_EQ(wizard->GetCurrentPageIndex(), 0);
    const std::shared_ptr<Fabric> fabric = window->GetEmulatorFabric();
    ASSERT_NE(fabric, nullptr);
    auto* header = wizard->findChild<QLabel*>(QStringLiteral("labelFabricName"));
    EXPECT_EQ(header->text(), QStringLiteral("Fabric%1").arg(fabric->GetID()));
    EmulatorWalk walk(wizard);
    walk.Shoot(QStringLiteral("page0"));

    walk.Next();
    ASSERT_EQ(wizard->GetCurrentPageIndex(), 1);
    walk.Shoot(QStringLiteral("page1"));
    walk.Next();
    ASSERT_EQ(wizard->GetCurrentPageIndex(), 2);
    walk.Shoot(QStringLiteral("page2"));
    walk.Next(); // the first entry: a 200 mm swatch
    ASSERT_EQ(wizard->GetCurrentPageIndex(), 3);
    EXPECT_TRUE(walk.Type(QStringLiteral("lineEditInputMass_Density"), QStringLiteral("2,4")));
    EXPECT_TRUE(walk.Type(QStringLiteral("lineEditInputThickness_Density"), QStringLiteral("0.45")));
    walk.Shoot(QStringLiteral("page3"));
    walk.Next();
    ASSERT_EQ(wizard->GetCurrentPageIndex(), 4);
    EXPECT_TRUE(walk.Type(QStringLiteral("lineEditInputContactDistanceWeft_Bending"), QStringLiteral("45")));
    EXPECT_TRUE(walk.Type(QStringLiteral("lineEditInputLengthWeft_Bending"), QStringLiteral("80")));
    walk.Shoot(QStringLiteral("page4-weft"));
    walk.Next();
    ASSERT_EQ(wizard->GetCurrentPageIndex(), 4);
    EXPECT_TRUE(walk.Type(QStringLiteral("lineEditInputContactDistanceWarp_Bending"), QStringLiteral("12,5")));
    EXPECT_TRUE(walk.Type(QStringLiteral("lineEditInputLengthWarp_Bending"), QStringLiteral("75")));
    walk.Shoot(QStringLiteral("page4-warp"));
    walk.Next();
    ASSERT_EQ(wizard->GetCurrentPageIndex(), 5);
    EXPECT_TRUE(walk.TypePairs(QStringLiteral("Weft"), kWeft));
    walk.Shoot(QStringLiteral("page5-weft"));
    walk.Next();
    EXPECT_TRUE(walk.TypePairs(QStringLiteral("Warp"), kWarp));
    walk.Shoot(QStringLiteral("page5-warp"));
    walk.Next();
    EXPECT_TRUE(walk.TypePairs(QStringLiteral("Bias"), kBias));
    walk.Shoot(QStringLiteral("page5-bias"));
    walk.Next();
    ASSERT_EQ(wizard->GetCurrentPageIndex(), 6);
    walk.Shoot(QStringLiteral("page6"));
    EXPECT_EQ(Messages().Count(), 0) << Messages().Texts().join(QLatin1Char('\n')).toStdString();

    // The review page shows what the fabric holds: the typed table, "12,5"
    // kept as 12.50.
    const PhysicalProperty_RawData& raw = *window->GetEmulatorFabric()->GetRawData();
    EXPECT_EQ(raw.fRectangleSampleSizeWidth, 200.0f);
    EXPECT_FLOAT_EQ(raw.fMassDensity, 2.4f);
    EXPECT_FLOAT_EQ(raw.fThicknessDensity, 0.45f);
    EXPECT_FLOAT_EQ(raw.fContactDIstanceWeft1, 45.0f);
    EXPECT_FLOAT_EQ(raw.fContactDIstanceWeft2, 80.0f);
    EXPECT_FLOAT_EQ(raw.fContactDIstanceWarp1, 12.5f);
    EXPECT_FLOAT_EQ(raw.fContactDIstanceWarp2, 75.0f);
    EXPECT_EQ(walk.Page()->findChild<QLineEdit*>(QStringLiteral("lineEditInputContactDistanceWarp_Bending"))->text(),
              QStringLiteral("12.50"));
    EXPECT_EQ(raw.fWeftLengthList, Lengths(kWeft));
    EXPECT_EQ(raw.fWeftForceList, Forces(kWeft));
    EXPECT_EQ(raw.fWarpLengthList, Lengths(kWarp));
    EXPECT_EQ(raw.fWarpForceList, Forces(kWarp));
    EXPECT_EQ(raw.fBiasLengthList, Lengths(kBias));
    EXPECT_EQ(raw.fBiasForceList, Forces(kBias));
    const PhysicalProperty_RawData typed = raw;

    // The progress page repaints while the run holds the GUI thread; a timer
    // reads what it shows each time it lets events through.
    auto* progress = static_cast<PPEWizardPage_Progress*>(wizard->GetPage(7));
    std::vector<std::pair<QString, int>> shown;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const std::pair<QString, int> now{progress->GetProgressText(), progress->GetShownPercent()};
        if (now.second >= 0 && (shown.empty() || shown.back() != now))
            shown.push_back(now);
    });
    watch.start();
    walk.Click("pushButtonCompute");
    watch.stop();
    ASSERT_EQ(wizard->GetCurrentPageIndex(), 8) << Messages().Texts().join(QLatin1Char('\n')).toStdString();
    walk.Shoot(QStringLiteral("page8"));
    const std::vector<std::pair<QString, int>> expected = {
        {kStretchText + "...10%", 10}, {kStretchText + "...20%", 20},   {kStretchText + "...40%", 40},
        {kBendingText + "...70%", 70}, {kBendingText + "...100%", 100},
    };
    EXPECT_EQ(shown, expected);
    wizard->GoToPage(7);
    walk.Shoot(QStringLiteral("page7"));
    wizard->GoToPage(8);

    // A strip of the computed fabric, clamped and draped by the cloth solver
    // as the bending test lays it, reaches the measured contact distances.
    const PhysicalProperty computed = window->GetEmulatorFabric()->GetPhysicalPropertyRef();
    EXPECT_FLOAT_EQ(computed.fDensity, 2.4f / (220.0f * 90.0f));
    EXPECT_TRUE(computed.mapRawData == typed);
    const float width = raw.fRectangleSampleSizeHeight;
    EXPECT_NEAR(FabricTestStrip::SimulateReach(80.0f, width, computed, computed.fBuK), 45.0f,
                FabricTestStrip::ReachTolerance(45.0f));
    EXPECT_NEAR(FabricTestStrip::SimulateReach(75.0f, width, computed, computed.fBvK), 12.5f,
                FabricTestStrip::ReachTolerance(12.5f));

    walk.Next();
    ASSERT_EQ(wizard->GetCurrentPageIndex(), 9);
    walk.Shoot(QStringLiteral("page9"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    wizard->SetSaveFileAsker([&](QWidget*, const QString&, const QString&, const QString&) {
        return folder.filePath(QStringLiteral("cotton.old"));
    });
    Messages().Reset();
    walk.Click("pushButtonSaveFabric");
    const QString written = folder.filePath(QStringLiteral("cotton.old.zfab"));
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("The Fabric (ZFAB) file has been saved.")});
    EXPECT_EQ(header->text(), QStringLiteral("cotton"));
    Fabric reread;
    ASSERT_TRUE(reread.ReadFabricFile(written, false));
    const PhysicalProperty& back = reread.GetPhysicalPropertyRef();
    EXPECT_EQ(back.fSuK, computed.fSuK);
    EXPECT_EQ(back.fSvK, computed.fSvK);
    EXPECT_EQ(back.fHK, computed.fHK);
    EXPECT_EQ(back.fBuK, computed.fBuK);
    EXPECT_EQ(back.fBvK, computed.fBvK);
    EXPECT_EQ(back.listNonlinearSuK, computed.listNonlinearSuK);
    EXPECT_TRUE(back.mapRawData == typed);

    // Saved: leaving the mode asks nothing and hides the wizard.
    Messages().Reset();
    window->OnChangeToSimulationMode(false);
    Settle();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(library->GetPlayMode(), PlayModeSimulation);
    EXPECT_FALSE(window->GetPPEWizardDock()->isVisible());
}
