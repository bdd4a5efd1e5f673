#pragma once
#include "suite/tesdata/Dictionary.h"
namespace tespr {
// One withholding table: its owner state, standard deduction, exemptions, gross adjustments and surcharges.
// Federal tables belong to "US", the Canadian federal table to "CF".
struct PRTAXTBL {
    UShort TABLEID;                         // USHORT
    Str<2> StateID;                         // STRING(2)
    Str<30> TableName;                      // STRING(30)
    Str<1> FEDERALMARITALSTATUS;            // STRING(1)
    Dec<15, 2> STDEDAMT;                    // DECIMAL(15,2)
    Dec<15, 2> STDEDMIN;                    // DECIMAL(15,2)
    Dec<15, 2> STDEDMAX;                    // DECIMAL(15,2)
    Dec<15, 2> ADDITIVEAMOUNT;              // DECIMAL(15,2)
    Real STDEDRATE;                         // REAL
    Dec<15, 2> STDTAXCREDIT;                // DECIMAL(15,2)
    Dec<15, 2> EXEMPTION1;                  // DECIMAL(15,2)
    Dec<15, 2> EXEMPTION2;                  // DECIMAL(15,2)
    Dec<15, 2> EXEMPTION3;                  // DECIMAL(15,2)
    Dec<15, 2> GAMINIMUM1;                  // DECIMAL(15,2)
    Dec<15, 2> GAMINIMUM2;                  // DECIMAL(15,2)
    Dec<15, 2> GAMINIMUM3;                  // DECIMAL(15,2)
    Dec<5, 2> GAPERCENT1;                   // DECIMAL(5,2)
    Dec<5, 2> GAPERCENT2;                   // DECIMAL(5,2)
    Dec<5, 2> GAPERCENT3;                   // DECIMAL(5,2)
    Dec<7, 4> GAADD1;                       // DECIMAL(7,4)
    Dec<7, 4> GAADD2;                       // DECIMAL(7,4)
    Dec<7, 4> GAADD3;                       // DECIMAL(7,4)
    Dec<15, 2> TSMINIMUM1;                  // DECIMAL(15,2)
    Dec<15, 2> TSMINIMUM2;                  // DECIMAL(15,2)
    Dec<15, 2> TSMINIMUM3;                  // DECIMAL(15,2)
    Dec<5, 2> TSSURCHARGE1;                 // DECIMAL(5,2)
    Dec<5, 2> TSSURCHARGE2;                 // DECIMAL(5,2)
    Dec<5, 2> TSSURCHARGE3;                 // DECIMAL(5,2)
    Dec<15, 2> ADDTABLEMAXIMUM;             // DECIMAL(15,2)
    Dec<5, 2> ADDPERCENTOVERMAX;            // DECIMAL(5,2)
    Str<1> CTFILINGSTATUS;                  // STRING(1)
    Byte filler32;                          // BYTE; unnamed, kept as found
};
TESPR_FILE(PRTAXTBL, PRTT, TABLEID, StateID, TableName, FEDERALMARITALSTATUS, STDEDAMT, STDEDMIN, STDEDMAX,
           ADDITIVEAMOUNT, STDEDRATE, STDTAXCREDIT, EXEMPTION1, EXEMPTION2, EXEMPTION3, GAMINIMUM1, GAMINIMUM2,
           GAMINIMUM3, GAPERCENT1, GAPERCENT2, GAPERCENT3, GAADD1, GAADD2, GAADD3, TSMINIMUM1, TSMINIMUM2,
           TSMINIMUM3, TSSURCHARGE1, TSSURCHARGE2, TSSURCHARGE3, ADDTABLEMAXIMUM, ADDPERCENTOVERMAX, CTFILINGSTATUS,
           filler32);
TESPR_KEY(PRTAXTBL, PRTT, KEYTABLEID, Unique | AutoInc, "TABLEID");
TESPR_KEY(PRTAXTBL, PRTT, KEYSTATEID, Duplicates | NoCase, "StateID", "TableName");  // a state's tables, by name
}
