#pragma once

#include <QString>
#include <vector>

#include "Quilvanix.h"

namespace QuilvanixTest {

// A main window whose document says whether it is modified as the test
// sets it, and whose open and save by kind are recorded instead of made;
// a save succeeds or fails as the test says.
class DocumentRecordingWindow : public Quilvane::Quilvanix {
public:
    struct Open {
        int kind;
        bool add;
        bool update;
    };
    struct Save {
        int kind;
        int option;
    };
    bool IsDocumentModified() const override { return modified; }
    void OpenFileByKind(int kind, bool add, bool update) override { opened.push_back({kind, add, update}); }
    bool SaveFileByKind(int kind, int option, const QString&, bool) override
    {
        saves.push_back({kind, option});
        return saveSucceeds;
    }
    bool modified = true;
    bool saveSucceeds = true;
    std::vector<Open> opened;
    std::vector<Save> saves;
};

} // namespace QuilvanixTest
