// The control panel of a video capture of the 3D window: the capture size,
// the turntable options, the codec, and Record, Pause, Stop and Cancel.
#pragma once

#include <QRect>
#include <QString>

#include "KqWidget/KqDialog.h"

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace Quilvane {

class Quilvanix;
class TitleBar;

class DialogVideoCapture : public KqDialog {
    Q_OBJECT
public:
    enum CaptureMode { TurntableMode = 0, AnimationMode = 1 };

    // The parent is the main window, which is also the owner; any other
    // parent leaves the panel without one (its layout still works).
    DialogVideoCapture(const DialogContext& context, QWidget* parent);
    ~DialogVideoCapture() override;

    // Prepares the 3D window and shows the panel. A plain operation: the
    // rescale of a widget tree must not open a capture.
    void OpenCapture();
    void CloseCapture();
    void UpdateRecordingTime(double seconds);
    void UpdatePauseState();
    // The animation reached its end while recording: Pause goes down.
    void PauseAtAnimationEnd();
    // The platform codecs the file is written with are FFmpeg's own, always
    // present, so nothing has to be installed beside the program.
    bool AreCodecsInstalled() const;
    // The digit image of the tens or units of a number text: "7" shows as
    // 0 and 7; texts longer than two digits show the 9 image.
    static QString GetDigitImagePath(const QString& number, bool tens);
    // Rounds the capture size up to even values, as the encoder needs.
    void MakeCaptureSizeEven();
    // The 3D dock's rectangle for a requested view rectangle, the request
    // held to the size boxes' limits first; the boxes show the size.
    void ApplyCaptureRect(const QRect& requested);

    int GetCaptureMode() const { return captureMode; }
    int GetCaptureWidth() const;
    int GetCaptureHeight() const;
    QRect GetCaptureRect() const { return captureRect; }
    QRect GetSavedDockRect() const { return savedDockRect; }
    bool IsSavedDockFloating() const { return dockFloating; }
    float GetDuration() const { return duration; }
    int GetFrameCount() const { return frameCount; }
    QString GetVideoFilePath() const { return videoFilePath; }
    bool IsRecordingRunning() const { return recordingRunning; }
    QString GetTitle() const;
    // The codec of the take: 0 lossless, 1 MPEG-4 (see VideoEncoder::Codec).
    int GetCodecIndex() const;

    void SetCaptureMode(int mode) { captureMode = mode; }
    void SetSavedDockRect(const QRect& rect) { savedDockRect = rect; }
    void SetSavedDockFloating(bool floating) { dockFloating = floating; }
    void SetDuration(float seconds) { duration = seconds; }
    void SetRecordingRunning(bool running) { recordingRunning = running; }

public Q_SLOTS:
    void OnChangeAvatarWindowSize(int index);
    void OnChangeAvatarWindowSize();
    void OnChangeAvatarwindowOrientation(int index);
    void OnChangeTurnDirection(int index);
    void OnChangeDurationTime(double seconds);
    void OnStartRecording();
    void OnCancelRecording();
    void OnPauseRecording();
    void OnFinishRecord();
    void OnDeleteVideoObject();
    void OnChangeCodec(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildForm();
    void ApplyOrientation(int index);
    QPoint OwnerScreenOrigin() const;
    void ShowSetupLayout();
    void SetRecordingLayout(bool recording);
    void ResetCaptureState(bool clearOwner);
    void AbortCapture();
    void SetAnimationControlsEnabled(bool enabled);
    void SetViewHighlight(bool on);
    void RemoveCaptureOutput();
    void PlaceAtScreenCorner();
    // Leaving the panel by close or Escape; false when it stays open.
    bool LeaveCapture();
    void SetComboIndexQuietly(QComboBox* box, int index);
    void SetButtonsCheckedQuietly(bool checked);

    Quilvanix* owner = nullptr;
    int captureMode = TurntableMode;
    QRect captureRect{0, 0, 0, 0};
    QRect savedDockRect{0, 0, 0, 0};
    bool dockFloating = false;
    float duration = 3.0f;
    bool recordingRunning = false;
    bool lagarithAvailable = false;
    bool xvidAvailable = false;
    QString workFolder;
    QString videoFilePath;
    bool fileOnlyCleanup = false;
    int frameCount = 0;
    TitleBar* titleBar = nullptr;

    QFrame* frame_Size = nullptr;
    QFrame* frame_Option = nullptr;
    QFrame* frame_Duration = nullptr;
    QFrame* frame_Right = nullptr;
    QFrame* frame_Codec = nullptr;
    QFrame* frame_Button = nullptr;
    QComboBox* avatarSizeWindowComboBox = nullptr;
    QComboBox* avatarWindowOrientationComboBox = nullptr;
    QSpinBox* widthSpinBox = nullptr;
    QSpinBox* heightSpinBox = nullptr;
    QComboBox* directionComboBox = nullptr;
    QDoubleSpinBox* durationSpinBox = nullptr;
    QComboBox* codecComboBox = nullptr;
    QHBoxLayout* timeLayout = nullptr;
    QLabel* HourLabel = nullptr;
    QLabel* Spacer_1 = nullptr;
    QLabel* MinLabel_1 = nullptr;
    QLabel* MinLabel_2 = nullptr;
    QLabel* Spacer_2 = nullptr;
    QLabel* SecondLabel_1 = nullptr;
    QLabel* SecondLabel_2 = nullptr;
    QLabel* lable_slush = nullptr;
    QLabel* label_Duration = nullptr;
    QLabel* label_16 = nullptr;
    QPushButton* pauseBtn_1 = nullptr;
    QPushButton* stopBtn_1 = nullptr;
    QPushButton* cancelBtn = nullptr;
    QPushButton* startBtn = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
};

} // namespace Quilvane
