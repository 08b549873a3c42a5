#include "Source/PatternEditor/UnRe/UnReTransformTexture.h"

#include <algorithm>

#include "Source/PatternEditor/Fabric/Fabric.h"

namespace Quilvane {

UnReTransformTexture::UnReTransformTexture(Editor2D* editor, std::vector<TextureTransformChange> changes)
    : UnReFunctionCloth(editor, QString())
    , changes(std::move(changes))
{
}

TextureTransform UnReTransformTexture::Read(const Fabric& fabric, unsigned int face, int kind)
{
    return {fabric.GetFaceTextureSizeOfKind(face, kind), fabric.GetFaceTextureAngleOfKind(face, kind)};
}

void UnReTransformTexture::UndoChange(Editor2D* editor)
{
    UnReFunctionCloth::UndoChange(editor);
    Apply(true);
}

void UnReTransformTexture::RedoChange(Editor2D* editor)
{
    UnReFunctionCloth::RedoChange(editor);
    Apply(false);
}

void UnReTransformTexture::Apply(bool before)
{
    std::vector<Fabric*> changed;
    for (const TextureTransformChange& change : changes) {
        // A face without a material of its own would edit the front's.
        if (!change.fabric || !change.fabric->HasFace(change.face))
            continue;
        const TextureTransform& transform = before ? change.before : change.after;
        change.fabric->SetFaceTextureSizeOfKind(change.face, transform.size, change.kind);
        change.fabric->SetFaceTextureAngleOfKind(change.face, transform.angle, change.kind);
        if (std::find(changed.begin(), changed.end(), change.fabric.get()) == changed.end())
            changed.push_back(change.fabric.get());
    }
    for (Fabric* fabric : changed)
        fabric->UpdatePatternMaterials();
}

} // namespace Quilvane
