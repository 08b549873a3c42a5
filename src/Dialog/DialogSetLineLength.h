#pragma once

#include <memory>

#include "KqWidget/KqDialog.h"

class Ui_SetLineLengthDialog;

namespace Quilvane {

class PatternEditor;

// Where the picked line of the current pattern is divided: into two lines
// by either part's length or ratio, into pieces of a given length, or into
// equal pieces. Every edit places the split points through the pattern
// editor's split state, which the caller splits from after acceptance. The
// Line 1 fields always show the part that was shorter at opening.
class DialogSetLineLength : public KqDialog {
    Q_OBJECT
public:
    DialogSetLineLength(const DialogContext& context, QWidget* parent, PatternEditor* editor, float first,
                        float second);
    ~DialogSetLineLength() override;

    Ui_SetLineLengthDialog* GetForm() const { return ui.get(); }
    bool IsNotchMode() const { return notchMode; }

public Q_SLOTS:
    void OnChangeShorterLineLentth();
    void OnChangeLongerLineLentth();
    void OnChangeShorterLineRatio();
    void OnChangeLongerLineRatio();
    void OnSplitIntoTwoLines();
    void OnSplitWithLength();
    void OnUniformSplit();
    void OnSplitMoreThanTwoLinesAndChangeLineLength();
    void OnSplitMoreThanTwoLinesAndChangeLineSize();

private:
    // Which two-line field changed.
    enum class Field { ShorterLength, LongerLength, ShorterRatio, LongerRatio };

    void ConnectFields();
    void DisconnectFields();
    void SetLabelColors();
    void ChangeTwoLines(Field field);
    // The split mode (0 two lines, 1 by length, 2 uniform) in the editor and
    // the form.
    void ShowSplitMode(int mode);
    // The two-line fields as they stand, for a later refusal to go back to.
    void RememberTwoLineFields();
    void Redraw();
    float ToDisplay(float millimetres) const;
    float FromDisplay(float value) const;

    std::unique_ptr<Ui_SetLineLengthDialog> ui;
    PatternEditor* editor = nullptr;
    float total = 0.0f;
    bool firstIsShorter = false;
    bool notchMode = false;
    float lastFirstLength = 0.0f;
    float lastSecondLength = 0.0f;
    float lastFirstRatio = 0.0f;
    float lastSecondRatio = 0.0f;
    float lastSegmentLength = 0.0f;
    int lastSegmentCount = 2;
    int lastPieceCount = 2;
    bool keepTwo = false;
};

} // namespace Quilvane
