/*
 * Describes a payroll record as two macro lists, one of fields and one of keys, which the record
 * declaration at the end turns into the PRPRIOR type. Each F entry gives a name and a storage
 * type, and the order of entries is the order of the record, so a field inserted or moved shifts
 * those behind it and breaks the pairing by position. Quarterly groups run Q1 to Q4, then YTD,
 * each figure followed by its User twin. The W2 fields, YTDSocialSecurityAtSave and YTDFUTATax are
 * single values without a twin. Notes inside the lists must be block comments, because a line
 * comment would swallow the continued lines after it.
 */
#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One employee's federal figures for one earnings year, nearly all as figure pairs: the calculated figure the
// posting keeps, then the user figure (8 bytes after it) that reports, forms and exports read.
// Fields 84-93 are the Additional Medicare tax withheld by quarter and year.
#define PRPRIOR_FIELDS(F)                                                                                       \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(EarningsYear, UShort)                  /* USHORT */                                                       \
    F(Q1RegHours, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q1RegHoursUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q2RegHours, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q2RegHoursUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q3RegHours, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q3RegHoursUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q4RegHours, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q4RegHoursUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDRegHours, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(YTDRegHoursUser, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q1OvertimeHours, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q1OvertimeHoursUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q2OvertimeHours, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q2OvertimeHoursUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q3OvertimeHours, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q3OvertimeHoursUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q4OvertimeHours, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q4OvertimeHoursUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(YTDOvertimeHours, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(YTDOvertimeHoursUser, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q1PremiumHours, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q1PremiumHoursUser, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(Q2PremiumHours, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q2PremiumHoursUser, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(Q3PremiumHours, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q3PremiumHoursUser, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(Q4PremiumHours, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q4PremiumHoursUser, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(YTDPremiumHours, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(YTDPremiumHoursUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q1FedGross, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q1FedGrossUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q2FedGross, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q2FedGrossUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q3FedGross, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q3FedGrossUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q4FedGross, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q4FedGrossUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDFedGross, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(YTDFedGrossUser, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q1OtherPay, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q1OtherPayUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q2OtherPay, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q2OtherPayUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q3OtherPay, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q3OtherPayUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q4OtherPay, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q4OtherPayUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDOtherPay, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(YTDOtherPayUser, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q1FedTax, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q1FedTaxUser, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2FedTax, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q2FedTaxUser, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3FedTax, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q3FedTaxUser, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4FedTax, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q4FedTaxUser, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YTDFedTax, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(YTDFedTaxUser, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(Q1SocialSecurity, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q1SocialSecurityUser, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q2SocialSecurity, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q2SocialSecurityUser, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q3SocialSecurity, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q3SocialSecurityUser, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q4SocialSecurity, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q4SocialSecurityUser, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(YTDSocialSecurity, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(YTDSocialSecurityUser, Dec<15, 2>)     /* DECIMAL(15,2) */                                                \
    F(Q1Medicare, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q1MedicareUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q2Medicare, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q2MedicareUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q3Medicare, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q3MedicareUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q4Medicare, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q4MedicareUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDMedicare, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(YTDMedicareUser, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q1AddMedicare, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(Q1AddMedicareUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(Q2AddMedicare, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(Q2AddMedicareUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(Q3AddMedicare, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(Q3AddMedicareUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(Q4AddMedicare, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(Q4AddMedicareUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(YTDAddMedicare, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDAddMedicareUser, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(YTDNonFUTA, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(YTDNonFUTAUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDNonSS, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(YTDNonSSUser, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YTDNonMC, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(YTDNonMCUser, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YTDVacHours, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(YTDVacHoursUser, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(YTDVacDollars, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDVacDollarsUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(filler104, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(filler105, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(YTDSickHours, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YTDSickHoursUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(YTDSickDollars, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDSickDollarsUser, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(filler110, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(filler111, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(YTDPenHours, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(YTDPenHoursUser, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(YTDPenDollars, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDPenDollarsUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(filler116, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(filler117, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(Q1EIC, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(Q1EICUser, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(Q2EIC, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(Q2EICUser, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(Q3EIC, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(Q3EICUser, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(Q4EIC, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(Q4EICUser, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(YTDEIC, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(YTDEICUser, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(W27, Dec<15, 2>)                       /* DECIMAL(15,2) */                                                \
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
    F(W213a, Byte)                           /* BYTE */                                                         \
    F(W213b, Byte)                           /* BYTE */                                                         \
    F(W213c, Byte)                           /* BYTE */                                                         \
    F(W215d, Byte)                           /* BYTE */                                                         \
    F(W215e, Byte)                           /* BYTE */                                                         \
    F(W215f, Byte)                           /* BYTE */                                                         \
    F(W215g, Byte)                           /* BYTE */                                                         \
    F(Q1Tier2Emple, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q1Tier2EmpleUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q2Tier2Emple, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2Tier2EmpleUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q3Tier2Emple, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3Tier2EmpleUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q4Tier2Emple, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4Tier2EmpleUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(YTDTier2Emple, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDTier2EmpleUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(Q1Tier2Emplr, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q1Tier2EmplrUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q2Tier2Emplr, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2Tier2EmplrUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q3Tier2Emplr, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3Tier2EmplrUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q4Tier2Emplr, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4Tier2EmplrUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(YTDTier2Emplr, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDTier2EmplrUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(Q1Tips, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(Q1TipsUser, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q2Tips, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(Q2TipsUser, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q3Tips, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(Q3TipsUser, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q4Tips, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(Q4TipsUser, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(YTDTips, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(YTDTipsUser, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(Q1SSTips, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q1SSTipsUser, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2SSTips, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q2SSTipsUser, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3SSTips, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q3SSTipsUser, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4SSTips, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q4SSTipsUser, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YTDSSTips, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(YTDSSTipsUser, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDSocialSecurityAtSave, Dec<15, 2>)   /* DECIMAL(15,2) */                                                \
    F(YTDFUTATax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q1SSWAGE, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q1SSWAGEUSER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2SSWAGE, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q2SSWAGEUSER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3SSWAGE, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q3SSWAGEUSER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4SSWAGE, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q4SSWAGEUSER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YTDSSWAGE, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(YTDSSWAGEUSER, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(Q1MCWAGE, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q1MCWAGEUSER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2MCWAGE, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q2MCWAGEUSER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3MCWAGE, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q3MCWAGEUSER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4MCWAGE, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(Q4MCWAGEUSER, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YTDMCWAGE, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(YTDMCWAGEUSER, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(filler225, Str<96>)                    /* 96 bytes; unnamed, kept as found */

// An employee has a row for each earnings year, so EmployeeID alone allows duplicates while
// employee and year together are unique. For example, employee 12 with rows for 2022 and 2023
// gives two equal entries in KEYEMPLOYEEID, but the distinct pairs (12, 2022) and (12, 2023) in
// KEYEMPLOYEEYEAR; a second row for (12, 2023) would break the unique key. New rows get their
// RECORDID from the automatic numbering of KEYRECORDID. Key parts are field names given as
// strings, so renaming an entry in the field list means changing the string here as well.
#define PRPRIOR_KEYS(K)                                                                                         \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID")                                                                  \
    K(KEYEMPLOYEEYEAR, Unique, "EmployeeID", "EarningsYear") /* one row per employee and year */

// Comes after both lists, whose names start with the record name given here, so the record and its
// lists have to be renamed together. PRP must also match the prefix in the schema line of
// PRPRIOR.cpp. The prefix tells apart fields that share a name across records: RECORDID exists in
// this record and also in PRPRIORD, PRPAYPAK and PRPAYITM, which use PRPD, PRPP and PRPI. Field
// names are case-sensitive in C++ and the list mixes styles, so the twin of Q1Tips is Q1TipsUser
// but that of Q1SSWAGE is Q1SSWAGEUSER, and W213a is a byte separate from W213aDesc and
// W213aAmount.
TESPR_RECORD(PRPRIOR, PRP);
}
