// One capture take of the 3D window and its recording into a video file.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QImage;

namespace Quilvane {

class VideoEncoder;

class VideoObject {
public:
    // A turntable take has a duration in seconds; an animation take has 0.
    VideoObject(const QRect& captureRect, const QString& tempFilePath, float duration = 0.0f);
    // Removes the temporary files that exist; the finished video stays.
    ~VideoObject();
    VideoObject(const VideoObject&) = delete;
    VideoObject& operator=(const VideoObject&) = delete;

    // Opens the output file for frames of width × height (even, see
    // VideoEncoder); codec is the capture panel's codec index. False, with
    // GetErrorText, when the file cannot be made; nothing stays open then.
    bool BeginRecording(int width, int height, const QString& outputPath, int codec, int framesPerSecond);
    // Adds one frame at the recorded time and moves the recorded time on by
    // the step. False when the take is not open or the file cannot be written.
    bool AddFrame(const QImage& frame, float timeStep);
    // Closes the file; false when its end could not be written, the broken
    // file then being removed.
    bool FinishRecording();

    bool IsRecordingOpen() const;
    bool IsRecording() const { return recording; }
    void SetRecording(bool on) { recording = on; }
    float GetRecordedTime() const { return recordedTime; }
    float GetDuration() const { return duration; }
    const QRect& GetCaptureRect() const { return captureRect; }
    const QVector<float>& GetFrameTimes() const { return frameTimes; }
    int GetFrameCount() const { return frameTimes.size(); }
    QString GetOutputPath() const { return outputPath; }
    QString GetErrorText() const { return errorText; }
    const QStringList& GetTempFilePaths() const { return tempFilePaths; }

    bool IsDeleted() const { return deleted; }
    void SetDeleted(bool on) { deleted = on; }
    bool IsSelected() const { return selected; }
    void SetSelected(bool on) { selected = on; }

private:
    std::unique_ptr<VideoEncoder> encoder;
    QRect captureRect;
    QStringList tempFilePaths;
    QString outputPath;
    QString errorText;
    QVector<float> frameTimes;
    float duration = 0.0f;
    float recordedTime = 0.0f;
    bool recording = false;
    bool deleted = false;
    bool selected = false;
};

} // namespace Quilvane
