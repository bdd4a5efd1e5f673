#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// Jobs, kept by the job-cost module.
// Only the fields payroll reads or writes are declared; their order and the sizes of the two amounts are ours.
struct JCHEADER {
    Str<10> JOBID;                          // STRING(10)
    Str<50> JOBNAME;                        // STRING(50)
    Byte Active;                            // BYTE
    Byte Closed;                            // BYTE
    Str<20> JobType;                        // STRING(20)
    Str<30> Salesman;                       // STRING(30)
    Dec<15, 2> ContractAmount;              // DECIMAL(15,2)
    Dec<15, 2> BilledToDate;                // DECIMAL(15,2)
    Date LASTPAYROLLDATE;                   // DATE; latest date of posted payroll work charged to the job
    Byte CertifiedJob;                      // BYTE
    UShort PayrollNumber;                   // USHORT; current certified payroll number
    Str<30> CONTRACTNO;                     // STRING(30)
    Str<30> WAGEDECISIONNO;                 // STRING(30)
    Str<1> ContractorType;                  // STRING(1); 'S' subcontractor
    Str<20> ProjectID;                      // STRING(20)
    Str<50> ProjectNum;                     // STRING(50)
    Str<25> ContractID;                     // STRING(25)
    Str<56> ContractAgency;                 // STRING(56)
    Str<9> AwardingBodyID;                  // STRING(9)
    Str<60> CertifiedEmail;                 // STRING(60)
    Str<40> SUBMITTERNAME;                  // STRING(40)
    Str<30> SUBMITTERTITLE;                 // STRING(30)
    Byte FringesToPlans;                    // BYTE
    Byte FringesInCash;                     // BYTE
    Str<300> CERTIFIEDREMARKS;              // STRING(300)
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
};
TESPR_FILE(JCHEADER, JCH, JOBID, JOBNAME, Active, Closed, JobType, Salesman, ContractAmount, BilledToDate,
           LASTPAYROLLDATE, CertifiedJob, PayrollNumber, CONTRACTNO, WAGEDECISIONNO, ContractorType, ProjectID,
           ProjectNum, ContractID, ContractAgency, AwardingBodyID, CertifiedEmail, SUBMITTERNAME, SUBMITTERTITLE,
           FringesToPlans, FringesInCash, CERTIFIEDREMARKS, UD1, UD2, UD3, UD4, UD5, UD6, UD7, UD8, UD9, UD10, UD11,
           UD12, UD13, UD14, UD15);
TESPR_KEY(JCHEADER, JCH, KEYJOBID, Unique | NoCase, "JOBID");
}
