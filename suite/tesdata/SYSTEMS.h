#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The company record, one row per company data set, shared by every module: identity, payroll ledger accounts,
// posting and paycheck options, federal rates and limits, payables settings and the time-off class labels.
// The payroll fields keep their documented order. Two places are fixed because other files copy from them
// by offset: the data revision at byte 4 and the date at byte 2104. The identity, contractor and other
// modules' fields and the single byte before ADJUSTSS have no documented place: their placement is our own.
#define SYSTEMS_FIELDS(F)                                                                                       \
    F(filler1, ULong)                        /* ULONG; unnamed, kept as found */                                \
    F(Revision, Dec<5, 2>)                   /* DECIMAL(5,2); revision of the company data, at byte 4 */       \
    F(COMPANYNAME, Str<40>)                  /* STRING(40) */                                                   \
    F(ADDRESS1, Str<40>)                     /* STRING(40) */                                                   \
    F(Address2, Str<40>)                     /* STRING(40) */                                                   \
    F(CITY, Str<20>)                         /* STRING(20) */                                                   \
    F(STATE, Str<2>)                         /* STRING(2) */                                                    \
    F(ZIP, Str<10>)                          /* STRING(10) */                                                   \
    F(PHONE, Str<20>)                        /* STRING(20) */                                                   \
    F(FAX, Str<20>)                          /* STRING(20) */                                                   \
    F(SIC, Str<4>)                           /* STRING(4) */                                                    \
    F(NAICS, Str<6>)                         /* STRING(6) */                                                    \
    F(INDUSTRYDESCRIPTION, Str<30>)          /* STRING(30) */                                                   \
    F(LICENSETYPE, Str<5>)                   /* STRING(5) */                                                    \
    F(LICENSENUM, Str<56>)                   /* STRING(56) */                                                   \
    F(PWCRNUMBER, Str<10>)                   /* STRING(10) */                                                   \
    F(INSURANCENUM, Str<40>)                 /* STRING(40) */                                                   \
    F(CurrentFP, Dec<5, 0>)                  /* DECIMAL(5,0); current posting period */                         \
    F(CurrentFPLabel, Str<5>)                /* STRING(5) */                                                    \
    F(TrackChangeOrders, Byte)               /* BYTE */                                                         \
    F(DDCashAccount, Str<12>)                /* STRING(12); direct-deposit cash account */                      \
    F(MissingAccounts, Str<12>)              /* STRING(12) */                                                   \
    F(LaserPrintHeight, Byte)                /* BYTE */                                                         \
    F(CurrencyFormat, Byte)                  /* BYTE; own-currency amounts, words without " Dollars" */       \
    F(AttachmentFolder, Str<250>)            /* STRING(250); where attachment dialogs start; blank = anywhere */ \
    F(Country, Str<30>)                      /* STRING(30); blank = the United States */                        \
    F(APControl, Str<12>)                    /* STRING(12); control accounts the ledger lines warn of */        \
    F(SubcontractsPayable, Str<12>)          /* STRING(12) */                                                   \
    F(RetentionPayable, Str<12>)             /* STRING(12) */                                                   \
    F(ARControl, Str<12>)                    /* STRING(12) */                                                   \
    F(RetentionReceivable, Str<12>)          /* STRING(12) */                                                   \
    F(LaborCostsOpenJobs, Str<12>)           /* STRING(12) */                                                   \
    F(MaterialCostsOpenJobs, Str<12>)        /* STRING(12) */                                                   \
    F(SubcontractCostsOpenJobs, Str<12>)     /* STRING(12) */                                                   \
    F(EquipmentCostsOpenJobs, Str<12>)       /* STRING(12) */                                                   \
    F(GeneralCostsOpenJobs, Str<12>)         /* STRING(12) */                                                   \
    F(BurdenCostsOpenJobs, Str<12>)          /* STRING(12) */                                                   \
    F(JobIncomeOpenJobs, Str<12>)            /* STRING(12) */                                                   \
    F(CurrentEarnings, Str<12>)              /* STRING(12); refused on ledger lines outright */                 \
    F(PaycheckJournal, ULong)                /* ULONG; ledger journal of the last paycheck posting */           \
    F(FedTaxID, Str<12>)                     /* STRING(12) */                                                   \
    F(FederalTax, Str<12>)                   /* STRING(12) */                                                   \
    F(CREATEAPINVOICE, Byte)                 /* BYTE */                                                         \
    F(FEDTAXVENDORID, ULong)                 /* ULONG */                                                        \
    F(SSVENDORID, ULong)                     /* ULONG */                                                        \
    F(MCVENDORID, ULong)                     /* ULONG */                                                        \
    F(FEDUNEMPVENDORID, ULong)               /* ULONG */                                                        \
    F(FEDTAXBATCH, UShort)                   /* USHORT */                                                       \
    F(SSBATCH, UShort)                       /* USHORT */                                                       \
    F(MCBATCH, UShort)                       /* USHORT */                                                       \
    F(FEDUNEMPBATCH, UShort)                 /* USHORT */                                                       \
    F(FEDTAXCREATENEW, Byte)                 /* BYTE */                                                         \
    F(SSCREATENEW, Byte)                     /* BYTE */                                                         \
    F(MCCREATENEW, Byte)                     /* BYTE */                                                         \
    F(FEDUNEMPCREATENEW, Byte)               /* BYTE */                                                         \
    F(EXEMPTIONAMT, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(SINGLESTDDEDUCTION, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(MARRIEDSTDDEDUCTION, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(SSDeduct, Str<12>)                     /* STRING(12) */                                                   \
    F(SSAccrual, Str<12>)                    /* STRING(12) */                                                   \
    F(SSRATE, Dec<5, 3>)                     /* DECIMAL(5,3) */                                                 \
    F(SSRATE2, Dec<5, 3>)                    /* DECIMAL(5,3) */                                                 \
    F(SSLIMIT, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(CPPBASICEXEMPTION, Dec<7, 2>)          /* DECIMAL(7,2) */                                                 \
    F(EIEMPLOYERRATE, Dec<5, 2>)             /* DECIMAL(5,2) */                                                 \
    F(CANEMPCREDIT, Dec<7, 2>)               /* DECIMAL(7,2) */                                                 \
    F(MCDeduct, Str<12>)                     /* STRING(12) */                                                   \
    F(MCAccrual, Str<12>)                    /* STRING(12) */                                                   \
    F(MCRATE, Dec<5, 3>)                     /* DECIMAL(5,3) */                                                 \
    F(MCLIMIT, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(MCADDITIONALRATE, Dec<5, 2>)           /* DECIMAL(5,2) */                                                 \
    F(MCADDITIONALTHRESHOLD, ULong)          /* ULONG */                                                        \
    F(FedUnempAcct, Str<12>)                 /* STRING(12) */                                                   \
    F(FEDUNEMPRATE, Dec<5, 3>)               /* DECIMAL(5,3) */                                                 \
    F(FEDUNEMPLIMIT, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(PRChecking, Str<12>)                   /* STRING(12) */                                                   \
    F(WagesPayable, Str<12>)                 /* STRING(12) */                                                   \
    F(OfficeAccrualsFICA, Str<12>)           /* STRING(12) */                                                   \
    F(OfficeAccrualsUnemployement, Str<12>)  /* STRING(12); spelled so */                                       \
    F(OfficeAccrualsWorkComp, Str<12>)       /* STRING(12) */                                                   \
    F(OfficeAccrualsLiability, Str<12>)      /* STRING(12) */                                                   \
    F(OfficeAccrualsMatch, Str<12>)          /* STRING(12) */                                                   \
    F(FieldAccrualsFICA, Str<14>)            /* STRING(14) */                                                   \
    F(FieldAccrualsUnemployment, Str<14>)    /* STRING(14) */                                                   \
    F(FieldAccrualsWorkComp, Str<14>)        /* STRING(14) */                                                   \
    F(FieldAccrualsLiability, Str<14>)       /* STRING(14) */                                                   \
    F(EquipmentAccrualsFICA, Str<12>)        /* STRING(12) */                                                   \
    F(EquipmentAccrualsUnemployment, Str<12>) /* STRING(12) */                                                  \
    F(EquipmentAccrualsWorkComp, Str<12>)    /* STRING(12) */                                                   \
    F(EquipmentAccrualsLiability, Str<12>)   /* STRING(12) */                                                   \
    F(EquipmentAccrualsMatch, Str<12>)       /* STRING(12) */                                                   \
    F(UnionAccruals, Str<14>)                /* STRING(14) */                                                   \
    F(FieldAccrualsMatch, Str<12>)           /* STRING(12) */                                                   \
    F(UnionAccrualsNonJob, Str<12>)          /* STRING(12) */                                                   \
    F(PremiumEarnings, Str<14>)              /* STRING(14) */                                                   \
    F(VacationPay, Str<12>)                  /* STRING(12) */                                                   \
    F(VacationPay2, Str<12>)                 /* STRING(12) */                                                   \
    F(SickPay, Str<12>)                      /* STRING(12) */                                                   \
    F(SickPay2, Str<12>)                     /* STRING(12) */                                                   \
    F(PensionPay, Str<12>)                   /* STRING(12) */                                                   \
    F(PensionPay2, Str<12>)                  /* STRING(12) */                                                   \
    F(VacationPayCostCode, Str<14>)          /* STRING(14) */                                                   \
    F(SickPayCostCode, Str<14>)              /* STRING(14) */                                                   \
    F(PensionPayCostCode, Str<14>)           /* STRING(14) */                                                   \
    F(OVERTIMESPREAD, Byte)                  /* BYTE */                                                         \
    F(REGULARHOURLIMIT, Dec<3, 0>)           /* DECIMAL(3,0) */                                                 \
    F(PRPRINTJCSUMMARY, Byte)                /* BYTE */                                                         \
    F(PRCheckFormat, Str<10>)                /* STRING(10) */                                                   \
    F(DEFAULTSTATE, Str<2>)                  /* STRING(2) */                                                    \
    F(SSONCHECK, Byte)                       /* BYTE */                                                         \
    F(PRPRINTCHECKNUMBER, Byte)              /* BYTE */                                                         \
    F(ROUNDFEDERALTAX, Byte)                 /* BYTE */                                                         \
    F(BREAKOUTBURDEN, Byte)                  /* BYTE */                                                         \
    F(PAYRATEDEFAULT, Byte)                  /* BYTE */                                                         \
    F(TRACKPREMIUM, Byte)                    /* BYTE */                                                         \
    F(POSTINSUMMARY, Byte)                   /* BYTE */                                                         \
    F(PRCheckCopies, Byte)                   /* BYTE; units digit check copies, tens digit voucher copies */    \
    F(PRCHECKCOLLATE, Byte)                  /* BYTE */                                                         \
    F(PRPostingDetail, Byte)                 /* BYTE */                                                         \
    F(PRCheckFilename, Str<250>)             /* STRING(250) */                                                  \
    F(TRANSFERPRFUNDS, Byte)                 /* BYTE */                                                         \
    F(PRFundSource, Str<12>)                 /* STRING(12) */                                                   \
    F(PRVACATIONONSTUB, Byte)                /* BYTE */                                                         \
    F(PRSICKPAYONSTUB, Byte)                 /* BYTE */                                                         \
    F(PRFORCECERTIFIEDDEFAULTS, Byte)        /* BYTE */                                                         \
    F(filler108, Byte)                       /* BYTE; unnamed, kept as found; tested by the state forms on OK */ \
    F(ADJUSTSS, Byte)                        /* BYTE */                                                         \
    F(SickTitle, Str<20>)                    /* STRING(20) */                                                   \
    F(VacationTitle, Str<20>)                /* STRING(20) */                                                   \
    F(PensionTitle, Str<20>)                 /* STRING(20) */                                                   \
    F(PAYROLLTYPE, Byte)                     /* BYTE */                                                         \
    F(T2EMPLELIMIT, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(T2EMPLRLIMIT, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(T2EMPLERATE, Dec<5, 3>)                /* DECIMAL(5,3) */                                                 \
    F(T2EMPLRRATE, Dec<5, 3>)                /* DECIMAL(5,3) */                                                 \
    F(T2Deduct, Str<12>)                     /* STRING(12) */                                                   \
    F(T2Accrual, Str<12>)                    /* STRING(12) */                                                   \
    F(NONRESIDENTALIENAMOUNT, Dec<9, 2>)     /* DECIMAL(9,2) */                                                 \
    F(WARNUNPAIDCOMMISSION, Byte)            /* BYTE */                                                         \
    F(LOGEMPLOYEECHANGES, Byte)              /* BYTE */                                                         \
    F(SHOWZEROVACATIONONSTUB, Byte)          /* BYTE */                                                         \
    F(SHOWZEROSICKPAYONSTUB, Byte)           /* BYTE */                                                         \
    F(LogRatesAsChanges, Byte)               /* BYTE */                                                         \
    F(filler145, Str<311>)                   /* STRING(311); other modules' settings, kept as found */          \
    F(SystemsDate, Date)                     /* DATE; at byte 2104, copied into the posting log */

#define SYSTEMS_KEYS(K)                                                                                         \
    K(KEYCOMPANYNAME, Duplicates | NoCase, "COMPANYNAME")

TESPR_RECORD(SYSTEMS, SYS);
}
