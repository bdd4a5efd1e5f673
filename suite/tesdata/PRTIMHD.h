#pragma once
#include "platform/data/Records.h"
namespace tespr {
// An unposted header of one employee in one batch: a timesheet ('T'), a handwritten check ('H'), a voided
// check ('V') or a voided timesheet ('S'); its lines, notes and attachments hang on PRTH:TimesheetID.
#define PRTIMHD_FIELDS(F)                                                                                       \
    F(EmployeeID, UShort)                    /* USHORT; 65532 on a form = an entry that matched nobody */      \
    F(BatchID, Str<10>)                      /* STRING(10); PRB:BatchID written as text */                      \
    F(ENDDATE, Date)                         /* DATE */                                                         \
    F(TimesheetID, ULong)                    /* ULONG */                                                        \
    F(CheckNo, Str<15>)                      /* STRING(15) */                                                   \
    F(CHECKDATE, Date)                       /* DATE */                                                         \
    F(filler6, Str<12>)                      /* STRING(12); unnamed, kept as found */                           \
    F(NETPAY, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(FEDERAL, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(STATE, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(LOCAL, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(SOCSEC, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(MEDICARE, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(SDI, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(TYPE, Str<1>)                          /* BYTE (character): 'T', 'H', 'V', 'S' */                         \
    F(Piecework, Byte)                       /* BYTE */                                                         \
    F(filler16, Str<8>)                      /* STRING(8); unnamed, kept as found */                            \
    F(FICAMATCH, Byte)                       /* BYTE */                                                         \
    F(TimesPrinted, Byte)                    /* BYTE; times printed as an instant check */                      \
    F(VOIDTYPE, Str<1>)                      /* BYTE (character) */                                             \
    F(VOIDBATCH, UShort)                     /* USHORT */                                                       \
    F(VoidTransID, ULong)                    /* ULONG */                                                        \
    F(VoidReason, Str<30>)                   /* STRING(30) */                                                   \
    F(TIER2, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(TARGETSALARY, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(ATTACHMENTS, Byte)                     /* BYTE */

#define PRTIMHD_KEYS(K)                                                                                         \
    K(KEYTIMESHEETID, Unique | AutoInc, "TimesheetID")                                                          \
    K(KEYBATCHID, Duplicates, "BatchID")                                                                        \
    K(KEYBATCHEMPLOYEE, Duplicates, "BatchID", "EmployeeID")                                                       \
    K(KEYBATCHTIMESHEETID, Duplicates, "BatchID", "TimesheetID")                                                   \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID")

TESPR_RECORD(PRTIMHD, PRTH);

// PRTIMHDALIAS (PRTH1): a second buffer on the headers, to scan an employee's other timesheets while PRTH
// holds the one a form edits.
using PRTIMHDALIAS = Alias<PRTIMHD>;
}
