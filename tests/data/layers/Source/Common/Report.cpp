// Planted: base reaches up into the document.
#include "Source/Common/Report.h"

#include "Source/Ingredient/Document.h"

QString WriteReport()
{
    return Document::Dump();
}
