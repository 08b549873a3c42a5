#pragma once

#include <cstdint>
#include <vector>

#include "Source/PatternEditor/UnRe/UnReFunctionAvatar.h"

namespace Quilvane {

class AvatarRoot;

// Avatars taken out of the scene (mode 0) or put into it (mode 1). The
// avatars themselves stay alive in the avatar manager's removed list while
// they are out, so undo and redo only move them between the container and
// that list. Avatars are held by element ID; one that no longer exists is
// passed over.
class UnReAddDeleteAvatar : public UnReFunctionAvatar {
public:
    UnReAddDeleteAvatar(Editor2D* editor, AvatarRoot* current, const std::vector<AvatarRoot*>& previousChildren,
                        const std::vector<AvatarRoot*>& avatars, int mode);

    // The class line only.
    void Print(FILE* stream) const override { UnReFunction::Print(stream); }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Remove();
    void Restore();

    uint32_t currentID = 0;
    std::vector<uint32_t> childIDs;
    std::vector<uint32_t> avatarIDs;
    int mode = 0;
};

} // namespace Quilvane
