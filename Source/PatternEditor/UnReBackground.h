#pragma once

#include <QString>

#include "Simulation/Base/MathTypes.h"
#include "Source/PatternEditor/UnReFunction.h"

namespace Quilvane {

class SceneGraph;

// A change of the 3D background colour. Undo and redo are the same
// exchange: the held colour and show-background-image flag go to the scene,
// and the scene's current ones are held.
class UnReBackgroundColor : public UnReFunction {
public:
    UnReBackgroundColor(Editor2D* editor, SceneGraph* scene, const vec4& previousColor, bool showImage);

    void Undo(Editor2D* editor) override;
    void Redo(Editor2D* editor) override;

    const vec4& GetHeldColor() const { return color; }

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

    void Undo(Editor2D* editor) override;
    void Redo(Editor2D* editor) override;

    const QString& GetHeldPath() const { return path; }

private:
    void Exchange();

    SceneGraph* scene;
    QString path;
    bool showImage;
};

} // namespace Quilvane
