// The paycheck run: the paycheck options window and its lists, the check run, the print records of a
// print job and the dispatch to the check layouts, the paper prompts, reprints and handwritten checks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"

namespace tespr {

class Session;

// The installation's stub options, each off unless set in the suite settings file.
struct StubOptions {
    bool stubLinesByJob = false;
    bool unionStubLayout = false;
    bool stubDistributionLines = false;
};
StubOptions stubOptions(Session& s);

struct PRCPRINT;
class PrintRecordBatch;

// The numbered slots of a print record, in order, for the builders that fill them from tables: the twelve
// deductions, the eight fringes and the twelve pay lines.
struct PrintRecordSlots {
    std::array<Dec<15, 2>*, 12> deductionWTD, deductionYTD;
    std::array<Str<6>*, 12> deductionName;
    std::array<Str<20>*, 8> fringeName;
    std::array<Dec<15, 2>*, 8> fringeWTD, fringeYTD;
    std::array<Dec<5, 2>*, 12> hours;
    std::array<Dec<7, 3>*, 12> rate;
    std::array<Dec<15, 2>*, 12> pay;
    std::array<Str<54>*, 12> rateText;
};
PrintRecordSlots slotsOf(PRCPRINT& r);

class ExportTable;

void registerPaycheckExports(ExportTable& table);

// The window the clerk prints paychecks from (no arguments; answer in GLOBALRESPONSE).
void PaycheckOptions(Session& s);
// Closes a batch of print records; a group that could not be written is told as the insert that failed.
void closePrintRecords(Session& s, PrintRecordBatch& batch);
// Fills PRCPRINT with the print records of one print job; DECIMALVARIABLE 0 the check run, 1 an alignment
// test, any other value the handwritten check whose timesheet id is GLOBALREPORTLIMIT.
void CREATEPRCPRINT(Session& s);
// As CREATEPRCPRINT, without the distribution lines of the stub.
void CREATEPRCPRINTSAVED(Session& s);
// Prints one print job through the layout of the run's check format and splits it into a PDF per check.
void PRINTCHECKSERVER(Session& s);
// Prints one alignment test check with the company's settings as stored.
void PRINTALIGNMENTPRCHECK(Session& s);
// The handwritten check form's instant check: `copies` copies between the check-stock and plain-paper prompts.
void PrintInstantCheck(Session& s, int copies);
// Asks for the paper PAPERTOLOAD names; CANCELCHECKRUN 1 when the clerk cancels the run.
void SwapPaperWindow(Session& s);
// Asks for the voucher paper and numbering before the vouchers print.
void DDepPaperWindow(Session& s);
// The pay period's text for a check: the end date, or the range of pay dates.
std::string GETPAYPERIODDISPLAY(Session& s, Date periodEnd, std::uint8_t periodsAYear);

// One row of the unpaid list (AV fields) or of the pay list (PAY fields): the two queues share the row,
// so a move carries every field. The four colours per column are normal and selected fore- and background,
// -1 for the list's default.
struct PaycheckRow {
    struct Colours {
        std::int32_t NFG = -1, NBG = -1, SFG = -1, SBG = -1;
    };
    std::uint8_t TAGGED = 0;
    Colours TAGGEDColours;
    std::int32_t TAGICON = 0;            // 0 none, 1 "~Checkoff.ico", 2 "~Checkon.ico"
    std::uint16_t EMPID = 0;
    Colours EMPIDColours;
    std::string FULLNAME;                // 40
    Colours FULLNAMEColours;
    std::string CHECKNO;                 // 15; the builder writes the number it gave the row
    Colours CHECKNOColours;              // the unpaid list's only
    std::string EMAIL;                   // 60
    std::uint8_t DD = 0;                 // 1 paid by a direct deposit voucher
    std::string SORTNAME;                // 50
    std::string MESSAGE;                 // 50: the employee's own stub message
    std::string DISPLAYNAME;             // 30
    Date CHECKDATE;                      // pay list only
    Date ENDDATE;                        // pay list only
    std::string PAYMONTH;                // 1: 'J', 'D' or blank
};

// One voucher waiting to be e-mailed after the run.
struct VoucherEmail {
    std::uint8_t EQOK = 0;
    std::int16_t EQOK_FLAG = 0;
    std::uint8_t EQPASSWORD = 0;
    std::uint16_t EQPASSWORD_FLAG = 0;
    std::uint8_t EQATTACHMENT = 0;
    std::uint32_t EQEMPLOYEEID = 0;
    std::string EQEMPLOYEENAME;          // 60
    std::string EQADDRESS;               // 100
    std::string EQPROBLEM;               // 30: "Valid" or "Invalid"
    std::string EQPDFFILENAME;           // 1000
    std::string EQPAGERANGE;             // 10
    std::string EQEMAILMESSAGETEXT;      // 3000
    std::string EQFIRSTNAME;             // 20
    std::string EQLASTNAME;              // 20
    std::uint32_t EQGLTRANSID = 0;
    Date EQENDDATE;
};

// One posted line of a print job, for the stub's distribution lines (the laser layout prints them).
struct StubDistributionLine {
    std::uint16_t EMPLOYEEID = 0;
    std::string DISTRIBUTION;            // 60
    Date DATE;
    Decimal REGHOURS, REGRATE, OVTHOURS, OVTRATE, PREMHOURS, PREMRATE, AMOUNT;
};

struct CheckModule;

// The numbers of the checks and vouchers a run draws, with one owner. The window's FIRSTCHECK is the next
// check number and VOUCHERNUMBER the next number of vouchers on blank paper ("DD"); vouchers on check stock
// go on with the checks. The clerk sets them (the window, the reprint window's next blank check); as checks
// print only this value moves them, and only storeNextNumber writes an account's next numbers to the ledger.
struct CheckNumbers {
    // The accounts' next numbers as the window last read them.
    Decimal readCheck, readVoucher;
    // The highest check and voucher numbers the run's print jobs used (0: none).
    Decimal lastCheck, lastVoucher;

    // FIRSTCHECK from the next check number of the checking account, VOUCHERNUMBER from the next voucher
    // number of the direct-deposit cash account (0 when an account is missing).
    void readChecks(Session& s, CheckModule& m);
    void readVouchers(Session& s, CheckModule& m);
    // Asked under the posting mark before anything is drawn: false when another clerk has moved an
    // account's next number since the window read it and the run would start below it. The window then
    // holds the stored numbers, and the clerk has been told.
    bool current(Session& s, CheckModule& m, bool vouchers);

    // The pay-queue rows the pass in hand prints, in print order: paper checks first, then the vouchers,
    // each by sort name.
    static std::vector<std::size_t> passRows(const CheckModule& m);
    // Whether the pass in hand numbers from VOUCHERNUMBER (vouchers on blank paper).
    static bool ownVoucherNumbers(const CheckModule& m);
    // The number the next check of the pass gets, and the same with the voucher prefix of a voucher pass.
    static Decimal next(const CheckModule& m);
    static std::string text(const CheckModule& m);
    // The next number was printed: it counts as used and its sequence moves on.
    void used(CheckModule& m);
    // Where both sequences stand, for copies that print the same numbers again.
    struct Place {
        Decimal check, voucher;
    };
    static Place place(const CheckModule& m);
    static void rewind(CheckModule& m, const Place& p);

    // The numbers after the run's last check and voucher become the accounts' next numbers, in the run's
    // transaction. False when one could not be stored (the clerk has been told).
    bool store(Session& s, const CheckModule& m);
};

// Whether a check format prints on blank stock with the MICR line, so its account needs the bank's
// routing and account numbers.
bool blankStockFormat(std::string_view format);

// The check module's globals, one set per session: the run parameters the paycheck options window sets,
// the paper globals, the pass in hand, the reprint answers, the company lines and the queues.
struct CheckModule {
    // Run parameters.
    std::uint16_t POSTINGFP = 0;
    std::string POSTINGFPDESC;           // 30
    Date PAYPERIODEND;
    Date CHECKDATE;
    Decimal FIRSTCHECK;                  // whole, 8 bytes; the builder advances it
    Decimal VOUCHERNUMBER;               // whole, 5 bytes
    std::string PRINTHEIGHT;             // "Normal", "Higher", "Lower", "Lowest"
    std::uint8_t SELECTEMPLOYEES = 0;
    std::string USERMESSAGE;             // 500
    std::string TAGGEDPAYCHECKMESSAGE;   // 100 (60 kept)
    std::uint8_t PAYPERIODPRINTTYPE = 0; // 0 period end date, 1 range of pay dates
    std::uint8_t INCLUDEACCRUALSINGROSS = 0;   // MOD:INCLUDEACCRUALSINGROSS
    std::string CHECKFORMAT;             // 10
    std::string CHECKFORMFILE;           // 250
    Decimal POSTINGYEAR;                 // whole, 3 bytes
    // The host's posting alert setting: 0 none, 1 tell the other clerks, 2 ask them for leave.
    std::uint8_t ADVISEPOSTING = 0;
    // Paper prompts.
    std::string PAPERTOLOAD;             // 'C' check stock, 'P' plain paper
    std::uint8_t ALIGNMENTTEST = 0;
    std::uint8_t CANCELCHECKRUN = 0;
    std::string VOUCHERPAPER;            // "Check" or "Blank"
    std::uint8_t VOUCHERCOMPANYADDRESS = 0;
    std::string VOUCHERNUMBERPREFIX;     // "DD" or blank
    // The pass in hand: "All", "Checks" or "Vouchers".
    std::string CHECKPASS;
    // Reprint window's answers.
    std::uint32_t LASTGOODCHECK = 0;
    std::uint32_t NEXTBLANKCHECK = 0;
    std::uint8_t CHECKRUNUNDONE = 0;
    std::uint8_t REPRINTSKIPPED = 0;
    // Company lines the builder sets for the layouts.
    std::string CONAME, COLINE1, COLINE2, COLINE3, COLINE4;
    // Queues.
    std::vector<PaycheckRow> unpaid;     // the unpaid list
    std::vector<PaycheckRow> pay;        // the pay list
    std::vector<VoucherEmail> vouchers;  // the voucher e-mail queue, keyed by employee
    // The distribution lines of the last build (with the StubDistributionLines option on).
    std::vector<StubDistributionLine> stubDistribution;
    // FORCEPAYCHECKS: direct-deposit employees get paper checks.
    std::uint8_t FORCEPAYCHECKS = 0;
    // Set by a build that refused to print (a stub figure too large, a handwritten check not found);
    // the clerk has been told why and the build left no print records.
    bool buildRefused = false;
    // The run's numbering.
    CheckNumbers numbers;
    // The run's accounts as the window holds them, and the preview switches.
    std::string checkingAccount;         // 12: LOC:CheckingAccount, the account the checks are drawn on
    std::string DDCASHACCOUNT;           // 12: the account the direct deposit vouchers are drawn on
    std::uint8_t PREVIEWCHECKS = 0;      // 1 while a preview prints
    std::uint8_t DISABLEPRINTFROMPREVIEW = 0;   // 1: the preview of the print job offers no printing
    // The clerk's application data folder; the print job's PDFs lie in its subfolder "Norvane". Blank: a
    // private folder of this session, made on first use.
    std::string APPDATAFOLDER;
    // Every PDF file this session's print jobs wrote, until removeCheckPdfs takes them away.
    std::vector<std::string> jobPdfs;
    // The job files' folder as last found private: a long job names thousands of files in it.
    std::string privateFolderSeen;
    std::uint64_t privateFolderDevice = 0, privateFolderInode = 0;
};
CheckModule& checkModule(Session& s);

// The name of the pass's print job, as its printout or download is known: what it holds ("Checks", or
// "Vouchers" in the voucher pass) and the run's check date ("Checks 12-31-2025"), so that a clerk tells
// the two jobs of one run apart, and one run's from another's.
std::string checkJobTitle(Session& s);

// The print job's PDF files: APPDATAFOLDER + "\Norvane\" + name, in a folder only this user may enter
// (made 0700 when missing, narrowed to 0700 when found wider). Blank when the folder cannot be made.
std::string checkPdfName(Session& s, std::string_view fileName);
// The PDF of one check or voucher: "Paycheck #" or "Voucher #", the check number without its leading
// zeros and ".pdf", in that folder. A clerk types a handwritten check's number, so only letters, digits,
// ':' and '-' of it are kept and everything else becomes '_' (no separator, no "..").
std::string checkPdfName(Session& s, std::string_view checkNumber, bool voucher);
// Makes a PDF just written owner-only (0600) and notes it for removeCheckPdfs.
void keepCheckPdf(Session& s, const std::string& localPath);
void keepCheckPdfs(Session& s, const std::vector<std::string>& localPaths);
// Removes the PDF files of print jobs left in this session's folder by a run that never ended (a killed
// process): every "Paycheck*.pdf" and "Voucher*.pdf" there that this session did not write.
void sweepLeftCheckPdfs(Session& s);
// Removes every PDF the session's print jobs wrote (the pass PDFs and the files per check). The check
// run calls it once the PDFs are attached and e-mailed, and when the run fails or is cancelled.
void removeCheckPdfs(Session& s);

} // namespace tespr
