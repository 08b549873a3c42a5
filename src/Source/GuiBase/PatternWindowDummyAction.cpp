#include "Source/GuiBase/PatternWindowDummyAction.h"

namespace Quilvane {

PatternWindowDummyAction::PatternWindowDummyAction(PatternWindowHost* host) : PatternWindowAction(host) {}

PatternWindowDummyAction::~PatternWindowDummyAction() = default;

} // namespace Quilvane
