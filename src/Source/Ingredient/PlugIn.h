#pragma once

namespace Quilvane {

// A one-bit feature switch. The Library keeps a numbered table of them; the
// number is the switch's position there and the feature it gates is fixed by
// the code that asks.
class PlugIn {
public:
    explicit PlugIn(bool enabled = false) : enabled(enabled) {}
    virtual ~PlugIn() = default;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    void Clear() { enabled = false; }

private:
    bool enabled;
};

} // namespace Quilvane
