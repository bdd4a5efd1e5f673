#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The posted lines of a pay transaction, one per posted timesheet line with its distribution and the
// taxes charged to it. Written by the posting service. The fields the check run reads sit at their stated
// offsets; the craft and insurance codes, tax places, accruals and taxable wages fill the spans between.
#define PRDETAIL_FIELDS(F) \
    F(DETAILID, ULong)          /* ULONG; the line's own number */ \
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
    F(Paid, Byte)                  /* BYTE */ \
    F(EightHrLaw, Byte)            /* BYTE */ \
    F(CertID, Str<8>)              /* STRING(8) */ \
    F(WCID, Str<8>)                /* STRING(8) */ \
    F(LiabID, Str<8>)              /* STRING(8) */ \
    F(WCState, Str<2>)             /* STRING(2) */ \
    F(WCEmplrRate, Real)           /* REAL */ \
    F(WCEmpleRate, Real)           /* REAL */ \
    F(AddWCEmplr, Dec<7, 2>)       /* DECIMAL(7,2) */ \
    F(LBState, Str<2>)             /* STRING(2) */ \
    F(LBEmplrRate, Real)           /* REAL */ \
    F(LBEmpleRate, Real)           /* REAL */ \
    F(State, Str<2>)               /* STRING(2) */ \
    F(Locality, Str<5>)            /* STRING(5) */ \
    F(Locality2, Str<5>)           /* STRING(5) */ \
    F(UnempState, Str<2>)          /* STRING(2) */ \
    F(StateWith, Dec<15, 2>)       /* DECIMAL(15,2) */ \
    F(LocWith, Dec<15, 2>)         /* DECIMAL(15,2) */ \
    F(Loc2With, Dec<15, 2>)        /* DECIMAL(15,2) */ \
    F(SSAccrual, Dec<15, 2>)       /* DECIMAL(15,2) */ \
    F(FedUnempAccr, Dec<15, 2>)    /* DECIMAL(15,2) */ \
    F(StateUnempAccr, Dec<15, 2>)  /* DECIMAL(15,2) */ \
    F(MCAccrual, Dec<15, 2>)       /* DECIMAL(15,2) */ \
    F(WCEmplr, Dec<15, 2>)         /* DECIMAL(15,2) */ \
    F(LBEmplr, Dec<15, 2>)         /* DECIMAL(15,2) */ \
    F(FRTotal, Dec<15, 2>)         /* DECIMAL(15,2) */ \
    F(filler23, Str<6>)            /* STRING(6); unnamed, kept as found */ \
    F(AddWCEmple, Dec<7, 2>)    /* DECIMAL(7,2) */ \
    F(TaxableFRTotal, Dec<15, 2>)  /* DECIMAL(15,2) */ \
    F(MatchAmount, Dec<15, 2>)     /* DECIMAL(15,2) */ \
    F(Deduction, Dec<15, 2>)       /* DECIMAL(15,2) */ \
    F(Piecework, Dec<7, 2>)        /* DECIMAL(7,2); piecework units */ \
    F(filler25, Str<2>)            /* STRING(2); unnamed, kept as found */ \
    F(FRTable, UShort)          /* USHORT; union table of the line */ \
    F(SSWages, Dec<15, 2>)         /* DECIMAL(15,2) */ \
    F(MCWages, Dec<15, 2>)         /* DECIMAL(15,2) */ \
    F(FedWages, Dec<15, 2>)        /* DECIMAL(15,2) */ \
    F(FUTAWages, Dec<15, 2>)       /* DECIMAL(15,2) */ \
    F(StateWages, Dec<15, 2>)      /* DECIMAL(15,2) */ \
    F(SUTAWages, Dec<15, 2>)       /* DECIMAL(15,2) */ \
    F(LocWages, Dec<15, 2>)        /* DECIMAL(15,2) */ \
    F(Loc2Wages, Dec<15, 2>)       /* DECIMAL(15,2) */ \
    F(filler27, Str<4>)            /* STRING(4); unnamed, kept as found */ \
    F(StateUnempWith, Dec<15, 2>) /* DECIMAL(15,2) */ \
    F(WCGross, Dec<15, 2>)         /* DECIMAL(15,2) */ \
    F(LBGross, Dec<15, 2>)         /* DECIMAL(15,2) */ \
    F(WCEmple, Dec<15, 2>)      /* DECIMAL(15,2) */ \
    F(SDIGross, Dec<15, 2>)        /* DECIMAL(15,2) */ \
    F(LBEmple, Dec<15, 2>)      /* DECIMAL(15,2) */ \
    F(StateUnempWages, Dec<15, 2>) /* DECIMAL(15,2) */ \
    F(SDIWithheld, Dec<15, 2>)  /* DECIMAL(15,2) */ \
    F(SDIEmplr, Dec<15, 2>)        /* DECIMAL(15,2); employer state disability of the line */ \
    F(Description, Str<30>)     /* STRING(30) */ \
    F(RegEarnings, Dec<15, 2>)  /* DECIMAL(15,2) */ \
    F(OvtEarnings, Dec<15, 2>)  /* DECIMAL(15,2) */ \
    F(PremiumEarnings, Dec<15, 2>) /* DECIMAL(15,2) */ \
    F(Amount, Dec<15, 2>)       /* DECIMAL(15,2); other-pay or salary amount */ \
    F(EquipmentUsed, Str<10>)      /* STRING(10); the equipment the employee operated, and its charge */ \
    F(EquipmentUnits, Dec<15, 2>)  /* DECIMAL(15,2) */ \
    F(EquipmentRate, Real)         /* REAL */ \
    F(EquipmentCharge, Dec<15, 2>) /* DECIMAL(15,2) */ \
    F(EquipmentDetailType, Str<11>) /* STRING(11) */ \
    F(EquipmentAccount, Str<10>)   /* STRING(10) */ \
    F(EquipmentJob, Str<10>)       /* STRING(10) */ \
    F(EquipmentCostCode, Str<14>)  /* STRING(14) */ \
    F(EquipmentLocation, Str<10>)  /* STRING(10) */

#define PRDETAIL_KEYS(K) \
    K(KEYDETAILID, Unique | AutoInc, "DETAILID") \
    K(KEYTRANSID, Duplicates, "TransID") \
    K(KEYJOBID, Duplicates | NoCase, "JobID") \
    K(KEYEMPLOYEEID, Duplicates, "EmployeeID") \
    K(KEYRECORDTYPE, Duplicates, "RecordType") \
    K(KEYDATEJOB, Duplicates | NoCase, "Date", "JobID") \
    K(KEYPERIODENDDATEJOB, Duplicates | NoCase, "PeriodEndDate", "JobID") \
    K(KEYWORKERSCOMPSTATE, Duplicates | NoCase, "WCState", "WCID") \
    K(KEYPAYROLLDETAIL, Duplicates, "TransID", "RecordType", "Date")

TESPR_RECORD(PRDETAIL, PRDET);
}
