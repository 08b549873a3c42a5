// The material page: the rows of each layout, one undo record per committed
// value over several materials, the rows that follow the shading type and
// the roughness source, the refused zero of the multipliers, "Use Same
// Material as Front" on the back face, and the fabric page's face tabs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include "KqWidget/KqPropertyItem.h"
#include "KqWidget/KqTabWidget.h"
#include "PropertyGrid/FabricPropertyWidget.h"
#include "PropertyGrid/KqCheckbox.h"
#include "PropertyGrid/KqComboBox.h"
#include "PropertyGrid/KqDoubleSpinbox.h"
#include "PropertyGrid/KqEditColorT.h"
#include "PropertyGrid/KqEditImageNormalMap.h"
#include "PropertyGrid/KqEditImageT.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/PageMaterial.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Library/NormalBumpSupport.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/Ingredient/Material/Texture.h"
#include "Source/Ingredient/SceneGraph/GraphicOption.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/UnRe/UnReSetParameter.h"
#include "support/RecordingUndoStack.h"
#include "support/TestEnvironment.h"

using namespace Quilvane;
using QuilvanixTest::Messages;

namespace {

using Layout = PageMaterial::LayoutMode;
using Kind = PageMaterial::OwnerKind;

// Each test builds its pages through Make, on a context without a pattern editor, so that records
// collect in stack. The graphics options and the Library are shared by the whole process, which is
// why TearDown puts back what SetUp and the tests changed.
class MaterialPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library::GetInstance();
        library->EnsureFirstColorway();
        // This has to be set before a page is built: a face layout decides while it is constructed
        // whether to make the normal map rows. The shader option works differently, as it hides
        // rows that have already been made.
        SetNormalBumpSupportForTests(true);
        GraphicOption::GetInstance()->SetUseShader(true);
        GraphicOption::GetInstance()->SetUseNormalBump(true);
    }

    void TearDown() override
    {
        // The page goes first, while the Library and the stack named in its context are still
        // there. After that the selection made by AddFabric is cleared, the changed graphics
        // options are dropped and the capability override is lifted.
        page.reset();
        library->ClearSelection();
        GraphicOption::DestroyInstance();
        SetNormalBumpSupportForTests(std::nullopt);
    }

    PropertyPageContext Context() { return PropertyPageContext{library, nullptr, nullptr, &stack}; }

    // The types of the arguments pick the constructor form: a bool alone, a layout, a kind, or an
    // index with a kind. The new page is built before the old one is destroyed, and a reference
    // from an earlier call must not be used after that.
    template <class... Args>
    PageMaterial& Make(Args... args)
    {
        page = std::make_unique<PageMaterial>(Context(), nullptr, args...);
        page->resize(320, 900);
        return *page;
    }

    std::shared_ptr<Fabric> AddFabric(const QString& name)
    {
        auto fabric = std::make_shared<Fabric>();
        fabric->SetFabricName(name);
        library->AddFabric(fabric, false, false);
        fabric->Select();
        return fabric;
    }

    // Hidden by the page itself, whatever the page's own visibility.
    static bool Hidden(const KqSubPropertyItemT* editor) { return editor->GetRow()->isHidden(); }

    // Works as a user's typing does: the inserted text replaces the selected one, and
    // interpretText turns it into the box's value at once, without Enter or a loss of focus.
    static void Type(QDoubleSpinBox* box, const QString& text)
    {
        QLineEdit* line = box->findChild<QLineEdit*>();
        line->selectAll();
        line->insert(text);
        box->interpretText();
    }

    Library* library = nullptr;
    QuilvanixTest::RecordingUndoStack stack;
    std::unique_ptr<PageMaterial> page;
};

TEST_F(MaterialPage, EachConstructorFormBuildsItsLayout)
{
    PageMaterial& standAlone = Make(false, Layout::StandAlone);
    // GetMode gives the layout as a number: 5 for StandAlone and -1 for the form that names no
    // layout.
    EXPECT_EQ(standAlone.GetMode(), 5);
    EXPECT_EQ(standAlone.objectName(), QStringLiteral("Material"));
    // Rows that a layout does not have give null from their getters, so code shared between the
    // layouts has to check before using an editor.
    EXPECT_EQ(standAlone.GetFaceTextureEditor(), nullptr);
    EXPECT_EQ(standAlone.GetTextureEditor(), nullptr);
    EXPECT_EQ(standAlone.GetNormalMapEditor(), nullptr);
    EXPECT_TRUE(standAlone.GetTextureRows().empty());
    EXPECT_EQ(standAlone.GetTextureTransformRow(), nullptr);
    ASSERT_NE(standAlone.GetColorEditor(), nullptr);
    EXPECT_EQ(standAlone.GetColorRows().size(), 1u);
    EXPECT_EQ(standAlone.GetTypeEditor()->comboBox->count(), 8);
    EXPECT_EQ(standAlone.GetTypeEditor()->comboBox->itemText(2), QStringLiteral("Fabric_Silk/Satin"));
    EXPECT_EQ(standAlone.GetRoughnessEditor()->comboBox->count(), 2);

    // The bool alone gives the front face, face 0, with kind 31. This is the fullest layout here,
    // with the normal map rows, since SetUp reports the capability.
    PageMaterial& front = Make(true);
    EXPECT_EQ(front.GetFace(), 0);
    EXPECT_EQ(front.GetKind(), 31);
    EXPECT_EQ(front.GetMode(), -1);
    ASSERT_NE(front.GetFaceTextureEditor(), nullptr);
    EXPECT_EQ(front.GetFaceTextureEditor()->GetTextureType(), 0);
    EXPECT_TRUE(front.GetFaceTextureEditor()->IsMaterialMode());
    ASSERT_NE(front.GetNormalMapEditor(), nullptr);
    EXPECT_EQ(front.GetNormalMapEditor()->GetTextureType(), 4);
    EXPECT_NE(front.GetDesaturationEditor(), nullptr);
    EXPECT_EQ(front.GetSameAsFrontEditor(), nullptr);
    EXPECT_EQ(front.GetTextureRows().size(), 6u) << "texture, desaturation, two shadows, normal map, intensity";
    EXPECT_EQ(front.GetShadowIntensityEditor()->spinBox->minimum(), -50);
    EXPECT_EQ(front.GetNormalIntensityEditor()->spinBox->maximum(), 200);
    EXPECT_EQ(front.GetGlossinessMapEditor()->GetTextureType(), 11);
    EXPECT_EQ(front.GetFrontColorMultEditor()->doubleSpinBox->maximum(), 20.0);
    EXPECT_EQ(front.GetAbsorptionEditor()->doubleSpinBox->maximum(), 99.0);
    EXPECT_EQ(front.GetOpacityEditor()->hSlider->pageStep(), 10);

    // With the Default kind the index is a face, so 1 is the back. Only a face other than the
    // front gets the box for using the front's material.
    PageMaterial& back = Make(true, 1, Kind::Default);
    EXPECT_EQ(back.GetFace(), 1);
    ASSERT_NE(back.GetSameAsFrontEditor(), nullptr);
    // A direct write means that this box does not go through the usual parameter record. Clearing
    // it later in the tests leaves the fabric's own face-material record instead.
    EXPECT_TRUE(back.GetSameAsFrontEditor()->IsDirectWrite());
    EXPECT_EQ(back.GetFaceTextureEditor()->GetFace(), 1);

    // With the StitchEntry kind the same index counts stitch lines: 3 becomes the entry index and
    // the face stays 0.
    PageMaterial& thread = Make(true, 3, Kind::StitchEntry);
    EXPECT_EQ(thread.GetEntryIndex(), 3);
    EXPECT_EQ(thread.GetFace(), 0);
    EXPECT_EQ(thread.GetSameAsFrontEditor(), nullptr);
    EXPECT_EQ(thread.GetDesaturationEditor(), nullptr) << "a thread has no desaturation";

    PageMaterial& print = Make(true, Kind::Print);
    EXPECT_EQ(print.GetKind(), 24);
    print.HideTextureDeleteButton();
    EXPECT_TRUE(print.GetFaceTextureEditor()->btDelete->isHidden());

    PageMaterial& buttonNoTexture = Make(true, Layout::ButtonStyleNoTexture);
    EXPECT_EQ(buttonNoTexture.GetFaceTextureEditor(), nullptr);
    EXPECT_TRUE(buttonNoTexture.GetTextureRows().empty());

    PageMaterial& plain = Make(false);
    // The plain layout has texture, normal map and colour editors of its own, behind separate
    // getters. The getter for the face layout's colour editor gives null here.
    ASSERT_NE(plain.GetTextureEditor(), nullptr);
    ASSERT_NE(plain.GetPlainNormalMapEditor(), nullptr);
    EXPECT_FALSE(plain.GetTextureEditor()->IsMaterialMode());
    EXPECT_NE(plain.GetPlainColorEditor(), nullptr);
    EXPECT_EQ(plain.GetColorEditor(), nullptr);
    EXPECT_TRUE(plain.GetColorRows().empty()) << "the plain layout's rows are in no list";
    EXPECT_TRUE(plain.GetTypeRows().empty());
    // The texture editor list: both plain texture rows and the map row.
    EXPECT_EQ(plain.GetTextureEditorList().size(), 3u);
    // The two plain texture editors are found through the texture editor list and must not turn up
    // in the general list as well. The casts bring both pointers to the common base so that they
    // can be compared.
    for (KqSubPropertyItemT* editor : plain.GetEditors()) {
        EXPECT_NE(editor, static_cast<KqSubPropertyItemT*>(plain.GetTextureEditor()));
        EXPECT_NE(editor, static_cast<KqSubPropertyItemT*>(plain.GetPlainNormalMapEditor()));
    }

    {
        // The inner block limits the expected assertion to this one call: index 0 with the Default
        // kind would be the front face, which has a form of its own.
        QuilvanixTest::ExpectAssertions asserts;
        Make(true, 0, Kind::Default);
        EXPECT_EQ(asserts.Count(), 1) << "the front face takes the form without index";
    }
    // Seam-allowance kinds take an index but no face.
    PageMaterial& seamAllowance = Make(true, 0, Kind::SeamAllowance);
    // For this kind an index of 0 is an ordinary entry, so the face stays 0 and no box for
    // following the front is made.
    EXPECT_EQ(seamAllowance.GetFace(), 0);
    EXPECT_EQ(seamAllowance.GetSameAsFrontEditor(), nullptr);
}

TEST_F(MaterialPage, WithoutTheGraphicsCapabilityTheFaceLayoutHasNoNormalMapRows)
{
    // Without the capability the two normal map rows are not built at all, which takes the texture
    // rows from six down to four.
    SetNormalBumpSupportForTests(false);
    PageMaterial& front = Make(true);
    EXPECT_EQ(front.GetNormalMapEditor(), nullptr);
    EXPECT_EQ(front.GetNormalMapRow(), nullptr);
    EXPECT_EQ(front.GetTextureRows().size(), 4u);

    SetNormalBumpSupportForTests(true);
    // Now the capability is there and the option is off. The rows exist and are hidden when a
    // selection arrives, so their getters give a row where the first page gave null.
    GraphicOption::GetInstance()->SetUseShader(false);
    PageMaterial& second = Make(true);
    Material material;
    second.SetSelection({&material});
    EXPECT_TRUE(second.GetNormalMapRow()->isHidden()) << "the shader option is off";
    EXPECT_TRUE(second.GetNormalIntensityRow()->isHidden());
    // The material is a local and is gone before TearDown runs, so the page that shows it has to
    // be destroyed here. The same reset closes the other tests that show local materials.
    page.reset();
}

TEST_F(MaterialPage, OneCommitOverMaterialsOfDifferentValuesIsOneRecordThatUndoesEachOnItsOwn)
{
    Material first;
    Material second;
    first.SetReflectionIntensityPercent(20);
    second.SetReflectionIntensityPercent(40);
    PageMaterial& shown = Make(false, Layout::StandAlone);
    shown.SetSelection({&first, &second});
    EXPECT_FALSE(shown.isHidden());
    KqSpinSliderT<Material, int>* reflection = shown.GetReflectionIntensityEditor();
    EXPECT_TRUE(reflection->IsMixed());

    // Setting the number field outside a slider drag counts as a finished edit. It makes one
    // record that holds 20 for the first material and 40 for the second.
    reflection->spinBox->setValue(70);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.records[0]->GetText(), QStringLiteral("Reflection Intensity"));
    using IntRecord = UnReSetParameter<Material, int>;
    // The alias keeps the comma of the template arguments out of the macro call.
    EXPECT_NE(dynamic_cast<IntRecord*>(stack.records[0].get()), nullptr);
    EXPECT_EQ(first.GetReflectionIntensityPercent(), 70);
    EXPECT_EQ(second.GetReflectionIntensityPercent(), 70);

    UnReFunction& record = *stack.records[0];
    record.Undo(nullptr);
    EXPECT_EQ(first.GetReflectionIntensityPercent(), 20);
    EXPECT_EQ(second.GetReflectionIntensityPercent(), 40);
    record.Redo(nullptr);
    EXPECT_EQ(first.GetReflectionIntensityPercent(), 70);
    EXPECT_EQ(second.GetReflectionIntensityPercent(), 70);
    // The record alternates its own values: it never reads the materials
    // again.
    first.SetReflectionIntensityPercent(90);
    record.Undo(nullptr);
    EXPECT_EQ(first.GetReflectionIntensityPercent(), 20);
    EXPECT_EQ(second.GetReflectionIntensityPercent(), 40);

    // An empty selection hides the page.
    shown.SetSelection({});
    EXPECT_TRUE(shown.isHidden());
    page.reset();
}

TEST_F(MaterialPage, ADragOfTheRoughnessSliderLeavesOneRecordWithoutText)
{
    Material material;
    material.SetRoughnessPercent(20);
    PageMaterial& shown = Make(false, Layout::StandAlone);
    shown.SetSelection({&material});
    QSlider* slider = shown.GetRoughnessValueEditor()->hSlider;
    ASSERT_EQ(slider->value(), 20);

    // Putting the slider down sends the same signal as a mouse press, and the value at that
    // moment, 20, is the one to go back to. Until the release the values 25, 30 and on to 70 reach
    // the material without a record.
    slider->setSliderDown(true);
    for (int value = 25; value <= 70; value += 5)
        slider->setValue(value);
    EXPECT_TRUE(stack.records.empty()) << "a drag applies live";
    EXPECT_EQ(material.GetRoughnessPercent(), 70);
    // The release makes the record. Undo then leads from 70 straight to 20 and not to 65, the last
    // step but one.
    slider->setSliderDown(false);
    ASSERT_EQ(stack.records.size(), 1u);
    // A record from a drag carries no text, while the number field's record in the test before is
    // named after its row.
    EXPECT_TRUE(stack.records[0]->GetText().isEmpty());
    stack.records[0]->Undo(nullptr);
    EXPECT_EQ(material.GetRoughnessPercent(), 20);
    page.reset();
}

TEST_F(MaterialPage, TheTypeChoiceShowsItsRowsAndWarnsForGlassOnlyWhenChosen)
{
    Material material;
    PageMaterial& shown = Make(false, Layout::StandAlone);
    shown.SetSelection({&material});
    shown.show();
    QComboBox* type = shown.GetTypeEditor()->comboBox;
    // A new material starts with type 0, which shows the reflection row and hides both multipliers
    // and the absorption.
    ASSERT_EQ(type->currentIndex(), 0);
    EXPECT_FALSE(Hidden(shown.GetReflectionIntensityEditor()));
    EXPECT_TRUE(Hidden(shown.GetFrontColorMultEditor()));
    EXPECT_TRUE(Hidden(shown.GetAbsorptionEditor()));

    type->setCurrentIndex(3);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.records[0]->GetText(), QStringLiteral("Type"));
    EXPECT_FALSE(Hidden(shown.GetFrontColorMultEditor()));
    EXPECT_FALSE(Hidden(shown.GetSideColorMultEditor()));
    // The spin box holds a double and the material a float. The cast brings both to the same
    // precision, as 0.8 is not exactly the same number in the two types.
    EXPECT_FLOAT_EQ(float(shown.GetFrontColorMultEditor()->doubleSpinBox->value()), 0.8f);
    EXPECT_FLOAT_EQ(float(shown.GetSideColorMultEditor()->doubleSpinBox->value()), 10.0f);
    EXPECT_TRUE(Hidden(shown.GetAbsorptionEditor()));

    type->setCurrentIndex(5);
    EXPECT_TRUE(Hidden(shown.GetReflectionIntensityEditor())) << "Leather";
    EXPECT_TRUE(Hidden(shown.GetFrontColorMultEditor()));
    // Types 3 and 5 have been chosen by now, and neither brings a message, so the one counted next
    // belongs to type 4.
    EXPECT_EQ(Messages().Count(), 0);

    type->setCurrentIndex(4);
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Texture is not supported for Glass type."));
    EXPECT_FALSE(Hidden(shown.GetReflectionIntensityEditor()));
    // Choosing type 4 also writes an opacity of 20 to the material. The opacity row has to be
    // refreshed as part of the choice, or it would go on showing the former number.
    EXPECT_EQ(material.GetOpacityPercent(), 20);
    EXPECT_EQ(shown.GetOpacityEditor()->spinBox->value(), 20) << "the preset shows at once";

    // A selection change onto a glass material does not warn.
    Material other;
    // Going over another material first makes the return to the glass one a real change of
    // selection. The message must stay tied to the user's choice of a type and not to the type box
    // being filled.
    shown.SetSelection({&other});
    shown.SetSelection({&material});
    EXPECT_EQ(Messages().Count(), 1);
    // Three type choices make three records. The opacity written with type 4 adds none of its own,
    // and neither do the two changes of selection.
    EXPECT_EQ(stack.records.size(), 3u);
    page.reset();
}

TEST_F(MaterialPage, TheRoughnessSourceSwapsTheValueForTheMapRows)
{
    Material material;
    PageMaterial& shown = Make(true);
    // A page in the face layout also accepts a material directly. No fabric is needed to fill its
    // rows.
    shown.SetSelection({&material});
    shown.show();
    EXPECT_FALSE(Hidden(shown.GetRoughnessValueEditor()));
    EXPECT_TRUE(Hidden(shown.GetGlossinessMapEditor()));
    EXPECT_TRUE(Hidden(shown.GetMapIntensityEditor()));
    EXPECT_TRUE(Hidden(shown.GetInvertEditor()));

    // Source 1 hides the value row and shows three others: the map, its intensity and the invert
    // box. Source 0 turns this round again, so the two sets are never shown together here.
    shown.GetRoughnessEditor()->comboBox->setCurrentIndex(1);
    EXPECT_EQ(material.GetRoughnessUIType(), 1);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.records[0]->GetText(), QStringLiteral("Roughness"));
    EXPECT_TRUE(Hidden(shown.GetRoughnessValueEditor()));
    EXPECT_FALSE(Hidden(shown.GetGlossinessMapEditor()));
    EXPECT_FALSE(Hidden(shown.GetMapIntensityEditor()));
    EXPECT_FALSE(Hidden(shown.GetInvertEditor()));

    shown.GetRoughnessEditor()->comboBox->setCurrentIndex(0);
    EXPECT_FALSE(Hidden(shown.GetRoughnessValueEditor()));
    EXPECT_TRUE(Hidden(shown.GetInvertEditor()));
    page.reset();
}

TEST_F(MaterialPage, AZeroMultiplierIsRefusedAndTheFormerValueComesBack)
{
    Material material;
    // Type 3 is the one that shows the multiplier rows. Setting it before the selection means that
    // no type record gets onto the stack.
    material.SetMaterialTypeByUIIndex(3);
    const float former = material.GetFrontColorMult();
    PageMaterial& shown = Make(false, Layout::StandAlone);
    shown.SetSelection({&material});
    QDoubleSpinBox* box = shown.GetFrontColorMultEditor()->doubleSpinBox;
    // The field remembers its value when it gets the focus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // The event is sent straight to the box, so the test does not depend on having an active
    // window. It must come before the typing, because the remembered value is the one that
    // replaces the refused 0.
    QApplication::sendEvent(box, &focusIn);

    Type(box, QStringLiteral("0"));
    // At least one message is asked for and not exactly one, since typing passes through more than
    // one step that can change the value: inserting the text and interpreting it.
    ASSERT_GE(Messages().Count(), 1);
    EXPECT_EQ(Messages().Last().text, QStringLiteral("Input a value higher than 0."));
    EXPECT_EQ(material.GetFrontColorMult(), former);
    EXPECT_FLOAT_EQ(float(box->value()), former);
    // A refused value leaves no record, so undo has no empty step. The 0.5 typed next shows that
    // the field goes on working after a refusal and then makes the first record.
    EXPECT_TRUE(stack.records.empty());

    Type(box, QStringLiteral("0.5"));
    EXPECT_FLOAT_EQ(material.GetFrontColorMult(), 0.5f);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.records[0]->GetText(), QStringLiteral("Front Color Mult"));
    page.reset();
}

TEST_F(MaterialPage, TheBackFaceFollowsTheFrontUntilItsBoxIsCleared)
{
    auto fabric = AddFabric(QStringLiteral("Denim"));
    // A new fabric has no material of its own for the back. That is the state in which the box is
    // checked and the back follows the front.
    ASSERT_FALSE(fabric->HasFace(kFaceBack));
    PageMaterial& back = Make(true, 1, Kind::Default);
    back.SetSelection({fabric.get()});
    KqCheckboxT<Fabric>* same = back.GetSameAsFrontEditor();
    EXPECT_TRUE(same->checkBox->isChecked());
    // The texture, colour and type rows are switched off while the back follows the front. The box
    // itself stays usable, as it is the way out of this state, and so does the opacity row.
    for (const std::vector<KqPropertyItem*>* rows : {&back.GetTextureRows(), &back.GetColorRows(), &back.GetTypeRows()})
        for (KqPropertyItem* row : *rows)
            EXPECT_FALSE(row->isEnabled());
    EXPECT_TRUE(same->GetRow()->isEnabled());
    EXPECT_TRUE(back.GetOpacityEditor()->GetRow()->isEnabled());

    // Clearing the box gives the back a material of its own, switches the colour rows on and
    // points the editors at the new material. Without that last step the next edit would not reach
    // the back.
    same->checkBox->click();
    EXPECT_TRUE(fabric->HasFace(kFaceBack));
    ASSERT_EQ(stack.records.size(), 1u) << "the fabric's own face-material record, no parameter record";
    EXPECT_EQ(stack.records[0]->GetText(), QStringLiteral("Set Face Material"));
    EXPECT_FALSE(same->checkBox->isChecked());
    for (KqPropertyItem* row : back.GetColorRows())
        EXPECT_TRUE(row->isEnabled());
    EXPECT_EQ(back.GetColorEditor()->GetSelectedElements(), std::vector<Element*>{fabric->GetFaceMaterial(kFaceBack)})
        << "the rows show the face's new material";

    // A colour given to the back leaves the front alone.
    FaceMaterial* front = fabric->GetFaceMaterial(kFaceFront);
    // The colour is copied before the back is edited. Its w component is compared afterwards, to
    // show that an opacity of 40 on the back has not reached the front.
    const vec4 frontColor = front->GetColor();
    back.GetOpacityEditor()->spinBox->setValue(40);
    EXPECT_EQ(fabric->GetFaceMaterial(kFaceBack)->GetOpacityPercent(), 40);
    EXPECT_EQ(front->GetColor().w, frontColor.w);
    page.reset();
}

TEST_F(MaterialPage, AThreadPageShowsColourAndOpacityOnly)
{
    Material material;
    // An index with the StitchEntry kind makes a thread page, and index 0 is fine here, unlike
    // with the Default kind.
    PageMaterial& thread = Make(true, 0, Kind::StitchEntry);
    thread.SetSelection({&material});
    thread.show();
    for (KqPropertyItem* row : thread.GetTextureRows())
        EXPECT_TRUE(row->isHidden());
    for (KqPropertyItem* row : thread.GetTypeRows())
        EXPECT_TRUE(row->isHidden());
    EXPECT_FALSE(Hidden(thread.GetColorEditor()));
    // The opacity row stays shown while the rows of both lists above are hidden, so it belongs to
    // neither list.
    EXPECT_FALSE(Hidden(thread.GetOpacityEditor()));
    page.reset();
}

TEST_F(MaterialPage, TheFabricPageHandsEachFaceTabTheFabrics)
{
    auto fabric = AddFabric(QStringLiteral("Denim"));
    // The page is a local declared after the fabric, so it is destroyed first and needs no reset
    // at the end.
    FabricPropertyWidget fabricPage(Context(), nullptr);
    // Tabs 0, 1 and 2 match the face numbers. Tab 0 is the front and has no box for following
    // itself; the other two have one.
    for (int face = 0; face < 3; ++face) {
        ASSERT_NE(fabricPage.GetMaterialPage(face), nullptr);
        EXPECT_EQ(fabricPage.GetMaterialPage(face)->GetFace(), face);
        EXPECT_TRUE(fabricPage.GetMaterialPage(face)->IsFaceLayout());
        EXPECT_EQ(fabricPage.GetMaterialPage(face)->GetSameAsFrontEditor() != nullptr, face != 0);
    }
    fabricPage.SetSelection({fabric.get()});
    PageMaterial* front = fabricPage.GetMaterialPage(0);
    // The page keeps the fabrics as its selection, while its editors work on the face materials
    // found through them. Code that changes a value has to use the editor's list and not the
    // page's.
    EXPECT_EQ(front->GetSelection(), std::vector<Element*>{fabric.get()});
    EXPECT_EQ(front->GetOpacityEditor()->GetSelectedElements(),
              std::vector<Element*>{fabric->GetFaceMaterial(kFaceFront)});

    // The slot is called directly with the index of the tab. After it the side page must hold the
    // fabrics, and its box is checked because the new fabric follows the front there too.
    fabricPage.OnCurrentChangedOnTab(2);
    PageMaterial* side = fabricPage.GetMaterialPage(2);
    EXPECT_EQ(side->GetSelection(), std::vector<Element*>{fabric.get()});
    EXPECT_TRUE(side->GetSameAsFrontEditor()->checkBox->isChecked());
}

} // namespace

namespace {

TEST_F(MaterialPage, ATexturePickedInTheFrontRowGoesOnTheFaceAsOneStep)
{
    // The folder and the image in it are deleted when this object goes out of scope, so it has to
    // live through the whole test.
    QTemporaryDir folder;
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(200, 20, 20));
    const QString path = folder.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(image.save(path));
    auto fabric = AddFabric(QStringLiteral("Denim"));
    PageMaterial& front = Make(true);
    front.SetSelection({fabric.get()});
    // The material is looked up again at each call, so the checks do not depend on the face
    // keeping the same material object when a texture is set or undone.
    const auto baseTexture = [&fabric]() -> const Texture* {
        return fabric->GetFaceMaterial(kFaceFront)->GetBaseColorTexture();
    };
    ASSERT_EQ(baseTexture(), nullptr);

    // The signal stands for a finished pick in the row, so no file dialog opens. The path is all
    // that the page gets to work from.
    Q_EMIT front.GetFaceTextureEditor()->ImageChanged(path);
    // Comparing the texts and not their count prints the message itself if the load brings one.
    EXPECT_EQ(Messages().Texts(), QStringList());
    ASSERT_NE(baseTexture(), nullptr);
    ASSERT_EQ(stack.records.size(), 1u);
    EXPECT_EQ(stack.records[0]->GetText(), QStringLiteral("Texture"));
    // The rows show the face's material, texture and all.
    EXPECT_EQ(front.GetOpacityEditor()->GetSelectedElements(),
              std::vector<Element*>{fabric->GetFaceMaterial(kFaceFront)});
    stack.records[0]->Undo(nullptr);
    EXPECT_EQ(baseTexture(), nullptr);
    page.reset();
}

} // namespace

namespace {

TEST_F(MaterialPage, TwoFabricsMarkTheTextureRowMixedOnlyWhenTheirFilesDiffer)
{
    QTemporaryDir folder;
    // The check inside is an EXPECT because the lambda returns a value, and gtest's ASSERT macros
    // work only in functions that return void.
    const auto write = [&folder](const char* name, QColor color) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    };
    const QString red = write("red.png", QColor(200, 20, 20));
    const QString blue = write("blue.png", QColor(20, 20, 200));
    auto a = AddFabric(QStringLiteral("A"));
    auto b = AddFabric(QStringLiteral("B"));
    // Both fabrics get the red file, each through its own AddTexture call. What should count for
    // the mark is the file, and one file means not mixed.
    a->AttachFaceTexture(library->AddTexture(red), kFaceFront);
    b->AttachFaceTexture(library->AddTexture(red), kFaceFront);
    PageMaterial& front = Make(true);
    const QColor mixed = front.GetFaceTextureEditor()->GetMixedColor();
    // The mark is read from the editor's palette, where a mixed row takes the mixed colour for its
    // text.
    const auto shownMixed = [&front, mixed] {
        return front.GetFaceTextureEditor()->palette().color(QPalette::WindowText) == mixed;
    };

    front.SetSelection({a.get(), b.get()});
    EXPECT_FALSE(shownMixed()) << "one file";
    b->AttachFaceTexture(library->AddTexture(blue), kFaceFront);
    // The same fabrics are handed over again so that the page compares their files anew, now red
    // against blue.
    front.SetSelection({a.get(), b.get()});
    EXPECT_TRUE(shownMixed()) << "two files";
    page.reset();
}

TEST_F(MaterialPage, ChangeSignalsReachTheEmbeddingPageOnlyOnceEnabled)
{
    Material material;
    PageMaterial& front = Make(true);
    front.SetSelection({&material});
    int properties = 0;
    int colors = 0;
    // The lambdas hold the two counters by reference, so the page has to go before the counters
    // do. The reset at the end of the test sees to that.
    QObject::connect(&front, &PageMaterial::PropertyChange, [&properties] { ++properties; });
    QObject::connect(&front, &PageMaterial::ColorChange, [&colors] { ++colors; });

    // With the signals off, the click still changes the material and makes its record. Only the
    // notice to the embedding page is held back.
    front.GetDesaturationEditor()->checkBox->click();
    EXPECT_TRUE(material.IsDesaturated());
    EXPECT_EQ(properties, 0);

    front.EnableChangeSignals(true);
    EXPECT_TRUE(front.IsNotifying());
    front.GetDesaturationEditor()->checkBox->click();
    EXPECT_FALSE(material.IsDesaturated());
    EXPECT_GE(properties, 1);
    front.OnBasicColorPalette(QColor(255, 0, 0));
    EXPECT_FLOAT_EQ(material.GetColor().x, 1.0f);
    EXPECT_FLOAT_EQ(material.GetColor().y, 0.0f);
    // Two clicks on the desaturation box and one colour make three records, whether or not the
    // signals were on at the time.
    ASSERT_EQ(stack.records.size(), 3u);
    EXPECT_EQ(stack.records[2]->GetText(), QStringLiteral("Edit color"));
    stack.records[2]->Undo(nullptr);
    // Undo brings y back to 1, the value of the new material's colour before red was set.
    EXPECT_FLOAT_EQ(material.GetColor().y, 1.0f);

    front.EnableChangeSignals(false);
    // The count so far is kept because one edit may send more than one signal; what matters is
    // that it no longer grows.
    const int before = properties;
    front.GetDesaturationEditor()->checkBox->click();
    EXPECT_EQ(properties, before);
    // ColorChange has not been sent even once, although a colour was set while the signals were
    // on. An embedding page hears of that edit through PropertyChange, if at all.
    EXPECT_EQ(colors, 0);
    page.reset();
}

} // namespace

namespace {

// A topstitch style of five stitch lines, the first three switched on.
class ThreadMaterialPage : public MaterialPage {
protected:
    void SetUp() override
    {
        // The base class comes first, as it prepares the Library and the graphics options that the
        // pages need.
        MaterialPage::SetUp();
        style = std::make_unique<TopStitchStyleProperty>(QStringLiteral("Twin"));
        MultiStitchProperty* multi = style->GetMultiStitch();
        multi->CreateDefaultStitches(QStringLiteral("None"));
        // The loop below relies on five lines. A failed ASSERT in SetUp also keeps the test body
        // from running.
        ASSERT_EQ(multi->GetStitchCount(), 5);
        for (int i = 0; i < 5; ++i)
            multi->GetStitch(i)->SetEnabled(i < 3);
        style->SetStitchObject(false);
    }
    void TearDown() override
    {
        // The page and the records work on materials that belong to the style, so both go before
        // it. The base class then resets an empty page pointer, which does nothing.
        page.reset();
        stack.records.clear();
        style.reset();
        MaterialPage::TearDown();
    }

    // Leads from the stitch line through its current material to the front face, which is what a
    // thread page edits.
    Material* Thread(int index) const
    {
        return style->GetMultiStitch()->GetStitch(index)->GetMaterials().GetCurrent()->GetFace(kFaceFront);
    }

    std::unique_ptr<TopStitchStyleProperty> style;
};

TEST_F(ThreadMaterialPage, AColourReachesTheEntryOrEveryLineUpToTheFirstOneSwitchedOff)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(Thread(i), nullptr) << i;
    PageMaterial& second = Make(true, 1, Kind::StitchEntry);
    second.SetSelection({style.get()});
    EXPECT_EQ(second.GetOpacityEditor()->GetSelectedElements(), std::vector<Element*>{Thread(1)});

    style->SetSameMaterial(true);
    second.SetSelection({style.get()});
    EXPECT_EQ(second.GetOpacityEditor()->GetSelectedElements(),
              (std::vector<Element*>{Thread(0), Thread(1), Thread(2)}));
    second.GetOpacityEditor()->spinBox->setValue(30);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Thread(i)->GetOpacityPercent(), 30) << i;
    EXPECT_EQ(Thread(3)->GetOpacityPercent(), 100) << "after the first line switched off";
    ASSERT_EQ(stack.records.size(), 1u);
}

} // namespace
