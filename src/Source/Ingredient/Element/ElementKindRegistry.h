#pragma once

#include <compare>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "Source/Ingredient/Element/ElementKindList.h"

namespace Quilvane {

class Element;

// Names a kind of element the registry makes: the element type code of what
// it makes and, where kinds share a code (a button hole is a print, code
// 24), the variant that tells them apart; empty for the plain kind.
struct ElementKindKey {
    int typeCode = 0;
    std::string variant;

    auto operator<=>(const ElementKindKey&) const = default;
    // "24" or "24/ButtonHole", for messages.
    QString ToString() const;
};

// The kinds of elements that folders above the readers and containers make.
// A reader that meets a kind in a record, or the garment container that
// keeps a list per kind, asks here instead of naming the class: each folder
// registers the kinds it makes through one registration function, called
// once at start-up by the program, the test mains and the fuzz targets
// (RegisterDocumentElementKinds). Explicit calls, not static initialisers:
// a static library drops object files that nothing references.
//
// Registration lasts for the run and is not reset between tests; it happens
// before any reader runs, so lookups from several threads are safe.
class ElementKindRegistry {
public:
    using ElementFactory = Element* (*)();
    using ListFactory = std::unique_ptr<ElementKindList> (*)();

    static ElementKindRegistry& GetInstance();

    // --- Element kinds: a factory by kind. ---
    // True when the kind now makes elements with factory: newly registered
    // or registered before with the same factory, so that registering twice
    // is harmless. A kind taken by another factory stays as it is: false,
    // with a log line.
    bool RegisterElementKind(const ElementKindKey& key, ElementFactory factory);
    template <class T>
    bool RegisterElementKind(const ElementKindKey& key)
    {
        return RegisterElementKind(key, &NewElement<T>);
    }
    // Nothing when the kind is not registered.
    void UnregisterElementKind(const ElementKindKey& key);
    bool HasElementKind(const ElementKindKey& key) const;
    // A new element of the kind, or null when no such kind is registered;
    // then error (when given) says which kind is missing.
    std::unique_ptr<Element> CreateElement(const ElementKindKey& key, QString* error = nullptr) const;
    // The same, for a reader that keeps only elements of class T: an
    // element of another class is deleted, and null is returned with error.
    template <class T>
    std::unique_ptr<T> Create(const ElementKindKey& key, QString* error = nullptr) const
    {
        std::unique_ptr<Element> element = CreateElement(key, error);
        if (!element)
            return nullptr;
        if (auto* typed = dynamic_cast<T*>(element.get())) {
            element.release();
            return std::unique_ptr<T>(typed);
        }
        SetWrongClassError(key, error);
        return nullptr;
    }

    // --- Garment lists: how the container makes its list of a kind. ---
    // As RegisterElementKind, by the list's key; the garment container
    // keeps its lists in the order of first registration.
    bool RegisterGarmentList(const std::string& listKey, ListFactory factory);
    // The list of items of class T, under T::kGarmentListKey.
    template <class T>
    bool RegisterGarmentList()
    {
        return RegisterGarmentList(T::kGarmentListKey, &NewList<T>);
    }
    void UnregisterGarmentList(std::string_view listKey);
    // The registered list keys, in registration order.
    std::vector<std::string> GetGarmentListKeys() const;
    // A new empty list of the key; null when the key is not registered.
    std::unique_ptr<ElementKindList> CreateGarmentList(std::string_view listKey) const;

private:
    ElementKindRegistry() = default;

    template <class T>
    static Element* NewElement()
    {
        return new T();
    }
    template <class T>
    static std::unique_ptr<ElementKindList> NewList()
    {
        return std::make_unique<TypedElementKindList<T>>();
    }
    static void SetWrongClassError(const ElementKindKey& key, QString* error);

    std::map<ElementKindKey, ElementFactory> elementFactories;
    // In registration order.
    std::vector<std::pair<std::string, ListFactory>> listFactories;
};

} // namespace Quilvane
