#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

// The start words of a batch run: their form check at start-up, the view
// options they write before the main window draws, and the values the main
// window's command-line run collects before it acts on them. Word 0 is the
// program path.

namespace Quilvane {

// The seven start keys of the build (32 lowercase hexadecimal digits each).
// Start-up accepts the first six as word 1, the first tick all seven, and
// only the first marks a batch run for the main window.
const QStringList& GetStartKeys();

// "-View_Shadow" or one of the seven start keys.
bool IsBatchStartArgument(const QString& text);
// Word 1 of a command line the main window runs: "-View_Shadow" or the
// first start key.
bool IsBatchMarker(const QString& text);

// The words as one line, "^" after every word: the form a second instance
// forwards to the running one.
QString JoinStartWords(const QStringList& words);
// The joined command line ("^" after every word) as its words.
QStringList SplitJoinedCommandLine(const QString& joined);

struct StartArgumentsCheck {
    bool accepted = false;
    // The restart and automatic-test forms.
    bool testRun = false;
    // The "-Test" forms: message boxes then accept themselves.
    bool automaticTestMode = false;
};
// The form check of the start words; a rejected form ends the process.
StartArgumentsCheck ValidateStartArguments(const QStringList& words);

// For each word "-GoZ_Install": when the exchange is not installed (the
// settings flag or its install log missing), records it as installed, makes
// the empty log and calls quit (when set). True when it quit.
bool RunGoZInstallStep(const QStringList& words, const std::function<void()>& quit);

// Anti-aliasing sample index of the words "off", "2" … "32" (0 to 5); -1
// for any other word.
int AntiAliasingSampleIndex(const QString& word);
// Writes "registryVersion", "viewShadow", "useShader" and "samples" into the
// settings group "Graphic Option" from the pairs "-View_Shadow" true/false,
// "-Use_Shader" true/false and "-Anti_Aliasing" off/2/4/8/16/32. An option
// the line does not give keeps its stored value (false and 0 when none).
void ApplyViewOptionsFromCommandLine(const QString& joined);

// The values the word loop collects for the steps after it.
struct BatchRecord {
    QString avatarFile;
    QString clothFile;
    QString imagePath;
    int imageWidth = 600;
    int imageHeight = 800;
    int cameraFirst = 0;
    int cameraSecond = 0;
    float imageAngle = 0.0f;
    bool eightDirections = false;
    QString morphFile;
    float morphFrameCount = 30.0f;
    QStringList avatarSizeGroups;
    bool heightToNeck = false;
    QString poseFile;
    bool hideAvatar = false;
};

// Two integers separated by one space; false (and both untouched) otherwise.
bool ReadIntegerPair(const QString& text, int& first, int& second);
// Consecutive 4-character groups; the last may be shorter.
QStringList CutAvatarSizeGroups(const QString& digits);
// With exactly 25, 8 or 2 groups, each group "dddx" as the number ddd.x
// (centimetres); no numbers for any other count or a group that is not a
// number.
std::vector<float> AvatarSizeNumbers(const QStringList& groups);

// The options that only fill the record; argument is null when the option
// stands last. True when word is one of them (whether or not it took the
// argument): the word loop then has nothing more to do for it. A number that
// does not read leaves its value, with a log line.
bool ReadBatchRecordOption(const QString& word, const QString* argument, BatchRecord& record);

} // namespace Quilvane
