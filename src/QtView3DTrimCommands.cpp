/*
 * Carries out the 3D view's commands on buttons, zippers, pipings, avatar measures and print
 * textures. A zipper command takes the first selected element, asks the pattern editor for the
 * zipper it belongs to and changes that zipper; where an undo step is recorded, it goes to the
 * same editor. Commands check the objects they need first and return without a change or a redraw
 * when one is missing. Several wrap their change in WithSenderLabel together with the sender that
 * triggered them, and ask for the redraw after it.
 */
#include <vector>

#include <QSettings>
#include <QString>

#include "FileDialog/FileDialogUtility.h"
#include "QtView3D.h"
#include "QuilvanixInterface.h"
#include "Source/Avatar/Avatar.h"
#include "Source/Cloth/ClothController.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Cloth/Trim/ZipperSlider.h"
#include "Source/Common/KqAssert.h"
#include "Source/Common/PathUtility.h"
#include "Source/Common/WorkFolders.h"
#include "Source/Ingredient/Element/SelectedElement.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Mesh/MatMesh.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"
#include "Source/PatternEditor/Line/ParametricLineGroupElement.h"
#include "Source/PatternEditor/UnRe/UnReFlipNormalZipperTeethPattern.h"
#include "Source/PatternEditor/UnRe/UnReReverseZipperSeamLine.h"
#include "Source/PatternEditor/UnRe/UnReShowHide3DPiping.h"
#include "Source/PatternEditor/UnRe/UnReToggleZipperSliderShowState.h"

namespace Quilvane {

namespace {

constexpr const char* kSource = "QtView3DTrimCommands";

// Whether the element reads as selected only because one of its parts is:
// a zipper while a tape line or its slider is, a slider while a mesh is.
bool SelectedThroughPart(const Element& element)
{
    // Naming Element in the call skips Zipper's own answer and asks the base class. With only a
    // tape line selected the base says false, so the zipper counts as selected through a part.
    if (const auto* zipper = dynamic_cast<const Zipper*>(&element))
        return !zipper->Element::IsSelected();
    if (const auto* slider = dynamic_cast<const ZipperSlider*>(&element))
        return !slider->Transformer3D::IsSelected();
    return false;
}

// The selection is listed by element ID, and a zipper and its slider are
// made before their parts: they give way to the part that is selected.
Element* FirstSelectedElement()
{
    std::vector<SelectedElement> selection;
    Library::GetInstance()->CollectSelectedElements(selection);
    // The first entry that stands for itself wins. If the list holds a zipper and then its
    // selected tape line, the zipper is passed over and the line is returned. If the zipper itself
    // is selected, the zipper is returned, and the commands that cast to a line or a mesh then do
    // nothing.
    for (const SelectedElement& entry : selection) {
        Element* element = entry.GetElement();
        if (element != nullptr && !SelectedThroughPart(*element))
            return element;
    }
    return nullptr;
}

// The pattern editor of a zipper command whose element qualifies: a
// document that holds zipper parts always has one.
PatternEditor* ZipperCommandEditor()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    kqAssert(editor != nullptr, kSource, __LINE__);
    return editor;
}

// The zipper of a selected slider or puller mesh.
Zipper* ZipperOfSelectedSlider(PatternEditor*& editor)
{
    auto* mesh = dynamic_cast<TrimMatMesh*>(FirstSelectedElement());
    // Casting a null element gives null too, so an empty selection also ends here, with the
    // caller's editor pointer untouched.
    if (mesh == nullptr)
        return nullptr;
    editor = ZipperCommandEditor();
    // A zipper comes back only when the editor was found, so a caller that gets one may use the
    // editor without testing it.
    return editor != nullptr ? editor->FindZipper(mesh) : nullptr;
}

// Null both when the library has no cloth controller and when the controller is of another type,
// so callers need a single test.
ClothController* CurrentCloth()
{
    return dynamic_cast<ClothController*>(Library::GetInstance()->GetClothController());
}

} // namespace

// --- Buttons ---

void QtView3D::OnUnlockDanchu()
{
    ClothController* cloth = CurrentCloth();
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (cloth == nullptr || editor == nullptr)
        return;
    bool anyLocked = false;
    // Looks for at least one selected button head that is closed. Patterns that are not button
    // heads cast to null and count as no match.
    for (const Pattern* pattern : cloth->CollectPatterns()) {
        const auto* button = dynamic_cast<const ButtonHead*>(pattern);
        anyLocked = anyLocked || (button != nullptr && button->IsSelected() && button->IsClosed());
    }
    if (!anyLocked)
        return;
    WithSenderLabel(sender(), [editor] { editor->RemoveSelectedButtonArbiters(nullptr); });
    RequestRedraw(false);
}

// --- Zippers ---

void QtView3D::OnReverseZipupDirectionSelectedZipperTeeth()
{
    auto* line = dynamic_cast<ParametricLineGroupElement*>(FirstSelectedElement());
    if (line == nullptr)
        return;
    PatternEditor* editor = ZipperCommandEditor();
    Zipper* zipper = editor != nullptr ? editor->FindZipper(line) : nullptr;
    if (zipper == nullptr)
        return;
    WithSenderLabel(sender(), [&] {
        // The undo step is added only when the direction was really reversed. The lambda holds
        // locals by reference, so it must run before WithSenderLabel returns.
        if (zipper->ReverseZipupDirection(line))
            editor->AddUndo(new UnReReverseZipperSeamLine(editor, line));
    });
    RequestRedraw(false);
}

void QtView3D::OnFlipNormalSelectedZipperTeeth()
{
    // Kept as a plain element because two kinds qualify, a tape line or a slider mesh, and
    // FindZipper is asked with whichever it is.
    Element* element = FirstSelectedElement();
    auto* line = dynamic_cast<ParametricLineGroupElement*>(element);
    if (line == nullptr && dynamic_cast<TrimMatMesh*>(element) == nullptr)
        return;
    PatternEditor* editor = ZipperCommandEditor();
    Zipper* zipper = editor != nullptr ? editor->FindZipper(element) : nullptr;
    if (zipper == nullptr)
        return;
    WithSenderLabel(sender(), [&] {
        // A selected line names the strip to flip; a mesh names none, so the zipper flips its
        // current teeth. A null strip leaves no undo step.
        ZipperTeethPattern* strip = line != nullptr ? zipper->FlipTeethNormal(line) : zipper->FlipCurrentTeethNormal();
        if (strip != nullptr)
            editor->AddUndo(new UnReFlipNormalZipperTeethPattern(editor, {strip}));
    });
    RequestRedraw(false);
}

void QtView3D::OnResetSliderArrangement()
{
    PatternEditor* editor = nullptr;
    if (Zipper* zipper = ZipperOfSelectedSlider(editor)) {
        zipper->ResetSliderArrangement();
        RequestRedraw(false);
    }
}

void QtView3D::OnShowSelectedZipperSlider()
{
    PatternEditor* editor = nullptr;
    Zipper* zipper = ZipperOfSelectedSlider(editor);
    if (zipper == nullptr)
        return;
    // A null slider means there is no toggle to undo; the redraw is requested either way.
    if (ZipperSlider* slider = zipper->ToggleSliderShown())
        editor->AddUndo(new UnReToggleZipperSliderShowState(editor, {slider}));
    RequestRedraw(false);
}

// --- Pipings ---

void QtView3D::OnShowOrHideSelectedPiping()
{
    WithSenderLabel(sender(), [this] { ToggleSelectedPipingsShown(); });
}

void QtView3D::OnShowAll3DPipings()
{
    PatternEditor* editor = Library::GetInstance()->GetPatternEditor();
    if (editor == nullptr)
        return;
    // The two lists run in step: previous[i] is the hidden state of pipings[i], and null pipings
    // are left out of both. With A hidden and B shown, previous is {true, false} and anyHidden is
    // true.
    std::vector<Piping*> pipings;
    std::vector<bool> previous;
    bool anyHidden = false;
    for (Piping* piping : editor->GetKindItems<Piping>()) {
        if (piping == nullptr)
            continue;
        pipings.push_back(piping);
        previous.push_back(piping->IsHidden());
        anyHidden = anyHidden || piping->IsHidden();
    }
    // Nothing to show: no step that would undo nothing.
    if (!anyHidden)
        return;
    WithSenderLabel(sender(), [&] {
        for (Piping* piping : pipings)
            piping->SetHidden(false);
        // The old states had to be read before the loop above cleared them. They are moved into
        // the undo step, so previous must not be read afterwards.
        editor->AddUndo(new UnReShowHide3DPiping(editor, pipings, std::move(previous)));
    });
    RequestRedraw(false);
}

void QtView3D::OnRefreshSelectedPiping()
{
    WithSenderLabel(sender(), [this] { RefreshSelectedPipings(); });
}

// --- Avatar measures and tapes ---

void QtView3D::SetSelectedMeasuresShown(QObject* source, bool shown)
{
    Avatar* avatars = Avatar::GetInstalled();
    if (avatars == nullptr)
        return;
    WithSenderLabel(source, [avatars, shown] { avatars->SetMeasuresShown(shown); });
    RequestRedraw(false);
}

void QtView3D::OnShowMeasure()
{
    SetSelectedMeasuresShown(sender(), true);
}

void QtView3D::OnHideMeasure()
{
    SetSelectedMeasuresShown(sender(), false);
}

void QtView3D::OnUpdateAvatarTape()
{
    if (Avatar* avatars = Avatar::GetInstalled()) {
        avatars->UpdateAvatarTapes();
        RequestRedraw(false);
    }
}

// --- Print texture ---

void QtView3D::OnInsertPrintTexture3D()
{
    // Tested before the dialog opens, so the user is not asked for a file that has no garment to
    // go on.
    if (Library::GetInstance()->GetPatternEditor() == nullptr)
        return;
    // The tick must not change the garment under the dialog.
    const bool wasRunning = IsTimerRunning();
    SetTimerRunning(false);
    const QString path = AskGraphicImageFile(GetMainWindow(), openFileAsker);
    if (!path.isEmpty()) {
        if (auto* frame = dynamic_cast<QuilvanixInterface*>(GetMainWindow()))
            frame->InsertPrintTexture(path, -1);
    }
    // Puts back the remembered state whether or not a file was chosen, so a timer that was off
    // stays off.
    SetTimerRunning(wasRunning);
    if (!path.isEmpty())
        RequestRedraw(false);
}

} // namespace Quilvane
