#pragma once

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnRe/UnReFunction.h"

namespace Quilvane {

class SceneGraph;

// A change of the 3D background colour. Undo and redo are the same
// exchange: the held colour and show-background-image flag go to the scene,
// and the scene's current ones are held.
class UnReBackgroundColor : public UnReFunction {
public:
    UnReBackgroundColor(Editor2D* editor, SceneGraph* scene, const vec4& previousColor, bool showImage);

    const vec4& GetHeldColor() const { return color; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange();

    SceneGraph* scene;
    vec4 color;
    bool showImage;
};

// A change of the 3D background image, exchanged the same way by its path.
class UnReBackgroundTexture : public UnReFunction {
public:
    UnReBackgroundTexture(Editor2D* editor, SceneGraph* scene, const QString& previousPath, bool showImage);

    const QString& GetHeldPath() const { return path; }

protected:
    void UndoChange(Editor2D* editor) override;
    void RedoChange(Editor2D* editor) override;

private:
    void Exchange();

    SceneGraph* scene;
    QString path;
    bool showImage;
};

} // namespace Quilvane
