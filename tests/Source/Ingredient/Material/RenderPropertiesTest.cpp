// The output image settings of the render properties: presets, the
// arithmetic of sides, ratio and orientation, the render view's pixel size
// and the stored values.
#include <gtest/gtest.h>

#include <QSettings>

#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/RenderProperties.h"
#include "Source/Ingredient/SceneGraph/Camera.h"
#include "tests/support/RecordingMainFrame.h"

using namespace Quilvane;

namespace {

// An unknown name gives -1, which the preset setters ignore as outside the list. A misspelt name
// therefore shows up only later, as a preset that did not change.
int PresetIndex(const RenderProperties& render, const char* name)
{
    return static_cast<int>(render.GetImagePresetNames().indexOf(QLatin1String(name)));
}

// Emptying the settings group before and after a test isolates the stored values only. The record
// behind render belongs to the Library instance and keeps its values in memory from one test to
// the next, so tests that use it begin by choosing a preset.
class RenderImageSettings : public ::testing::Test {
protected:
    void SetUp() override { QSettings().remove(RenderProperties::SettingsGroup()); }
    void TearDown() override { QSettings().remove(RenderProperties::SettingsGroup()); }

    // A fresh QSettings sees values written through another instance in the same process at once,
    // so no sync is needed. An absent key gives an invalid QVariant whose toInt is 0; use isValid
    // where absence matters.
    static QVariant Stored(const char* key)
    {
        return QSettings().value(RenderProperties::SettingsGroup() + QLatin1Char('/') + QLatin1String(key));
    }

    RenderProperties& render = Library::GetInstance()->GetRenderProperties();
};

} // namespace

TEST_F(RenderImageSettings, ThePresetListEndsWithCustomAndEverySizeIsPortrait)
{
    const std::vector<ImageSizePreset>& presets = render.GetImagePresets();
    ASSERT_EQ(presets.size(), 13u);
    // The name puts the longer side first, but the entry itself is portrait, 480 wide and 640
    // high, as the 0.75 ratio in the factory defaults test shows.
    EXPECT_EQ(presets.front().name, "640 x 480");
    EXPECT_EQ(presets.back().name, "Custom");
    for (size_t i = 0; i < presets.size(); ++i) {
        // Index and position must agree, because the index is what gets stored and what the
        // setters use to find the entry again.
        EXPECT_EQ(presets[i].index, static_cast<int>(i));
        EXPECT_LE(presets[i].width, presets[i].height) << presets[i].name.toStdString();
    }
    // The position in this list is the unit number used throughout: 0 pixels, 1 inches, 2
    // millimetres, 3 centimetres. Reordering it would change the meaning of stored units.
    EXPECT_EQ(RenderProperties::GetImageUnitNames(), (QStringList{"Pixels", "Inches", "Milimeters", "Centimeters"}));
}

TEST_F(RenderImageSettings, SelectingALandscapePresetExchangesItsSidesAndStoresIt)
{
    // "Custom" holds 680 × 885 portrait; made landscape it shows 885 × 680.
    const int custom = PresetIndex(render, "Custom");
    render.SetImagePreset(custom);
    render.SetImageOrientation(1);
    render.ApplyImageSettings();
    EXPECT_EQ(render.GetImageWidth(), 885.0f);
    EXPECT_EQ(render.GetImageHeight(), 680.0f);
    EXPECT_EQ(render.GetImageOrientation(), 1);
    EXPECT_FALSE(render.IsFixedAspectRatio());
    EXPECT_TRUE(render.IsEditingImage());
    // The Library's flag must be down again once the settings are applied.
    EXPECT_FALSE(Library::GetInstance()->IsApplyingImageSettings());

    // SelectImagePreset both applies and stores. A4 comes back as 210 × 297 although the record
    // was landscape just before, so the earlier orientation does not carry over to a newly
    // selected preset.
    render.SelectImagePreset(PresetIndex(render, "A4"));
    EXPECT_EQ(render.GetImagePresetName(), "A4");
    EXPECT_EQ(Stored("ImageSettingPreset").toInt(), 6);
    EXPECT_EQ(Stored("imageWidth").toDouble(), 210.0);
    EXPECT_EQ(Stored("imageHeight").toDouble(), 297.0);
    EXPECT_EQ(Stored("unit").toInt(), 2);
    EXPECT_EQ(Stored("ppi").toInt(), 300);
    // A4 is measured in millimetres, so 300 pixels per inch become 300 / 25.4, about 11.81 pixels
    // per millimetre, and 210 mm come to about 2480.3 pixels.
    EXPECT_FLOAT_EQ(render.GetPixelsPerUnit(), 300.0f / 25.4f);
    EXPECT_NEAR(render.GetPixelSize().width(), 210.0 * 300.0 / 25.4, 1e-2);
}

TEST_F(RenderImageSettings, LeavingCustomAndComingBackRestoresTheCustomValues)
{
    const int custom = PresetIndex(render, "Custom");
    render.SelectImagePreset(custom);
    render.SetImageWidth(1000.0f);
    render.SetImageHeight(1500.0f);
    render.SetImageUnit(0);
    // B5 overwrites the current record, so the 1000 × 1500 expected below can only come from a
    // copy kept while "Custom" was being edited.
    render.SelectImagePreset(PresetIndex(render, "B5"));
    EXPECT_EQ(render.GetImageWidth(), 176.0f);
    render.SelectImagePreset(custom);
    EXPECT_EQ(render.GetImagePresetName(), "Custom");
    EXPECT_EQ(render.GetImageWidth(), 1000.0f);
    EXPECT_EQ(render.GetImageHeight(), 1500.0f);
    // A saved custom entry comes back as the list's "Custom" entry at the
    // next edit of the custom size.
    ImageSizePreset saved = render.GetImagePresets().back();
    // This changes a local copy; the list's own "Custom" entry shows 321 only after the save and
    // the height edit that follows.
    saved.width = 321.0f;
    render.SaveCustomImagePreset(saved);
    render.SetImageHeight(1600.0f);
    EXPECT_EQ(render.GetImagePresets().back().width, 321.0f);
    EXPECT_EQ(render.GetImageWidth(), 1000.0f); // the current record is not touched

    // A preset index outside the list changes nothing.
    render.SelectImagePreset(13);
    // The valid indices run from 0 to 12, so 13 and -1 test both ends just past the list.
    render.SetImagePreset(-1);
    EXPECT_EQ(render.GetImagePresetName(), "Custom");
}

TEST_F(RenderImageSettings, TheRatioLockMovesTheOtherSideAndTheOrientationFollowsTheLongerSide)
{
    render.SelectImagePreset(PresetIndex(render, "Custom"));
    render.SetImageWidth(200.0f);
    render.SetImageHeight(100.0f); // landscape now
    EXPECT_EQ(render.GetImageOrientation(), 1);
    EXPECT_EQ(Stored("imageOrientation").toInt(), 1);
    // Switching the lock on takes both ratios from the current sides: 200 / 100 = 2 for the width
    // and 100 / 200 = 0.5 for the height. Later edits use these numbers and do not measure the
    // sides again.
    render.SetFixedAspectRatio(true);
    EXPECT_FLOAT_EQ(render.GetWidthFromHeightRatio(), 2.0f);
    EXPECT_FLOAT_EQ(render.GetHeightFromWidthRatio(), 0.5f);
    EXPECT_EQ(Stored("fixedRatioForWidth").toDouble(), 2.0);

    // With the lock on, the width follows as 300 × 2 = 600, and both sides are stored, not just
    // the edited one.
    render.SetImageHeight(300.0f);
    EXPECT_EQ(render.GetImageWidth(), 600.0f);
    EXPECT_EQ(Stored("imageWidth").toDouble(), 600.0);
    EXPECT_EQ(Stored("imageHeight").toDouble(), 300.0);

    // Switching the lock off keeps the ratios; equal sides keep the
    // orientation.
    render.SetFixedAspectRatio(false);
    EXPECT_EQ(Stored("fixedAspectRatio").toBool(), false);
    EXPECT_FLOAT_EQ(render.GetWidthFromHeightRatio(), 2.0f);
    // The lock is off, so the height stays at 300. At 300 × 300 neither side is longer and
    // landscape remains; only the step down to 200 wide turns the record to portrait.
    render.SetImageWidth(300.0f);
    EXPECT_EQ(render.GetImageOrientation(), 1);
    render.SetImageWidth(200.0f);
    EXPECT_EQ(render.GetImageOrientation(), 0);
}

TEST_F(RenderImageSettings, ASideOfZeroOrNotANumberNeverSpoilsTheRatios)
{
    render.SelectImagePreset(PresetIndex(render, "Custom"));
    render.SetImageWidth(400.0f);
    render.SetImageHeight(800.0f);
    // Locking at 400 × 800 records a height ratio of 2. The lock is released straight away so that
    // the zero height below cannot pull the width to zero with it.
    render.SetFixedAspectRatio(true);
    render.SetFixedAspectRatio(false);
    render.SetImageHeight(0.0f);
    render.SetFixedAspectRatio(true); // no ratio of a zero side: the old ones stay
    EXPECT_FLOAT_EQ(render.GetHeightFromWidthRatio(), 2.0f);
    // The kept ratio is put to work: a width of 100 gives a height of 100 × 2 = 200.
    render.SetImageWidth(100.0f);
    EXPECT_EQ(render.GetImageHeight(), 200.0f);

    // The lock is still on, so an accepted NaN or infinity would be multiplied into the other side
    // as well. Both values are refused and the sides stay at 100 × 200.
    render.SetImageWidth(std::numeric_limits<float>::quiet_NaN());
    render.SetImageHeight(std::numeric_limits<float>::infinity());
    EXPECT_EQ(render.GetImageWidth(), 100.0f);
    EXPECT_EQ(render.GetImageHeight(), 200.0f);
}

TEST_F(RenderImageSettings, TheRenderViewTakesTheSizeInPixels)
{
    struct Case {
        int unit;
        int ppi;
        float width;
        float expected;
    };
    // With a resolution, the result is the side in inches times ppi: 254 mm is 10 inches, times
    // 300 gives 3000, and 10 cm at 254 ppi gives 10 / 2.54 × 254 = 1000.
    const Case cases[] = {
        {2, 300, 254.0f, 3000.0f}, // millimetres
        {1, 100, 2.0f, 200.0f}, // inches
        {3, 254, 10.0f, 1000.0f}, // centimetres
        {2, 0, 254.0f, 254.0f}, // no resolution: taken as pixels
        {0, 300, 640.0f, 640.0f}, // pixels
        {2, 300, 0.005f, 0.005f}, // too small a side: taken as pixels
    };
    render.SelectImagePreset(PresetIndex(render, "Custom"));
    // Nothing hands this frame to the render properties; constructing it is enough for their calls
    // to be recorded.
    RecordingMainFrame frame;
    for (const Case& c : cases) {
        render.SetImageUnit(c.unit);
        render.SetPpi(c.ppi);
        render.SetImageWidth(c.width);
        EXPECT_NEAR(render.ToRenderViewPixels(c.width), c.expected, 1e-3) << c.unit << " " << c.ppi;
    }
    // Clearing comes before the setters, so the single expected entry also shows that changing the
    // unit or a side does not resize the view; that takes UpdateRenderViewSize.
    frame.calls.clear();
    render.SetImageUnit(0);
    render.SetImageWidth(640.0f);
    render.SetImageHeight(480.0f);
    render.UpdateRenderViewSize();
    EXPECT_EQ(frame.calls, QStringList{QStringLiteral("SetRenderViewSize 640 480")});
}

TEST_F(RenderImageSettings, TheNextRunStartsWithTheStoredValues)
{
    render.SelectImagePreset(PresetIndex(render, "Custom"));
    render.SetImageWidth(500.0f);
    render.SetImageHeight(900.0f);
    render.SetFixedAspectRatio(true);
    render.SetImageUnit(3);
    render.SetPpi(150);
    render.SetTurntableDirection(1);
    render.SetVideoCodec(1);

    // A second record shares no memory with the first, so the values it shows must have travelled
    // through the settings. The height ratio of 1.8 is 900 / 500, taken when the lock was switched
    // on.
    RenderProperties next;
    next.LoadImageSettings();
    EXPECT_EQ(next.GetImagePresetName(), "Custom");
    EXPECT_EQ(next.GetImageWidth(), 500.0f);
    EXPECT_EQ(next.GetImageHeight(), 900.0f);
    EXPECT_TRUE(next.IsFixedAspectRatio());
    EXPECT_FLOAT_EQ(next.GetHeightFromWidthRatio(), 1.8f);
    EXPECT_EQ(next.GetImageUnit(), 3);
    EXPECT_EQ(next.GetPixelsPerInch(), 150);
    EXPECT_EQ(next.GetTurnDirection(), 1);
    EXPECT_EQ(next.GetVideoCodec(), 1);

    // Sides stored against their orientation are read back in agreement
    // with it; an index outside the list reads as the first preset.
    QSettings settings;
    settings.beginGroup(RenderProperties::SettingsGroup());
    settings.setValue(QStringLiteral("imageWidth"), 885.0);
    settings.setValue(QStringLiteral("imageHeight"), 680.0);
    // Orientation 0 is portrait and wins over the stored sides: 885 × 680 is exchanged to 680 ×
    // 885.
    settings.setValue(QStringLiteral("imageOrientation"), 0);
    next.LoadImageSettings();
    EXPECT_EQ(next.GetImageWidth(), 680.0f);
    EXPECT_EQ(next.GetImageHeight(), 885.0f);
    settings.setValue(QStringLiteral("unit"), 9); // no such unit: the preset's stays
    next.LoadImageSettings();
    EXPECT_EQ(next.GetImageUnit(), 0);
    settings.setValue(QStringLiteral("ImageSettingPreset"), 40);
    next.LoadImageSettings();
    EXPECT_EQ(next.GetImagePresetName(), "640 x 480");
}

TEST_F(RenderImageSettings, TheCameraRowsForwardToTheDocumentsImageSettings)
{
    Camera camera;
    Element& element = camera;
    // The element hook copies the preset without applying or storing it.
    element.SelectPreset(PresetIndex(render, "Letter"));
    EXPECT_EQ(render.GetImagePresetName(), "Letter");
    EXPECT_EQ(camera.GetImagePresetIndex(), 10);
    // The fixture emptied the group and nothing has stored since, so an invalid value proves that
    // the hook wrote nothing. SetImagePresetIndex below takes the storing path instead.
    EXPECT_FALSE(Stored("ImageSettingPreset").isValid());

    camera.SetImagePresetIndex(PresetIndex(render, "A3"));
    EXPECT_EQ(Stored("ImageSettingPreset").toInt(), 5);
    EXPECT_EQ(camera.GetImageWidth(), 297.0f);
    EXPECT_EQ(camera.GetImageUnit(), 2);
    // A3 is 297 × 420, so the lock holds 420 / 297; doubling the width to 594 doubles the height
    // to 840.
    camera.SetMaintainRatio(true);
    camera.SetImageWidth(594.0f);
    EXPECT_EQ(camera.GetImageHeight(), 840.0f);
    EXPECT_TRUE(camera.IsMaintainRatio());
    camera.SetImageOrientation(1);
    EXPECT_EQ(render.GetImageOrientation(), 1);
    EXPECT_EQ(Camera::GetImagePresetNames(), render.GetImagePresetNames());
    EXPECT_EQ(Camera::GetImageOrientationNames(), (QStringList{"Portrait", "Landscape"}));
}

TEST_F(RenderImageSettings, ThePresetListsHoldTheirEntriesAndStartAtCustom)
{
    RenderProperties fresh;
    // Building again gives the same lists, not longer ones.
    fresh.InitRenderQualityPresets();
    fresh.InitEnvironmentPresets();
    fresh.InitImageSizePresets();
    ASSERT_EQ(fresh.GetImagePresets().size(), 13u);
    ASSERT_EQ(fresh.GetRenderQualityPresets().size(), 4u);
    ASSERT_EQ(fresh.GetEnvironmentPresets().size(), 7u);
    EXPECT_EQ(fresh.GetRenderQualityNames(),
              (QStringList{"General Materials (Standard)", "General Materials (Advanced)", "Transparent Materials",
                           "Custom"}));
    EXPECT_EQ(fresh.GetEnvironmentNames(),
              (QStringList{"Preset 01", "Preset 02", "Preset 03", "Preset 04", "Preset 05", "Preset 06", "Custom"}));
    EXPECT_EQ(fresh.GetImagePresetName(), "Custom");
    // Twelve is the last position of the thirteen entries, where "Custom" stands. A new record
    // starts there, whereas loading from an empty store chooses the first entry.
    EXPECT_EQ(fresh.GetImageSizeIndex(), 12);
    EXPECT_EQ(fresh.GetRenderQualityName(), "Custom");
    EXPECT_EQ(fresh.GetScenePropertyName(), "Custom");
    EXPECT_EQ(fresh.GetEnvironmentImage(), QString());

    const RenderQualityPreset& advanced = fresh.GetRenderQualityPresets()[1];
    EXPECT_EQ(advanced.index, 1);
    EXPECT_EQ(advanced.quality, 100);
    EXPECT_EQ(advanced.environmentRays, 2);
    EXPECT_TRUE(advanced.environmentSample);
    EXPECT_EQ(advanced.secondaryIrradianceCache, 1);
    const RenderQualityPreset& transparent = fresh.GetRenderQualityPresets()[2];
    EXPECT_FALSE(transparent.garmentThickness);
    EXPECT_EQ(transparent.irradianceRays, 3);
    EXPECT_FALSE(transparent.irradianceCache);
    const RenderQualityPreset& custom = fresh.GetRenderQualityPresets()[3];
    EXPECT_EQ(custom.indirectBounces, 3);
    EXPECT_EQ(custom.reserved, 0);
    // The three intensities are the same in all seven entries, "Custom" included.
    for (const EnvironmentPreset& preset : fresh.GetEnvironmentPresets()) {
        EXPECT_EQ(preset.environmentIntensity, 120);
        EXPECT_EQ(preset.lightIntensity, 20);
        EXPECT_EQ(preset.groundLightIntensity, 10);
    }
    // Image file numbers start at 1 and list positions at 0, so position 2 holds ENV03 and
    // position 5, further down, ENV06.
    EXPECT_EQ(fresh.GetEnvironmentPresets()[2].environmentImage, "ENV03.hdr");
    // The copy setters take the entries now that the lists are filled.
    fresh.SetRenderQualityPreset(0);
    EXPECT_EQ(fresh.GetRenderQuality().quality, 50);
    EXPECT_TRUE(fresh.GetRenderQuality().garmentThickness);
    fresh.SetScenePropertyPreset(5);
    EXPECT_EQ(fresh.GetEnvironmentImage(), "ENV06.hdr");
}

TEST_F(RenderImageSettings, NothingStoredGivesTheFactoryDefaults)
{
    RenderProperties fresh;
    fresh.LoadRenderPreset();
    EXPECT_EQ(fresh.GetImagePresetName(), "640 x 480");
    EXPECT_FALSE(fresh.IsFixedAspectRatio());
    // The ratios are filled in from the 480 × 640 sides even though the lock is off.
    EXPECT_FLOAT_EQ(fresh.GetWidthFromHeightRatio(), 0.75f);
    EXPECT_FLOAT_EQ(fresh.GetHeightFromWidthRatio(), 640.0f / 480.0f);
    EXPECT_EQ(fresh.GetRenderQualityName(), "General Materials (Standard)");
    EXPECT_EQ(fresh.GetScenePropertyName(), "Preset 01");
    EXPECT_EQ(fresh.GetEnvironmentImage(), "ENV01.hdr");
    // With the group empty the background is opaque; a single stored key of any name reverses this
    // default, as the next test shows.
    EXPECT_FALSE(fresh.IsTransparentBackground());
    EXPECT_EQ(fresh.GetTurntableImageCountIndex(), 1);
    EXPECT_EQ(fresh.GetIndirectBounces(), 2);
    EXPECT_TRUE(fresh.IsAutoThread());
    EXPECT_EQ(fresh.GetRenderThreadCount(), 8);
}

TEST_F(RenderImageSettings, StoredRenderSettingsAreReadBeyondTheImage)
{
    QSettings settings;
    // The group stays open to the end of the test, so each setValue below lands among the render
    // settings.
    settings.beginGroup(RenderProperties::SettingsGroup());
    // Any key makes the group present: the background is then transparent
    // unless stored otherwise, and unknown preset indices choose the first.
    settings.setValue(QStringLiteral("renderQualityPreset3_0"), 9);
    settings.setValue(QStringLiteral("ScenePropertyPreset"), -1);
    RenderProperties fresh;
    fresh.LoadRenderPreset();
    EXPECT_TRUE(fresh.IsTransparentBackground());
    EXPECT_EQ(fresh.GetRenderQualityName(), "General Materials (Standard)");
    EXPECT_EQ(fresh.GetScenePropertyName(), "Preset 01");

    struct Turns {
        int index;
        float length;
    };
    settings.setValue(QStringLiteral("Duration"), 0.5);
    // Indices 1 and 4 multiply the stored duration by 8 and 64, giving 4 and 32, while 0 and 5
    // return the plain 0.5.
    for (const Turns& t : {Turns{0, 0.5f}, Turns{1, 4.0f}, Turns{4, 32.0f}, Turns{5, 0.5f}}) {
        settings.setValue(QStringLiteral("TurntableImageCount"), t.index);
        fresh.LoadRenderPreset();
        EXPECT_FLOAT_EQ(fresh.GetTurntableLength(), t.length) << t.index;
    }

    // "Custom" quality and scene read their own keys; a missing image name
    // is the first environment.
    settings.setValue(QStringLiteral("renderQualityPreset3_0"), 3);
    settings.setValue(QStringLiteral("quality"), 90);
    // The 4 stored here must arrive in irradianceRays, so the key has to be spelled exactly as the
    // loader reads it.
    settings.setValue(QStringLiteral("rradianceRays"), 4);
    settings.setValue(QStringLiteral("GarmentThickness"), false);
    settings.setValue(QStringLiteral("ScenePropertyPreset"), 6);
    settings.setValue(QStringLiteral("lightIntensity"), 33);
    settings.setValue(QStringLiteral("indirectBounce"), 5);
    // An explicit false overrides the transparent default that a non-empty group brings.
    settings.setValue(QStringLiteral("transparent"), false);
    settings.setValue(QStringLiteral("vignetteAmt"), 0.25);
    settings.setValue(QStringLiteral("ThreadCount"), QStringLiteral("many"));
    fresh.LoadRenderPreset();
    EXPECT_EQ(fresh.GetRenderQuality().quality, 90);
    EXPECT_EQ(fresh.GetRenderQuality().irradianceRays, 4);
    EXPECT_FALSE(fresh.GetRenderQuality().garmentThickness);
    // Within "Custom", a key that was not stored falls back to its own default: 0 here, and 120
    // for the environment intensity below.
    EXPECT_EQ(fresh.GetRenderQuality().indirectRays, 0);
    EXPECT_EQ(fresh.GetIndirectBounces(), 5);
    EXPECT_EQ(fresh.GetEnvironmentImage(), "ENV01.hdr");
    EXPECT_EQ(fresh.GetLightIntensity(), 33);
    EXPECT_EQ(fresh.GetEnvironmentIntensity(), 120);
    EXPECT_FALSE(fresh.IsTransparentBackground());
    EXPECT_FLOAT_EQ(fresh.GetVignetteAmount(), 0.25f);
    EXPECT_EQ(fresh.GetRenderThreadCount(), 8); // not a number: the default
}

TEST_F(RenderImageSettings, InitialisingHandsTheStoredSizeToTheRenderView)
{
    QSettings settings;
    settings.beginGroup(RenderProperties::SettingsGroup());
    // Only the index is stored; the sides, unit and resolution come from the list's A4 entry.
    settings.setValue(QStringLiteral("ImageSettingPreset"), 6); // A4 at 300 ppi
    RecordingMainFrame frame;
    // This drops anything recorded while the frame was set up, so the count of one below belongs
    // to the record's construction and InitialisePresets together.
    frame.calls.clear();
    RenderProperties fresh;
    fresh.InitialisePresets();
    EXPECT_EQ(fresh.GetImagePresetName(), "A4");
    EXPECT_FLOAT_EQ(fresh.GetPixelSize().width(), 210.0f * 300.0f / 25.4f);
    EXPECT_FLOAT_EQ(fresh.GetPixelSize().height(), 297.0f * 300.0f / 25.4f);
    ASSERT_EQ(frame.calls.size(), 1);
    // Only the start is compared, which leaves the fraction of 2480.3 and the height open to
    // however the frame prints them.
    EXPECT_TRUE(frame.calls[0].startsWith(QStringLiteral("SetRenderViewSize 2480")));
    EXPECT_EQ(fresh.GetReadyFlag(), 1);
    EXPECT_FALSE(Library::GetInstance()->IsRenderInitialising());
}
