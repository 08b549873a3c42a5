/*
 * Shows and stores the first-start settings: unit, language, view-control preset and rendering
 * switches. The constructor seeds absent rendering keys, ReadSettings fills the controls from
 * QSettings and pushes the switches into the GraphicOption singleton, and OK runs WriteSettings,
 * which stores the controls and pushes them again. The controls are the working state in between,
 * so ApplyToGraphicOption must run after they are filled. Antialiasing takes three forms: a list
 * position from 0, a stored level from 1 with 0 for off, and a sample count.
 */
#include "Dialog/DialogGraphicOption.h"

#include <array>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QToolButton>

#include "KqWidget/TitleBar.h"
#include "Source/Common/LanguageSetting.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/SceneGraph/ViewControlInput.h"

namespace Quilvane {

namespace {

const QString kGraphicGroup = QStringLiteral("Graphic Option");
const QString kLanguageGroup = QStringLiteral("preference/menu_Setting/menuLanguage/check");

// The type is stored as the chosen language, the key gets a flag of its own for each language, and
// the code is compared with what ReadLanguageSetting returns. A list position indexes the table
// directly, so a new language needs its entry at the same place in both.
struct LanguageEntry {
    const char* type;
    const char* key;
    int code;
};

// In the order of the language list.
constexpr std::array<LanguageEntry, 12> kLanguages{{
    {"Chinese", "actionChinese", kLanguageChinese},
    {"Japanese", "actionJapanese", kLanguageJapanese},
    {"Korean", "actionKorean", kLanguageKorean},
    {"English", "actionEnglish", kLanguageEnglish},
    {"Spanish", "actionSpanish", kLanguageSpanish},
    {"French", "actionFrench", kLanguageFrench},
    {"Italian", "actionItalian", kLanguageItalian},
    {"Portuguese(Brazil)", "actionPortuguese_Brazil", kLanguagePortugueseBrazil},
    {"Russian", "actionRussian", kLanguageRussian},
    {"Turkish", "actionTurkish", kLanguageTurkish},
    {"Arabic", "actionArabic", kLanguageArabic},
    {"Taiwan", "actionTaiwan", kLanguageTaiwan},
}};

// The unit list's positions as the store spells them.
const std::array<QString, 3> kUnits{QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("in")};

// List position 0 to 4 of the sample list.
int SampleCount(int position)
{
    // Doubles with each step: position 0 gives 2, position 1 gives 4 and position 4 gives 32. The
    // position must not be negative, as a negative shift is undefined.
    return 2 << position;
}

} // namespace

DialogGraphicOption::DialogGraphicOption(QApplication* application, QWidget* parent)
    : KqDialog(DialogContext{}, parent)
    , application(application)
{
    setupUi(this);
    setWindowTitle(tr("SETTINGS"));
    BuildFrame(windowTitle());
    // The position plus 1 is the preset number WriteSettings uses, so reordering these entries
    // would select other presets.
    m_settings_viewcontrol_combobox->addItems(
        {tr("Regular Mouse"), tr("Maya"), tr("3ds Max"), tr("Style CAD"), tr("Tablet")});
    m_settings_antialiasing_combobox->setFixedWidth(ScaleInt(105));
    // Creates graphicExpandButton, which UpdateExpandButtonIcon below dereferences.
    BuildExpandHeader();
    // The frame starts hidden to agree with expanded, which starts as false.
    m_graphicOptionFrame->hide();
    UpdateExpandButtonIcon();
    // Nothing reads it: OK alone stops the dialog from showing again.
    DialogOpenCheckBox->hide();
    ApplyStyleSheets();

    connect(UseShader, &QCheckBox::clicked, this, &DialogGraphicOption::OnUseShader);
    // accept() closes the dialog but leaves the controls alive, so WriteSettings can still read
    // them.
    connect(okButton, &QPushButton::clicked, this, [this] {
        accept();
        WriteSettings();
    });
    connect(m_settings_use_antialiasing, &QCheckBox::clicked, this,
            &DialogGraphicOption::OnAntialiasingComboBoxClicked);
    InstallFilterOnChildFrames();
    // Runs before the caller can reach ReadSettings, whose own fallbacks are false and 0. With the
    // keys seeded, a first start gets shader, shadow and antialiasing switched on instead.
    WriteDefaultSettings();
}

DialogGraphicOption::~DialogGraphicOption() = default;

void DialogGraphicOption::BuildExpandHeader()
{
    auto* lineLabel = new QLabel(m_frameExpandButton);
    lineLabel->setFixedHeight(2);
    lineLabel->setStyleSheet(
        QStringLiteral("QLabel {border: none; border-image: url(:Quilvanix/Resources/Common/ui_line.svg); "
                       "background-repeat: repeat-x; background-position: top left;}"));
    m_frameExpandButton->layout()->addWidget(lineLabel);

    auto* headerFrame = new QFrame(m_frameExpandButton);
    headerFrame->setObjectName(QStringLiteral("ImgLineFrame"));
    headerFrame->setFixedHeight(ScaleInt(42));
    auto* headerLayout = new QHBoxLayout(headerFrame);
    headerLayout->setContentsMargins(0, ScaleInt(10), 0, ScaleInt(10));
    headerLayout->addWidget(new QLabel(tr("Graphic Options"), headerFrame));
    headerLayout->addStretch();
    graphicExpandButton = new QToolButton(headerFrame);
    graphicExpandButton->setObjectName(QStringLiteral("graphicExpandButton"));
    graphicExpandButton->setFixedSize(ScaleInt(21), ScaleInt(22));
    graphicExpandButton->setAutoRaise(true);
    headerLayout->addWidget(graphicExpandButton);
    m_frameExpandButton->layout()->addWidget(headerFrame);
    connect(graphicExpandButton, &QToolButton::clicked, this, &DialogGraphicOption::OnGraphicOptionExpandButtonClicked);
}

void DialogGraphicOption::UpdateExpandButtonIcon()
{
    // The picture offers the next step, not the state: an expanded frame shows
    // pop_btn_img_login_close_none.svg, a folded one pop_btn_img_login_open_none.svg.
    const QString fold = expanded ? QStringLiteral("close") : QStringLiteral("open");
    const QString path = QStringLiteral(":Quilvanix/Resources/Popup/pop_btn_img_login_%1_%2.svg");
    QIcon icon;
    icon.addFile(path.arg(fold, QStringLiteral("none")), QSize(), QIcon::Normal);
    icon.addFile(path.arg(fold, QStringLiteral("over")), QSize(), QIcon::Active);
    icon.addFile(path.arg(fold, QStringLiteral("over")), QSize(), QIcon::Selected);
    graphicExpandButton->setIcon(icon);
    graphicExpandButton->setAutoRaise(true);
}

void DialogGraphicOption::ApplyStyleSheets()
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    // The inner arg builds the size first, so a base size of 12 gives font: 12px.
    const QString sheet = QStringLiteral("QLabel, QComboBox {font: %1; color: %2;}")
                              .arg(QStringLiteral("%1px").arg(theme->baseFontSize), theme->fontTitleNormalColor);
    for (QLabel* title : {m_titleUnitsLabel, m_titleLanguageLabel, m_titleViewControlLabel}) {
        title->setFixedWidth(ScaleInt(120));
        title->setContentsMargins(ScaleInt(10), 0, ScaleInt(20), 0);
    }
    for (QComboBox* list : {m_settings_units_combobox, m_settings_language_combobox, m_settings_viewcontrol_combobox})
        SetScaledStyleSheet(list, sheet);
    okButton->setIcon(QIcon(QStringLiteral(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_ok_none.svg")));
    okButton->setIconSize(QSize(ScaleInt(20), ScaleInt(20)));
}

void DialogGraphicOption::WriteDefaultSettings()
{
    QSettings settings;
    settings.beginGroup(kGraphicGroup);
    const auto writeMissing = [&settings](const QString& key, const QVariant& value) {
        // A key that is present is left alone, whatever its value, so a switch the user turned off
        // stays off at later starts. turnOffOption is not seeded, and ReadSettings takes its
        // absence as false.
        if (!settings.contains(key))
            settings.setValue(key, value);
    };
    writeMissing(QStringLiteral("registryVersion"), 1);
    writeMissing(QStringLiteral("viewShadow"), true);
    writeMissing(QStringLiteral("useShader"), true);
    writeMissing(QStringLiteral("useVBOs"), true);
    // A level, not a count: 4 selects list position 3, which SampleCount turns into 16 samples.
    writeMissing(QStringLiteral("samples"), 4);
    writeMissing(QStringLiteral("useNormalBump"), true);
}

void DialogGraphicOption::ReadSettings()
{
    QSettings settings;
    settings.beginGroup(kGraphicGroup);
    const bool viewShadow = settings.value(QStringLiteral("viewShadow"), false).toBool();
    const bool useShader = settings.value(QStringLiteral("useShader"), false).toBool();
    const bool useVBOs = settings.value(QStringLiteral("useVBOs"), false).toBool();
    turnOffOption = settings.value(QStringLiteral("turnOffOption"), false).toBool();
    const int level = settings.value(QStringLiteral("samples"), 0).toInt();
    const bool useNormalBump = settings.value(QStringLiteral("useNormalBump"), false).toBool();
    // Closed here because the unit key below is addressed from the root, not inside the graphic
    // group.
    settings.endGroup();

    // Levels 1 to 5 map to positions 0 to 4; 0 or a value outside that range counts as off.
    if (level >= 1 && level <= 5) {
        m_settings_use_antialiasing->setChecked(true);
        m_settings_antialiasing_combobox->setVisible(true);
        m_settings_antialiasing_combobox->setCurrentIndex(level - 1);
    } else {
        // The entry offered when the user turns antialiasing on.
        m_settings_use_antialiasing->setChecked(false);
        m_settings_antialiasing_combobox->setVisible(false);
        m_settings_antialiasing_combobox->setCurrentIndex(1);
    }
    ViewShadow->setChecked(viewShadow);
    UseShader->setChecked(useShader);
    UseVBOs->setChecked(useVBOs);
    m_settings_use_normal_map->setChecked(useNormalBump);
    // Called by hand, since setChecked does not emit clicked and the shadow box would keep its old
    // enabled state.
    OnUseShader();
    ApplyToGraphicOption();
    // Set apart because ApplyToGraphicOption does not cover the normal map switch.
    GraphicOption::GetInstance()->SetUseNormalBump(useNormalBump);

    const QString unit = settings.value(QStringLiteral("preference/Etc/Unit")).toString();
    // An absent or unknown unit stays at position 0, millimetres.
    int unitPosition = 0;
    for (int position = 0; position < static_cast<int>(kUnits.size()); ++position)
        if (unit == kUnits[position])
            unitPosition = position;
    m_settings_units_combobox->setCurrentIndex(unitPosition);

    const int code = ReadLanguageSetting();
    // A code that is not in the table leaves the list where it stands.
    for (int position = 0; position < static_cast<int>(kLanguages.size()); ++position)
        if (kLanguages[position].code == code)
            m_settings_language_combobox->setCurrentIndex(position);
    // The preset is offered from "Regular Mouse" at every showing.
    m_settings_viewcontrol_combobox->setCurrentIndex(0);
}

void DialogGraphicOption::ApplyToGraphicOption()
{
    GraphicOption* option = GraphicOption::GetInstance();
    option->SetViewShadow(ViewShadow->isChecked());
    option->SetUseShader(UseShader->isChecked());
    option->SetUseVBOs(UseVBOs->isChecked());
    // Off is passed as 0 samples, whatever position the hidden list still holds.
    option->SetSamples(
        m_settings_use_antialiasing->isChecked() ? SampleCount(m_settings_antialiasing_combobox->currentIndex()) : 0);
}

void DialogGraphicOption::WriteSettings()
{
    QSettings settings;
    settings.beginGroup(kGraphicGroup);
    settings.setValue(QStringLiteral("registryVersion"), 1);
    settings.setValue(QStringLiteral("viewShadow"), ViewShadow->isChecked());
    settings.setValue(QStringLiteral("useShader"), UseShader->isChecked());
    settings.setValue(QStringLiteral("useVBOs"), UseVBOs->isChecked());
    settings.setValue(QStringLiteral("useNormalBump"), m_settings_use_normal_map->isChecked());
    GraphicOption::GetInstance()->SetUseNormalBump(m_settings_use_normal_map->isChecked());
    // The inverse of ReadSettings: position 3 is stored as 4, and 0 means off.
    settings.setValue(QStringLiteral("samples"), m_settings_use_antialiasing->isChecked()
                                                     ? m_settings_antialiasing_combobox->currentIndex() + 1
                                                     : 0);
    // The member turnOffOption stays as ReadSettings left it, so IsTurnedOff changes with the next
    // reading.
    settings.setValue(QStringLiteral("turnOffOption"), true);
    settings.endGroup();
    ApplyToGraphicOption();

    const int unitPosition = qBound(0, m_settings_units_combobox->currentIndex(), 2);
    settings.setValue(QStringLiteral("preference/Etc/Unit"), kUnits[unitPosition]);

    const int language = m_settings_language_combobox->currentIndex();
    // With no language selected, the stored one is left untouched.
    if (language >= 0 && language < static_cast<int>(kLanguages.size())) {
        settings.beginGroup(kLanguageGroup);
        settings.setValue(QStringLiteral("type"), QLatin1String(kLanguages[language].type));
        // Picking English, position 3, writes 2 under actionEnglish and 0 under the other eleven
        // keys, so a language chosen earlier loses its flag.
        for (int position = 0; position < static_cast<int>(kLanguages.size()); ++position)
            settings.setValue(QLatin1String(kLanguages[position].key), position == language ? 2 : 0);
        settings.endGroup();
    }

    const int preset = m_settings_viewcontrol_combobox->currentIndex() + 1;
    settings.beginGroup(QStringLiteral("preference/View Control"));
    // The preferences number their presets from 1; 0 is the user's own.
    if (WriteViewControlPreset(settings, preset))
        settings.setValue(QStringLiteral("3D ViewControl/AVPresetComboBox"), preset);
    settings.endGroup();
    // Writes the values to permanent storage now instead of at a later moment of Qt's choosing.
    settings.sync();
}

void DialogGraphicOption::OnUseShader()
{
    // Availability follows the shader, but the tick is kept and is still stored and applied while
    // the box is disabled.
    ViewShadow->setEnabled(UseShader->isChecked());
}

void DialogGraphicOption::OnGraphicOptionExpandButtonClicked()
{
    expanded = !expanded;
    m_graphicOptionFrame->setVisible(expanded);
    UpdateExpandButtonIcon();
    update();
}

void DialogGraphicOption::OnAntialiasingComboBoxClicked()
{
    m_settings_antialiasing_combobox->setVisible(m_settings_use_antialiasing->isChecked());
    update();
}

} // namespace Quilvane
