#pragma once

#include <QString>

class QSettings;

// The user-interface language the user chose, as the language menu stores
// it: group "preference"/"menu_Setting"/"menuLanguage"/"check" of the
// settings store, one key per language action holding its check state (2 is
// checked).

namespace Quilvane {

inline constexpr int kLanguageKorean = 5000;
inline constexpr int kLanguageArabic = 5001;
inline constexpr int kLanguageChinese = 5002;
inline constexpr int kLanguageJapanese = 5003;
inline constexpr int kLanguageFrench = 5004;
inline constexpr int kLanguageRussian = 5005;
inline constexpr int kLanguageTurkish = 5006;
inline constexpr int kLanguageEnglish = 5007;
inline constexpr int kLanguagePortugueseBrazil = 5008;
inline constexpr int kLanguageSpanish = 5009;
inline constexpr int kLanguageItalian = 5010;
inline constexpr int kLanguageTaiwan = 5011;

// The language code of the first checked action (in the order Korean,
// Arabic, Chinese, Japanese, French, Russian, Turkish, Spanish, Italian,
// Portuguese (Brazil), Taiwan); English when none is. Writes the language's
// name under "type" of the group the store is opened on.
int ReadLanguageCheckStates(QSettings& settings);

// ReadLanguageCheckStates on the language group of the settings store.
int ReadLanguageSetting();

// The object name of the language action for the code ("actionTaiwan");
// "actionEnglish" for English and for any unknown code.
QString GetLanguageActionName(int code);

} // namespace Quilvane
