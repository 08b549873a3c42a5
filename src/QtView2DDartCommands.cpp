// The 2D window's outline dart commands: a V cut into the outline at the
// current pattern's picked corner, or an existing one resized, through the
// dart dialog and its ghost preview.

#include <QCoreApplication>

#include "Dialog/DialogAddAndEditDart.h"
#include "ProgramContexts.h"
#include "QtView2D.h"
#include "Simulation/Base/VectorMath.h"
#include "Source/Common/MessageBoxHelpers.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/Line.h"
#include "Source/PatternEditor/Line/Point.h"
#include "Source/PatternEditor/Pattern/Pattern.h"

namespace Quilvane {

namespace {

// Adds a dart at a corner of the outline, or changes the one already there. Both slots ask the
// editor for the corner, open the dialog on its two lines, let InsertOutlineDart do the change
// once the dialog is accepted and valid, and clear the ghost points at the end. Editing first
// measures the existing dart, to fill the dialog and to draw the starting ghost.
QString Tr(const char* text)
{
    return QCoreApplication::translate("QtView2D", text);
}

void ShowTooClose()
{
    ShowMessageBox(Tr("Pattern segments are too close. Please move them further apart from each other."));
}

// Uses elements 0, 1, 3 and 4 only, so the translation of the matrix is left out. Widths and
// lengths do not depend on it. With m[0] = m[4] = 2 and the other two 0, (3, 1) becomes (6, 2).
vec2 Linear(const mat3& m, const vec2& v)
{
    return vec2(m[0] * v.x + m[3] * v.y, m[1] * v.x + m[4] * v.y);
}

} // namespace

void QtView2D::OnCreateOutlineDart()
{
    PatternEditor* editor = GetPatternEditor();
    PatternEditor::OutlineDartCorner corner;
    if (editor == nullptr || !editor->FindOutlineDartCorner(false, true, corner))
        return;
    Line* first = corner.first;
    Line* second = corner.second;
    const float shorter = corner.shorter;
    const float farthest = corner.farthest;
    RecordSenderAction();
    {
        // The two zeros stand where OnEditOutlineDart passes the measured width and length, as
        // there is no dart yet.
        DialogAddAndEditDart dialog(ProgramDialogContext(), GetMainWindow(), first, second, 0.0f, 0.0f, 2.0f * shorter,
                                    farthest, false);
        if (dialog.exec() == QDialog::Accepted) {
            // InsertOutlineDart is reached only if the dialog is valid; an invalid dialog and a
            // failed insertion give the same message.
            if (!dialog.IsValid() || !editor->InsertOutlineDart(false, true, false))
                ShowTooClose();
        }
    }
    // Runs after a cancel too. The block above has already destroyed the dialog by now.
    editor->ClearGhostPoints();
    Refresh();
}

void QtView2D::OnEditOutlineDart()
{
    PatternEditor* editor = GetPatternEditor();
    PatternEditor::OutlineDartCorner corner;
    if (editor == nullptr || !editor->FindOutlineDartCorner(true, true, corner))
        return;
    Pattern* pattern = corner.pattern;
    Line* first = corner.first;
    Line* second = corner.second;
    const float shorter = corner.shorter;
    const float farthest = corner.farthest;
    RecordSenderAction();
    // The dart as it stands, measured in world units.
    const mat3 w = pattern->GetWorldMatrix();
    const mat3 wi = pattern->GetInverseWorldMatrix();
    const vec2 a = Linear(w, first->GetStartPoint()->GetPosition2D());
    const vec2 t = Linear(w, first->GetEndPoint()->GetPosition2D());
    const vec2 b = Linear(w, second->GetEndPoint()->GetPosition2D());
    // m is the middle of the dart's opening. With a at (0, 0), b at (4, 0) and the tip t at (2,
    // 6), m is (2, 0), the width 4 and the length 6.
    const vec2 m((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    const float width = Vec2Distance(a, b);
    const float length = Vec2Distance(t, m);
    editor->ClearGhostPoints();
    // Ghost points are given in the pattern's own coordinates, so the world positions go back
    // through the inverse matrix, again without translation.
    for (const vec2& p : {a, t, b, m})
        editor->AddGhostPoint(Linear(wi, p));
    // Only fills an empty pick with the dart's tip; a point picked earlier stays.
    if (!pattern->GetPickedPoint())
        pattern->SetPickedPoint(first->GetEndPoint());
    {
        // The third number grows by the present width: with shorter 30 and width 10 it is 70,
        // against 60 for a new dart.
        DialogAddAndEditDart dialog(ProgramDialogContext(), GetMainWindow(), first, second, width, length,
                                    2.0f * shorter + width, farthest, true);
        if (dialog.exec() == QDialog::Accepted) {
            if (dialog.IsValid())
                editor->InsertOutlineDart(false, true, true);
            else
                ShowTooClose();
        }
    }
    editor->ClearGhostPoints();
    Refresh();
}

} // namespace Quilvane
