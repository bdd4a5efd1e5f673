#pragma once
#include "platform/data/Records.h"
#include "suite/tesdata/PREMP.h"
namespace tespr {
// One employee's settings and period figures in one state or province: withholding table, additional
// withholding, and the gross, tax, disability, compensation, unemployment and liability totals.
#define PREMPS_FIELDS(F)                                                                                        \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(StateID, Str<2>)                       /* STRING(2) */                                                    \
    F(TaxTable, UShort)                      /* USHORT */                                                       \
    F(AdditionalState, Dec<9, 2>)            /* DECIMAL(9,2) */                                                 \
    F(AdditionalStateType, Byte)             /* BYTE */                                                         \
    F(WTDStateGross, Real)                   /* REAL */                                                         \
    F(MTDStateGross, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(Q1StateGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2StateGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3StateGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4StateGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YTDStateGross, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(IYTDStateGross, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(PYStateGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(dYTDStateGross, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(WTDStateTax, Real)                     /* REAL */                                                         \
    F(MTDStateTax, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(Q1StateTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q2StateTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q3StateTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q4StateTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(YTDStateTax, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(IYTDStateTax, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(PYStateTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(WTDStateOtherPay, Real)                /* REAL */                                                         \
    F(MTDStateOtherPay, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q1StateOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q2StateOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q3StateOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q4StateOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(YTDStateOtherPay, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(IYTDStateOtherPay, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(PYStateOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(WTDStateNonTaxableDed, Real)           /* REAL */                                                         \
    F(MTDStateNonTaxableDed, Dec<15, 2>)     /* DECIMAL(15,2) */                                                \
    F(Q1StateNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q2StateNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q3StateNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q4StateNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(YTDStateNonTaxableDed, Dec<15, 2>)     /* DECIMAL(15,2) */                                                \
    F(IYTDStateNonTaxableDed, Dec<15, 2>)    /* DECIMAL(15,2) */                                                \
    F(PYStateNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(WTDDisability, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(MTDDisability, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(Q1Disability, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2Disability, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3Disability, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4Disability, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(YTDDisability, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(IYTDDisability, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(PYDisability, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(filler53, Str<72>)                     /* STRING(72); unnamed, kept as found; nine 8-byte amounts */      \
    F(WTDWCEmployer, Real)                   /* REAL */                                                         \
    F(WTDWCEmployee, Real)                   /* REAL */                                                         \
    F(MTDWCEmployee, Real)                   /* REAL */                                                         \
    F(Q1WCEmployee, Real)                    /* REAL */                                                         \
    F(Q2WCEmployee, Real)                    /* REAL */                                                         \
    F(Q3WCEmployee, Real)                    /* REAL */                                                         \
    F(Q4WCEmployee, Real)                    /* REAL */                                                         \
    F(YTDWCEmployee, Real)                   /* REAL */                                                         \
    F(IYTDWCEmployee, Real)                  /* REAL */                                                         \
    F(WTDAddWCEmployer, Real)                /* REAL */                                                         \
    F(WTDAddWCEmployee, Real)                /* REAL */                                                         \
    F(MTDAddWCEmployee, Real)                /* REAL */                                                         \
    F(Q1AddWCEmployee, Real)                 /* REAL */                                                         \
    F(Q2AddWCEmployee, Real)                 /* REAL */                                                         \
    F(Q3AddWCEmployee, Real)                 /* REAL */                                                         \
    F(Q4AddWCEmployee, Real)                 /* REAL */                                                         \
    F(YTDAddWCEmployee, Real)                /* REAL */                                                         \
    F(IYTDAddWCEmployee, Real)               /* REAL */                                                         \
    F(WTDUnempEmployer, Real)                /* REAL */                                                         \
    F(WTDUnempEmployee, Real)                /* REAL */                                                         \
    F(MTDUnempEmployee, Real)                /* REAL */                                                         \
    F(Q1UnempEmployee, Real)                 /* REAL */                                                         \
    F(Q2UnempEmployee, Real)                 /* REAL */                                                         \
    F(Q3UnempEmployee, Real)                 /* REAL */                                                         \
    F(Q4UnempEmployee, Real)                 /* REAL */                                                         \
    F(YTDUnempEmployee, Real)                /* REAL */                                                         \
    F(IYTDUnempEmployee, Real)               /* REAL */                                                         \
    F(WTDLiabEmployer, Real)                 /* REAL */                                                         \
    F(WTDLiabEmployee, Real)                 /* REAL */                                                         \
    F(MTDLiabEmployee, Real)                 /* REAL */                                                         \
    F(Q1LiabEmployee, Real)                  /* REAL */                                                         \
    F(Q2LiabEmployee, Real)                  /* REAL */                                                         \
    F(Q3LiabEmployee, Real)                  /* REAL */                                                         \
    F(Q4LiabEmployee, Real)                  /* REAL */                                                         \
    F(YTDLiabEmployee, Real)                 /* REAL */                                                         \
    F(IYTDLiabEmployee, Real)                /* REAL */                                                         \
    F(WTDNonWC, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(YTDNonWC, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(IYTDNonWC, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(WTDNonLB, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(YTDNonLB, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(IYTDNonLB, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(WTDNonSDI, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(WTDSDIGross, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(WTDSDIGrossRaw, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(WTDNonSUTA, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(YTDNonSUTA, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(IYTDNonSUTA, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(StTaxRaw, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(StGrossRaw, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(SDIRaw, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(YTDSDIWage, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(dYTDSDIWage, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(MTDUnemploymentWages, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q1UnemploymentWages, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q2UnemploymentWages, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q3UnemploymentWages, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q4UnemploymentWages, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(YTDUnemploymentWages, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(WCWAGELIMIT, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(LBWAGELIMIT, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(TOTALEXEMPTAMOUNT, Dec<15, 2>)         /* DECIMAL(15,2) */

#define PREMPS_KEYS(K)                                                                                          \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID")                                                                  \
    K(KEYEMPLOYEESTATE, Unique | NoCase, "EmployeeID", "StateID")                                               \
    K(KEYSTATEID, Duplicates | NoCase, "StateID") /* finds a row from the state alone */

TESPR_RECORD(PREMPS, PRES);
}
