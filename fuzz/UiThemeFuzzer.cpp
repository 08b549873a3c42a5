// Reads arbitrary bytes as a user-interface theme file. Nothing may crash,
// hang or assert; a refused file leaves the theme as it was, and whatever a
// file holds, the filled widget sheets keep the rules and image references
// of the templates: no theme value opens or closes a rule or names a file.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

#include "fuzz/FuzzSupport.h"

using namespace Quilvane;

using QuilvanixFuzz::Check;

namespace {

QString Snapshot(const ColorAndStyleSheet& s)
{
    return ColorAndStyleSheet::GetApplicationStyleSheet() + QStringList{QString::number(s.toolBarHeight),
                                                                        QString::number(s.toolButtonIconWidth),
                                                                        QString::number(s.toolButtonIconHeight),
                                                                        QString::number(s.baseIconWidth),
                                                                        QString::number(s.baseIconHeight),
                                                                        QString::number(s.baseIconSpacing),
                                                                        QString::number(s.gridSliderValue),
                                                                        QString::number(s.centerGridSliderValue),
                                                                        s.ppeStepBarOnStyle,
                                                                        s.ppeStepBarOffStyle,
                                                                        s.marginSubItemLeftSize,
                                                                        s.bgBlockItemListColor}
                                                                .join(QLatin1Char('|'));
}

// The counts of what shapes a sheet: rule braces, declaration ends,
// parentheses, quotes, comments and images.
QList<qsizetype> Shape(const QString& sheet)
{
    return {sheet.count(QLatin1Char('{')),     sheet.count(QLatin1Char('}')),
            sheet.count(QLatin1Char(';')),     sheet.count(QLatin1Char('(')) - sheet.count(QLatin1Char(')')),
            sheet.count(QLatin1Char('"')),     sheet.count(QLatin1Char('\'')),
            sheet.count(QStringLiteral("/*")), sheet.count(QStringLiteral("url(:/Quilvanix/"))};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuilvanixFuzz::SetUpOnce();
    static const QList<qsizetype> templateShape = Shape(ColorAndStyleSheet::GetApplicationStyleSheet());
    ColorAndStyleSheet::DestroyInstance();
    ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    const QString before = Snapshot(*theme);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!theme->LoadUiThemeData(bytes)) {
        Check(Snapshot(*theme) == before);
        return 0;
    }
    Check(std::isfinite(theme->baseIconSpacing));
    const QString sheets = ColorAndStyleSheet::GetApplicationStyleSheet();
    // The separator image may be the empty text or another resource; every
    // other image of the templates stays, and nothing else is added.
    const QList<qsizetype> shape = Shape(sheets);
    for (int i = 0; i < 7; ++i)
        Check(shape[i] == templateShape[i]);
    Check(shape[7] == templateShape[7] || shape[7] == templateShape[7] - 1);
    Check(sheets.count(QStringLiteral("url(")) ==
          ColorAndStyleSheet::GetApplicationStyleSheet().count(QStringLiteral("url(")));
    return 0;
}
