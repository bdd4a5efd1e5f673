#pragma once
#include "suite/tesdata/Dictionary.h"
#include "suite/tesdata/PREMP.h"
namespace tespr {
// One employee's settings and period figures in one state or province: withholding table, additional
// withholding, and the gross, tax, disability, compensation, unemployment and liability totals.
struct PREMPS {
    ULong RECORDID;                         // ULONG
    UShort EmployeeID;                      // USHORT
    Str<2> StateID;                         // STRING(2)
    UShort TaxTable;                        // USHORT
    Dec<9, 2> AdditionalState;              // DECIMAL(9,2)
    Byte AdditionalStateType;               // BYTE
    Real WTDStateGross;                     // REAL
    Dec<15, 2> MTDStateGross;               // DECIMAL(15,2)
    Dec<15, 2> Q1StateGross;                // DECIMAL(15,2)
    Dec<15, 2> Q2StateGross;                // DECIMAL(15,2)
    Dec<15, 2> Q3StateGross;                // DECIMAL(15,2)
    Dec<15, 2> Q4StateGross;                // DECIMAL(15,2)
    Dec<15, 2> YTDStateGross;               // DECIMAL(15,2)
    Dec<15, 2> IYTDStateGross;              // DECIMAL(15,2)
    Dec<15, 2> PYStateGross;                // DECIMAL(15,2)
    Dec<15, 2> dYTDStateGross;              // DECIMAL(15,2)
    Real WTDStateTax;                       // REAL
    Dec<15, 2> MTDStateTax;                 // DECIMAL(15,2)
    Dec<15, 2> Q1StateTax;                  // DECIMAL(15,2)
    Dec<15, 2> Q2StateTax;                  // DECIMAL(15,2)
    Dec<15, 2> Q3StateTax;                  // DECIMAL(15,2)
    Dec<15, 2> Q4StateTax;                  // DECIMAL(15,2)
    Dec<15, 2> YTDStateTax;                 // DECIMAL(15,2)
    Dec<15, 2> IYTDStateTax;                // DECIMAL(15,2)
    Dec<15, 2> PYStateTax;                  // DECIMAL(15,2)
    Real WTDStateOtherPay;                  // REAL
    Dec<15, 2> MTDStateOtherPay;            // DECIMAL(15,2)
    Dec<15, 2> Q1StateOtherPay;             // DECIMAL(15,2)
    Dec<15, 2> Q2StateOtherPay;             // DECIMAL(15,2)
    Dec<15, 2> Q3StateOtherPay;             // DECIMAL(15,2)
    Dec<15, 2> Q4StateOtherPay;             // DECIMAL(15,2)
    Dec<15, 2> YTDStateOtherPay;            // DECIMAL(15,2)
    Dec<15, 2> IYTDStateOtherPay;           // DECIMAL(15,2)
    Dec<15, 2> PYStateOtherPay;             // DECIMAL(15,2)
    Real WTDStateNonTaxableDed;             // REAL
    Dec<15, 2> MTDStateNonTaxableDed;       // DECIMAL(15,2)
    Dec<15, 2> Q1StateNonTaxableDed;        // DECIMAL(15,2)
    Dec<15, 2> Q2StateNonTaxableDed;        // DECIMAL(15,2)
    Dec<15, 2> Q3StateNonTaxableDed;        // DECIMAL(15,2)
    Dec<15, 2> Q4StateNonTaxableDed;        // DECIMAL(15,2)
    Dec<15, 2> YTDStateNonTaxableDed;       // DECIMAL(15,2)
    Dec<15, 2> IYTDStateNonTaxableDed;      // DECIMAL(15,2)
    Dec<15, 2> PYStateNonTaxableDed;        // DECIMAL(15,2)
    Dec<15, 2> WTDDisability;               // DECIMAL(15,2)
    Dec<15, 2> MTDDisability;               // DECIMAL(15,2)
    Dec<15, 2> Q1Disability;                // DECIMAL(15,2)
    Dec<15, 2> Q2Disability;                // DECIMAL(15,2)
    Dec<15, 2> Q3Disability;                // DECIMAL(15,2)
    Dec<15, 2> Q4Disability;                // DECIMAL(15,2)
    Dec<15, 2> YTDDisability;               // DECIMAL(15,2)
    Dec<15, 2> IYTDDisability;              // DECIMAL(15,2)
    Dec<15, 2> PYDisability;                // DECIMAL(15,2)
    Str<72> filler53;                       // STRING(72); unnamed, kept as found; nine 8-byte amounts
    Real WTDWCEmployer;                     // REAL
    Real WTDWCEmployee;                     // REAL
    Real MTDWCEmployee;                     // REAL
    Real Q1WCEmployee;                      // REAL
    Real Q2WCEmployee;                      // REAL
    Real Q3WCEmployee;                      // REAL
    Real Q4WCEmployee;                      // REAL
    Real YTDWCEmployee;                     // REAL
    Real IYTDWCEmployee;                    // REAL
    Real WTDAddWCEmployer;                  // REAL
    Real WTDAddWCEmployee;                  // REAL
    Real MTDAddWCEmployee;                  // REAL
    Real Q1AddWCEmployee;                   // REAL
    Real Q2AddWCEmployee;                   // REAL
    Real Q3AddWCEmployee;                   // REAL
    Real Q4AddWCEmployee;                   // REAL
    Real YTDAddWCEmployee;                  // REAL
    Real IYTDAddWCEmployee;                 // REAL
    Real WTDUnempEmployer;                  // REAL
    Real WTDUnempEmployee;                  // REAL
    Real MTDUnempEmployee;                  // REAL
    Real Q1UnempEmployee;                   // REAL
    Real Q2UnempEmployee;                   // REAL
    Real Q3UnempEmployee;                   // REAL
    Real Q4UnempEmployee;                   // REAL
    Real YTDUnempEmployee;                  // REAL
    Real IYTDUnempEmployee;                 // REAL
    Real WTDLiabEmployer;                   // REAL
    Real WTDLiabEmployee;                   // REAL
    Real MTDLiabEmployee;                   // REAL
    Real Q1LiabEmployee;                    // REAL
    Real Q2LiabEmployee;                    // REAL
    Real Q3LiabEmployee;                    // REAL
    Real Q4LiabEmployee;                    // REAL
    Real YTDLiabEmployee;                   // REAL
    Real IYTDLiabEmployee;                  // REAL
    Dec<15, 2> WTDNonWC;                    // DECIMAL(15,2)
    Dec<15, 2> YTDNonWC;                    // DECIMAL(15,2)
    Dec<15, 2> IYTDNonWC;                   // DECIMAL(15,2)
    Dec<15, 2> WTDNonLB;                    // DECIMAL(15,2)
    Dec<15, 2> YTDNonLB;                    // DECIMAL(15,2)
    Dec<15, 2> IYTDNonLB;                   // DECIMAL(15,2)
    Dec<15, 2> WTDNonSDI;                   // DECIMAL(15,2)
    Dec<15, 2> WTDSDIGross;                 // DECIMAL(15,2)
    Dec<15, 2> WTDSDIGrossRaw;              // DECIMAL(15,2)
    Dec<15, 2> WTDNonSUTA;                  // DECIMAL(15,2)
    Dec<15, 2> YTDNonSUTA;                  // DECIMAL(15,2)
    Dec<15, 2> IYTDNonSUTA;                 // DECIMAL(15,2)
    Dec<15, 2> StTaxRaw;                    // DECIMAL(15,2)
    Dec<15, 2> StGrossRaw;                  // DECIMAL(15,2)
    Dec<15, 2> SDIRaw;                      // DECIMAL(15,2)
    Dec<15, 2> YTDSDIWage;                  // DECIMAL(15,2)
    Dec<15, 2> dYTDSDIWage;                 // DECIMAL(15,2)
    Dec<15, 2> MTDUnemploymentWages;        // DECIMAL(15,2)
    Dec<15, 2> Q1UnemploymentWages;         // DECIMAL(15,2)
    Dec<15, 2> Q2UnemploymentWages;         // DECIMAL(15,2)
    Dec<15, 2> Q3UnemploymentWages;         // DECIMAL(15,2)
    Dec<15, 2> Q4UnemploymentWages;         // DECIMAL(15,2)
    Dec<15, 2> YTDUnemploymentWages;        // DECIMAL(15,2)
    Dec<15, 2> WCWAGELIMIT;                 // DECIMAL(15,2)
    Dec<15, 2> LBWAGELIMIT;                 // DECIMAL(15,2)
    Dec<15, 2> TOTALEXEMPTAMOUNT;           // DECIMAL(15,2)
};
TESPR_FILE(PREMPS, PRES, RECORDID, EmployeeID, StateID, TaxTable, AdditionalState, AdditionalStateType,
           WTDStateGross, MTDStateGross, Q1StateGross, Q2StateGross, Q3StateGross, Q4StateGross, YTDStateGross,
           IYTDStateGross, PYStateGross, dYTDStateGross, WTDStateTax, MTDStateTax, Q1StateTax, Q2StateTax,
           Q3StateTax, Q4StateTax, YTDStateTax, IYTDStateTax, PYStateTax, WTDStateOtherPay, MTDStateOtherPay,
           Q1StateOtherPay, Q2StateOtherPay, Q3StateOtherPay, Q4StateOtherPay, YTDStateOtherPay, IYTDStateOtherPay,
           PYStateOtherPay, WTDStateNonTaxableDed, MTDStateNonTaxableDed, Q1StateNonTaxableDed,
           Q2StateNonTaxableDed, Q3StateNonTaxableDed, Q4StateNonTaxableDed, YTDStateNonTaxableDed,
           IYTDStateNonTaxableDed, PYStateNonTaxableDed, WTDDisability, MTDDisability, Q1Disability, Q2Disability,
           Q3Disability, Q4Disability, YTDDisability, IYTDDisability, PYDisability, filler53, WTDWCEmployer,
           WTDWCEmployee, MTDWCEmployee, Q1WCEmployee, Q2WCEmployee, Q3WCEmployee, Q4WCEmployee, YTDWCEmployee,
           IYTDWCEmployee, WTDAddWCEmployer, WTDAddWCEmployee, MTDAddWCEmployee, Q1AddWCEmployee, Q2AddWCEmployee,
           Q3AddWCEmployee, Q4AddWCEmployee, YTDAddWCEmployee, IYTDAddWCEmployee, WTDUnempEmployer,
           WTDUnempEmployee, MTDUnempEmployee, Q1UnempEmployee, Q2UnempEmployee, Q3UnempEmployee, Q4UnempEmployee,
           YTDUnempEmployee, IYTDUnempEmployee, WTDLiabEmployer, WTDLiabEmployee, MTDLiabEmployee, Q1LiabEmployee,
           Q2LiabEmployee, Q3LiabEmployee, Q4LiabEmployee, YTDLiabEmployee, IYTDLiabEmployee, WTDNonWC, YTDNonWC,
           IYTDNonWC, WTDNonLB, YTDNonLB, IYTDNonLB, WTDNonSDI, WTDSDIGross, WTDSDIGrossRaw, WTDNonSUTA, YTDNonSUTA,
           IYTDNonSUTA, StTaxRaw, StGrossRaw, SDIRaw, YTDSDIWage, dYTDSDIWage, MTDUnemploymentWages,
           Q1UnemploymentWages, Q2UnemploymentWages, Q3UnemploymentWages, Q4UnemploymentWages, YTDUnemploymentWages,
           WCWAGELIMIT, LBWAGELIMIT, TOTALEXEMPTAMOUNT);
TESPR_KEY(PREMPS, PRES, KEYRECORDID, Unique | AutoInc, "RECORDID");
TESPR_KEY(PREMPS, PRES, KEYEMPLOYEEID, Duplicates, "EmployeeID");
TESPR_KEY(PREMPS, PRES, KEYEMPLOYEESTATE, Unique | NoCase, "EmployeeID", "StateID");
TESPR_KEY(PREMPS, PRES, KEYSTATEID, Duplicates | NoCase, "StateID");  // finds a row from the state alone
TESPR_OWNED_BY(PREMPS, PREMP, "EmployeeID");
}
