#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The posted lines of a pay transaction, one per posted timesheet line with its distribution and the
// taxes charged to it. Written by the posting service. The named fields sit at their stated offsets; the
// unnamed spans hold the craft and insurance codes, tax places, accruals and wage bases reports read.
#define PRDETAIL_FIELDS(F) \
    F(filler1, Str<4>)          /* STRING(4); unnamed, kept as found */ \
    F(TransID, Long)            /* LONG */ \
    F(EmployeeID, UShort)       /* USHORT */ \
    F(RecordType, Byte)         /* BYTE; 1 hours, 3 taxable other pay, 4 non-taxable, 5 deduction, 6 salary */ \
    F(filler5, Str<1>)          /* STRING(1); unnamed, kept as found */ \
    F(Date_, Date)              /* DATE; field PRDET:Date */ \
    F(PeriodEndDate, Date)      /* DATE */ \
    F(DetailType, Str<11>)      /* STRING(11); "Job", "Equipment" or "G/L Account" */ \
    F(GLAccount, Str<12>)       /* STRING(12) */ \
    F(JobID, Str<10>)           /* STRING(10) */ \
    F(CostCode, Str<14>)        /* STRING(14) */ \
    F(ChangeOrder, Str<10>)     /* STRING(10) */ \
    F(filler13, Str<4>)         /* STRING(4); unnamed, kept as found */ \
    F(EquipmentID, Str<10>)     /* STRING(10) */ \
    F(CostCategory, Str<10>)    /* STRING(10) */ \
    F(filler16, Str<1>)         /* STRING(1); unnamed, kept as found */ \
    F(RegHours, Dec<7, 2>)      /* DECIMAL(7,2) */ \
    F(RegRate, Real)            /* REAL */ \
    F(OvtHours, Dec<7, 2>)      /* DECIMAL(7,2) */ \
    F(OvtRate, Real)            /* REAL */ \
    F(PremiumHours, Dec<7, 2>)  /* DECIMAL(7,2) */ \
    F(PremiumRate, Real)        /* REAL */ \
    F(filler23, Str<166>)       /* STRING(166); unnamed, kept as found */ \
    F(AddWCEmple, Dec<7, 2>)    /* DECIMAL(7,2) */ \
    F(filler25, Str<30>)        /* STRING(30); unnamed, kept as found */ \
    F(FRTable, UShort)          /* USHORT; union table of the line */ \
    F(filler27, Str<68>)        /* STRING(68); unnamed, kept as found */ \
    F(StateUnempWith, Dec<15, 2>) /* DECIMAL(15,2) */ \
    F(filler29, Str<16>)        /* STRING(16); unnamed, kept as found */ \
    F(WCEmple, Dec<15, 2>)      /* DECIMAL(15,2) */ \
    F(filler31, Str<8>)         /* STRING(8); unnamed, kept as found */ \
    F(LBEmple, Dec<15, 2>)      /* DECIMAL(15,2) */ \
    F(filler33, Str<8>)         /* STRING(8); unnamed, kept as found */ \
    F(SDIWithheld, Dec<15, 2>)  /* DECIMAL(15,2) */ \
    F(filler35, Str<8>)         /* STRING(8); unnamed, kept as found */ \
    F(Description, Str<30>)     /* STRING(30) */ \
    F(RegEarnings, Dec<15, 2>)  /* DECIMAL(15,2) */ \
    F(OvtEarnings, Dec<15, 2>)  /* DECIMAL(15,2) */ \
    F(PremiumEarnings, Dec<15, 2>) /* DECIMAL(15,2) */ \
    F(Amount, Dec<15, 2>)       /* DECIMAL(15,2); other-pay or salary amount */

#define PRDETAIL_KEYS(K) \
    K(KEYTRANSID, Duplicates, "TransID") \
    K(KEYJOBID, Duplicates | NoCase, "JobID") \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID") \
    K(KEYRECORDTYPE, Duplicates, "RecordType") \
    K(KEYDATEJOB, Duplicates | NoCase, "Date", "JobID") \
    K(KEYPERIODENDDATEJOB, Duplicates | NoCase, "PeriodEndDate", "JobID")

TESPR_RECORD(PRDETAIL, PRDET);
}
