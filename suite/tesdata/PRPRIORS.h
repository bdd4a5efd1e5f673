#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One employee's figures in one state for one earnings year, as figure pairs (calculated, then user).
#define PRPRIORS_FIELDS(F)                                                                                      \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(EarningsYear, UShort)                  /* USHORT */                                                       \
    F(StateID, Str<2>)                       /* STRING(2) */                                                    \
    F(Q1StateGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q1StateGrossUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q2StateGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2StateGrossUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q3StateGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3StateGrossUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q4StateGross, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4StateGrossUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(YTDStateGross, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDStateGrossUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(Q1StateTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q1StateTaxUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q2StateTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q2StateTaxUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q3StateTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q3StateTaxUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q4StateTax, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q4StateTaxUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDStateTax, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(YTDStateTaxUser, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q1StateOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q1StateOtherPayUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q2StateOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q2StateOtherPayUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q3StateOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q3StateOtherPayUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q4StateOtherPay, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q4StateOtherPayUser, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(YTDStateOtherPay, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(YTDStateOtherPayUser, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q1StateNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q1StateNonTaxableDedUser, Dec<15, 2>)  /* DECIMAL(15,2) */                                                \
    F(Q2StateNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q2StateNonTaxableDedUser, Dec<15, 2>)  /* DECIMAL(15,2) */                                                \
    F(Q3StateNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q3StateNonTaxableDedUser, Dec<15, 2>)  /* DECIMAL(15,2) */                                                \
    F(Q4StateNonTaxableDed, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(Q4StateNonTaxableDedUser, Dec<15, 2>)  /* DECIMAL(15,2) */                                                \
    F(YTDStateNonTaxableDed, Dec<15, 2>)     /* DECIMAL(15,2) */                                                \
    F(YTDStateNonTaxableDedUser, Dec<15, 2>) /* DECIMAL(15,2) */                                                \
    F(Q1StateTaxableAccrual, Dec<15, 2>)     /* DECIMAL(15,2) */                                                \
    F(Q1StateTaxableAccrualUser, Dec<15, 2>) /* DECIMAL(15,2) */                                                \
    F(Q2StateTaxableAccrual, Dec<15, 2>)     /* DECIMAL(15,2) */                                                \
    F(Q2StateTaxableAccrualUser, Dec<15, 2>) /* DECIMAL(15,2) */                                                \
    F(Q3StateTaxableAccrual, Dec<15, 2>)     /* DECIMAL(15,2) */                                                \
    F(Q3StateTaxableAccrualUser, Dec<15, 2>) /* DECIMAL(15,2) */                                                \
    F(Q4StateTaxableAccrual, Dec<15, 2>)     /* DECIMAL(15,2) */                                                \
    F(Q4StateTaxableAccrualUser, Dec<15, 2>) /* DECIMAL(15,2) */                                                \
    F(YTDStateTaxableAccrual, Dec<15, 2>)    /* DECIMAL(15,2) */                                                \
    F(YTDStateTaxableAccrualUser, Dec<15, 2>)/* DECIMAL(15,2) */                                                \
    F(Q1Disability, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q1DisabilityUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q2Disability, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q2DisabilityUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q3Disability, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q3DisabilityUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(Q4Disability, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(Q4DisabilityUser, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(YTDDisability, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(YTDDisabilityUser, Dec<15, 2>)         /* DECIMAL(15,2) */                                                \
    F(Q1SDIEmplr, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q1SDIEmplrUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q2SDIEmplr, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q2SDIEmplrUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q3SDIEmplr, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q3SDIEmplrUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(Q4SDIEmplr, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q4SDIEmplrUser, Dec<15, 2>)            /* DECIMAL(15,2) */                                                \
    F(YTDSDIEmplr, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(YTDSDIEmplrUser, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(Q1WCEmployee, Real)                    /* REAL */                                                         \
    F(Q1WCEmployeeUser, Real)                /* REAL */                                                         \
    F(Q2WCEmployee, Real)                    /* REAL */                                                         \
    F(Q2WCEmployeeUser, Real)                /* REAL */                                                         \
    F(Q3WCEmployee, Real)                    /* REAL */                                                         \
    F(Q3WCEmployeeUser, Real)                /* REAL */                                                         \
    F(Q4WCEmployee, Real)                    /* REAL */                                                         \
    F(Q4WCEmployeeUser, Real)                /* REAL */                                                         \
    F(YTDWCEmployee, Real)                   /* REAL */                                                         \
    F(YTDWCEmployeeUser, Real)               /* REAL */                                                         \
    F(Q1AddWCEmployee, Real)                 /* REAL */                                                         \
    F(Q1AddWCEmployeeUser, Real)             /* REAL */                                                         \
    F(Q2AddWCEmployee, Real)                 /* REAL */                                                         \
    F(Q2AddWCEmployeeUser, Real)             /* REAL */                                                         \
    F(Q3AddWCEmployee, Real)                 /* REAL */                                                         \
    F(Q3AddWCEmployeeUser, Real)             /* REAL */                                                         \
    F(Q4AddWCEmployee, Real)                 /* REAL */                                                         \
    F(Q4AddWCEmployeeUser, Real)             /* REAL */                                                         \
    F(YTDAddWCEmployee, Real)                /* REAL */                                                         \
    F(YTDAddWCEmployeeUser, Real)            /* REAL */                                                         \
    F(Q1UnempEmployee, Real)                 /* REAL */                                                         \
    F(Q1UnempEmployeeUser, Real)             /* REAL */                                                         \
    F(Q2UnempEmployee, Real)                 /* REAL */                                                         \
    F(Q2UnempEmployeeUser, Real)             /* REAL */                                                         \
    F(Q3UnempEmployee, Real)                 /* REAL */                                                         \
    F(Q3UnempEmployeeUser, Real)             /* REAL */                                                         \
    F(Q4UnempEmployee, Real)                 /* REAL */                                                         \
    F(Q4UnempEmployeeUser, Real)             /* REAL */                                                         \
    F(YTDUnempEmployee, Real)                /* REAL */                                                         \
    F(YTDUnempEmployeeUser, Real)            /* REAL */                                                         \
    F(Q1LiabEmployee, Real)                  /* REAL */                                                         \
    F(Q1LiabEmployeeUser, Real)              /* REAL */                                                         \
    F(Q2LiabEmployee, Real)                  /* REAL */                                                         \
    F(Q2LiabEmployeeUser, Real)              /* REAL */                                                         \
    F(Q3LiabEmployee, Real)                  /* REAL */                                                         \
    F(Q3LiabEmployeeUser, Real)              /* REAL */                                                         \
    F(Q4LiabEmployee, Real)                  /* REAL */                                                         \
    F(Q4LiabEmployeeUser, Real)              /* REAL */                                                         \
    F(YTDLiabEmployee, Real)                 /* REAL */                                                         \
    F(YTDLiabEmployeeUser, Real)             /* REAL */                                                         \
    F(YTDNonWC, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(YTDNonLB, Dec<15, 2>)                  /* DECIMAL(15,2) */                                                \
    F(YTDNonSUTA, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(YTDSDIWage, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(Q1UnemploymentWages, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q1UnemploymentWagesUser, Dec<15, 2>)   /* DECIMAL(15,2) */                                                \
    F(Q2UnemploymentWages, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q2UnemploymentWagesUser, Dec<15, 2>)   /* DECIMAL(15,2) */                                                \
    F(Q3UnemploymentWages, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q3UnemploymentWagesUser, Dec<15, 2>)   /* DECIMAL(15,2) */                                                \
    F(Q4UnemploymentWages, Dec<15, 2>)       /* DECIMAL(15,2) */                                                \
    F(Q4UnemploymentWagesUser, Dec<15, 2>)   /* DECIMAL(15,2) */                                                \
    F(YTDUnemploymentWages, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(YTDUnemploymentWagesUser, Dec<15, 2>)  /* DECIMAL(15,2) */

#define PRPRIORS_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYEMPLOYEESTATEYEAR, Unique | NoCase, "EmployeeID", "StateID", "EarningsYear")                           \
    K(KEYEMPLOYEEYEAR, Duplicates, "EmployeeID", "EarningsYear")

TESPR_RECORD(PRPRIORS, PRPS);
}
