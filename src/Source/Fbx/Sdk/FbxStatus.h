/*
 * Carries the result of an FBX operation as a code and a text that are replaced together, so the
 * two stay in step; a fresh object reports success.
 */
#pragma once

#include "Source/Fbx/Sdk/FbxString.h"

// The outcome of an FBX operation: a code and the text shown to the user when
// it failed.
class FbxStatus {
public:
    enum EStatusCode : int {
        eSuccess = 0,
        eFailure,
        eInsufficientMemory,
        eInvalidParameter,
        eIndexOutOfRange,
        eInvalidFileVersion,
        eInvalidFile,
        eOpenFailed,
        eReadFailed,
        eWriteFailed,
        eNotSupported,
    };

    FbxStatus() = default;
    explicit FbxStatus(EStatusCode c, const char* message = nullptr) { SetCode(c, message); }

    EStatusCode GetCode() const { return code; }
    bool Error() const { return code != eSuccess; }
    // Without a message the text is "Success" or "Failure" according to the code.
    void SetCode(EStatusCode c, const char* message = nullptr)
    {
        code = c;
        text = message ? FbxString(message) : FbxString(c == eSuccess ? "Success" : "Failure");
    }
    void Clear() { SetCode(eSuccess); }
    // The pointer belongs to this status and may dangle after the next SetCode or Clear.
    const char* GetErrorString() const { return text.Buffer(); }

private:
    EStatusCode code = eSuccess;
    FbxString text = "Success";
};
