// The widget style-sheet templates. Each is a constant text with numbered
// markers that the getters fill from the theme record; images are resources
// of the application under ":/Quilvanix/Resources/".
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"

#include <initializer_list>

namespace Quilvane {

namespace {

// Replaces every "%n" (n from 1 to the number of values, at most two digits
// read) by the n-th value in one pass, so that a value holding "%2" is never
// filled again. Other "%" texts stay as they are.
QString Fill(const QString& text, std::initializer_list<QString> values)
{
    // The list's values sit side by side in memory, so this pointer can be indexed; value n of the
    // text is first[n - 1]. It stays valid because the list lives until the call ends.
    const QString* first = values.begin();
    const int count = static_cast<int>(values.size());
    QString filled;
    // The 64 characters per value are only a guess at the growth to save reallocations; longer
    // values still fit, as the string grows when needed.
    filled.reserve(text.size() + 64 * count);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A "%" at the very end of the text, or one followed by something other than a digit,
        // fails this test and is copied as an ordinary character.
        if (c == QLatin1Char('%') && i + 1 < text.size() && text[i + 1].isDigit()) {
            int number = text[i + 1].digitValue();
            qsizetype digits = 1;
            // The second digit is taken only if the two-digit number still names a value. With 20
            // values "%14" means value 14, but with 8 values it means value 1 followed by a
            // literal "4". Shortening a long value list can therefore silently change the meaning
            // of two-digit markers, and lengthening one can join a marker to a digit that stood
            // after it.
            if (i + 2 < text.size() && text[i + 2].isDigit() && number * 10 + text[i + 2].digitValue() <= count) {
                number = number * 10 + text[i + 2].digitValue();
                digits = 2;
            }
            // Number 0 and numbers above the count name no value. The "%" is then copied below,
            // and the digits follow as plain text in the next rounds.
            if (number >= 1 && number <= count) {
                filled += first[number - 1];
                // Skips the digits only; the loop's own step moves past the "%". For "%12" at
                // position 5, i becomes 7 here and 8 in the next round, the first character after
                // the marker.
                i += digits;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

// Left padding of menu entries in pixels for the interface scale; the scales
// are compared exactly, as 32-bit floats.
int MenuItemLeftPadding(float scale)
{
    // The exact comparison works for scales that come from the same literals. A scale that is only
    // close to 2.0 or 1.3, for instance after arithmetic, matches neither test and gets the
    // default of 20.
    if (scale == 2.0f)
        return 30;
    if (scale == 1.3f)
        return 23;
    // Scale 1.0 and every other scale not tested above end here; nothing is interpolated, so 1.5
    // also gives 20.
    return 20;
}

} // namespace

// Joins the parts without a separator, so each getter must return complete rules with their
// closing braces, or the next part would be swallowed. The menu part is built for scale 1.0, which
// gives entries a left padding of 20 pixels; another scale needs its own call of
// GetMenuBarStyleSheet. The theme values are copied into the text, so after a change in the theme
// record the sheet has to be built and set again.
QString ColorAndStyleSheet::GetApplicationStyleSheet()
{
    // Later rules override earlier ones where Qt's style-sheet rules say so:
    // the order is part of the look.
    return GetMainWindowStyleSheet() + GetGroupFrameStyleSheet() + GetTabBarStyleSheet() + GetDialogStyleSheet() +
           GetMenuBarStyleSheet(1.0f) + GetPushButtonStyleSheet() + GetToolButtonStyleSheet() + GetLabelStyleSheet() +
           GetLineEditStyleSheet() + GetComboBoxStyleSheet() + GetRadioButtonStyleSheet() + GetSpinBoxStyleSheet() +
           GetSizeGripStyleSheet() + GetScrollBarStyleSheet() + GetSliderStyleSheet() + GetCheckBoxStyleSheet() +
           GetTreeViewStyleSheet() + GetListViewStyleSheet() + GetFileButtonStyleSheet() + GetListButtonStyleSheet() +
           GetFinderButtonStyleSheet() + GetTitleBarStyleSheet() + GetToolTipStyleSheet();
}

// The splitter handles take the same colour as the window background, %1, so that they blend into
// it, while the separators are transparent.
QString ColorAndStyleSheet::GetMainWindowStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // The two dummy windows are selected by object name, so renaming those objects would lose
    // their border. The bottom side has width 0, which leaves a frame on three sides only.
    return Fill(QStringLiteral("QMainWindow {background: %1;}"
                               " QMainWindow#dummyWin1, QMainWindow#dummyWin2 {border-left: 1px; border-top: 1px; "
                               "border-right: 1px; border-bottom: 0px; border-style: solid; border-color: %2;}"
                               "QMainWindow::separator {background: transparent;}"
                               "QMainWindow::separator:horizontal {background: transparent; width: 5px;}"
                               "QMainWindow::separator:vertical {background: transparent; width: 5px;}"
                               "QSplitter::handle {background: %1;}"),
                {s->bgBase1DepthColor, s->borderBaseNormalColor});
}

// Gives the group box a two-tone edge: one colour at the top and left, another at the bottom and
// right.
QString ColorAndStyleSheet::GetGroupFrameStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // The order inside the braces matters. "border-color" sets the four sides to %2, then the two
    // later properties replace the bottom and right by %3; placed first, they would be
    // overwritten.
    return Fill(QStringLiteral("QFrame#frame_Outter QGroupBox#groupBox {background: %1; border: 1px solid; "
                               "border-color: %2; border-bottom-color: %3; border-right-color: %3;}"),
                {s->bgPopup3DepthColor, s->borderTopPopupColor, s->borderBottomPopupColor});
}

// Styles the tabs in two layers, a general look for tab bars and a flatter one for the tab widgets
// named in the text, followed by the backgrounds of the named pages and frames. The named tabs set
// no font size or text colour of their own, so these still come from the general rules.
QString ColorAndStyleSheet::GetTabBarStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // Normal tabs carry transparent borders of 1 pixel so that a tab keeps its size when selection
    // or hover gives it coloured ones. The named tab widgets need their own selected and hover
    // rules: an object name outweighs a state in Qt's precedence, so their normal rule would
    // otherwise beat the general selected rule. Markers do not appear in numeric order, and those
    // from %10 on rely on the list being long enough: with fewer than 14 values, "%14" would turn
    // into value 1 and a "4".
    return Fill(
        QStringLiteral("QTabBar::tab {font-size: %1; color: %2; height: 20px; background: transparent; padding: 1px "
                       "10px 1px 10px;border-top: 1px solid transparent; border-bottom: 1px solid "
                       "transparent;border-left: 1px solid transparent; border-right: 1px solid transparent;}"
                       "QTabBar::tab:selected, QTabBar::tab:hover {color: %3; background: %6;border-top: 1px solid %7; "
                       "border-bottom: 1px solid transparent; border-left: 1px solid %9; border-right: 1px solid %8;}"
                       "QTabBar QToolButton::right-arrow {border-image: "
                       "url(:/Quilvanix/Resources/Property/ui_tab_next.svg) 1; border-width: 1px;}"
                       "QTabBar QToolButton::left-arrow {border-image: "
                       "url(:/Quilvanix/Resources/Property/ui_tab_prev.svg) 1; border-width: 1px;}"
                       "QTabBar QToolButton::right-arrow:hover {border-image: "
                       "url(:/Quilvanix/Resources/Property/ui_tab_next.svg) 1;}"
                       "QTabBar QToolButton::left-arrow:hover {border-image: "
                       "url(:/Quilvanix/Resources/Property/ui_tab_prev.svg) 1;}"
                       "QTabBar::tear { image: url(null);}"
                       "QTabWidget#tabWidgetSelection QTabBar::tab, QTabWidget#tabWidget_2 QTabBar::tab, "
                       "QTabWidget#avatarEditor QTabBar::tab{height: 15px; background: %10; border-top: 1px solid %11; "
                       "border-bottom: 1px solid %12;border-left: 1px solid %13; border-right: 0px;}"
                       "QTabWidget#tabWidgetSelection QTabBar::tab:selected, QTabWidget#tabWidgetSelection "
                       "QTabBar::tab:hover, QTabWidget#tabWidget_2 QTabBar::tab:selected, QTabWidget#tabWidget_2 "
                       "QTabBar::tab:hover,QTabWidget#avatarEditor QTabBar::tab:selected, QTabWidget#avatarEditor "
                       "QTabBar::tab:hover{background: %14; border-top: 1px solid %15; border-bottom: 1px solid %16; "
                       "border-left: 1px solid %17; border-right: 0px;}"
                       "QTabWidget#tabWidget {background: %4; border: none;}"
                       "QTabWidget#tabWidget_2 {background: %5; border: none;}"
                       "QWidget#tab_3, QWidget#tab_4 {background: %4; border-top: 0px; border-left: 1px solid %18; "
                       "border-bottom: 1px solid %19; border-right: 0px;}"
                       "QWidget#tab, QWidget#tab_2 {background: %5; border: none;}"
                       "QFrame#ObjectFrame {background: %5;border-top: 0px; border-left: 1px; border-right: 1px; "
                       "border-bottom: 1px; border-style: solid; border-color: %20;}"
                       "QTabWidget#tabWidgetSelection {background: transparent; border: none;}"
                       "QWidget#tabScene, QWidget#tabFabric, QWidget#tabButtonHeadStyle, QWidget#tabButtonHoleStyle, "
                       "QWidget#tabArrangementPoint, QWidget#tabArrangementBV, QWidget#tabMeasure {background: "
                       "transparent; border: none;}"
                       "QWidget#avatarStyle, QWidget#avatarSize {background: %5; border: none;}"),
        {s->fontSizePx,
         s->fontTabNormalColor,
         s->fontDockOverColor,
         s->bgPopup3DepthColor,
         s->bgBase1DepthColor,
         s->bgTabSelectedColor,
         s->borderTabTopColor,
         s->borderTabBottomColor,
         s->borderTabLeftColor,
         s->bgTabPopupNormalColor,
         s->borderTabPopupTopNormalColor,
         s->borderTabPopupBottomNormalColor,
         s->borderTabPopupBottomNormalColor,
         s->bgTabPopupSelectedColor,
         s->borderTabPopupTopSelectedColor,
         s->borderTabPopupBottomSelectedColor,
         s->borderTabPopupLeftSelectedColor,
         s->borderTopPopupColor,
         s->borderBottomPopupColor,
         s->borderBaseNormalColor});
}

// The dialog background uses a different theme colour from the main window's, but the border
// colour is the one used there for the dummy windows.
QString ColorAndStyleSheet::GetDialogStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // The button box property with value 0 turns off the standard icons of the dialog buttons; the
    // icon size applies to widgets in the box that still show an icon.
    return Fill(QStringLiteral("QDialog {background-color: %1; border: 1px solid %2;}"
                               "QDialogButtonBox {dialogbuttonbox-buttons-have-icons: 0;}"
                               "QDialogButtonBox QWidget {icon-size: 16px;}"),
                {s->bgBase2DepthColor, s->borderBaseNormalColor});
}

// Only the left padding of the menu entries depends on the scale, through MenuItemLeftPadding. The
// other sizes are fixed in the text or come from the theme record, so the scale alone does not
// enlarge the font or the entry height.
QString ColorAndStyleSheet::GetMenuBarStyleSheet(float scale)
{
    const ColorAndStyleSheet* s = GetInstance();
    // Units are split between text and values. "%7px" and "%8px" add the unit here, so
    // menuItemHeight must be a bare number, while "font-size: %1" adds none, so fontSizeMediumPx
    // must bring its own. For scale 1.3 the padding becomes "23px". The disabled rule has to
    // follow the selected one: an entry that is both matches two rules of equal weight, and the
    // later one keeps it from looking selectable.
    return Fill(
        QStringLiteral(
            "QMenuBar {background: transparent; spacing: 0px; font-size: %1; color: %2;}"
            "QMenuBar::item {background: transparent;  padding-left: 20px; padding-right: 0px; padding-top: 0px;}"
            "QMenuBar::item:selected {background: transparent; color: %3;}"
            "QMenu {background: %4; font-size: %1; color: %2;}"
            "QMenu::item {padding-top: 2px; padding-right: 25px; padding-bottom: 2px; padding-left: %7px; height: "
            "%8px;}"
            "QMenu::item:selected {background:black; color: %3;}"
            "QMenu::item:disabled {background:%4 ; color: %6;}"
            "QMenu::separator {height: 2px; background-image: url(%5); background-repeat: repeat-x; border: none; "
            "margin-left: 20px; margin-right: 10px;}"
            "QMenu::indicator {width: 20px; height: 20px;}"),
        {s->fontSizeMediumPx, s->fontTitleNormalColor, s->fontMenuSelectedColor, s->bgPopup3DepthColor,
         s->lineImagePath, s->fontListDisabledColor, QString::number(MenuItemLeftPadding(scale)), s->menuItemHeight});
}

// Gives push buttons a stretched picture as their frame, with a second set of pictures for buttons
// inside the frame named frame_Outter. The getters for file and list buttons refine this look for
// single named buttons.
QString ColorAndStyleSheet::GetPushButtonStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // The number after each url is the width of the picture's edge that is kept unstretched, and
    // it matches the border width of 5 pixels. The pressed rule must come after the hover rule,
    // because a button pressed with the mouse is usually hovered too and the later of two equal
    // rules wins. The state rules change only the picture; border width, font and colour carry
    // over from the normal rule.
    return Fill(QStringLiteral(
                    "QPushButton {border-image: url(:/Quilvanix/Resources/Popup/pop_txtbtn1_bg_none.png) 5; "
                    "border-width: 5px; font-size: %1; color: %2;}"
                    "QPushButton:hover {border-image: url(:/Quilvanix/Resources/Popup/pop_txtbtn1_bg_over.png) 5;}"
                    "QPushButton:pressed {border-image: url(:/Quilvanix/Resources/Popup/pop_txtbtn1_bg_press.png) 5;}"
                    "QPushButton#InitBtn {width: 200px;}"
                    "QFrame#frame_Outter QPushButton {border-image: "
                    "url(:/Quilvanix/Resources/Property/btn_bg_none.svg) 5; border-width: 5px;}"
                    "QFrame#frame_Outter QPushButton:hover {border-image: "
                    "url(:/Quilvanix/Resources/Property/btn_bg_press.svg) 5;}"
                    "QFrame#frame_Outter QPushButton:pressed {border-image: "
                    "url(:/Quilvanix/Resources/Property/btn_bg_press.svg) 5;}"),
                {s->fontSizeNormalPx, s->fontButtonNormalColor});
}

// Removes the border and the menu arrow of tool buttons. No theme value is involved, so the text
// is a constant and does not go through Fill.
QString ColorAndStyleSheet::GetToolButtonStyleSheet()
{
    // The popupMode values 0, 1 and 2 are Qt's delayed, menu-button and instant popup modes, so
    // the arrow loses its picture in each of them. A property selector is matched when the style
    // is worked out; if the mode changes later, the widget may have to be polished again.
    return QStringLiteral("QToolButton {border: 0px;}"
                          "QToolButton[popupMode=\"0\"]::menu-indicator {image: url(null);}"
                          "QToolButton[popupMode=\"1\"]::menu-indicator {image: url(null);}"
                          "QToolButton[popupMode=\"2\"]::menu-indicator {image: url(null);}");
}

// Sets label colours in three steps: general, inside a frame, and inside the frame named
// frame_Outter.
QString ColorAndStyleSheet::GetLabelStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // Weight, not only order, decides here. A disabled label in an ordinary frame gets %4, because
    // a state outweighs the extra type name in "QFrame QLabel". Inside frame_Outter the object
    // name outweighs the state, so a label there is drawn in %3 whether enabled or not.
    return Fill(QStringLiteral("QLabel {font-size: %1; color: %2;}"
                               "QLabel:disabled {color: %4;}"
                               "QFrame QLabel {background: transparent; color: %2; border: 0px;}"
                               "QFrame#frame_Outter QLabel {background: transparent; color: %3; border: 0px;}"),
                {s->fontSizePx, s->fontListNormalColor, s->fontDockOverColor, s->fontListDisabledColor});
}

// Editable fields get a two-tone border, read-only ones a flat look without a border and with
// their own background and text colour.
QString ColorAndStyleSheet::GetLineEditStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // "border: 1px solid" comes first because it sets the whole border; the four side colours
    // after it then refine it. The read-only rule matches the Qt property readOnly, not a state,
    // so a field whose property changes after the sheet was set may need its style worked out
    // again before the look follows.
    return Fill(
        QStringLiteral("QLineEdit {background: %1; font-size: %2; color: %3; border: 1px solid;border-left-color: %5; "
                       "border-top-color: %5; border-right-color: %6; border-bottom-color: %6;}"
                       "QLineEdit[readOnly=\"true\"] {background: %4; border: none;  border-color: none; color: %7;}"),
        {s->bgInputBoxNormalColor, s->fontSizePx, s->fontListNormalColor, s->bgInputBoxFabricNameColor,
         s->borderTop1DepthColor, s->borderBottom1DepthColor, s->fontListReadonlyColor});
}

// Uses the same background, text and border colours as the editable line edit, so both kinds of
// input match. A change to one of these theme values therefore shows in both.
QString ColorAndStyleSheet::GetComboBoxStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // The line between the text and the drop-down button is drawn in the background colour %1, so
    // it takes its 1 pixel of space without being visible. The hover rule for the arrow swaps only
    // the picture; the size of 15 by 15 pixels carries over from the rule before it.
    return Fill(
        QStringLiteral("QComboBox {background: %1; font-size: %2; color: %3; min-height: 17px; border: 1px "
                       "solid;border-left-color: %4; border-top-color: %4; border-right-color: %5; "
                       "border-bottom-color: %5;selection-background-color: %6;}"
                       "QComboBox::down-arrow {image : url(:/Quilvanix/Resources/Common/ui_dropbox_none.svg); width : "
                       "15px; height : 15px;}"
                       "QComboBox::down-arrow:hover {image : url(:/Quilvanix/Resources/Common/ui_dropbox_over.svg);}"
                       "QComboBox::drop-down {subcontrol-origin: padding; subcontrol-position: top right; border-left "
                       ": 1px solid %1;}"),
        {s->bgInputBoxNormalColor, s->fontSizePx, s->fontListNormalColor, s->borderTop1DepthColor,
         s->borderBottom1DepthColor, s->highlightGroupColor});
}

// Replaces the indicator by pictures for the four combinations of checked and enabled. A text
// colour is set for disabled buttons only.
QString ColorAndStyleSheet::GetRadioButtonStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // The indicator size of 15 is passed as value %3 and used for both width and height, which
    // keeps it square when the number is changed in one place.
    return Fill(QStringLiteral(
                    "QRadioButton {font-size: %1; spacing: 5px;}"
                    "QRadioButton::indicator{ width: %3px; height: %3px; }"
                    "QRadioButton::indicator::unchecked {image: url(:/Quilvanix/Resources/Common/btn_radio_off.svg);}"
                    "QRadioButton::indicator::checked {image: url(:/Quilvanix/Resources/Common/btn_radio_on.svg);}"
                    "QRadioButton:disabled {color: %2;}"
                    "QRadioButton::indicator::unchecked:disabled {image: "
                    "url(:/Quilvanix/Resources/Common/btn_radio_deact_off.svg);}"
                    "QRadioButton::indicator::checked:disabled {image: "
                    "url(:/Quilvanix/Resources/Common/btn_radio_deact_on.svg);}"),
                {s->fontSizePx, s->fontListDisabledColor, QString::number(15)});
}

// Names QSpinBox and QDoubleSpinBox in each rule because neither Qt class derives from the other,
// so a rule for one would not reach the other. A new rule has to list both as well.
QString ColorAndStyleSheet::GetSpinBoxStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // The two buttons share the right edge, one anchored at the top and one at the bottom, and are
    // placed relative to the border so that they cover it. Button backgrounds and arrow pictures
    // are separate: hovering changes the arrow, disabling changes the background. The disabled
    // arrow rules follow the hover rules so that they win when both match. A disabled box keeps
    // its background %1, and only its text colour changes to %6.
    return Fill(
        QStringLiteral(
            "QSpinBox, QDoubleSpinBox {background: %1; font-size: %2; color: %3; border:1px solid;border-left-color: "
            "%4; border-top-color: %4; border-right-color: %5; border-bottom-color: %5; min-height: 20px;}"
            "QSpinBox:disabled, QDoubleSpinBox:disabled {background: %1; color: %6;}"
            "QSpinBox::up-button, QDoubleSpinBox::up-button{ subcontrol-origin: border; subcontrol-position: top "
            "right; margin: 0 0 0 0;border-image: url(:/Quilvanix/Resources/Common/ui_spin_bg_none.svg) 1; "
            "border-width: 1px;}"
            "QSpinBox::up-button:pressed, QDoubleSpinBox::up-button:pressed {border-image: "
            "url(:/Quilvanix/Resources/Common/ui_spin_bg_none.svg) 1;}"
            "QSpinBox::up-button:disabled, QDoubleSpinBox::up-button:disabled {border-image: "
            "url(:/Quilvanix/Resources/Common/ui_spin_bg_disable.svg) 1;}"
            "QSpinBox::up-arrow, QDoubleSpinBox::up-arrow {image: "
            "url(:/Quilvanix/Resources/Common/ui_spin_icon_plus_none.svg); width : 15px; height : 15px;}"
            "QSpinBox::up-arrow:hover, QDoubleSpinBox::up-arrow:hover {image: "
            "url(:/Quilvanix/Resources/Common/ui_spin_icon_plus_over.svg);}"
            "QSpinBox::up-arrow:disabled, QDoubleSpinBox::up-arrow:disabled {image: "
            "url(:/Quilvanix/Resources/Common/ui_spin_icon_plus_none.svg);}"
            "QSpinBox::down-button, QDoubleSpinBox::down-button {subcontrol-origin: border; subcontrol-position: "
            "bottom right; margin: 0 0 0 0;border-image: url(:/Quilvanix/Resources/Common/ui_spin_bg_none.svg) "
            "1;\tborder-width: 1px;}"
            "QSpinBox::down-button:pressed, QDoubleSpinBox::down-button:pressed {border-image: "
            "url(:/Quilvanix/Resources/Common/ui_spin_bg_none.svg) 1;}"
            "QSpinBox::down-button:disabled, QDoubleSpinBox::down-button:disabled {border-image: "
            "url(:/Quilvanix/Resources/Common/ui_spin_bg_disable.svg) 1;}"
            "QSpinBox::down-arrow, QDoubleSpinBox::down-arrow {image: "
            "url(:/Quilvanix/Resources/Common/ui_spin_icon_minus_none.svg); width : 15px; height : 15px;}"
            "QSpinBox::down-arrow:hover, QDoubleSpinBox::down-arrow:hover {image: "
            "url(:/Quilvanix/Resources/Common/ui_spin_icon_minus_over.svg);}"
            "QSpinBox::down-arrow:disabled, QDoubleSpinBox::down-arrow:disabled {image: "
            "url(:/Quilvanix/Resources/Common/ui_spin_icon_minus_none.svg);}"),
        {s->bgInputBoxNormalColor, s->fontSizePx, s->fontListNormalColor, s->borderTop1DepthColor,
         s->borderBottom1DepthColor, s->fontListDisabledColor});
}

// The grip gets a transparent background, which suits whatever colour lies behind it, so no theme
// value is needed.
QString ColorAndStyleSheet::GetSizeGripStyleSheet()
{
    return QStringLiteral("QSizeGrip {background: transparent;}");
}

// Builds scroll bars entirely from pictures. The colours come from the image files and not from
// the theme record, so a theme with other colours needs other pictures.
QString ColorAndStyleSheet::GetScrollBarStyleSheet()
{
    // The sizes depend on each other. The bar is 18 pixels thick and leaves a margin of 18 at both
    // ends for the line buttons, which are positioned in that margin. Each button is 14 pixels
    // plus a border of 2 on either side, 14 + 2 + 2 = 18, so it fills the space exactly; the
    // shortest handle has the same length. Changing one number means changing the others, or
    // buttons and track overlap or leave a gap. The page areas have no background so that the
    // track picture shows through.
    return QStringLiteral(
        "QScrollBar:horizontal {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_back2.svg) 1; border: 1px "
        "transparent; height: 18px; margin-top: 0px; margin-right: 18px; margin-bottom: 0px; margin-left: 18px;}"
        "QScrollBar:vertical {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_back.svg) 1; border: 1px "
        "transparent; width: 18px; margin-top: 18px; margin-right: 0px; margin-bottom: 18px; margin-left: 0px;}"
        "QScrollBar::handle:horizontal {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_none.svg) 5; "
        "border: 2px inset transparent;min-width: 14px; "
        "image:url(:/Quilvanix/Resources/Common/scroll_img_handle_horizontal_none.png);}"
        "QScrollBar::handle:vertical {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_none.svg) 5; border: "
        "2px inset transparent;min-height: 14px; image:url(:/Quilvanix/Resources/Common/scroll_img_handle_none.png);}"
        "QScrollBar::handle:horizontal:hover {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_over.svg) "
        "5;image:url(:/Quilvanix/Resources/Common/scroll_img_handle_horizontal_none.png);}"
        "QScrollBar::handle:vertical:hover {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_over.svg) "
        "5;image:url(:/Quilvanix/Resources/Common/scroll_img_handle_none.png);}"
        "QScrollBar::add-line:horizontal {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_none.svg) 2; "
        "border: 2px inset transparent;width: 14px; height: 14px; subcontrol-position: right; subcontrol-origin: "
        "margin;}"
        "QScrollBar::add-line:vertical {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_none.svg) 2; "
        "border: 2px inset transparent;width: 14px; height: 14px; subcontrol-position: bottom; subcontrol-origin: "
        "margin;}"
        "QScrollBar::sub-line:horizontal {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_none.svg) 2; "
        "border: 2px inset transparent;width: 14px; height: 14px; subcontrol-position: left; subcontrol-origin: "
        "margin;}"
        "QScrollBar::sub-line:vertical {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_none.svg) 2; "
        "border: 2px inset transparent;width: 14px; height: 14px; subcontrol-position: top; subcontrol-origin: margin;}"
        "QScrollBar::add-line:horizontal:hover {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_over.svg) "
        "2;subcontrol-position: right; subcontrol-origin: margin;}"
        "QScrollBar::add-line:vertical:hover {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_over.svg) "
        "2;subcontrol-position: bottom; subcontrol-origin: margin;}"
        "QScrollBar::sub-line:horizontal:hover {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_over.svg) "
        "2;subcontrol-position: left; subcontrol-origin: margin;}"
        "QScrollBar::sub-line:vertical:hover {border-image: url(:/Quilvanix/Resources/Common/ui_scroll_bg_over.svg) "
        "2;subcontrol-position: top; subcontrol-origin: margin;}"
        "QScrollBar:left-arrow:horizontal {image:url(:/Quilvanix/Resources/Common/ui_scroll_icon_left.svg); width: "
        "18px; height: 18px;}"
        "QScrollBar::left-arrow:horizontal:hover {image:url(:/Quilvanix/Resources/Common/ui_scroll_icon_left.svg); "
        "width: 18px; height: 18px;}"
        "QScrollBar::up-arrow:vertical {image:url(:/Quilvanix/Resources/Common/ui_scroll_icon_up.svg); width: 18px; "
        "height: 18px;}"
        "QScrollBar::up-arrow:vertical:hover {image:url(:/Quilvanix/Resources/Common/ui_scroll_icon_up.svg); width: "
        "18px; height: 18px;}"
        "QScrollBar::right-arrow:horizontal {image:url(:/Quilvanix/Resources/Common/ui_scroll_icon_right.svg); width: "
        "18px; height: 18px;}"
        "QScrollBar::right-arrow:horizontal:hover {image:url(:/Quilvanix/Resources/Common/ui_scroll_icon_right.svg); "
        "width: 18px; height: 18px;}"
        "QScrollBar::down-arrow:vertical {image:url(:/Quilvanix/Resources/Common/ui_scroll_icon_down.svg); width: "
        "18px; height: 18px;}"
        "QScrollBar::down-arrow:vertical:hover {image:url(:/Quilvanix/Resources/Common/ui_scroll_icon_down.svg); "
        "width: 18px; height: 18px;}"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {background: none;}"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: none;}");
}

// Styles horizontal and vertical sliders with mirrored rules; as with the scroll bars, the look
// comes from pictures and not from the theme record.
QString ColorAndStyleSheet::GetSliderStyleSheet()
{
    // The groove is transparent and only sets the thickness of 4 pixels; the visible track is
    // drawn by the two page parts on either side of the handle. The negative margin lets the
    // handle reach 5 pixels beyond the groove on both sides, giving it 4 + 5 + 5 = 14 pixels
    // across. Without it the handle would be squeezed into the groove. For the vertical slider the
    // margin values swap places.
    return QStringLiteral(
        "QSlider::groove:horizontal {height: 4px; background: transparent;}"
        "QSlider::handle:horizontal {margin: -5px 0; image:url(:/Quilvanix/Resources/Common/ui_control_hor_point.svg);}"
        "QSlider::add-page:horizontal {border-image: url(:/Quilvanix/Resources/Common/ui_control_hor_bg.svg) 1; "
        "border-width: 1px;}"
        "QSlider::sub-page:horizontal {border-image: url(:/Quilvanix/Resources/Common/ui_control_hor_bar_1.svg) 1; "
        "border-width: 1px;}"
        "QSlider::groove:vertical{width: 4px; background: transparent;}"
        "QSlider::handle:vertical {margin: 0px -5px; image:url(:/Quilvanix/Resources/Common/ui_control_ver_point.svg);}"
        "QSlider::add-page:vertical {border-image: url(:/Quilvanix/Resources/Common/ui_control_ver_bg.svg) 1; "
        "border-width: 1px;}"
        "QSlider::sub-page:vertical {border-image: url(:/Quilvanix/Resources/Common/ui_control_ver_bar_1.svg) 1; "
        "border-width: 1px;}");
}

// Works like the radio button sheet, with a smaller indicator of 13 pixels, the size the list view
// also uses for its check marks.
QString ColorAndStyleSheet::GetCheckBoxStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // The disabled pictures win over the plain checked and unchecked ones because their rules name
    // two states instead of one, so their place in the text does not matter.
    return Fill(
        QStringLiteral("QCheckBox {font-size: %1;}"
                       "QCheckBox::indicator { width: %3px; height: %3px; }"
                       "QCheckBox::indicator:checked {image:url(:/Quilvanix/Resources/Common/btn_checkbox_on.svg);}"
                       "QCheckBox::indicator:unchecked {image:url(:/Quilvanix/Resources/Common/btn_checkbox_off.svg);}"
                       "QCheckBox::indicator:checked:disabled {image: "
                       "url(:/Quilvanix/Resources/Common/btn_checkbox_on_deactivate.svg);}"
                       "QCheckBox::indicator:disabled:unchecked {image: "
                       "url(:/Quilvanix/Resources/Common/btn_checkbox_off_deactivate.svg);}"
                       "QCheckBox:disabled {color : %2;}"),
        {s->fontSizePx, s->fontListDisabledColor, QString::number(13)});
}

// Draws the branch lines and the open and close marks from pictures chosen by the state of each
// branch cell, and highlights entry and branch together.
QString ColorAndStyleSheet::GetTreeViewStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // "!" negates a state. An entry with children and siblings matches both the two-state rule
    // "has-siblings:adjoins-item" and a three-state open or closed rule; the latter weighs more
    // and supplies the picture. It also sets the left padding to 0, because the 5 pixels of the
    // two-state rule would otherwise carry over and shift the mark. The rules for a last entry
    // with children have no such padding to undo. Item and branch share the highlight %4, so it
    // covers the row without a gap, and the in-place editor uses the selected text colour.
    return Fill(QStringLiteral("QTreeView {background: %1; border: none; font-size: %2; color: %3;}"
                               "QTreeView::branch {background-color: transparent;}"
                               "QTreeView::branch:has-siblings:!adjoins-item {image: "
                               "url(:/Quilvanix/Resources/Property/obj_img_tree_line.png); padding-right: 1px;}"
                               "QTreeView::branch:has-siblings:adjoins-item {image: "
                               "url(:/Quilvanix/Resources/Property/obj_img_tree_more.png); padding-left: 5px;}"
                               "QTreeView::branch:!has-children:!has-siblings:adjoins-item {image: "
                               "url(:/Quilvanix/Resources/Property/obj_img_tree_end.png); padding-left: 5px;}"
                               "QTreeView::branch:closed:has-children:has-siblings {image: "
                               "url(:/Quilvanix/Resources/Property/obj_img_tree_close2.png); padding-left: 0px;}"
                               "QTreeView::branch:has-children:!has-siblings:closed {image: "
                               "url(:/Quilvanix/Resources/Property/obj_img_tree_close.png);}"
                               "QTreeView::branch:open:has-children:has-siblings {image: "
                               "url(:/Quilvanix/Resources/Property/obj_img_tree_open.png); padding-left: 0px;}"
                               "QTreeView::branch:open:has-children:!has-siblings {image: "
                               "url(:/Quilvanix/Resources/Property/obj_img_tree_open.png);}"
                               "QTreeView::item:hover, QTreeView::item:selected, QTreeView::branch:hover, "
                               "QTreeView::branch:selected {background-color: %4; color: %5;}"
                               "QTreeView QLineEdit {color: %5;}"),
                {s->bgBase1DepthColor, s->fontSizePx, s->fontListNormalColor, s->highlightTreeListColor,
                 s->fontListSelectedColor});
}

// The view itself is transparent and the entries paint their own background, so the area below the
// last entry shows what lies behind the list.
QString ColorAndStyleSheet::GetListViewStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // Hovered and selected entries look the same. The marker order differs from the tree view:
    // here %4 is the selected text colour and %5 the highlight, there it is the other way round,
    // so rules cannot be copied between the two unchanged.
    return Fill(QStringLiteral("QListView {background: transparent; border: none; font-size: %2; color: %3;}"
                               "QListView::item {background: %1; color: %3;}"
                               "QListView::item:hover {background: %5; color: %4;}"
                               "QListView::item:selected {background: %5; color: %4;}"
                               "QListView::indicator {height : %6px; width: %6px; }"),
                {s->bgPopup3DepthColor, s->fontSizePx, s->fontListNormalColor, s->fontListSelectedColor,
                 s->highlightTreeListColor, QString::number(13)});
}

// Gives a few buttons, chosen by object name, a thinner frame and a small font. The object name
// makes these rules outweigh the plain QPushButton rules.
QString ColorAndStyleSheet::GetFileButtonStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // Edge and border width are both 2 here instead of 5 and have to stay equal to each other. A
    // further button must be added to the normal, the hover and the pressed list, or it would fall
    // back to the general pictures in the state left out.
    return Fill(
        QStringLiteral(
            "QPushButton#btnOpen, QPushButton#btnSave, QPushButton#step2_A_openFile {border-image: "
            "url(:/Quilvanix/Resources/Property/btn_bg_none.svg) 2;border-width: 2px; font-size: %1; color: %2;}"
            "QPushButton#btnOpen:hover, QPushButton#btnSave:hover, QPushButton#step2_A_openFile:hover {border-image: "
            "url(:/Quilvanix/Resources/Property/btn_bg_press.svg) 2;}"
            "QPushButton#btnOpen:pressed, QPushButton#btnSave:pressed, QPushButton#step2_A_openFile:pressed "
            "{border-image: url(:/Quilvanix/Resources/Property/btn_bg_press.svg) 2;}"),
        {s->fontSizePx, s->fontSmallButtonNormalColor});
}

// Same frame, font and pictures as the file buttons, for another set of named buttons, with an
// additional disabled look for some of them.
QString ColorAndStyleSheet::GetListButtonStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // The disabled rules repeat the normal picture, so only the text colour changes, to %3. They
    // exist for addButton, copyButton and assignButton; the other buttons listed here keep the
    // text colour %2 when disabled.
    return Fill(
        QStringLiteral(
            "QPushButton#addButton, QPushButton#delButton, QPushButton#openButton2, QPushButton#saveButton2, "
            "QPushButton#fitButton, QPushButton#copyButton, QPushButton#assignButton {border-image: "
            "url(:/Quilvanix/Resources/Property/btn_bg_none.svg) 2;\tborder-width: 2px; font-size: %1; color: %2;}"
            "QPushButton#addButton:hover, QPushButton#delButton:hover, QPushButton#openButton2:hover, "
            "QPushButton#saveButton2:hover, QPushButton#fitButton:hover, QPushButton#copyButton:hover, "
            "QPushButton#assignButton:hover {border-image: url(:/Quilvanix/Resources/Property/btn_bg_press.svg) 2;}"
            "QPushButton#addButton:pressed, QPushButton#delButton:pressed, QPushButton#openButton2:pressed, "
            "QPushButton#saveButton2:pressed, QPushButton#fitButton:pressed, QPushButton#copyButton:pressed, "
            "QPushButton#assignButton:pressed {border-image: url(:/Quilvanix/Resources/Property/btn_bg_press.svg) 2;}"
            "QPushButton#addButton:disabled {border-image: url(:/Quilvanix/Resources/Property/btn_bg_none.svg) 2; "
            "color: %3;}"
            "QPushButton#copyButton:disabled {border-image: url(:/Quilvanix/Resources/Property/btn_bg_none.svg) 2; "
            "color: %3;}"
            "QPushButton#assignButton:disabled {border-image: url(:/Quilvanix/Resources/Property/btn_bg_none.svg) 2; "
            "color: %3;}"),
        {s->fontSizePx, s->fontSmallButtonNormalColor, s->fontListDisabledColor});
}

// Strips border and border picture from the named tool buttons, leaving just their icon or text.
// Buttons are matched by object name, so a new one has to be added to this list.
QString ColorAndStyleSheet::GetFinderButtonStyleSheet()
{
    return QStringLiteral(
        "QToolButton#FinderButtonSearch, QToolButton#FinderButtonCancelSearch, QToolButton#FinderButtonRefresh, "
        "QToolButton#FinderButtonAdd, QToolButton#FinderButtonRename, QToolButton#FinderButtonDelete, "
        "QToolButton#FinderButtonReset, QToolButton#FinderButtonRelocate, QToolButton#FinderButtonViewList, "
        "QToolButton#FinderButtonViewIcon, QToolButton#LibraryMarketPlaceButton, QToolButton#LibraryMyItemsButton "
        "{border: none; border-image: none; }");
}

// Styles the title bar frame and what lies inside it. Most rules start with the frame's object
// name, so labels and tool buttons elsewhere are not affected.
QString ColorAndStyleSheet::GetTitleBarStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // The general label rule sets the margins to 0, and the two version labels then need both the
    // frame's name and their own to outweigh it. Margins are given as top, right, bottom, left:
    // VersionLabel keeps 13 pixels free on its right, VersionTitleLabel 13 on its left. The title
    // uses the larger-numbered markers %3 and %4 for its font size and colour, the version number
    // %1 and %2.
    return Fill(
        QStringLiteral(
            "QFrame#TitleBarFrame {background: %5;}"
            "QFrame#TitleBarFrame QWidget {icon-size: 20px;}"
            "QFrame#TitleBarFrame QLabel {background-clip: margin; background-origin: content; margin: 0px 0px 0px "
            "0px;}"
            "QFrame#TitleFrame {background: %6; border: none;}"
            "QFrame#TitleBarFrame QLabel#VersionLabel {margin: 0px 13px 0px 0px; font-size: %1; color: %2;}"
            "QFrame#TitleBarFrame QLabel#VersionTitleLabel {margin: 0px 0px 0px 13px; font-size: %3; color: %4;}"
            "QFrame#TitleBarFrame QToolButton {background-clip: margin; background-origin: margin; margin-top: 7px; "
            "padding: 0px; border: none;}"),
        {s->fontSizePx, s->fontListNormalColor, s->fontSizeNormalPx, s->fontListDisabledColor, s->bgMainTitleBarColor,
         s->bgTitleBarColor});
}

// Sets only the font size of tool tips; their colours are left to the style in use.
QString ColorAndStyleSheet::GetToolTipStyleSheet()
{
    const ColorAndStyleSheet* s = GetInstance();
    // Here the size is a number and the text adds the unit, unlike the other font sizes, which are
    // inserted as finished texts. A base size of 12 gives "QToolTip {font-size: 12px;}".
    return Fill(QStringLiteral("QToolTip {font-size: %1px;}"), {QString::number(s->baseFontSize)});
}

} // namespace Quilvane
