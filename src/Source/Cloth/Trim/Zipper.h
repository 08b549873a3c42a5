#pragma once

#include <array>
#include <deque>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Simulation/Base/MathTypes.h"
#include "Source/Ingredient/Element/Element.h"
#include "Source/Ingredient/Transform/HeldElement.h"
#include "Source/PatternEditor/Fabric/Material2DList.h"
#include "Source/PatternEditor/Line/ParametricLineGroupElement.h"
#include "Source/PatternEditor/Sewing/SeamLinePairGroupList.h"

namespace Quilvane {

class ClothController;
class Controller;
class Fabric;
class KqVariantMap;
class Pattern;
class PatternList;
class SeamLinePairGroup;
class Shape2D;
class ThickParametricLine;
class ZipperSlider;
class ZipperTeethPattern;

// A zipper that joins two runs along garment outlines and opens and closes in
// the simulation. Each side is a tape line (a group of lines on the garment
// patterns, type 68) with a teeth strip sewn along it; a zip-up seam joins
// the two strips over the zipped share of their length (the zip-up ratio,
// 1 = closed), and the slider sits where the zipped part ends. The garment
// container holds and deletes it; the teeth strips live in the pattern
// editor's pattern list and the seams in its sewing list, the zipper holding
// one reference on each strip and on each zip-up group.
class Zipper : public Element {
public:
    static constexpr int kElementType = 67;
    static constexpr int kTapeLineType = 68;
    static constexpr const char* kGarmentListKey = "listZipper";
    static constexpr int kSideCount = 2;
    // Tapes whose lengths differ by more (mm) no longer make a zipper.
    static constexpr float kMaxTapeLengthDifference = 10.0f;
    // A zipped part shorter than this (mm, on the 3D mesh) does not sew.
    static constexpr float kShortestZipup = 0.55001f;
    // The height a teeth strip is built with; the width shows through the
    // strip's 2D y scale width / kBuiltTeethWidth.
    static constexpr float kBuiltTeethWidth = 5.0f;

    // Type 67, name "Zipper", no tapes' lines, no teeth, no slider, no
    // fabric, the defaults; what the garment reader loads into.
    Zipper();
    // The tool's zipper over two runs (the zipper takes the lines): named
    // "Zipper_<n>", n the pattern editor's zipper count + 1.
    Zipper(std::vector<ThickParametricLine*> side0, std::vector<ThickParametricLine*> side1);
    // Gives back its references on the teeth and the zip-up groups, deletes
    // the slider and the tape lines.
    ~Zipper() override;
    Zipper(const Zipper&) = delete;
    Zipper& operator=(const Zipper&) = delete;

    // Teeth, slider, fabric and sewing, into the pattern editor's lists.
    // False, with nothing added to the editor, when a tape holds no line,
    // the cloth has no mesh to lay the teeth on, or the default slider or
    // puller package does not load; the caller then deletes the zipper.
    bool Build();

    // --- Parts. ---
    // Side 0 or 1 (asserted).
    ParametricLineGroupElement& GetTapeLine(int side);
    const ParametricLineGroupElement& GetTapeLine(int side) const;
    // The side's teeth strip; null when none was made or it no longer
    // exists.
    Pattern* GetTeethPattern(int side) const;
    ZipperTeethPattern* GetTeeth(int side) const;
    // Takes a reference on the new pattern and releases the old one through
    // the Library.
    void SetTeethPattern(int side, Pattern* pattern);
    // The side whose teeth strip this is; -1 for another pattern.
    int FindTeethSide(const Pattern* pattern) const;
    // The tape line of the strip's side; null for another pattern.
    ParametricLineGroupElement* GetTapeLineOfTeeth(const Pattern* teeth);
    // The 3D slider and puller; null when none. The zipper owns it; setting
    // another deletes the old one.
    ZipperSlider* GetSlider() const { return slider.get(); }
    void SetSlider(std::unique_ptr<ZipperSlider> value);
    const std::shared_ptr<Fabric>& GetFabric() const { return fabric; }
    // Stores the fabric and sets it on both strips.
    void SetFabric(std::shared_ptr<Fabric> value);
    Material2DList& GetSliderMaterials() { return sliderMaterials; }
    const Material2DList& GetSliderMaterials() const { return sliderMaterials; }
    Material2DList& GetPullerMaterials() { return pullerMaterials; }
    const Material2DList& GetPullerMaterials() const { return pullerMaterials; }
    // The zip-up groups that still exist, in order.
    SeamLinePairGroupList GetZipupGroupList() const;
    SeamLinePairGroup* GetZipupGroup() const;
    // Appends a group the zipper then holds a reference on.
    void AddZipupGroup(SeamLinePairGroup* group);

    // --- Queries. ---
    // The element is a tape line, a teeth strip, the slider or one of its
    // part nodes or shapes.
    bool Contains(const Element* element) const;
    // The zipper itself, a tape line, or a mesh of the slider or puller is
    // selected.
    bool IsSelected() const override;
    // Either tape line is selected.
    bool IsTapeSelected() const;
    bool IsSliderSelected() const;
    // Selects the tape lines (the zipper's own selection is theirs); the
    // answer of the last.
    bool SelectUnlessLinkedSelected() override;
    void Deselect() override;
    // The pattern of every line of both tapes.
    void CollectTapePatterns(std::set<Pattern*>& out) const;
    // The tapes still fit the garment: their lengths differ by at most
    // kMaxTapeLengthDifference, every tape line lies on a pattern of the
    // pattern editor, and every tape seam's lines lie on the editor's shapes,
    // on lines of their outlines.
    bool IsIntact() const;
    // A side's zipped part is shorter than kShortestZipup on its 3D mesh;
    // false without a zip-up group.
    bool IsZipupTooShort() const;
    // Every derived pair of the zip-up groups has as many mesh points on
    // each side; true without groups.
    bool IsZipupMeshMatched() const;
    float GetLineLength() const;

    // --- The zip-up seam. ---
    // Per side, the (start, end) ratios on the strip's zip-up edge: (1 − r, 1)
    // when the side's popup flag equals the property flag, else (r, 0).
    std::array<std::pair<float, float>, kSideCount> GetZipupRatios() const;
    // Where on the zip-up edge of the slider's strip the slider stands.
    float GetSliderRatio() const;
    float GetZipupRatio() const { return zipupRatio; }
    // Stores r (clamped to [0, 1]) and moves the seam and the slider.
    void SetZipupRatio(float ratio);
    // Sets the group's ratios and rebuilds its pairs, then switches it by
    // "Fasten Zipper" and its length; makes the group when there is none.
    void UpdateZipupSeam();
    void ApplyZipupEnable();
    void DisableZipupSeams();
    // The zip-up groups follow a change of the teeth's simulation state:
    // active strips sew as "Fasten Zipper" and the zipped length say,
    // inactive or frozen ones do not.
    void ActivateGroups(bool active);
    bool GetEnableZipup() const { return enableZipup; }
    // "Fasten Zipper": a change clears a built simulation so that the
    // sewing is built again.
    void SetEnableZipup(bool on);
    // The side's zip direction runs the other way round.
    void ReverseZipupSide(int side);
    // The popup command on one side; true when the side is known.
    bool ReverseZipupDirection(const ParametricLineGroupElement* tapeLine);

    // --- The 3D window's commands on a zipper (ZipperCommands.cpp). The
    // caller records the change. ---
    // The teeth strip of the tape line turned over; the strip, or null for
    // a line that is not one of this zipper's tapes or a side without teeth.
    ZipperTeethPattern* FlipTeethNormal(const ParametricLineGroupElement* tapeLine);
    // The same for the strip the slider runs on.
    ZipperTeethPattern* FlipCurrentTeethNormal();
    // The slider's parts back to their rest places (one undo step of their
    // own); nothing without a slider.
    void ResetSliderArrangement();
    // The slider shown or hidden; the slider, or null without one.
    ZipperSlider* ToggleSliderShown();
    bool ToggleSideReverse(int side);
    bool GetSideReversedFlag(int side) const;
    // The side's popup flag differs from the property flag.
    bool IsSideReversed(int side) const;
    bool IsSliderSideReversed() const { return IsSideReversed(secondPosition); }
    bool GetReversedByProperty() const { return reversedByProperty; }
    // Stores the flag and reverses both sides.
    void SetReversedByProperty(bool on);
    bool ToggleReversedByProperty();
    int GetSecondPosition() const { return secondPosition; }
    // The slider goes to the other strip.
    void SetSecondPosition(int side);

    // --- Sizes and looks. ---
    float GetWidth() const { return width; }
    float GetThickness() const { return thickness; }
    float GetParticleDistance() const { return particleDistance; }
    // Strip height and 2D y scale; the tapes must be laid again.
    void SetWidth(float value);
    void SetThickness(float value);
    void SetParticleDistance(float value);
    // On the tape seams (the strips' sewing to the garment).
    void SetFoldAngle(int degrees);
    void SetFoldStrength(int value);
    int GetFoldAngle() const;
    int GetFoldStrength() const;
    void SetTeethActiveFlag(bool flag);
    void SetTeethFreeze(bool flag);
    bool GetTeethActiveFlag() const;
    bool IsTeethFrozen() const;
    void SetVisible(bool shown) override;
    // The default look of the shared fabric: not editable, marked as the
    // teeth's, the physical property of every preset named
    // kHardwarePresetName (the last one wins), its own side face in every
    // colourway and the plastic image as the base texture of the front and
    // side faces. A missing image leaves the faces untextured, with a log
    // line.
    void SetDefaultMaterial();
    // Every colourway's side face gets its own deep copy of the front face
    // (its textures copied and listed with the Library); the current
    // colourway stays.
    void EnableSideFaces();
    // Tiles the base, normal-map and roughness textures of the front and
    // side faces of every colourway 2 × width wide, keeping each image's
    // aspect; the teeth's grain offset goes to (0, −2.5) and, with
    // resetGrain, their grain angles to 90° and −90°. Faces the fabric
    // lacks are left out.
    void UpdateTextureScale(bool resetGrain);
    // The plastic image under the program's data folder.
    static QString GetPlasticTexturePath();
    static constexpr const char* kHardwarePresetName = "S_Hardware";
    void SetDirtyLevel(int level);

    // --- On the cloth. ---
    // Both tapes laid since they or the zipper's width last changed.
    bool AreTapesUsable() const;
    void SetTapesArranged(bool flag);
    // Lays the strips of the tapes not yet arranged along them and, on a
    // built simulation, puts the strips' particles there.
    void ArrangeTeeth(ClothController& controller);
    // The slider to its ratio on its strip's zip-up edge, glued there.
    // False when the strip has no mesh there.
    bool PlaceSliderAtRatio();
    // The ratio from where the slider is glued.
    void UpdateRatioFromSlider();
    // Each slider mesh and each puller mesh takes its material of colourway
    // row `row` (the first row for a list without that row). A zipper from
    // a damaged garment may lack its slider or puller: then false, with a
    // log line, and nothing changes.
    bool ApplyColorwayMaterials(unsigned int row);

    // --- The garment record. ---
    // The record of the zipper; with renumber the editor's patterns and seam
    // groups are numbered first. Positions name the editor's lists.
    void Save(KqVariantMap& map, bool renumber);
    using Element::Save;
    // Reads what Save wrote on a new zipper, the patterns and groups counted
    // from the bases in the editor's lists. A fabric set before is the
    // garment's listed one and is kept unless the record holds its own. False, with a log line, for a
    // record that names strips or groups the lists do not hold; the zipper
    // is then to be dropped.
    bool Load(const KqVariantMap& map, int version, unsigned int patternBase, unsigned int sewingBase,
              const QString& folder);
    using Element::Load;

private:
    void Init();
    // The record's own fabric ("mapFabric"), else the one the garment
    // reader gave, else a new one with the default look; set on both
    // strips and its textures tiled to the width.
    void LoadFabric(const KqVariantMap& map, const QString& folder);
    bool CreateTeethPatterns();
    bool CreateSlider();
    void SewTeethToTapes();
    // The strips' sewing to tape k, segment by segment.
    void SewSide(int side);
    void AddToEditorSewing(SeamLinePairGroup* group, SeamLinePairGroupList& out);
    void ReleaseTeeth();

    std::array<ParametricLineGroupElement, kSideCount> tapeLines;
    std::array<HeldElement, kSideCount> teethPatterns;
    std::unique_ptr<ZipperSlider> slider;
    std::shared_ptr<Fabric> fabric;
    std::deque<HeldElement> zipupGroups;
    Material2DList sliderMaterials;
    Material2DList pullerMaterials;
    float width = 0.0f;
    float thickness = 0.0f;
    float particleDistance = 0.0f;
    float zipupRatio = 1.0f; // "fZipupRatio"
    bool enableZipup = true; // "bEnableZipup"
    std::array<bool, kSideCount> sideReversed{false, false}; // "bReverseZipUpDirectioByPopup"
    bool reversedByProperty = false; // "bReversedZipUpDirectionByProperty"
    int secondPosition = 0; // "bSecondPosition"
};

} // namespace Quilvane
