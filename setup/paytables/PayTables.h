// Deduction, fringe, union, workers' compensation, liability and certified tables: what the rest of the
// library calls (pickers, the setup access check, copying and pay increases).
#pragma once

#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/Deductions.h"
#include "setup/paytables/Fringes.h"
