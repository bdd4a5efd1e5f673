#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The ledger's journal rows: one amount to one account in one fiscal period, under a journal number; a
// check's rows carry its number and, for a paycheck, its employee.
#define GLTRANS_FIELDS(F)                                                                                       \
    F(RecordID, Long)                        /* LONG */                                                         \
    F(JournalNo, Dec<7, 0>)                  /* DECIMAL(7,0) */                                                 \
    F(Date_, Date)                           /* DATE; field GLT:Date */                                         \
    F(FiscalPeriod, UShort)                  /* USHORT */                                                       \
    F(Account, Str<12>)                      /* STRING(12) */                                                   \
    F(CheckNo, Str<15>)                      /* STRING(15); "EFT..." for electronic payments */                 \
    F(Description, Str<60>)                  /* STRING(60) */                                                   \
    F(Amount, Dec<15, 2>)                    /* DECIMAL(15,2); debit positive, credit negative */               \
    F(VendorID, Long)                        /* LONG; 0 = none */                                               \
    F(EmployeeID, Long)                      /* LONG; 0 = none */                                               \
    F(NoNotify, Byte)                        /* BYTE; 0 = a vendor row may be notified */                       \
    F(Source, Str<2>)                        /* STRING(2); "PR" */                                              \
    F(TransID, Long)                         /* LONG; the payroll transaction behind the row */                 \
    F(InvoiceType, Byte)                     /* BYTE; 0 none, 1 posted receivable invoice, 2 unposted, other */ \
    F(InvoiceID, ULong)                      /* ULONG; the invoice of type 1 or 2 */
#define GLTRANS_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYJOURNALNO, Duplicates, "JournalNo")                                                                    \
    K(KEYCHECKNO, Duplicates | NoCase, "CheckNo", "Account")                                                    \
    K(KEYACCOUNTFP, Duplicates | NoCase, "Account", "FiscalPeriod")                                           \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID", "RecordID")
TESPR_RECORD(GLTRANS, GLT);
}
