#pragma once

#include <array>
#include <cstdio>

#include <QString>

#include "Simulation/Base/KqVariantMap.h"

namespace Quilvane {

// The earlier form of the garment information: seven fixed texts (style
// number, name, first note, first section title, second note, second
// section title, third note). Only read, never written.
class GarmentInfoTexts {
public:
    static constexpr int kTextCount = 7;

    GarmentInfoTexts() = default;

    // Indices outside 0 to 6 give the empty text (set: nothing changes).
    QString GetText(int index) const;
    void SetText(int index, const QString& text);
    bool GetShowDialog() const { return showDialog; }
    void SetShowDialog(bool on) { showDialog = on; }
    bool IsEmpty() const;
    // An assignment changed the texts since they were last read.
    bool IsChanged() const { return changed; }
    // Copies the other's seven texts when one of them differs, and marks
    // the texts changed; the show-dialog flag is not copied.
    void AssignIfChanged(const GarmentInfoTexts& other);

    // "listDescription" into the texts from the first (texts past the
    // seventh are dropped with a log line), "bShowDialog" (kept when
    // absent).
    void Load(const KqVariantMap& map);
    // The older garment stream: from version 267 a u32 count and that many
    // texts (u32 byte length, bytes), from 270 the flag byte. False, with
    // the texts as they were, when the stream ends early or states a text
    // longer than it can hold.
    bool ReadStream(FILE* file, int version);

private:
    std::array<QString, kTextCount> texts;
    bool showDialog = true;
    bool changed = false;
};

} // namespace Quilvane
