#pragma once

// Planted: the interface the document calls names a render header.
#include "Source/GuiBase/GL/ViewBase.h"

class FrameBase {
public:
    virtual ~FrameBase() = default;
};
