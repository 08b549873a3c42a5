#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// The requests for information on the command line (the help and the
// version), answered before the application object exists: no window opens
// and no running instance is asked. Every other line, a document or a batch
// form, is left to the start-up.

namespace Quilvane {

class ProgramCommandLine {
public:
    struct Answer {
        int exitStatus = 0;
        QString standardOutput;
        QString standardError;
    };

    // The answer when word 1 of the words (word 0 is the program) is an
    // option of the parser: "-h", "--help", "-v", "--version" or any other
    // word beginning with "--" (refused with exit status 2). Empty for every
    // other line.
    static std::optional<Answer> AnswerInformationRequest(const QStringList& words);

    // The program's version, "major.minor.patch".
    static QString GetVersion();
};

} // namespace Quilvane
