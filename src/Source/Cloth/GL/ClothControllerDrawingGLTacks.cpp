/*
 * Draws the garment's tacks in one pass of fixed-function OpenGL, between a push and a pop of the
 * attribute state. The loose bastings come first, then the bastings and the two lines of each
 * valid tack-line pair, then buttonholes, button arbiters and button heads. Colours, widths and
 * point size come from the shared style, while opacity and the points switch come from the
 * library's display state. The drawing itself is left to the Draw3D of each item.
 */
#include <algorithm>

#include <QOpenGLFunctions_2_1>

#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/GL/ClothControllerDrawingGL.h"
#include "Source/Cloth/Trim/ButtonArbiter.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/ButtonHole.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyle.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/Tack.h"
#include "Source/PatternEditor/Sewing/TackLine.h"
#include "Source/PatternEditor/Sewing/TackLinePair.h"
#include "Source/PatternEditor/Sewing/TackLinePoint.h"
#include "Source/PatternEditor/Sewing/TackOnAvatar.h"
#include "Source/Renderer/GLFunctions.h"

namespace Quilvane {

void ClothControllerDrawingGL::DrawTacks(const ClothController& cloth)
{
    QOpenGLFunctions_2_1* gl = GetGLFunctions();
    // Without a function table nothing can be drawn, so the method leaves before it has changed
    // any GL state.
    if (gl == nullptr)
        return;
    const ClothControllerDisplayState& display = Library::GetInstance()->GetClothDisplayState();
    const ColorAndStyle& style = *ColorAndStyle::GetInstance();
    // Built once as a list of const pointers, so that every tack on the avatar is given the same
    // colliders.
    const std::vector<const Mesh*> meshes(cloth.listCollider.begin(), cloth.listCollider.end());
    // The dynamic type picks the drawing, and a basting that is neither kind draws nothing. The
    // selection is read before the casts, so the pointer must not be null.
    const auto draw = [&](const Basting* basting) {
        const float width = basting->IsSelected() ? style.TackLineWidthSelected : style.TackLineWidth;
        if (const auto* tack = dynamic_cast<const Tack*>(basting)) {
            // A plain tack passes the same point colour twice, where a tack on the avatar passes
            // separate colours for its cloth and avatar points.
            tack->Draw3D(style.TackLineColor, style.TackPointColor, style.TackPointColor, style.SelectedColor,
                         display.BastingOpacity, width, style.TackPointSize, display.ShowBastingPoints);
        } else if (const auto* onAvatar = dynamic_cast<const TackOnAvatar*>(basting)) {
            onAvatar->Draw3D(style.TackOnAvatarLineColor, style.TackOnAvatarClothPointColor,
                             style.TackOnAvatarAvatarPointColor, style.SelectedColor, display.BastingOpacity, width,
                             style.TackPointSize, display.ShowBastingPoints, meshes);
        }
    };
    gl->glPushAttrib(GL_ALL_ATTRIB_BITS);
    // A fragment at the same depth as the cloth already drawn still passes; GL's default test,
    // GL_LESS, would reject it.
    gl->glDepthFunc(GL_LEQUAL);
    gl->glDisable(GL_LIGHTING);
    for (const Basting* basting : cloth.GetBastings())
        draw(basting);
    for (const TackLinePair* pair : cloth.GetTackLinePairs()) {
        if (!pair || !pair->IsValid())
            continue;
        for (const Basting* basting : pair->GetBastingList())
            draw(basting);
        for (int l = 0; l < 2; ++l) {
            const TackLine& line = pair->GetLine(l);
            // While a point of the pair is dragged only the other line shows.
            const bool dragged = std::any_of(line.GetPickPoints().begin(), line.GetPickPoints().end(),
                                             [](const TackLinePoint* point) { return point && point->IsSelected(); });
            // When both lines are to be shown, a selected point hides neither of them.
            if (!pair->IsShowBothLines() && dragged)
                continue;
            const float width = line.IsSelected() ? style.TackLineWidthSelected : style.TackLineWidth;
            line.Draw3D(style.TackLineColor, style.TackPointColor, style.SelectedColor, display.BastingOpacity, width,
                        style.TackPointSize, display.ShowBastingPoints);
        }
    }
    // The tacks that sew a buttonhole's layers together.
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        if (const Pattern* pattern = cloth.GetPatternAt(i)) {
            for (PrintTexture* print : pattern->listPrintTexture) {
                // Buttonholes are kept among a pattern's print textures, so the cast sorts them
                // out from the other prints.
                if (auto* hole = dynamic_cast<ButtonHole*>(print))
                    hole->Draw3D();
            }
        }
    }
    for (const ButtonArbiter* arbiter : cloth.GetKindItems<ButtonArbiter>()) {
        if (arbiter)
            arbiter->Draw3D();
    }
    // The buttons' threads.
    for (int i = 0; i < cloth.GetPatternCount(); ++i) {
        Pattern* pattern = cloth.GetPatternAt(i);
        // Unlike a buttonhole, a button head is itself a pattern. The flag is tested before the
        // cast, and a null pattern gives a null button.
        if (auto* button = pattern && pattern->IsButtonHeadPattern() ? dynamic_cast<ButtonHead*>(pattern) : nullptr)
            button->Draw3D();
    }
    // Restores the depth test and lighting set above. Any new early return after the push has to
    // pop as well, or the attribute stack grows with each call.
    gl->glPopAttrib();
}

} // namespace Quilvane
