// A property page takes the document from its context, not from the singleton.
#include "Source/Ingredient/Document.h"

void Page()
{
    Library::GetInstance()->Touch();
}
