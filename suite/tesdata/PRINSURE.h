#pragma once
#include "platform/data/Records.h"
namespace tespr {
// Health-coverage providers named on Form 1095-B, and in row 1 the employer's own transmittal figures of
// Forms 1094-B and 1094-C (contact, designated government entity, member counts, monthly indicators).
#define PRINSURE_FIELDS(F)                                                                                      \
    F(RecordID, ULong)                       /* ULONG; 1 = the base company record */                           \
    F(POLICYORIGIN, Str<1>)                  /* STRING(1); kept as found */                                     \
    F(ProviderName, Str<50>)                 /* STRING(50) */                                                   \
    F(ProviderEIN, Str<10>)                  /* STRING(10) */                                                   \
    F(ProviderPhone, Str<14>)                /* STRING(14) */                                                   \
    F(ProviderAddress, Str<60>)              /* STRING(60) */                                                   \
    F(ProviderCity, Str<30>)                 /* STRING(30) */                                                   \
    F(ProviderState, Str<2>)                 /* STRING(2) */                                                    \
    F(ProviderZip, Str<10>)                  /* STRING(10) */                                                   \
    F(ProviderCountry, Str<30>)              /* STRING(30) */                                                   \
    F(DGEName, Str<50>)                      /* STRING(50) */                                                   \
    F(DGEEIN, Str<10>)                       /* STRING(10) */                                                   \
    F(DGEAddress, Str<60>)                   /* STRING(60) */                                                   \
    F(DGECity, Str<30>)                      /* STRING(30) */                                                   \
    F(DGEState, Str<2>)                      /* STRING(2) */                                                    \
    F(DGECountry, Str<20>)                   /* STRING(20) */                                                   \
    F(DGEZip, Str<10>)                       /* STRING(10) */                                                   \
    F(DGEContact, Str<30>)                   /* STRING(30) */                                                   \
    F(DGEPhone, Str<14>)                     /* STRING(14) */                                                   \
    F(filler20, Str<30>)                     /* STRING(30); unnamed, kept as found */                           \
    F(InsuranceContact, Str<30>)             /* STRING(30) */                                                   \
    F(AUTHORITATIVETRANSMITTAL, Byte)        /* BYTE */                                                         \
    F(TOTALALEFORMS, UShort)                 /* USHORT */                                                       \
    F(AGGREGATEDGROUP, Byte)                 /* BYTE; 1 yes */                                                  \
    F(CERTIFICATIONOFELIGIBILITYA, Byte)     /* BYTE */                                                         \
    F(CERTIFICATIONOFELIGIBILITYB, Byte)     /* BYTE */                                                         \
    F(CERTIFICATIONOFELIGIBILITYC, Byte)     /* BYTE */                                                         \
    F(CERTIFICATIONOFELIGIBILITYD, Byte)     /* BYTE */                                                         \
    F(MinimumOfferIndicator, Str<13>)        /* STRING(13); January..December, then all 12 months */            \
    F(EMPLOYEECOUNTJAN, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTFEB, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTMAR, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTAPR, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTMAY, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTJUN, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTJUL, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTAUG, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTSEP, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTOCT, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTNOV, UShort)              /* USHORT */                                                       \
    F(EMPLOYEECOUNTDEC, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTALL, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTJAN, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTFEB, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTMAR, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTAPR, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTMAY, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTJUN, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTJUL, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTAUG, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTSEP, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTOCT, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTNOV, UShort)              /* USHORT */                                                       \
    F(FULLTIMECOUNTDEC, UShort)              /* USHORT */                                                       \
    F(AggregatedGroupIndicator, Str<13>)     /* STRING(13); as MinimumOfferIndicator */                         \
    F(TransitionReliefIndicator, Str<13>)    /* STRING(13); one free character per month, then all year */

#define PRINSURE_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")

TESPR_RECORD(PRINSURE, PRIN);
}
