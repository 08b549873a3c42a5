/*
 * Reads COLLADA source elements, either into a Source of two- or three-component floats or into
 * the typed lists of a DomSourceReader. Both ways go from technique_common to its accessor and
 * then to the array, and take the smaller of the accessor's count and what the array really holds.
 * Float data with a value that is not finite is refused as a whole. FromDocument opens a file just
 * to read one source by its id.
 */
#include "Source/Common/MeshExchange/DomSourceReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <dae.h>
#include <dae/daeDatabase.h>
#include <dae/daeDocument.h>
#include <dom/domCOLLADA.h>
#include <dom/domSource.h>

#include "Source/Common/MeshExchange/ColladaDocument.h"
#include "Source/Common/MeshExchange/ColladaLoader.h"
#include "Source/Ingredient/Source.h"

namespace Quilvane {

using namespace ColladaDOM141;

namespace {

// The accessor of the source's technique_common, or null.
domAccessor* AccessorOf(domSource* source)
{
    domSource::domTechnique_common* technique = source->getTechnique_common();
    return technique != nullptr ? technique->getAccessor().cast() : nullptr;
}

// Elements of stride values the array holds, at most count.
size_t ElementsPresent(size_t values, uint64_t count, uint64_t stride)
{
    // A stride of 0 would otherwise divide by zero.
    if (stride == 0)
        return 0;
    // The division drops an incomplete last element: 10 values with a stride of 3 and a count of 4
    // give 3 elements, and the tenth value is not read.
    return size_t(std::min<uint64_t>(count, values / stride));
}

// Tests the value after narrowing to float, as that is what gets stored: 1e39 is finite as a
// double but too large for a float. n must not exceed the number of values.
bool AllFinite(const domListOfFloats& values, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(float(values[i])))
            return false;
    }
    return true;
}

// Counts are held in 32 bits.
constexpr uint64_t kMaxCount = uint64_t(std::numeric_limits<int32_t>::max());

} // namespace

// Returns null on every refusal, so callers have to test the result. Success always means at least
// one complete element.
Source* ColladaLoader::CreateSource(domSource* source)
{
    if (source == nullptr)
        return nullptr;
    // AccessorOf would give null for this case too; testing it first lets the log tell a missing
    // technique from a missing accessor.
    if (source->getTechnique_common() == nullptr) {
        Logger::Write("Warning: IntDaeSource::createFrom: Unable to find COMMON technique");
        return nullptr;
    }
    domAccessor* accessor = AccessorOf(source);
    if (accessor == nullptr) {
        Logger::Write("No accessor in technique_common\n");
        return nullptr;
    }
    const uint64_t stride = accessor->getStride();
    if (stride != 2 && stride != 3) {
        Logger::Write(" Unsupported stride: ");
        return nullptr;
    }
    domFloat_array* array = source->getFloat_array();
    if (array == nullptr) {
        Logger::Write("No float array found\n");
        return nullptr;
    }
    const domListOfFloats& values = array->getValue();
    const uint64_t count = std::min<uint64_t>(accessor->getCount(), kMaxCount);
    // Only the elements the array holds in full: the count of the accessor
    // may claim more than is there.
    const size_t present = ElementsPresent(values.getCount(), count, stride);
    if (present == 0) {
        Logger::Write("Zero Array Count\n");
        return nullptr;
    }
    // Compares with the accessor's own count and not the limited one, so a cut made by kMaxCount
    // is logged as well.
    if (present < accessor->getCount())
        Logger::Write("Accessor count %llu cut to the %zu elements present\n",
                      static_cast<unsigned long long>(accessor->getCount()), present);
    const size_t n = present * size_t(stride);
    if (!AllFinite(values, n)) {
        Logger::Write("Source with a value that is not a number refused\n");
        return nullptr;
    }
    std::vector<float> data(n);
    for (size_t i = 0; i < n; ++i)
        data[i] = float(values[i]);
    return new Source(uint32_t(stride), Source::PurposeOrdinary, uint32_t(present), std::move(data));
}

// Fills the one list that matches the kind of array found; floats are looked for first, then
// names, integers and booleans. An early return for a null source or a missing accessor leaves the
// lists empty.
DomSourceReader::DomSourceReader(domSource* source)
{
    if (source == nullptr)
        return;
    if (source->getTechnique_common() == nullptr) {
        Logger::Write("   Warning: IntDaeSource::createFrom: Unable to find COMMON technique");
        return;
    }
    domAccessor* accessor = AccessorOf(source);
    if (accessor == nullptr) {
        Logger::Write("   No accessor in technique_common\n");
        return;
    }
    const uint64_t count = std::min<uint64_t>(accessor->getCount(), kMaxCount);
    iCount = int32_t(count);
    // Serves only the log message at the end, for a source whose array is of none of the handled
    // kinds.
    const char* paramType = nullptr;
    if (accessor->getParam_array().getCount() > 0 && accessor->getParam_array()[0] != nullptr)
        paramType = accessor->getParam_array()[0]->getType();

    if (domFloat_array* array = source->getFloat_array()) {
        const uint64_t stride = accessor->getStride();
        int32_t kind = Nothing;
        switch (stride) {
        case 1: kind = Floats; break;
        case 2: kind = Vectors2; break;
        case 3: kind = Vectors3; break;
        case 4: kind = Vectors4; break;
        case kMatrixStride: kind = Matrices; break;
        default: Logger::Write("   Unsupported stride: %d", int(std::min<uint64_t>(stride, kMaxCount))); return;
        }
        const domListOfFloats& values = array->getValue();
        const size_t n = ElementsPresent(values.getCount(), count, stride);
        if (n < count)
            Logger::Write("   Accessor count %llu cut to the %zu elements present\n",
                          static_cast<unsigned long long>(count), n);
        // The kind is set only after this test, so refused data leaves a count of 0 and no kind
        // chosen here.
        if (!AllFinite(values, n * size_t(stride))) {
            Logger::Write("   Source with a value that is not a number refused\n");
            iCount = 0;
            return;
        }
        iCount = int32_t(n);
        enKind = kind;
        auto at = [&](size_t i) { return float(values[i]); };
        for (size_t e = 0; e < n; ++e) {
            // Index of the element's first value: element 2 with a stride of 3 starts at value 6.
            const size_t b = e * size_t(stride);
            switch (kind) {
            case Floats: arrFloat.push_back(at(b)); break;
            case Vectors2: arrVec2.emplace_back(at(b), at(b + 1)); break;
            case Vectors3: arrVec3.emplace_back(at(b), at(b + 1), at(b + 2)); break;
            case Vectors4: arrVec4.emplace_back(at(b), at(b + 1), at(b + 2), at(b + 3)); break;
            default: {
                mat4 m;
                // The document lists a matrix row by row, while m is filled column by column.
                // Value 3, the last of the first row, therefore goes to m[12], where the x
                // translation belongs.
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 4; ++c)
                        m[c * 4 + r] = at(b + size_t(r * 4 + c));
                arrMatrix.push_back(m);
            }
            }
        }
        return;
    }
    // One value per element whatever the stride, as far as the array goes.
    if (domName_array* array = source->getName_array()) {
        // The count is cut to the array's length without a message, and likewise for integers and
        // booleans below.
        const size_t n = std::min<size_t>(size_t(count), array->getValue().getCount());
        enKind = Strings;
        iCount = int32_t(n);
        for (size_t i = 0; i < n; ++i)
            listName.push_back(ColladaLoader::DomText(array->getValue()[i]));
        return;
    }
    if (domInt_array* array = source->getInt_array()) {
        const size_t n = std::min<size_t>(size_t(count), array->getValue().getCount());
        enKind = Integers;
        iCount = int32_t(n);
        // Going through unsigned types keeps the low 32 bits of a larger number: 4294967295
        // becomes -1.
        for (size_t i = 0; i < n; ++i)
            arrInt.push_back(int32_t(uint32_t(uint64_t(array->getValue()[i]))));
        return;
    }
    if (domBool_array* array = source->getBool_array()) {
        const size_t n = std::min<size_t>(size_t(count), array->getValue().getCount());
        enKind = Booleans;
        iCount = int32_t(n);
        for (size_t i = 0; i < n; ++i)
            arrBool.push_back(bool(array->getValue()[i]));
        return;
    }
    Logger::Write("   array type (%s) not supported\n", paramType != nullptr ? paramType : "");
}

// The DOM lives only as long as this call, so the constructor has to copy all it needs into the
// reader's own lists. dae is declared before document because document refers to it and must be
// destroyed first.
DomSourceReader DomSourceReader::FromDocument(const QString& path, const QString& sourceId)
{
    DAE dae(nullptr, nullptr, "1.4.1");
    ColladaDocument document(dae);
    domCOLLADA* root = document.Open(path);
    // A file that cannot be opened gives the same empty reader as an unknown id or an id of
    // another element type, since the cast below yields null for those.
    if (root == nullptr)
        return DomSourceReader(nullptr);
    daeElement* element = dae.getDatabase()->idLookup(sourceId.toStdString(), root->getDocument());
    return DomSourceReader(daeSafeCast<domSource>(element));
}

} // namespace Quilvane
