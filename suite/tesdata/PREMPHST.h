#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One dated history entry of an employee (type, new wage, description, notes); the same row also holds a work
// injury or illness case with what the OSHA forms ask for.
#define PREMPHST_FIELDS(F)                                                                                      \
    F(EMPLOYEEID, UShort)                    /* USHORT */                                                       \
    F(RECORDID, ULong)                       /* ULONG */                                                        \
    F(Date_, Date)                           /* DATE; field PREH:Date */                                        \
    F(Type, Str<20>)                         /* STRING(20); "Auto" marks an automatic entry */                  \
    F(NEWWAGE, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(Description, Str<100>)                 /* STRING(100) */                                                  \
    F(MEMO, Str<1000>)                       /* STRING(1000) */                                                 \
    F(filler8, Str<1>)                       /* STRING(1); unnamed, kept as found */                            \
    F(CaseNo, Str<20>)                       /* STRING(20) */                                                   \
    F(Location, Str<40>)                     /* STRING(40) */                                                   \
    F(Classification, Byte)                  /* BYTE */                                                         \
    F(DAYSAWAY, UShort)                      /* USHORT */                                                       \
    F(DAYSRESTRICTED, UShort)                /* USHORT */                                                       \
    F(InjuryType, Str<1>)                    /* STRING(1) */                                                    \
    F(JobTitle, Str<30>)                     /* STRING(30) */                                                   \
    F(filler16, Str<2>)                      /* STRING(2); unnamed, kept as found */                            \
    F(Physician, Str<30>)                    /* STRING(30) */                                                   \
    F(Facility, Str<30>)                     /* STRING(30) */                                                   \
    F(FacilityAddress, Str<30>)              /* STRING(30) */                                                   \
    F(FacilityCity, Str<20>)                 /* STRING(20) */                                                   \
    F(FacilityState, Str<2>)                 /* STRING(2) */                                                    \
    F(FacilityZip, Str<10>)                  /* STRING(10) */                                                   \
    F(EMERGENCYROOM, Byte)                   /* BYTE */                                                         \
    F(INPATIENT, Byte)                       /* BYTE */                                                         \
    F(STARTTIME, Time)                       /* TIME */                                                         \
    F(EVENTTIME, Time)                       /* TIME */                                                         \
    F(PREINCIDENT, Str<300>)                 /* STRING(300) */                                                  \
    F(WHATHAPPENED, Str<300>)                /* STRING(300) */                                                  \
    F(INJURYDESCRIPTION, Str<300>)           /* STRING(300) */                                                  \
    F(OBJECTSUBSTANCE, Str<100>)             /* STRING(100) */                                                  \
    F(DEATHDATE, Date)                       /* DATE */                                                         \
    F(CompletedBy, Str<30>)                  /* STRING(30) */                                                   \
    F(Title, Str<20>)                        /* STRING(20) */                                                   \
    F(Phone, Str<20>)                        /* STRING(20) */                                                   \
    F(COMPLETIONDATE, Date)                  /* DATE */                                                         \
    F(USERID, Str<3>)                        /* STRING(3) */

#define PREMPHST_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYEMPLOYEEID, Duplicates, "EMPLOYEEID")                                                                  \
    K(KEYDATE, Duplicates, "Date")

TESPR_RECORD(PREMPHST, PREH);
}
