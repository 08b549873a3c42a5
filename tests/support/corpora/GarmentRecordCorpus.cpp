// Garment maps around the editor map that the garment record writes: two
// patterns sewn along their bottom edges, a sub-layer between them and a
// button anchored on the second; the form written before button heads kept
// their sewing areas; the same garment with trims and colourways; and
// damaged maps.

#include "support/corpora/CorpusCatalogue.h"

#include <memory>
#include <string>
#include <vector>

#include "Simulation/Base/KqVariantBytes.h"
#include "Simulation/Base/KqVariantMap.h"
#include "Source/Cloth/Trim/Binding.h"
#include "Source/Cloth/Trim/ButtonHead.h"
#include "Source/Cloth/Trim/Piping.h"
#include "Source/Cloth/Trim/TrimObject.h"
#include "Source/Cloth/Trim/Zipper.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Trim/ButtonHeadStyle.h"
#include "Source/Ingredient/Trim/ButtonStyleLibrary.h"
#include "Source/PatternEditor/Fabric/Fabric.h"
#include "Source/PatternEditor/Fabric/FabricLibrary.h"
#include "Source/PatternEditor/Garment/Coordination.h"
#include "Source/PatternEditor/Pattern/Pattern.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"
#include "support/DocumentPatternEditor.h"
#include "support/SewnPatterns.h"

using namespace Quilvane;

namespace QuilvanixTest {

namespace {

// Builds a small garment in a document editor, has the editor save itself into a value map, and
// turns that map into file bytes. Written makes the garment afresh on each call, drops the IDs
// that differ between runs and returns the map; Bytes serialises it. The damaged and older forms
// start from the same map and are changed through Rewrite and EditPatternEntries before they are
// serialised. The library singleton is shared by these calls, so fabrics and button styles are
// added to it only when it has none.
const QString kFolder = QStringLiteral("GarmentRecord");

// What names elements by the IDs they are given anew on every run, and
// which no reader takes back: the patterns' group IDs and the names of the
// stand-in fabrics that untaped lines write.
KqVariantMap WithoutElementIds(const KqVariantMap& map, const std::string& key);
// Maps and lists are rebuilt from the bottom up, and other kinds come back unchanged. The key is
// the name under which the value is stored; the map overload needs it to tell one kind of nested
// map from another.
KqVariant WithoutElementIds(const KqVariant& value, const std::string& key)
{
    KqVariantMap inner;
    if (value.Kind() == KQVARIANT_MAP && value.toMap(inner))
        return KqVariantFromMap(WithoutElementIds(inner, key));
    KqVariantArray list;
    if (value.Kind() == KQVARIANT_LIST && value.toList(list)) {
        // Items of a list have no key of their own, so they get an empty one. A map inside a list
        // therefore never counts as a seam taping fabric, but its pattern group IDs are still
        // dropped.
        for (KqVariant& item : list)
            item = WithoutElementIds(item, std::string());
        return KqVariantFromList(list);
    }
    return value;
}
KqVariantMap WithoutElementIds(const KqVariantMap& map, const std::string& key)
{
    KqVariantMap out;
    for (const auto& [name, value] : map.GetEntries()) {
        // The group ID goes at whatever depth it occurs. A fabric name goes only when it lies
        // directly in a mapSeamTapingFabric map, so the names of other fabrics stay in the file.
        if (name == "uiPatternGID" || (key == "mapSeamTapingFabric" && name == "qsFabricName"))
            continue;
        KqVariantMapInsert(out, name, WithoutElementIds(value, name));
    }
    return out;
}

// Replaces the entry at the path of nested map keys by value, or removes it
// when value is empty.
void Rewrite(KqVariantMap& map, const std::vector<std::string>& path, const KqVariant& value, size_t depth = 0)
{
    // The path must hold at least one key, since path[depth] is read without a check. With
    // {"mapPatternEditor", "listPiping"}, depth 0 takes the editor map out, depth 1 replaces the
    // list in it, and depth 0 then puts the changed map back.
    if (depth + 1 == path.size()) {
        KqVariantMapRemove(map, path[depth]);
        // An empty list or an empty map is still a value and is inserted; only a variant of the
        // empty kind leaves the key removed.
        if (value.Kind() != KQVARIANT_EMPTY)
            KqVariantMapInsert(map, path[depth], value);
        return;
    }
    KqVariantMap inner;
    // The result is not checked. When no map is read for this key, inner stays empty and the rest
    // of the path is built from there.
    KqVariantMapGetMap(map, path[depth], inner);
    Rewrite(inner, path, value, depth + 1);
    // inner is a copy, so the change reaches the outer map only by this exchange. The old entry
    // goes first, so that the insert meets no entry of the same key.
    KqVariantMapRemove(map, path[depth]);
    KqVariantMapInsert(map, path[depth], KqVariantFromMap(inner));
}

// Each pattern entry of the list passes through edit.
template <class Edit>
void EditPatternEntries(KqVariantMap& garment, Edit edit)
{
    // Every level is read into a local copy, so nothing changes in the garment until the whole
    // list is written back at the end. Items that are not maps stay as they are.
    KqVariantMap editorMap;
    KqVariantMap patterns;
    KqVariantArray list;
    KqVariantMapGetMap(garment, "mapPatternEditor", editorMap);
    KqVariantMapGetMap(editorMap, "mapPatternList", patterns);
    KqVariantMapGetList(patterns, "listPattern", list);
    for (KqVariant& item : list) {
        KqVariantMap entry;
        if (item.toMap(entry)) {
            // The edit sees the panels as well as the button, and so has to cope with entries that
            // lack the key it looks for.
            edit(entry);
            item = KqVariantFromMap(entry);
        }
    }
    Rewrite(garment, {"mapPatternEditor", "mapPatternList", "listPattern"}, KqVariantFromList(list));
}

} // namespace

// Returns the first listed style, which is the corpus style only if no other was listed before.
// The call to front() relies on AddButtonHeadStyle having put the new style among the listed ones.
ButtonHeadStyle* ListedCorpusButtonStyle()
{
    Library* library = Library::GetInstance();
    if (library->GetListedButtonHeadStyles().empty()) {
        auto* style = new ButtonHeadStyle();
        style->SetName(QStringLiteral("Corpus button"));
        library->AddButtonHeadStyle(style, false, false);
    }
    return library->GetListedButtonHeadStyles().front();
}

namespace {

// The garment map of the fixture garment, written by the garment record;
// with trims, also a piping on the second pattern, a zipper, a trim object,
// a binding and two colourways.
KqVariantMap Written(bool trims = false)
{
    Library* library = Library::GetInstance();
    // The zipper below takes the front of this list, which must not be empty.
    if (library->GetFabrics().empty())
        library->AddFabric(std::make_shared<Fabric>(), false, false);
    DocumentPatternEditor editor;
    std::vector<Pattern*> patterns;
    for (int i = 0; i < 2; ++i) {
        Pattern* pattern = MakeEdgePattern({0, 100}).release();
        // The first panel stays in place and the second moves by 200, so the two do not share a
        // position.
        pattern->TranslateByWorldOffset(vec2(200.0f * static_cast<float>(i), 0));
        editor.GetPatterns().AddPattern(pattern, nullptr);
        editor.AddChild(pattern);
        // Default names carry the element ID.
        pattern->SetName(QStringLiteral("Panel %1").arg(i + 1));
        patterns.push_back(pattern);
    }
    editor.GetSeamLinePairGroups().Append(SewLines(*patterns[0], 1, *patterns[1], 1));
    editor.GetSubLayers().emplace_back(patterns[1], patterns[0], true);
    // Comes before the button is anchored, because the anchor is taken from the mesh of the second
    // panel.
    editor.SynchronizeCloth(true, true);
    auto* head = new ButtonHead();
    head->SetHeadStyle(ListedCorpusButtonStyle());
    head->GetSewingAreas().emplace_back();
    // The area has to be appended before it can be indexed. The three components add up to 1 (0.5
    // + 0.25 + 0.25), as barycentric weights do.
    head->GetSewingAreas()[0].center.SetFromMesh(patterns[1], 0, vec3(0.5f, 0.25f, 0.25f));
    head->SetHeightOffset(1.5f);
    head->SetName(QStringLiteral("Button"));
    // Added after both panels, so the button does not come between them in the pattern order.
    editor.GetPatterns().AddPattern(head, nullptr);
    editor.AddChild(head);

    // These items go straight into the editor's lists by kind and not through AddPattern, so the
    // patterns are the same with and without trims.
    if (trims) {
        auto* piping = new Piping();
        piping->SetPattern(patterns[1]);
        piping->SetDiameter(4.0f);
        editor.GetKindItems<Piping>().push_back(piping);
        auto* zipper = new Zipper();
        zipper->SetFabric(library->GetFabrics().front());
        editor.GetKindItems<Zipper>().push_back(zipper);
        auto* trim = new TrimObject();
        trim->SetName(QStringLiteral("Label"));
        trim->SetTrimName(QStringLiteral("Label"));
        editor.GetKindItems<TrimObject>().push_back(trim);
        auto* binding = new Binding();
        binding->SetName(QStringLiteral("Hem tape"));
        binding->SetWidth(8.0f);
        editor.GetKindItems<Binding>().push_back(binding);
    }

    KqVariantMap editorMap;
    // The record is taken from the live items and must be saved before the editor is emptied.
    editor.SaveGarmentRecord(editorMap);
    editor.ClearEditor();
    // The qualified name calls the ClothItems version itself, whatever the editor's class declares
    // under that name.
    editor.ClothItems::DeleteAll();
    // The sub-layer entries were made from pattern pointers, so they are dropped along with the
    // patterns.
    editor.GetSubLayers().clear();

    KqVariantMap garment;
    KqVariantMapInsert(garment, "uiVersion", KqVariantFromUInt(1000));
    // Only the editor map is stripped of IDs. The colourways are added later, beside it and not
    // inside it, which is why their paths start at mapColorWay.
    KqVariantMapInsert(garment, "mapPatternEditor", KqVariantFromMap(WithoutElementIds(editorMap, std::string())));
    if (trims) {
        ColorWay colorways;
        colorways.emplace_back(QStringLiteral("Day"), QImage(), 0);
        colorways.emplace_back(QStringLiteral("Night"), QImage(), 1);
        KqVariantMap colorwayMap;
        colorways.Save(colorwayMap, 1);
        KqVariantMapInsert(garment, "mapColorWay", KqVariantFromMap(colorwayMap));
    }
    return garment;
}

// Gives an empty array when the map cannot be serialised. The QByteArray constructor copies the
// data, so the vector may go out of scope.
QByteArray Bytes(const KqVariantMap& map)
{
    std::vector<uint8_t> bytes;
    if (!KqVariantMapToByteVector(map, bytes))
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// Each entry holds a function and not its bytes, so a garment is built only when that function is
// called, and the edits of one file cannot reach another.
std::vector<CorpusFile> GarmentRecordCorpus()
{
    return {
        {kFolder, QStringLiteral("written.rec"), [] { return Bytes(Written()); }},
        {kFolder, QStringLiteral("before-sewing-areas.rec"),
         [] {
             // The first writer kept no sewing areas of a button head.
             KqVariantMap garment = Written();
             EditPatternEntries(garment,
                                [](KqVariantMap& entry) { KqVariantMapRemove(entry, "listButtonSewingArea"); });
             return Bytes(garment);
         }},
        {kFolder, QStringLiteral("anchor-names-no-pattern.rec"),
         [] {
             KqVariantMap garment = Written();
             EditPatternEntries(garment, [](KqVariantMap& entry) {
                 KqVariantArray areas;
                 // Leaves the entry untouched and ends only this call; the remaining entries are
                 // still visited.
                 if (!KqVariantMapGetList(entry, "listButtonSewingArea", areas) || areas.empty())
                     return;
                 KqVariantMap area;
                 areas[0].toMap(area);
                 // The garment has two panels and a button, so index 9 lies well past its
                 // patterns.
                 Rewrite(area, {"mapCenter", "uiPatternSelfIndex"}, KqVariantFromUInt(9));
                 areas[0] = KqVariantFromMap(area);
                 Rewrite(entry, {"listButtonSewingArea"}, KqVariantFromList(areas));
             });
             return Bytes(garment);
         }},
        {kFolder, QStringLiteral("wrong-kinds.rec"),
         [] {
             // Lists where maps belong and the other way round.
             KqVariantMap garment = Written();
             Rewrite(garment, {"mapPatternEditor", "mapSeamLinePairGroup"}, KqVariantFromList(KqVariantArray()));
             Rewrite(garment, {"mapPatternEditor", "listSubLayer"}, KqVariantFromMap(KqVariantMap()));
             EditPatternEntries(garment, [](KqVariantMap& entry) {
                 // Unlike a removal, this also adds the key to entries that had none, so the
                 // panels get a map under it too.
                 Rewrite(entry, {"listButtonSewingArea"}, KqVariantFromMap(KqVariantMap()));
             });
             return Bytes(garment);
         }},
        {kFolder, QStringLiteral("trims.rec"), [] { return Bytes(Written(true)); }},
        {kFolder, QStringLiteral("trims-damaged.rec"),
         [] {
             // Trims naming what the file does not hold, sizes that are
             // not sizes, an arbiter past the registries and colourway
             // entries of the wrong kinds.
             KqVariantMap garment = Written(true);
             KqVariantMap piping;
             KqVariantMapInsert(piping, "iPatternIndex", KqVariantFromInt(9));
             KqVariantMapInsert(piping, "fDiameter", KqVariantFromFloat(-2.0f));
             // The whole list is replaced, so the piping has just the two keys set here and none
             // that the writer would add.
             Rewrite(garment, {"mapPatternEditor", "listPiping"}, KqVariantFromList({KqVariantFromMap(piping)}));
             KqVariantMap zipper;
             KqVariantMapInsert(zipper, "iFabricIndex", KqVariantFromInt(40));
             KqVariantMapInsert(zipper, "mapSliderMaterials", KqVariantFromInt(2));
             Rewrite(garment, {"mapPatternEditor", "listZipper"}, KqVariantFromList({KqVariantFromMap(zipper)}));
             KqVariantMap arbiter;
             // The garment has a single button head and no buttonhole, so 5 and 0 both point past
             // what it holds.
             KqVariantMapInsert(arbiter, "uiButtonHeadIndex", KqVariantFromUInt(5));
             KqVariantMapInsert(arbiter, "uiButtonHoleIndex", KqVariantFromUInt(0));
             Rewrite(garment, {"mapPatternEditor", "listButtonArbiter"},
                     KqVariantFromList({KqVariantFromMap(arbiter)}));
             Rewrite(garment, {"mapPatternEditor", "listBinding"}, KqVariantFromMap(KqVariantMap()));
             Rewrite(garment, {"mapColorWay", "listColorWay"}, KqVariantFromList({KqVariantFromInt(3)}));
             // Written adds two colourways, so 8 would be out of range even without the damaged
             // list above.
             Rewrite(garment, {"mapColorWay", "uiCurrentColorWay"}, KqVariantFromUInt(8));
             return Bytes(garment);
         }},
        {kFolder, QStringLiteral("zipper-names-no-strip.rec"),
         [] {
             // A zipper whose sides name teeth strips past the patterns
             // read: the zipper goes, the other trims stay.
             KqVariantMap garment = Written(true);
             KqVariantArray sides;
             for (unsigned int strip : {9u, 10u}) {
                 KqVariantMap side;
                 KqVariantMapInsert(side, "uiZipperTeethPatternSelfIndex", KqVariantFromUInt(strip));
                 KqVariantMapInsert(side, "listParamLine", KqVariantFromList(KqVariantArray()));
                 sides.push_back(KqVariantFromMap(side));
             }
             KqVariantMap zipper;
             KqVariantMapInsert(zipper, "listzipperTeeth", KqVariantFromList(sides));
             KqVariantMapInsert(zipper, "fZipupRatio", KqVariantFromFloat(0.5f));
             Rewrite(garment, {"mapPatternEditor", "listZipper"}, KqVariantFromList({KqVariantFromMap(zipper)}));
             return Bytes(garment);
         }},
        {kFolder, QStringLiteral("editor-map-not-a-map.rec"),
         [] {
             KqVariantMap garment = Written();
             // The path has one key, so the editor map itself is exchanged for an empty list while
             // uiVersion stays.
             Rewrite(garment, {"mapPatternEditor"}, KqVariantFromList(KqVariantArray()));
             return Bytes(garment);
         }},
    };
}

} // namespace QuilvanixTest
