#include "Source/Ingredient/Element/ArrayVector.h"

#include <utility>

namespace Quilvane {

using UIntArrayVector = ArrayVector<unsigned int*>;

UIntArrayVector::ArrayVector(ArrayVector&& other) noexcept
    : std::vector<unsigned int*>(std::move(static_cast<std::vector<unsigned int*>&>(other)))
    , ownsItems(other.ownsItems)
{
    other.clear();
}

UIntArrayVector& UIntArrayVector::operator=(ArrayVector&& other) noexcept
{
    if (this != &other) {
        std::vector<unsigned int*>::operator=(std::move(static_cast<std::vector<unsigned int*>&>(other)));
        ownsItems = other.ownsItems;
        other.clear();
    }
    return *this;
}

UIntArrayVector::~ArrayVector()
{
    if (ownsItems)
        DeleteAll();
}

void UIntArrayVector::Clear(bool deleteItems)
{
    if (deleteItems || ownsItems)
        DeleteAll();
    else
        clear();
}

void UIntArrayVector::DeleteAll()
{
    for (unsigned int* item : *this)
        delete[] item;
    clear();
}

} // namespace Quilvane
