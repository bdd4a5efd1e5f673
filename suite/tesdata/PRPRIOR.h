#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One employee's federal figures for one earnings year: hours, gross, tax, Social Security and Medicare with
// their wages, railroad Tier II, earned-income credit, time off and the W-2 amounts. Nearly every figure is a
// pair: the calculated figure, then the user figure that reports read.
// A group: quarters and year, each calculated then user.
#define PRPRIOR_GROUP(F, S)                                                                                     \
    F(Q1##S, Dec<15, 2>) F(Q1##S##User, Dec<15, 2>) F(Q2##S, Dec<15, 2>) F(Q2##S##User, Dec<15, 2>)             \
    F(Q3##S, Dec<15, 2>) F(Q3##S##User, Dec<15, 2>) F(Q4##S, Dec<15, 2>) F(Q4##S##User, Dec<15, 2>)             \
    F(YTD##S, Dec<15, 2>) F(YTD##S##User, Dec<15, 2>)
#define PRPRIOR_PAIR(F, X) F(X, Dec<15, 2>) F(X##User, Dec<15, 2>)
#define PRPRIOR_FIELDS(F)                                                                                       \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(EarningsYear, UShort)                  /* USHORT */                                                       \
    PRPRIOR_GROUP(F, RegHours)                                                                                  \
    PRPRIOR_GROUP(F, OvertimeHours)                                                                             \
    PRPRIOR_GROUP(F, PremiumHours)                                                                              \
    PRPRIOR_GROUP(F, FedGross)                                                                                  \
    PRPRIOR_GROUP(F, OtherPay)                                                                                  \
    PRPRIOR_GROUP(F, FedTax)                                                                                    \
    PRPRIOR_GROUP(F, SocialSecurity)                                                                            \
    PRPRIOR_GROUP(F, Medicare)                                                                                  \
    F(filler84, Str<80>)                     /* ten fields, 80 bytes; unnamed, kept as found */                 \
    PRPRIOR_PAIR(F, YTDNonFUTA)                                                                                 \
    PRPRIOR_PAIR(F, YTDNonSS)                                                                                   \
    PRPRIOR_PAIR(F, YTDNonMC)                                                                                   \
    PRPRIOR_PAIR(F, YTDVacHours)                                                                                \
    PRPRIOR_PAIR(F, YTDVacDollars)                                                                              \
    F(filler104, Str<16>)                    /* two fields, 16 bytes; unnamed, kept as found */                 \
    PRPRIOR_PAIR(F, YTDSickHours)                                                                               \
    PRPRIOR_PAIR(F, YTDSickDollars)                                                                             \
    F(filler110, Str<16>)                    /* two fields, 16 bytes; unnamed, kept as found */                 \
    PRPRIOR_PAIR(F, YTDPenHours)                                                                                \
    PRPRIOR_PAIR(F, YTDPenDollars)                                                                              \
    F(filler116, Str<16>)                    /* two fields, 16 bytes; unnamed, kept as found */                 \
    PRPRIOR_GROUP(F, EIC)                                                                                       \
    F(W27, Dec<15, 2>)                       /* DECIMAL(15,2); W-2 amounts after their boxes */                 \
    F(W28, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(W29, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
    F(W210, Dec<15, 2>)                      /* DECIMAL(15,2) */                                                \
    F(W211, Dec<15, 2>)                      /* DECIMAL(15,2) */                                                \
    F(W212, Dec<15, 2>)                      /* DECIMAL(15,2) */                                                \
    F(W212aCode, Str<2>)                     /* STRING(2) */                                                    \
    F(W212AAMOUNT, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(W212bCode, Str<2>)                     /* STRING(2) */                                                    \
    F(W212BAMOUNT, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(W212cCode, Str<2>)                     /* STRING(2) */                                                    \
    F(W212CAMOUNT, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(W212dCode, Str<2>)                     /* STRING(2) */                                                    \
    F(W212DAMOUNT, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(W213aDesc, Str<1>)                     /* STRING(1) */                                                    \
    F(W213aAmount, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(W213bDesc, Str<1>)                     /* STRING(1) */                                                    \
    F(W213bAmount, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(W213cDesc, Str<1>)                     /* STRING(1) */                                                    \
    F(W213cAmount, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(W214Desc, Str<20>)                     /* STRING(20) */                                                   \
    F(W214Amount, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(W214bDesc, Str<20>)                    /* STRING(20) */                                                   \
    F(W214BAMOUNT, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(W214cDesc, Str<20>)                    /* STRING(20) */                                                   \
    F(W214CAMOUNT, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(W214dDesc, Str<20>)                    /* STRING(20) */                                                   \
    F(W214DAMOUNT, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(W213a, Byte)                           /* BYTE; check marks, non-zero = marked */                         \
    F(W213b, Byte)                           /* BYTE */                                                         \
    F(W213c, Byte)                           /* BYTE */                                                         \
    F(W215d, Byte)                           /* BYTE */                                                         \
    F(W215e, Byte)                           /* BYTE */                                                         \
    F(W215f, Byte)                           /* BYTE */                                                         \
    F(W215g, Byte)                           /* BYTE */                                                         \
    PRPRIOR_GROUP(F, Tier2Emple)                                                                                \
    PRPRIOR_GROUP(F, Tier2Emplr)                                                                                \
    PRPRIOR_GROUP(F, Tips)                                                                                      \
    PRPRIOR_GROUP(F, SSTips)                                                                                    \
    F(YTDSocialSecurityAtSave, Dec<15, 2>)   /* DECIMAL(15,2) */                                                \
    F(YTDFUTATax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    PRPRIOR_GROUP(F, SSWAGE)                                                                                    \
    PRPRIOR_GROUP(F, MCWAGE)                                                                                    \
    F(filler225, Str<96>)                    /* 96 bytes to the end; unnamed, kept as found */
#define PRPRIOR_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID") /* carries the row numbering */                               \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID")                                                                  \
    K(KEYEMPLOYEEYEAR, Unique, "EmployeeID", "EarningsYear")
TESPR_RECORD(PRPRIOR, PRP);
}
