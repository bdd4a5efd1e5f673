#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One standard deduction or employer accrual by number: its calculation, limit, tax exemptions, employer match,
// W-2 codes and the payables vendors and batches it is paid through.
// Other modules keep fields in the unnamed spans; where the three single bytes sit around ACCRUAL is our choice.
#define PRDED_FIELDS(F)                                                                                         \
    F(DEDNUMBER, UShort)                     /* USHORT */                                                       \
    F(DESCRIPTION, Str<25>)                  /* STRING(25) */                                                   \
    F(ABBREVIATION, Str<6>)                  /* STRING(6) */                                                    \
    F(GLACCOUNT, Str<12>)                    /* STRING(12) */                                                   \
    F(TYPE, Str<16>)                         /* STRING(16); the method as its text, e.g. "Flat Amount" */       \
    F(LIMIT, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(LIMITBASE, Str<10>)                    /* STRING(10); "Gross" or "Deduction" */                           \
    F(EXEMPTFEDTAX, Byte)                    /* BYTE */                                                         \
    F(EXEMPTSS, Byte)                        /* BYTE */                                                         \
    F(EXEMPTMC, Byte)                        /* BYTE */                                                         \
    F(EXEMPTFEDUNEMP, Byte)                  /* BYTE */                                                         \
    F(EXEMPTSTATETAX, Byte)                  /* BYTE */                                                         \
    F(EXEMPTSTATEUNEMP, Byte)                /* BYTE */                                                         \
    F(EXEMPTWORKCOMP, Byte)                  /* BYTE */                                                         \
    F(EXEMPTLIABILITY, Byte)                 /* BYTE */                                                         \
    F(EXEMPTLOCALTAX, Byte)                  /* BYTE */                                                         \
    F(EXEMPTDISABILITY, Byte)                /* BYTE */                                                         \
    F(filler18, Str<16>)                     /* STRING(16); unnamed, kept as found */                           \
    F(CERTPRASSESSMENT, Byte)                /* BYTE */                                                         \
    F(DIRECTDEPOSIT, Byte)                   /* BYTE */                                                         \
    F(EMPLOYERMATCH, Byte)                   /* BYTE */                                                         \
    F(filler22, Str<8>)                      /* STRING(8); unnamed, kept as found */                            \
    F(MATCHLIMIT, Real)                      /* REAL */                                                         \
    F(MATCHLIMITTYPE, Byte)                  /* BYTE; bit 0 dollar amount, bit 1 year to date */                \
    F(filler25, Str<17>)                     /* STRING(17); unnamed, kept as found */                           \
    F(MATCHGLACCOUNT, Str<12>)               /* STRING(12) */                                                   \
    F(filler27, Str<24>)                     /* STRING(24); unnamed, kept as found */                           \
    F(BOX12CODE, Str<2>)                     /* STRING(2) */                                                    \
    F(REDUCELIMIT, Byte)                     /* BYTE */                                                         \
    F(SECTION125, Byte)                      /* BYTE */                                                         \
    F(MATCHPERCENT, Dec<5, 1>)               /* DECIMAL(5,1) */                                                 \
    F(VENDORID, ULong)                       /* ULONG */                                                        \
    F(APBATCHID, UShort)                     /* USHORT */                                                       \
    F(APCREATENEW, Byte)                     /* BYTE */                                                         \
    F(MATCHVENDORID, ULong)                  /* ULONG */                                                        \
    F(MATCHAPBATCHID, UShort)                /* USHORT */                                                       \
    F(MATCHAPCREATENEW, Byte)                /* BYTE */                                                         \
    F(filler38, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(ACCRUAL, Byte)                         /* BYTE */                                                         \
    F(filler40, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(filler41, Byte)                        /* BYTE; unnamed, kept as found */                                 \
    F(BOX12EMPLOYERCODE, Str<2>)             /* STRING(2) */                                                    \
    F(BOX14DESCRIPTION, Str<20>)             /* STRING(20) */                                                   \
    F(BOX14EMPLOYERDESCRIPTION, Str<20>)     /* STRING(20) */

#define PRDED_KEYS(K)                                                                                           \
    K(KEYDEDNUMBER, Unique, "DEDNUMBER")

TESPR_RECORD(PRDED, PRD);

// How a deduction is calculated, from the method text TYPE holds. The four texts the setup form stores are
// compared exactly (trailing blanks mean nothing, case does); any other text names no calculation. A text
// that begins "Percent" still shows its rate as a percentage, so such a text has a kind of its own.
enum class DeductionMethod : unsigned char {
    None,
    FlatAmount,
    AmountPerHour,
    PercentOfGross,
    PercentOfNet,
    OtherPercent,
};
DeductionMethod deductionMethod(const PRDED& d);
// Whether the rate of a deduction of this method is a percentage (and is shown as one).
constexpr bool ratesAsPercent(DeductionMethod m)
{
    return m == DeductionMethod::PercentOfGross || m == DeductionMethod::PercentOfNet ||
           m == DeductionMethod::OtherPercent;
}
}
