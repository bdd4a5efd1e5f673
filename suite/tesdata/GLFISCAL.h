#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The ledger's fiscal periods: number, label, dates, status and quarter. Kept by the ledger module; read only here.
#define GLFISCAL_FIELDS(F) \
    F(FiscalPeriod, UShort)                  /* USHORT */ \
    F(Label, Str<5>)                         /* STRING(5) */ \
    F(Description, Str<15>)                  /* STRING(15) */ \
    F(StartDate, Date)                       /* DATE */ \
    F(EndDate, Date)                         /* DATE */ \
    F(Status, Str<1>)                        /* STRING(1); "O" = open */ \
    F(Quarter, Byte)                         /* BYTE; the quarter, 1 to 4, of the ledger's year the period is in */

#define GLFISCAL_KEYS(K) \
    K(KEYFISCALPERIODUP, Unique, "FiscalPeriod") \
    K(KEYFISCALPERIODDOWN, Unique, "-FiscalPeriod")

TESPR_RECORD(GLFISCAL, GLF);
}
