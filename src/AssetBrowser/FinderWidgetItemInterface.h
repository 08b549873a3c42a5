#pragma once

namespace Quilvane {

// What a field of the asset browser (its search field, a favourite's rename
// field) tells its owner when an edit ends. The browser and the favourite
// entries implement it.
class FinderWidgetItemInterface {
public:
    virtual ~FinderWidgetItemInterface() = default;
    // focusLost is false for Return or Enter, true when the field lost the
    // focus.
    virtual void OnEditFinished(bool focusLost) = 0;
};

} // namespace Quilvane
