// The thread material rows of the stitch page over a topstitch style of the
// document's library: the Color row shows the colour of the entry's thread,
// and its caption is drawn as the page's other captions.
#include <gtest/gtest.h>

#include <memory>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "KqWidget/KqPropertyItem.h"
#include "PropertyGrid/KqEditColorT.h"
#include "PropertyGrid/KqSpinSlider.h"
#include "PropertyGrid/PageMaterial.h"
#include "PropertyGrid/StitchPropertyWidget.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Material/ColorAndStyleSheet.h"
#include "Source/Ingredient/Material/Material.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/Material2D.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"
#include "support/DocumentPatternEditor.h"
#include "support/RecordingMainFrame.h"
#include "support/widgets/Screenshot.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

// One listed topstitch style (beside the store's default) with five stitch
// entries, all switched on.
class StitchPageMaterial : public ::testing::Test {
protected:
    // Fills a store completely before giving it to the library, then rebuilds the list of styles
    // from it. The store goes over by move, so nothing can be added through the local pointer
    // afterwards; the raw style pointer stays behind for the tests.
    StitchPageMaterial()
    {
        Library* library = Library::GetInstance();
        library->EnsureFirstColorway();
        auto store = std::make_unique<TopStitchStylePropertyLibrary>(true);
        store->push_back(store->CreateNew());
        style = new TopStitchStyleProperty(QStringLiteral("Twin"));
        MultiStitchProperty* multi = style->GetMultiStitch();
        multi->CreateDefaultStitches(QStringLiteral("None"));
        // The entries exist only after CreateDefaultStitches, so the loop that enables them has to
        // follow it.
        for (int i = 0; i < multi->GetStitchCount(); ++i)
            multi->GetStitch(i)->SetEnabled(true);
        // Held as the document's list holds its styles, so that a purge of
        // unused styles keeps it.
        style->IncreaseReferCount();
        store->push_back(style);
        library->SetTopStitchStore(std::move(store));
        library->RebuildListedTopStitchStyles();
    }
    // Everything that may refer to the style is let go first: the page that has it selected, then
    // the editor's redo records. Only then is the count taken in the constructor given back, and a
    // fresh store keeps the style out of later tests.
    ~StitchPageMaterial() override
    {
        Drop();
        editor.DiscardRedoRecords();
        style->DecreaseReferCount();
        Library::GetInstance()->SetTopStitchStore(std::make_unique<TopStitchStylePropertyLibrary>(true));
        Library::GetInstance()->RebuildListedTopStitchStyles();
    }

    StitchProperty* Stitch(int index) const { return style->GetMultiStitch()->GetStitch(index); }
    // Gives the entry's own thread, the front face of its current material. A fabric set on the
    // entry is not consulted here.
    Material* Thread(int index) const { return Stitch(index)->GetMaterials().GetCurrent()->GetFace(kFaceFront); }

    void Drop() { page.reset(); }

    // Builds a new page for one stitch entry, since the entry index is fixed at construction. The
    // returned reference is valid until the next call of Shown or Drop.
    StitchPropertyWidget& Shown(int index)
    {
        Drop();
        PropertyPageContext context;
        context.library = Library::GetInstance();
        context.patternEditor = &editor;
        context.mainFrame = &mainFrame;
        page =
            std::make_unique<StitchPropertyWidget>(context, nullptr, index, StitchPropertyWidget::kTopStitchPageKind);
        page->resize(360, 900);
        page->SetSelection({style});
        // Lets queued events run, so that the page is up to date before a test reads or grabs its
        // widgets.
        QCoreApplication::processEvents();
        return *page;
    }

    static KqColor Named(float red, float green, float blue, const QString& name)
    {
        KqColor colour(red, green, blue, 1.0f);
        colour.SetName(name);
        return colour;
    }

    // The colour a label's text is drawn in, style sheet applied.
    static QString TextColour(QLabel* label)
    {
        // Qt applies a style sheet to a widget when it is polished, which normally happens on
        // showing. Without this call a label not yet shown could report its default palette.
        label->ensurePolished();
        return label->palette().color(QPalette::WindowText).name();
    }

    DocumentPatternEditor editor;
    RecordingMainFrame mainFrame;
    TopStitchStyleProperty* style = nullptr;
    std::unique_ptr<StitchPropertyWidget> page;
};

TEST_F(StitchPageMaterial, TheColorRowShowsTheThreadColourOfItsEntry)
{
    // The thread drawn as texture, as objects without a fabric of their
    // own, and as objects with a thread fabric, whose colour it then is.
    struct Case {
        bool objects;
        bool threadFabric;
    };
    // The fourth combination, a thread fabric while the stitch is drawn as texture, is not
    // covered.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "objects " << c.objects << " fabric " << c.threadFabric);
        style->SetStitchObject(c.objects);
        std::shared_ptr<Fabric> fabric;
        if (c.threadFabric) {
            fabric = std::make_shared<Fabric>();
            Stitch(1)->SetFabric(fabric);
        }
        // Picks the material the row is expected to read: the front face of the fabric if the
        // entry has one, otherwise the entry's own thread.
        Material* thread = c.threadFabric ? fabric->GetFaceMaterial(kFaceFront) : Thread(1);
        ASSERT_NE(thread, nullptr);
        const KqColor red = Named(0.8f, 0.1f, 0.1f, QStringLiteral("Red Thread"));
        thread->SetNamedColor(red);
        // The neighbouring entry gets another colour and name, so a page that read entry 0 instead
        // of entry 1 would show blue and fail.
        Thread(0)->SetNamedColor(Named(0.1f, 0.1f, 0.8f, QStringLiteral("Blue Thread")));

        KqEditColorT<Material>* row = Shown(1).GetMaterialPage()->GetColorEditor();
        EXPECT_EQ(row->lineEdit->text(), QStringLiteral("Red Thread"));
        EXPECT_EQ(row->GetColor(), thread->GetNamedColor());
        const QImage swatch = row->lbNormal->grab().toImage();
        // The centre pixel keeps clear of any border. The channels are the colour times 255 with
        // the fraction dropped: 0.8 gives 204, and 0.1 gives 25.5, which becomes 25.
        EXPECT_EQ(swatch.pixelColor(swatch.rect().center()), QColor(204, 25, 25));

        // The page goes before the fabric is taken off its entry, and the next case starts without
        // a fabric.
        Drop();
        Stitch(1)->SetFabric(nullptr);
    }
}

TEST_F(StitchPageMaterial, TheColorCaptionIsDrawnAsTheOtherCaptionsInEitherState)
{
    const ColorAndStyleSheet* theme = ColorAndStyleSheet::GetInstance();
    for (bool objects : {false, true}) {
        SCOPED_TRACE(objects);
        style->SetStitchObject(objects);
        StitchPropertyWidget& shown = Shown(1);
        PageMaterial* material = shown.GetMaterialPage();
        QLabel* caption = material->GetColorEditor()->lbColorName;
        // The opacity row stands for the other captions. Comparing with it and with the theme
        // catches both a caption that differs from its neighbours and a page whose captions are
        // all off.
        EXPECT_EQ(TextColour(caption), TextColour(material->GetOpacityEditor()->LabelWidget()));
        EXPECT_EQ(TextColour(caption), QColor(theme->fontListNormalColor).name());
        // Each state has its own file name, so the second pass doesn't overwrite the first
        // picture.
        EXPECT_TRUE(KeepScreenshot(shown, objects ? QStringLiteral("StitchPageThreadObjects.png")
                                                  : QStringLiteral("StitchPageThreadTexture.png")));

        // A disabled entry's caption greys as its rows do.
        material->SetRowsEnabled(false);
        EXPECT_EQ(TextColour(caption), QColor(theme->fontListDisabledColor).name());
        // Enabling again must bring back the normal colour, which shows that the grey doesn't
        // stick.
        material->SetRowsEnabled(true);
        EXPECT_EQ(TextColour(caption), QColor(theme->fontListNormalColor).name());
    }
}

} // namespace
