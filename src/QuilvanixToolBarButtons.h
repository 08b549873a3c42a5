#pragma once

#include "Quilvanix.h"

namespace Quilvane {

// The buttons the constructor puts on the tool bars; a button of a
// tool bar that does not exist, or whose default action is gone, is null.
struct Quilvanix::ToolBarButtons {
    KqToolButton* simulation = nullptr;
    KqToolButton* multipleSelection = nullptr;
    KqToolButton* multiplePinning = nullptr;
    KqToolButton* initializeArrangement = nullptr;
    KqToolButton* drapePattern = nullptr;
    KqToolButton* circumferenceMeasure = nullptr;
    KqToolButton* tapeMeasure = nullptr;
    KqToolButton* patternEdit = nullptr;
    KqToolButton* segmentSewing = nullptr;
    KqToolButton* freeSewing = nullptr;
    // The simulation button's alternatives "Simulate (Normal)",
    // "Simulate (Complete)" and "Simulate (Complete Nonlinear)".
    QAction* simulateNormal = nullptr;
    QAction* simulateComplete = nullptr;
    QAction* simulateNonlinear = nullptr;
};

} // namespace Quilvane
