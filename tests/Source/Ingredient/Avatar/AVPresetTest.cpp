// The 3D view-control bindings: index and code tables, setters, defaults,
// and the settings they are loaded from and written back to.
#include <gtest/gtest.h>

#include <QSettings>
#include <QVariant>

#include "Source/Ingredient/Avatar/AVPreset.h"
#include "Source/Ingredient/Library/Library.h"
#include "support/ViewControlCodes.h"

using namespace Quilvane;
using namespace QuilvanixTest;

namespace {

using Setter = void (AVPreset::*)(int);
using Getter = int (AVPreset::*)() const;

// Ties a settings key to the setter and getter of one field, so that a loop can drive every
// binding. The two are not symmetrical: the setter takes a table index, while the getter returns
// the code found at that index.
struct ViewBinding {
    const char* key;
    Setter set;
    Getter get;
};

// The order matters. AllCodes pushes these fields first and in this order, so a binding's position
// here is also its position in that vector. AxisMovementKey shares the key table but is not
// touched by Reset, which is why ExpectDefaults passes over it.
const ViewBinding kKeyBindings[] = {
    {"AVPanning_key1", &AVPreset::SetAVPanningKey1, &AVPreset::GetAVPanningKey1},
    {"AVPanning_key2", &AVPreset::SetAVPanningKey2, &AVPreset::GetAVPanningKey2},
    {"AVPopupMenu_key1", &AVPreset::SetAVPopupMenuKey1, &AVPreset::GetAVPopupMenuKey1},
    {"AVPopupMenu_key2", &AVPreset::SetAVPopupMenuKey2, &AVPreset::GetAVPopupMenuKey2},
    {"AVRotation_key1", &AVPreset::SetAVRotationKey1, &AVPreset::GetAVRotationKey1},
    {"AVRotation_key2", &AVPreset::SetAVRotationKey2, &AVPreset::GetAVRotationKey2},
    {"AVSelect_key1", &AVPreset::SetAVSelectKey1, &AVPreset::GetAVSelectKey1},
    {"AVSelect_key2", &AVPreset::SetAVSelectKey2, &AVPreset::GetAVSelectKey2},
    {"AVMultiSelect_key1", &AVPreset::SetAVMultiSelectKey1, &AVPreset::GetAVMultiSelectKey1},
    {"AVMultiSelect_key2", &AVPreset::SetAVMultiSelectKey2, &AVPreset::GetAVMultiSelectKey2},
    {"AVZoom_key1", &AVPreset::SetAVZoomKey1, &AVPreset::GetAVZoomKey1},
    {"AVZoom_key2", &AVPreset::SetAVZoomKey2, &AVPreset::GetAVZoomKey2},
    {"AxisMovementKey", &AVPreset::SetAxisMovementKey, &AVPreset::GetAxisMovementKey},
};

// These follow the 13 key bindings in AllCodes, so AVPanning_mouse sits at position 13 and
// AVSelect_mouse at 18, with the zoom direction last at 19.
const ViewBinding kMouseBindings[] = {
    {"AVPanning_mouse", &AVPreset::SetAVPanningMouse, &AVPreset::GetAVPanningMouse},
    {"AVPanning_sub_mouse", &AVPreset::SetAVPanningSubMouse, &AVPreset::GetAVPanningSubMouse},
    {"AVPopupMenu_mouse", &AVPreset::SetAVPopupMenuMouse, &AVPreset::GetAVPopupMenuMouse},
    {"AVRotation_mouse", &AVPreset::SetAVRotationMouse, &AVPreset::GetAVRotationMouse},
    {"AVZoom_mouse", &AVPreset::SetAVZoomMouse, &AVPreset::GetAVZoomMouse},
    {"AVSelect_mouse", &AVPreset::SetAVSelectMouse, &AVPreset::GetAVSelectMouse},
};

// Every code the record holds, in a fixed order, to compare whole records.
std::vector<int> AllCodes(const AVPreset& preset)
{
    // The zoom increment is left out, being a float and not a code; tests that care about it
    // compare it on its own.
    std::vector<int> codes;
    for (const ViewBinding& b : kKeyBindings)
        codes.push_back((preset.*b.get)());
    for (const ViewBinding& b : kMouseBindings)
        codes.push_back((preset.*b.get)());
    codes.push_back(preset.GetZoomDirection());
    return codes;
}

void ExpectDefaults(const AVPreset& preset)
{
    for (const ViewBinding& b : kKeyBindings) {
        const std::string key = b.key;
        // Reset keeps the axis key, so its value depends on what the caller did before and has no
        // single default to expect here.
        if (key == "AxisMovementKey")
            continue;
        // Multi-select is the one action with default modifiers, Shift for its first key and Ctrl
        // for its second. The other key fields start as 0, no key.
        const int expected = key == "AVMultiSelect_key1" ? kShift : key == "AVMultiSelect_key2" ? kCtrl : 0;
        EXPECT_EQ((preset.*b.get)(), expected) << key;
    }
    EXPECT_EQ(preset.GetAVPanningMouse(), kMiddle);
    EXPECT_EQ(preset.GetAVPanningSubMouse(), kMiddle);
    EXPECT_EQ(preset.GetAVPopupMenuMouse(), kRight);
    EXPECT_EQ(preset.GetAVRotationMouse(), kRight);
    // kNone is a code of its own, not 0: zooming has no button by default, while 0 is what an
    // index outside the table gives.
    EXPECT_EQ(preset.GetAVZoomMouse(), kNone);
    EXPECT_EQ(preset.GetAVSelectMouse(), kLeft);
    EXPECT_EQ(preset.GetZoomIncrement(), 1.0f);
    EXPECT_EQ(preset.GetZoomDirection(), 1);
}

// Each test starts from a settings store without view-control bindings.
class AVPresetSettings : public ::testing::Test {
protected:
    // The group is cleared on both sides of a test, so neither values left by an earlier run nor
    // those of this test reach another one.
    void SetUp() override { QSettings().remove(QStringLiteral("preference/View Control")); }
    void TearDown() override { QSettings().remove(QStringLiteral("preference/View Control")); }
    static void Store(const char* key, const QVariant& value)
    {
        // The temporary QSettings object is enough, because objects for the same store within one
        // process see each other's changes at once.
        QSettings().setValue(AVPreset::SettingsGroup() + QLatin1Char('/') + QLatin1String(key), value);
    }
    static QVariant Stored(const char* key)
    {
        // A key that was never written gives an invalid QVariant, which lets a test tell "not
        // written" from a stored 0.
        return QSettings().value(AVPreset::SettingsGroup() + QLatin1Char('/') + QLatin1String(key));
    }
};

} // namespace

TEST(AVPreset, IndexAndCodeTablesBothWays)
{
    struct Row {
        int index;
        int keyCode;
        int mouseCode;
    };
    // Index 4 is Space in the key table but already past the end of the mouse table, which stops
    // at 3. Indices 7 and -1 are outside both and give 0 instead of reading beyond an array.
    const Row rows[] = {{0, 0, kLeft},  {1, kCtrl, kRight}, {2, kAlt, kMiddle}, {3, kShift, kNone},
                        {4, kSpace, 0}, {7, 0, 0},          {-1, 0, 0}};
    for (const Row& row : rows) {
        EXPECT_EQ(AVPreset::KeyCodeFromIndex(row.index), row.keyCode) << row.index;
        EXPECT_EQ(AVPreset::MouseCodeFromIndex(row.index), row.mouseCode) << row.index;
    }
    // The round trip holds just for indices inside a table. Mouse index 4, for example, becomes
    // code 0 and would come back as index 0.
    for (int index = 0; index <= 4; ++index)
        EXPECT_EQ(AVPreset::KeyIndexFromCode(AVPreset::KeyCodeFromIndex(index)), index);
    for (int index = 0; index <= 3; ++index)
        EXPECT_EQ(AVPreset::MouseIndexFromCode(AVPreset::MouseCodeFromIndex(index)), index);
    // Codes outside the tables, and the "no button" code 0, go back to index 0.
    for (int code : {0, 5, kCtrl | kShift, -1})
        EXPECT_EQ(AVPreset::KeyIndexFromCode(code), 0) << code;
    for (int code : {0, 3, 8, 98, 100, -1})
        EXPECT_EQ(AVPreset::MouseIndexFromCode(code), 0) << code;
}

TEST(AVPreset, EachSetterStoresTheCodeInItsOwnField)
{
    for (const ViewBinding& b : kKeyBindings) {
        AVPreset preset;
        // Snapshot of the default codes. The binding's offset in kKeyBindings indexes it directly,
        // since AllCodes lists the key bindings first.
        std::vector<int> expected = AllCodes(preset);
        (preset.*b.set)(3);
        EXPECT_EQ((preset.*b.get)(), kShift) << b.key;
        (preset.*b.set)(4);
        EXPECT_EQ((preset.*b.get)(), kSpace) << b.key;
        (preset.*b.set)(7);
        // An index outside the table is not ignored: it overwrites the Space stored just before
        // with 0.
        EXPECT_EQ((preset.*b.get)(), 0) << b.key;
        // No other field moved.
        (preset.*b.set)(AVPreset::KeyIndexFromCode(expected[&b - kKeyBindings]));
        // The field under test was put back through its index, so AVMultiSelect_key1 went from
        // Shift to index 3 and to Shift again. Any difference left in the vector must come from a
        // setter that wrote to a neighbour.
        EXPECT_EQ(AllCodes(preset), expected) << b.key;
    }
    for (const ViewBinding& b : kMouseBindings) {
        AVPreset preset;
        (preset.*b.set)(3);
        EXPECT_EQ((preset.*b.get)(), kNone) << b.key;
        // Index 3 has to survive the way back, or a saved "no button" choice would be reloaded as
        // the left button.
        EXPECT_EQ(AVPreset::MouseIndexFromCode((preset.*b.get)()), 3) << b.key;
        (preset.*b.set)(9);
        EXPECT_EQ((preset.*b.get)(), 0) << b.key;
        const std::vector<int> others = AllCodes(AVPreset());
        std::vector<int> now = AllCodes(preset);
        const size_t at = std::size(kKeyBindings) + static_cast<size_t>(&b - kMouseBindings);
        // The tested field now holds 0, so its default is patched into the copy before comparing;
        // the other entries must already match. For AVPopupMenu_mouse the position is 13 + 2 = 15.
        now[at] = others[at];
        EXPECT_EQ(now, others) << b.key;
    }
}

TEST(AVPreset, CombinedKeysAreTheUnionOfBothModifiers)
{
    AVPreset preset;
    // Setters take indices: 4 is Space and 2 is Alt, so the combined panning keys are the bitwise
    // OR of those two codes.
    preset.SetAVPanningKey1(4);
    preset.SetAVPanningKey2(2);
    preset.SetAVPopupMenuKey1(1);
    preset.SetAVRotationKey2(3);
    preset.SetAVZoomKey1(1);
    preset.SetAVZoomKey2(3);
    EXPECT_EQ(preset.GetAVPanningKeys(), kSpace | kAlt);
    // The second popup key was left at its default 0, which adds no bits to the union.
    EXPECT_EQ(preset.GetAVPopupMenuKeys(), kCtrl);
    EXPECT_EQ(preset.GetAVRotationKeys(), kShift);
    EXPECT_EQ(preset.GetAVZoomKeys(), kCtrl | kShift);
}

TEST(AVPreset, ResetRestoresTheDefaultsButKeepsTheAxisKey)
{
    AVPreset preset;
    ExpectDefaults(preset);
    EXPECT_EQ(preset.GetAxisMovementKey(), 0);
    // Every key field is moved to Alt, a code none of them has by default, so a field that Reset
    // forgets would show.
    for (const ViewBinding& b : kKeyBindings)
        (preset.*b.set)(2);
    for (const ViewBinding& b : kMouseBindings)
        (preset.*b.set)(1);
    preset.Reset();
    ExpectDefaults(preset);
    // The loop above set this field to Alt as well, and Reset must leave it there.
    EXPECT_EQ(preset.GetAxisMovementKey(), kAlt);
}

TEST_F(AVPresetSettings, AnEmptyStoreGivesNoKeysLeftButtonsAndUnitZoom)
{
    AVPreset preset;
    preset.LoadFromSettings();
    // A missing key reads as index 0 and not as the constructor's default. Multi-select therefore
    // loses Shift and Ctrl, the rotation button turns from right to left, and the zoom direction
    // goes from 1 to 0.
    for (const ViewBinding& b : kKeyBindings)
        EXPECT_EQ((preset.*b.get)(), 0) << b.key;
    for (const ViewBinding& b : kMouseBindings)
        EXPECT_EQ((preset.*b.get)(), kLeft) << b.key;
    EXPECT_EQ(preset.GetZoomIncrement(), 1.0f);
    EXPECT_EQ(preset.GetZoomDirection(), 0);
}

TEST_F(AVPresetSettings, StoredIndicesBecomeCodes)
{
    Store("AVPanning_key1", 4);
    Store("AVPanning_mouse", 3);
    Store("AVPanning_sub_mouse", 2);
    Store("AxisMovementKey", 3);
    Store("AVMultiSelect_key2", 1);
    Store("AVRotation_mouse", 1);
    // Indices 9 and 7 lie past the key and mouse tables, so both fields end up with code 0.
    Store("AVZoom_key1", 9);
    Store("AVZoom_mouse", 7);
    // The store holds numbers, not names. Text that is no number converts to 0, which is the index
    // for no key.
    Store("AVSelect_key1", QStringLiteral("Alt"));
    Store("ZoomIncrement", 2.5);
    // The direction is taken as stored, without a table lookup or a clamp to 1 and -1.
    Store("ZoomDirection", -3);
    AVPreset preset;
    preset.LoadFromSettings();
    EXPECT_EQ(preset.GetAVPanningKey1(), kSpace);
    EXPECT_EQ(preset.GetAVPanningMouse(), kNone);
    EXPECT_EQ(preset.GetAVPanningSubMouse(), kMiddle);
    EXPECT_EQ(preset.GetAxisMovementKey(), kShift);
    EXPECT_EQ(preset.GetAVMultiSelectKey2(), kCtrl);
    EXPECT_EQ(preset.GetAVRotationMouse(), kRight);
    EXPECT_EQ(preset.GetAVZoomKey1(), 0);
    EXPECT_EQ(preset.GetAVZoomMouse(), 0);
    EXPECT_EQ(preset.GetAVSelectKey1(), 0);
    EXPECT_EQ(preset.GetZoomIncrement(), 2.5f);
    EXPECT_EQ(preset.GetZoomDirection(), -3);
}

TEST_F(AVPresetSettings, ANonFiniteOrTextZoomIncrementReadsAsOne)
{
    // Qt converts the texts "nan" and "inf" to real floating-point values, so a check for failed
    // conversion alone would let them through. "fast" covers the text that does not convert.
    for (const QVariant& value :
         {QVariant(QStringLiteral("nan")), QVariant(QStringLiteral("inf")), QVariant(QStringLiteral("fast"))}) {
        Store("ZoomIncrement", value);
        AVPreset preset;
        preset.LoadFromSettings();
        EXPECT_EQ(preset.GetZoomIncrement(), 1.0f) << value.toString().toStdString();
    }
}

TEST_F(AVPresetSettings, WriteBackStoresIndicesOfTheAcceptedFieldsOnly)
{
    AVPreset preset;
    preset.SetAVPanningKey1(2);
    preset.SetAVPanningMouse(3);
    preset.SetAVPopupMenuKey2(1);
    preset.SetAVRotationMouse(2);
    preset.SetAVZoomKey1(4);
    preset.SetAVZoomMouse(3);
    preset.SetAxisMovementKey(3);
    // The argument is the preset's own index; it is stored unchanged under AVPresetComboBox.
    preset.SaveToSettings(5);

    // What is written is the index 2 and not the code for Alt, matching what LoadFromSettings
    // expects to read.
    EXPECT_EQ(Stored("AVPanning_key1"), QVariant(2));
    EXPECT_EQ(Stored("AVPanning_mouse"), QVariant(3));
    EXPECT_EQ(Stored("AVZoom_mouse"), QVariant(3));
    EXPECT_EQ(Stored("AVZoom_key1"), QVariant(4));
    EXPECT_EQ(Stored("AxisMovementKey"), QVariant(3));
    EXPECT_EQ(Stored("AVPresetComboBox"), QVariant(5));
    EXPECT_EQ(Stored("ZoomDirection"), QVariant(1));
    // These fields keep their values in the record but are not saved, so a later load reads them
    // as index 0.
    for (const char* key : {"AVSelect_key1", "AVSelect_key2", "AVSelect_mouse", "AVMultiSelect_key1",
                            "AVMultiSelect_key2", "AVPanning_sub_mouse"})
        EXPECT_FALSE(Stored(key).isValid()) << key;

    // Reloaded, the written fields come back as they were ("none" included).
    AVPreset reloaded;
    reloaded.LoadFromSettings();
    EXPECT_EQ(reloaded.GetAVPanningKey1(), kAlt);
    EXPECT_EQ(reloaded.GetAVPanningMouse(), kNone);
    EXPECT_EQ(reloaded.GetAVPopupMenuKey2(), kCtrl);
    // This button was never set here, so its default Right must have been written out; a missing
    // key would have come back as Left.
    EXPECT_EQ(reloaded.GetAVPopupMenuMouse(), kRight);
    EXPECT_EQ(reloaded.GetAVRotationMouse(), kMiddle);
    EXPECT_EQ(reloaded.GetAVZoomKey1(), kSpace);
    EXPECT_EQ(reloaded.GetAVZoomMouse(), kNone);
    EXPECT_EQ(reloaded.GetAxisMovementKey(), kShift);
    EXPECT_EQ(reloaded.GetZoomIncrement(), 1.0f);
    EXPECT_EQ(reloaded.GetZoomDirection(), 1);
}

TEST_F(AVPresetSettings, TheLibraryOwnsOneRecordMadeWithDefaultsAndReloadsIt)
{
    // Stored before the library is asked for its record, so that a record filled from the settings
    // on creation would show Alt for rotation.
    Store("AVRotation_key1", 2);
    Library* library = Library::GetInstance();
    AVPreset* preset = library->GetAVPreset();
    ASSERT_NE(preset, nullptr);
    // Made with the defaults, not from the settings.
    ExpectDefaults(*preset);
    library->ReloadAVPreset();
    // Reloading fills the existing record in place, so pointers handed out earlier stay usable.
    EXPECT_EQ(library->GetAVPreset(), preset);
    EXPECT_EQ(preset->GetAVRotationKey1(), kAlt);
    // The panning button is not in the store, so the reload replaces the default middle button
    // with index 0, the left one.
    EXPECT_EQ(preset->GetAVPanningMouse(), kLeft);
}
