/*
 * Maps IDs to elements in a registry built on first use, while the run-wide counter outlives it.
 * Elements are not owned: erasing an entry or deleting the registry leaves the objects themselves
 * alone.
 */
#include "Source/Ingredient/Element/UIDElement.h"

namespace Quilvane {

namespace {

UIDElement* registryInstance = nullptr;
// Survives DestroyInstance so that IDs are never reused within a run.
uint32_t runNextID = 1;

} // namespace

UIDElement* UIDElement::GetInstance()
{
    if (!registryInstance) {
        registryInstance = new UIDElement;
        registryInstance->nextID = runNextID;
    }
    return registryInstance;
}

void UIDElement::DestroyInstance()
{
    if (registryInstance) {
        runNextID = registryInstance->nextID;
        delete registryInstance;
        registryInstance = nullptr;
    }
}

Element*& UIDElement::At(uint32_t id)
{
    return elements[id];
}

Element* UIDElement::Find(uint32_t id) const
{
    auto it = elements.find(id);
    return it == elements.end() ? nullptr : it->second;
}

uint32_t UIDElement::Register(Element* element)
{
    const uint32_t id = nextID++;
    // Kept in step at each registration, so a registry made later continues after this ID.
    runNextID = nextID;
    elements[id] = element;
    return id;
}

void UIDElement::Unregister(uint32_t id)
{
    // An ID without an entry is ignored.
    elements.erase(id);
}

} // namespace Quilvane
