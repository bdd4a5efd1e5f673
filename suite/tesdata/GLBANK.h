#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The ledger's bank accounts with the check format of each; the check run reads the account it draws on.
#define GLBANK_FIELDS(F)                                                                                        \
    F(RecordID, ULong)                       /* ULONG */                                                        \
    F(filler2, Str<1>)                       /* STRING(1); unnamed, kept as found */                            \
    F(Account, Str<12>)                      /* STRING(12) */                                                   \
    F(filler4, Str<4>)                       /* STRING(4); unnamed, kept as found */                            \
    F(BankName, Str<40>)                     /* STRING(40) */                                                   \
    F(BankAddress1, Str<40>)                 /* STRING(40) */                                                   \
    F(BankAddress2, Str<40>)                 /* STRING(40) */                                                   \
    F(BankCity, Str<40>)                     /* STRING(40) */                                                   \
    F(BankState, Str<2>)                     /* STRING(2) */                                                    \
    F(BankZip, Str<10>)                      /* STRING(10) */                                                   \
    F(filler11, Str<160>)                    /* STRING(160); unnamed, kept as found */                          \
    F(BankAccountNumber, Str<20>)            /* STRING(20) */                                                   \
    F(RoutingNumber, Str<20>)                /* STRING(20) */                                                   \
    F(filler14, Str<418>)                    /* STRING(418); unnamed, kept as found */                          \
    F(CheckFormat, Str<10>)                  /* STRING(10); "Default" = the company's format */                 \
    F(CheckFormFile, Str<250>)               /* STRING(250) */
#define GLBANK_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYACCOUNT, Unique | NoCase, "Account")
TESPR_RECORD(GLBANK, GLBK);
}
