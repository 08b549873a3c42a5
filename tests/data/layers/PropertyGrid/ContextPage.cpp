// A page may name the singleton in a comment: Library::GetInstance().
#include "Source/Ingredient/Document.h"
