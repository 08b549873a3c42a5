#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

class CutLineShape;

// Cut-line shapes put on their avatars (add) or taken off them. The avatars
// keep the shapes; the record names them by ID, and a shape or avatar that
// no longer exists is skipped.
class UnReAddDeleteCutLineShapeOnAvatar : public UnReFunctionAvatar {
public:
    UnReAddDeleteCutLineShapeOnAvatar(Editor2D* editor, const QString& text, const std::vector<CutLineShape*>& shapes,
                                      bool add);

protected:
    void UndoChange(Editor2D* editor) override { Place(!added); }
    void RedoChange(Editor2D* editor) override { Place(added); }

private:
    void Place(bool onAvatar) const;

    std::vector<uint32_t> shapeIds;
    bool added;
};

} // namespace Quilvane
