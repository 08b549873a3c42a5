#pragma once

#include <QFrame>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

namespace Quilvane {

// The frame of the folder view that holds its icon grid or its list; it
// only takes part in interface scaling.
class KqFinderFrame : public QFrame, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    explicit KqFinderFrame(QWidget* parent = nullptr);
    ~KqFinderFrame() override;
};

} // namespace Quilvane
