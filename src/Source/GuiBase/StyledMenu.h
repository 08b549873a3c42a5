#pragma once

namespace Quilvane {

// A menu that the main window made for the core (MainFrameBase::
// CreateStyledMenu): one entry per text, styled like one of the window's
// docks. The window owns it; the core only shows it.
class StyledMenu {
public:
    virtual ~StyledMenu() = default;
    // Shows the menu at a global screen position and waits for the user:
    // the index of the chosen text, -1 when the menu closed without one.
    virtual int Run(int x, int y) = 0;
    // The window whose scaling the menu took (0 the main window, 1 the 3D
    // dock, 2 the 2D dock, 3 to 8 the further docks).
    virtual int GetStyleSource() const = 0;
};

} // namespace Quilvane
