/*
 * Holds the user interface's colours, sizes and style texts in one shared object, and overlays
 * them with values from an XML theme. A table ties a text member to its default, its XML element
 * and the kind of text allowed, so resetting and loading walk the same rows. Loading runs in two
 * phases: the XML is parsed and checked into a list of pending writes, and these run only once the
 * whole document has proved well-formed. A malformed theme therefore changes nothing, while a
 * single refused value costs only its own element. Members the theme doesn't name keep whatever
 * they held before.
 */
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

#include <cmath>
#include <functional>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtDebug>

#include "Source/Common/FileUtility.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/SaturatingCast.h"
#include "Source/Ingredient/ModelLog.h"

namespace Quilvane {

namespace {

// Owned here: null until GetInstance first creates the object, and null again after
// DestroyInstance. Objects constructed directly are independent of it.
ColorAndStyleSheet* instance = nullptr;

// What a theme text may hold. The texts go into style sheets, so each kind
// admits only what it needs and nothing that could close a rule, open a new
// one or name a file.
enum class ThemeText {
    Colour, // a colour name, "#RRGGBB", rgb()/rgba() or a gradient
    Length, // a number with an optional unit ("5px", "5")
    Declarations, // property: value; pairs of a widget's own sheet
    Path, // an image: a ":/" resource or a file of the data folder
};

// One row of the table that drives both SetDefaults and ThemeReader::ReadText. Adding a themeable
// text member means adding a row; without one the member would stay empty after construction.
struct TextField {
    // A pointer to member rather than an address, so the same row works on whichever sheet is
    // being reset or loaded.
    QString ColorAndStyleSheet::*member;
    // Must be zero-terminated, since SetDefaults hands it to QString::fromUtf16 without a length.
    const char16_t* defaultValue;
    // The theme file's element, or null when the file does not set it.
    const char* element;
    // Picks the check in IsSafeThemeText and also the attribute that ReadText reads. It governs
    // theme values only: defaults are assigned unchecked, and a row with a null element never has
    // its kind consulted.
    ThemeText kind;
};

// The text fields with their defaults and theme-file elements.
const TextField kTextFields[] = {
    {&ColorAndStyleSheet::toolButtonSpacing, u"5px", "ToolButtonSpacingValue", ThemeText::Length},
    {&ColorAndStyleSheet::lineImagePath, u":/Quilvanix/Resources/Common/ui_line.svg", "KQ_LINE_BASE_IMG_PATH",
     ThemeText::Path},
    {&ColorAndStyleSheet::marginSubItemLeftSize, u"5", "KQ_MARGIN_SUBITEM_LEFT_SIZE", ThemeText::Length},
    {&ColorAndStyleSheet::marginSubItemRightSize, u"5", "KQ_MARGIN_SUBITEM_RIGHT_SIZE", ThemeText::Length},
    {&ColorAndStyleSheet::fontTitleNormalColor, u"#FFFFFF", "KQ_FONT_TITLE_NORMAL_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontTabNormalColor, u"#4A4A4C", "KQ_FONT_TAB_NORMAL_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontListNormalColor, u"#949499", "KQ_FONT_LIST_NORMAL_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontListDisabledColor, u"#4A4A4C", "KQ_FONT_LIST_DISABLED_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontListSelectedColor, u"#FFFFFF", "KQ_FONT_LIST_SELECTED_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontListReadonlyColor, u"#4A4A4C", "KQ_FONT_LIST_READONLY_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontButtonNormalColor, u"#949499", "KQ_FONT_BUTTON_NORMAL_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontSmallButtonNormalColor, u"#949499", "KQ_FONT_SMALLBUTTON_NORMAL_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::fontMenuSelectedColor, u"#E89F0C", "KQ_FONT_MENU_SELECTED_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontInputBoxErrorColor, u"#FB4747", "KQ_FONT_INPUTBOX_ERROR_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontDockOverColor, u"#FFFFFF", "KQ_FONT_DOCK_OVER_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgBase1DepthColor, u"#252526", "KQ_BG_BASE_1DEPTH_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgBase2DepthColor, u"#252526", "KQ_BG_BASE_2DEPTH_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgBase3DepthColor, u"#19191a", "KQ_BG_BASE_3DEPTH_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgBase4DepthColor, u"#363638", "KQ_BG_BASE_4DEPTH_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgPopup3DepthColor, u"#19191a", "KQ_BG_POPUP_3DEPTH_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgToolbarNormalColor, u"#252526", "KQ_BG_TOOLBAR_NORMAL_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgInputBoxNormalColor, u"#363638", "KQ_BG_INPUTBOX_NORMAL_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgInputBoxFabricNameColor, u"#363638", "KQ_BG_INPUTBOX_FABRICNAME_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderToolbarTop1DepthColor, u"#313133", "KQ_BORDER_TOOLBAR_TOP_1DEPTH_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::borderToolbarBottom1DepthColor, u"#141414", "KQ_BORDER_TOOLBAR_BOTTOM_1DEPTH_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::borderBaseNormalColor, u"#0c0c0d", "KQ_BORDER_BASE_NORMAL_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderTop1DepthColor, u"#313133", "KQ_BORDER_TOP_1DEPTH_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderBottom1DepthColor, u"#141414", "KQ_BORDER_BOTTOM_1DEPTH_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderTopPopupColor, u"#313133", "KQ_BORDER_TOP_POPUP_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderBottomPopupColor, u"#141414", "KQ_BORDER_BOTTOM_POPUP_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgTabSelectedColor,
     u"qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #39393b, stop: 0.49 #252526, stop: 0.50 #252526, stop: 1 "
     u"#252526)",
     "KQ_BG_TAB_SELECTED_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabTopColor, u"#4a4a4c", "KQ_BORDER_TAB_TOP_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabBottomColor, u"#252526", "KQ_BORDER_TAB_BOTTOM_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabLeftColor,
     u"qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #434345, stop: 1 #313133)", "KQ_BORDER_TAB_LEFT_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::bgTabPopupNormalColor,
     u"qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #0c0c0d, stop: 1 #19191a)", "KQ_BG_TAB_POPUP_NORMAL_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabPopupTopNormalColor, u"#252526", "KQ_BORDER_TAB_POPUP_TOP_NORMAL_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabPopupBottomNormalColor, u"#252526", "KQ_BORDER_TAB_POPUP_BOTTOM_NORMAL_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::bgTabPopupSelectedColor,
     u"qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #39393b, stop: 0.49 #252526, stop: 0.50 #252526, stop: 1 "
     u"#252526)",
     "KQ_BG_TAB_POPUP_SELECTED_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabPopupTopSelectedColor, u"#4a4a4c", "KQ_BORDER_TAB_POPUP_TOP_SELECTED_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabPopupBottomSelectedColor, u"#252526", "KQ_BORDER_TAB_POPUP_BOTTOM_SELECTED_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabPopupLeftSelectedColor,
     u"qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #434345, stop: 1 #313133)",
     "KQ_BORDER_TAB_POPUP_LEFT_SELECTED_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::highlightListColor, u"#363638", "KQ_HIGHLIGHT_LIST_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::highlightTreeListColor, u"#363638", "KQ_HIGHLIGHT_TREE_LIST_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::highlightPropertyColor, u"#FFFFFF", "KQ_HIGHLIGHT_PROPERTY_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::highlightThumbnailListColor, u"#323234", "KQ_HIGHLIGHT_THUMBNAIL_LIST_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::highlightGroupColor, u"#FFC44C", "KQ_HIGHLIGHT_GROUP_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::highlightGroup2DepthColor, u"#FFFFFF", "KQ_HIGHLIGHT_GROUP_2DEPTH_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::videoCaptureHighlightColor, u"#FFFFFF", "KQ_VIDEO_CAPTURE_HIGHLIGHT_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::bgListHoverColor, u"#2F2F31", "KQ_BG_LIST_HOVER_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgThumbnailHoverColor, u"#2B2B2D", "KQ_BG_THUMBNAIL_HOVER_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgMainTitleBarColor, u"#2D2D2E", "KQ_BG_MAIN_TITLEBAR_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgTitleBarColor, u"#1E1E20", "KQ_BG_TITLEBAR_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgTabPopupSubSelectedColor, u"#252526", "KQ_BG_TAB_POPUP_SUB_SELECTED_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabPopupSubTopSelectedColor, u"#202021", "KQ_BORDER_TAB_POPUP_SUB_TOP_SELECTED_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabPopupSubBottomSelectedColor, u"#202021",
     "KQ_BORDER_TAB_POPUP_SUB_BOTTOM_SELECTED_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderTabPopupSubSideSelectedColor, u"#202021", "KQ_BORDER_TAB_POPUP_SUB_SIDE_SELECTED_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::fontSplashVerColor, u"#949499", "KQ_FONT_SPLASH_VER_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontAboutStrColor, u"#949499", "KQ_FONT_ABOUT_STR_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontInsideFoldColor, u"#EA5151", "KQ_FONT_INSDIE_FOLD_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::fontOutsideFoldColor, u"#148096", "KQ_FONT_OUTSDIE_FOLD_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::menuItemHeight, u"25", nullptr, ThemeText::Colour},
    {&ColorAndStyleSheet::bgBlockTemplateHoverColor, u"#323233", "KQ_BG_BLOCK_TEMPLATE_HOVER_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgBlockTemplateSelectedColor, u"3A3A3C", "KQ_BG_BLOCK_TEMPLATE_SELECTED_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::bgBlockTemplateItemHoverColor, u"#404042", "KQ_BG_BLOCK_TEMPLATE_ITEM_HOVER_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::bgBlockTemplateItemSelectedColor, u"#404042", "KQ_BG_BLOCK_TEMPLATE_ITEM_SELECTED_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::bgBlockItemListColor, u"#0C0C0E", "KQ_BG_BLOCK_ITEM_LIST_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgBlockGroupHoverColor, u"#131314", "KQ_BG_BLOCK_GROUP_HOVER_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgBlockGroupSelectedColor, u"#0C0C0D", "KQ_BG_BLOCK_GROUP_SELECTED_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgBlockGroupListColor, u"#19191A", "KQ_BG_BLOCK_GROUP_LIST_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::borderBlockGroupSelectedColor, u"#FFC44C", "KQ_BORDER_BLOCK_GROUP_SELECTED_COLOR",
     ThemeText::Colour},
    {&ColorAndStyleSheet::bgCategoryNormalColor, u"#19191A", "KQ_BG_CATEGORY_NORMAL_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::bgCategoryListColor, u"#0C0C0D", nullptr, ThemeText::Colour},
    {&ColorAndStyleSheet::emulatorTextScale, u"120%", nullptr, ThemeText::Colour},
    {&ColorAndStyleSheet::ppeBg1DepthColor, u"#2D2D2E", "KQ_PPE_BG_1DEPTH_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::ppeBg2DepthColor, u"#252526", "KQ_PPE_BG_2DEPTH_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::ppeStepBarOnStyle, u"color: #989898; font: 11px;", "KQ_PPE_STEPBAR_ON_STYLE",
     ThemeText::Declarations},
    {&ColorAndStyleSheet::ppeStepBarOffStyle, u"color: #575759; font: 11px;", "KQ_PPE_STEPBAR_OFF_STYLE",
     ThemeText::Declarations},
    {&ColorAndStyleSheet::ppeActivateLabelTextColor, u"#ffffff", "KQ_PPE_ACTIVATE_LABEL_TEXT_COLOR", ThemeText::Colour},
    {&ColorAndStyleSheet::ppeDeactivateLabelTextColor, u"#424245", "KQ_PPE_DEACTIVATE_LABEL_TEXT_COLOR",
     ThemeText::Colour},
};

// A theme file is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxThemeFileBytes = 1 << 20;
// Counted in UTF-16 units, as QString::size does. It leaves ample room for gradient expressions
// like the defaults above, which run to a little over a hundred characters.
constexpr qsizetype kMaxThemeTextLength = 512;

// Walks the text once, keeping the number of open parentheses. It accepts up to four levels of
// nesting and requires the count to finish at zero: "rgb(1, 2, 3)" goes to 1 and back to 0 and
// passes.
bool HasBalancedParentheses(const QString& text)
{
    int depth = 0;
    for (const QChar c : text) {
        // The increment happens only on an opening parenthesis, because && stops at the first
        // false operand. The fifth level makes depth 5 and ends the scan.
        if (c == QLatin1Char('(') && ++depth > 4)
            return false;
        // A closing parenthesis with nothing open takes depth to -1. Returning at once matters,
        // since ")(" would otherwise end at 0 and look balanced.
        if (c == QLatin1Char(')') && --depth < 0)
            return false;
    }
    // Text such as "rgb(1, 2" ends at 1 and is refused; left open, it could run on into whatever
    // follows it in the sheet.
    return depth == 0;
}

// Whether a data-folder image path is a file of that folder whose path
// stands in url() unquoted.
bool IsDataFolderImage(const QString& path)
{
    // Leaves out spaces, quotes and parentheses, which would need quoting or escaping inside
    // url().
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./-]+$"));
    const QString dataFolder = GetReadOnlyDataPath();
    // The order matters: an empty data folder or an unsuitable spelling ends the test before the
    // file system is asked about the path. A relative path is refused because its meaning would
    // depend on the current directory.
    return !dataFolder.isEmpty() && plain.match(path).hasMatch() && QFileInfo(path).isAbsolute() && FileExists(path) &&
           IsSameOrInside(path, dataFolder);
}

// Decides whether a theme text may be stored, by kind. The limits common to the kinds come first,
// then a whitelist of characters or a fixed pattern; text that doesn't fit is refused whole, never
// trimmed or repaired.
bool IsSafeThemeText(const QString& text, ThemeText kind)
{
    // Empty text passes for any kind. As a missing attribute also reads as empty, an element
    // without its attribute blanks the member instead of leaving it alone.
    if (text.isEmpty())
        return true;
    // The url( test covers Colour and Declarations, whose character sets would otherwise let the
    // word and its parenthesis through. Images have their own kind, which holds a bare path
    // without url().
    if (text.size() > kMaxThemeTextLength || text.contains(QStringLiteral("url("), Qt::CaseInsensitive))
        return false;
    switch (kind) {
    case ThemeText::Colour: {
        // Wide enough for names, "#RRGGBB", rgb() and gradients with their "x1: 0" arguments.
        // Semicolons, braces, quotes and slashes are left out, so a colour can't end its
        // declaration and begin another. The static is built once and reused by later calls.
        static const QRegularExpression colour(QStringLiteral("^[A-Za-z0-9 #(),.:%-]+$"));
        return colour.match(text).hasMatch() && HasBalancedParentheses(text);
    }
    case ThemeText::Declarations: {
        // The colour set plus the semicolon, which separates pairs such as "color: #989898; font:
        // 11px;". Braces stay out, so the text can't close the rule it is placed in.
        static const QRegularExpression declarations(QStringLiteral("^[A-Za-z0-9 #(),.:;%-]+$"));
        return declarations.match(text).hasMatch() && HasBalancedParentheses(text);
    }
    case ThemeText::Length: {
        // One to four digits, optionally a point with one to four more, then an optional unit with
        // no space before it. "5", "-1.5em" and "120%" match; "12345px" and "5 px" don't.
        static const QRegularExpression length(QStringLiteral("^-?[0-9]{1,4}(\\.[0-9]{1,4})?(px|pt|em|ex|%)?$"));
        return length.match(text).hasMatch();
    }
    case ThemeText::Path: {
        static const QRegularExpression resource(QStringLiteral("^:/[A-Za-z0-9_./-]+$"));
        // Text with the resource form is settled here and never tried as a disk file. ":/a/../b"
        // fits the pattern but is refused for its "..", and whether the resource exists isn't
        // checked.
        if (resource.match(text).hasMatch())
            return !text.contains(QStringLiteral(".."));
        return IsDataFolderImage(text);
    }
    }
    // Reached only by a value that none of the cases handles, so a kind added to the enum without
    // a case is refused instead of accepted.
    return false;
}

// Decimal integer; 0 when the text does not parse.
int ThemeInteger(const QString& text)
{
    bool ok = false;
    // The whole trimmed text must be an integer within int's range: " 34 " gives 34, while "34.5",
    // "34px" and an overflowing number give 0.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// C-locale number; 0 when the text does not parse. Not-a-number and
// infinities come back as they are for the caller to refuse or clamp.
double ThemeNumber(const QString& text)
{
    bool ok = false;
    // The fixed C locale makes "0.5" read the same whatever decimal separator the user's system
    // has.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : 0.0;
}

using PendingWrite = std::function<void(ColorAndStyleSheet&)>;

// Turns the XML into pending writes and never touches a sheet itself. Serves for one pass: the
// stream reader only moves forward, so Read is called once per object.
class ThemeReader {
public:
    // In the initialisers the name outside the parentheses is the member and the one inside is the
    // parameter.
    ThemeReader(const QByteArray& bytes, const QString& source) : reader(bytes), source(source) {}

    // Collects the writes of every setting element; false on malformed XML.
    bool Read(std::vector<PendingWrite>& writes)
    {
        // The root element, whatever its name.
        while (!reader.atEnd() && !reader.isStartElement())
            reader.readNext();
        // False when the input ended or failed before any element appeared; the check after this
        // block then reports it.
        if (reader.isStartElement()) {
            // The version is read and has no effect.
            (void)ThemeNumber(Attribute("Version"));
            // Visits the root's direct children and stops at its closing tag or on an error.
            while (reader.readNextStartElement()) {
                // Must come before the skip, because the attributes belong to the element the
                // reader stands on. ReadSetting doesn't advance the reader, so the skip always
                // starts from that same element.
                ReadSetting(writes);
                // Nothing below a setting element counts.
                reader.skipCurrentElement();
            }
            // Whatever follows the root must still be well-formed.
            while (!reader.atEnd())
                reader.readNext();
        }
        // Catches errors from the loops above too, as they simply stop when the reader fails. An
        // error after the last setting still counts and discards the settings already collected.
        if (reader.hasError() || !reader.isEndDocument()) {
            qCWarning(lcModel).noquote() << QStringLiteral("Theme file %1 not read: %2 at line %3, column %4")
                                                .arg(source, reader.hasError() ? reader.errorString()
                                                                               : QStringLiteral("no element"))
                                                .arg(reader.lineNumber())
                                                .arg(reader.columnNumber());
            // The vector may already hold writes gathered before the error; the caller must drop
            // them.
            return false;
        }
        return true;
    }

private:
    // A missing attribute gives an empty string, not an error. toString makes a copy that stays
    // valid after the reader moves on.
    QString Attribute(const char* name) const { return reader.attributes().value(QLatin1String(name)).toString(); }

    // Only logs. The caller skips the write, the member keeps its value, and Read can still
    // succeed.
    void Refuse(const QString& element, const QString& why)
    {
        qCWarning(lcModel).noquote() << QStringLiteral("Theme file %1, line %2: %3 refused (%4)")
                                            .arg(source)
                                            .arg(reader.lineNumber())
                                            .arg(element, why);
    }

    // Queues at most one write for the current element. Numeric settings are handled by name here,
    // and other names go to the text table.
    void ReadSetting(std::vector<PendingWrite>& writes)
    {
        const QString name = reader.name().toString();
        if (name == QLatin1String("ToolBarHeight")) {
            const int height = ThemeInteger(Attribute("Value"));
            // Captures by value, as the other writes do, because they run after this call has
            // returned and the reader is gone.
            writes.push_back([height](ColorAndStyleSheet& s) { s.toolBarHeight = height; });
        } else if (name == QLatin1String("ToolButtonIconSize") || name == QLatin1String("BaseIconSize")) {
            // Chooses between the two icon size pairs, which share one lambda. Sizes are parsed as
            // integers, so a Width of "24.5" becomes 0.
            const bool tool = name == QLatin1String("ToolButtonIconSize");
            const float width = static_cast<float>(ThemeInteger(Attribute("Width")));
            const float height = static_cast<float>(ThemeInteger(Attribute("Height")));
            writes.push_back([tool, width, height](ColorAndStyleSheet& s) {
                (tool ? s.toolButtonIconWidth : s.baseIconWidth) = width;
                (tool ? s.toolButtonIconHeight : s.baseIconHeight) = height;
            });
        } else if (name == QLatin1String("BaseIconSpacingValue")) {
            const double spacing = ThemeNumber(Attribute("Value"));
            // Tested after narrowing to float, the type that is stored: 1e39 is finite as a double
            // but beyond float's range of about 3.4e38. Not-a-number is refused here as well.
            if (!std::isfinite(static_cast<float>(spacing)))
                Refuse(name, QStringLiteral("not a finite number"));
            else
                writes.push_back([spacing](ColorAndStyleSheet& s) { s.baseIconSpacing = static_cast<float>(spacing); });
        } else if (name == QLatin1String("KQ_GRID_SLIDER_VALUE") ||
                   name == QLatin1String("KQ_CENTER_GRID_SLIDER_VALUE")) {
            // Brightness 0 to 255: truncated, out-of-range values clamped,
            // not-a-number as 0.
            const std::uint8_t value = SaturatingCast<std::uint8_t>(ThemeNumber(Attribute("Value")));
            const bool centre = name == QLatin1String("KQ_CENTER_GRID_SLIDER_VALUE");
            writes.push_back([centre, value](ColorAndStyleSheet& s) {
                (centre ? s.centerGridSliderValue : s.gridSliderValue) = value;
            });
        } else {
            ReadText(name, writes);
        }
    }

    // Finds the row for the element name and queues its text if it passes the check. A name with
    // no row is ignored without a log entry.
    void ReadText(const QString& name, std::vector<PendingWrite>& writes)
    {
        for (const TextField& field : kTextFields) {
            // The null test must come first, as there is no name to compare in such a row. Members
            // with a null element can't be changed by a theme.
            if (field.element == nullptr || name != QLatin1String(field.element))
                continue;
            const QString text = Attribute(field.kind == ThemeText::Path ? "Path" : "Value");
            if (!IsSafeThemeText(text, field.kind)) {
                // Cut to 80 characters so that an overlong value doesn't flood the log.
                Refuse(name, QStringLiteral("not a value of its kind: \"%1\"").arg(text.left(80)));
                // A refusal ends the search, as an accepted text does, so only the first row with
                // a given element name ever takes effect.
                return;
            }
            QString ColorAndStyleSheet::*member = field.member;
            // Copies the member pointer and the text, which lets one lambda serve whichever row
            // matched.
            writes.push_back([member, text](ColorAndStyleSheet& s) { s.*member = text; });
            return;
        }
    }

    QXmlStreamReader reader;
    QString source;
};

// Shared end of both public loaders. True means the document was well-formed, even if values were
// refused or no known element was found.
bool LoadTheme(ColorAndStyleSheet& sheet, const QByteArray& bytes, const QString& source)
{
    std::vector<PendingWrite> writes;
    // The reader is a temporary destroyed at the end of this condition, so the writes may not
    // refer to it. On failure the list is dropped unrun and the sheet stays as it was.
    if (!ThemeReader(bytes, source).Read(writes))
        return false;
    // Runs in document order, so when an element occurs twice the later accepted value wins.
    for (const PendingWrite& write : writes)
        write(sheet);
    return true;
}

} // namespace

// Hands out a pointer the caller must not delete; it is good until DestroyInstance.
ColorAndStyleSheet* ColorAndStyleSheet::GetInstance()
{
    if (instance == nullptr)
        instance = new ColorAndStyleSheet();
    return instance;
}

void ColorAndStyleSheet::DestroyInstance()
{
    // Deleting null does nothing, so calling this before first use or twice in a row is harmless.
    // Pointers obtained earlier dangle afterwards.
    delete instance;
    instance = nullptr;
}

ColorAndStyleSheet::ColorAndStyleSheet()
{
    // The numbers have initialisers in the class but the text members don't, so this call is what
    // gives them their first values.
    SetDefaults();
}

ColorAndStyleSheet::~ColorAndStyleSheet() = default;

void ColorAndStyleSheet::SetDefaults()
{
    // Goes through the setter because the other sizes and their pixel texts derive from the base;
    // 11 gives 11, 13 and 14.
    SetBaseFontSize(11);
    toolBarHeight = 34;
    toolButtonIconWidth = 32.0f;
    toolButtonIconHeight = 28.0f;
    baseIconWidth = 28.0f;
    baseIconHeight = 28.0f;
    baseIconSpacing = 1.0f;
    gridSliderValue = 60;
    centerGridSliderValue = 120;
    // Covers the rows without a theme element too, so this is where those members get their
    // values.
    for (const TextField& field : kTextFields)
        this->*field.member = QString::fromUtf16(field.defaultValue);
    // Set by hand because the member is private: the table stands outside the class and can't name
    // it. For the same reason no theme element reaches it.
    frameOverlayColor = QStringLiteral("#CCCCCC");
}

// Takes n as given, with no range check. Theme loading has no element for font sizes, so a size
// set here survives a later load.
void ColorAndStyleSheet::SetBaseFontSize(int n)
{
    baseFontSize = n;
    fontSizeNormal = n;
    fontSizeMedium = n + 2;
    fontSizeLarge = n + 3;
    // arg returns a new string and leaves this one unchanged, so the pattern can be filled four
    // times.
    const QString pixels = QStringLiteral("%1px");
    fontSizePx = pixels.arg(baseFontSize);
    fontSizeNormalPx = pixels.arg(fontSizeNormal);
    fontSizeMediumPx = pixels.arg(fontSizeMedium);
    fontSizeLargePx = pixels.arg(fontSizeLarge);
}

// Checks the path before the file is opened, then reads a bounded number of bytes and passes them
// to LoadTheme. It overlays the current values; to start from the built-in look, call SetDefaults
// first.
bool ColorAndStyleSheet::LoadUiTheme(const QString& path)
{
    // An absent theme returns without a warning, unlike a file that exists but is turned down in
    // the checks below.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // The theme's texts end up in the application's style sheet: only the
    // program's own read-only data folder is trusted to supply them.
    const QString dataFolder = GetReadOnlyDataPath();
    // The empty folder is tested first, since being inside an empty path means nothing; without a
    // known data folder no theme is read.
    if (dataFolder.isEmpty() || !IsSameOrInside(path, dataFolder)) {
        qCWarning(lcModel).noquote()
            << QStringLiteral("Theme file %1 not read: it is not in the data folder").arg(path);
        return false;
    }
    QFile file(path);
    // size() works on the unopened file, so an oversized one is turned away without opening it.
    if (!FileExists(path) || file.size() > kMaxThemeFileBytes || !file.open(QIODevice::ReadOnly)) {
        qCWarning(lcModel).noquote() << QStringLiteral(
                                            "Theme file %1 not read: not a readable file of at most %2 bytes")
                                            .arg(path)
                                            .arg(kMaxThemeFileBytes);
        return false;
    }
    // Asks for one byte more than allowed, 1048577 against a limit of 1048576. If the file grew
    // after the size check, the extra byte shows it and the next test rejects the content instead
    // of parsing a cut-off document.
    const QByteArray bytes = file.read(kMaxThemeFileBytes + 1);
    file.close();
    if (bytes.size() > kMaxThemeFileBytes)
        return false;
    return LoadTheme(*this, bytes, path);
}

// The folder and size limits belong to LoadUiTheme and aren't applied here, so the caller answers
// for where the bytes come from and how many there are. The checks on single values still run.
bool ColorAndStyleSheet::LoadUiThemeData(const QByteArray& bytes)
{
    // The label stands in for a file path in log messages.
    return LoadTheme(*this, bytes, QStringLiteral("(data)"));
}

} // namespace Quilvane
