#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "Source/PatternEditor/UnRe/UnReSetSeamLineNormalMapProperty.h"

namespace Quilvane {

class HeldElement;
class Texture;

// A change of the seam groups' normal-map picture. The values go back and
// forth as in the base record, and each group's own picture with them: the
// base's copies always show the shared seam picture, so on their own they
// would lose a picked one. Pictures are held counted while the record
// lives; a group deleted meanwhile is skipped.
class UnReSetSeamLineNormalMapTexture : public UnReSetSeamLineNormalMapProperty {
public:
    // before: one copy of each group's normal map, in order, taken before
    // the change; beforeTextures: each group's picture then (null for none).
    // The pictures after the change are taken here from the groups.
    UnReSetSeamLineNormalMapTexture(Editor2D* editor, const QString& text,
                                    const std::vector<SeamLinePairGroup*>& groups, Copies before,
                                    const std::vector<Texture*>& beforeTextures, int updateLevel);
    ~UnReSetSeamLineNormalMapTexture() override;

    // The picture the next undo or redo gives the group at index i.
    Texture* GetNextTexture(size_t index) const;

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void ExchangeTextures();

    std::vector<uint32_t> textureGroupIds;
    std::vector<std::unique_ptr<HeldElement>> nextTextures;
    std::vector<std::unique_ptr<HeldElement>> heldTextures;
};

} // namespace Quilvane
