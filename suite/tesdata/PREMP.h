#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The employee master, one row per employee, shared with the suite's other libraries: identity, withholding,
// contact, defaults and pay, period accumulators, time-off accruals, annual totals and health coverage.
#define PREMP_FIELDS(F)                                                                                         \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(ExternalID, Str<20>)                   /* STRING(20) */                                                   \
    F(FirstName, Str<20>)                    /* STRING(20) */                                                   \
    F(LastName, Str<20>)                     /* STRING(20) */                                                   \
    F(Middle, Str<20>)                       /* STRING(20) */                                                   \
    F(Suffix, Str<8>)                        /* STRING(8) */                                                    \
    F(PreferredName, Str<20>)                /* STRING(20) */                                                   \
    F(FullName, Str<50>)                     /* STRING(50) */                                                   \
    F(Status, Byte)                          /* BYTE */                                                         \
    F(SSN, Long)                             /* LONG */                                                         \
    F(MaritalStatus, Byte)                   /* BYTE */                                                         \
    F(TaxTable, UShort)                      /* USHORT */                                                       \
    F(W4Year, Dec<5, 0>)                     /* DECIMAL(5,0) */                                                 \
    F(filler14, Str<1>)                      /* STRING(1); unnamed, kept as found */                            \
    F(FedExempt, Dec<3, 0>)                  /* DECIMAL(3,0) */                                                 \
    F(FEDEXEMPTAMOUNT, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(FEDOTHERINCOME, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(FEDTOTALDEDUCTIONS, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(W4STEP2CHECKBOX, Byte)                 /* BYTE */                                                         \
    F(StateExempt, Dec<3, 0>)                /* DECIMAL(3,0) */                                                 \
    F(AdditionalFederal, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(AdditionalFederalType, Byte)           /* BYTE */                                                         \
    F(AdditionalState, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Phone, Str<20>)                        /* STRING(20) */                                                   \
    F(Phone2, Str<20>)                       /* STRING(20) */                                                   \
    F(Email, Str<60>)                        /* STRING(60) */                                                   \
    F(Email2, Str<60>)                       /* STRING(60) */                                                   \
    F(DefaultUnion, UShort)                  /* USHORT */                                                       \
    F(Address1, Str<50>)                     /* STRING(50) */                                                   \
    F(Address2, Str<50>)                     /* STRING(50) */                                                   \
    F(City, Str<30>)                         /* STRING(30) */                                                   \
    F(State, Str<2>)                         /* STRING(2) */                                                    \
    F(Zip, Str<10>)                          /* STRING(10) */                                                   \
    F(Province, Str<30>)                     /* STRING(30) */                                                   \
    F(Country, Str<30>)                      /* STRING(30) */                                                   \
    F(DefaultLocality1, Str<5>)              /* STRING(5) */                                                    \
    F(NoLocalOverride, Byte)                 /* BYTE */                                                         \
    F(DefaultLocality2, Str<5>)              /* STRING(5) */                                                    \
    F(FICA, Byte)                            /* BYTE */                                                         \
    F(WComp, Str<8>)                         /* STRING(8) */                                                    \
    F(Liability, Str<8>)                     /* STRING(8) */                                                    \
    F(Certified, Str<8>)                     /* STRING(8) */                                                    \
    F(LBState, Str<2>)                       /* STRING(2) */                                                    \
    F(PaymentFlag, Byte)                     /* BYTE */                                                         \
    F(PendingPayFlag, Byte)                  /* BYTE */                                                         \
    F(TaxState, Str<2>)                      /* STRING(2) */                                                    \
    F(WCompState, Str<2>)                    /* STRING(2) */                                                    \
    F(UnempState, Str<2>)                    /* STRING(2) */                                                    \
    F(DriverLicense, Str<20>)                /* STRING(20) */                                                   \
    F(BirthDate, Date)                       /* DATE */                                                         \
    F(HireDate, Date)                        /* DATE */                                                         \
    F(TerminationDate, Date)                 /* DATE */                                                         \
    F(TerminationReason, Str<200>)           /* STRING(200) */                                                  \
    F(filler54, Str<408>)                    /* STRING(408); unnamed, kept as found */                          \
    F(ReHireDate, Date)                      /* DATE */                                                         \
    F(filler56, Str<4>)                      /* STRING(4); unnamed, kept as found */                            \
    F(Classification, Str<15>)               /* STRING(15) */                                                   \
    F(Superintendent, Byte)                  /* BYTE */                                                         \
    F(ProjectManager, Byte)                  /* BYTE */                                                         \
    F(Password, Str<10>)                     /* STRING(10) */                                                   \
    F(PayPeriods, Dec<3, 0>)                 /* DECIMAL(3,0) */                                                 \
    F(PayType, Str<10>)                      /* STRING(10) */                                                   \
    F(Commission, Byte)                      /* BYTE */                                                         \
    F(RegularRate, Real)                     /* REAL */                                                         \
    F(OvertimeRate, Real)                    /* REAL */                                                         \
    F(PremiumRate, Real)                     /* REAL */                                                         \
    F(RATE4, Real)                           /* REAL */                                                         \
    F(filler68, Str<40>)                     /* STRING(40); unnamed, kept as found */                           \
    F(YearlySalary, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(HoursPerPayPeriod, Dec<5, 2>)          /* DECIMAL(5,2) */                                                 \
    F(PieceworkRate, Real)                   /* REAL */                                                         \
    F(PieceworkUnit, Str<10>)                /* STRING(10) */                                                   \
    F(CommissionRate, Real)                  /* REAL */                                                         \
    F(Sex, Str<6>)                           /* STRING(6) */                                                    \
    F(EthnicCode, Str<16>)                   /* STRING(16) */                                                   \
    F(MiscAccrual, Byte)                     /* BYTE */                                                         \
    F(EmergencyCont, Str<30>)                /* STRING(30) */                                                   \
    F(EmergencyContRelationship, Str<20>)    /* STRING(20) */                                                   \
    F(EmergencyContPhone, Str<20>)           /* STRING(20) */                                                   \
    F(EmergencyContMobile, Str<20>)          /* STRING(20) */                                                   \
    F(PostingsThisMonth, Byte)               /* BYTE; shown as "DO NOT withhold Social Security" */             \
    F(LastFPPosted, UShort)                  /* USHORT */                                                       \
    F(FPLastPaycheckPosted, UShort)          /* USHORT */                                                       \
    F(DirectDepAccountType, Str<1>)          /* STRING(1) */                                                    \
    F(DirectDeposit, Byte)                   /* BYTE */                                                         \
    F(DirectDepAccountNumber, Str<20>)       /* STRING(20) */                                                   \
    F(DirectDepABARouting, Str<15>)          /* STRING(15) */                                                   \
    F(DirectDepositFullAmt, Byte)            /* BYTE */                                                         \
    F(DefaultAccount, Str<12>)               /* STRING(12) */                                                   \
    F(DefaultJob, Str<10>)                   /* STRING(10) */                                                   \
    F(DefaultCostCode, Str<14>)              /* STRING(14) */                                                   \
    F(WCExempt, Byte)                        /* BYTE */                                                         \
    F(Executive, Byte)                       /* BYTE */                                                         \
    F(filler94, Str<4>)                      /* STRING(4); unnamed, kept as found */                            \
    F(UD1, Str<40>)                          /* STRING(40) */                                                   \
    F(UD2, Str<40>)                          /* STRING(40) */                                                   \
    F(UD3, Str<40>)                          /* STRING(40) */                                                   \
    F(UD4, Str<40>)                          /* STRING(40) */                                                   \
    F(UD5, Str<40>)                          /* STRING(40) */                                                   \
    F(UD6, Str<40>)                          /* STRING(40) */                                                   \
    F(UD7, Str<40>)                          /* STRING(40) */                                                   \
    F(UD8, Str<40>)                          /* STRING(40) */                                                   \
    F(UD9, Str<40>)                          /* STRING(40) */                                                   \
    F(UD10, Str<40>)                         /* STRING(40) */                                                   \
    F(UD11, Str<40>)                         /* STRING(40) */                                                   \
    F(UD12, Str<40>)                         /* STRING(40) */                                                   \
    F(UD13, Str<40>)                         /* STRING(40) */                                                   \
    F(UD14, Str<40>)                         /* STRING(40) */                                                   \
    F(UD15, Str<40>)                         /* STRING(40) */                                                   \
    F(WTDRegHours, Real)                     /* REAL */                                                         \
    F(MTDRegHours, Dec<11, 2>)               /* DECIMAL(11,2) */                                                \
    F(IYTDRegHours, Dec<11, 2>)              /* DECIMAL(11,2) */                                                \
    F(WTDOvertimeHours, Real)                /* REAL */                                                         \
    F(MTDOvertimeHours, Dec<11, 2>)          /* DECIMAL(11,2) */                                                \
    F(IYTDOvertimeHours, Dec<11, 2>)         /* DECIMAL(11,2) */                                                \
    F(WTDPremiumHours, Real)                 /* REAL */                                                         \
    F(MTDPremiumHours, Dec<11, 2>)           /* DECIMAL(11,2) */                                                \
    F(IYTDPremiumHours, Dec<11, 2>)          /* DECIMAL(11,2) */                                                \
    F(WTDFedGross, Real)                     /* REAL */                                                         \
    F(MTDFedGross, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(dYTDFedGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(WTDOtherPay, Real)                     /* REAL */                                                         \
    F(MTDOtherPay, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(WTDFedTax, Real)                       /* REAL */                                                         \
    F(MTDFedTax, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(IYTDFedTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(WTDSocialSecurity, Real)               /* REAL */                                                         \
    F(MTDSocialSecurity, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(YTDSocialSecurity, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(IYTDSocialSecurity, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(WTDMedicare, Real)                     /* REAL */                                                         \
    F(MTDMedicare, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(IYTDMedicare, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(WTDFedNonTaxableDed, Real)             /* REAL */                                                         \
    F(IYTDFedNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(WTDStNonTaxableDed, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(WTDLocNonTaxableDed, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(IYTDStNonTaxableDed, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(IYTDLocNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(IYTDNonWC, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(IYTDNonLiab, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(IYTDNonSDI, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(WTDNonSSDed, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(WTDNonMCDed, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(WTDNonFUTA, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(YTDNonFUTA, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(IYTDNonFUTA, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(WTDNonSUTA, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(IYTDNonSUTA, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(WTDLocalTaxes, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(WTDNonWC, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(WTDNonLiab, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(WTDNonSDI, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(YTDNonSS, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(IYTDNonSS, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(YTDNonMC, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(IYTDNonMC, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(VacTracking, Byte)                     /* BYTE */                                                         \
    F(VacType, Str<1>)                       /* STRING(1) */                                                    \
    F(VacEarned, Real)                       /* REAL */                                                         \
    F(VACDATE, Date)                         /* DATE */                                                         \
    F(VacFrequency, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(VacInterval, Str<10>)                  /* STRING(10) */                                                   \
    F(VacRate, Real)                         /* REAL */                                                         \
    F(VACRESET, Byte)                        /* BYTE */                                                         \
    F(VACLIMIT, Dec<15, 4>)                  /* DECIMAL(15,4) */                                                \
    F(VacAnnualMax, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(VacMinimum, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(VacCalcOnVacHours, Byte)               /* BYTE */                                                         \
    F(VacHoursAccrued, Real)                 /* REAL */                                                         \
    F(VacCarryOver, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(VacMaxCarryOver, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(VacLimitType, Byte)                    /* BYTE */                                                         \
    F(WTDVacHours, Dec<7, 2>)                /* DECIMAL(7,2) */                                                 \
    F(WTDVacDollars, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(MTDVacHours, Dec<9, 2>)                /* DECIMAL(9,2) */                                                 \
    F(MTDVacDollars, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDVacHours, Dec<9, 2>)                /* DECIMAL(9,2) */                                                 \
    F(YTDVacDollars, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(SickTracking, Byte)                    /* BYTE */                                                         \
    F(SickType, Str<1>)                      /* STRING(1) */                                                    \
    F(SickEarned, Real)                      /* REAL */                                                         \
    F(SICKDATE, Date)                        /* DATE */                                                         \
    F(SickFrequency, Dec<7, 2>)              /* DECIMAL(7,2) */                                                 \
    F(SickInterval, Str<10>)                 /* STRING(10) */                                                   \
    F(SickRate, Real)                        /* REAL */                                                         \
    F(SICKRESET, Byte)                       /* BYTE */                                                         \
    F(SICKLIMIT, Dec<15, 4>)                 /* DECIMAL(15,4) */                                                \
    F(SickAnnualMax, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(SickMinimum, Dec<7, 2>)                /* DECIMAL(7,2) */                                                 \
    F(SickCalcOnSickHours, Byte)             /* BYTE */                                                         \
    F(SickHoursAccrued, Real)                /* REAL */                                                         \
    F(SickCarryOver, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(SickMaxCarryOver, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(SickLimitType, Byte)                   /* BYTE */                                                         \
    F(WTDSickHours, Dec<7, 2>)               /* DECIMAL(7,2) */                                                 \
    F(WTDSickDollars, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(MTDSickHours, Dec<9, 2>)               /* DECIMAL(9,2) */                                                 \
    F(MTDSickDollars, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDSickHours, Dec<9, 2>)               /* DECIMAL(9,2) */                                                 \
    F(YTDSickDollars, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(PenTracking, Byte)                     /* BYTE */                                                         \
    F(PenType, Str<1>)                       /* STRING(1) */                                                    \
    F(PenEarned, Real)                       /* REAL */                                                         \
    F(PENDATE, Date)                         /* DATE */                                                         \
    F(PenFrequency, Dec<7, 2>)               /* DECIMAL(7,2) */                                                 \
    F(PenInterval, Str<10>)                  /* STRING(10) */                                                   \
    F(PenRate, Real)                         /* REAL */                                                         \
    F(PENRESET, Byte)                        /* BYTE */                                                         \
    F(PENLIMIT, Dec<15, 4>)                  /* DECIMAL(15,4) */                                                \
    F(PenAnnualMax, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(PenMinimum, Dec<7, 2>)                 /* DECIMAL(7,2) */                                                 \
    F(PenCalcOnPenHours, Byte)               /* BYTE */                                                         \
    F(PenHoursAccrued, Real)                 /* REAL */                                                         \
    F(PenCarryOver, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(PenMaxCarryOver, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(PenLimitType, Byte)                    /* BYTE */                                                         \
    F(WTDPenHours, Dec<7, 2>)                /* DECIMAL(7,2) */                                                 \
    F(WTDPenDollars, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(MTDPenHours, Dec<9, 2>)                /* DECIMAL(9,2) */                                                 \
    F(MTDPenDollars, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDPenHours, Dec<9, 2>)                /* DECIMAL(9,2) */                                                 \
    F(YTDPenDollars, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDSUTA, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(dYTDSUTA, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(YTDFUTA, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(dYTDFUTA, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(YTDWC, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(dYTDWC, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(YTDLiab, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(dYTDLiab, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(filler232, Str<8>)                     /* STRING(8); unnamed, kept as found */                            \
    F(FilingStatus, Byte)                    /* BYTE */                                                         \
    F(filler234, Str<1>)                     /* STRING(1); unnamed, kept as found */                            \
    F(MAILINGLABEL, Byte)                    /* BYTE */                                                         \
    F(Shift, Str<5>)                         /* STRING(5) */                                                    \
    F(LASTDATEWORKED, Date)                  /* DATE */                                                         \
    F(filler238, Str<48>)                    /* STRING(48); unnamed, kept as found */                           \
    F(CHARGERATE, Dec<9, 2>)                 /* DECIMAL(9,2) */                                                 \
    F(CHARGERATE2, Dec<9, 2>)                /* DECIMAL(9,2) */                                                 \
    F(CHARGERATE3, Dec<9, 2>)                /* DECIMAL(9,2) */                                                 \
    F(NONRESIDENTALIEN, Byte)                /* BYTE */                                                         \
    F(filler243, Str<26>)                    /* STRING(26); unnamed, kept as found */                           \
    F(VETERAN, Byte)                         /* BYTE */                                                         \
    F(DISABLED, Byte)                        /* BYTE */                                                         \
    F(SSONCHECK, Byte)                       /* BYTE */                                                         \
    F(PaycheckMessage, Str<50>)              /* STRING(50) */                                                   \
    F(W213a, Byte)                           /* BYTE */                                                         \
    F(W213b, Byte)                           /* BYTE */                                                         \
    F(W213c, Byte)                           /* BYTE */                                                         \
    F(VoucherPassword, Str<20>)              /* STRING(20) */                                                   \
    F(DEFAULTPAYPAK, ULong)                  /* ULONG */                                                        \
    F(filler253, Str<8>)                     /* STRING(8); unnamed, kept as found */                            \
    F(SELFINSUREDCOVERAGE, Byte)             /* BYTE */                                                         \
    F(CoverageSeries1, Str<30>)              /* STRING(30) */                                                   \
    F(CoverageSeries2, Str<30>)              /* STRING(30) */                                                   \
    F(LOWPREMIUMALL, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMJAN, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMFEB, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMMAR, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMAPR, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMMAY, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMJUN, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMJUL, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMAUG, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMSEP, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMOCT, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMNOV, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(LOWPREMIUMDEC, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(HealthCoverage, Str<13>)               /* STRING(13) */                                                   \
    F(InsuranceProviderID, ULong)            /* ULONG */                                                        \
    F(POLICYORIGIN, Str<1>)                  /* STRING(1) */                                                    \
    F(SHOPIDENTIFIER, Str<30>)               /* STRING(30) */                                                   \
    F(EXPIRATIONWARNINGS, Byte)              /* BYTE */                                                         \
    F(BillingCraftCode, Str<5>)              /* STRING(5) */                                                    \
    F(filler276, Str<14>)                    /* STRING(14); unnamed, kept as found */                           \
    F(ATTACHMENTS, Byte)                     /* BYTE */                                                         \
    F(EEOCategory, Dec<3, 1>)                /* DECIMAL(3,1) */

#define PREMP_KEYS(K)                                                                                           \
    K(KEYEMPLOYEEID, Unique, "EmployeeID")                                                                      \
    K(KEYEMPLOYEENAME, Duplicates | NoCase, "LastName", "FirstName", "Middle", "Suffix")                        \
    K(KEYEXTERNALID, Duplicates | NoCase, "ExternalID")

TESPR_RECORD(PREMP, PRE);

// PREMPALIAS (PRE1): a second buffer on the employee file, to read another employee while PRE holds the one
// being worked on.
using PREMPALIAS = Alias<PREMP>;

// The digits of a Social Security number the file keeps as a 32-bit number: nine, with the zeros it begins
// with (the number itself loses them).
std::string ssnDigits(long ssn);
}
