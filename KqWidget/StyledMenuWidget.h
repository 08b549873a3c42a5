#pragma once

#include <QMenu>
#include <QStringList>

#include "Source/GuiBase/StyledMenu.h"

namespace Quilvane {

// The window layer's styled menu: a QMenu of one action per text, its font
// scaled by the program's interface scale. Until the docks exist every
// style source takes the main window's scale; a source outside 0 to 8
// counts as the main window.
class StyledMenuWidget : public QMenu, public StyledMenu {
    Q_OBJECT
public:
    StyledMenuWidget(const QStringList& texts, int styleSource, float scale, QWidget* parent);

    int Run(int x, int y) override;
    int GetStyleSource() const override { return styleSource; }

private:
    int styleSource = 0;
};

} // namespace Quilvane
