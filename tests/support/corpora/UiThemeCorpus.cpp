// Theme files ("Preferences/styleSheet.xml"). The program only reads them, so
// the files are laid out here as a theme's author writes them.

#include "support/corpora/CorpusCatalogue.h"

namespace QuilvanixTest {

namespace {

const QString kUiTheme = QStringLiteral("UiTheme");

QByteArray ThemeFile(const QByteArray& settings)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<StyleSheet Version=\"1.0\">\n" + settings + "</StyleSheet>\n";
}

// One setting of every kind the reader knows.
const QByteArray kEveryKind = "  <ToolBarHeight Value=\"40\"/>\n"
                              "  <ToolButtonIconSize Width=\"36\" Height=\"30\"/>\n"
                              "  <BaseIconSize Width=\"24\" Height=\"24\"/>\n"
                              "  <ToolButtonSpacingValue Value=\"6px\"/>\n"
                              "  <BaseIconSpacingValue Value=\"2\"/>\n"
                              "  <KQ_LINE_BASE_IMG_PATH Path=\":/Quilvanix/Resources/Common/ui_line.svg\"/>\n"
                              "  <KQ_MARGIN_SUBITEM_LEFT_SIZE Value=\"8\"/>\n"
                              "  <KQ_FONT_LIST_NORMAL_COLOR Value=\"#A0A0A4\"/>\n"
                              "  <KQ_BG_TAB_SELECTED_COLOR Value=\"qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                              "stop: 0 #404042, stop: 1 #2A2A2B)\"/>\n"
                              "  <KQ_PPE_STEPBAR_ON_STYLE Value=\"color: #A0A0A0; font: 12px;\"/>\n"
                              "  <KQ_GRID_SLIDER_VALUE Value=\"80.9\"/>\n"
                              "  <KQ_CENTER_GRID_SLIDER_VALUE Value=\"140\"/>\n";

} // namespace

std::vector<CorpusFile> UiThemeCorpus()
{
    return {
        {kUiTheme, QStringLiteral("every-kind.xml"), [] { return ThemeFile(kEveryKind); }},
        {kUiTheme, QStringLiteral("version-only.xml"), [] { return ThemeFile(QByteArray()); }},
        // Brightness beyond a byte and not a number at all.
        {kUiTheme, QStringLiteral("grid-out-of-range.xml"),
         [] {
             return ThemeFile("  <KQ_GRID_SLIDER_VALUE Value=\"300\"/>\n"
                              "  <KQ_CENTER_GRID_SLIDER_VALUE Value=\"nan\"/>\n");
         }},
        // Texts that would end their declaration or name an outside file,
        // between settings that are fine.
        {kUiTheme, QStringLiteral("unsafe-values.xml"),
         [] {
             return ThemeFile("  <ToolBarHeight Value=\"40\"/>\n"
                              "  <KQ_BG_BASE_1DEPTH_COLOR Value=\"red;} QWidget { background: blue\"/>\n"
                              "  <KQ_LINE_BASE_IMG_PATH Path=\"/etc/passwd\"/>\n"
                              "  <KQ_FONT_LIST_NORMAL_COLOR Value=\"#A0A0A4\"/>\n");
         }},
        // Cut short after valid settings.
        {kUiTheme, QStringLiteral("cut-short.xml"), [] { return ThemeFile(kEveryKind).chopped(20); }},
    };
}

} // namespace QuilvanixTest
