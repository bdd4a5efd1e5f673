#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One payroll batch: its owner and security, the defaults of its timesheet entry and its repeating schedule.
#define PRBATCH_FIELDS(F)                                                                                       \
    F(BatchID, UShort)                       /* USHORT */                                                       \
    F(filler2, Str<2>)                       /* STRING(2); unnamed, kept as found */                            \
    F(UserID, Str<10>)                       /* STRING(10) */                                                   \
    F(Description, Str<25>)                  /* STRING(25) */                                                   \
    F(Secure, Byte)                          /* BYTE */                                                         \
    F(INUSE, Str<3>)                         /* STRING(3) */                                                    \
    F(PROOFED, Byte)                         /* BYTE */                                                         \
    F(REPEATING, Byte)                       /* BYTE */                                                         \
    F(FREQUENCY, Dec<3, 0>)                  /* DECIMAL(3,0) */                                                 \
    F(DATELASTPOSTING, Date)                 /* DATE */                                                         \
    F(GRIDLINECOUNTER, Short)                /* SHORT */                                                        \
    F(DEFAULTDETAILTYPE, Str<11>)            /* STRING(11) */                                                   \
    F(DEFAULTTIMESHEETTYPE, Str<1>)          /* STRING(1) */                                                    \
    F(ALLOWOVERTIME, Byte)                   /* BYTE */                                                         \
    F(ALLOWPREMIUMTIME, Byte)                /* BYTE */                                                         \
    F(CHANGEDEFAULTSTATE, Byte)              /* BYTE */                                                         \
    F(FREQUENCYTYPE, Byte)                   /* BYTE */                                                         \
    F(filler18, Str<2>)                      /* STRING(2); unnamed, kept as found */                            \
    F(DEFAULTTIMESHEETDATE, Byte)            /* BYTE */                                                         \
    F(filler20, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(filler21, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(DETAILSORTORDER, Byte)                 /* BYTE */                                                         \
    F(WARNOVERBUDGET, Byte)                  /* BYTE */                                                         \
    F(SortID, ULong)                         /* ULONG */                                                        \
    F(filler25, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(filler26, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(EQUIPMENTLOGBATCH, UShort)             /* USHORT */                                                       \
    F(filler28, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(WARNALREADYENTERED, Byte)              /* BYTE */                                                         \
    F(REMEMBERJOBID, Byte)                   /* BYTE */                                                         \
    F(REINSERT, Byte)                        /* BYTE */                                                         \
    F(FILTERCOSTCODES, Byte)                 /* BYTE */

#define PRBATCH_KEYS(K)                                                                                         \
    K(KEYBATCHID, Unique | AutoInc, "BatchID") /* a new batch takes the next number */                          \
    K(KeySortID, Duplicates, "SortID")

TESPR_RECORD(PRBATCH, PRB);
}
