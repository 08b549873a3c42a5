/*
 * Undoes and redoes a change of the 3D background, one record for the colour and one for the
 * image. Both work by exchange: what the record holds goes to the scene and what the scene had is
 * held instead, so undo and redo share one method and have to alternate. Without a scene nothing
 * moves and the held values stay as they are.
 */
#include "Source/PatternEditor/UnRe/UnReBackground.h"

#include <utility>

#include "Source/Ingredient/SceneGraph/SceneGraph.h"

namespace Quilvane {

UnReBackgroundColor::UnReBackgroundColor(Editor2D* editor, SceneGraph* scene, const vec4& previousColor, bool showImage)
    : UnReFunction(editor, UnReKindGeneral, QStringLiteral("Background Color"))
    , scene(scene)
    , color(previousColor)
    , showImage(showImage)
{
}

void UnReBackgroundColor::UndoChange(Editor2D*)
{
    Exchange();
}

void UnReBackgroundColor::RedoChange(Editor2D*)
{
    Exchange();
}

void UnReBackgroundColor::Exchange()
{
    if (scene == nullptr)
        return;
    // Both current values are read before the setters overwrite them; the next step needs them.
    const vec4 current = scene->GetBackgroundColor();
    const bool currentShow = scene->IsBackgroundImageShown();
    scene->SetBackgroundColor(color, false);
    scene->SetBackgroundImageShown(showImage);
    color = current;
    showImage = currentShow;
}

UnReBackgroundTexture::UnReBackgroundTexture(Editor2D* editor, SceneGraph* scene, const QString& previousPath,
                                             bool showImage)
    : UnReFunction(editor, UnReKindGeneral, QStringLiteral("Background Image"))
    , scene(scene)
    , path(previousPath)
    , showImage(showImage)
{
}

void UnReBackgroundTexture::UndoChange(Editor2D*)
{
    Exchange();
}

void UnReBackgroundTexture::RedoChange(Editor2D*)
{
    Exchange();
}

void UnReBackgroundTexture::Exchange()
{
    if (scene == nullptr)
        return;
    // With path A held and B shown, undo shows A and holds B, and redo turns that round.
    const QString current = scene->GetBackgroundImagePath();
    const bool currentShow = scene->IsBackgroundImageShown();
    scene->SetBackgroundImage(path, false);
    scene->SetBackgroundImageShown(showImage);
    path = current;
    showImage = currentShow;
}

} // namespace Quilvane
