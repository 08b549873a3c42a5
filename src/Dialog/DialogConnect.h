#pragma once

#include <memory>
#include <vector>

#include "KqWidget/KqDialog.h"

class Ui_DialogConnect;

namespace Quilvane {

class PatternEditor;

// How many internal lines run across the pattern editor's picked segment
// pair and where they sit along the picked segment: evenly spaced, spread
// apart or gathered (spread ratio in [-1, 1]) and shifted as a group towards
// either end (move ratio in [-1, 1]). Previews through the editor; the
// caller reads the positions after acceptance.
class DialogConnect : public KqDialog {
    Q_OBJECT
public:
    DialogConnect(const DialogContext& context, QWidget* parent, PatternEditor* editor, int count, float spreadRatio,
                  float moveRatio, bool straight, bool perpendicular);
    ~DialogConnect() override;

    // Fractions of the picked segment, first to last.
    static std::vector<float> ComputePositions(int count, float spreadRatio, float moveRatio);

    const std::vector<float>& GetPositions() const { return positions; }
    int GetCount() const { return count; }
    float GetSpreadRatio() const { return spreadRatio; }
    float GetMoveRatio() const { return moveRatio; }
    float GetSpreadDistance() const { return spreadDistance; }
    float GetMoveDistance() const { return moveDistance; }
    bool IsReverse() const { return reverse; }
    bool IsStraight() const { return straight; }
    bool IsPerpendicular() const { return perpendicular; }
    Ui_DialogConnect* GetForm() const { return ui.get(); }

public Q_SLOTS:
    void OnChangeSize();
    void OnChangeSpread();
    void OnChangeMovePosition();
    void OnChangeSpreadSlider();
    void OnChangeMovePositionSlider();
    void OnStraightChangeCheckBox();
    void OnConvertChangeCheckBox();
    void OnReverseSwitchCheckBox();
    void OnDistanceSwitchCheckBox();

private:
    void UpdatePreview();
    void UpdateSpreadDistance();
    void UpdateSpreadRatio();
    void UpdateFieldRanges();
    void UpdateMoveDistance();
    void UpdateMoveRatio();
    void SetSpreadSliderSilently();
    void SetMoveSliderSilently();
    void SetSpreadFieldSilently();
    void SetMoveFieldSilently();
    float SegmentLength() const;

    std::unique_ptr<Ui_DialogConnect> ui;
    PatternEditor* editor = nullptr;
    bool reverse = false;
    int count = 1;
    float spreadRatio = 0.0f;
    float moveRatio = 0.0f;
    float spreadDistance = 0.0f;
    float moveDistance = 0.0f;
    bool straight = false;
    bool perpendicular = false;
    std::vector<float> positions;
};

} // namespace Quilvane
