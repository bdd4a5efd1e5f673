#pragma once
#include "platform/data/Records.h"
namespace tespr {
// The check print records of a print job: one per paycheck or direct-deposit voucher, every figure and text
// a check layout, the designed check form and the stub PDFs need, already formatted, so that they do no
// payroll arithmetic. The check history PRCHIST keeps a copy of each in the same layout.

// Twelve numbered fields, Before1After ... Before12After.
#define TESPR_PRINT_TWELVE_(F, Before, After, ...)                                                    \
    F(Before##1##After, __VA_ARGS__) F(Before##2##After, __VA_ARGS__) F(Before##3##After, __VA_ARGS__) \
    F(Before##4##After, __VA_ARGS__) F(Before##5##After, __VA_ARGS__) F(Before##6##After, __VA_ARGS__) \
    F(Before##7##After, __VA_ARGS__) F(Before##8##After, __VA_ARGS__) F(Before##9##After, __VA_ARGS__) \
    F(Before##10##After, __VA_ARGS__) F(Before##11##After, __VA_ARGS__) F(Before##12##After, __VA_ARGS__)

// The 3,981-byte image both files share. WTD is the amount of this check, YTD the year to date with it.
#define PRINT_RECORD_FIELDS(F)                                                                                  \
    F(RecordID, Long)                        /* LONG; the file's auto-increment */                              \
    F(UserID, Str<3>)                        /* STRING(3); left blank */                                        \
    F(CheckNumber, Str<15>)                  /* STRING(15); as printed */                                       \
    F(LongCheckNumber, Str<15>)              /* STRING(15); zero-filled to 6 at least, for the MICR line */     \
    F(CheckDate, Date)                       /* DATE; "Paid Date" */                                            \
    F(Reserved, Long)                        /* LONG; always 0 */                                               \
    F(BankLine1, Str<50>)                    /* STRING(50); bank name */                                        \
    F(BankLine2, Str<50>)                    /* STRING(50) */                                                   \
    F(BankLine3, Str<50>)                    /* STRING(50) */                                                   \
    F(BankLine4, Str<50>)                    /* STRING(50) */                                                   \
    F(ABARouting, Str<20>)                   /* STRING(20) */                                                   \
    F(BankAccount, Str<20>)                  /* STRING(20) */                                                   \
    F(MICRLine, Str<100>)                    /* STRING(100); in the letters of a MICR font */                   \
    F(Type, Str<1>)                          /* STRING(1); 'P' paycheck, 'D' voucher, 'V' no net pay */         \
    F(PeriodEndDate, Date)                   /* DATE */                                                         \
    F(NetAmountInWords, Str<200>)            /* STRING(200); a voucher's heading on a voucher */                \
    F(EmployeeID, UShort)                    /* USHORT */                                                       \
    F(RegularHoursWTD, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(RegularHoursYTD, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(OvertimeHoursWTD, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(OvertimeHoursYTD, Dec<15, 2>)          /* DECIMAL(15,2) */                                                \
    F(PremiumHoursWTD, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(PremiumHoursYTD, Dec<15, 2>)           /* DECIMAL(15,2) */                                                \
    F(TaxableWTD, Dec<15, 2>)                /* DECIMAL(15,2); gross pay */                                     \
    F(TaxableYTD, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(NonTaxableWTD, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(NonTaxableYTD, Dec<15, 2>)             /* DECIMAL(15,2) */                                                \
    F(EICWTD, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(EICYTD, Dec<15, 2>)                    /* DECIMAL(15,2) */                                                \
    F(TotalPayWTD, Dec<15, 2>)               /* DECIMAL(15,2); federal wages */                                 \
    F(TotalPayYTD, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(TotalDeductionsWTD, Dec<15, 2>)        /* DECIMAL(15,2); taxes and the stub's deductions */               \
    F(TotalDeductionsYTD, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    F(NetPayWTD, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(NetPayYTD, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(FedTaxWTD, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(FedTaxYTD, Dec<15, 2>)                 /* DECIMAL(15,2) */                                                \
    F(FicaWTD, Dec<15, 2>)                   /* DECIMAL(15,2); social security, medicare, tier 2 */             \
    F(FicaYTD, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(StateTaxWTD, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(StateTaxYTD, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(LocalTaxWTD, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(LocalTaxYTD, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    TESPR_PRINT_TWELVE_(F, Deduction, WTD, Dec<15, 2>)    /* DECIMAL(15,2) each; stub deduction slots */        \
    TESPR_PRINT_TWELVE_(F, Deduction, YTD, Dec<15, 2>)    /* DECIMAL(15,2) each */                              \
    F(OtherDeductionsWTD, Dec<15, 2>)        /* DECIMAL(15,2); deductions that found no slot */                 \
    F(OtherDeductionsYTD, Dec<15, 2>)        /* DECIMAL(15,2) */                                                \
    TESPR_PRINT_TWELVE_(F, DeductionName, , Str<6>)       /* STRING(6) each */                                  \
    F(DeductionNameOther, Str<6>)            /* STRING(6) */                                                    \
    F(EmpNameNumberSSN, Str<70>)             /* STRING(70) */                                                   \
    TESPR_PRINT_TWELVE_(F, Hours, , Dec<5, 2>)            /* DECIMAL(5,2) each: at most 999.99 */               \
    TESPR_PRINT_TWELVE_(F, RateType, , Str<1>)            /* STRING(1) each; left blank */                      \
    TESPR_PRINT_TWELVE_(F, Rate, , Dec<7, 3>)             /* DECIMAL(7,3) each: at most 9999.999 */             \
    TESPR_PRINT_TWELVE_(F, Pay, , Dec<15, 2>)             /* DECIMAL(15,2) each */                              \
    TESPR_PRINT_TWELVE_(F, RateDefinition, , Str<54>)     /* STRING(54) each */                                 \
    F(FullName, Str<50>)                     /* STRING(50) */                                                   \
    F(Address1, Str<50>)                     /* STRING(50) */                                                   \
    F(Address2, Str<50>)                     /* STRING(50) */                                                   \
    F(Address3, Str<50>)                     /* STRING(50) */                                                   \
    F(Address4, Str<50>)                     /* STRING(50); left blank */                                       \
    F(NonNegotiable, Str<30>)                /* STRING(30) */                                                   \
    F(VacationWTD, Dec<15, 2>)               /* DECIMAL(15,2) */                                                \
    F(VacationHrsWTD, Dec<5, 2>)             /* DECIMAL(5,2) */                                                 \
    F(SickWTD, Dec<15, 2>)                   /* DECIMAL(15,2) */                                                \
    F(SickHrsWTD, Dec<5, 2>)                 /* DECIMAL(5,2) */                                                 \
    F(PensionWTD, Dec<15, 2>)                /* DECIMAL(15,2) */                                                \
    F(PensionHrsWTD, Dec<5, 2>)              /* DECIMAL(5,2) */                                                 \
    TESPR_PRINT_TWELVE_(F, Fringe, Name, Str<20>)         /* STRING(20) each */                                 \
    TESPR_PRINT_TWELVE_(F, Fringe, WTD, Dec<15, 2>)       /* DECIMAL(15,2) each */                              \
    TESPR_PRINT_TWELVE_(F, Fringe, YTD, Dec<15, 2>)       /* DECIMAL(15,2) each */                              \
    F(FringeMessage, Str<40>)                /* STRING(40) */                                                   \
    F(VacationSickMessage, Str<200>)         /* STRING(200) */                                                  \
    F(PaycheckMessage, Str<1000>)            /* STRING(1000) */

// The print records are shared by every clerk of the company, so each row also carries the print job of the
// session that built it, outside the record image: a build empties only its own job.
#define PRCPRINT_FIELDS(F)                                                                                      \
    PRINT_RECORD_FIELDS(F)                                                                                      \
    F(PrintJob, Memo)                        /* the building session's job; not in the image */

#define PRCPRINT_KEYS(K)                                                                                        \
    K(KEYRECORDID, Unique | AutoInc, "RecordID")                                                                \
    K(KEYPRINTJOB, Duplicates, "PrintJob", "RecordID")

TESPR_RECORD(PRCPRINT, PRCP);

// This session's print job. Deletes its print records (and no other session's).
int emptyPrintJob(DataSession& s);
// Adds the PRCP buffer to this session's print job, numbered by the file. While a PrintRecordBatch is open
// the record may wait in the session to be written with the next group.
int addPrintRecord(DataSession& s);

// The file stays out of any running transaction, so each record it takes is a commit of its own. While one
// of these is open, the session's records are written a group at a time instead, each group one commit.
// Reading the job writes what waits first; emptying it drops what waits. A process killed meanwhile loses
// only records nobody else could see.
class PrintRecordBatch {
public:
    explicit PrintRecordBatch(DataSession& s);
    ~PrintRecordBatch() { close(); }
    PrintRecordBatch(const PrintRecordBatch&) = delete;
    PrintRecordBatch& operator=(const PrintRecordBatch&) = delete;
    // Writes what waits (once the outermost batch closes); the first failure, its file error noted.
    int close();

private:
    DataSession* s_;
};
// This session's print records in the order they were added, read into the PRCP buffer:
// `for (auto& r : walkPrintJob(s)) ...`.
View<PRCPRINT> walkPrintJob(DataSession& s);
}
