// The start-up settings dialog: the first-run values, what every start reads
// into the run-time graphic options, and what OK stores.

#include <gtest/gtest.h>

#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

#include "Dialog/DialogGraphicOption.h"
#include "InitializeApplication.h"
#include "Source/Common/LanguageSetting.h"
#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "support/TestEnvironment.h"
#include "support/widgets/Screenshot.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

QVariant Stored(const QString& key)
{
    return QSettings().value(key);
}

QVariant StoredGraphic(const char* key)
{
    return Stored(QStringLiteral("Graphic Option/") + QLatin1String(key));
}

struct StartUpDialog {
    StartUpDialog() : dialog(qApp) { dialog.ReadSettings(); }

    template <typename T>
    T* Find(const char* name) const
    {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QCheckBox* Box(const char* name) const { return Find<QCheckBox>(name); }
    QComboBox* List(const char* name) const { return Find<QComboBox>(name); }
    void PressOk() const { Find<QPushButton>("okButton")->click(); }

    DialogGraphicOption dialog;
};

} // namespace

TEST(DialogGraphicOption, AFirstStartWritesTheDefaultsAndRunsWithThem)
{
    StartUpDialog start;
    EXPECT_EQ(StoredGraphic("registryVersion").toInt(), 1);
    for (const char* key : {"viewShadow", "useShader", "useVBOs", "useNormalBump"})
        EXPECT_TRUE(StoredGraphic(key).toBool()) << key;
    EXPECT_EQ(StoredGraphic("samples").toInt(), 4);
    EXPECT_FALSE(StoredGraphic("turnOffOption").isValid());
    EXPECT_FALSE(start.dialog.IsTurnedOff());

    EXPECT_TRUE(start.Box("m_settings_use_antialiasing")->isChecked());
    EXPECT_EQ(start.List("m_settings_antialiasing_combobox")->currentText(), QStringLiteral("x16"));
    const GraphicOption* option = GraphicOption::GetInstance();
    EXPECT_EQ(option->GetSamples(), 16);
    EXPECT_TRUE(option->GetViewShadow());
    EXPECT_TRUE(option->GetUseShader());
    EXPECT_TRUE(option->GetUseVBOs());
    EXPECT_TRUE(option->GetUseNormalBump());
    EXPECT_EQ(start.dialog.windowTitle(), QStringLiteral("SETTINGS"));
    EXPECT_EQ(start.List("m_settings_viewcontrol_combobox")->count(), 5);
    EXPECT_EQ(start.List("m_settings_language_combobox")->currentText(), QStringLiteral("English"));
    EXPECT_EQ(start.List("m_settings_units_combobox")->currentIndex(), 0);
    EXPECT_TRUE(start.Find<QCheckBox>("DialogOpenCheckBox")->isHidden());
}

TEST(DialogGraphicOption, PresentKeysKeepTheirValuesAndAnOffLevelOffersX4)
{
    // Stored level, then whether antialiasing shows checked and the entry.
    const std::tuple<int, bool, const char*> cases[] = {
        {0, false, "x4"}, {7, false, "x4"}, {-1, false, "x4"}, {1, true, "x2"}, {5, true, "x32"},
    };
    for (const auto& [level, checked, entry] : cases) {
        QSettings().remove(QStringLiteral("Graphic Option"));
        QSettings().setValue(QStringLiteral("Graphic Option/samples"), level);
        QSettings().setValue(QStringLiteral("Graphic Option/viewShadow"), false);
        StartUpDialog start;
        EXPECT_EQ(StoredGraphic("samples").toInt(), level);
        EXPECT_FALSE(StoredGraphic("viewShadow").toBool());
        EXPECT_TRUE(StoredGraphic("useVBOs").toBool());
        EXPECT_EQ(start.Box("m_settings_use_antialiasing")->isChecked(), checked) << level;
        EXPECT_EQ(start.List("m_settings_antialiasing_combobox")->isHidden(), !checked) << level;
        EXPECT_EQ(start.List("m_settings_antialiasing_combobox")->currentText(), QLatin1String(entry)) << level;
        EXPECT_EQ(GraphicOption::GetInstance()->GetSamples(), checked ? (2 << (level - 1)) : 0) << level;
        EXPECT_FALSE(GraphicOption::GetInstance()->GetViewShadow());
    }
}

TEST(DialogGraphicOption, OkStoresWhatTheDialogShowsAndStopsItShowingAgain)
{
    {
        StartUpDialog start;
        start.Box("m_settings_use_antialiasing")->click();
        EXPECT_TRUE(start.List("m_settings_antialiasing_combobox")->isHidden());
        // Without the shader the shadow cannot be chosen but keeps its mark.
        start.Box("UseShader")->click();
        EXPECT_FALSE(start.Box("ViewShadow")->isEnabled());
        EXPECT_TRUE(start.Box("ViewShadow")->isChecked());
        start.List("m_settings_units_combobox")->setCurrentIndex(2);
        start.List("m_settings_language_combobox")->setCurrentIndex(11);
        start.List("m_settings_viewcontrol_combobox")->setCurrentIndex(1);
        start.PressOk();
        EXPECT_EQ(start.dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(StoredGraphic("samples").toInt(), 0);
    EXPECT_FALSE(StoredGraphic("useShader").toBool());
    EXPECT_TRUE(StoredGraphic("viewShadow").toBool());
    EXPECT_TRUE(StoredGraphic("turnOffOption").toBool());
    EXPECT_EQ(GraphicOption::GetInstance()->GetSamples(), 0);
    EXPECT_FALSE(GraphicOption::GetInstance()->GetUseShader());
    EXPECT_EQ(Stored(QStringLiteral("preference/Etc/Unit")).toString(), QStringLiteral("in"));

    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/menu_Setting/menuLanguage/check"));
    EXPECT_EQ(settings.value(QStringLiteral("type")).toString(), QStringLiteral("Taiwan"));
    const QStringList keys{"actionChinese", "actionJapanese", "actionKorean",  "actionEnglish",
                           "actionSpanish", "actionFrench",   "actionItalian", "actionPortuguese_Brazil",
                           "actionRussian", "actionTurkish",  "actionArabic",  "actionTaiwan"};
    for (const QString& key : keys)
        EXPECT_EQ(settings.value(key).toInt(), key == QLatin1String("actionTaiwan") ? 2 : 0) << key.toStdString();
    settings.endGroup();
    EXPECT_EQ(ReadLanguageSetting(), kLanguageTaiwan);
    // Maya is the preferences' preset 2.
    EXPECT_EQ(Stored(AVPreset::SettingsGroup() + QStringLiteral("/AVPresetComboBox")).toInt(), 2);

    StartUpDialog next;
    EXPECT_TRUE(next.dialog.IsTurnedOff());
    EXPECT_EQ(next.List("m_settings_language_combobox")->currentText(), QStringLiteral("臺灣語"));
    EXPECT_EQ(next.List("m_settings_units_combobox")->currentIndex(), 2);
    // The preset list always offers the regular mouse.
    EXPECT_EQ(next.List("m_settings_viewcontrol_combobox")->currentIndex(), 0);
}

TEST(DialogGraphicOption, ClosingWithoutOkStoresNothingAndTheStoredChoicesShow)
{
    QSettings().setValue(QStringLiteral("preference/Etc/Unit"), QStringLiteral("cm"));
    QSettings().setValue(QStringLiteral("preference/menu_Setting/menuLanguage/check/actionRussian"), 2);
    {
        StartUpDialog start;
        EXPECT_EQ(start.List("m_settings_units_combobox")->currentIndex(), 1);
        EXPECT_EQ(start.List("m_settings_language_combobox")->currentText(), QStringLiteral("ру́сский"));
        start.List("m_settings_units_combobox")->setCurrentIndex(0);
        start.dialog.reject();
    }
    EXPECT_EQ(Stored(QStringLiteral("preference/Etc/Unit")).toString(), QStringLiteral("cm"));
    EXPECT_FALSE(StoredGraphic("turnOffOption").isValid());

    QSettings().setValue(QStringLiteral("preference/Etc/Unit"), QStringLiteral("yard"));
    StartUpDialog start;
    EXPECT_EQ(start.List("m_settings_units_combobox")->currentIndex(), 0);
}

TEST(DialogGraphicOption, TheGraphicSectionFoldsAndAStartUnderTestsNeverWaitsForIt)
{
    StartUpDialog start;
    // The section's frame keeps a name of its own: found through a box in it.
    QWidget* section = start.Box("UseVBOs")->parentWidget();
    auto* fold = start.Find<QToolButton>("graphicExpandButton");
    EXPECT_TRUE(section->isHidden());
    EXPECT_TRUE(KeepScreenshot(start.dialog, QStringLiteral("start-up-settings-folded.png")));
    fold->click();
    EXPECT_FALSE(section->isHidden());
    start.dialog.adjustSize();
    EXPECT_TRUE(KeepScreenshot(start.dialog, QStringLiteral("start-up-settings-unfolded.png")));
    fold->click();
    EXPECT_TRUE(section->isHidden());
    // The tests' recording presenter answers for nobody.
    EXPECT_FALSE(InitializeApplication::CanAskAtStart());
}
