/*
 * Encodes frames one by one through an encoder that is held only while a take is open;
 * IsRecordingOpen, which guards AddFrame and FinishRecording, tests it. Frame times and the output
 * path outlive the encoder, so they stay readable after FinishRecording.
 */
#include "VideoEditor/VideoObject.h"

#include <QFile>
#include <QImage>

#include "Source/Common/VideoEncoder.h"

namespace Quilvane {

VideoObject::VideoObject(const QRect& rect, const QString& tempFilePath, float takeDuration)
    : captureRect(rect)
    , duration(takeDuration)
{
    if (!tempFilePath.isEmpty())
        tempFilePaths.append(tempFilePath);
}

VideoObject::~VideoObject()
{
    // An unfinished take leaves no unreadable file behind.
    encoder.reset();
    for (const QString& path : std::as_const(tempFilePaths)) {
        if (QFile::exists(path)) {
            // Windows refuses to delete a read-only file, so write permission is added first.
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteUser);
            QFile::remove(path);
        }
    }
}

bool VideoObject::BeginRecording(int width, int height, const QString& path, int codec, int framesPerSecond)
{
    encoder = std::make_unique<VideoEncoder>();
    outputPath = path;
    frameTimes.clear();
    recordedTime = 0.0f;
    // Every index except 1 selects lossless.
    const VideoEncoder::Codec choice = codec == 1 ? VideoEncoder::Codec::Mpeg4 : VideoEncoder::Codec::Lossless;
    if (!encoder->Open(path, width, height, framesPerSecond, choice)) {
        errorText = encoder->ErrorText();
        encoder.reset();
        return false;
    }
    errorText.clear();
    return true;
}

bool VideoObject::IsRecordingOpen() const
{
    return encoder != nullptr && encoder->IsOpen();
}

bool VideoObject::AddFrame(const QImage& frame, float timeStep)
{
    if (!IsRecordingOpen())
        return false;
    if (!encoder->AddFrame(frame)) {
        errorText = encoder->ErrorText();
        return false;
    }
    // Stored before the step is added: two frames with step 0.5 get times 0 and 0.5, leaving
    // recordedTime at 1.
    frameTimes.append(recordedTime);
    recordedTime += timeStep;
    return true;
}

bool VideoObject::FinishRecording()
{
    // Cleared before the check, so the flag drops even when no take is open.
    recording = false;
    if (!IsRecordingOpen())
        return false;
    const bool finished = encoder->Finish();
    if (!finished)
        errorText = encoder->ErrorText();
    encoder.reset();
    return finished;
}

} // namespace Quilvane
