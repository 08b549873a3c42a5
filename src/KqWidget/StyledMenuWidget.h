#pragma once

#include <QMenu>
#include <QStringList>

#include "Source/GuiBase/StyledMenu.h"

namespace Quilvane {

// The window layer's styled menu: a QMenu of one action per text, its font
// scaled by the scale of the window its style source names (GetSourceScale).
// A source outside 0 to 8 counts as the main window.
class StyledMenuWidget : public QMenu, public StyledMenu {
    Q_OBJECT
public:
    StyledMenuWidget(const QStringList& texts, int styleSource, float scale, QWidget* parent);

    // The scale of the dock that the style source names, as the installed
    // chrome host gives it, when that dock scales itself; the main window's
    // (the program's interface scale) for source 0, without a host and for
    // a dock the host does not have.
    static float GetSourceScale(int styleSource);

    int Run(int x, int y) override;
    int GetStyleSource() const override { return styleSource; }

private:
    int styleSource = 0;
};

} // namespace Quilvane
