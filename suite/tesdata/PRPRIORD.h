/*
 * Describes the per-deduction companion of the yearly employee record, again as a field list and a
 * key list that the closing declaration turns into a type. A row is identified by employee,
 * deduction number and earnings year, and shares employee and year with the PRPRIOR row for the
 * same period. YEAR is an amount, the yearly total beside the four quarters; the calendar year is
 * in EARNINGSYEAR. The twelve month fields have neither a User twin nor a match counterpart, so
 * code that steps through the figures in pairs has to stop after MATCHYEARUSER.
 */
#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One employee's figures of one deduction for one earnings year: the amounts withheld and the employer's
// match (or accrual) as figure pairs by quarter and year, and the amounts withheld by month (single values).
#define PRPRIORD_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(EARNINGSYEAR, UShort)                  /* USHORT */                                                       \
    F(DedNumber, Dec<3, 0>)                  /* DECIMAL(3,0) */                                                 \
    F(QUARTER1, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER1USER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(QUARTER2, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER2USER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(QUARTER3, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER3USER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(QUARTER4, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(QUARTER4USER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YEAR, Dec<15, 2>)                      /* DECIMAL(15,2) */                                                \
    F(YEARUSER, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(MATCHQUARTER1, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(MATCHQUARTER1USER, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(MATCHQUARTER2, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(MATCHQUARTER2USER, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(MATCHQUARTER3, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(MATCHQUARTER3USER, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(MATCHQUARTER4, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(MATCHQUARTER4USER, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(MATCHYEAR, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(MATCHYEARUSER, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(JAN, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(FEB, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(MAR, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(APR, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(MAY, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(JUN, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(JUL, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(AUG, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(SEP, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(OCT, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(NOV, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(DEC, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(filler37, Str<8>)                      /* 8 bytes; unnamed, kept as found */

// One row exists per employee, deduction and year. If employee 12 has deductions 3 and 7 in 2023,
// the unique key holds (12, 3, 2023) and (12, 7, 2023), while KEYEMPLOYEEYEAR holds (12, 2023)
// twice and so must allow duplicates. The key of the same name in PRPRIOR is unique, so a lookup
// there finds at most one row, but here it has to read on through all rows with that employee and
// year. With the deduction ahead of the year, the unique key keeps the years of one deduction
// together.
#define PRPRIORD_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYEMPLOYEEDEDYEAR, Unique, "EmployeeID", "DedNumber", "EARNINGSYEAR")                                    \
    K(KEYEMPLOYEEYEAR, Duplicates, "EmployeeID", "EARNINGSYEAR")

// The prefix has to agree with the schema line in PRPRIORD.cpp. The year field is spelled
// EARNINGSYEAR here but EarningsYear in PRPRIOR, so code that matches the two records must use
// each spelling in its place.
TESPR_RECORD(PRPRIORD, PRPD);
}
