#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// An unposted timesheet line: hours by day, salary, other pay or a deduction of one timesheet header, with its
// distribution, rates, earnings and equipment charge.
struct PRTIMDET {
    Long TIMESHEETID;                       // LONG
    ULong JOBTIMESHEETID;                   // ULONG
    ULong DetailID;                         // ULONG
    Short InputOrder;                       // SHORT
    UShort EMPLOYEEID;                      // USHORT
    UShort BatchID;                         // USHORT
    Byte RecordType;                        // BYTE
    Str<11> DETAILTYPE;                     // STRING(11)
    Str<30> Description;                    // STRING(30)
    Dec<15, 2> AMOUNT;                      // DECIMAL(15,2)
    Byte DEDNUMBER;                         // BYTE
    Str<12> GLAccount;                      // STRING(12)
    Str<10> JobID;                          // STRING(10)
    Str<14> CostCode;                       // STRING(14)
    Str<10> ChangeOrder;                    // STRING(10)
    ULong CODID;                            // ULONG
    Str<10> EquipmentID;                    // STRING(10)
    Str<10> CostCategory;                   // STRING(10)
    Str<10> EqLogID;                        // STRING(10)
    Dec<5, 2> EqLogHours;                   // DECIMAL(5,2)
    Str<8> CertID;                          // STRING(8)
    Str<8> WCID;                            // STRING(8)
    Str<2> WCState;                         // STRING(2)
    Real WCEMPLRRATE;                       // REAL
    Real WCEMPLERATE;                       // REAL
    Str<8> LiabID;                          // STRING(8)
    Str<2> LBState;                         // STRING(2)
    Real LBEMPLRRATE;                       // REAL
    Real LBEMPLERATE;                       // REAL
    Byte Billable;                          // BYTE
    Str<2> State;                           // STRING(2)
    Str<2> UnempState;                      // STRING(2)
    Real UnempEmplrRate;                    // REAL
    Real UnempEmpleRate;                    // REAL
    Str<5> Locality;                        // STRING(5)
    Str<5> Locality2;                       // STRING(5)
    UShort FRTable;                         // USHORT
    Str<2> filler38;                        // STRING(2); unnamed, kept as found
    Real REGRATE;                           // REAL
    Real OVTRATE;                           // REAL
    Real PREMIUMRATE;                       // REAL
    Str<48> filler42;                       // STRING(48); unnamed, kept as found
    Dec<15, 2> RegEarnings;                 // DECIMAL(15,2)
    Dec<15, 2> OvtEarnings;                 // DECIMAL(15,2)
    Dec<15, 2> PremiumEarnings;             // DECIMAL(15,2)
    Str<48> filler46;                       // STRING(48); unnamed, kept as found
    Str<10> EquipmentUsed;                  // STRING(10)
    Dec<7, 2> EQUIPMENTUNITS;               // DECIMAL(7,2)
    Real EQUIPMENTRATE;                     // REAL
    Dec<15, 2> EQUIPMENTCHARGE;             // DECIMAL(15,2)
    Str<11> EQUIPMENTDETAILTYPE;            // STRING(11)
    Str<10> EquipmentAccount;               // STRING(10)
    Str<10> EquipmentJob;                   // STRING(10)
    Str<14> EquipmentCostCode;              // STRING(14)
    Str<10> EquipmentLocation;              // STRING(10)
    Date Date_;                             // DATE; field PRTD:Date
    Dec<7, 2> REGHOURS;                     // DECIMAL(7,2)
    Dec<7, 2> OVTHOURS;                     // DECIMAL(7,2)
    Dec<7, 2> PREMIUMHOURS;                 // DECIMAL(7,2)
    Str<24> filler60;                       // STRING(24); unnamed, kept as found
    Str<2> filler61;                        // STRING(2); unnamed, kept as found; kept by the handwritten-check forms
    Date filler62;                          // DATE; unnamed, kept as found; kept by the handwritten-check forms
    Byte SPECIALTYPE;                       // BYTE
    Dec<15, 2> FEDWITHHOLDINGAMOUNT;        // DECIMAL(15,2)
    Dec<15, 2> STATEWITHHOLDINGAMOUNT;      // DECIMAL(15,2)
    Str<16> filler66;                       // STRING(16); unnamed, kept as found
    Dec<15, 2> PROJECTEDANNUAL;             // DECIMAL(15,2)
    Byte NONTAXABLE;                        // BYTE
    Byte NOSTANDARDDEDUCTIONS;              // BYTE
    Byte NOFRINGES;                         // BYTE
    Byte NOVACATION;                        // BYTE
    Byte NOSICKPAY;                         // BYTE
    Byte NOPENSION;                         // BYTE
    ULong OtherPayID;                       // ULONG
    ULong METER;                            // ULONG
    Dec<15, 2> TIPS;                        // DECIMAL(15,2)
    Byte COMMISSION;                        // BYTE
    Str<5> Shift;                           // STRING(5)
    Str<64> filler79;                       // STRING(64); unnamed, kept as found
    Dec<15, 2> SUTAWITHHELD;                // DECIMAL(15,2)
    Str<8> filler81;                        // STRING(8); unnamed, kept as found
    Dec<15, 2> WCWITHHELD;                  // DECIMAL(15,2)
    Str<8> filler83;                        // STRING(8); unnamed, kept as found
    Dec<15, 2> LBWITHHELD;                  // DECIMAL(15,2)
    Str<16> filler85;                       // STRING(16); unnamed, kept as found
    ULong BILLTOCUST;                       // ULONG
    Str<14> filler87;                       // STRING(14); unnamed, kept as found
    Str<5> BillingCraftCode;                // STRING(5)
    Str<50> filler89;                       // STRING(50); unnamed, kept as found
};
TESPR_FILE(PRTIMDET, PRTD, TIMESHEETID, JOBTIMESHEETID, DetailID, InputOrder, EMPLOYEEID, BatchID, RecordType,
           DETAILTYPE, Description, AMOUNT, DEDNUMBER, GLAccount, JobID, CostCode, ChangeOrder, CODID, EquipmentID,
           CostCategory, EqLogID, EqLogHours, CertID, WCID, WCState, WCEMPLRRATE, WCEMPLERATE, LiabID, LBState,
           LBEMPLRRATE, LBEMPLERATE, Billable, State, UnempState, UnempEmplrRate, UnempEmpleRate, Locality,
           Locality2, FRTable, filler38, REGRATE, OVTRATE, PREMIUMRATE, filler42, RegEarnings, OvtEarnings,
           PremiumEarnings, filler46, EquipmentUsed, EQUIPMENTUNITS, EQUIPMENTRATE, EQUIPMENTCHARGE,
           EQUIPMENTDETAILTYPE, EquipmentAccount, EquipmentJob, EquipmentCostCode, EquipmentLocation, Date_,
           REGHOURS, OVTHOURS, PREMIUMHOURS, filler60, filler61, filler62, SPECIALTYPE, FEDWITHHOLDINGAMOUNT,
           STATEWITHHOLDINGAMOUNT, filler66, PROJECTEDANNUAL, NONTAXABLE, NOSTANDARDDEDUCTIONS, NOFRINGES,
           NOVACATION, NOSICKPAY, NOPENSION, OtherPayID, METER, TIPS, COMMISSION, Shift, filler79, SUTAWITHHELD,
           filler81, WCWITHHELD, filler83, LBWITHHELD, filler85, BILLTOCUST, filler87, BillingCraftCode, filler89);
TESPR_KEY(PRTIMDET, PRTD, KEYTIMESHEETID, Duplicates, "TIMESHEETID");
TESPR_KEY(PRTIMDET, PRTD, KEYDETAILID, Unique | AutoInc, "DetailID");
TESPR_KEY(PRTIMDET, PRTD, KEYJOBTIMESHEETID, Duplicates, "JOBTIMESHEETID");
TESPR_KEY(PRTIMDET, PRTD, KEYTIMESHEETDATE, Duplicates, "Date");
TESPR_KEY(PRTIMDET, PRTD, KEYEMPLOYEEID, Duplicates, "EMPLOYEEID");
}
