#pragma once

#include <memory>

#include "KqWidget/KqDialog.h"

class QButtonGroup;
class Ui_DialogChangeLength;

namespace Quilvane {

class PatternEditor;

// A new length for one segment and which end of it moves: 0 the start, 1
// both (each by half of the change), 2 the end. Every change is previewed
// on the pattern through the pattern editor's length preview; the caller
// applies the stored values after acceptance.
class DialogChangeLength : public KqDialog {
    Q_OBJECT
public:
    DialogChangeLength(const DialogContext& context, QWidget* parent, float length, int location);
    ~DialogChangeLength() override;

    float GetLength() const { return length; }
    int GetLocation() const { return location; }
    Ui_DialogChangeLength* GetForm() const { return ui.get(); }

public Q_SLOTS:
    void OnChangeLength(double length);
    void OnChangeLocation(int location);

private:
    PatternEditor* Editor() const;
    void Preview();

    std::unique_ptr<Ui_DialogChangeLength> ui;
    QButtonGroup* buttons = nullptr;
    float length = 0.0f;
    int location = 0;
};

} // namespace Quilvane
