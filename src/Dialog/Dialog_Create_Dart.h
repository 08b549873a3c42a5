#pragma once

#include <memory>

#include "Dialog/DialogContext.h"
#include "KqWidget/KqDialog.h"

class Ui_Dialog_Create_Dart;

namespace Quilvane {

class Measure2D;
class PatternEditor;

// The four distances of a dart created by a click: from the clicked point
// to the left and right ends and to the top and bottom tips. The diamond
// they span is the editor's ghost while the dialog is open.
class Dialog_Create_Dart : public KqDialog {
    Q_OBJECT
public:
    // An empty title keeps the form's.
    Dialog_Create_Dart(const DialogContext& context, QWidget* parent, const QString& title, PatternEditor* editor);
    ~Dialog_Create_Dart() override;

    // Millimetres, written by SetValue.
    double GetWidthLeft() const { return widthLeft; }
    double GetWidthRight() const { return widthRight; }
    double GetHeightUp() const { return heightUp; }
    double GetHeightDown() const { return heightDown; }

public Q_SLOTS:
    void SetValue();
    void OnChangeWidth_Left();
    void OnChangeWidth_Right();
    void OnChangeHeight_Top();
    void OnChangeHeight_Bottom();

private:
    void UpdateGhost();

    std::unique_ptr<Ui_Dialog_Create_Dart> ui;
    std::unique_ptr<Measure2D> measure;
    PatternEditor* editor = nullptr;
    double widthLeft = 0.0;
    double widthRight = 0.0;
    double heightUp = 0.0;
    double heightDown = 0.0;
};

} // namespace Quilvane
