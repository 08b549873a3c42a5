// The cloth and avatar display states: their defaults, the settings they are
// read from and written to, and the Library that reads them when it is made
// and writes them when it is cleared.
#include <gtest/gtest.h>

#include <QSettings>
#include <QVariant>

#include "Source/Ingredient/Avatar/AvatarDisplayState.h"
#include "Source/Ingredient/Avatar/AvatarManagerBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;

namespace {

const QString kCloth = QStringLiteral("Status/Cloth Display State/");
const QString kAvatar = QStringLiteral("Status/Avatar Display State/");

// Each test starts from a settings store without the display states (the
// Library of the previous test wrote them when it was cleared).
class DisplayStateSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        Library::DestroyInstance();
        QSettings().remove(QStringLiteral("Status"));
    }
    static void Store(const QString& key, const QVariant& value) { QSettings().setValue(key, value); }
    static QVariant Stored(const QString& key) { return QSettings().value(key); }
};

class RecordingAvatarManager : public AvatarManagerBase {
public:
    bool IsShowArrangementPoint() const override { return false; }
    void SetShowArrangementPoint(bool) override {}
    void RefreshSkinning() override {}
    void SaveDisplayState() override { ++saves; }
    int saves = 0;
};

} // namespace

TEST_F(DisplayStateSettings, AnEmptyStoreKeepsEveryDefault)
{
    ClothControllerDisplayState cloth;
    cloth.Load();
    EXPECT_EQ(cloth.GetClothRenderMode(), 1);
    EXPECT_EQ(cloth.GetDisplayMode(), 1);
    EXPECT_EQ(cloth.GetFitMapMode(), -1);
    EXPECT_TRUE(cloth.ShowUserSpecifiedConstraint);
    EXPECT_FALSE(cloth.ShowConstraint);
    EXPECT_EQ(cloth.BastingOpacity, 0.4f);
    EXPECT_EQ(cloth.StyleLineColor[3], 1.0f);
    EXPECT_EQ(cloth.StyleLineWidth, 1.0f);

    AvatarDisplayState avatar;
    avatar.LoadSettings();
    EXPECT_TRUE(avatar.ShowAvatarTape);
    EXPECT_FALSE(avatar.ShowMeasure || avatar.ShowJoint || avatar.ShowArrangementPoint || avatar.ShowArrangementVolume);
    EXPECT_EQ(avatar.DisplayMode, 1);
}

TEST_F(DisplayStateSettings, SavedStatesLoadBack)
{
    ClothControllerDisplayState cloth;
    cloth.ShowUserSpecifiedConstraint = false;
    cloth.ShowEdgeCollision = true;
    cloth.ShowPuckering = false;
    cloth.ShowCutLine3DAvatar = false;
    cloth.ShowBasePolyline = false;
    cloth.BastingOpacity = 0.75f;
    cloth.ShowStyleLineSilhouette = true;
    cloth.StyleLineColor[0] = 0.25f;
    cloth.StyleLineColor[3] = 0.5f;
    cloth.StyleLineWidth = 3.0f;
    cloth.ShowGarmentMeasure = false;
    cloth.SetDisplayMode(3);
    // A tool's render mode for the fit map is not what is saved.
    cloth.SetRenderMode(2);
    cloth.Save();
    EXPECT_EQ(Stored(kCloth + "DisplayMode").toInt(), 3);

    ClothControllerDisplayState loaded;
    loaded.Load();
    EXPECT_FALSE(loaded.ShowUserSpecifiedConstraint);
    EXPECT_TRUE(loaded.ShowEdgeCollision);
    EXPECT_FALSE(loaded.ShowPuckering);
    EXPECT_FALSE(loaded.ShowCutLine3DAvatar);
    EXPECT_TRUE(loaded.ShowCutLine3DPattern);
    EXPECT_FALSE(loaded.ShowBasePolyline);
    EXPECT_EQ(loaded.BastingOpacity, 0.75f);
    EXPECT_TRUE(loaded.ShowStyleLineSilhouette);
    EXPECT_EQ(loaded.StyleLineColor[0], 0.25f);
    EXPECT_EQ(loaded.StyleLineColor[3], 0.5f);
    EXPECT_EQ(loaded.StyleLineWidth, 3.0f);
    EXPECT_FALSE(loaded.ShowGarmentMeasure);
    EXPECT_EQ(loaded.GetDisplayMode(), 3);
    EXPECT_EQ(loaded.GetClothRenderMode(), 3);

    AvatarDisplayState avatar;
    avatar.ShowJoint = true;
    avatar.ShowAvatarTape = false;
    avatar.ShowArrangementVolume = true;
    avatar.DisplayMode = 4;
    avatar.SaveSettings();
    AvatarDisplayState avatarLoaded;
    avatarLoaded.LoadSettings();
    EXPECT_TRUE(avatarLoaded.ShowJoint);
    EXPECT_FALSE(avatarLoaded.ShowAvatarTape);
    EXPECT_TRUE(avatarLoaded.ShowArrangementVolume);
    EXPECT_FALSE(avatarLoaded.ShowMeasure);
    EXPECT_EQ(avatarLoaded.DisplayMode, 4);
}

TEST_F(DisplayStateSettings, StoredValuesThatAreNotNumbersFallBack)
{
    Store(kCloth + "BastingOpacity", "dense");
    Store(kCloth + "StyleLineWidth", "nan");
    Store(kCloth + "StyleLineColor_R", "inf");
    Store(kCloth + "StyleLineColor_A", "opaque");
    Store(kCloth + "DisplayMode", 9);
    ClothControllerDisplayState cloth;
    cloth.BastingOpacity = 0.9f;
    cloth.StyleLineWidth = 5.0f;
    cloth.StyleLineColor[0] = 0.5f;
    cloth.StyleLineColor[3] = 0.2f;
    cloth.Load();
    EXPECT_EQ(cloth.BastingOpacity, 0.4f);
    EXPECT_EQ(cloth.StyleLineWidth, 1.0f);
    EXPECT_EQ(cloth.StyleLineColor[0], 0.0f);
    EXPECT_EQ(cloth.StyleLineColor[3], 1.0f);
    EXPECT_EQ(cloth.GetDisplayMode(), 1);
    EXPECT_EQ(cloth.GetClothRenderMode(), 1);
    // An alpha that is not a number keeps the opaque default, not 0.
    Store(kCloth + "StyleLineColor_A", "nan");
    cloth.StyleLineColor[3] = 0.2f;
    cloth.Load();
    EXPECT_EQ(cloth.StyleLineColor[3], 1.0f);

    // Only what is stored changes.
    Store(kAvatar + "DisplayMode", 2);
    AvatarDisplayState avatar;
    avatar.ShowMeasure = true;
    avatar.LoadSettings();
    EXPECT_EQ(avatar.DisplayMode, 2);
    EXPECT_TRUE(avatar.ShowMeasure);
    EXPECT_TRUE(avatar.ShowAvatarTape);
    Store(kAvatar + "DisplayMode", "lines");
    avatar.LoadSettings();
    EXPECT_EQ(avatar.DisplayMode, 2);
}

TEST_F(DisplayStateSettings, CopiesAndTheFitMapToggle)
{
    ClothControllerDisplayState source;
    source.ShowPuckering = false;
    source.ShowCutLine3DPattern = false;
    source.ShowCutLine3DAvatar = false;
    source.ShowMemo = true;
    source.SetRenderMode(2);
    source.ToggleFitMapMode(1);
    ClothControllerDisplayState target;
    target.CopyFrom(source);
    EXPECT_TRUE(target.ShowPuckering);
    EXPECT_TRUE(target.ShowCutLine3DPattern);
    EXPECT_TRUE(target.ShowCutLine3DAvatar);
    EXPECT_TRUE(target.ShowMemo);
    EXPECT_EQ(target.GetClothRenderMode(), 2);
    EXPECT_EQ(target.GetFitMapMode(), 1);

    target.ToggleFitMapMode(1);
    EXPECT_EQ(target.GetFitMapMode(), -1);
    target.ToggleFitMapMode(2);
    EXPECT_EQ(target.GetFitMapMode(), 2);
    target.ToggleFitMapMode(1);
    EXPECT_EQ(target.GetFitMapMode(), 1);
}

TEST_F(DisplayStateSettings, TheLibraryReadsTheStatesWhenMadeAndWritesThemWhenCleared)
{
    Store(kCloth + "ShowMemo", true);
    Store(kCloth + "DisplayMode", 0);
    Store(kAvatar + "ShowJoint", true);
    Library* library = Library::GetInstance();
    EXPECT_TRUE(library->GetClothDisplayState().ShowMemo);
    EXPECT_EQ(library->GetClothDisplayState().GetClothRenderMode(), 0);
    EXPECT_TRUE(library->GetAvatarDisplayState().ShowJoint);

    library->GetClothDisplayState().ShowSeamLine = false;
    library->GetClothDisplayState().SetDisplayMode(4);
    library->GetAvatarDisplayState().DisplayMode = 2;
    QSettings().remove(QStringLiteral("Status"));
    Library::DestroyInstance();

    EXPECT_EQ(Stored(kCloth + "ShowSeamLine").toBool(), false);
    EXPECT_EQ(Stored(kCloth + "ShowMemo").toBool(), true);
    EXPECT_EQ(Stored(kCloth + "DisplayMode").toInt(), 4);
    EXPECT_EQ(Stored(kCloth + "BastingOpacity").toFloat(), 0.4f);
    EXPECT_EQ(Stored(kAvatar + "ShowJoint").toBool(), true);
    EXPECT_EQ(Stored(kAvatar + "DisplayMode").toInt(), 2);
    QSettings settings;
    settings.beginGroup(QStringLiteral("Status/Cloth Display State"));
    EXPECT_EQ(settings.childKeys().size(), 31);
}

TEST_F(DisplayStateSettings, AnInstalledAvatarManagerWritesItsOwnState)
{
    RecordingAvatarManager avatar;
    Library* library = Library::GetInstance();
    library->SetAvatar(&avatar);
    library->GetAvatarDisplayState().DisplayMode = 4;
    Library::DestroyInstance();
    EXPECT_EQ(avatar.saves, 1);
    EXPECT_FALSE(QSettings().contains(kAvatar + "DisplayMode"));
    EXPECT_TRUE(QSettings().contains(kCloth + "DisplayMode"));
}
