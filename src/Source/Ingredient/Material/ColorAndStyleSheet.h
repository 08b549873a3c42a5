#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

namespace Quilvane {

// The user-interface theme, one instance for the process: font sizes, tool-bar
// and icon sizes, spacings, the menu separator image, margins, colours and a
// few style texts. Colours are style-sheet colour texts (a name, "#RRGGBB" or
// a gradient expression), used as they stand. The style-sheet getters fill
// the widget templates from it; the theme file "Preferences/styleSheet.xml"
// overwrites it once at start-up; widgets read the fields directly.
class ColorAndStyleSheet {
public:
    // The instance, made with the defaults on first use.
    static ColorAndStyleSheet* GetInstance();
    // Deletes the instance; the next GetInstance makes a fresh one.
    static void DestroyInstance();

    ColorAndStyleSheet();
    virtual ~ColorAndStyleSheet();
    ColorAndStyleSheet(const ColorAndStyleSheet&) = delete;
    ColorAndStyleSheet& operator=(const ColorAndStyleSheet&) = delete;

    // Every field back to its built-in default (base font size 11).
    void SetDefaults();
    // The four font sizes and their "<n>px" texts follow the base size:
    // normal n, medium n + 2, large n + 3.
    void SetBaseFontSize(int n);

    // Overwrites the fields the theme file names. Only a regular file inside
    // the read-only data folder is read; false, with nothing changed, for an
    // empty path, a file elsewhere, one that cannot be read or malformed XML.
    bool LoadUiTheme(const QString& path);
    // The same for the file's bytes (the part that trusts no path).
    bool LoadUiThemeData(const QByteArray& bytes);

    // The application's style sheet: the widget sheets below joined, with
    // nothing between, in the order declared (the menu bar at scale 1).
    static QString GetApplicationStyleSheet();
    // The widget style sheets, each filled from GetInstance.
    static QString GetMainWindowStyleSheet();
    static QString GetGroupFrameStyleSheet();
    static QString GetTabBarStyleSheet();
    static QString GetDialogStyleSheet();
    // The menu entries' left padding follows the interface scale: 30 pixels
    // at 2.0, 23 at 1.3, 20 otherwise.
    static QString GetMenuBarStyleSheet(float scale);
    static QString GetPushButtonStyleSheet();
    static QString GetToolButtonStyleSheet();
    static QString GetLabelStyleSheet();
    static QString GetLineEditStyleSheet();
    static QString GetComboBoxStyleSheet();
    static QString GetRadioButtonStyleSheet();
    static QString GetSpinBoxStyleSheet();
    static QString GetSizeGripStyleSheet();
    static QString GetScrollBarStyleSheet();
    static QString GetSliderStyleSheet();
    static QString GetCheckBoxStyleSheet();
    static QString GetTreeViewStyleSheet();
    static QString GetListViewStyleSheet();
    static QString GetFileButtonStyleSheet();
    static QString GetListButtonStyleSheet();
    static QString GetFinderButtonStyleSheet();
    static QString GetTitleBarStyleSheet();
    static QString GetToolTipStyleSheet();

    // The outline of the camera's frame in the 3D view.
    const QString& GetFrameOverlayColor() const { return frameOverlayColor; }
    void SetFrameOverlayColor(const QString& color) { frameOverlayColor = color; }

    // Base font pixel size, also the tool-tip font size.
    int baseFontSize = 11;
    int fontSizeNormal = 11;
    int fontSizeMedium = 13;
    int fontSizeLarge = 14;
    int toolBarHeight = 34;
    // Icon sizes in pixels (whole numbers in the theme file).
    float toolButtonIconWidth = 32.0f;
    float toolButtonIconHeight = 28.0f;
    // The icons of the views' icon panels.
    float baseIconWidth = 28.0f;
    float baseIconHeight = 28.0f;
    // Spacing between tool buttons, a style-sheet length.
    QString toolButtonSpacing;
    // Gap in pixels between neighbouring icons of the icon panels (used
    // truncated to a whole number).
    float baseIconSpacing = 1.0f;
    // Image tiled along menu separators: a ":/" resource or a file of the
    // read-only data folder.
    QString lineImagePath;
    // The four font sizes as "<n>px".
    QString fontSizePx;
    QString fontSizeNormalPx;
    QString fontSizeMediumPx;
    QString fontSizeLargePx;
    // Left and right margins of sub-items, in pixels.
    QString marginSubItemLeftSize;
    QString marginSubItemRightSize;
    // Text of the menu bar and menus.
    QString fontTitleNormalColor;
    // Text of tabs.
    QString fontTabNormalColor;
    // Ordinary text of labels, input boxes, combo and spin boxes, list and tree views.
    QString fontListNormalColor;
    // Disabled text (labels, check boxes, radio buttons, menus, spin boxes, list buttons); text of the version title.
    QString fontListDisabledColor;
    // Text of hovered and selected list-view and tree entries.
    QString fontListSelectedColor;
    // Text of read-only input boxes.
    QString fontListReadonlyColor;
    // Push-button text.
    QString fontButtonNormalColor;
    // Text of the file and list buttons.
    QString fontSmallButtonNormalColor;
    // Text of the selected menu-bar item and menu entry.
    QString fontMenuSelectedColor;
    // Input box text in error.
    QString fontInputBoxErrorColor;
    // Text of selected and hovered tabs and of labels inside outer frames.
    QString fontDockOverColor;
    // Background of the main window, splitter handles, tree views and inner tab pages.
    QString bgBase1DepthColor;
    // Background of dialogs.
    QString bgBase2DepthColor;
    // Background, depth 3.
    QString bgBase3DepthColor;
    // Background, depth 4.
    QString bgBase4DepthColor;
    // Background of menus, group frames, list-view items and the main tab widget.
    QString bgPopup3DepthColor;
    // Tool-bar background.
    QString bgToolbarNormalColor;
    // Input box background.
    QString bgInputBoxNormalColor;
    // Background of read-only input boxes.
    QString bgInputBoxFabricNameColor;
    // Tool-bar top border.
    QString borderToolbarTop1DepthColor;
    // Tool-bar bottom border.
    QString borderToolbarBottom1DepthColor;
    // Border of dialogs, docked main windows and the object frame.
    QString borderBaseNormalColor;
    // Top and left border of input, combo and spin boxes.
    QString borderTop1DepthColor;
    // Bottom and right border of input, combo and spin boxes.
    QString borderBottom1DepthColor;
    // Top and left border of group frames and of the first tab pages.
    QString borderTopPopupColor;
    // Bottom and right border of group frames and of the first tab pages.
    QString borderBottomPopupColor;
    // Selected tab background.
    QString bgTabSelectedColor;
    // Selected tab top border.
    QString borderTabTopColor;
    // Selected tab right border.
    QString borderTabBottomColor;
    // Selected tab left border.
    QString borderTabLeftColor;
    // Background of the small tabs.
    QString bgTabPopupNormalColor;
    // Top border of the small tabs.
    QString borderTabPopupTopNormalColor;
    // Bottom and left border of the small tabs.
    QString borderTabPopupBottomNormalColor;
    // Background of the selected small tab.
    QString bgTabPopupSelectedColor;
    // Top border of the selected small tab.
    QString borderTabPopupTopSelectedColor;
    // Bottom border of the selected small tab.
    QString borderTabPopupBottomSelectedColor;
    // Left border of the selected small tab.
    QString borderTabPopupLeftSelectedColor;
    // Highlight of list entries.
    QString highlightListColor;
    // Background of hovered and selected list-view and tree entries.
    QString highlightTreeListColor;
    // Highlight in the property editor.
    QString highlightPropertyColor;
    // Highlight of thumbnail lists.
    QString highlightThumbnailListColor;
    // Selection background of combo boxes.
    QString highlightGroupColor;
    // Highlight of second-level groups.
    QString highlightGroup2DepthColor;
    // Highlight of the video capture.
    QString videoCaptureHighlightColor;
    // List entry under the mouse.
    QString bgListHoverColor;
    // Thumbnail under the mouse.
    QString bgThumbnailHoverColor;
    // Background of the title-bar frame.
    QString bgMainTitleBarColor;
    // Background of the title frame.
    QString bgTitleBarColor;
    // Selected sub-tab background.
    QString bgTabPopupSubSelectedColor;
    // Selected sub-tab top border.
    QString borderTabPopupSubTopSelectedColor;
    // Selected sub-tab bottom border.
    QString borderTabPopupSubBottomSelectedColor;
    // Selected sub-tab side borders.
    QString borderTabPopupSubSideSelectedColor;
    // Version text of the splash.
    QString fontSplashVerColor;
    // Text of the about box.
    QString fontAboutStrColor;
    // Text of inside folds.
    QString fontInsideFoldColor;
    // Text of outside folds.
    QString fontOutsideFoldColor;
    // Height of a menu entry in pixels.
    QString menuItemHeight;
    // Block template under the mouse.
    QString bgBlockTemplateHoverColor;
    // Selected block template.
    QString bgBlockTemplateSelectedColor;
    // Block template item under the mouse.
    QString bgBlockTemplateItemHoverColor;
    // Selected block template item.
    QString bgBlockTemplateItemSelectedColor;
    // Block item list.
    QString bgBlockItemListColor;
    // Block group under the mouse.
    QString bgBlockGroupHoverColor;
    // Selected block group.
    QString bgBlockGroupSelectedColor;
    // Block group list.
    QString bgBlockGroupListColor;
    // Border of the selected block group.
    QString borderBlockGroupSelectedColor;
    // Modular category panel.
    QString bgCategoryNormalColor;
    // Frames of the modular category lists.
    QString bgCategoryListColor;
    // Relative text size of the emulator wizard instructions.
    QString emulatorTextScale;
    // Emulator wizard background, depth 1.
    QString ppeBg1DepthColor;
    // Emulator wizard background, depth 2.
    QString ppeBg2DepthColor;
    // Style of the current step in the wizard step bar.
    QString ppeStepBarOnStyle;
    // Style of the other steps.
    QString ppeStepBarOffStyle;
    // Active label text in the wizard.
    QString ppeActivateLabelTextColor;
    // Inactive label text in the wizard.
    QString ppeDeactivateLabelTextColor;
    // Initial brightness (0 to 255) of the 3D grid lines and centre lines.
    std::uint8_t gridSliderValue = 60;
    std::uint8_t centerGridSliderValue = 120;

private:
    QString frameOverlayColor;
};

} // namespace Quilvane
