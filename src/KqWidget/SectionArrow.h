#pragma once

class QLabel;
class QWidget;

namespace Quilvane {

// The arrows of the collapsible section headers: "open" while a section is
// collapsed, "close" while it is expanded.
inline constexpr char SectionArrowOpen[] = ":/Quilvanix/Resources/Popup/pop_btn_section_open_none";
inline constexpr char SectionArrowClose[] = ":/Quilvanix/Resources/Popup/pop_btn_section_close_none";

// The arrow label "subLabel" of a section header, a child of the section,
// showing the given arrow.
QLabel* CreateSectionArrow(QWidget* section, const char* arrow);

} // namespace Quilvane
