#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// The suite's users, one row per user: name, report font, e-mail signature and the rights the payroll checks.
// Kept by the suite's user administration; only the fields payroll reads or writes are declared. The offsets
// of EditEmployees, ViewPayAmounts, ViewExecutivePayroll and ShowHoursEntered are fixed; the rest is placed here.
struct USERFILE {
    Long RECORDID;                          // LONG
    Str<3> USERID;                          // STRING(3)
    Str<20> FirstName;                      // STRING(20)
    Str<1> filler4;                         // STRING(1); unnamed, kept as found; middle initial
    Str<20> LastName;                       // STRING(20)
    Str<20> ReportFontName;                 // STRING(20)
    Long ReportFontSize;                    // LONG
    Byte ChangeWCCodes;                     // BYTE; the four code rights are consecutive
    Byte ChangeLBCodes;                     // BYTE
    Byte ChangeCertCodes;                   // BYTE
    Byte ChangeBillingCrafts;               // BYTE
    Byte filler12;                          // BYTE; unnamed, kept as found
    Byte ChangeFringes;                     // BYTE
    Byte ChangeUnions;                      // BYTE; the union-setup right, which has no field name of its own
    Byte ViewWageRates;                     // BYTE
    Byte PostPayrollTimesheets;             // BYTE
    Byte BackupBeforePosting;               // BYTE
    Byte EnterCommissions;                  // BYTE
    Byte EnterHandchecks;                   // BYTE
    Byte EnterVoids;                        // BYTE
    Byte PrintChecks;                       // BYTE
    Str<175> filler22;                      // STRING(175); unnamed, kept as found
    Byte EditEmployees;                     // BYTE
    Str<25> filler24;                       // STRING(25); unnamed, kept as found
    Byte ViewPayAmounts;                    // BYTE
    Byte ViewExecutivePayroll;              // BYTE
    Str<2> filler27;                        // STRING(2); unnamed, kept as found
    Byte ShowHoursEntered;                  // BYTE
    Str<500> EmailSignature;                // STRING(500)
};
TESPR_FILE(USERFILE, USR, RECORDID, USERID, FirstName, filler4, LastName, ReportFontName, ReportFontSize,
           ChangeWCCodes, ChangeLBCodes, ChangeCertCodes, ChangeBillingCrafts, filler12, ChangeFringes,
           ChangeUnions, ViewWageRates, PostPayrollTimesheets, BackupBeforePosting, EnterCommissions,
           EnterHandchecks, EnterVoids, PrintChecks, filler22, EditEmployees, filler24, ViewPayAmounts,
           ViewExecutivePayroll, filler27, ShowHoursEntered, EmailSignature);
TESPR_KEY(USERFILE, USR, KEYUSERID, Unique | NoCase, "USERID");
}
