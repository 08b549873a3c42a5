#pragma once

#include "Source/PatternEditor/UnRe/UnReChangeElementList.h"

namespace Quilvane {

class Arrangement;

// A change of the document's list of arrangement points ("Add Point",
// "Delete Point"); the points it added are its own.
class UnReChangeArrangement : public UnReChangeElementList<Arrangement> {
public:
    UnReChangeArrangement(Editor2D* editor, const QString& text, const ElementVector<Arrangement*>& listBefore,
                          std::vector<Arrangement*> addedPoints, std::vector<SelectedElement> before,
                          std::vector<SelectedElement> after);
};

} // namespace Quilvane
