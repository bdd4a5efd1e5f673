#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// The company record, one row per company data set, shared by every module: identity, payroll ledger accounts,
// posting and paycheck options, federal rates and limits, payables settings and the time-off class labels.
// The payroll fields keep their documented order. The identity, contractor and other modules' fields ahead
// of them and the single byte before ADJUSTSS have no documented place: their placement is our own.
struct SYSTEMS {
    Str<40> COMPANYNAME;                    // STRING(40)
    Str<40> ADDRESS1;                       // STRING(40)
    Str<40> Address2;                       // STRING(40)
    Str<20> CITY;                           // STRING(20)
    Str<2> STATE;                           // STRING(2)
    Str<10> ZIP;                            // STRING(10)
    Str<20> PHONE;                          // STRING(20)
    Str<20> FAX;                            // STRING(20)
    Str<4> SIC;                             // STRING(4)
    Str<6> NAICS;                           // STRING(6)
    Str<30> INDUSTRYDESCRIPTION;            // STRING(30)
    Str<5> LICENSETYPE;                     // STRING(5)
    Str<56> LICENSENUM;                     // STRING(56)
    Str<10> PWCRNUMBER;                     // STRING(10)
    Str<40> INSURANCENUM;                   // STRING(40)
    Dec<5, 0> CurrentFP;                    // DECIMAL(5,0); current posting period
    Str<5> CurrentFPLabel;                  // STRING(5)
    Byte TrackChangeOrders;                 // BYTE
    Str<12> DDCashAccount;                  // STRING(12); direct-deposit cash account
    Str<12> MissingAccounts;                // STRING(12)
    Byte LaserPrintHeight;                  // BYTE
    Byte CurrencyFormat;                    // BYTE
    Str<12> FedTaxID;                       // STRING(12)
    Str<12> FederalTax;                     // STRING(12)
    Byte CREATEAPINVOICE;                   // BYTE
    ULong FEDTAXVENDORID;                   // ULONG
    ULong SSVENDORID;                       // ULONG
    ULong MCVENDORID;                       // ULONG
    ULong FEDUNEMPVENDORID;                 // ULONG
    UShort FEDTAXBATCH;                     // USHORT
    UShort SSBATCH;                         // USHORT
    UShort MCBATCH;                         // USHORT
    UShort FEDUNEMPBATCH;                   // USHORT
    Byte FEDTAXCREATENEW;                   // BYTE
    Byte SSCREATENEW;                       // BYTE
    Byte MCCREATENEW;                       // BYTE
    Byte FEDUNEMPCREATENEW;                 // BYTE
    Dec<15, 2> EXEMPTIONAMT;                // DECIMAL(15,2)
    Dec<15, 2> SINGLESTDDEDUCTION;          // DECIMAL(15,2)
    Dec<15, 2> MARRIEDSTDDEDUCTION;         // DECIMAL(15,2)
    Str<12> SSDeduct;                       // STRING(12)
    Str<12> SSAccrual;                      // STRING(12)
    Dec<5, 3> SSRATE;                       // DECIMAL(5,3)
    Dec<5, 3> SSRATE2;                      // DECIMAL(5,3)
    Dec<15, 2> SSLIMIT;                     // DECIMAL(15,2)
    Dec<7, 2> CPPBASICEXEMPTION;            // DECIMAL(7,2)
    Dec<5, 2> EIEMPLOYERRATE;               // DECIMAL(5,2)
    Dec<7, 2> CANEMPCREDIT;                 // DECIMAL(7,2)
    Str<12> MCDeduct;                       // STRING(12)
    Str<12> MCAccrual;                      // STRING(12)
    Dec<5, 3> MCRATE;                       // DECIMAL(5,3)
    Dec<15, 2> MCLIMIT;                     // DECIMAL(15,2)
    Dec<5, 2> MCADDITIONALRATE;             // DECIMAL(5,2)
    ULong MCADDITIONALTHRESHOLD;            // ULONG
    Str<12> FedUnempAcct;                   // STRING(12)
    Dec<5, 3> FEDUNEMPRATE;                 // DECIMAL(5,3)
    Dec<15, 2> FEDUNEMPLIMIT;               // DECIMAL(15,2)
    Str<12> PRChecking;                     // STRING(12)
    Str<12> WagesPayable;                   // STRING(12)
    Str<12> OfficeAccrualsFICA;             // STRING(12)
    Str<12> OfficeAccrualsUnemployement;    // STRING(12); spelled so
    Str<12> OfficeAccrualsWorkComp;         // STRING(12)
    Str<12> OfficeAccrualsLiability;        // STRING(12)
    Str<12> OfficeAccrualsMatch;            // STRING(12)
    Str<14> FieldAccrualsFICA;              // STRING(14)
    Str<14> FieldAccrualsUnemployment;      // STRING(14)
    Str<14> FieldAccrualsWorkComp;          // STRING(14)
    Str<14> FieldAccrualsLiability;         // STRING(14)
    Str<12> EquipmentAccrualsFICA;          // STRING(12)
    Str<12> EquipmentAccrualsUnemployment;  // STRING(12)
    Str<12> EquipmentAccrualsWorkComp;      // STRING(12)
    Str<12> EquipmentAccrualsLiability;     // STRING(12)
    Str<12> EquipmentAccrualsMatch;         // STRING(12)
    Str<14> UnionAccruals;                  // STRING(14)
    Str<12> FieldAccrualsMatch;             // STRING(12)
    Str<12> UnionAccrualsNonJob;            // STRING(12)
    Str<14> PremiumEarnings;                // STRING(14)
    Str<12> VacationPay;                    // STRING(12)
    Str<12> VacationPay2;                   // STRING(12)
    Str<12> SickPay;                        // STRING(12)
    Str<12> SickPay2;                       // STRING(12)
    Str<12> PensionPay;                     // STRING(12)
    Str<12> PensionPay2;                    // STRING(12)
    Str<14> VacationPayCostCode;            // STRING(14)
    Str<14> SickPayCostCode;                // STRING(14)
    Str<14> PensionPayCostCode;             // STRING(14)
    Byte OVERTIMESPREAD;                    // BYTE
    Dec<3, 0> REGULARHOURLIMIT;             // DECIMAL(3,0)
    Byte PRPRINTJCSUMMARY;                  // BYTE
    Str<10> PRCheckFormat;                  // STRING(10)
    Str<2> DEFAULTSTATE;                    // STRING(2)
    Byte SSONCHECK;                         // BYTE
    Byte PRPRINTCHECKNUMBER;                // BYTE
    Byte ROUNDFEDERALTAX;                   // BYTE
    Byte BREAKOUTBURDEN;                    // BYTE
    Byte PAYRATEDEFAULT;                    // BYTE
    Byte TRACKPREMIUM;                      // BYTE
    Byte POSTINSUMMARY;                     // BYTE
    Byte PRCheckCopies;                     // BYTE; units digit check copies, tens digit voucher copies
    Byte PRCHECKCOLLATE;                    // BYTE
    Byte PRPostingDetail;                   // BYTE
    Str<250> PRCheckFilename;               // STRING(250)
    Byte TRANSFERPRFUNDS;                   // BYTE
    Str<12> PRFundSource;                   // STRING(12)
    Byte PRVACATIONONSTUB;                  // BYTE
    Byte PRSICKPAYONSTUB;                   // BYTE
    Byte PRFORCECERTIFIEDDEFAULTS;          // BYTE
    Byte filler108;                         // BYTE; unnamed, kept as found; tested by the state forms on OK
    Byte ADJUSTSS;                          // BYTE
    Str<20> SickTitle;                      // STRING(20)
    Str<20> VacationTitle;                  // STRING(20)
    Str<20> PensionTitle;                   // STRING(20)
    Byte PAYROLLTYPE;                       // BYTE
    Dec<15, 2> T2EMPLELIMIT;                // DECIMAL(15,2)
    Dec<15, 2> T2EMPLRLIMIT;                // DECIMAL(15,2)
    Dec<5, 3> T2EMPLERATE;                  // DECIMAL(5,3)
    Dec<5, 3> T2EMPLRRATE;                  // DECIMAL(5,3)
    Str<12> T2Deduct;                       // STRING(12)
    Str<12> T2Accrual;                      // STRING(12)
    Dec<9, 2> NONRESIDENTALIENAMOUNT;       // DECIMAL(9,2)
    Byte WARNUNPAIDCOMMISSION;              // BYTE
    Byte LOGEMPLOYEECHANGES;                // BYTE
    Byte SHOWZEROVACATIONONSTUB;            // BYTE
    Byte SHOWZEROSICKPAYONSTUB;             // BYTE
    Byte LogRatesAsChanges;                 // BYTE
};
TESPR_FILE(SYSTEMS, SYS, COMPANYNAME, ADDRESS1, Address2, CITY, STATE, ZIP, PHONE, FAX, SIC, NAICS,
           INDUSTRYDESCRIPTION, LICENSETYPE, LICENSENUM, PWCRNUMBER, INSURANCENUM, CurrentFP, CurrentFPLabel,
           TrackChangeOrders, DDCashAccount, MissingAccounts, LaserPrintHeight, CurrencyFormat, FedTaxID,
           FederalTax, CREATEAPINVOICE, FEDTAXVENDORID, SSVENDORID, MCVENDORID, FEDUNEMPVENDORID, FEDTAXBATCH,
           SSBATCH, MCBATCH, FEDUNEMPBATCH, FEDTAXCREATENEW, SSCREATENEW, MCCREATENEW, FEDUNEMPCREATENEW,
           EXEMPTIONAMT, SINGLESTDDEDUCTION, MARRIEDSTDDEDUCTION, SSDeduct, SSAccrual, SSRATE, SSRATE2, SSLIMIT,
           CPPBASICEXEMPTION, EIEMPLOYERRATE, CANEMPCREDIT, MCDeduct, MCAccrual, MCRATE, MCLIMIT, MCADDITIONALRATE,
           MCADDITIONALTHRESHOLD, FedUnempAcct, FEDUNEMPRATE, FEDUNEMPLIMIT, PRChecking, WagesPayable,
           OfficeAccrualsFICA, OfficeAccrualsUnemployement, OfficeAccrualsWorkComp, OfficeAccrualsLiability,
           OfficeAccrualsMatch, FieldAccrualsFICA, FieldAccrualsUnemployment, FieldAccrualsWorkComp,
           FieldAccrualsLiability, EquipmentAccrualsFICA, EquipmentAccrualsUnemployment, EquipmentAccrualsWorkComp,
           EquipmentAccrualsLiability, EquipmentAccrualsMatch, UnionAccruals, FieldAccrualsMatch,
           UnionAccrualsNonJob, PremiumEarnings, VacationPay, VacationPay2, SickPay, SickPay2, PensionPay,
           PensionPay2, VacationPayCostCode, SickPayCostCode, PensionPayCostCode, OVERTIMESPREAD, REGULARHOURLIMIT,
           PRPRINTJCSUMMARY, PRCheckFormat, DEFAULTSTATE, SSONCHECK, PRPRINTCHECKNUMBER, ROUNDFEDERALTAX,
           BREAKOUTBURDEN, PAYRATEDEFAULT, TRACKPREMIUM, POSTINSUMMARY, PRCheckCopies, PRCHECKCOLLATE,
           PRPostingDetail, PRCheckFilename, TRANSFERPRFUNDS, PRFundSource, PRVACATIONONSTUB, PRSICKPAYONSTUB,
           PRFORCECERTIFIEDDEFAULTS, filler108, ADJUSTSS, SickTitle, VacationTitle, PensionTitle, PAYROLLTYPE,
           T2EMPLELIMIT, T2EMPLRLIMIT, T2EMPLERATE, T2EMPLRRATE, T2Deduct, T2Accrual, NONRESIDENTALIENAMOUNT,
           WARNUNPAIDCOMMISSION, LOGEMPLOYEECHANGES, SHOWZEROVACATIONONSTUB, SHOWZEROSICKPAYONSTUB,
           LogRatesAsChanges);
TESPR_KEY(SYSTEMS, SYS, KEYCOMPANYNAME, Duplicates | NoCase, "COMPANYNAME");
}
