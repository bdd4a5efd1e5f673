// Tax tables: what the rest of the library calls (pickers, the wage base, the activity log).
#pragma once

#include "setup/taxtables/FederalTaxes.h"
#include "setup/taxtables/Localities.h"
#include "setup/taxtables/StateTaxes.h"
#include "setup/taxtables/StateRates.h"
#include "setup/taxtables/TaxTableForms.h"
