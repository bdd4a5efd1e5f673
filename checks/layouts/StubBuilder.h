// The stub builder two check layouts carry instead of the print records: for each employee of the run it
// stamps the posted checks with the check number and date, gathers the check's figures from the posted
// payroll files into the layout's own variables and has the layout print the check at once. It also makes
// the one handwritten check and the alignment sample. The layout derives from it and prints.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
struct CheckModule;
struct PREMP;
struct PRTRANS;
struct PRTIMHD;
struct SYSTEMS;

class StubCheckBuilder {
public:
    enum class Face { Check, Void, Voucher };

    // One row of DeductionQueue: 'P' withholdings (1 WCDed, 2 Unemp, 3 Liab, 4 SDI), 'T' deductions by
    // number, 'Z' union fringes by fringe id; kept in that order, then by id.
    struct Deduction {
        char type = 'T';
        int id = 0;
        std::string name;       // 6
        Decimal wtd, ytd;
    };
    // One row of PayTypeQueue: a distribution line of the posted checks.
    struct PayType {
        std::string account;    // 12
        std::string description;   // 50
        Decimal amount;
    };

    StubCheckBuilder(Session& s, const SYSTEMS& company);
    virtual ~StubCheckBuilder();
    StubCheckBuilder(const StubCheckBuilder&) = delete;
    StubCheckBuilder& operator=(const StubCheckBuilder&) = delete;

    // The print job DECIMALVARIABLE asks for: the check run (repeated per copy when copies collate), the
    // alignment sample, or the handwritten check of GLOBALREPORTLIMIT.
    void build();
    void BuildCheckRun();
    void BuildHandwrittenCheck();
    void BuildAlignmentCheck();

    // The check-face and stub variables, one set reused for every check.
    std::string THEFULLNAME;                 // 30
    std::string ADDRESS1, ADDRESS2, ADDRESS3;   // 40
    std::string NAMENUMBERSSN;               // 50
    std::string CHECKNO;                     // 15
    Date CHECKDATE, PERIODENDDATE;
    Decimal NETWK;
    std::string CheckWords;                  // 120
    std::array<std::string, 12> DEDNAME;
    std::array<Decimal, 12> DEDWK;
    std::array<std::string, 12> PTQDESC;
    std::array<Decimal, 12> PTQAMOUNT;
    std::string VACATIONSICKMESSAGE;         // 200
    std::string FRINGEMESSAGE;               // 40

    std::vector<Deduction> DeductionQueue;
    std::vector<PayType> PayTypeQueue;

protected:
    // What a layout does with the builder's steps; the naira layout takes them all as they are.
    struct Steps {
        bool distribution = true;       // distribution lines of the posted checks
        bool voucherPrefix = true;      // a voucher pass prints its numbers with the voucher prefix
        bool timeOff = true;            // the time-off message
        bool fringeLegend = true;
        bool forcePaychecks = true;     // FORCEPAYCHECKS turns a voucher into a paper check
    };
    Steps steps;

    // Prints the check whose variables and queues are filled, on the face given.
    virtual void printCheck(Face face) = 0;
    // The layout's own figures: of the employee before the posted checks, of each posted check taken,
    // after them (with the ids taken), of a handwritten check, of the alignment sample; reset after each.
    virtual void employeeFigures(const PREMP&) {}
    virtual void checkFigures(const PRTRANS&) {}
    virtual void afterChecks(const PREMP&, const std::vector<long>&) {}
    virtual void handwrittenFigures(const PRTIMHD&, const PREMP&) {}
    virtual void alignmentFigures() {}
    virtual void resetFigures() {}

    // PrintStubCheck's slot filling: the deduction and distribution slots with their "Total:" rows.
    void fillSlots();
    // CheckWords from NETWK: " Dollars" only without the company's own currency.
    void MakeCheckWords();
    // The deduction row of this type and id, made (empty) when missing.
    Deduction& deduction(char type, int id, bool* made = nullptr);
    Deduction* findDeduction(char type, int id);
    // The abbreviation of a deduction number (blank when it has no setup).
    std::string deductionName(int number);

    Session& s_;
    CheckModule& m_;
    const SYSTEMS& sys_;

private:
    bool buildEmployee(std::size_t row);
    bool stampChecks(const PREMP& e, const std::vector<long>& ids);
    void postedCheck(long id, const PREMP& e, bool& taxableFringe, bool& nonTaxableFringe);
    void unionFringes(long id, bool& taxableFringe, bool& nonTaxableFringe);
    void nameAndAddress(const PREMP& e, bool fullName);
    void resetCheck();
    Face runFace(std::uint16_t employee) const;
};

// A number as plain digits: no grouping, no trailing zeros, a leading minus when negative.
std::string plainNumber(const Decimal& v);
// Digits padded with leading zeros to five when shorter, as the stock's check numbers print.
std::string fiveDigits(const std::string& number);

} // namespace tespr
