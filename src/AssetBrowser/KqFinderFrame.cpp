/*
 * A plain frame that registers itself with the interface-scaling base class.
 */
#include "AssetBrowser/KqFinderFrame.h"

namespace Quilvane {

KqFinderFrame::KqFinderFrame(QWidget* parent) : QFrame(parent), KqResizingWidgetInterface(this) {}

KqFinderFrame::~KqFinderFrame() = default;

} // namespace Quilvane
