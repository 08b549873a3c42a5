// The Library's graphics card check: it runs the scene graph's OpenGL probes,
// so it belongs to the render layer.
#include <QOpenGLFunctions_2_1>
#include <QSize>

#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/LibraryGraphicCard.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/Ingredient/SceneGraph/SceneGraph.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

// Probes the card once and switches off the options it cannot serve. The check needs both a scene
// graph and a current context; without either one graphicCardChecked stays false and a later call
// tries again.
void Library::CheckGraphicCard(SceneGraph* sceneGraph, bool showMessages)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    if (!graphicCard->graphicCardChecked && sceneGraph != nullptr && gl != nullptr) {
        sceneGraph->ProbeShaderSupport(graphicCard->shaderSupported);
        sceneGraph->ProbeShadowFramebuffer(graphicCard->shadowSupported);
        sceneGraph->ProbeFramebufferObject(graphicCard->normalMapSupported);
        sceneGraph->ProbeVertexBufferObjects(graphicCard->vboSupported);
        // One missing feature is enough to fail. The probes must have run before this line, since
        // it reads the flags they fill.
        const bool meetsRequirements = graphicCard->shaderSupported && graphicCard->shadowSupported &&
                                       graphicCard->normalMapSupported && graphicCard->vboSupported;
        if (!meetsRequirements && showMessages) {
            const QString text =
                QStringLiteral("<p>") +
                QStringLiteral("The current graphic card does not meet our minimum requirements.") +
                QStringLiteral("</p><p>") +
                QStringLiteral("The following issues can occur if the graphic card does not meet our minimum "
                               "requirements :") +
                QStringLiteral("<br>- Avatar and Garment colors will appear dark<br>- 3D Shadow will not appear"
                               "<br>- Garment Seamline Normal Maps will not be visible and will appear as black "
                               "lines<br>- Normal Maps cannot be applied to Fabric</p>");
            // This check box name differs from the one of the Intel note, so the two messages are
            // told apart.
            ShowMessageBoxUnlessSuppressed(text, 26, QStringLiteral("GPUNotSupportNotShowAgainCheckBox"),
                                           QSize(560, 330));
        }
        // Without buffer objects the Intel note is moot.
        if (graphicCard->vboSupported && sceneGraph->IsIntelGraphics()) {
            // Cleared only after the requirements were judged, so an Intel card with buffer
            // objects does not bring up the message above. The options step below then reads the
            // cleared flag and turns vertex buffers off.
            graphicCard->vboSupported = false;
            if (showMessages) {
                const QString text = QStringLiteral(
                    "<p>The program is currently running on an Intel graphic card and this may affect the "
                    "performance of the 3D View controls. If a high-performance graphic card is available, make "
                    "sure it is set to run with the program.</p>");
                ShowMessageBoxUnlessSuppressed(text, 26, QStringLiteral("IntelGPUNotShowAgainCheckBox"),
                                               QSize(500, 250));
            }
        }
        // Options are only switched off here. A supported feature keeps its present setting, so a
        // user who disabled it does not find it on again.
        GraphicOption* options = GraphicOption::GetInstance();
        if (!graphicCard->shaderSupported)
            options->SetUseShader(false);
        if (!graphicCard->shadowSupported)
            options->SetViewShadow(false);
        if (!graphicCard->normalMapSupported)
            options->SetUseNormalBump(false);
        if (!graphicCard->vboSupported)
            options->SetUseVBOs(false);
        // Set even when the card failed, so neither the probes nor the messages are repeated by
        // later calls.
        graphicCard->graphicCardChecked = true;
    }
    // Outside the one-time check: the limit is read on each call that has a context, also when no
    // scene graph was passed. A query that fails leaves it at 0.
    if (gl != nullptr) {
        GLint size = 0;
        gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        graphicCard->maxTextureSize = size;
    }
}

} // namespace Quilvane
