#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// The employee master, one row per employee, shared with the suite's other libraries: identity, withholding,
// contact, defaults and pay, period accumulators, time-off accruals, annual totals and health coverage.
struct PREMP {
    UShort EmployeeID;                      // USHORT
    Str<20> ExternalID;                     // STRING(20)
    Str<20> FirstName;                      // STRING(20)
    Str<20> LastName;                       // STRING(20)
    Str<20> Middle;                         // STRING(20)
    Str<8> Suffix;                          // STRING(8)
    Str<20> PreferredName;                  // STRING(20)
    Str<50> FullName;                       // STRING(50)
    Byte Status;                            // BYTE
    Long SSN;                               // LONG
    Byte MaritalStatus;                     // BYTE
    UShort TaxTable;                        // USHORT
    Dec<5, 0> W4Year;                       // DECIMAL(5,0)
    Str<1> filler14;                        // STRING(1); unnamed, kept as found
    Dec<3, 0> FedExempt;                    // DECIMAL(3,0)
    Dec<15, 2> FEDEXEMPTAMOUNT;             // DECIMAL(15,2)
    Dec<15, 2> FEDOTHERINCOME;              // DECIMAL(15,2)
    Dec<15, 2> FEDTOTALDEDUCTIONS;          // DECIMAL(15,2)
    Byte W4STEP2CHECKBOX;                   // BYTE
    Dec<3, 0> StateExempt;                  // DECIMAL(3,0)
    Dec<15, 2> AdditionalFederal;           // DECIMAL(15,2)
    Byte AdditionalFederalType;             // BYTE
    Dec<15, 2> AdditionalState;             // DECIMAL(15,2)
    Str<20> Phone;                          // STRING(20)
    Str<20> Phone2;                         // STRING(20)
    Str<60> Email;                          // STRING(60)
    Str<60> Email2;                         // STRING(60)
    UShort DefaultUnion;                    // USHORT
    Str<50> Address1;                       // STRING(50)
    Str<50> Address2;                       // STRING(50)
    Str<30> City;                           // STRING(30)
    Str<2> State;                           // STRING(2)
    Str<10> Zip;                            // STRING(10)
    Str<30> Province;                       // STRING(30)
    Str<30> Country;                        // STRING(30)
    Str<5> DefaultLocality1;                // STRING(5)
    Byte NoLocalOverride;                   // BYTE
    Str<5> DefaultLocality2;                // STRING(5)
    Byte FICA;                              // BYTE
    Str<8> WComp;                           // STRING(8)
    Str<8> Liability;                       // STRING(8)
    Str<8> Certified;                       // STRING(8)
    Str<2> LBState;                         // STRING(2)
    Byte PaymentFlag;                       // BYTE
    Byte PendingPayFlag;                    // BYTE
    Str<2> TaxState;                        // STRING(2)
    Str<2> WCompState;                      // STRING(2)
    Str<2> UnempState;                      // STRING(2)
    Str<20> DriverLicense;                  // STRING(20)
    Date BirthDate;                         // DATE
    Date HireDate;                          // DATE
    Date TerminationDate;                   // DATE
    Str<200> TerminationReason;             // STRING(200)
    Str<408> filler54;                      // STRING(408); unnamed, kept as found
    Date ReHireDate;                        // DATE
    Str<4> filler56;                        // STRING(4); unnamed, kept as found
    Str<15> Classification;                 // STRING(15)
    Byte Superintendent;                    // BYTE
    Byte ProjectManager;                    // BYTE
    Str<10> Password;                       // STRING(10)
    Dec<3, 0> PayPeriods;                   // DECIMAL(3,0)
    Str<10> PayType;                        // STRING(10)
    Byte Commission;                        // BYTE
    Real RegularRate;                       // REAL
    Real OvertimeRate;                      // REAL
    Real PremiumRate;                       // REAL
    Real RATE4;                             // REAL
    Str<40> filler68;                       // STRING(40); unnamed, kept as found
    Dec<15, 2> YearlySalary;                // DECIMAL(15,2)
    Dec<5, 2> HoursPerPayPeriod;            // DECIMAL(5,2)
    Real PieceworkRate;                     // REAL
    Str<10> PieceworkUnit;                  // STRING(10)
    Real CommissionRate;                    // REAL
    Str<6> Sex;                             // STRING(6)
    Str<16> EthnicCode;                     // STRING(16)
    Byte MiscAccrual;                       // BYTE
    Str<30> EmergencyCont;                  // STRING(30)
    Str<20> EmergencyContRelationship;      // STRING(20)
    Str<20> EmergencyContPhone;             // STRING(20)
    Str<20> EmergencyContMobile;            // STRING(20)
    Byte PostingsThisMonth;                 // BYTE; shown as "DO NOT withhold Social Security"
    UShort LastFPPosted;                    // USHORT
    UShort FPLastPaycheckPosted;            // USHORT
    Str<1> DirectDepAccountType;            // STRING(1)
    Byte DirectDeposit;                     // BYTE
    Str<20> DirectDepAccountNumber;         // STRING(20)
    Str<15> DirectDepABARouting;            // STRING(15)
    Byte DirectDepositFullAmt;              // BYTE
    Str<12> DefaultAccount;                 // STRING(12)
    Str<10> DefaultJob;                     // STRING(10)
    Str<14> DefaultCostCode;                // STRING(14)
    Byte WCExempt;                          // BYTE
    Byte Executive;                         // BYTE
    Str<4> filler94;                        // STRING(4); unnamed, kept as found
    Str<40> UD1;                            // STRING(40)
    Str<40> UD2;                            // STRING(40)
    Str<40> UD3;                            // STRING(40)
    Str<40> UD4;                            // STRING(40)
    Str<40> UD5;                            // STRING(40)
    Str<40> UD6;                            // STRING(40)
    Str<40> UD7;                            // STRING(40)
    Str<40> UD8;                            // STRING(40)
    Str<40> UD9;                            // STRING(40)
    Str<40> UD10;                           // STRING(40)
    Str<40> UD11;                           // STRING(40)
    Str<40> UD12;                           // STRING(40)
    Str<40> UD13;                           // STRING(40)
    Str<40> UD14;                           // STRING(40)
    Str<40> UD15;                           // STRING(40)
    Real WTDRegHours;                       // REAL
    Dec<11, 2> MTDRegHours;                 // DECIMAL(11,2)
    Dec<11, 2> IYTDRegHours;                // DECIMAL(11,2)
    Real WTDOvertimeHours;                  // REAL
    Dec<11, 2> MTDOvertimeHours;            // DECIMAL(11,2)
    Dec<11, 2> IYTDOvertimeHours;           // DECIMAL(11,2)
    Real WTDPremiumHours;                   // REAL
    Dec<11, 2> MTDPremiumHours;             // DECIMAL(11,2)
    Dec<11, 2> IYTDPremiumHours;            // DECIMAL(11,2)
    Real WTDFedGross;                       // REAL
    Dec<15, 2> MTDFedGross;                 // DECIMAL(15,2)
    Dec<15, 2> dYTDFedGross;                // DECIMAL(15,2)
    Real WTDOtherPay;                       // REAL
    Dec<15, 2> MTDOtherPay;                 // DECIMAL(15,2)
    Real WTDFedTax;                         // REAL
    Dec<15, 2> MTDFedTax;                   // DECIMAL(15,2)
    Dec<15, 2> IYTDFedTax;                  // DECIMAL(15,2)
    Real WTDSocialSecurity;                 // REAL
    Dec<15, 2> MTDSocialSecurity;           // DECIMAL(15,2)
    Dec<15, 2> YTDSocialSecurity;           // DECIMAL(15,2)
    Dec<15, 2> IYTDSocialSecurity;          // DECIMAL(15,2)
    Real WTDMedicare;                       // REAL
    Dec<15, 2> MTDMedicare;                 // DECIMAL(15,2)
    Dec<15, 2> IYTDMedicare;                // DECIMAL(15,2)
    Real WTDFedNonTaxableDed;               // REAL
    Dec<15, 2> IYTDFedNonTaxableDed;        // DECIMAL(15,2)
    Dec<15, 2> WTDStNonTaxableDed;          // DECIMAL(15,2)
    Dec<15, 2> WTDLocNonTaxableDed;         // DECIMAL(15,2)
    Dec<15, 2> IYTDStNonTaxableDed;         // DECIMAL(15,2)
    Dec<15, 2> IYTDLocNonTaxableDed;        // DECIMAL(15,2)
    Dec<15, 2> IYTDNonWC;                   // DECIMAL(15,2)
    Dec<15, 2> IYTDNonLiab;                 // DECIMAL(15,2)
    Dec<15, 2> IYTDNonSDI;                  // DECIMAL(15,2)
    Dec<15, 2> WTDNonSSDed;                 // DECIMAL(15,2)
    Dec<15, 2> WTDNonMCDed;                 // DECIMAL(15,2)
    Dec<15, 2> WTDNonFUTA;                  // DECIMAL(15,2)
    Dec<15, 2> YTDNonFUTA;                  // DECIMAL(15,2)
    Dec<15, 2> IYTDNonFUTA;                 // DECIMAL(15,2)
    Dec<15, 2> WTDNonSUTA;                  // DECIMAL(15,2)
    Dec<15, 2> IYTDNonSUTA;                 // DECIMAL(15,2)
    Dec<15, 2> WTDLocalTaxes;               // DECIMAL(15,2)
    Dec<15, 2> WTDNonWC;                    // DECIMAL(15,2)
    Dec<15, 2> WTDNonLiab;                  // DECIMAL(15,2)
    Dec<15, 2> WTDNonSDI;                   // DECIMAL(15,2)
    Dec<15, 2> YTDNonSS;                    // DECIMAL(15,2)
    Dec<15, 2> IYTDNonSS;                   // DECIMAL(15,2)
    Dec<15, 2> YTDNonMC;                    // DECIMAL(15,2)
    Dec<15, 2> IYTDNonMC;                   // DECIMAL(15,2)
    Byte VacTracking;                       // BYTE
    Str<1> VacType;                         // STRING(1)
    Real VacEarned;                         // REAL
    Date VACDATE;                           // DATE
    Dec<15, 2> VacFrequency;                // DECIMAL(15,2)
    Str<10> VacInterval;                    // STRING(10)
    Real VacRate;                           // REAL
    Byte VACRESET;                          // BYTE
    Dec<15, 4> VACLIMIT;                    // DECIMAL(15,4)
    Dec<15, 2> VacAnnualMax;                // DECIMAL(15,2)
    Dec<15, 2> VacMinimum;                  // DECIMAL(15,2)
    Byte VacCalcOnVacHours;                 // BYTE
    Real VacHoursAccrued;                   // REAL
    Dec<15, 2> VacCarryOver;                // DECIMAL(15,2)
    Dec<15, 2> VacMaxCarryOver;             // DECIMAL(15,2)
    Byte VacLimitType;                      // BYTE
    Dec<7, 2> WTDVacHours;                  // DECIMAL(7,2)
    Dec<15, 2> WTDVacDollars;               // DECIMAL(15,2)
    Dec<9, 2> MTDVacHours;                  // DECIMAL(9,2)
    Dec<15, 2> MTDVacDollars;               // DECIMAL(15,2)
    Dec<9, 2> YTDVacHours;                  // DECIMAL(9,2)
    Dec<15, 2> YTDVacDollars;               // DECIMAL(15,2)
    Byte SickTracking;                      // BYTE
    Str<1> SickType;                        // STRING(1)
    Real SickEarned;                        // REAL
    Date SICKDATE;                          // DATE
    Dec<7, 2> SickFrequency;                // DECIMAL(7,2)
    Str<10> SickInterval;                   // STRING(10)
    Real SickRate;                          // REAL
    Byte SICKRESET;                         // BYTE
    Dec<15, 4> SICKLIMIT;                   // DECIMAL(15,4)
    Dec<15, 2> SickAnnualMax;               // DECIMAL(15,2)
    Dec<7, 2> SickMinimum;                  // DECIMAL(7,2)
    Byte SickCalcOnSickHours;               // BYTE
    Real SickHoursAccrued;                  // REAL
    Dec<15, 2> SickCarryOver;               // DECIMAL(15,2)
    Dec<15, 2> SickMaxCarryOver;            // DECIMAL(15,2)
    Byte SickLimitType;                     // BYTE
    Dec<7, 2> WTDSickHours;                 // DECIMAL(7,2)
    Dec<15, 2> WTDSickDollars;              // DECIMAL(15,2)
    Dec<9, 2> MTDSickHours;                 // DECIMAL(9,2)
    Dec<15, 2> MTDSickDollars;              // DECIMAL(15,2)
    Dec<9, 2> YTDSickHours;                 // DECIMAL(9,2)
    Dec<15, 2> YTDSickDollars;              // DECIMAL(15,2)
    Byte PenTracking;                       // BYTE
    Str<1> PenType;                         // STRING(1)
    Real PenEarned;                         // REAL
    Date PENDATE;                           // DATE
    Dec<7, 2> PenFrequency;                 // DECIMAL(7,2)
    Str<10> PenInterval;                    // STRING(10)
    Real PenRate;                           // REAL
    Byte PENRESET;                          // BYTE
    Dec<15, 4> PENLIMIT;                    // DECIMAL(15,4)
    Dec<15, 2> PenAnnualMax;                // DECIMAL(15,2)
    Dec<7, 2> PenMinimum;                   // DECIMAL(7,2)
    Byte PenCalcOnPenHours;                 // BYTE
    Real PenHoursAccrued;                   // REAL
    Dec<15, 2> PenCarryOver;                // DECIMAL(15,2)
    Dec<15, 2> PenMaxCarryOver;             // DECIMAL(15,2)
    Byte PenLimitType;                      // BYTE
    Dec<7, 2> WTDPenHours;                  // DECIMAL(7,2)
    Dec<15, 2> WTDPenDollars;               // DECIMAL(15,2)
    Dec<9, 2> MTDPenHours;                  // DECIMAL(9,2)
    Dec<15, 2> MTDPenDollars;               // DECIMAL(15,2)
    Dec<9, 2> YTDPenHours;                  // DECIMAL(9,2)
    Dec<15, 2> YTDPenDollars;               // DECIMAL(15,2)
    Dec<15, 2> YTDSUTA;                     // DECIMAL(15,2)
    Dec<15, 2> dYTDSUTA;                    // DECIMAL(15,2)
    Dec<15, 2> YTDFUTA;                     // DECIMAL(15,2)
    Dec<15, 2> dYTDFUTA;                    // DECIMAL(15,2)
    Dec<15, 2> YTDWC;                       // DECIMAL(15,2)
    Dec<15, 2> dYTDWC;                      // DECIMAL(15,2)
    Dec<15, 2> YTDLiab;                     // DECIMAL(15,2)
    Dec<15, 2> dYTDLiab;                    // DECIMAL(15,2)
    Str<8> filler232;                       // STRING(8); unnamed, kept as found
    Byte FilingStatus;                      // BYTE
    Str<1> filler234;                       // STRING(1); unnamed, kept as found
    Byte MAILINGLABEL;                      // BYTE
    Str<5> Shift;                           // STRING(5)
    Date LASTDATEWORKED;                    // DATE
    Str<48> filler238;                      // STRING(48); unnamed, kept as found
    Dec<9, 2> CHARGERATE;                   // DECIMAL(9,2)
    Dec<9, 2> CHARGERATE2;                  // DECIMAL(9,2)
    Dec<9, 2> CHARGERATE3;                  // DECIMAL(9,2)
    Byte NONRESIDENTALIEN;                  // BYTE
    Str<26> filler243;                      // STRING(26); unnamed, kept as found
    Byte VETERAN;                           // BYTE
    Byte DISABLED;                          // BYTE
    Byte SSONCHECK;                         // BYTE
    Str<50> PaycheckMessage;                // STRING(50)
    Byte W213a;                             // BYTE
    Byte W213b;                             // BYTE
    Byte W213c;                             // BYTE
    Str<20> VoucherPassword;                // STRING(20)
    ULong DEFAULTPAYPAK;                    // ULONG
    Str<8> filler253;                       // STRING(8); unnamed, kept as found
    Byte SELFINSUREDCOVERAGE;               // BYTE
    Str<30> CoverageSeries1;                // STRING(30)
    Str<30> CoverageSeries2;                // STRING(30)
    Dec<15, 2> LOWPREMIUMALL;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMJAN;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMFEB;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMMAR;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMAPR;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMMAY;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMJUN;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMJUL;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMAUG;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMSEP;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMOCT;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMNOV;               // DECIMAL(15,2)
    Dec<15, 2> LOWPREMIUMDEC;               // DECIMAL(15,2)
    Str<13> HealthCoverage;                 // STRING(13)
    ULong InsuranceProviderID;              // ULONG
    Str<1> POLICYORIGIN;                    // STRING(1)
    Str<30> SHOPIDENTIFIER;                 // STRING(30)
    Byte EXPIRATIONWARNINGS;                // BYTE
    Str<5> BillingCraftCode;                // STRING(5)
    Str<14> filler276;                      // STRING(14); unnamed, kept as found
    Byte ATTACHMENTS;                       // BYTE
    Dec<3, 1> EEOCategory;                  // DECIMAL(3,1)
};
TESPR_FILE(PREMP, PRE, EmployeeID, ExternalID, FirstName, LastName, Middle, Suffix, PreferredName, FullName, Status,
           SSN, MaritalStatus, TaxTable, W4Year, filler14, FedExempt, FEDEXEMPTAMOUNT, FEDOTHERINCOME,
           FEDTOTALDEDUCTIONS, W4STEP2CHECKBOX, StateExempt, AdditionalFederal, AdditionalFederalType,
           AdditionalState, Phone, Phone2, Email, Email2, DefaultUnion, Address1, Address2, City, State, Zip,
           Province, Country, DefaultLocality1, NoLocalOverride, DefaultLocality2, FICA, WComp, Liability,
           Certified, LBState, PaymentFlag, PendingPayFlag, TaxState, WCompState, UnempState, DriverLicense,
           BirthDate, HireDate, TerminationDate, TerminationReason, filler54, ReHireDate, filler56, Classification,
           Superintendent, ProjectManager, Password, PayPeriods, PayType, Commission, RegularRate, OvertimeRate,
           PremiumRate, RATE4, filler68, YearlySalary, HoursPerPayPeriod, PieceworkRate, PieceworkUnit,
           CommissionRate, Sex, EthnicCode, MiscAccrual, EmergencyCont, EmergencyContRelationship,
           EmergencyContPhone, EmergencyContMobile, PostingsThisMonth, LastFPPosted, FPLastPaycheckPosted,
           DirectDepAccountType, DirectDeposit, DirectDepAccountNumber, DirectDepABARouting, DirectDepositFullAmt,
           DefaultAccount, DefaultJob, DefaultCostCode, WCExempt, Executive, filler94, UD1, UD2, UD3, UD4, UD5, UD6,
           UD7, UD8, UD9, UD10, UD11, UD12, UD13, UD14, UD15, WTDRegHours, MTDRegHours, IYTDRegHours,
           WTDOvertimeHours, MTDOvertimeHours, IYTDOvertimeHours, WTDPremiumHours, MTDPremiumHours,
           IYTDPremiumHours, WTDFedGross, MTDFedGross, dYTDFedGross, WTDOtherPay, MTDOtherPay, WTDFedTax, MTDFedTax,
           IYTDFedTax, WTDSocialSecurity, MTDSocialSecurity, YTDSocialSecurity, IYTDSocialSecurity, WTDMedicare,
           MTDMedicare, IYTDMedicare, WTDFedNonTaxableDed, IYTDFedNonTaxableDed, WTDStNonTaxableDed,
           WTDLocNonTaxableDed, IYTDStNonTaxableDed, IYTDLocNonTaxableDed, IYTDNonWC, IYTDNonLiab, IYTDNonSDI,
           WTDNonSSDed, WTDNonMCDed, WTDNonFUTA, YTDNonFUTA, IYTDNonFUTA, WTDNonSUTA, IYTDNonSUTA, WTDLocalTaxes,
           WTDNonWC, WTDNonLiab, WTDNonSDI, YTDNonSS, IYTDNonSS, YTDNonMC, IYTDNonMC, VacTracking, VacType,
           VacEarned, VACDATE, VacFrequency, VacInterval, VacRate, VACRESET, VACLIMIT, VacAnnualMax, VacMinimum,
           VacCalcOnVacHours, VacHoursAccrued, VacCarryOver, VacMaxCarryOver, VacLimitType, WTDVacHours,
           WTDVacDollars, MTDVacHours, MTDVacDollars, YTDVacHours, YTDVacDollars, SickTracking, SickType,
           SickEarned, SICKDATE, SickFrequency, SickInterval, SickRate, SICKRESET, SICKLIMIT, SickAnnualMax,
           SickMinimum, SickCalcOnSickHours, SickHoursAccrued, SickCarryOver, SickMaxCarryOver, SickLimitType,
           WTDSickHours, WTDSickDollars, MTDSickHours, MTDSickDollars, YTDSickHours, YTDSickDollars, PenTracking,
           PenType, PenEarned, PENDATE, PenFrequency, PenInterval, PenRate, PENRESET, PENLIMIT, PenAnnualMax,
           PenMinimum, PenCalcOnPenHours, PenHoursAccrued, PenCarryOver, PenMaxCarryOver, PenLimitType, WTDPenHours,
           WTDPenDollars, MTDPenHours, MTDPenDollars, YTDPenHours, YTDPenDollars, YTDSUTA, dYTDSUTA, YTDFUTA,
           dYTDFUTA, YTDWC, dYTDWC, YTDLiab, dYTDLiab, filler232, FilingStatus, filler234, MAILINGLABEL, Shift,
           LASTDATEWORKED, filler238, CHARGERATE, CHARGERATE2, CHARGERATE3, NONRESIDENTALIEN, filler243, VETERAN,
           DISABLED, SSONCHECK, PaycheckMessage, W213a, W213b, W213c, VoucherPassword, DEFAULTPAYPAK, filler253,
           SELFINSUREDCOVERAGE, CoverageSeries1, CoverageSeries2, LOWPREMIUMALL, LOWPREMIUMJAN, LOWPREMIUMFEB,
           LOWPREMIUMMAR, LOWPREMIUMAPR, LOWPREMIUMMAY, LOWPREMIUMJUN, LOWPREMIUMJUL, LOWPREMIUMAUG, LOWPREMIUMSEP,
           LOWPREMIUMOCT, LOWPREMIUMNOV, LOWPREMIUMDEC, HealthCoverage, InsuranceProviderID, POLICYORIGIN,
           SHOPIDENTIFIER, EXPIRATIONWARNINGS, BillingCraftCode, filler276, ATTACHMENTS, EEOCategory);
TESPR_KEY(PREMP, PRE, KEYEMPLOYEEID, Unique, "EmployeeID");
TESPR_KEY(PREMP, PRE, KEYEMPLOYEENAME, Duplicates | NoCase, "LastName", "FirstName", "Middle", "Suffix");
TESPR_KEY(PREMP, PRE, KEYEXTERNALID, Duplicates | NoCase, "ExternalID");
}
