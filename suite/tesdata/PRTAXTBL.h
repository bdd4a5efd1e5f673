/*
 * Describes a withholding table row as two macro lists, fields and keys, which the record
 * declaration at the end ties to the prefix PRTT. Each list applies the macro passed as F or K to
 * its entries, so one list can serve several expansions. The brackets are not stored here:
 * PRTAXITM rows point back through their TableID, and the ownership rule beside the schema makes
 * them go when the table is deleted. Position matters when fields are edited: filler32 is named
 * for its place, the 32nd entry, so an insertion above it would make that number wrong.
 */
#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One withholding table: its owner state, standard deduction, exemptions, gross adjustments and surcharges.
// Federal tables belong to "US", the Canadian federal table to "CF".
#define PRTAXTBL_FIELDS(F)                                                                                      \
    F(TABLEID, UShort)                       /* USHORT */                                                       \
    F(StateID, Str<2>)                       /* STRING(2) */                                                    \
    F(TableName, Str<30>)                    /* STRING(30) */                                                   \
    F(FEDERALMARITALSTATUS, Str<1>)          /* STRING(1) */                                                    \
    F(STDEDAMT, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(STDEDMIN, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(STDEDMAX, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(ADDITIVEAMOUNT, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(STDEDRATE, Real)                       /* REAL */                                                         \
    F(STDTAXCREDIT, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(EXEMPTION1, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(EXEMPTION2, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(EXEMPTION3, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(GAMINIMUM1, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(GAMINIMUM2, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(GAMINIMUM3, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(GAPERCENT1, Dec<5, 2>)                 /* DECIMAL(5,2) */                                                 \
    F(GAPERCENT2, Dec<5, 2>)                 /* DECIMAL(5,2) */                                                 \
    F(GAPERCENT3, Dec<5, 2>)                 /* DECIMAL(5,2) */                                                 \
    F(GAADD1, Dec<7, 4>)                     /* DECIMAL(7,4) */                                                 \
    F(GAADD2, Dec<7, 4>)                     /* DECIMAL(7,4) */                                                 \
    F(GAADD3, Dec<7, 4>)                     /* DECIMAL(7,4) */                                                 \
    F(TSMINIMUM1, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(TSMINIMUM2, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(TSMINIMUM3, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(TSSURCHARGE1, Dec<5, 2>)               /* DECIMAL(5,2) */                                                 \
    F(TSSURCHARGE2, Dec<5, 2>)               /* DECIMAL(5,2) */                                                 \
    F(TSSURCHARGE3, Dec<5, 2>)               /* DECIMAL(5,2) */                                                 \
    F(ADDTABLEMAXIMUM, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(ADDPERCENTOVERMAX, Dec<5, 2>)          /* DECIMAL(5,2) */                                                 \
    F(CTFILINGSTATUS, Str<1>)                /* STRING(1) */                                                    \
    F(filler32, Byte)                        /* BYTE; unnamed, kept as found */

// Key parts are column names in quotes, so renaming a field means changing its string here too,
// and TABLEID also in the ownership rule. KEYTABLEID numbers new tables, and PRTAXITM stores that
// number in a UShort as well, so both columns must be widened together if 65535 ever becomes too
// small. KEYSTATEID sorts by state first and name second, ignoring case: "US" with "Married" comes
// before "US" with "Single". It allows duplicates, so state and name together do not identify one
// table; only TABLEID does.
#define PRTAXTBL_KEYS(K)                                                                                        \
    K(KEYTABLEID, Unique | AutoInc, "TABLEID")                                                                  \
    K(KEYSTATEID, Duplicates | NoCase, "StateID", "TableName") /* a state's tables, by name */

// Only the record name and prefix are passed, so the lists are found by name: PRTAXTBL_FIELDS and
// PRTAXTBL_KEYS must keep the record's name as their stem.
TESPR_RECORD(PRTAXTBL, PRTT);
}
