#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One dated history entry of an employee (type, new wage, description, notes); the same row also holds a work
// injury or illness case with what the OSHA forms ask for.
struct PREMPHST {
    UShort EMPLOYEEID;                      // USHORT
    ULong RECORDID;                         // ULONG
    Date Date_;                             // DATE; field PREH:Date
    Str<20> Type;                           // STRING(20); "Auto" marks an automatic entry
    Dec<15, 2> NEWWAGE;                     // DECIMAL(15,2)
    Str<100> Description;                   // STRING(100)
    Str<1000> MEMO;                         // STRING(1000)
    Str<1> filler8;                         // STRING(1); unnamed, kept as found
    Str<20> CaseNo;                         // STRING(20)
    Str<40> Location;                       // STRING(40)
    Byte Classification;                    // BYTE
    UShort DAYSAWAY;                        // USHORT
    UShort DAYSRESTRICTED;                  // USHORT
    Str<1> InjuryType;                      // STRING(1)
    Str<30> JobTitle;                       // STRING(30)
    Str<2> filler16;                        // STRING(2); unnamed, kept as found
    Str<30> Physician;                      // STRING(30)
    Str<30> Facility;                       // STRING(30)
    Str<30> FacilityAddress;                // STRING(30)
    Str<20> FacilityCity;                   // STRING(20)
    Str<2> FacilityState;                   // STRING(2)
    Str<10> FacilityZip;                    // STRING(10)
    Byte EMERGENCYROOM;                     // BYTE
    Byte INPATIENT;                         // BYTE
    Time STARTTIME;                         // TIME
    Time EVENTTIME;                         // TIME
    Str<300> PREINCIDENT;                   // STRING(300)
    Str<300> WHATHAPPENED;                  // STRING(300)
    Str<300> INJURYDESCRIPTION;             // STRING(300)
    Str<100> OBJECTSUBSTANCE;               // STRING(100)
    Date DEATHDATE;                         // DATE
    Str<30> CompletedBy;                    // STRING(30)
    Str<20> Title;                          // STRING(20)
    Str<20> Phone;                          // STRING(20)
    Date COMPLETIONDATE;                    // DATE
    Str<3> USERID;                          // STRING(3)
};
TESPR_FILE(PREMPHST, PREH, EMPLOYEEID, RECORDID, Date_, Type, NEWWAGE, Description, MEMO, filler8, CaseNo, Location,
           Classification, DAYSAWAY, DAYSRESTRICTED, InjuryType, JobTitle, filler16, Physician, Facility,
           FacilityAddress, FacilityCity, FacilityState, FacilityZip, EMERGENCYROOM, INPATIENT, STARTTIME,
           EVENTTIME, PREINCIDENT, WHATHAPPENED, INJURYDESCRIPTION, OBJECTSUBSTANCE, DEATHDATE, CompletedBy, Title,
           Phone, COMPLETIONDATE, USERID);
TESPR_KEY(PREMPHST, PREH, KEYRECORDID, Unique | AutoInc, "RECORDID");
TESPR_KEY(PREMPHST, PREH, KEYEMPLOYEEID, Duplicates, "EMPLOYEEID");
TESPR_KEY(PREMPHST, PREH, KEYDATE, Duplicates, "Date");
}
