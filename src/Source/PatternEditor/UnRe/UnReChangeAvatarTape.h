#pragma once

#include "Source/PatternEditor/UnRe/UnReChangeMeasure.h"

namespace Quilvane {

// A change of an avatar's tapes; the measure record's exchange on the tape
// list (no label).
class UnReChangeAvatarTape : public UnReChangeMeasure {
public:
    UnReChangeAvatarTape(Editor2D* editor, AvatarRoot* root, std::vector<Measure*> previous,
                         std::vector<SelectedElement> before, std::vector<SelectedElement> after)
        : UnReChangeMeasure(editor, root, QString(), std::move(previous), std::move(before), std::move(after), true)
    {
    }
};

} // namespace Quilvane
