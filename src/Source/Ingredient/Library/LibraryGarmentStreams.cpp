// The fabric, topstitch and puckering lists of the older garment streams.
// Every item of a list is read into a temporary first; the Library changes
// only once the whole list has been read, and then as the value-map readers
// change it.

#include "Source/Ingredient/Library/Library.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <QtGlobal>

#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Element/ElementPointerLibrary.h"
#include "Source/Ingredient/Library/LibraryCounters.h"
#include "Source/Ingredient/Library/LibraryInterfaceState.h"
#include "Source/Ingredient/Library/LibraryStores.h"
#include "Source/Ingredient/ModelLog.h"
#include "Source/Ingredient/SceneGraph/GarmentFileVersions.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/GarmentStreamFields.h"
#include "Source/PatternEditor/Stitch/MultiStitchProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringProperty.h"
#include "Source/PatternEditor/Stitch/PuckeringPropertyLibrary.h"
#include "Source/PatternEditor/Stitch/StitchProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStyleProperty.h"
#include "Source/PatternEditor/Stitch/TopStitchStylePropertyLibrary.h"

namespace Quilvane {

namespace {

// The least bytes of one item, which bound the counts read: a fabric with
// empty names, no colourway rows and the shortest physical block; a
// topstitch style with an empty name and an empty preset; a puckering style
// with empty texts and a face material without textures.
constexpr uint64_t kMinFabricBytes = 4 + 1 + 8 + (4 + 4 + 7 * 4 + 4 + 4 + 4);
constexpr uint64_t kMinTopStitchBytes = 4 + 4 + 4 + 4;
constexpr uint64_t kMinPuckeringBytes = 4 + 4 + 4 + 4 + 4 + 16 + 4 + 168;

// How older documents carry their default sewing style: this name, a
// preset named "None" and this image on its first five stitch lines.
const QString kDefaultSewingStyleName = QStringLiteral("Default_Sewing_Style");
const QString kDefaultPresetName = QStringLiteral("None");
const QString kDefaultSewingImage = QStringLiteral("None_0956821e_norrat.png");
constexpr int kDefaultTestLines = 5;

enum class DefaultSewingTest { Other, DefaultStyle, Refused };

// The stored texture names may carry either separator.
QString FileNameOf(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

DefaultSewingTest TestDefaultSewingStyle(const TopStitchStyleProperty& style)
{
    if (style.GetName() != kDefaultSewingStyleName)
        return DefaultSewingTest::Other;
    const MultiStitchProperty* preset = style.GetMultiStitch();
    if (preset == nullptr || preset->GetStitchCount() < kDefaultTestLines) {
        // The test needs five stitch lines; a record without them is damaged.
        qCWarning(lcModel, "Topstitch style \"%s\" refused: its topstitch preset has %d stitch lines, five are needed",
                  qUtf8Printable(style.GetName()), preset ? preset->GetStitchCount() : 0);
        return DefaultSewingTest::Refused;
    }
    if (preset->GetPresetName() != kDefaultPresetName)
        return DefaultSewingTest::Other;
    for (int i = 0; i < kDefaultTestLines; ++i) {
        const StitchProperty* line = preset->GetStitch(i);
        if (line == nullptr || FileNameOf(line->GetTextureFileName()) != kDefaultSewingImage)
            return DefaultSewingTest::Other;
    }
    return DefaultSewingTest::DefaultStyle;
}

// A loaded style whose first five stitch lines are the very lines of the
// document's first style is that style over again.
bool HasSameStitchLines(const TopStitchStyleProperty& loaded, const TopStitchStyleProperty& documentStyle)
{
    const MultiStitchProperty* a = loaded.GetMultiStitch();
    const MultiStitchProperty* b = documentStyle.GetMultiStitch();
    for (int i = 0; i < kDefaultTestLines; ++i) {
        if ((a ? a->GetStitch(i) : nullptr) != (b ? b->GetStitch(i) : nullptr))
            return false;
    }
    return true;
}

template <class Style>
int CountListedStyles(const ElementPointerLibrary<Style>& listed)
{
    return static_cast<int>(
        std::count_if(listed.begin(), listed.end(), [](const Style* style) { return style && style->IsListed(); }));
}

// The count of a list, checked against what the stream can still hold.
bool ReadItemCount(FILE* file, uint64_t minItemBytes, uint32_t& count)
{
    return ReadStreamUInt32(file, count) && StreamCanHold(file, count, minItemBytes);
}

} // namespace

bool Library::ReadFabricList(FILE* file, const QString& folder, int version, FabricLibrary& loaded, bool merge,
                             int& firstIndex)
{
    if (version < kGarmentFabricVersion) {
        firstIndex = GetFabricCount();
        return true;
    }
    uint32_t count = 0;
    if (!ReadItemCount(file, kMinFabricBytes, count))
        return false;
    std::vector<std::shared_ptr<Fabric>> read;
    read.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto fabric = std::make_shared<Fabric>();
        if (!fabric->LoadFromStream(file, folder, version))
            return false;
        read.push_back(std::move(fabric));
    }

    if (merge) {
        firstIndex = GetFabricCount();
    } else {
        firstIndex = 0;
        stores->fabrics->Clear();
        stores->listedFabrics->Clear();
        stores->currentFabric.reset();
    }
    for (const std::shared_ptr<Fabric>& fabric : read) {
        loaded.push_back(fabric);
        AddFabric(fabric, false, false);
    }
    // Streams before private fabrics do not ask the fabric panel to refresh.
    const bool quiet = version >= kGarmentFabricVersion && version < kGarmentPrivateFabricVersion;
    if (interfaceState->mainFrame && !quiet)
        interfaceState->mainFrame->RebuildFabricList(true);
    return true;
}

bool Library::ReadTopStitchStyleList(FILE* file, const QString& folder, int version,
                                     std::vector<TopStitchStyleProperty*>& loaded, bool merge)
{
    if (version < kGarmentTopStitchVersion)
        return true;
    uint32_t count = 0;
    if (!ReadItemCount(file, kMinTopStitchBytes, count))
        return false;
    std::vector<std::unique_ptr<TopStitchStyleProperty>> read;
    read.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto style = std::make_unique<TopStitchStyleProperty>();
        if (!style->LoadFromBinary(file, folder, version))
            return false;
        read.push_back(std::move(style));
    }

    if (!merge) {
        ResetTopStitchStyles();
        stores->listedTopStitchStyles->DeselectAll();
    } else if (!stores->topStitchStore) {
        SetTopStitchStore(std::make_unique<TopStitchStylePropertyLibrary>(true));
    }
    counters->topStitchIndexBase = merge ? CountListedStyles(*stores->listedTopStitchStyles) : 0;

    bool first = true;
    for (std::unique_ptr<TopStitchStyleProperty>& style : read) {
        const bool isFirst = first;
        first = false;
        const DefaultSewingTest test = TestDefaultSewingStyle(*style);
        if (test == DefaultSewingTest::Refused)
            continue;
        if (test == DefaultSewingTest::DefaultStyle) {
            // The document has its own default; the record's indices count
            // from the styles listed so far.
            counters->topStitchIndexBase = CountListedStyles(*stores->listedTopStitchStyles);
            continue;
        }
        if (isFirst && !merge && interfaceState->mainFrame) {
            if (!stores->listedTopStitchStyles->empty() && stores->listedTopStitchStyles->front() &&
                HasSameStitchLines(*style, *stores->listedTopStitchStyles->front()))
                continue;
            counters->topStitchIndexBase = CountListedStyles(*stores->listedTopStitchStyles);
        }
        TopStitchStyleProperty* kept = style.release();
        loaded.push_back(kept);
        stores->listedTopStitchStyles->push_back(kept);
        stores->topStitchStore->push_back(kept);
    }
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RebuildTopStitchStyleList();
    return true;
}

bool Library::ReadPuckeringStyleList(FILE* file, const QString& folder, int version,
                                     std::vector<PuckeringProperty*>& loaded, bool merge)
{
    if (version < kGarmentPuckeringVersion)
        return true;
    uint32_t count = 0;
    if (!ReadItemCount(file, kMinPuckeringBytes, count))
        return false;
    std::vector<std::unique_ptr<PuckeringProperty>> read;
    read.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto style = std::make_unique<PuckeringProperty>();
        if (!style->LoadFromBinary(file, folder, version))
            return false;
        read.push_back(std::move(style));
    }

    if (!merge) {
        ResetPuckeringStyles();
        stores->listedPuckeringStyles->DeselectAll();
    } else if (!stores->puckeringStore) {
        SetPuckeringStore(std::make_unique<PuckeringPropertyLibrary>(true));
    }
    // Puckering indices count every entry of the listed view.
    counters->puckeringIndexBase = merge ? static_cast<int>(stores->listedPuckeringStyles->size()) : 0;

    bool first = true;
    for (std::unique_ptr<PuckeringProperty>& style : read) {
        const bool isFirst = first;
        first = false;
        if (isFirst && !merge && !stores->listedPuckeringStyles->empty()) {
            const PuckeringProperty* documentDefault = stores->listedPuckeringStyles->front();
            if (interfaceState->mainFrame && documentDefault && *style == *documentDefault)
                continue;
            counters->puckeringIndexBase = static_cast<int>(stores->listedPuckeringStyles->size());
        }
        PuckeringProperty* kept = style.release();
        loaded.push_back(kept);
        stores->listedPuckeringStyles->push_back(kept);
        stores->puckeringStore->push_back(kept);
    }
    if (interfaceState->mainFrame)
        interfaceState->mainFrame->RebuildPuckeringStyleList();
    return true;
}

} // namespace Quilvane
