#include <gtest/gtest.h>

#include "Source/Ingredient/Action/KeySequenceFromText.h"

using namespace Quilvane;

namespace {

struct KeySequenceCase {
    const char* text;
    bool dividedGizmo;
    const char* expected;
};

} // namespace

// The divided gizmo keeps only the bare Q, W and E off the actions; every
// other text, modified gizmo keys included, gives its own sequence.
TEST(KeySequenceFromText, KeepsTheGizmoKeysOffUnderTheDividedGizmo)
{
    const KeySequenceCase cases[] = {
        {"Ctrl+Shift+S", false, "Ctrl+Shift+S"},
        {"Ctrl+Shift+S", true, "Ctrl+Shift+S"},
        {"Q", false, "Q"},
        {"Q", true, ""},
        {"W", true, ""},
        {"E", true, ""},
        {"R", true, "R"},
        {"Ctrl+Q", true, "Ctrl+Q"},
        {"Shift+W", true, "Shift+W"},
        {"Space", true, "Space"},
        {"`", false, "`"},
        {"", false, ""},
        {"", true, ""},
    };
    for (const KeySequenceCase& c : cases) {
        const QKeySequence sequence = KeySequenceFromText(QString::fromLatin1(c.text), c.dividedGizmo);
        EXPECT_EQ(sequence.toString(QKeySequence::PortableText), QString::fromLatin1(c.expected))
            << c.text << (c.dividedGizmo ? " divided" : " unified");
    }
}
