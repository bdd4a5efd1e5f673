#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One row per state, district, territory or Canadian province where the company withholds or pays payroll
// taxes: withholding, unemployment, disability, compensation and liability settings and the payables vendors.
struct PRSTATE {
    ULong RecordID;                         // ULONG
    Str<2> StateID;                         // STRING(2)
    Str<20> StateName;                      // STRING(20)
    Str<20> TaxID;                          // STRING(20)
    Str<12> WithholdingAccount;             // STRING(12)
    Byte Tax;                               // BYTE
    Byte Rounding;                          // BYTE
    Str<1> TaxBase;                         // STRING(1)
    Byte Cumulative;                        // BYTE
    Str<1> StandardDed;                     // STRING(1)
    Str<1> Exemptions;                      // STRING(1)
    Byte DeductFICA;                        // BYTE
    Byte DeductFederal;                     // BYTE
    UShort AnnualFedLimit;                  // USHORT
    Str<12> AddWCEmployerAcct;              // STRING(12)
    Str<12> AddWCEmployeeAcct;              // STRING(12)
    Real AddWCEmployerRate;                 // REAL
    Real AddWCEmployeeRate;                 // REAL
    Byte AddWCDed;                          // BYTE
    Byte SDITYPE;                           // BYTE
    Str<12> SDIAccount;                     // STRING(12)
    Dec<15, 2> SDIWageLimit;                // DECIMAL(15,2)
    Dec<5, 2> SDIRate;                      // DECIMAL(5,2)
    Str<12> filler24;                       // STRING(12); unnamed, kept as found
    Dec<15, 2> filler25;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<5, 2> SDIEMPLRRATE;                 // DECIMAL(5,2)
    Str<12> UnempEmployerAcct;              // STRING(12)
    Str<12> UnemEmployeeAcct;               // STRING(12)
    Real UnempEmployerRate;                 // REAL
    Real UnempEmployeeRate;                 // REAL
    Byte UnempDed;                          // BYTE
    Dec<15, 2> UnempWageLimit;              // DECIMAL(15,2)
    Dec<15, 2> UNEMPWAGELIMITE;             // DECIMAL(15,2)
    Str<12> WCEmployerAcct;                 // STRING(12)
    Str<12> WCEmployeeAcct;                 // STRING(12)
    Byte WCBase;                            // BYTE
    Byte WCDeduction;                       // BYTE
    Dec<15, 2> WCWageLimit;                 // DECIMAL(15,2)
    Dec<7, 3> WCModFactor;                  // DECIMAL(7,3)
    Dec<15, 2> WCPayPeriodLimit;            // DECIMAL(15,2)
    Str<12> LBEmployerAcct;                 // STRING(12)
    Str<12> LBEmployeeAcct;                 // STRING(12)
    Byte LBBase;                            // BYTE
    Byte LBDeduction;                       // BYTE
    Dec<15, 2> LBWageLimit;                 // DECIMAL(15,2)
    Dec<7, 3> LBModFactor;                  // DECIMAL(7,3)
    Dec<7, 2> LBPayPeriodLimit;             // DECIMAL(7,2); narrower than WCPayPeriodLimit
    Real WTDEmplrUnemp;                     // REAL
    Real WTDEmpleUnemp;                     // REAL
    Real WTDEmplrWC;                        // REAL
    Real WTDEmpleWC;                        // REAL
    Real WTDEmplrLiab;                      // REAL
    Real WTDEmpleLiab;                      // REAL
    Dec<15, 2> WTDSDIAmount;                // DECIMAL(15,2)
    Dec<15, 2> WTDAddWCDed;                 // DECIMAL(15,2)
    Dec<15, 2> WTDAddWCAccr;                // DECIMAL(15,2)
    Real WTDTax;                            // REAL
    Real SalesTaxRate;                      // REAL
    Dec<15, 2> SalesTaxMinimum;             // DECIMAL(15,2)
    Dec<15, 2> SalesTaxMaximum;             // DECIMAL(15,2)
    Dec<7, 0> FICADEDUCTLIMIT;              // DECIMAL(7,0)
    ULong TAXVENDORID;                      // ULONG
    ULong WCVENDORID;                       // ULONG
    ULong LBVENDORID;                       // ULONG
    ULong UNEMPVENDORID;                    // ULONG
    ULong SDIVENDORID;                      // ULONG
    UShort TAXBATCH;                        // USHORT
    UShort WCBATCH;                         // USHORT
    UShort LBBATCH;                         // USHORT
    UShort UNEMPBATCH;                      // USHORT
    UShort SDIBATCH;                        // USHORT
    Byte TAXCREATENEW;                      // BYTE
    Byte WCCREATENEW;                       // BYTE
    Byte LBCREATENEW;                       // BYTE
    Byte UNEMPCREATENEW;                    // BYTE
    Byte SDICREATENEW;                      // BYTE
    Str<20> UnempAccountNumber;             // STRING(20)
    Dec<15, 2> filler78;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<5, 2> filler79;                     // DECIMAL(5,2); unnamed, kept as found
    Dec<15, 2> filler80;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<15, 2> filler81;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<5, 2> filler82;                     // DECIMAL(5,2); unnamed, kept as found
    Dec<15, 2> filler83;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<15, 2> filler84;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<15, 2> filler85;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<15, 2> filler86;                    // DECIMAL(15,2); unnamed, kept as found
    Dec<5, 2> FUTACREDIT;                   // DECIMAL(5,2)
};
TESPR_FILE(PRSTATE, PRS, RecordID, StateID, StateName, TaxID, WithholdingAccount, Tax, Rounding, TaxBase,
           Cumulative, StandardDed, Exemptions, DeductFICA, DeductFederal, AnnualFedLimit, AddWCEmployerAcct,
           AddWCEmployeeAcct, AddWCEmployerRate, AddWCEmployeeRate, AddWCDed, SDITYPE, SDIAccount, SDIWageLimit,
           SDIRate, filler24, filler25, SDIEMPLRRATE, UnempEmployerAcct, UnemEmployeeAcct, UnempEmployerRate,
           UnempEmployeeRate, UnempDed, UnempWageLimit, UNEMPWAGELIMITE, WCEmployerAcct, WCEmployeeAcct, WCBase,
           WCDeduction, WCWageLimit, WCModFactor, WCPayPeriodLimit, LBEmployerAcct, LBEmployeeAcct, LBBase,
           LBDeduction, LBWageLimit, LBModFactor, LBPayPeriodLimit, WTDEmplrUnemp, WTDEmpleUnemp, WTDEmplrWC,
           WTDEmpleWC, WTDEmplrLiab, WTDEmpleLiab, WTDSDIAmount, WTDAddWCDed, WTDAddWCAccr, WTDTax, SalesTaxRate,
           SalesTaxMinimum, SalesTaxMaximum, FICADEDUCTLIMIT, TAXVENDORID, WCVENDORID, LBVENDORID, UNEMPVENDORID,
           SDIVENDORID, TAXBATCH, WCBATCH, LBBATCH, UNEMPBATCH, SDIBATCH, TAXCREATENEW, WCCREATENEW, LBCREATENEW,
           UNEMPCREATENEW, SDICREATENEW, UnempAccountNumber, filler78, filler79, filler80, filler81, filler82,
           filler83, filler84, filler85, filler86, FUTACREDIT);
TESPR_KEY(PRSTATE, PRS, KEYRECORDID, Unique | AutoInc, "RecordID");  // numbers the rows the lists find again
TESPR_KEY(PRSTATE, PRS, KEYSTATEID, Unique | NoCase, "StateID");
}
