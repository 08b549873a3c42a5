#pragma once

#include <cstdint>
#include <vector>

namespace Quilvane {

class KqVariantMap;

// One vertex attribute stream of a render mesh: count items of 1 to 4
// floats each, packed. Positions and normals have 3 components, texture
// coordinates 2, colours 4 (3 accepted).
class Source {
public:
    // Purposes of a stream.
    enum Purpose : uint32_t { PurposeOrdinary = 0, PurposeSecondTexCoords = 1, PurposePatternTexCoords = 2 };

    Source() = default;
    // Takes the data over; it must hold count × components floats (a
    // shorter array is padded with zeros, a longer one cut). A count of 0
    // is an assertion failure.
    Source(uint32_t components, uint32_t purpose, uint32_t count, std::vector<float> data);
    virtual ~Source() = default;

    // "enType", "enPurpose", "uiCount" and, with data, "baArray".
    virtual void Save(KqVariantMap& map) const;
    // Reads the keys that are present. A "baArray" whose byte length is not
    // exactly count × item size is refused: the stream is left empty
    // (count 0, no data) and false is returned. purposeFound tells whether
    // "enPurpose" was read.
    virtual bool Load(const KqVariantMap& map, int version, bool& purposeFound);

    uint32_t GetComponentCount() const { return components; }
    uint32_t GetPurpose() const { return purpose; }
    void SetPurpose(uint32_t value) { purpose = value; }
    uint32_t GetCount() const { return count; }
    // Bytes per item: 4 × components for 1 to 4 components, else 0.
    uint32_t GetItemSize() const;
    bool HasData() const { return !data.empty(); }
    // Null when there is no data.
    float* GetData() { return data.empty() ? nullptr : data.data(); }
    const float* GetData() const { return data.empty() ? nullptr : data.data(); }
    std::vector<float>& GetArray() { return data; }
    const std::vector<float>& GetArray() const { return data; }

    // Makes the stream two-component (x and y of each item; a
    // one-component item becomes (v, 0)).
    void ConvertToTexCoords();
    // Copies count two-float items over the data (asserts two components;
    // never writes past the stream).
    void SetTexCoords(uint32_t n, const float* values);

private:
    uint32_t components = 0;
    uint32_t purpose = PurposeOrdinary;
    uint32_t count = 0;
    std::vector<float> data;
};

} // namespace Quilvane
