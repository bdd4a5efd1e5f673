#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One saved report definition: the choices a user made for a report, export or import, under its family's
// text in Report.
#define PRLIMITS_FIELDS(F)                                                                                      \
    F(LimitID, ULong)                                                                                       \
    F(USERID, Str<10>)                                                                                      \
    F(Report, Str<30>)                                                                                      \
    F(ReportTitle, Str<40>)                                                                                 \
    F(MODIFYDATE, Date)                                                                                     \
    F(SELECTEDEMPLOYEES, Byte)                                                                              \
    F(EMPLOYEEFROM, UShort)                                                                                 \
    F(EMPLOYEETO, UShort)                                                                                   \
    F(PAIDEARNINGS, Byte)                                                                                   \
    F(UNPAIDEARNINGS, Byte)                                                                                 \
    F(SKIPNOEARNINGS, Byte)                                                                                 \
    F(INCLUDEGL, Byte)                                                                                      \
    F(INCLUDEJOBS, Byte)                                                                                    \
    F(INCLUDEEQUIPMENT, Byte)                                                                               \
    F(SELECTEDACCOUNTS, Byte)                                                                               \
    F(AccountFrom, Str<12>)                                                                                 \
    F(AccountTo, Str<12>)                                                                                   \
    F(SELECTEDEQUIPMENT, Byte)                                                                              \
    F(EquipmentFrom, Str<10>)                                                                               \
    F(EquipmentTo, Str<10>)                                                                                 \
    F(SELECTEDJOBS, Byte)                                                                                   \
    F(JobFrom, Str<10>)                                                                                     \
    F(JobTo, Str<10>)                                                                                       \
    F(SELECTEDCOSTCODES, Byte)                                                                              \
    F(CostCodeFrom, Str<10>)                                                                                \
    F(CostCodeTo, Str<10>)                                                                                  \
    F(LABOR, Byte)                                                                                          \
    F(MATERIAL, Byte)                                                                                       \
    F(SUBCONTRACT, Byte)                                                                                    \
    F(EQUIPMENT, Byte)                                                                                      \
    F(GENERAL, Byte)                                                                                        \
    F(BURDEN, Byte)                                                                                         \
    F(SELECTEDDATES, Byte)                                                                                  \
    F(DATEFROM, Date)                                                                                       \
    F(DATETO, Date)                                                                                         \
    F(SELECTEDCHECKDATES, Byte)                                                                             \
    F(CHECKDATEFROM, Date)                                                                                  \
    F(CHECKDATETO, Date)                                                                                    \
    F(SELECTEDFP, Byte)                                                                                     \
    F(FPFROM, UShort)                                                                                       \
    F(FPTO, UShort)                                                                                         \
    F(SELECTEDSTATE, Byte)                                                                                  \
    F(StateID, Str<2>)                                                                                      \
    F(INCLUDEADDRESS, Byte)                                                                                 \
    F(INCLUDEPERSONALDATA, Byte)                                                                            \
    F(INCLUDEEARNINGSSUMMARY, Byte)                                                                         \
    F(INCLUDEDEDUCTIONSUMMARY, Byte)                                                                        \
    F(INCLUDESTATESSUMMARY, Byte)                                                                           \
    F(INCLUDELOCALITYSUMMARY, Byte)                                                                         \
    F(INCLUDEADDRESSINFO, Byte)                                                                             \
    F(INCLUDEFRINGES, Byte)                                                                                 \
    F(INCLUDEOTHER, Byte)                                                                                   \
    F(INCLUDETAXDEFERRED, Byte)                                                                             \
    F(INCLUDEUNIONFRINGES, Byte)                                                                            \
    F(SELECTEDREF, Byte)                                                                                    \
    F(REFFROM, Dec<15, 2>)                                                                                  \
    F(REFTO, Dec<15, 2>)                                                                                    \
    F(SELECTEDWCID, Byte)                                                                                   \
    F(WCIDFrom, Str<8>)                                                                                     \
    F(WCIDTo, Str<8>)                                                                                       \
    F(SELECTEDCERTID, Byte)                                                                                 \
    F(CertIDFrom, Str<8>)                                                                                   \
    F(CertIDTo, Str<8>)                                                                                     \
    F(PRINTORDER, Str<1>)                                                                                   \
    F(PRINTINACTIVE, Byte)                                                                                  \
    F(PRINTSTATEMENTOFCOMPLIANCE, Byte)                                                                     \
    F(QUARTER, Byte)                                                                                        \
    F(STATEFEDERAL, Str<1>)                                                                                 \
    F(REPORTTYPE, Str<3>)                                                                                   \
    F(REPORTBASEDON, Str<1>)                                                                                \
    F(Groups, Str<30>)                                                                                      \
    F(LOCALTAX, Byte)                                                                                       \
    F(NONTAXDEDUCTIONS, Byte)                                                                               \
    F(OTHERINCOME, Byte)                                                                                    \
    F(DEFERREDCOMPENSATION, Byte)                                                                           \
    F(PRIORYEAR, Byte)                                                                                      \
    F(W2YEAR, UShort)                                                                                       \
    F(W2Filename, Str<60>)                                                                                  \
    F(WCREPORTTYPE, Byte)                                                                                   \
    F(LABELFORMAT, Str<10>)                                                                                 \
    F(NameFrom, Str<50>)                                                                                    \
    F(NameTo, Str<50>)                                                                                      \
    F(FieldList, Str<100>)                                                                                  \
    F(Filename, Str<100>)                                                                                   \
    F(LOCKED, Byte)                                                                                         \
    F(COLORBARS, Byte)                                                                                      \
    F(BarColor, Long)                                                                                       \
    F(ORIENTATION, Str<1>)                                                                                  \
    F(COLORCODING, Byte)

#define PRLIMITS_KEYS(K)                                                                                        \
    K(KEYLIMITID, Unique | AutoInc, "LimitID")                                                                  \
    K(KEYREPORT, Duplicates | NoCase, "Report", "ReportTitle")                                                  \
    K(KEYREPORTTITLE, Duplicates | NoCase, "ReportTitle")

TESPR_RECORD(PRLIMITS, PRLIM);
}
