#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The deductions of a posted pay transaction, one row per deduction taken. Written by the posting service;
// the check run zeroes the amounts it moves into net pay.
#define PRTDED_FIELDS(F) \
    F(filler1, Str<4>)          /* STRING(4); unnamed, kept as found */ \
    F(TransID, Long)            /* LONG */ \
    F(DedNumber, UShort)        /* USHORT; PRD:DEDNUMBER */ \
    F(filler4, Str<6>)          /* STRING(6); unnamed, kept as found */ \
    F(AMOUNT, Dec<15, 2>)       /* DECIMAL(15,2); taken from the employee */ \
    F(MatchAmount, Dec<15, 2>)  /* DECIMAL(15,2); employer match or accrual */

#define PRTDED_KEYS(K) \
    K(KEYTRANSID, Duplicates, "TransID") \
    K(KEYTRANSDED, Duplicates, "TransID", "DedNumber")

TESPR_RECORD(PRTDED, PRTRD);
}
