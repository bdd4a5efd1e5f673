#pragma once
#include "platform/data/Records.h"
namespace tespr {
// An unposted timesheet line: hours by day, salary, other pay or a deduction of one timesheet header, with its
// distribution, rates, earnings and equipment charge.
#define PRTIMDET_FIELDS(F)                                                                                      \
    F(TIMESHEETID, Long)                     /* LONG */                                                         \
    F(JOBTIMESHEETID, ULong)                 /* ULONG */                                                        \
    F(DetailID, ULong)                       /* ULONG */                                                        \
    F(InputOrder, Short)                     /* SHORT */                                                        \
    F(EMPLOYEEID, UShort)                    /* USHORT */                                                       \
    F(BatchID, UShort)                       /* USHORT */                                                       \
    F(RecordType, Byte)                      /* BYTE */                                                         \
    F(DETAILTYPE, Str<11>)                   /* STRING(11) */                                                   \
    F(Description, Str<30>)                  /* STRING(30) */                                                   \
    F(AMOUNT, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(DEDNUMBER, Byte)                       /* BYTE */                                                         \
    F(GLAccount, Str<12>)                    /* STRING(12) */                                                   \
    F(JobID, Str<10>)                        /* STRING(10) */                                                   \
    F(CostCode, Str<14>)                     /* STRING(14) */                                                   \
    F(ChangeOrder, Str<10>)                  /* STRING(10) */                                                   \
    F(CODID, ULong)                          /* ULONG */                                                        \
    F(EquipmentID, Str<10>)                  /* STRING(10) */                                                   \
    F(CostCategory, Str<10>)                 /* STRING(10) */                                                   \
    F(EqLogID, Str<10>)                      /* STRING(10) */                                                   \
    F(EqLogHours, Dec<5, 2>)                 /* DECIMAL(5,2) */                                                 \
    F(CertID, Str<8>)                        /* STRING(8) */                                                    \
    F(WCID, Str<8>)                          /* STRING(8) */                                                    \
    F(WCState, Str<2>)                       /* STRING(2) */                                                    \
    F(WCEMPLRRATE, Real)                     /* REAL */                                                         \
    F(WCEMPLERATE, Real)                     /* REAL */                                                         \
    F(LiabID, Str<8>)                        /* STRING(8) */                                                    \
    F(LBState, Str<2>)                       /* STRING(2) */                                                    \
    F(LBEMPLRRATE, Real)                     /* REAL */                                                         \
    F(LBEMPLERATE, Real)                     /* REAL */                                                         \
    F(Billable, Byte)                        /* BYTE */                                                         \
    F(State, Str<2>)                         /* STRING(2) */                                                    \
    F(UnempState, Str<2>)                    /* STRING(2) */                                                    \
    F(UnempEmplrRate, Real)                  /* REAL */                                                         \
    F(UnempEmpleRate, Real)                  /* REAL */                                                         \
    F(Locality, Str<5>)                      /* STRING(5) */                                                    \
    F(Locality2, Str<5>)                     /* STRING(5) */                                                    \
    F(FRTable, UShort)                       /* USHORT */                                                       \
    F(filler38, Str<2>)                      /* STRING(2); unnamed, kept as found */                            \
    F(REGRATE, Real)                         /* REAL */                                                         \
    F(OVTRATE, Real)                         /* REAL */                                                         \
    F(PREMIUMRATE, Real)                     /* REAL */                                                         \
    F(filler42, Str<48>)                     /* STRING(48); unnamed, kept as found */                           \
    F(RegEarnings, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(OvtEarnings, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(PremiumEarnings, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(filler46, Str<48>)                     /* STRING(48); unnamed, kept as found */                           \
    F(EquipmentUsed, Str<10>)                /* STRING(10) */                                                   \
    F(EQUIPMENTUNITS, Dec<7, 2>)             /* DECIMAL(7,2) */                                                 \
    F(EQUIPMENTRATE, Real)                   /* REAL */                                                         \
    F(EQUIPMENTCHARGE, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(EQUIPMENTDETAILTYPE, Str<11>)          /* STRING(11) */                                                   \
    F(EquipmentAccount, Str<10>)             /* STRING(10) */                                                   \
    F(EquipmentJob, Str<10>)                 /* STRING(10) */                                                   \
    F(EquipmentCostCode, Str<14>)            /* STRING(14) */                                                   \
    F(EquipmentLocation, Str<10>)            /* STRING(10) */                                                   \
    F(Date_, Date)                           /* DATE; field PRTD:Date */                                        \
    F(REGHOURS, Dec<7, 2>)                   /* DECIMAL(7,2) */                                                 \
    F(OVTHOURS, Dec<7, 2>)                   /* DECIMAL(7,2) */                                                 \
    F(PREMIUMHOURS, Dec<7, 2>)               /* DECIMAL(7,2) */                                                 \
    F(filler60, Str<24>)                     /* STRING(24); unnamed, kept as found */                           \
    F(filler61, Str<2>)                      /* STRING(2); unnamed, kept as found; kept by the handwritten-check forms */ \
    F(filler62, Date)                        /* DATE; unnamed, kept as found; kept by the handwritten-check forms */ \
    F(SPECIALTYPE, Byte)                     /* BYTE */                                                         \
    F(FEDWITHHOLDINGAMOUNT, Dec<15, 2>)      /* DECIMAL(15,2) */                                                \
    F(STATEWITHHOLDINGAMOUNT, Dec<15, 2>)    /* DECIMAL(15,2) */                                                \
    F(filler66, Str<16>)                     /* STRING(16); unnamed, kept as found */                           \
    F(PROJECTEDANNUAL, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(NONTAXABLE, Byte)                      /* BYTE */                                                         \
    F(NOSTANDARDDEDUCTIONS, Byte)            /* BYTE */                                                         \
    F(NOFRINGES, Byte)                       /* BYTE */                                                         \
    F(NOVACATION, Byte)                      /* BYTE */                                                         \
    F(NOSICKPAY, Byte)                       /* BYTE */                                                         \
    F(NOPENSION, Byte)                       /* BYTE */                                                         \
    F(OtherPayID, ULong)                     /* ULONG */                                                        \
    F(METER, ULong)                          /* ULONG */                                                        \
    F(TIPS, Dec<15, 2>)                      /* DECIMAL(15,2) */                                                \
    F(COMMISSION, Byte)                      /* BYTE */                                                         \
    F(Shift, Str<5>)                         /* STRING(5) */                                                    \
    F(filler79, Str<64>)                     /* STRING(64); unnamed, kept as found */                           \
    F(SUTAWITHHELD, Dec<15, 2>)              /* DECIMAL(15,2) */                                                \
    F(filler81, Str<8>)                      /* STRING(8); unnamed, kept as found */                            \
    F(WCWITHHELD, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(filler83, Str<8>)                      /* STRING(8); unnamed, kept as found */                            \
    F(LBWITHHELD, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(filler85, Str<16>)                     /* STRING(16); unnamed, kept as found */                           \
    F(BILLTOCUST, ULong)                     /* ULONG */                                                        \
    F(filler87, Str<14>)                     /* STRING(14); unnamed, kept as found */                           \
    F(BillingCraftCode, Str<5>)              /* STRING(5) */                                                    \
    F(filler89, Str<50>)                     /* STRING(50); unnamed, kept as found */

#define PRTIMDET_KEYS(K)                                                                                        \
    K(KEYTIMESHEETID, Duplicates, "TIMESHEETID")                                                                \
    K(KEYDETAILID, Unique | AutoInc, "DetailID")                                                                \
    K(KEYJOBTIMESHEETID, Duplicates, "JOBTIMESHEETID")                                                          \
    K(KEYTIMESHEETDATE, Duplicates, "Date")                                                                     \
    K(KEYEMPLOYEEID, Duplicates, "EMPLOYEEID")

TESPR_RECORD(PRTIMDET, PRTD);

// PRTIMDETALIAS (PRTDA): a second buffer on the lines, for hours already entered and other scans beside the
// line a form edits.
using PRTIMDETALIAS = Alias<PRTIMDET>;
}
