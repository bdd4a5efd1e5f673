#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One saved report definition: its family (Report), title and owner, the employee, date and code selectors
// with their ranges, and option slots each family gives its own meaning.
#define PRLIMITS_FIELDS(F)                                                                                      \
    F(LimitID, ULong)                        /* ULONG */                                                        \
    F(USERID, Str<10>)                       /* STRING(10) */                                                   \
    F(Report, Str<30>)                       /* STRING(30) */                                                   \
    F(ReportTitle, Str<40>)                  /* STRING(40) */                                                   \
    F(MODIFYDATE, Date)                      /* DATE */                                                         \
    F(SELECTEDEMPLOYEES, Byte)               /* BYTE */                                                         \
    F(EMPLOYEEFROM, UShort)                  /* USHORT */                                                       \
    F(EMPLOYEETO, UShort)                    /* USHORT */                                                       \
    F(PAIDEARNINGS, Byte)                    /* BYTE */                                                         \
    F(UNPAIDEARNINGS, Byte)                  /* BYTE */                                                         \
    F(SKIPNOEARNINGS, Byte)                  /* BYTE */                                                         \
    F(INCLUDEGL, Byte)                       /* BYTE */                                                         \
    F(INCLUDEJOBS, Byte)                     /* BYTE */                                                         \
    F(INCLUDEEQUIPMENT, Byte)                /* BYTE */                                                         \
    F(SELECTEDACCOUNTS, Byte)                /* BYTE */                                                         \
    F(AccountFrom, Str<12>)                  /* STRING(12) */                                                   \
    F(AccountTo, Str<12>)                    /* STRING(12) */                                                   \
    F(SELECTEDEQUIPMENT, Byte)               /* BYTE */                                                         \
    F(EquipmentFrom, Str<10>)                /* STRING(10) */                                                   \
    F(EquipmentTo, Str<10>)                  /* STRING(10) */                                                   \
    F(SELECTEDJOBS, Byte)                    /* BYTE */                                                         \
    F(JobFrom, Str<10>)                      /* STRING(10) */                                                   \
    F(JobTo, Str<10>)                        /* STRING(10) */                                                   \
    F(SELECTEDCOSTCODES, Byte)               /* BYTE */                                                         \
    F(CostCodeFrom, Str<10>)                 /* STRING(10) */                                                   \
    F(CostCodeTo, Str<10>)                   /* STRING(10) */                                                   \
    F(LABOR, Byte)                           /* BYTE */                                                         \
    F(MATERIAL, Byte)                        /* BYTE */                                                         \
    F(SUBCONTRACT, Byte)                     /* BYTE */                                                         \
    F(EQUIPMENT, Byte)                       /* BYTE */                                                         \
    F(GENERAL, Byte)                         /* BYTE */                                                         \
    F(BURDEN, Byte)                          /* BYTE */                                                         \
    F(SELECTEDDATES, Byte)                   /* BYTE */                                                         \
    F(DATEFROM, Date)                        /* DATE */                                                         \
    F(DATETO, Date)                          /* DATE */                                                         \
    F(SELECTEDCHECKDATES, Byte)              /* BYTE */                                                         \
    F(CHECKDATEFROM, Date)                   /* DATE */                                                         \
    F(CHECKDATETO, Date)                     /* DATE */                                                         \
    F(SELECTEDFP, Byte)                      /* BYTE */                                                         \
    F(FPFROM, UShort)                        /* USHORT */                                                       \
    F(FPTO, UShort)                          /* USHORT */                                                       \
    F(SELECTEDSTATE, Byte)                   /* BYTE */                                                         \
    F(StateID, Str<2>)                       /* STRING(2) */                                                    \
    F(INCLUDEADDRESS, Byte)                  /* BYTE */                                                         \
    F(INCLUDEPERSONALDATA, Byte)             /* BYTE */                                                         \
    F(INCLUDEEARNINGSSUMMARY, Byte)          /* BYTE */                                                         \
    F(INCLUDEDEDUCTIONSUMMARY, Byte)         /* BYTE */                                                         \
    F(INCLUDESTATESSUMMARY, Byte)            /* BYTE */                                                         \
    F(INCLUDELOCALITYSUMMARY, Byte)          /* BYTE */                                                         \
    F(INCLUDEADDRESSINFO, Byte)              /* BYTE */                                                         \
    F(INCLUDEFRINGES, Byte)                  /* BYTE */                                                         \
    F(INCLUDEOTHER, Byte)                    /* BYTE */                                                         \
    F(INCLUDETAXDEFERRED, Byte)              /* BYTE */                                                         \
    F(INCLUDEUNIONFRINGES, Byte)             /* BYTE */                                                         \
    F(SELECTEDREF, Byte)                     /* BYTE */                                                         \
    F(REFFROM, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(REFTO, Dec<15, 2>)                     /* DECIMAL(15,2) */                                                \
    F(SELECTEDWCID, Byte)                    /* BYTE */                                                         \
    F(WCIDFrom, Str<8>)                      /* STRING(8) */                                                    \
    F(WCIDTo, Str<8>)                        /* STRING(8) */                                                    \
    F(SELECTEDCERTID, Byte)                  /* BYTE */                                                         \
    F(CertIDFrom, Str<8>)                    /* STRING(8) */                                                    \
    F(CertIDTo, Str<8>)                      /* STRING(8) */                                                    \
    F(PRINTORDER, Str<1>)                    /* STRING(1) */                                                    \
    F(PRINTINACTIVE, Byte)                   /* BYTE */                                                         \
    F(PRINTSTATEMENTOFCOMPLIANCE, Byte)      /* BYTE */                                                         \
    F(QUARTER, Byte)                         /* BYTE */                                                         \
    F(STATEFEDERAL, Str<1>)                  /* STRING(1) */                                                    \
    F(REPORTTYPE, Str<3>)                    /* STRING(3) */                                                    \
    F(REPORTBASEDON, Str<1>)                 /* STRING(1) */                                                    \
    F(Groups, Str<30>)                       /* STRING(30) */                                                   \
    F(LOCALTAX, Byte)                        /* BYTE */                                                         \
    F(NONTAXDEDUCTIONS, Byte)                /* BYTE */                                                         \
    F(OTHERINCOME, Byte)                     /* BYTE */                                                         \
    F(DEFERREDCOMPENSATION, Byte)            /* BYTE */                                                         \
    F(PRIORYEAR, Byte)                       /* BYTE */                                                         \
    F(W2YEAR, UShort)                        /* USHORT */                                                       \
    F(W2Filename, Str<60>)                   /* STRING(60) */                                                   \
    F(WCREPORTTYPE, Byte)                    /* BYTE */                                                         \
    F(LABELFORMAT, Str<10>)                  /* STRING(10) */                                                   \
    F(NameFrom, Str<50>)                     /* STRING(50) */                                                   \
    F(NameTo, Str<50>)                       /* STRING(50) */                                                   \
    F(FieldList, Str<100>)                   /* STRING(100) */                                                  \
    F(Filename, Str<100>)                    /* STRING(100) */                                                  \
    F(LOCKED, Byte)                          /* BYTE */                                                         \
    F(COLORBARS, Byte)                       /* BYTE */                                                         \
    F(BarColor, Long)                        /* LONG */                                                         \
    F(ORIENTATION, Str<1>)                   /* STRING(1) */                                                    \
    F(COLORCODING, Byte)                     /* BYTE */

#define PRLIMITS_KEYS(K)                                                                                        \
    K(KEYLIMITID, Unique | AutoInc, "LimitID")                                                                  \
    K(KEYREPORT, Duplicates | NoCase, "Report", "ReportTitle")                                                  \
    K(KEYREPORTTITLE, Duplicates | NoCase, "ReportTitle")

TESPR_RECORD(PRLIMITS, PRLIM);
}
