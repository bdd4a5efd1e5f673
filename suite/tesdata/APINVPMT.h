#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Payments of payables invoices, kept by the payables module: one row per invoice paid by a check.
#define APINVPMT_FIELDS(F)                                                                                      \
    F(RecordID, ULong)                       /* ULONG */                                                        \
    F(InvoiceID, Long)                       /* LONG */                                                         \
    F(PaymentDate, Date)                     /* DATE */                                                         \
    F(JournalNo, Long)                       /* LONG */                                                         \
    F(PaymentType, Byte)                     /* BYTE; 0 check, 3 credit card */                                 \
    F(CheckNumber, Str<15>)                  /* STRING(15) */                                                   \
    F(AmountPaid, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(GLTransID, Long)                       /* LONG; the ledger row of the payment */
#define APINVPMT_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique, "RecordID")                                                                          \
    K(KEYCHECKNUMBER, Duplicates | NoCase, "CheckNumber")
TESPR_RECORD(APINVPMT, APIP);
}
