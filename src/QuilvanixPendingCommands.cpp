#include <QAction>
#include <QActionGroup>
#include <QSettings>
#include <QString>

#include "Quilvanix.h"
#include "Source/Common/LanguageSetting.h"
#include "Source/Common/MessageBoxHelpers.h"

namespace Quilvane {

namespace {

// The language names stored beside the check states, by action; any other
// action stands for English.
struct LanguageName {
    const char* actionName;
    const char* typeName;
};

constexpr LanguageName kLanguageNames[] = {
    {"actionKorean", "Korean"},     {"actionArabic", "Arabic"},   {"actionChinese", "Chinese"},
    {"actionJapanese", "Japanese"}, {"actionFrench", "French"},   {"actionRussian", "Russian"},
    {"actionTurkish", "Turkish"},   {"actionEnglish", "English"}, {"actionPortuguese_Brazil", "Portuguese(Brazil)"},
    {"actionSpanish", "Spanish"},   {"actionItalian", "Italian"}, {"actionTaiwan", "Taiwan"},
};

QString LanguageTypeName(const QString& actionName)
{
    for (const LanguageName& entry : kLanguageNames) {
        if (actionName == QLatin1String(entry.actionName))
            return QLatin1String(entry.typeName);
    }
    return QStringLiteral("English");
}

// Qt's check state of a checked entry, as the language reader expects it.
constexpr int kChecked = 2;

} // namespace

void Quilvanix::OnChangeLanguage()
{
    QList<QAction*> languages = {actionKorean,  actionArabic,  actionChinese,           actionJapanese,
                                 actionFrench,  actionRussian, actionTurkish,           actionEnglish,
                                 actionSpanish, actionItalian, actionPortuguese_Brazil, actionTaiwan};
    QActionGroup* group = GetLanguageActionGroup();
    if (group != nullptr)
        languages = group->actions();
    QAction* chosen = group != nullptr ? group->checkedAction() : nullptr;
    for (QAction* action : languages) {
        if (chosen == nullptr && action != nullptr && action->isChecked())
            chosen = action;
    }
    if (chosen == nullptr)
        return;

    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/menu_Setting/menuLanguage/check"));
    // Brings the stored name up to date from the stored checks first.
    ReadLanguageCheckStates(settings);
    const QString chosenName = LanguageTypeName(chosen->objectName());
    if (settings.value(QStringLiteral("type")).toString() == chosenName)
        return;
    for (QAction* action : languages) {
        if (action != nullptr)
            settings.setValue(action->objectName(), action == chosen ? kChecked : 0);
    }
    settings.setValue(QStringLiteral("type"), chosenName);
    settings.endGroup();
    settings.sync();
    // The translators are chosen at start-up; the running texts stay.
    ShowMessageBox(tr("Restart the program to apply the changes."));
}

// The help site's pages, the tutorials and the screen guide have no links
// and guide images of this version.
void Quilvanix::OnEnglishManual()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnKoreanManual()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnChineseManual()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnEnglishTutorial()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnKoreanTutorial()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnOnlineTutorials()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnClickedFAQButton()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnClickedQAButton()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnClickedWhatsNewButton()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnShowScreenNavigation()
{
    ShowCommandNotAvailable();
}

// The program has no print layout of the patterns and the 3D view.
void Quilvanix::OnPrint()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnPrintPreview()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnPrintOn3D()
{
    ShowCommandNotAvailable();
}

// The exchange with the sculpting application has no OBJ option dialogs and
// no file transfer, and its install page no help links.
void Quilvanix::OnRunGoZ()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnOpenGoZExportSettings()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnOpenGoZImportSettings()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnGoZInstall()
{
    ShowCommandNotAvailable();
}

// The about, garment information and file history boxes have no dialogs.
void Quilvanix::OpenAboutBox()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OpenGarmentInfoBox()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OpenClothFileInfoBox()
{
    ShowCommandNotAvailable();
}

// The program has no Python host to run scripts.
void Quilvanix::OnExecPythonModule()
{
    ShowCommandNotAvailable();
}

void Quilvanix::OnFileOpenPythonScript()
{
    ShowCommandNotAvailable();
}

} // namespace Quilvane
