#pragma once
#include "platform/data/Records.h"
namespace tespr {
// One print record per paycheck or voucher of a print job, and the check history that keeps a copy of each.
#define PRCPRINT_FIELDS(F) \
    F(RecordID, Long) \
    F(UserID, Str<3>) \
    F(CheckNumber, Str<15>) \
    F(LongCheckNumber, Str<15>) \
    F(CheckDate, Date) \
    F(Reserved, Long) \
    F(BankLine1, Str<50>) \
    F(BankLine2, Str<50>) \
    F(BankLine3, Str<50>) \
    F(BankLine4, Str<50>) \
    F(ABARouting, Str<20>) \
    F(BankAccount, Str<20>) \
    F(MICRLine, Str<100>) \
    F(Type, Str<1>) \
    F(PeriodEndDate, Date) \
    F(NetAmountInWords, Str<200>) \
    F(EmployeeID, UShort) \
    F(RegularHoursWTD, Dec<15, 2>) \
    F(RegularHoursYTD, Dec<15, 2>) \
    F(OvertimeHoursWTD, Dec<15, 2>) \
    F(OvertimeHoursYTD, Dec<15, 2>) \
    F(PremiumHoursWTD, Dec<15, 2>) \
    F(PremiumHoursYTD, Dec<15, 2>) \
    F(TaxableWTD, Dec<15, 2>) \
    F(TaxableYTD, Dec<15, 2>) \
    F(NonTaxableWTD, Dec<15, 2>) \
    F(NonTaxableYTD, Dec<15, 2>) \
    F(EICWTD, Dec<15, 2>) \
    F(EICYTD, Dec<15, 2>) \
    F(TotalPayWTD, Dec<15, 2>) \
    F(TotalPayYTD, Dec<15, 2>) \
    F(TotalDeductionsWTD, Dec<15, 2>) \
    F(TotalDeductionsYTD, Dec<15, 2>) \
    F(NetPayWTD, Dec<15, 2>) \
    F(NetPayYTD, Dec<15, 2>) \
    F(FedTaxWTD, Dec<15, 2>) \
    F(FedTaxYTD, Dec<15, 2>) \
    F(FicaWTD, Dec<15, 2>) \
    F(FicaYTD, Dec<15, 2>) \
    F(StateTaxWTD, Dec<15, 2>) \
    F(StateTaxYTD, Dec<15, 2>) \
    F(LocalTaxWTD, Dec<15, 2>) \
    F(LocalTaxYTD, Dec<15, 2>) \
    F(Deduction1WTD, Dec<15, 2>) \
    F(Deduction2WTD, Dec<15, 2>) \
    F(Deduction3WTD, Dec<15, 2>) \
    F(Deduction4WTD, Dec<15, 2>) \
    F(Deduction5WTD, Dec<15, 2>) \
    F(Deduction6WTD, Dec<15, 2>) \
    F(Deduction7WTD, Dec<15, 2>) \
    F(Deduction8WTD, Dec<15, 2>) \
    F(Deduction9WTD, Dec<15, 2>) \
    F(Deduction10WTD, Dec<15, 2>) \
    F(Deduction11WTD, Dec<15, 2>) \
    F(Deduction12WTD, Dec<15, 2>) \
    F(Deduction1YTD, Dec<15, 2>) \
    F(Deduction2YTD, Dec<15, 2>) \
    F(Deduction3YTD, Dec<15, 2>) \
    F(Deduction4YTD, Dec<15, 2>) \
    F(Deduction5YTD, Dec<15, 2>) \
    F(Deduction6YTD, Dec<15, 2>) \
    F(Deduction7YTD, Dec<15, 2>) \
    F(Deduction8YTD, Dec<15, 2>) \
    F(Deduction9YTD, Dec<15, 2>) \
    F(Deduction10YTD, Dec<15, 2>) \
    F(Deduction11YTD, Dec<15, 2>) \
    F(Deduction12YTD, Dec<15, 2>) \
    F(OtherDeductionsWTD, Dec<15, 2>) \
    F(OtherDeductionsYTD, Dec<15, 2>) \
    F(DeductionName1, Str<6>) \
    F(DeductionName2, Str<6>) \
    F(DeductionName3, Str<6>) \
    F(DeductionName4, Str<6>) \
    F(DeductionName5, Str<6>) \
    F(DeductionName6, Str<6>) \
    F(DeductionName7, Str<6>) \
    F(DeductionName8, Str<6>) \
    F(DeductionName9, Str<6>) \
    F(DeductionName10, Str<6>) \
    F(DeductionName11, Str<6>) \
    F(DeductionName12, Str<6>) \
    F(DeductionNameOther, Str<6>) \
    F(EmpNameNumberSSN, Str<70>) \
    F(Hours1, Dec<5, 2>) \
    F(Hours2, Dec<5, 2>) \
    F(Hours3, Dec<5, 2>) \
    F(Hours4, Dec<5, 2>) \
    F(Hours5, Dec<5, 2>) \
    F(Hours6, Dec<5, 2>) \
    F(Hours7, Dec<5, 2>) \
    F(Hours8, Dec<5, 2>) \
    F(Hours9, Dec<5, 2>) \
    F(Hours10, Dec<5, 2>) \
    F(Hours11, Dec<5, 2>) \
    F(Hours12, Dec<5, 2>) \
    F(RateType1, Str<1>) \
    F(RateType2, Str<1>) \
    F(RateType3, Str<1>) \
    F(RateType4, Str<1>) \
    F(RateType5, Str<1>) \
    F(RateType6, Str<1>) \
    F(RateType7, Str<1>) \
    F(RateType8, Str<1>) \
    F(RateType9, Str<1>) \
    F(RateType10, Str<1>) \
    F(RateType11, Str<1>) \
    F(RateType12, Str<1>) \
    F(Rate1, Dec<7, 3>) \
    F(Rate2, Dec<7, 3>) \
    F(Rate3, Dec<7, 3>) \
    F(Rate4, Dec<7, 3>) \
    F(Rate5, Dec<7, 3>) \
    F(Rate6, Dec<7, 3>) \
    F(Rate7, Dec<7, 3>) \
    F(Rate8, Dec<7, 3>) \
    F(Rate9, Dec<7, 3>) \
    F(Rate10, Dec<7, 3>) \
    F(Rate11, Dec<7, 3>) \
    F(Rate12, Dec<7, 3>) \
    F(Pay1, Dec<15, 2>) \
    F(Pay2, Dec<15, 2>) \
    F(Pay3, Dec<15, 2>) \
    F(Pay4, Dec<15, 2>) \
    F(Pay5, Dec<15, 2>) \
    F(Pay6, Dec<15, 2>) \
    F(Pay7, Dec<15, 2>) \
    F(Pay8, Dec<15, 2>) \
    F(Pay9, Dec<15, 2>) \
    F(Pay10, Dec<15, 2>) \
    F(Pay11, Dec<15, 2>) \
    F(Pay12, Dec<15, 2>) \
    F(RateDefinition1, Str<54>) \
    F(RateDefinition2, Str<54>) \
    F(RateDefinition3, Str<54>) \
    F(RateDefinition4, Str<54>) \
    F(RateDefinition5, Str<54>) \
    F(RateDefinition6, Str<54>) \
    F(RateDefinition7, Str<54>) \
    F(RateDefinition8, Str<54>) \
    F(RateDefinition9, Str<54>) \
    F(RateDefinition10, Str<54>) \
    F(RateDefinition11, Str<54>) \
    F(RateDefinition12, Str<54>) \
    F(FullName, Str<50>) \
    F(Address1, Str<50>) \
    F(Address2, Str<50>) \
    F(Address3, Str<50>) \
    F(Address4, Str<50>) \
    F(NonNegotiable, Str<30>) \
    F(VacationWTD, Dec<15, 2>) \
    F(VacationHrsWTD, Dec<5, 2>) \
    F(SickWTD, Dec<15, 2>) \
    F(SickHrsWTD, Dec<5, 2>) \
    F(PensionWTD, Dec<15, 2>) \
    F(PensionHrsWTD, Dec<5, 2>) \
    F(Fringe1Name, Str<20>) \
    F(Fringe2Name, Str<20>) \
    F(Fringe3Name, Str<20>) \
    F(Fringe4Name, Str<20>) \
    F(Fringe5Name, Str<20>) \
    F(Fringe6Name, Str<20>) \
    F(Fringe7Name, Str<20>) \
    F(Fringe8Name, Str<20>) \
    F(Fringe9Name, Str<20>) \
    F(Fringe10Name, Str<20>) \
    F(Fringe11Name, Str<20>) \
    F(Fringe12Name, Str<20>) \
    F(Fringe1WTD, Dec<15, 2>) \
    F(Fringe2WTD, Dec<15, 2>) \
    F(Fringe3WTD, Dec<15, 2>) \
    F(Fringe4WTD, Dec<15, 2>) \
    F(Fringe5WTD, Dec<15, 2>) \
    F(Fringe6WTD, Dec<15, 2>) \
    F(Fringe7WTD, Dec<15, 2>) \
    F(Fringe8WTD, Dec<15, 2>) \
    F(Fringe9WTD, Dec<15, 2>) \
    F(Fringe10WTD, Dec<15, 2>) \
    F(Fringe11WTD, Dec<15, 2>) \
    F(Fringe12WTD, Dec<15, 2>) \
    F(Fringe1YTD, Dec<15, 2>) \
    F(Fringe2YTD, Dec<15, 2>) \
    F(Fringe3YTD, Dec<15, 2>) \
    F(Fringe4YTD, Dec<15, 2>) \
    F(Fringe5YTD, Dec<15, 2>) \
    F(Fringe6YTD, Dec<15, 2>) \
    F(Fringe7YTD, Dec<15, 2>) \
    F(Fringe8YTD, Dec<15, 2>) \
    F(Fringe9YTD, Dec<15, 2>) \
    F(Fringe10YTD, Dec<15, 2>) \
    F(Fringe11YTD, Dec<15, 2>) \
    F(Fringe12YTD, Dec<15, 2>) \
    F(FringeMessage, Str<40>) \
    F(VacationSickMessage, Str<200>) \
    F(PaycheckMessage, Str<1000>)
#define PRCPRINT_KEYS(K) \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")
TESPR_RECORD(PRCPRINT, PRCP);
}
