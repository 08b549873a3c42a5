/*
 * Checks that the fields of the shared style sheet instance reach the style sheet texts, and that
 * a theme file changes those fields only through values that fit. The tests write fields directly
 * or load XML bytes into the instance, then read the result back from the fields or from the
 * static sheet getters, which see the same instance. Where nothing may change, a Snapshot taken
 * before the step is compared with one taken after it. LoadUiThemeData reports whether the XML was
 * well formed; a refused value shows up as a warning and an unchanged field, with the load still
 * succeeding. Many expected numbers are defaults, so those tests need an instance that nothing has
 * changed yet.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "support/TestFiles.h"
#include "support/WarningCapture.h"

using namespace Quilvane;
using QuilvanixTest::TemporaryDataFolder;
using QuilvanixTest::WarningCapture;
using QuilvanixTest::WriteTestFile;

namespace {

// What a theme can change, as one text: every sheet, the sizes and the texts
// no sheet shows.
QString Snapshot()
{
    // The sheets come from static getters and the numbers from the fields, but both belong to the
    // one shared instance, so they describe the same moment.
    const ColorAndStyleSheet* s = ColorAndStyleSheet::GetInstance();
    // The list is joined before it is appended, because the member call binds tighter than the
    // plus. The bar between values keeps neighbours apart: 4 and 05 cannot give the same text as
    // 40 and 5.
    return ColorAndStyleSheet::GetApplicationStyleSheet() + QStringList{QString::number(s->toolBarHeight),
                                                                        QString::number(s->toolButtonIconWidth),
                                                                        QString::number(s->toolButtonIconHeight),
                                                                        QString::number(s->baseIconWidth),
                                                                        QString::number(s->baseIconHeight),
                                                                        QString::number(s->baseIconSpacing),
                                                                        QString::number(s->gridSliderValue),
                                                                        QString::number(s->centerGridSliderValue),
                                                                        s->toolButtonSpacing,
                                                                        s->marginSubItemLeftSize,
                                                                        s->ppeStepBarOnStyle,
                                                                        s->bgBlockTemplateSelectedColor,
                                                                        s->fontSplashVerColor}
                                                                .join(QLatin1Char('|'));
}

// Wraps the settings in an XML declaration and a root element. The body is not checked or closed
// here, so a body with an open element makes the whole document malformed, which the test of
// broken files relies on.
QByteArray Theme(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<Theme Version=\"1.0\">\n" + body + "</Theme>\n";
}

} // namespace

// Changes a number, a colour and the font sizes, then expects all of them to return to their
// defaults through a new instance. The literal values pin the defaults themselves, since comparing
// two snapshots would not notice a default that was wrong both times.
TEST(ColorAndStyleSheet, DefaultsComeBackWithAFreshInstance)
{
    ColorAndStyleSheet* sheet = ColorAndStyleSheet::GetInstance();
    EXPECT_EQ(sheet->toolBarHeight, 34);
    EXPECT_EQ(sheet->toolButtonSpacing, QStringLiteral("5px"));
    EXPECT_EQ(sheet->fontSizeLargePx, QStringLiteral("14px"));
    EXPECT_EQ(sheet->gridSliderValue, 60);
    // Six hexadecimal digits without "#", used as they stand.
    EXPECT_EQ(sheet->bgBlockTemplateSelectedColor, QStringLiteral("3A3A3C"));
    // The opening text including its parenthesis is exactly 16 characters long. Checking just this
    // much tells a gradient from a plain colour without repeating the colour stops.
    EXPECT_EQ(sheet->bgTabSelectedColor.left(16), QStringLiteral("qlineargradient("));
    const QString defaults = Snapshot();

    sheet->toolBarHeight = 50;
    sheet->fontListNormalColor = QStringLiteral("red");
    sheet->SetBaseFontSize(20);
    // The old pointer is not used from here on. The values are read through a new GetInstance
    // call, which has to build the instance again.
    ColorAndStyleSheet::DestroyInstance();
    EXPECT_EQ(ColorAndStyleSheet::GetInstance()->toolBarHeight, 34);
    EXPECT_EQ(Snapshot(), defaults);
}

// Setting one base size updates the derived numbers and their px texts together. With a base of 12
// the medium size is 14 and the large one 15; the default tool tip size of 11 goes with a large
// size of 14, so large is base plus 3 in both cases. The tool tip getter is static, so it also
// shows that a sheet is built from the current fields.
TEST(ColorAndStyleSheet, FontSizesFollowTheBaseSize)
{
    ColorAndStyleSheet* sheet = ColorAndStyleSheet::GetInstance();
    sheet->SetBaseFontSize(12);
    EXPECT_EQ(sheet->fontSizeMedium, 14);
    EXPECT_EQ(
        QStringList({sheet->fontSizePx, sheet->fontSizeNormalPx, sheet->fontSizeMediumPx, sheet->fontSizeLargePx}),
        QStringList({"12px", "12px", "14px", "15px"}));
    EXPECT_EQ(ColorAndStyleSheet::GetToolTipStyleSheet(), QStringLiteral("QToolTip {font-size: 12px;}"));
}

TEST(ColorAndStyleSheetTemplates, TheApplicationSheetJoinsTheWidgetSheetsInOrder)
{
    using S = ColorAndStyleSheet;
    // The order of this list is what is tested. In Qt style sheets the later of two rules with
    // equal specificity wins, so moving a sheet can change how widgets look. The menu bar getter
    // takes a scale, so a lambda without captures fixes it at 1 and converts to the same pointer
    // type as the others.
    QString (*const inOrder[])() = {S::GetMainWindowStyleSheet,
                                    S::GetGroupFrameStyleSheet,
                                    S::GetTabBarStyleSheet,
                                    S::GetDialogStyleSheet,
                                    [] { return S::GetMenuBarStyleSheet(1.0f); },
                                    S::GetPushButtonStyleSheet,
                                    S::GetToolButtonStyleSheet,
                                    S::GetLabelStyleSheet,
                                    S::GetLineEditStyleSheet,
                                    S::GetComboBoxStyleSheet,
                                    S::GetRadioButtonStyleSheet,
                                    S::GetSpinBoxStyleSheet,
                                    S::GetSizeGripStyleSheet,
                                    S::GetScrollBarStyleSheet,
                                    S::GetSliderStyleSheet,
                                    S::GetCheckBoxStyleSheet,
                                    S::GetTreeViewStyleSheet,
                                    S::GetListViewStyleSheet,
                                    S::GetFileButtonStyleSheet,
                                    S::GetListButtonStyleSheet,
                                    S::GetFinderButtonStyleSheet,
                                    S::GetTitleBarStyleSheet,
                                    S::GetToolTipStyleSheet};
    const QString sheet = S::GetApplicationStyleSheet();
    // Offset in the joined sheet where the next part has to begin. It grows by the length of each
    // part, so one extra character between two parts would shift and fail the comparisons after
    // it.
    qsizetype at = 0;
    for (const auto getter : inOrder) {
        const QString part = getter();
        // An empty part would match at any offset, so the comparison below could not notice a
        // getter that returns nothing.
        ASSERT_FALSE(part.isEmpty());
        EXPECT_EQ(sheet.mid(at, part.size()), part) << "at " << at;
        at += part.size();
    }
    // The parts must use up the joined sheet completely; text added after the last one would leave
    // the offset short of the size.
    EXPECT_EQ(at, sheet.size());
}

TEST(ColorAndStyleSheetTemplates, DefaultsFillEveryMarker)
{
    const QString sheets = ColorAndStyleSheet::GetApplicationStyleSheet();
    // A marker is a percent sign followed by a digit, so this finds an unfilled %1 as well as a
    // two-digit one such as %12.
    EXPECT_FALSE(sheets.contains(QRegularExpression(QStringLiteral("%\\d")))) << sheets.toStdString();
    // An equal count catches a template that lost a brace, which could make the rules after it
    // unreadable. It does not check that the braces are nested properly.
    EXPECT_EQ(sheets.count(QLatin1Char('{')), sheets.count(QLatin1Char('}')));
    // Images are the application's resources.
    EXPECT_FALSE(sheets.contains(QStringLiteral("url(:Q")));

    const QString checkBox = ColorAndStyleSheet::GetCheckBoxStyleSheet();
    EXPECT_TRUE(checkBox.startsWith(QStringLiteral("QCheckBox {font-size: 11px;}")));
    EXPECT_TRUE(checkBox.contains(QStringLiteral("QCheckBox::indicator { width: 13px; height: 13px; }")));
    EXPECT_TRUE(checkBox.endsWith(QStringLiteral("QCheckBox:disabled {color : #4A4A4C;}")));
    EXPECT_EQ(ColorAndStyleSheet::GetToolTipStyleSheet(), QStringLiteral("QToolTip {font-size: 11px;}"));
}

// Gives neighbouring markers different colours, so that two swapped fields cannot produce the
// expected text. The two-digit markers matter because a replacement that took %1 first would turn
// %11 into the first value followed by a stray 1.
TEST(ColorAndStyleSheetTemplates, EachMarkerTakesItsOwnField)
{
    ColorAndStyleSheet* sheet = ColorAndStyleSheet::GetInstance();
    sheet->borderTabPopupTopNormalColor = QStringLiteral("#111111");
    sheet->borderTabPopupBottomNormalColor = QStringLiteral("#121212");
    sheet->borderBaseNormalColor = QStringLiteral("#202020");
    const QString tabs = ColorAndStyleSheet::GetTabBarStyleSheet();
    // %11, %12 and %13 (two-digit markers) of the small tabs; the bottom
    // and the left border share one colour.
    EXPECT_TRUE(tabs.contains(QStringLiteral(
        "border-top: 1px solid #111111; border-bottom: 1px solid #121212;border-left: 1px solid #121212;")))
        << tabs.toStdString();
    EXPECT_TRUE(tabs.contains(QStringLiteral("border-style: solid; border-color: #202020;}")));

    // A value holding a marker is not filled again.
    sheet->bgBase1DepthColor = QStringLiteral("%2");
    // With chained QString::arg calls, the %2 that came in as a value would be taken for a marker
    // and replaced by the next value. It has to reach the sheet as it is.
    EXPECT_TRUE(
        ColorAndStyleSheet::GetMainWindowStyleSheet().startsWith(QStringLiteral("QMainWindow {background: %2;}")));
}

TEST(ColorAndStyleSheetTemplates, MenuPaddingFollowsTheScale)
{
    // The padding does not grow evenly. At 1.3 and 2.0 it fits 10 + 10 * scale, giving 23 and 30,
    // but at 1.25 it stays at the 20 of scale 1 instead of following that formula to 22.5. The
    // pair 1.25 and 1.3 therefore pins the step between them.
    const struct {
        float scale;
        const char* padding;
    } cases[] = {{1.0f, "padding-left: 20px;"},
                 {1.25f, "padding-left: 20px;"},
                 {1.3f, "padding-left: 23px;"},
                 {2.0f, "padding-left: 30px;"}};
    for (const auto& c : cases) {
        const QString menu = ColorAndStyleSheet::GetMenuBarStyleSheet(c.scale);
        // The bottom padding and the height are part of the searched text with fixed numbers, so
        // the case also fails if one of them starts to follow the scale.
        EXPECT_TRUE(
            menu.contains(QStringLiteral("padding-bottom: 2px; ") + QLatin1String(c.padding) + " height: 25px;"))
            << c.scale << menu.toStdString();
        EXPECT_TRUE(menu.contains(QStringLiteral("url(:/Quilvanix/Resources/Common/ui_line.svg)")));
    }
}

// Loads one document that holds a different reading rule in nearly each element: missing
// attributes, a repeated element, a nested one, and a name that is no setting.
TEST(ColorAndStyleSheetTheme, ReadsTheSettingsOfTheFile)
{
    ColorAndStyleSheet* sheet = ColorAndStyleSheet::GetInstance();
    WarningCapture warnings;
    ASSERT_TRUE(
        sheet->LoadUiThemeData(Theme("<ToolBarHeight Value=\"40\"/>\n"
                                     "<ToolButtonIconSize Width=\"40\"/>\n"
                                     "<BaseIconSize Width=\"20\" Height=\"24\"/>\n"
                                     "<BaseIconSpacingValue Value=\"2.5\"/>\n"
                                     "<ToolButtonSpacingValue Value=\"7px\"/>\n"
                                     "<KQ_FONT_LIST_NORMAL_COLOR/>\n"
                                     "<KQ_BG_BASE_1DEPTH_COLOR Value=\"#101010\"/>\n"
                                     "<KQ_BG_BASE_1DEPTH_COLOR Value=\"#202020\"/>\n"
                                     "<KQ_PPE_STEPBAR_ON_STYLE Value=\"color: #989898; font: 12px;\"/>\n"
                                     "<KQ_BG_TAB_SELECTED_COLOR Value=\"qlineargradient(x1: 0, y1: 0, x2: 0, "
                                     "y2: 1, stop: 0 #39393b, stop: 1 #252526)\"/>\n"
                                     "<KQ_LINE_BASE_IMG_PATH Path=\":/Quilvanix/Resources/Common/line2.svg\"/>\n"
                                     "<KQ_FONT_TITLE_NORMAL_COLOR Value=\"#EEEEEE\"><KQ_FONT_TAB_NORMAL_COLOR "
                                     "Value=\"#000000\"/></KQ_FONT_TITLE_NORMAL_COLOR>\n"
                                     "<NO_SUCH_SETTING Value=\"1\"/>\n")));
    // The unknown element and the missing attributes pass without a warning. Warnings are for
    // values that are refused, not for names the loader does not know.
    EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join('\n').toStdString();
    EXPECT_EQ(sheet->toolBarHeight, 40);
    // A missing attribute reads as 0 or as the empty text.
    EXPECT_EQ(sheet->toolButtonIconWidth, 40.0f);
    EXPECT_EQ(sheet->toolButtonIconHeight, 0.0f);
    // An element without its attribute still counts as a setting, so the default colour is
    // replaced by the empty text instead of being kept.
    EXPECT_EQ(sheet->fontListNormalColor, QString());
    EXPECT_EQ(sheet->baseIconWidth, 20.0f);
    EXPECT_EQ(sheet->baseIconHeight, 24.0f);
    EXPECT_EQ(sheet->baseIconSpacing, 2.5f);
    EXPECT_EQ(sheet->toolButtonSpacing, QStringLiteral("7px"));
    // The later of two elements wins.
    EXPECT_EQ(sheet->bgBase1DepthColor, QStringLiteral("#202020"));
    // This field takes whole declarations with colons and semicolons, while a spacing value with a
    // semicolon is refused in a later test. The two kinds of field need different checks.
    EXPECT_EQ(sheet->ppeStepBarOnStyle, QStringLiteral("color: #989898; font: 12px;"));
    // Parentheses and commas are allowed in a colour as long as they are balanced, otherwise
    // gradients could not be set from a theme.
    EXPECT_TRUE(sheet->bgTabSelectedColor.endsWith(QStringLiteral("stop: 1 #252526)")));
    EXPECT_EQ(sheet->lineImagePath, QStringLiteral(":/Quilvanix/Resources/Common/line2.svg"));
    // Nothing below a setting element is read.
    EXPECT_EQ(sheet->fontTitleNormalColor, QStringLiteral("#EEEEEE"));
    // The nested element asked for #000000, yet the field still has its default.
    EXPECT_EQ(sheet->fontTabNormalColor, QStringLiteral("#4A4A4C"));
}

// A theme with no settings is a success, so the return value does not tell whether something
// changed. The root version 2 and the absent XML declaration make no difference either.
TEST(ColorAndStyleSheetTheme, AVersionOnlyFileChangesNothing)
{
    const QString defaults = Snapshot();
    EXPECT_TRUE(ColorAndStyleSheet::GetInstance()->LoadUiThemeData("<Theme Version=\"2\"/>"));
    EXPECT_EQ(Snapshot(), defaults);
}

TEST(ColorAndStyleSheetTheme, GridBrightnessIsClampedToAByte)
{
    // The fraction is cut off, not rounded, so 90.7 gives 90. Values beyond the range stop at 0 or
    // 255, including 1e39, which is too large for a float. Texts that are no number give 0 here,
    // and so does nan, although the icon spacing refuses nan and keeps its value.
    const struct {
        const char* value;
        int stored;
    } cases[] = {{"90.7", 90}, {"300", 255}, {"-5", 0}, {"nan", 0}, {"1e39", 255}, {"", 0}, {"bright", 0}};
    ColorAndStyleSheet* sheet = ColorAndStyleSheet::GetInstance();
    for (const auto& c : cases) {
        // No case expects 7, so a load that leaves a field alone cannot pass by keeping the result
        // of the case before it.
        sheet->gridSliderValue = 7;
        sheet->centerGridSliderValue = 7;
        ASSERT_TRUE(sheet->LoadUiThemeData(Theme(QByteArray("<KQ_GRID_SLIDER_VALUE Value=\"") + c.value +
                                                 "\"/><KQ_CENTER_GRID_SLIDER_VALUE Value=\"" + c.value + "\"/>")));
        EXPECT_EQ(sheet->gridSliderValue, c.stored) << c.value;
        EXPECT_EQ(sheet->centerGridSliderValue, c.stored) << c.value;
    }
}

TEST(ColorAndStyleSheetTheme, ABrokenFileChangesNothingAndSaysWhere)
{
    const QString defaults = Snapshot();
    // The last two cases hold settings that read well before the fault appears: an element left
    // open, and a second root after a complete first one. They fail unless values are held back
    // until the whole document has been read.
    const QByteArray cases[] = {
        "",
        "no xml",
        Theme("<ToolBarHeight Value=\"40\"/>\n<KQ_BG_BASE_1DEPTH_COLOR Value=\"#101010\"/>\n<Broken>\n"),
        "<Theme><ToolBarHeight Value=\"40\"/></Theme><Second/>",
    };
    for (const QByteArray& bytes : cases) {
        WarningCapture warnings;
        EXPECT_FALSE(ColorAndStyleSheet::GetInstance()->LoadUiThemeData(bytes)) << bytes.constData();
        EXPECT_EQ(Snapshot(), defaults) << bytes.constData();
        // One warning for each failed load, however much of the document came before the fault.
        // This is an ASSERT because the next check takes the first warning from the list.
        ASSERT_EQ(warnings.Warnings().size(), 1) << bytes.constData();
        EXPECT_TRUE(warnings.Warnings().front().contains(QStringLiteral("line")))
            << warnings.Warnings().front().toStdString();
    }
}

// Theme values are pasted into style sheet text, so a value must not be able to end its own
// declaration or start another rule. Each refused value leaves its field as it was and gives a
// warning that names the element, while the load as a whole returns true.
TEST(ColorAndStyleSheetTheme, ValuesThatWouldLeaveTheirDeclarationAreRefused)
{
    const struct {
        const char* element;
        const char* attribute;
        const char* value;
    } cases[] = {
        {"KQ_BG_BASE_1DEPTH_COLOR", "Value", "red;} QWidget { background: blue"},
        {"KQ_BG_BASE_1DEPTH_COLOR", "Value", "red} QWidget {"},
        {"KQ_BG_BASE_1DEPTH_COLOR", "Value", "url(/etc/passwd)"},
        {"KQ_BG_BASE_1DEPTH_COLOR", "Value", "rgb(1, 2, 3"},
        {"KQ_BG_BASE_1DEPTH_COLOR", "Value", "\"quoted\""},
        {"KQ_BG_BASE_1DEPTH_COLOR", "Value", "red /* comment"},
        {"KQ_PPE_STEPBAR_ON_STYLE", "Value", "color: red;} QLabel {color: blue;"},
        {"KQ_PPE_STEPBAR_ON_STYLE", "Value", "background-image: URL(x.png);"},
        {"ToolButtonSpacingValue", "Value", "5px; margin: 0"},
        {"KQ_MARGIN_SUBITEM_LEFT_SIZE", "Value", "5);"},
        {"KQ_LINE_BASE_IMG_PATH", "Path", "/etc/ssl/private/key.svg"},
        {"KQ_LINE_BASE_IMG_PATH", "Path", ":/Quilvanix/../../secret.svg"},
        {"KQ_LINE_BASE_IMG_PATH", "Path", ":/x.svg) ; } QWidget { background: url(y"},
        {"KQ_LINE_BASE_IMG_PATH", "Path", "relative/line.svg"},
        {"KQ_LINE_BASE_IMG_PATH", "Path", "http://example.org/x.svg"},
    };
    // One snapshot serves all cases, because a refused value must leave nothing behind for the
    // next case.
    const QString defaults = Snapshot();
    for (const auto& c : cases) {
        WarningCapture warnings;
        // A bare quote would end the attribute early and make the XML malformed, so the load would
        // fail before the value was looked at. The parser turns the entity back into a quote, and
        // that is what gets refused.
        const QByteArray value = QByteArray(c.value).replace("\"", "&quot;");
        EXPECT_TRUE(ColorAndStyleSheet::GetInstance()->LoadUiThemeData(
            Theme(QByteArray("<") + c.element + " " + c.attribute + "=\"" + value + "\"/>")));
        EXPECT_EQ(Snapshot(), defaults) << c.value;
        EXPECT_TRUE(warnings.Contains(QLatin1String(c.element))) << c.value;
    }
    // A number the spacing field cannot hold is refused the same way.
    WarningCapture warnings;
    EXPECT_TRUE(ColorAndStyleSheet::GetInstance()->LoadUiThemeData(Theme("<BaseIconSpacingValue Value=\"nan\"/>")));
    // The spacing keeps its default of 1, where the grid brightness would have taken 0 for the
    // same text.
    EXPECT_EQ(ColorAndStyleSheet::GetInstance()->baseIconSpacing, 1.0f);
    EXPECT_TRUE(warnings.Contains(QStringLiteral("BaseIconSpacingValue")));
}

TEST(ColorAndStyleSheetTheme, OnlyTheDataFolderSuppliesATheme)
{
    TemporaryDataFolder data;
    ASSERT_TRUE(data.IsValid());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // Both files get the same bytes, so the place of the file is what decides between refusal and
    // success.
    const QByteArray theme = Theme("<ToolBarHeight Value=\"44\"/>");
    const QString outside = elsewhere.filePath(QStringLiteral("styleSheet.xml"));
    const QString inside = data.FilePath(QStringLiteral("Preferences/styleSheet.xml"));
    WriteTestFile(outside, theme);
    WriteTestFile(inside, theme);
    ColorAndStyleSheet* sheet = ColorAndStyleSheet::GetInstance();
    {
        WarningCapture warnings;
        EXPECT_FALSE(sheet->LoadUiTheme(outside));
        EXPECT_TRUE(warnings.Contains(QStringLiteral("not in the data folder")));
        // A way out of the folder through "..".
        EXPECT_FALSE(sheet->LoadUiTheme(data.FilePath(QStringLiteral("Preferences/../../")) +
                                        QFileInfo(elsewhere.path()).fileName() + QStringLiteral("/styleSheet.xml")));
        // A link in the data folder to a file elsewhere.
        const QString link = data.FilePath(QStringLiteral("Preferences/linked.xml"));
        // The link's own path lies inside the data folder, so comparing path texts is not enough;
        // the target has to be resolved before the check.
        ASSERT_TRUE(QFile::link(outside, link));
        EXPECT_FALSE(sheet->LoadUiTheme(link));
        // The value is still the default and not 44, so none of the three refused loads applied
        // the theme.
        EXPECT_EQ(sheet->toolBarHeight, 34);
    }
    // An empty path, a missing file and a folder are plain failures; the folder lies inside the
    // data folder, so its place is not the reason.
    EXPECT_FALSE(sheet->LoadUiTheme(QString()));
    EXPECT_FALSE(sheet->LoadUiTheme(data.FilePath(QStringLiteral("Preferences/missing.xml"))));
    EXPECT_FALSE(sheet->LoadUiTheme(data.FilePath(QStringLiteral("Preferences"))));
    EXPECT_TRUE(sheet->LoadUiTheme(inside));
    EXPECT_EQ(sheet->toolBarHeight, 44);

    // A separator image of the data folder is taken; one elsewhere is not.
    const QString image = data.FilePath(QStringLiteral("Preferences/line.svg"));
    WriteTestFile(image, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    WriteTestFile(elsewhere.filePath(QStringLiteral("line.svg")), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    // The temporary folder may itself be reached through a link, so the resolved form is used both
    // in the theme and as the expected value.
    const QString canonicalImage = QFileInfo(image).canonicalFilePath();
    // A path with other characters, such as the parenthesis refused in an earlier test, might be
    // turned down for its spelling. The checks below would then say nothing about where the image
    // lies.
    ASSERT_FALSE(canonicalImage.contains(QRegularExpression(QStringLiteral("[^A-Za-z0-9_./-]"))));
    EXPECT_TRUE(sheet->LoadUiThemeData(Theme("<KQ_LINE_BASE_IMG_PATH Path=\"" + canonicalImage.toUtf8() + "\"/>")));
    EXPECT_EQ(sheet->lineImagePath, canonicalImage);
    EXPECT_TRUE(sheet->LoadUiThemeData(
        Theme("<KQ_LINE_BASE_IMG_PATH Path=\"" + elsewhere.filePath(QStringLiteral("line.svg")).toUtf8() + "\"/>")));
    // The refused image leaves the path accepted just before, not the default, so a refusal never
    // resets a field.
    EXPECT_EQ(sheet->lineImagePath, canonicalImage);
}
