#include "Dialog/DialogAddFile.h"
#include "Dialog/TranslationUnits.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QSettings>

#include "KqWidget/TitleBar.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/LengthUnit.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "ui_DialogAddFile.h"

namespace Quilvane {

namespace {

constexpr char kSource[] = "Dialog/DialogAddFile";

// Load-type button ids.
constexpr int kIdAdd = 0;
constexpr int kIdOpen = 1;
constexpr int kIdMorph = 2;

constexpr unsigned int kDefaultUnitIndex = 3;
constexpr int kDialogButtonKind = 6;

QString UnitText(unsigned int index)
{
    return TranslationUnitText(static_cast<int>(index));
}

QIcon IconAt1000(const char* path)
{
    QIcon icon;
    icon.addFile(QString::fromLatin1(path), QSize(1000, 1000), QIcon::Normal, QIcon::Off);
    return icon;
}

QString SectionSheet(const char* name)
{
    const ColorAndStyleSheet* colours = ColorAndStyleSheet::GetInstance();
    return QStringLiteral("QWidget#%1 {background: %2; border: 1px solid; border-color: %3; "
                          "border-bottom-color: %4; border-right-color: %4;}")
        .arg(QString::fromLatin1(name), colours->bgPopup3DepthColor, colours->borderTopPopupColor,
             colours->borderBottomPopupColor);
}

// The dialog's choices are a group of the program's settings store, one
// subgroup per file kind.
QString StoreGroup(int fileKind)
{
    return QStringLiteral("Dialog/") + DialogAddFile::GetSettingsGroup(fileKind);
}

} // namespace

DialogAddFile::DialogAddFile(QWidget* parent, int fileKind, const bool& loadGarment, const bool& loadAvatar, bool add)
    : KqDialog(parent)
    , ui(std::make_unique<Ui_DialogAddFile>())
    , m_FileKind(fileKind)
    , m_LoadGarment(loadGarment)
    , m_LoadAvatar(loadAvatar)
    , m_AddDefault(add)
{
    const bool knownKind = fileKind >= kProject && fileKind <= kAvatar;
    kqAssert(knownKind, kSource, __LINE__);
    // A caller's mistake must not index past the tables below.
    if (!knownKind)
        m_FileKind = kProject;
    SetUp();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ReadSettings();
    adjustSize();

    ui->pushButtonReset->setIcon(IconAt1000(":/Quilvanix/Resources/Popup/pop_txtbtn2_icon_refresh_over.svg"));
    ui->pushButtonOK->setIcon(IconAt1000(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_ok_none.svg"));
    ui->pushButtonCancel->setIcon(IconAt1000(":/Quilvanix/Resources/Popup/pop_txtbtn1_icon_cancel_none.svg"));
    for (QPushButton* button : {ui->pushButtonReset, ui->pushButtonOK, ui->pushButtonCancel})
        SetScaledIconSize(button, kDialogButtonKind, QSize(20, 20));
}

DialogAddFile::~DialogAddFile() = default;

QString DialogAddFile::GetSettingsGroup(int fileKind)
{
    switch (fileKind) {
    case kGarment: return QStringLiteral("Add Garment");
    case kAvatar: return QStringLiteral("Add Avatar");
    default: return QStringLiteral("Add Project");
    }
}

int DialogAddFile::UnitIndexToUnitCode(int unitIndex)
{
    return TranslationUnitCode(unitIndex);
}

void DialogAddFile::SetUp()
{
    ui->setupUi(this);

    static const char* const kAddTitles[] = {"Add Project", "Add Garment", "Add Avatar"};
    static const char* const kOpenTitles[] = {"Open Project", "Open Garment", "Open Avatar"};
    const char* title = m_AddDefault ? kAddTitles[m_FileKind] : kOpenTitles[m_FileKind];
    if (layout() == nullptr)
        new QGridLayout(this);
    m_TitleBar = new TitleBar(this, QCoreApplication::translate("QObject", title), 0, true, false, false);
    layout()->setMenuBar(m_TitleBar);
    SetTitleBar(m_TitleBar);

    ui->widgetLoadTypeData->setStyleSheet(SectionSheet("widgetLoadTypeData"));
    UpdateSectionIcon(ui->toolButtonLoadTypeList);

    if (m_FileKind == kProject) {
        ui->widgetObjectData->setStyleSheet(SectionSheet("widgetObjectData"));
        UpdateSectionIcon(ui->toolButtonObjectList);
        connect(ui->toolButtonObjectList, &QToolButton::clicked, this, &DialogAddFile::OnClickedListButton);
        // A part the project does not hold cannot be chosen.
        ui->checkBoxGarment->setChecked(m_LoadGarment);
        ui->checkBoxGarment->setEnabled(m_LoadGarment);
        ui->checkBoxAvatar->setChecked(m_LoadAvatar);
        ui->checkBoxAvatar->setEnabled(m_LoadAvatar);
        connect(ui->checkBoxGarment, &QCheckBox::clicked, this, &DialogAddFile::OnClickedCheckBox);
        connect(ui->checkBoxAvatar, &QCheckBox::clicked, this, &DialogAddFile::OnClickedCheckBox);
    } else {
        ui->widgetObject->hide();
    }

    m_LoadTypeGroup = new QButtonGroup(this);
    m_LoadTypeGroup->setExclusive(true);
    m_LoadTypeGroup->addButton(ui->radioLoadTypeAdd, kIdAdd);
    m_LoadTypeGroup->addButton(ui->radioLoadTypeOpen, kIdOpen);
    m_LoadTypeGroup->addButton(ui->radioLoadTypeMorph, kIdMorph);

    ui->widget_ui_Option4->setVisible(m_FileKind == kAvatar);
    ui->widget_FrameCount->setVisible(ui->radioLoadTypeMorph->isChecked());
    (m_AddDefault ? ui->radioLoadTypeAdd : ui->radioLoadTypeOpen)->setChecked(true);
    ui->widgetTranslationData->setEnabled(ui->radioLoadTypeAdd->isChecked());
    ui->widget_FrameCount->setVisible(ui->radioLoadTypeMorph->isChecked());

    connect(ui->toolButtonLoadTypeList, &QToolButton::clicked, this, &DialogAddFile::OnClickedListButton);
    for (QRadioButton* radio : {ui->radioLoadTypeAdd, ui->radioLoadTypeOpen, ui->radioLoadTypeMorph})
        connect(radio, &QRadioButton::clicked, this, &DialogAddFile::OnClickedLoadType);

    ui->widgetTranslationData->setStyleSheet(SectionSheet("widgetTranslationData"));
    UpdateSectionIcon(ui->toolButtonTranslationList);
    connect(ui->toolButtonTranslationList, &QToolButton::clicked, this, &DialogAddFile::OnClickedListButton);
    connect(ui->comboBoxUnit, &QComboBox::currentIndexChanged, this, &DialogAddFile::OnChangedUnitComboBox);

    for (QDoubleSpinBox* spin : {ui->doubleSpinBoxX, ui->doubleSpinBoxY, ui->doubleSpinBoxZ}) {
        spin->installEventFilter(this);
        if (auto* field = spin->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit")))
            field->installEventFilter(this);
    }

    connect(ui->pushButtonReset, &QPushButton::clicked, this, &DialogAddFile::OnClickedResetButton);
    connect(ui->pushButtonOK, &QPushButton::clicked, this, &DialogAddFile::OnClickedOKButton);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
}

void DialogAddFile::ReadSettings()
{
    QSettings settings;
    settings.beginGroup(StoreGroup(m_FileKind));
    if (m_FileKind == kProject) {
        if (m_AddDefault) {
            if (ui->checkBoxGarment->isEnabled())
                ui->checkBoxGarment->setChecked(settings.value(QStringLiteral("Add Garment"), true).toBool());
            if (ui->checkBoxAvatar->isEnabled())
                ui->checkBoxAvatar->setChecked(settings.value(QStringLiteral("Add Avatar"), true).toBool());
        }
        OnClickedCheckBox();
    }
    // A stored unit outside the box's table falls back to metres.
    unsigned int unit = settings.value(QStringLiteral("Unit"), kDefaultUnitIndex).toUInt();
    if (unit >= static_cast<unsigned int>(kTranslationUnitCount))
        unit = kDefaultUnitIndex;
    m_UnitIndex = unit;
    ui->comboBoxUnit->setCurrentIndex(static_cast<int>(unit));
    OnChangedUnitComboBox(static_cast<int>(unit));
    ui->doubleSpinBoxX->setValue(settings.value(QStringLiteral("X"), 0.0).toDouble());
    ui->doubleSpinBoxY->setValue(settings.value(QStringLiteral("Y"), 0.0).toDouble());
    ui->doubleSpinBoxZ->setValue(settings.value(QStringLiteral("Z"), 0.0).toDouble());
    settings.endGroup();
}

bool DialogAddFile::IsAddMode() const
{
    return ui->radioLoadTypeAdd->isChecked();
}

bool DialogAddFile::IsMorphTarget() const
{
    return m_FileKind == kAvatar && ui->radioLoadTypeMorph->isChecked();
}

int DialogAddFile::GetMorphFrameCount() const
{
    return ui->frameCount->value();
}

vec3 DialogAddFile::GetTranslation() const
{
    if (!IsAddMode())
        return vec3(0.0f, 0.0f, 0.0f);
    return vec3(m_Translation[0], m_Translation[1], m_Translation[2]);
}

void DialogAddFile::UpdateSectionIcon(QToolButton* button)
{
    QIcon icon;
    if (button->isChecked()) {
        icon.addFile(QStringLiteral(":Quilvanix/Resources/Popup/pop_btn_section_close_none.svg"), QSize(1000, 1000),
                     QIcon::Normal, QIcon::Off);
        icon.addFile(QStringLiteral(":Quilvanix/Resources/Popup/pop_btn_section_close_over.svg"), QSize(1000, 1000),
                     QIcon::Active, QIcon::Off);
    } else {
        icon.addFile(QStringLiteral(":Quilvanix/Resources/Popup/pop_btn_section_open_none.svg"), QSize(1000, 1000),
                     QIcon::Normal, QIcon::Off);
        icon.addFile(QStringLiteral(":Quilvanix/Resources/Popup/pop_btn_section_open_over.svg"), QSize(1000, 1000),
                     QIcon::Active, QIcon::Off);
    }
    button->setIcon(icon);
}

void DialogAddFile::ToggleSection(QWidget* data)
{
    data->setVisible(data->isHidden());
}

void DialogAddFile::OnClickedListButton()
{
    auto* button = qobject_cast<QToolButton*>(sender());
    if (button == nullptr)
        return;
    const QString name = button->objectName();
    if (name == QLatin1String("toolButtonObjectList")) {
        kqAssert(m_FileKind == kProject, kSource, __LINE__);
        if (m_FileKind != kProject)
            return;
        ToggleSection(ui->widgetObjectData);
    } else if (name == QLatin1String("toolButtonTranslationList")) {
        ToggleSection(ui->widgetTranslationData);
    } else if (name == QLatin1String("toolButtonLoadTypeList")) {
        ToggleSection(ui->widgetLoadTypeData);
    }
    UpdateSectionIcon(button);
    adjustSize();
}

void DialogAddFile::OnClickedCheckBox()
{
    kqAssert(m_FileKind == kProject, kSource, __LINE__);
    if (m_FileKind != kProject)
        return;
    // A project load that would load nothing cannot be confirmed.
    const bool garment = ui->checkBoxGarment->isEnabled() && ui->checkBoxGarment->isChecked();
    const bool avatar = ui->checkBoxAvatar->isEnabled() && ui->checkBoxAvatar->isChecked();
    ui->pushButtonOK->setEnabled(garment || avatar);
}

void DialogAddFile::OnChangedUnitComboBox(int index)
{
    const int oldCode = UnitIndexToUnitCode(static_cast<int>(m_UnitIndex));
    m_UnitIndex = static_cast<unsigned int>(index);
    const int newCode = UnitIndexToUnitCode(index);
    const QString text = UnitText(m_UnitIndex);
    for (QLabel* label : {ui->labelUnitX, ui->labelUnitY, ui->labelUnitZ})
        label->setText(text);
    for (QDoubleSpinBox* spin : {ui->doubleSpinBoxX, ui->doubleSpinBoxY, ui->doubleSpinBoxZ})
        spin->setValue(ConvertLengthUnit(static_cast<float>(spin->value()), oldCode, newCode));
}

void DialogAddFile::OnClickedResetButton()
{
    if (m_FileKind == kProject) {
        ui->toolButtonObjectList->setChecked(true);
        UpdateSectionIcon(ui->toolButtonObjectList);
        ui->widgetObjectData->show();
        for (QCheckBox* box : {ui->checkBoxGarment, ui->checkBoxAvatar}) {
            if (box->isEnabled())
                box->setChecked(true);
        }
        ui->pushButtonOK->setEnabled(true);
    }
    ui->toolButtonLoadTypeList->setChecked(true);
    UpdateSectionIcon(ui->toolButtonLoadTypeList);
    ui->widgetLoadTypeData->show();

    (m_AddDefault ? ui->radioLoadTypeAdd : ui->radioLoadTypeOpen)->setChecked(true);
    ui->widgetTranslationData->setEnabled(m_AddDefault);

    ui->toolButtonTranslationList->setChecked(true);
    UpdateSectionIcon(ui->toolButtonTranslationList);
    ui->widgetTranslationData->show();

    ui->comboBoxUnit->setCurrentIndex(static_cast<int>(kDefaultUnitIndex));
    for (QDoubleSpinBox* spin : {ui->doubleSpinBoxX, ui->doubleSpinBoxY, ui->doubleSpinBoxZ})
        spin->setValue(0.0);
    ui->widget_FrameCount->setVisible(ui->radioLoadTypeMorph->isChecked());
}

void DialogAddFile::OnClickedOKButton()
{
    if (m_FileKind == kProject) {
        m_LoadGarment = ui->checkBoxGarment->isChecked();
        m_LoadAvatar = ui->checkBoxAvatar->isChecked();
    }
    const int code = UnitIndexToUnitCode(static_cast<int>(m_UnitIndex));
    const QDoubleSpinBox* spins[3] = {ui->doubleSpinBoxX, ui->doubleSpinBoxY, ui->doubleSpinBoxZ};
    for (int i = 0; i < 3; ++i)
        m_Translation[i] = ConvertLengthUnit(static_cast<float>(spins[i]->value()), code, kUnitMillimetre);

    QSettings settings;
    settings.beginGroup(StoreGroup(m_FileKind));
    if (m_FileKind == kProject && ui->radioLoadTypeAdd->isChecked()) {
        if (ui->checkBoxGarment->isEnabled())
            settings.setValue(QStringLiteral("Add Garment"), m_LoadGarment);
        if (ui->checkBoxAvatar->isEnabled())
            settings.setValue(QStringLiteral("Add Avatar"), m_LoadAvatar);
    }
    settings.setValue(QStringLiteral("X"), ui->doubleSpinBoxX->value());
    settings.setValue(QStringLiteral("Y"), ui->doubleSpinBoxY->value());
    settings.setValue(QStringLiteral("Z"), ui->doubleSpinBoxZ->value());
    settings.setValue(QStringLiteral("Unit"), m_UnitIndex);
    settings.endGroup();
    accept();
}

void DialogAddFile::OnClickedLoadType()
{
    ui->widgetTranslationData->setEnabled(ui->radioLoadTypeAdd->isChecked());
    ui->widget_FrameCount->setVisible(ui->radioLoadTypeMorph->isChecked());
}

bool DialogAddFile::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            field->selectAll();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(watched)) {
            static_cast<QObject*>(spin)->event(event);
            return true;
        }
    }
    // The dialog's own events (the unattended accept) stay with the base.
    return watched == this ? KqDialog::eventFilter(watched, event) : false;
}

} // namespace Quilvane
