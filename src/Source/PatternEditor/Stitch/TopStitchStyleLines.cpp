// What the topstitch style tells of its stitch lines, and its choices.
#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

// A style uses its preset's first five stitch lines.
constexpr int kStyleLines = 5;

// The additional offsets of the offset choices 2 to 11, mm (1/16" to 1").
constexpr float kOffsetPresetMM[12] = {0.0f,    0.0f,   1.5875f, 3.175f,  4.7625f, 6.35f,
                                       7.9375f, 9.525f, 12.7f,   15.875f, 19.05f,  25.4f};

} // namespace

// The style holds its own MultiStitchProperty, and preset is only read here; its pointer is not
// kept.
void TopStitchStyleProperty::SetMultiStitch(const MultiStitchProperty* preset)
{
    // Made on first use, so that after this call the style has a multi stitch even when preset is
    // null. An existing one is reused, and a null preset leaves its settings as they were.
    if (!multiStitch)
        multiStitch = std::make_unique<MultiStitchProperty>();
    if (preset != nullptr)
        multiStitch->Assign(*preset);
}

// The name is set before the redraw and the colorway list refresh, so that both run with the new
// name in place. The main frame may be null, and then only the views are redrawn.
void TopStitchStyleProperty::SetName(const QString& name)
{
    Element::SetName(name);
    Library* library = Library::GetInstance();
    MainFrameBase* frame = library->GetMainFrame();
    library->RedrawViews();
    if (frame != nullptr)
        frame->RefreshColorwayList();
}

// Compares the stitch settings alone: two styles with different names or different bSameMaterial
// flags can still look the same. Two styles without a multi stitch count as equal, one with and
// one without as different.
bool TopStitchStyleProperty::HasSameLook(const TopStitchStyleProperty& other) const
{
    if (!multiStitch || !other.multiStitch)
        return !multiStitch && !other.multiStitch;
    return *multiStitch == *other.multiStitch;
}

// The index is the position in GetLineCountLabels, one less than the count: index 0 gives 1 line,
// index 4 gives 5. The index is not range checked here.
void TopStitchStyleProperty::SetLineCountIndex(int index)
{
    if (multiStitch)
        multiStitch->SetLineCount(index + 1);
}

// Without a multi stitch the result is 0, the same as for a single line.
int TopStitchStyleProperty::GetLineCountIndex() const
{
    return multiStitch ? multiStitch->GetLineCount() - 1 : 0;
}

// Takes a position in GetOffsetPresetLabels, stores it as the choice and derives the additional
// offset in mm from it.
void TopStitchStyleProperty::SetOffsetPreset(int index)
{
    if (!multiStitch)
        return;
    multiStitch->SetStitchOffsetIndex(index);
    // Choice 0 ("N/A") records the choice but leaves the additional offset at its present value.
    if (index == 0)
        return;
    // The range test keeps the lookup inside the 12 entries of the table. Choice 5 (1/4") gives
    // 6.35 mm; choice 1 (0") and anything outside 2 to 11 give 0.
    multiStitch->SetAdditionalOffset(index >= 2 && index <= 11 ? kOffsetPresetMM[index] : 0.0f);
}

// -1 means that there is no multi stitch, as distinct from 0, which is the "N/A" choice.
int TopStitchStyleProperty::GetOffsetPreset() const
{
    return multiStitch ? multiStitch->GetStitchOffsetIndex() : -1;
}

// The order must stay in step with kOffsetPresetMM, since a label's position is the index given to
// SetOffsetPreset: position 8 is 1/2", and entry 8 is 12.7 mm.
QStringList TopStitchStyleProperty::GetOffsetPresetLabels()
{
    return {QStringLiteral("N/A"),    QStringLiteral("0\""),   QStringLiteral("1/16\""), QStringLiteral("1/8\""),
            QStringLiteral("3/16\""), QStringLiteral("1/4\""), QStringLiteral("5/16\""), QStringLiteral("3/8\""),
            QStringLiteral("1/2\""),  QStringLiteral("5/8\""), QStringLiteral("3/4\""),  QStringLiteral("1\"")};
}

QStringList TopStitchStyleProperty::GetLineCountLabels()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
}

QStringList TopStitchStyleProperty::GetStitchKindLabels()
{
    return {QStringLiteral("OBJ"), QStringLiteral("Texture")};
}

// The offset is stored in mm, as SetOffsetPreset writes it, and converted only on the way in and
// out.
float TopStitchStyleProperty::GetAdditionalOffsetInDisplayUnit() const
{
    return multiStitch ? Library::GetInstance()->ToDisplayUnit(multiStitch->GetAdditionalOffset()) : 0.0f;
}

void TopStitchStyleProperty::SetAdditionalOffsetInDisplayUnit(float value)
{
    if (multiStitch)
        multiStitch->SetAdditionalOffset(Library::GetInstance()->FromDisplayUnit(value));
}

// The material of one stitch line for one colorway, where each row of the line's material list
// stands for a colorway. Null when the line or the row does not exist. The pointer is a plain one
// that does not keep the row alive, so callers should not hold it across changes to the list.
Material2D* TopStitchStyleProperty::GetStitchMaterialRow(int line, int colorway) const
{
    if (!multiStitch || line < 0 || line >= kStyleLines)
        return nullptr;
    const StitchProperty* stitch = multiStitch->GetStitch(line);
    if (stitch == nullptr)
        return nullptr;
    const Material2DList& rows = stitch->GetMaterials();
    if (colorway < 0 || colorway >= rows.GetRowCount())
        return nullptr;
    return rows.GetRow(colorway).get();
}

Material2D* TopStitchStyleProperty::GetStitchMaterialRow(int line) const
{
    return GetStitchMaterialRow(line, Library::GetInstance()->GetCurrentColorwayIndex());
}

int TopStitchStyleProperty::CountEnabledLines() const
{
    int count = 0;
    // A multi stitch may hold more or fewer stitches than a style uses: with 7 only the first 5
    // are looked at, with 3 just those. Without a multi stitch the bound is 0 and the loop does
    // not run.
    const int lines = multiStitch ? std::min(multiStitch->GetStitchCount(), kStyleLines) : 0;
    for (int i = 0; i < lines; ++i) {
        const StitchProperty* line = multiStitch->GetStitch(i);
        if (line != nullptr && line->IsEnabled())
            ++count;
    }
    return count;
}

// Lines that are switched off count here too, unlike in CountEnabledLines.
bool TopStitchStyleProperty::HasStitchObject() const
{
    const int lines = multiStitch ? std::min(multiStitch->GetStitchCount(), kStyleLines) : 0;
    for (int i = 0; i < lines; ++i) {
        const StitchProperty* line = multiStitch->GetStitch(i);
        if (line != nullptr && line->GetStitchObject())
            return true;
    }
    return false;
}

bool TopStitchStyleProperty::HasNormalMap() const
{
    const int lines = multiStitch ? std::min(multiStitch->GetStitchCount(), kStyleLines) : 0;
    for (int i = 0; i < lines; ++i) {
        const StitchProperty* line = multiStitch->GetStitch(i);
        if (line != nullptr && line->HasNormalMap())
            return true;
    }
    return false;
}

bool TopStitchStyleProperty::HasCentredZigzag() const
{
    const int lines = multiStitch ? std::min(multiStitch->GetStitchCount(), kStyleLines) : 0;
    for (int i = 0; i < lines; ++i) {
        const StitchProperty* line = multiStitch->GetStitch(i);
        if (line == nullptr)
            continue;
        const QString type = line->GetStitchTypeName();
        const bool zigzag =
            type == QLatin1String("Zigzag") || type == QLatin1String("Overlock") || type == QLatin1String("ButtonHole");
        // The offset must be exactly zero; a zigzag type moved even slightly to one side does not
        // count.
        if (zigzag && line->GetOffset() == 0.0f)
            return true;
    }
    return false;
}

// True as well when there are no lines to look at. One line with another texture, or with an empty
// texture name, makes it false.
bool TopStitchStyleProperty::UsesOnlyDefaultTexture() const
{
    const int lines = multiStitch ? std::min(multiStitch->GetStitchCount(), kStyleLines) : 0;
    for (int i = 0; i < lines; ++i) {
        const StitchProperty* line = multiStitch->GetStitch(i);
        // Only the file name is compared, so the default texture is recognised in whatever folder
        // it lies.
        if (line != nullptr &&
            QFileInfo(line->GetTextureFileName()).fileName() != QLatin1String("None_0956821e_tz.png"))
            return false;
    }
    return true;
}

void TopStitchStyleProperty::RemoveLineNormalMaps()
{
    const int lines = multiStitch ? std::min(multiStitch->GetStitchCount(), kStyleLines) : 0;
    for (int i = 0; i < lines; ++i) {
        if (StitchProperty* line = multiStitch->GetStitch(i))
            line->SetNormalMapEnabled(false);
    }
}

void TopStitchStyleProperty::ApplyDefaultThreadUnit()
{
    const int unit = MultiStitchProperty::GetDefaultThreadThicknessUnit();
    const int lines = multiStitch ? std::min(multiStitch->GetStitchCount(), kStyleLines) : 0;
    for (int i = 0; i < lines; ++i) {
        if (StitchProperty* line = multiStitch->GetStitch(i))
            line->SetThreadThicknessUnit(unit);
    }
}

void TopStitchStyleProperty::CheckPuckeringEntries() const
{
    if (multiStitch)
        multiStitch->CheckPuckeringEntries();
}

void TopStitchStyleProperty::RefreshMultiStitch()
{
    if (multiStitch)
        multiStitch->LayOutStitchOffsets();
}

// The flags are reset even when there is no multi stitch.
void TopStitchStyleProperty::ResetStyle()
{
    if (multiStitch)
        multiStitch->ResetToDefault();
    bStitchObject = true;
    bSameSpecification = false;
    bSameMaterial = false;
    // Comes last because the icon is drawn from the multi stitch, which must already hold its
    // defaults; true has its preview rendered anew.
    UpdatePreviewPixmap(true);
}

void TopStitchStyleProperty::CollectFiles(std::set<QString>& files) const
{
    if (multiStitch)
        multiStitch->CollectFiles(files);
}

// The set gathers the files of all the styles, so a path shared by several of them appears once.
void TopStitchStyleProperty::CollectFiles(const std::vector<TopStitchStyleProperty*>& styles, std::set<QString>& files)
{
    for (const TopStitchStyleProperty* style : styles) {
        if (style != nullptr)
            style->CollectFiles(files);
    }
}

// Copies the files flat into folder, which must already exist, dropping their own directories.
void TopStitchStyleProperty::ExportFiles(const QString& folder) const
{
    std::set<QString> files;
    CollectFiles(files);
    for (const QString& path : files) {
        const QFileInfo info(path);
        // Paths that are missing or are directories are passed over. QFile::copy does not
        // overwrite, so a file of the same name already in the folder stays as it is.
        if (info.isFile())
            QFile::copy(path, folder + QStringLiteral("/") + info.fileName());
    }
}

int TopStitchStyleProperty::GetVisibleLibraryIndex() const
{
    return Library::GetInstance()->GetListedTopStitchStyles().VisibleIndexOf(this);
}

} // namespace Quilvane
