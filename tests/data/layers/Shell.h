/*
 * Joins a Qt main window and FrameBase in one class.
 */
#pragma once

#include <QMainWindow>

#include "Source/GuiBase/FrameBase.h"

class Shell : public QMainWindow, public FrameBase {
public:
    int Run();
};
