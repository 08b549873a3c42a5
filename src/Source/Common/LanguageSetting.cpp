#include "Source/Common/LanguageSetting.h"

#include <QSettings>

namespace Quilvane {

namespace {

struct LanguageEntry {
    int code;
    const char* actionName;
    const char* typeName;
};

// In the order the check states are read: the first checked one wins.
constexpr LanguageEntry kLanguages[] = {
    {kLanguageKorean, "actionKorean", "Korean"},
    {kLanguageArabic, "actionArabic", "Arabic"},
    {kLanguageChinese, "actionChinese", "Chinese"},
    {kLanguageJapanese, "actionJapanese", "Japanese"},
    {kLanguageFrench, "actionFrench", "French"},
    {kLanguageRussian, "actionRussian", "Russian"},
    {kLanguageTurkish, "actionTurkish", "Turkish"},
    {kLanguageSpanish, "actionSpanish", "Spanish"},
    {kLanguageItalian, "actionItalian", "Italian"},
    {kLanguagePortugueseBrazil, "actionPortuguese_Brazil", "Portuguese(Brazil)"},
    {kLanguageTaiwan, "actionTaiwan", "Taiwan"},
};

// Qt's check state of a checked action.
constexpr int kChecked = 2;

} // namespace

int ReadLanguageCheckStates(QSettings& settings)
{
    for (const LanguageEntry& entry : kLanguages) {
        bool isNumber = false;
        const int state = settings.value(QLatin1String(entry.actionName)).toInt(&isNumber);
        if (isNumber && state == kChecked) {
            settings.setValue(QStringLiteral("type"), QLatin1String(entry.typeName));
            return entry.code;
        }
    }
    settings.setValue(QStringLiteral("type"), QStringLiteral("English"));
    return kLanguageEnglish;
}

int ReadLanguageSetting()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("preference/menu_Setting/menuLanguage/check"));
    return ReadLanguageCheckStates(settings);
}

QString GetLanguageActionName(int code)
{
    for (const LanguageEntry& entry : kLanguages) {
        if (entry.code == code)
            return QLatin1String(entry.actionName);
    }
    return QStringLiteral("actionEnglish");
}

} // namespace Quilvane
