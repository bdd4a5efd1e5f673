// Procedures of the sibling libraries that the federal setup opens.
#pragma once

#include "suite/pickers/Pickers.h"
#include "suite/tesmisc/Training.h"
