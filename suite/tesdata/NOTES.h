#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The suite's notes: dated notes kept on a row of another file, named by that file's kind and the row's
// number as text (a timesheet's under "PRTimHd"), and also by employee and job; a reminder type other than 0
// makes the note pop up where the employee or job is used.
#define NOTES_FIELDS(F)                                                                                         \
    F(RECORDID, ULong)                       /* ULONG, auto-numbered */                                         \
    F(Filename, Str<10>)                     /* STRING(10): the kind of row the note is on */                   \
    F(ENTITYID, Str<20>)                     /* STRING(20): that row's number as text */                        \
    F(EmployeeID, ULong)                     /* ULONG; 0 = no employee */                                       \
    F(JobID, Str<10>)                        /* STRING(10); blank = no job */                                   \
    F(DATE, Date)                            /* DATE */                                                         \
    F(HEADING, Str<20>)                      /* STRING(20) */                                                   \
    F(NOTE, Str<1000>)                       /* STRING(1000) */                                                 \
    F(REMINDTYPE, Byte)                      /* BYTE; not 0 = pops up as an important note */

#define NOTES_KEYS(K)                                                                                           \
    K(KEYRECORDID, Unique | AutoInc, "RECORDID")                                                                \
    K(KEYENTITYID, Duplicates | NoCase, "Filename", "ENTITYID")                                                 \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID")                                                                  \
    K(KEYJOBID, Duplicates | NoCase, "JobID")

TESPR_RECORD(NOTES, NOTE);
}
