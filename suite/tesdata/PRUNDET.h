#pragma once
#include "platform/data/Records.h"
#include "suite/tesdata/PRUNTABL.h"
namespace tespr {
// One fringe benefit line of a union fringe table: how the fringe is earned, its rates, who pays it, its tax
// treatment, the deduction that takes the employee's share and the payables vendor and batch.
#define PRUNDET_FIELDS(F)                                                                                       \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(TABLEID, UShort)                       /* USHORT */                                                       \
    F(FRINGEID, Byte)                        /* BYTE */                                                         \
    F(TYPE, Str<1>)                          /* STRING(1); W, H, F, P or R */                                   \
    F(RATE, Real)                            /* REAL */                                                         \
    F(OVERTIMERATE, Real)                    /* REAL */                                                         \
    F(PREMIUMRATE, Real)                     /* REAL */                                                         \
    F(PAIDBY, Str<8>)                        /* STRING(8) */                                                    \
    F(PAIDTOEMPLOYEE, Byte)                  /* BYTE */                                                         \
    F(TAXABLE, Byte)                         /* BYTE */                                                         \
    F(WORKERSCOMP, Byte)                     /* BYTE */                                                         \
    F(filler12, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(DEDNUMBER, Byte)                       /* BYTE */                                                         \
    F(WEEKLYHOURLIMIT, Dec<5, 2>)            /* DECIMAL(5,2) */                                                 \
    F(WEEKLYDOLLARLIMIT, Dec<7, 2>)          /* DECIMAL(7,2) */                                                 \
    F(filler16, Str<4>)                      /* STRING(4); unnamed, kept as found */                            \
    F(filler17, Real)                        /* REAL; unnamed, kept as found; second rate of the copy list */   \
    F(filler18, Str<24>)                     /* STRING(24); unnamed, kept as found */                           \
    F(VENDORID, ULong)                       /* ULONG */                                                        \
    F(APBATCHID, UShort)                     /* USHORT */

#define PRUNDET_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYTABLEID, Duplicates, "TABLEID", "FRINGEID")

TESPR_RECORD(PRUNDET, PRUD);
}
