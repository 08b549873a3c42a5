#pragma once

#include <functional>

#include <QString>

#include "Simulation/Base/MathTypes.h"

class QWidget;

namespace Quilvane {

class PatternEditor;
class PatternWindowAction;
class Shape2D;

// The modal dialogs through which the 2D window takes typed values. Each is
// one replaceable entry: the window fills in the request (the values the
// mouse would have produced), runs the entry with the main window as parent
// and applies the answer itself. An entry answers "not accepted" when the
// user cancels. The installed set starts as the defaults, which say that the
// command is not available and answer "not accepted" until the dialogs are
// there; tests install answers of their own.
namespace NumericEntry {

// A typed length (the polygon segment and the split of a line).
struct LengthAnswer {
    bool accepted = false;
    float length = 0.0f;
};

struct PolygonSegmentRequest {
    PatternWindowAction* tool = nullptr;
    Shape2D* shape = nullptr;
    // Unit direction from the reference point to the pointer.
    vec2 direction{1.0f, 0.0f};
    float length = 0.0f;
};

struct SplitLineRequest {
    PatternEditor* editor = nullptr;
    // World length of the picked line and its index in the shape's outline.
    float lineLength = 0.0f;
    int lineIndex = -1;
};

struct TranslateRequest {
    float firstLength = 0.0f;
    float secondLength = 0.0f;
    vec2 vector{0.0f, 0.0f};
    int editMode = 0;
    bool shift = false;
};

struct TranslateAnswer {
    bool accepted = false;
    float length = 0.0f;
    // Free sewing goes on with the next line while set.
    bool continueLine = false;
};

struct RotationRequest {
    PatternEditor* editor = nullptr;
    float angleDegrees = 0.0f;
    vec2 centre{0.0f, 0.0f};
};

struct RotationAnswer {
    bool accepted = false;
    float angleDegrees = 0.0f;
};

struct ScaleRequest {
    PatternEditor* editor = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    float scale = 1.0f;
    bool texture = false;
};

// Also the answer of the rectangle dialog: the size in millimetres.
struct SizeAnswer {
    bool accepted = false;
    float width = 0.0f;
    float height = 0.0f;
};

struct PasteRequest {
    vec2 point{0.0f, 0.0f};
};

struct PasteAnswer {
    bool accepted = false;
    int count = 1;
    float interval = 0.0f;
};

struct SlashAndSpreadRequest {
    // The spread along the slash line and its angle in degrees.
    float length = 0.0f;
    float angleDegrees = 0.0f;
    vec2 point{0.0f, 0.0f};
};

struct SlashAndSpreadAnswer {
    bool accepted = false;
    // The entered spread; its sign is the direction.
    float value = 0.0f;
    // The same converted to an angle with the slash line's length.
    float angleDegrees = 0.0f;
};

// The creation dialogs' copies: how many the step makes and the offset from
// one to the next (millimetres). A dialog computes the offset from its
// interval and angle fields with CopyOffset.
struct Copies {
    int count = 1;
    vec2 offset{0.0f, 0.0f};
};
vec2 CopyOffset(float intervalMillimetres, float angleDegrees);

struct RectangleRequest {
    QString title;
    PatternEditor* editor = nullptr;
    // The shape a graphic goes on; null for the rectangle tools.
    Shape2D* shape = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    vec2 position{0.0f, 0.0f};
    // The edit mode that asks (1, 4 or 15).
    int mode = 0;
};

struct CreationAnswer {
    bool accepted = false;
    float width = 0.0f;
    float height = 0.0f;
    Copies copies;
};

struct CircleRequest {
    QString title;
    PatternEditor* editor = nullptr;
    // The size the dialog starts with (its diameter); the default copy
    // interval is 1.5 times it.
    float size = 0.0f;
    vec2 pressPoint{0.0f, 0.0f};
    int mode = 0;
};

struct DartRequest {
    QString title;
    PatternEditor* editor = nullptr;
};

struct DartAnswer {
    bool accepted = false;
    // From the press point to the four tips.
    float up = 0.0f;
    float left = 0.0f;
    float down = 0.0f;
    float right = 0.0f;
    Copies copies;
};

struct Dialogs {
    std::function<LengthAnswer(QWidget*, const PolygonSegmentRequest&)> createPolygon;
    std::function<LengthAnswer(QWidget*, const SplitLineRequest&)> setLineLength;
    std::function<TranslateAnswer(QWidget*, const TranslateRequest&)> translate;
    std::function<RotationAnswer(QWidget*, const RotationRequest&)> editRotation;
    std::function<SizeAnswer(QWidget*, const ScaleRequest&)> editScale;
    std::function<PasteAnswer(QWidget*, const PasteRequest&)> paste;
    std::function<SlashAndSpreadAnswer(QWidget*, const SlashAndSpreadRequest&)> slashAndSpread;
    std::function<CreationAnswer(QWidget*, const RectangleRequest&)> createRectangle;
    std::function<CreationAnswer(QWidget*, const CircleRequest&)> createCircle;
    std::function<DartAnswer(QWidget*, const DartRequest&)> createDart;
};

// The rectangle dialog; every other entry the "not available" message and
// a cancel.
Dialogs DefaultDialogs();
// The set the 2D window runs; an empty entry counts as the default.
const Dialogs& InstalledDialogs();
void InstallDialogs(const Dialogs& dialogs);
void RestoreDefaultDialogs();

} // namespace NumericEntry

} // namespace Quilvane
