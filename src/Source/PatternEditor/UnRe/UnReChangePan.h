#pragma once

#include "Source/PatternEditor/UnRe/UnReChangeElementList.h"

namespace Quilvane {

class Pan;

// A change of the document's list of bounding volumes ("Add Bounding
// Volume", "Delete Bounding Volume"); the pans it added are its own.
class UnReChangePan : public UnReChangeElementList<Pan> {
public:
    UnReChangePan(Editor2D* editor, const QString& text, const ElementVector<Pan*>& listBefore,
                  std::vector<Pan*> addedPans, std::vector<SelectedElement> before, std::vector<SelectedElement> after);
};

} // namespace Quilvane
