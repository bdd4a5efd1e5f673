/*
 * Runs exported windows against a scratch copy of a company and records what they changed beyond
 * what the tables here permit. WindowCrawl::crawl() opens a window once to learn what kind it is,
 * then runs it again per request and, when the limits ask for completions, once per way of saving,
 * deleting or proceeding. These runs meet in WindowCrawl::run(), which swaps a CrawlerUi into the
 * session, calls the window and compares the company with before_. That baseline is shared by
 * successive runs, so a run that leaves a difference must either restore the copy or keep it and
 * read before_ again. Free functions supply the steps, the completions and the report lines.
 */
#include "tests/app/crawler/Crawl.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <random>
#include <sstream>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/data/Relations.h"
#include "platform/runtime/Halt.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/core/definitions/TestFamily.h"

namespace tespr::crawler {

// Fills the export table first, then picks from it the names that can be called with nothing but a
// request. An export whose argument codes are unknown is left out as well as one that takes
// arguments, because callProcedure() is given a name and no values.
std::vector<std::string> windowExports(bool withTestFamily)
{
    registerExports();
    if (withTestFamily)
        testfamily::registerTestFamilyExports(ExportTable::instance());
    std::vector<std::string> out;
    for (auto& name : ExportTable::instance().names()) {
        auto codes = argumentCodes(name);
        if (!codes || !codes->empty() || name.rfind("TESPR:", 0) == 0 ||
            (!withTestFamily && testfamily::isTestFamilyExport(name)))
            continue;
        out.push_back(name);
    }
    // The order has to be the same in each process that takes a shard, since shardOf() deals
    // exports out by their position in this list.
    std::sort(out.begin(), out.end());
    return out;
}

// Deals the exports out in turn: of seven exports in three shards, shard 0 gets positions 0, 3 and
// 6, shard 1 gets 1 and 4, and shard 2 gets 2 and 5. Together the shards cover the list once,
// without overlap. `shards` must be at least 1, as it is the divisor, and `shard` counts from 0.
std::vector<std::string> shardOf(const std::vector<std::string>& exports, int shard, int shards)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < exports.size(); ++i)
        if (static_cast<int>(i % static_cast<std::size_t>(shards)) == shard)
            out.push_back(exports[i]);
    return out;
}

// The environment variable TESPR_CRAWL_ONLY overrides the sharding: "all" or a list of names goes
// to shard 0 whole, and the other shards get nothing, so that no export runs twice. A name given
// twice in the list is picked twice.
std::vector<std::string> chosenExports(int shard, int shards)
{
    auto all = windowExports();
    if (const char* only = std::getenv("TESPR_CRAWL_ONLY")) {
        if (std::string(only) == "all")
            return shard == 0 ? all : std::vector<std::string>{};
        std::vector<std::string> picked;
        std::stringstream names(only);
        // Names are split at commas and compared exactly, so a blank after a comma or a different
        // case makes a name unknown, and unknown names are dropped without a word. A variable that
        // is set but names no known export leaves nothing to crawl.
        for (std::string name; std::getline(names, name, ',');)
            if (std::find(all.begin(), all.end(), name) != all.end())
                picked.push_back(name);
        return shard == 0 ? picked : std::vector<std::string>{};
    }
    return shardOf(all, shard, shards);
}

// Turns a procedure's name as a window reports it into its export name: "UpdatePRDed" becomes
// "UPDATEPRDED@F". The answer is empty when the export table holds no such name, so the table must
// be filled before this is asked.
std::string exportOf(const std::string& procedure)
{
    std::string name;
    for (char c : procedure)
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    name += "@F";
    return ExportTable::instance().find(name) ? name : std::string();
}

// The relations checked for orphans after a confirmed Delete: the ownerships the delete rules
// follow, and further ones where a row names another without being deleted with it. The list is
// built on the first call and shared from then on.
const std::vector<Ownership>& companyRelations()
{
    static const std::vector<Ownership> relations = [] {
        std::vector<Ownership> all = ownerships();
        // These go into a copy and not into ownerships() itself, because withOwned() follows
        // ownerships() to widen what a completion may write. If they were there, saving a PRSTATE
        // row would also excuse a change to PREMPS.
        auto kept = [&](const Schema& parent, const Schema& child, std::initializer_list<const char*> links) {
            all.push_back(describeRelation(parent, child, links));
        };
        // The job timesheet's delete removes its lines.
        kept(schemaOf<PRTIMHDJ>(), schemaOf<PRTIMDET>(), {"JOBTIMESHEETID"});
        // Deletes refused while rows name the row: a state with employees set up in it, a deduction still
        // assigned, an account a deduction pays into, an employee with timesheets, lines or posted pay.
        kept(schemaOf<PRSTATE>(), schemaOf<PREMPS>(), {"StateID"});
        kept(schemaOf<PRDED>(), schemaOf<PREMPD>(), {"DedNumber=DEDNUMBER"});
        kept(schemaOf<PRDDEP>(), schemaOf<PREMPD>(), {"DirectDepAccountID=RECORDID"});
        kept(schemaOf<PREMP>(), schemaOf<PRTIMHD>(), {"EmployeeID"});
        kept(schemaOf<PREMP>(), schemaOf<PRTIMDET>(), {"EMPLOYEEID=EmployeeID"});
        kept(schemaOf<PREMP>(), schemaOf<PRTRANS>(), {"EmployeeID"});
        return all;
    }();
    return relations;
}

// A table named here is ignored for whichever window runs, both after a round and at the end of a
// run. It still counts when run() decides whether the copy must be put back, as that comparison
// ignores nothing. The key is what run() uses; the text beside it is the reason for a reader.
const std::map<std::string, std::string>& tablesNotCompared()
{
    // None yet: the demo company does not log user activity (LOGUSERACTIVITY is not 2), so no window
    // writes USERLOG rows; a company that does would list USERLOG here, as the log of what was opened.
    static const std::map<std::string, std::string> tables = {};
    return tables;
}

// What printing a check writes as it prints.
std::map<std::string, std::string> printedAtOnce()
{
    // Answered by value, so that PaycheckOptions and UpdatePRSetup can add entries of their own to
    // their copy without changing what the other windows are allowed.
    return {{"PRCPRINT", "the print job's records are built as it prints; ended sessions' records are removed"},
            {"PRCHIST", "each print record's history copy is kept as it is built"},
            {"USERLOG", "the PDF made of a printed job is logged"}};
}

// Procedure -> table or file -> reason, for writes accepted even when the window is cancelled.
// File names stand among table names because companyDifferences() takes one set for both. The
// procedure is looked up exactly as the writer was recorded: a window under its own mixed-case
// name, and a procedure that opened no window under its export name up to the '@', which is why
// CREATEPRCPRINT and its like are in capitals.
const std::map<std::string, std::map<std::string, std::string>>& writesAtOnce()
{
    static std::map<std::string, std::map<std::string, std::string>> writes = {
        {"BrowsePRLiab", {{"PRLIAB", "codes are added, changed and deleted in the list, deleted without a question"}}},
        {"BrowsePRWC", {{"PRWC", "codes are added, changed and deleted in the list, deleted without a question"}}},
        {"BrowsePRBCraft", {{"PRBCRAFT", "billing crafts are edited in the list as the code lists are"}}},
        {"BrowsePRUnTran", {{"PRDETAIL", "a posted line's union table is changed in place in the list"},
                            {"USERLOG", "the change of a posted line's union table is logged"}}},
        {"UpdatePRFedCanada", {{"PRTAXTBL", "the 'CF' table is made when missing as the window opens"},
                               {"PRTAXITM", "the federal brackets are edited in the list"}}},
        {"UpdatePRProvince", {{"PRTAXTBL", "a province's table is written once its code is chosen, and stays"},
                              {"PRTAXITM", "its brackets are edited in the list as the table is"}}},
        {"UpdatePRTaxTbl", {{"PRTAXITM", "a table's brackets are edited in the list"}}},
        {"UpdatePRFed", {{"PRTAXITM", "the federal brackets are edited in the list"}}},
        {"UpdatePRLocal", {{"PRTAXITM", "a locality's brackets are edited in the list"}}},
        {"UpdateVacation", {{"PRPRIOR", "the current year's figures row is made as the accrual list opens, and stays"}}},
        {"EditTimeOffAccruals", {{"PRPRIOR", "it opens the accrual list, which makes the current year's row"}}},
        {"UpdatePRPriorW2", {{"PRPRIOR", "the W-2 view's year is written back to its row as the view closes"}}},
        {"ImportTimeBrowse", {{"PRLIMITS", "the default import devices are made as the window opens, and stay; "
                                           "a device's file chosen at Preview is kept"}}},
        {"ImportCheckBrowse", {{"PRLIMITS", "the default timesheet device is made as the window opens, and stays; "
                                            "a device's file chosen at Preview is kept"}}},
        {"UpdateHealthCoverageReporting",
         {{"PREMP", "an employee's coverage is saved as the clerk moves to another, and by the global changes"},
          {"PREMPDEP", "a covered individual's months are saved as they are chosen, and by the global change"},
          {"PRINSURE", "the transmittal row and the provider shown are saved before the forms print"},
          {"LIMLIST", "the tags are kept for the next opening as the window closes"},
          {"ZWSetup.ini", "the employer type is kept for the next opening as the window closes"}}},
        {"BrowsePRBatch", {{"PRBATCH", "the batch order is rewritten as the clerk moves a batch up or down"},
                           {"PRTimHdBak", "the window backs the unposted timesheets up as it opens"},
                           {"PRTimDetBak", "the window backs the unposted timesheet lines up as it opens"},
                           {"PRHcDetBak", "the window backs the handcheck deductions up as it opens"}}},
        // A print job's records and their history copies are its output, built as the builder is called
        // (the records of ended sessions go on the way); a printed job's PDF is logged.
        {"CREATEPRCPRINT", printedAtOnce()},
        {"CREATEPRCPRINTSAVED", printedAtOnce()},
        {"PRINTCHECKSERVER", printedAtOnce()},
        {"PRINTALIGNMENTPRCHECK", printedAtOnce()},
        // A check prints between the prompt for check stock and the one for plain paper.
        {"SwapPaperWindow", printedAtOnce()},
        {"DDepPaperWindow", printedAtOnce()},
        {"PaycheckOptions", [] {
             auto tables = printedAtOnce();      // Print Alignment Check prints a test check
             tables.emplace("PRLIMITS", "the company's \"Print Paychecks\" row is made as the window first opens");
             tables.emplace("PREMP", "employees with unpaid pay are marked as waiting for a check as the list is built");
             tables.emplace("NETUSER", "the clerk's activity says \"printing Paychecks\" while the window is open");
             tables.emplace("ZWSetup.ini", "the posting alert is raised while the window is open and lowered as it closes");
             return tables;
         }()},
        {"UpdatePrintPayStubs", printedAtOnce()},
        {"UpdatePREmp", {{"ZWSetup.ini", "the entry wizard's state is remembered as the form closes, in every mode"},
                         {"PREMP", "Recalculate YTD SUTA puts the figures it worked out onto the stored row at once"}}},
        {"UpdatePRSetup", [] {
             auto tables = printedAtOnce();      // its Alignment Check prints a test check
             tables.emplace("SYSTEMS", "Alignment Check puts the paycheck options onto the stored row before it prints");
             return tables;
         }()},
        {"BrowsePREmp", {{"Tessaro.ini", "the list's show flags are remembered as it closes"}}},
        {"Update941Limits_2020", {{"forms.ini", "Print 941 saves the figures of the return it prints, as Close does"}}},
        {"ExportPaychex", {{"ZWSetup.ini", "its settings are remembered as the window closes"}}},
        {"ExportADP", {{"ZWSetup.ini", "its transfer folder is remembered as the window closes"}}},
        {"Update940Limits", {{"forms.ini", "Print 940 Form saves the figures of the return it prints, as Close does"}}},
        {"BrowseAatrix", {{"Tessaro.ini", "both tax-forms folder settings are made as the list opens, and stay"}}},
        {"Update941Limits", {{"forms.ini", "the return's figures are saved as it prints, before the window closes"}}},
        {"Update944Limits", {{"forms.ini", "the return's figures are saved as it prints, before the window closes"}}},
    };
    // "Post Tagged Batches" posts at once, in the posting service's one transaction.
    static const bool posting = [] {
        // The posting tables are added once, before the map is first returned. emplace() leaves an
        // entry that exists alone, so if a posting file is one BrowsePRBatch already lists, such
        // as PRBATCH, the reason given above stands.
        for (const std::string& table : batchPostingFiles())
            writes["BrowsePRBatch"].emplace(table, "the tagged batches are posted as the clerk presses Post");
        writes["BrowsePRBatch"].emplace("PRTIMHDJ", "a posting's job timesheet headers follow the lines left");
        writes["BrowsePRBatch"].emplace("JCHEADER", "a posting moves its jobs' last payroll date on");
        writes["BrowsePRBatch"].emplace("NETUSER", "the clerk's activity is shown to other clerks while the window is open");
        return true;
    }();
    (void)posting;
    return writes;
}

// Procedure -> table or file -> reason, for writes accepted when the run completed something.
// Tables owned by a listed one need no entry, since run() passes these names through withOwned().
// A table that is not owned by a listed one has to be named itself, as USERDEF is for UpdatePREmp.
const std::map<std::string, std::map<std::string, std::string>>& writesWhenCompleted()
{
    // A list and its form write the list's file (and, by the delete rules, what its rows own).
    static const std::map<std::string, std::map<std::string, std::string>> writes = [] {
        std::map<std::string, std::map<std::string, std::string>> w;
        // Calls for the same procedure add up: BrowseCommissionReportLimits ends with both
        // PRLIMITS and JCLIMITS. If a procedure and table come twice, the first reason is kept.
        auto listAndForm = [&](std::initializer_list<const char*> procedures, const char* table, const char* what) {
            for (const char* p : procedures)
                w[p].emplace(table, what);
        };
        listAndForm({"BrowsePRFringe", "UpdatePRFringe"}, "PRFRINGE", "a fringe benefit saved or deleted");
        listAndForm({"BrowsePRShift", "UpdatePRShift"}, "PRSHIFT", "a shift saved or deleted");
        listAndForm({"BrowsePRState", "UpdatePRState"}, "PRSTATE", "a state saved or deleted");
        listAndForm({"BrowseTimeProofLimits", "UpdateTimeProofLimits", "BrowsePrintPayStubs", "UpdatePrintPayStubs"},
                    "PRLIMITS", "a saved report definition saved or deleted");
        listAndForm({"UpdatePRFed", "UpdatePRFedCanada", "UpdatePRAccounts"}, "SYSTEMS",
                    "the federal settings and the payroll accounts live on the company record");
        listAndForm({"BrowsePRCert", "UpdatePRCert"}, "PRCERT", "a certified craft saved or deleted");
        listAndForm({"BrowsePRUnHd", "UpdatePRUnHd"}, "PRUNHD", "a union saved or deleted, its tables with it");
        listAndForm({"BrowsePREmp", "UpdatePREmp"}, "PREMP", "an employee saved or deleted");
        listAndForm({"UpdatePREmp"}, "USERDEF", "the employee's user-defined fields are saved with the employee");
        listAndForm({"UpdatePRSetup"}, "SYSTEMS", "the payroll options live on the company record");
        listAndForm({"SetupAatrix"}, "Tessaro.ini", "the tax-forms program's folders are its settings");
        listAndForm({"BrowsePRCheckRegisterLimits", "UpdatePRCheckRegisterLimits"}, "GLLIMITS",
                    "a saved check register definition");
        listAndForm({"BrowseTestLimits", "UpdateTestLimits"}, "PRLIMITS", "a saved test definition");
        listAndForm({"BrowseEarningsDetailLimits", "UpdateEarningsDetailLimits"}, "PRLIMITS",
                    "a saved earnings definition saved or deleted");
        listAndForm({"BrowseUnempLimits", "UpdateUnempLimits"}, "PRLIMITS", "a saved unemployment definition saved or deleted");
        listAndForm({"BrowseQuarterEndLimits", "UpdateQuarterEndLimits"}, "PRLIMITS",
                    "a saved quarter-end definition saved or deleted");
        listAndForm({"BrowseW2Limits", "UpdateW2Limits"}, "PRLIMITS", "a saved W-2 definition saved or deleted");
        listAndForm({"BrowseRRLimits", "UpdateRRLimits"}, "PRLIMITS", "a saved railroad definition saved or deleted");
        listAndForm({"BrowsePRWeeklyUnionReportLimits", "UpdatePRWeeklyUnionReportLimits", "BrowsePRUnTransListLimits",
                     "UpdatePRUnTransListLimits", "BrowseFringeBenefitListingLimits", "UpdateFringeBenefitListingLimits",
                     "BrowseVacationReportLimits", "UpdateVacationReportLimits"},
                    "PRLIMITS", "a saved weekly union, union listing, fringe listing or time-off definition saved or deleted");
        listAndForm({"BrowseEmployeeListLimits", "UpdateEmployeeListLimits"}, "PRLIMITS",
                    "a saved employee-list definition saved or deleted");
        listAndForm({"BrowsePRDed", "UpdatePRDed"}, "PRDED", "a deduction saved or deleted");
        listAndForm({"BrowsePRPayPak", "UpdatePRPayPak"}, "PRPAYPAK", "a pay package saved or deleted");
        listAndForm({"BrowsePRInsure", "UpdatePRInsure"}, "PRINSURE",
                    "a coverage provider saved or deleted (the first also makes the employer's transmittal row)");
        listAndForm({"UpdatePRALE"}, "PRALE", "a member of the aggregated employer group saved or deleted");
        listAndForm({"UpdateHealthCoverageReporting"}, "PREMP", "the employees' coverage, saved as the clerk moves on");
        listAndForm({"UpdateHealthCoverageReporting"}, "PRINSURE", "the transmittal row and the provider shown");
        // Forms of one row of their file, as the host or another window asks them to add, change or delete it.
        listAndForm({"UpdatePROther"}, "PROTHER", "an other pay type saved or deleted");
        listAndForm({"UpdatePRPayItm"}, "PRPAYITM", "a pay item of a package saved or deleted");
        listAndForm({"UpdatePRUnTabl"}, "PRUNTABL", "a union table saved or deleted, its lines with it");
        listAndForm({"UpdatePRProvince"}, "PRSTATE", "a province saved or deleted");
        listAndForm({"UpdatePRFedTaxItem", "UpdatePRTaxItm"}, "PRTAXITM", "a bracket row saved or deleted");
        listAndForm({"UpdatePRCTable"}, "PRCTABLE", "a craft table saved or deleted, its craft rows with it");
        listAndForm({"UpdatePRCTDet"}, "PRCTDET", "a craft row of a table saved or deleted");
        listAndForm({"UpdatePREmpHst"}, "PREMPHST", "an employment history or injury record saved or deleted");
        listAndForm({"UpdatePREmployeeDeduction"}, "PREMPD", "an employee's deduction saved or deleted");
        listAndForm({"BrowsePRUnionReportLimits", "UpdatePRUnionReportLimits"}, "PRLIMITS",
                    "a saved month-end union definition saved or deleted");
        listAndForm({"BrowsePRUnTran", "UpdatePRUnTran"}, "PRUNTRAN", "a union transaction of a posted check saved or deleted");
        listAndForm({"UpdatePRDDep"}, "PRDDEP", "a direct-deposit account saved or deleted");
        listAndForm({"UpdateDocuments"}, "EXPIRE", "an employee's document saved or deleted");
        listAndForm({"UpdatePRPrior"}, "PRPRIOR", "an employee's year figures saved (the FUTA figure raised on save)");
        listAndForm({"UpdatePRPriorD"}, "PRPRIORD", "an employee's year figures of a deduction saved");
        listAndForm({"UpdatePRPriorL"}, "PRPRIORL", "an employee's year figures of a locality saved");
        listAndForm({"UpdatePRPriorS"}, "PRPRIORS", "an employee's year figures of a state saved");
        listAndForm({"UpdatePRBatch"}, "PRBATCH", "a timesheet batch saved or deleted");
        listAndForm({"UpdateAatrix", "UpdateTimeImport", "UpdateCheckImport"}, "PRLIMITS",
                    "a saved definition or import device saved or deleted");
        listAndForm({"UpdateTranslateTable"}, "PRTIMX", "a translation saved or deleted");
        listAndForm({"BrowseCertifiedLimits", "UpdateCertifiedLimits"}, "PRLIMITS",
                    "a saved certified payroll definition saved or deleted");
        listAndForm({"BrowseCommissionReportLimits", "UpdateCommissionReportLimits"}, "PRLIMITS",
                    "a saved commission definition saved or deleted");
        listAndForm({"BrowseCommissionReportLimits", "UpdateCommissionProfitShareDetail"}, "JCLIMITS",
                    "a manager's profit-share rates saved or deleted with their definition");
        listAndForm({"BrowseBenefitPrograms", "UpdateBenefitProgram"}, "APLIMITS",
                    "a benefit program of a certified definition saved or deleted");
        listAndForm({"UpdatePayrollNumber"}, "JCHEADER", "the certified jobs' payroll numbers raised");
        listAndForm({"BrowseOSHALimits", "UpdateOshaLimits"}, "PRLIMITS", "a saved OSHA definition saved or deleted");
        listAndForm({"BrowseWCAuditLimits", "UpdateWCAuditLimits"}, "PRLIMITS",
                    "a saved workers' compensation audit definition saved or deleted");
        listAndForm({"BrowseLBAuditLimits", "UpdateLBAuditLimits"}, "PRLIMITS",
                    "a saved general-liability audit definition saved or deleted");
        listAndForm({"BrowseEEOLimits", "UpdateEEOLimits"}, "PRLIMITS", "a saved EEO definition saved or deleted");
        return w;
    }();
    return writes;
}

namespace {

// The tables and what their rows own, by the delete rules.
std::set<std::string> withOwned(std::set<std::string> tables)
{
    // Repeats until a pass adds nothing, because the ownerships come in no promised order. If the
    // pair child-grandchild is listed before the pair parent-child, the first pass adds the child,
    // the second the grandchild, and the third ends the loop. insert() reports whether the name
    // was new, so relations that lead back to a table already in the set cannot keep it going.
    for (bool more = true; more;) {
        more = false;
        for (const Ownership& o : ownerships())
            if (tables.count(o.parent->table) && tables.insert(o.child->table).second)
                more = true;
    }
    return tables;
}

} // namespace

std::set<std::string> tablesWrittenAtOnceBy(const std::string& exportName)
{
    std::set<std::string> tables;
    for (auto& [procedure, written] : writesAtOnce()) {
        std::string name;
        for (char c : procedure)
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name + "@F" == exportName)
            for (auto& [table, why] : written)
                tables.insert(table);
    }
    return tables;
}

// Tells whether a form can be asked to insert, change and delete rows of its file. A form with no
// file has none, and SYSTEMS is the company record, where such forms keep settings; crawl()
// therefore gives them a plain View run and no row to work on.
bool editsRows(const std::string& table) { return !table.empty() && table != "SYSTEMS"; }

// PRLIMITS holds the saved definitions of many different windows, as the table of completions
// shows, so its first row may belong to another form. crawl() lets such a form insert a row of its
// own before it asks for a change or a delete.
bool sharesFile(const std::string& table) { return table == "PRLIMITS"; }

namespace {

// Values are compared as text so that the two columns of a relation can be matched without regard
// to how each file stores them.
std::string textAt(const FileBuffer& b, int column)
{
    return detail::valueToText(b.schema().get(b.record(), column));
}

// A walk over the whole file, whatever range a list left on the buffer.
void fromStart(FileBuffer& b)
{
    // The settings are cleared in place and not put back: a range that a list had set on this
    // buffer is gone after loadRow() or loadOwners() has walked the file.
    b.prefix.clear();
    b.where.clear();
    b.filter = nullptr;
    b.order.clear();
}

// The rows that own the one in `child`, each read into its file's buffer (a few levels up).
void loadOwners(Session& s, Database& db, const FileBuffer& child, int levels)
{
    // The depth ends the recursion. loadRow() starts with 3, which reaches a row's owner, the
    // owner's owner and the one above that; the next call gets 0 and returns.
    if (levels == 0)
        return;
    for (const Ownership& o : ownerships()) {
        // A file that owns rows of its own is passed over, because reading the owner would
        // overwrite the buffer that still holds the child being matched.
        if (o.child->table != child.schema().table || o.parent->table == child.schema().table)
            continue;
        const FileEntry* f = findFile(o.parent->prefix);
        if (!f || !f->fileBuffer)
            continue;
        FileBuffer& parent = f->fileBuffer(s);
        fromStart(parent);
        // A plain walk through the parent file until one row matches in each linked column, upper
        // and lower case taken as equal. The break leaves that row in the buffer, which is the
        // point of the search. Its own owners are loaded first, while it is still the current row.
        for (int rc = first(db, parent, -1); rc == err::None; rc = next(db, parent)) {
            bool owns = true;
            for (auto [pc, cc] : o.columns)
                owns = owns && upper(textAt(parent, pc)) == upper(textAt(child, cc));
            if (owns) {
                loadOwners(s, db, parent, levels - 1);
                break;
            }
        }
    }
}

} // namespace

// Puts a row and its owners into the session's buffers, where a form called next for a change,
// delete or view finds them. It answers false when the table is unknown, has no buffer, the
// session has no database or the file is empty. Callers call the window straight afterwards,
// before something else moves the buffers.
bool loadRow(Session& s, const std::string& table, bool last)
{
    const Schema* schema = testing::schemaOfTable(table);
    const FileEntry* f = schema ? findFile(schema->prefix) : nullptr;
    Database* db = s.database();
    if (!f || !f->fileBuffer || !db)
        return false;
    FileBuffer& b = f->fileBuffer(s);
    fromStart(b);
    // The parameter `last` hides the function of that name, hence the qualified call.
    if ((last ? tespr::last(*db, b, -1) : first(*db, b, -1)) != err::None)
        return false;
    loadOwners(s, *db, b, 3);
    return true;
}

// The step selects row 1, rows being counted from 1, in the first list that can be reached and has
// rows. With no such list it gives no event, so the step does nothing on an empty list.
CrawlerUi::Step pickFirstRow()
{
    return [](Window& w) -> std::optional<UiEvent> {
        for (auto& c : w.controls())
            if (c.type == ControlType::List && w.reachable(c) && !c.rows.empty())
                return UiEvent{.kind = EventKind::NewSelection, .control = c.use, .row = 1};
        return std::nullopt;
    };
}

// The row number is the count of rows the control holds at that moment: with eight rows the event
// names row 8. That is the last row of the control, which is not necessarily the last of the file.
CrawlerUi::Step pickLastRow()
{
    return [](Window& w) -> std::optional<UiEvent> {
        for (auto& c : w.controls())
            if (c.type == ControlType::List && w.reachable(c) && !c.rows.empty())
                return UiEvent{.kind = EventKind::NewSelection, .control = c.use, .row = static_cast<int>(c.rows.size())};
        return std::nullopt;
    };
}

// The event is made only if the control found carries exactly this name and can be reached now; a
// hidden or disabled button must not count as pressed. The name is copied into the step, which
// runs long after this function has returned.
CrawlerUi::Step press(std::string use)
{
    return [use](Window& w) -> std::optional<UiEvent> {
        if (auto* c = w.find(use); c && c->use == use && w.reachable(*c))
            return UiEvent{.kind = EventKind::Accepted, .control = use};
        return std::nullopt;
    };
}

// The call itself is the step's work, and no event follows from it. It runs while the window below
// is still open, so the called form finds the row that window has just selected. The session is
// held by reference and must outlive the step. Unlike callWindow(), this catches nothing: an
// exception passes up through the window below.
CrawlerUi::Step callExport(Session& s, std::string exportName, int request)
{
    return [&s, exportName, request](Window&) -> std::optional<UiEvent> {
        s.GLOBALREQUEST = request;
        s.GLOBALRESPONSE = 0;
        callProcedure(s, exportName);
        return std::nullopt;
    };
}

// TESPR_CRAWL_SEED repeats a crawl's random choices. Text that does not begin with a number makes
// std::stoull throw, so a mistyped seed stops the run instead of giving way to a random one.
std::uint64_t crawlSeed()
{
    if (const char* given = std::getenv("TESPR_CRAWL_SEED"))
        return std::stoull(given);
    return std::random_device{}();
}

// These words are also the modes under which crawl() and crawlRowModes() report failures. A number
// without a case, such as 5, gives "?".
const char* requestName(int request)
{
    switch (request) {
    case 0: return "open";
    case 1: return "insert";
    case 2: return "change";
    case 3: return "delete";
    case 4: return "select";
    case 6: return "view";
    default: return "?";
    }
}

// template_ stays the picture of the company as it was set up, while before_ moves on when a run's
// result is kept. Having both lets crawl() go back to the first state without reading the whole
// company again.
WindowCrawl::WindowCrawl(CrawlLimits limits) : limits_(limits)
{
    template_ = companyState(company_.session(), company_.folder());
    before_ = template_;
}

// Finds Yes by its text, since its place among the buttons can differ, and answers its number
// counted from 1. The '&' that marks a shortcut letter is removed first, so "&Yes" in first place
// gives 1. Without a Yes the answer is empty and the caller's other rules decide.
std::optional<int> yesTo(const MessageBox& box)
{
    const auto buttons = box.buttonList();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        std::string b = buttons[i];
        b.erase(std::remove(b.begin(), b.end(), '&'), b.end());
        if (b == "Yes")
            return static_cast<int>(i + 1);
    }
    return std::nullopt;
}

namespace {

// Differences that are changes of what the company held before: rows added meanwhile are a form's work
// in hand (its reserved row, rows under it), which its end must settle.
std::vector<std::string> changesOfWhatWas(const std::vector<std::string>& lines)
{
    // The test is on the wording of the difference lines, so it has to change together with them.
    // A row that was added is dropped here, but a line starting with "file " is kept even if it
    // says added: a new file is no form's reserved row.
    std::vector<std::string> out;
    for (auto& line : lines)
        if (line.find(" added: ") == std::string::npos || line.rfind("file ", 0) == 0)
            out.push_back(line);
    return out;
}

} // namespace

void WindowCrawl::run(const std::string& exportName, const std::string& mode, int request,
                      const std::function<void(CrawlerUi&)>& prepare, const std::function<void(CrawlerUi&)>& after,
                      RunKind kind)
{
    run(exportName, mode, [&](CrawlerUi&) {
            // A window that threw is still compared: the failure is noted and the call counts as
            // made, so that whatever it wrote before it stopped is found and put back.
            if (auto failed = callWindow(company_.session(), exportName, request))
                failures.push_back({exportName, mode, *failed});
            return true;
        }, prepare, after, kind);
}

// One run: plan, call, compare, put back. `prepare` plans the steps before the call, `call` makes
// it and answers false if there was nothing to call on, and `after` reads what the CrawlerUi
// learned. A run that completes may write the tables of writesWhenCompleted() and what they own;
// another may write only those of writesAtOnce(). The run counts on before_ matching the company
// as it starts, and leaves it so for the next one.
void WindowCrawl::run(const std::string& exportName, const std::string& mode, const std::function<bool(CrawlerUi&)>& call,
                      const std::function<void(CrawlerUi&)>& prepare, const std::function<void(CrawlerUi&)>& after,
                      RunKind kind)
{
    Session& s = company_.session();
    bool completes = kind.completes;
    std::map<std::string, std::int64_t> sequencesBefore, sequences;
    // The sequences are moved before the watches and stamps below are taken, so this write is not
    // laid to the window. The gap they open is what gives a wrong numbering away: a window that
    // counts on from the highest number in the file gets one that is not above the sequence, and
    // numbersReused() names it.
    if (completes) {
        sequencesBefore = crawler::sequences(company_.folder());
        sequences = sequencesAhead(company_.folder(), before_.rows, 5);
    }
    CrawlerUi ui(s, limits_);
    prepare(ui);
    // Each question has its own watch: `watch` serves ui.wroteSince, `roundWatch` the comparison
    // after a round, and `runWatch` the one at the end. No answer then depends on when another was
    // asked.
    testing::WriteWatch watch(company_.folder()), roundWatch(company_.folder()), runWatch(company_.folder());
    // A write to the database or to any file of the folder.
    auto stamps = folderStamps(company_.folder());
    // Both halves are worked out before they are joined, since a short-circuit would skip the new
    // stamps and report the same file change again next time. The stored stamps are replaced on
    // each call, so the answer covers the time since the last one.
    ui.wroteSince = [&] {
        const bool wrote = watch.wroteSince();
        auto now = folderStamps(company_.folder());
        const bool touched = now != stamps;
        stamps = std::move(now);
        return wrote || touched;
    };
    ++runs;
    auto fail = [&](std::string what) { failures.push_back({exportName, mode, std::move(what)}); };
    // Builds the set of tables and files whose differences are accepted. What a writer writes at
    // once is taken as listed, without the tables owned by it; what it writes on completion is
    // widened by the delete rules. A writer in neither map is allowed nothing beyond
    // tablesNotCompared().
    auto allowedFor = [&](const std::set<std::string>& writers, bool completed) {
        std::set<std::string> ignored;
        for (auto& [table, why] : tablesNotCompared())
            ignored.insert(table);
        for (auto& writer : writers) {
            if (auto it = writesAtOnce().find(writer); it != writesAtOnce().end())
                for (auto& [table, why] : it->second)
                    ignored.insert(table);
            if (!completed)
                continue;
            std::set<std::string> own;
            if (auto it = writesWhenCompleted().find(writer); it != writesWhenCompleted().end())
                for (auto& [table, why] : it->second)
                    own.insert(table);
            // Further tables that whoever set up this crawl allows a procedure, on top of the
            // fixed map. They are widened by the delete rules in the same way.
            if (auto it = alsoWrittenWhenCompleted.find(writer); it != alsoWrittenWhenCompleted.end())
                own.insert(it->second.begin(), it->second.end());
            for (auto& table : withOwned(own))
                ignored.insert(table);
        }
        return ignored;
    };
    // After each round of the window the run is about, what the company held before must stand: a
    // control that writes at once shows here, even where the next round or the Cancel puts it back.
    bool roundFailed = false;
    ui.onRoundEnd = [&](Window& w, int round) {
        // One failed round is enough, as the same change would show again in the rounds that
        // follow. Completing runs are left out because their press is meant to change the company;
        // they are judged at the end.
        if (roundFailed || completes)
            return;
        ++roundsCompared;
        CompanyState now;
        now.folder.files = folderFiles(company_.folder());
        // Reading the rows is the dear part, so it is done only if the database was written since
        // the last round. Otherwise the rows and versions of before_ stand in, which compare as
        // equal, and just the files are looked at.
        if (roundWatch.wroteSince()) {
            now = companyState(s, company_.folder());
        } else {
            now.rows = before_.rows;
            now.folder.versions = before_.folder.versions;
        }
        // A copy, so that the window whose round has ended counts as a writer for this comparison
        // without being recorded as one for the end of the run.
        auto writers = ui.writers;
        writers.insert(w.procedure());
        auto changed = changesOfWhatWas(companyDifferences(before_, now, allowedFor(writers, false)));
        if (changed.empty())
            return;
        roundFailed = true;
        std::string what = "round " + std::to_string(round) + " of " + w.procedure() + " changed what the company held:";
        for (auto& line : changed)
            what += "\n      " + line;
        fail(what + "\n    the round ended:" + ui.trailText());
    };
    // The CrawlerUi lives on this stack frame and must be out of the session before the function
    // returns. callWindow() turns what a window throws into a text, so the way back to the second
    // exchange stays open.
    Ui* was = s.exchangeUi(&ui);
    // Marks where this run's failures begin, so that those added during the call, by a round or by
    // the call itself, get the trail of the whole run.
    const std::size_t failedBefore = failures.size();
    const bool called = call(ui);
    for (std::size_t i = failedBefore; i < failures.size(); ++i)
        failures[i].what += ui.trailText();
    s.exchangeUi(was);
    stats.merge(ui.stats);
    // This comes before the comparison because crawl() sets procedure_ here, and the search for
    // the writer below falls back on that name.
    if (after)
        after(ui);
    // No row could be loaded, so no window ran and there is nothing to compare. The sequences were
    // already moved, though, and have to go back.
    if (!called) {
        if (kind.completes)
            restoreSequences(company_.folder(), sequencesBefore);
        return;
    }
    // A delete that went through without a question is judged as a completion after all. Since
    // that is known only now, its sequences were not moved, and `sequences` stays empty for the
    // check of reused numbers.
    if (kind.completesUnasked && ui.messages.empty())
        completes = true;

    // Asks once more for writes after the last event, those made while windows closed. They are
    // laid to the last window seen, else to the window this export opened in an earlier run, as
    // for a delete that shows none, else to the export's name before the '@'.
    const bool wroteAtEnd = ui.wroteSince();
    // A procedure without a window of its own writes as itself.
    if (wroteAtEnd)
        ui.writers.insert(!ui.lastProcedure.empty() ? ui.lastProcedure
                          : !procedure_.empty()     ? procedure_
                                                    : exportName.substr(0, exportName.find('@')));
    if (completes)
        for (auto& p : ui.okClosed)
            ui.writers.insert(p);
    // The writers must be complete before this line: both the late write and the windows closed by
    // OK widen what is allowed.
    const auto ignored = allowedFor(ui.writers, completes);
    // The rows are read again only when something wrote them.
    CompanyState now;
    // As after a round, the rows of before_ stand in if the database was not written. The files
    // are read in either case, since a window can change a settings file without touching the
    // database.
    if (runWatch.wroteSince()) {
        now = companyState(s, company_.folder());
    } else {
        now.rows = before_.rows;
        now.folder.versions = before_.folder.versions;
        now.folder.files = folderFiles(company_.folder());
    }
    auto changed = companyDifferences(before_, now, ignored);
    // A write allowed above still leaves the company changed for the next run.
    const bool putBack = !companyDifferences(before_, now).empty();
    // After a confirmed Delete every relation is checked, those into the tables the window writes too: a
    // delete that leaves a child whose parent is gone is the fault looked for there.
    auto lost = completes && kind.deletes ? testing::orphans(now.rows, &before_.rows, {}, &companyRelations())
                                          : testing::orphans(now.rows, &before_.rows, ignored);
    if (!changed.empty()) {
        std::string what = completes ? "the completion wrote beyond what its windows write:" : "the company changed:";
        for (auto& line : changed)
            what += "\n      " + line;
        if (!ui.writes.empty()) {
            what += "\n    written by:";
            for (auto& w : ui.writes)
                what += "\n      " + w;
        }
        if (wroteAtEnd)
            what += "\n    written as the windows closed";
        fail(what + "\n    the run ended:" + ui.trailText());
    }
    for (auto& line : lost)
        fail("orphans: " + line);
    // What a completion wrote of its own row where the clerk typed nothing: as its window showed it.
    if (completes)
        for (const ShownField& f : shownAtPress_) {
            const auto was = before_.rows.tables.find(f.table), is = now.rows.tables.find(f.table);
            if (was == before_.rows.tables.end() || is == now.rows.tables.end())
                continue;
            for (const auto& [rid, row] : is->second) {
                // A row that was not there before has no earlier value to compare, and a row too
                // short for the column is passed over, so neither can raise a failure here.
                const auto old = was->second.find(rid);
                if (old == was->second.end() || std::size_t(f.column) >= row.size() ||
                    std::size_t(f.column) >= old->second.size())
                    continue;
                const std::string before = clip(old->second[std::size_t(f.column)]);
                const std::string after = clip(row[std::size_t(f.column)]);
                // Both conditions are needed. A field that held "Smith", was shown as "SMITH" and
                // is kept as "SMITH" passes, because the clerk saw what was saved. If it is kept
                // as "SMI", it is reported: it differs from the old value and from the one on the
                // screen.
                if (after != before && after != f.shown)
                    fail("the completion rewrote " + f.label + " of " + f.table + " row " + std::to_string(rid) +
                         ", which nobody typed: shown \"" + f.shown + "\", kept \"" + after + "\"");
            }
        }
    if (completes)
        for (auto& line : numbersReused(sequences, before_.rows, now.rows))
            fail(line);
    // What is kept keeps its numbers: the sequences stay where the run left them.
    if (kind.keep && changed.empty() && lost.empty()) {
        // before_ is read again so that the row just made counts as held by the company in later
        // runs. A run with a difference or an orphan is not kept and falls to the reset below.
        company_.keep();
        before_ = companyState(company_.session(), company_.folder());
    } else if (putBack || !lost.empty()) {
        // before_ is left alone, since it already describes the state the copy goes back to. The
        // reset also follows writes that were allowed, as the next run would otherwise be blamed
        // for them.
        company_.reset();
    } else if (kind.completes) {
        // No difference was found, so a full reset is not needed, but the sequences this run moved
        // ahead must still return to where they stood.
        restoreSequences(company_.folder(), sequencesBefore);
    }
}

// Lists the ways a window can be completed, from what its plain opening showed. A list gets a
// change and an insert for each button that saves its form, and one delete: with Insert, Change
// and Delete, and a form that has one more saving button beside OK, that makes five. A button to
// proceed adds one more, whatever the kind of window.
std::vector<Completion> completionsOf(const WindowKind& k)
{
    std::vector<Completion> out;
    // What completes a form: its OK, and the buttons beside it that save too (Save and Print).
    std::vector<std::string> presses = {"?OK"};
    for (const std::string& use : k.formCompletions)
        if (use != "?OK" && use != "?Proceed" && use != "?PROCEED")
            presses.push_back(use);
    // The wording matters to other code: complete() looks for the ending "after change", and
    // crawl() for "OK after insert" and for a mode that starts with "OK". A different text here
    // would silently turn those checks off.
    auto name = [](const std::string& use, const char* after) {
        return (use == "?OK" ? std::string("OK") : use) + " " + after;
    };
    if (k.listWindow) {
        for (const std::string& use : presses) {
            if (k.buttons.count("?Change"))
                out.push_back({Completion::Ok, name(use, "after change"), {pickFirstRow(), press("?Change")}, ChangeRecord,
                               {press(use)}});
            if (k.buttons.count("?Insert"))
                out.push_back({Completion::Ok, name(use, "after insert"), {press("?Insert")}, InsertRecord, {press(use)}});
        }
        // The delete takes the last row while the change takes the first. The third and fourth
        // values say that no form is planned under the list; the true at the end answers Yes to
        // the first question.
        if (k.buttons.count("?Delete"))
            out.push_back({Completion::Delete, "delete confirmed", {pickLastRow(), press("?Delete")}, std::nullopt, {}, true});
    } else if (k.form) {
        out.push_back({Completion::Ok, "OK", {press("?OK")}});
        if (editsRows(k.file)) {
            // As the host asks it: a new row, the file's first row changed, its last deleted.
            for (const std::string& use : presses) {
                Completion insert{Completion::Ok, name(use, "after insert"), {press(use)}};
                insert.request = InsertRecord;
                out.push_back(std::move(insert));
            }
            // For a file shared with other windows the first row may not be this form's. Its
            // change and delete are left to crawl(), which adds them once the form has made a row.
            if (!sharesFile(k.file))
                for (Completion& c : rowCompletions(k, false))
                    out.push_back(std::move(c));
        }
    }
    for (const std::string& use : k.buttons)
        if (use == "?Proceed" || use == "?PROCEED")
            out.push_back({Completion::Proceed, "proceed", {press(use)}, std::nullopt, {}, true});
    return out;
}

// The completions of a form on a row that loadRow() fetches first: a change for each button that
// saves, then one delete. They need the row in the buffer, as no list is there to pick it.
std::vector<Completion> rowCompletions(const WindowKind& k, bool lastRow)
{
    std::vector<Completion> out;
    std::vector<std::string> presses = {"?OK"};
    for (const std::string& use : k.formCompletions)
        if (use != "?OK" && use != "?Proceed" && use != "?PROCEED")
            presses.push_back(use);
    for (const std::string& use : presses) {
        Completion change{Completion::Ok, (use == "?OK" ? std::string("OK") : use) + " after change", {press(use)}};
        change.request = ChangeRecord;
        change.row = k.file;
        change.lastRow = lastRow;
        out.push_back(std::move(change));
    }
    Completion del{Completion::Delete, "delete confirmed", {}, std::nullopt, {}, true};
    del.request = DeleteRecord;
    del.row = k.file;
    // The last row whatever `lastRow` says; the parameter chooses the row for the changes only.
    // The delete has no steps, because the request itself does the work.
    del.lastRow = true;
    out.push_back(std::move(del));
    return out;
}

void planCompletion(CrawlerUi& ui, Completion c, std::function<void()> pressed, std::function<void(Window&)> atPress)
{
    // The press is the last step on the window that is completed: on the form if a list opens one,
    // else on the window itself. `last` refers into `c`, so the step has to be wrapped before the
    // lists are moved into the plan below.
    auto& last = c.subject ? c.subjectSteps : c.steps;
    if (!last.empty() && (pressed || atPress))
        last.back() = [inner = last.back(), pressed, atPress](Window& w) {
            // This runs before the press so that it sees the fields as the clerk would. It also
            // runs if the button then cannot be pressed, whereas `pressed` is called only when the
            // step really gives an event.
            if (atPress)
                atPress(w);
            auto e = inner(w);
            if (e && pressed)
                pressed();
            return e;
        };
    ui.plan(c.request, std::move(c.steps), false, c.subject, std::move(c.subjectSteps), false);
    // Yes to the first question (the confirmation), the standard answers after it.
    if (c.answerYes)
        ui.answerHook = [asked = false](const MessageBox& box) mutable -> std::optional<int> {
            if (asked)
                return std::nullopt;
            // The first question uses up the Yes even if it has no such button. Later questions
            // get no answer from here, so a second message is not agreed to by mistake.
            asked = true;
            return yesTo(box);
        };
}

// Loads the row if the completion names one, then calls the window at once with its request. False
// means that the row could not be loaded and nothing was called; a window that failed still
// answers true, with the reason in `failed` if the caller asked for it.
bool callCompletion(Session& s, const std::string& exportName, const Completion& c, std::optional<std::string>* failed,
                    const std::function<void()>& pressed)
{
    if (!c.row.empty() && !loadRow(s, c.row, c.lastRow))
        return false;
    // A request to delete shows no window: the call is the press.
    if (c.steps.empty() && !c.subject && pressed)
        pressed();
    auto outcome = callWindow(s, exportName, c.request);
    if (failed)
        *failed = std::move(outcome);
    return true;
}

// Answers whether the press was really made, which is not the same as whether the run passed:
// failures go into the list. A completion whose button could not be reached answers false, so the
// counts show what was exercised.
bool WindowCrawl::complete(const std::string& exportName, const Completion& c, bool keep)
{
    bool pressed = false;
    auto markPressed = [&] { pressed = true; };
    // A change the crawl typed nothing into: every text field its entries show is what the row keeps.
    shownAtPress_.clear();
    std::function<void(Window&)> atPress;
    // Only a change has earlier values to hold the result against, so an insert or a delete
    // records no fields.
    if (c.kind == Completion::Ok && c.mode.ends_with("after change"))
        atPress = [this](Window& w) {
            // Cleared at each try, so that a step asked more than once leaves the fields of its
            // last try and no duplicates.
            shownAtPress_.clear();
            for (const Control& k : w.controls()) {
                // Entries that cannot be used, are read-only or are masked are left out, as is a
                // control whose name does not start with '?', because the rest of the name is
                // taken as a field's label.
                if (k.type != ControlType::Entry || !k.usable() || k.readOnly || k.masked || !k.use.starts_with("?"))
                    continue;
                const std::string label = k.use.substr(1);
                const auto field = findField(company_.session(), label);
                if (!field || (field->type() != FieldType::String && field->type() != FieldType::CString &&
                               field->type() != FieldType::PString))
                    continue;
                // A label is a file's prefix and a column joined by a colon, and is split at the
                // first one. Without a colon both parts are the whole label; if no file or column
                // is found, the field is not recorded.
                const FileEntry* file = findFile(label.substr(0, label.find(':')));
                const int column = file ? file->schema().findColumn(label.substr(label.find(':') + 1)) : -1;
                if (column >= 0)
                    shownAtPress_.push_back({label, file->schema().table, column, clip(field->text())});
            }
        };
    run(exportName, c.mode,
        [&](CrawlerUi&) {
            std::optional<std::string> failed;
            if (!callCompletion(company_.session(), exportName, c, &failed, markPressed))
                return false;
            if (failed)
                failures.push_back({exportName, c.mode, *failed});
            return true;
        },
        [&](CrawlerUi& ui) { planCompletion(ui, c, markPressed, atPress); }, {},
        {.completes = true, .keep = keep, .deletes = c.kind == Completion::Delete});
    // Emptied again so that a later run, which may complete without recording fields, does not
    // check the ones of this window.
    shownAtPress_.clear();
    return pressed;
}

// Change, delete and view of a form that is called directly, each as a run of its own with the row
// loaded anew, since a run may have reset the copy in between. `lastRow` is set for a file shared
// with other windows, where the form's own row is taken from the end.
void WindowCrawl::crawlRowModes(const std::string& exportName, const std::string& procedure, const std::string& file,
                                bool lastRow)
{
    auto onRow = [&](int request, bool last) {
        // `request` and `last` are captured by value because they are parameters of the outer
        // lambda and are gone when the inner one is called.
        return [&, request, last](CrawlerUi&) {
            if (!loadRow(company_.session(), file, last))
                return false;
            if (auto failed = callWindow(company_.session(), exportName, request))
                failures.push_back({exportName, requestName(request), *failed});
            // A delete shows no window: it is crawled when it asks or deletes.
            if (request == DeleteRecord && !procedure.empty())
                stats.modes.insert({procedure, request});
            return true;
        };
    };
    run(exportName, "change", onRow(ChangeRecord, lastRow), [](CrawlerUi& ui) { ui.plan(ChangeRecord); });
    // No Yes is planned here. If the form asks before it deletes, the run is held to the rules of
    // a window that was not completed; if it deletes without asking, completesUnasked makes it a
    // completion, and the orphan check covers every listed relation.
    run(exportName, "delete", onRow(DeleteRecord, true), [](CrawlerUi& ui) { ui.plan(DeleteRecord); }, {},
        {.completesUnasked = true, .deletes = true});
    run(exportName, "view", onRow(ViewRecord, lastRow), [](CrawlerUi& ui) { ui.plan(ViewRecord); });
}

// Crawls one export in phases: a plain opening that fills `kind`, the further requests that suit
// that kind, then the completions. Later phases rely on what the first one learned, so the opening
// has to come first.
void WindowCrawl::crawl(const std::string& exportName)
{
    // Each window on its own copy: nothing another window left, in the database or beside it.
    company_.forget();
    // The copy made by the constructor serves the first window as it is. For later ones before_
    // must return to template_ together with the reset, because the window before may have kept a
    // row it inserted.
    if (!fresh_) {
        company_.reset();
        before_ = template_;
    }
    fresh_ = false;
    // Cleared so that a write in the opening run is not laid to the window crawled before this
    // one.
    procedure_.clear();
    WindowKind kind;
    run(exportName, "open", 0,
        [](CrawlerUi& ui) {
            ui.plan(0);
            // A list's Insert, Change and Delete are runs of their own.
            ui.topExclusions = {"?Insert", "?Change", "?Delete"};
        },
        [&](CrawlerUi& ui) {
            if (ui.topProcedure.empty())
                openedNoWindow.push_back(exportName);
            kind.procedure = ui.topProcedure;
            procedure_ = ui.topProcedure;
            kind.listWindow = ui.topWasListWindow;
            // An OK on a list does not make it a form: a list is worked through its buttons, so
            // the two kinds exclude each other.
            kind.form = ui.topHadOk && !ui.topWasListWindow;
            kind.buttons = ui.topButtons;
            kind.file = ui.topFile;
            if (kind.form)
                kind.formCompletions = ui.subjectCompletions;
        });
    const auto& buttons = kind.buttons;
    if (kind.listWindow) {
        std::string formProcedure;
        // Change comes before Delete because it tells which form the list opens. The delete may
        // show no window, and its mode is then recorded under the form that Change opened.
        for (auto [button, request] : {std::pair<const char*, int>{"?Change", ChangeRecord}, {"?Insert", InsertRecord},
                                       {"?Delete", DeleteRecord}}) {
            if (!buttons.count(button))
                continue;
            std::string opened;
            bool asked = false;
            run(exportName, requestName(request), 0,
                [&, button = std::string(button), request = request](CrawlerUi& ui) {
                    std::vector<CrawlerUi::Step> steps;
                    if (request != InsertRecord)
                        steps.push_back(pickFirstRow());
                    steps.push_back(press(button));
                    ui.plan(0, std::move(steps), false, request);
                },
                [&, button = std::string(button), request = request](CrawlerUi& ui) {
                    if (auto it = ui.openedBy.find(button); it != ui.openedBy.end())
                        opened = it->second;
                    asked = !ui.messages.empty();
                    // A form may offer different saving buttons for a new row and for an existing
                    // one, so both sets are joined. What Delete opens is left out, as it is not a
                    // save.
                    if (request != DeleteRecord)
                        kind.formCompletions.insert(ui.subjectCompletions.begin(), ui.subjectCompletions.end());
                });
            if (request == ChangeRecord)
                formProcedure = opened;
            // The delete mode counts as crawled only if something came of the button, a question
            // or a window.
            if (request == DeleteRecord && !formProcedure.empty() && (asked || !opened.empty()))
                stats.modes.insert({formProcedure, DeleteRecord});
        }
        // The view run calls the form over the open list with the picked row, without needing a
        // button for it. If the form is not exported under its own name there is no way to call
        // it, and the run is left out.
        const std::string formExport = formProcedure.empty() ? std::string() : exportOf(formProcedure);
        if (!formExport.empty())
            run(exportName, "view", 0, [&](CrawlerUi& ui) {
                ui.plan(0, {pickFirstRow(), callExport(company_.session(), formExport, ViewRecord)}, false, ViewRecord);
            });
    } else if (kind.form) {
        run(exportName, requestName(InsertRecord), InsertRecord, [&](CrawlerUi& ui) { ui.plan(InsertRecord); });
        // A form that edits rows gets its view in crawlRowModes(), where a row is loaded first.
        if (!editsRows(kind.file))
            run(exportName, requestName(ViewRecord), ViewRecord, [&](CrawlerUi& ui) { ui.plan(ViewRecord); });
    }
    // A form of rows the company has none of makes one by its own Insert first, kept for the runs after it;
    // so does a form of a file that other windows' rows share, whose own rows are those it makes.
    const bool rows = kind.form && editsRows(kind.file), shared = rows && sharesFile(kind.file);
    bool insertedForRow = false;
    if (rows && (shared || !loadRow(company_.session(), kind.file)) && limits_.completions) {
        Completion insert{Completion::Ok, "OK after insert", {press("?OK")}};
        insert.request = InsertRecord;
        // The last argument asks run() to keep the result, so the new row is there for the runs
        // that follow, provided the insert left no difference or orphan unexplained.
        okPressed += complete(exportName, insert, true);
        insertedForRow = true;
    }
    // The row is looked for again because the insert may not have been kept. For a shared file a
    // row alone is not enough: unless this form was given its insert, the row found could be
    // another window's, and the form is listed in noRowToEdit.
    const bool haveRow = rows && (!shared || insertedForRow) && loadRow(company_.session(), kind.file);
    if (haveRow)
        crawlRowModes(exportName, kind.procedure, kind.file, shared);
    else if (rows)
        noRowToEdit.push_back(exportName);
    if (!limits_.completions)
        return;
    // The completions, each on the window's copy as its runs start from it.
    auto completions = completionsOf(kind);
    // Now that the form has inserted a row, the changes completionsOf() held back for a shared
    // file are added, on the last row of the file.
    if (haveRow && shared)
        for (Completion& c : rowCompletions(kind, true))
            completions.push_back(std::move(c));
    for (const Completion& c : completions) {
        // The insert that made the row was already run and counted, so it is not repeated.
        if (insertedForRow && c.mode == "OK after insert")
            continue;
        const bool pressed = complete(exportName, c);
        (c.kind == Completion::Ok ? okPressed : c.kind == Completion::Delete ? deletesConfirmed : proceedPressed) += pressed;
        // Notes presses of saving buttons other than OK, told apart by the mode's text: "OK after
        // change" is passed over, while a mode that begins with a button's own name is listed.
        if (pressed && c.kind == Completion::Ok && c.mode.rfind("OK", 0) != 0)
            otherButtonsPressed.push_back(exportName + " [" + c.mode + "]");
    }
}

// Learns a window's kind without crawling it or comparing the company, so whatever the window
// writes as it opens or closes stays in the session's company. An export that opens no window
// gives an empty kind, which is neither a list nor a form.
WindowKind openAndClose(Session& s, const std::string& exportName)
{
    // Each opening gets a CrawlerUi of its own, so that what the list showed is not mixed with
    // what its form shows in the second opening.
    auto once = [&](auto plan) {
        CrawlerUi ui(s);
        plan(ui);
        Ui* was = s.exchangeUi(&ui);
        callWindow(s, exportName, 0);   // what it does wrong is the crawl's to report
        s.exchangeUi(was);
        return ui.topProcedure.empty() ? WindowKind{} : WindowKind{
            .procedure = ui.topProcedure,
            .listWindow = ui.topWasListWindow,
            .form = ui.topHadOk && !ui.topWasListWindow,
            .buttons = ui.topButtons,
            .file = ui.topFile,
            .formCompletions = ui.subjectCompletions,
        };
    };
    WindowKind k = once([](CrawlerUi& ui) { ui.plan(0, {}, false); });
    if (!k.form)
        k.formCompletions.clear();
    // A list's form as its Change opens it, for the buttons that complete it.
    if (k.listWindow && k.buttons.count("?Change"))
        k.formCompletions = once([](CrawlerUi& ui) {
            ui.plan(0, {pickFirstRow(), press("?Change")}, false, ChangeRecord, {}, false);
        }).formCompletions;
    return k;
}

// Finds how a new row can be started in each export, by opening it. A list's Insert button is
// preferred; a form is asked directly; an export that offers neither is left out. The routes keep
// the order of `exports`.
std::vector<InsertRoute> insertRoutes(Session& s, const std::vector<std::string>& exports)
{
    std::vector<InsertRoute> routes;
    for (auto& name : exports) {
        const WindowKind k = openAndClose(s, name);
        if (k.listWindow && k.buttons.count("?Insert"))
            routes.push_back({name, true});
        else if (k.form)
            routes.push_back({name, false});
    }
    return routes;
}

// The steps are meant for the form on both routes. Through a list they become the steps of the
// form that Insert opens, and the list gets just the press. The window must then be called with
// insertRequest() for the same route.
void planInsert(CrawlerUi& ui, const InsertRoute& route, std::vector<CrawlerUi::Step> steps, bool crawl)
{
    if (route.viaList)
        ui.plan(0, {press("?Insert")}, false, InsertRecord, std::move(steps), crawl);
    else
        ui.plan(InsertRecord, std::move(steps), crawl);
}

// A list is opened plainly, because its Insert button makes the request to the form; a form needs
// the request in the call itself.
int insertRequest(const InsertRoute& route) { return route.viaList ? 0 : InsertRecord; }

// Calls an export as the host would and turns whatever it throws into a text; an empty answer
// means that it returned normally. The response is cleared beforehand and left as the window set
// it, so a caller can read it afterwards.
std::optional<std::string> callWindow(Session& s, const std::string& exportName, int request)
{
    s.GLOBALREQUEST = request;
    s.GLOBALRESPONSE = 0;
    std::optional<std::string> failed;
    // The first handler that matches is taken, so the particular types stand before std::exception
    // and the catch for anything else comes last.
    try {
        callProcedure(s, exportName);
    } catch (const CrawlStuck& e) {
        failed = std::string("window would not close: ") + e.what();
    } catch (const Halt& e) {
        failed = std::string("halted: ") + e.what();
    } catch (const std::exception& e) {
        failed = std::string("exception escaped: ") + e.what();
    } catch (...) {
        failed = "an exception of no standard type escaped";
    }
    // Reached after a failure too, so that a request left over from this window does not reach the
    // next call.
    s.GLOBALREQUEST = 0;
    return failed;
}

// A comma goes before each digit that has a multiple of three digits from itself to the end: for
// 1234567 that is before the 2, with six left, and before the 5, with three, giving 1,234,567. The
// test on i keeps a comma from the front. n must not be negative, since the sign would be counted
// as a digit.
std::string withThousands(long long n)
{
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// The modes are pairs of procedure and request, so one window can count several times there.
// `runs` is passed in apart from the statistics, because WindowCrawl counts it itself.
std::string countsLine(const CrawlStats& stats, int runs)
{
    return "crawled " + withThousands(static_cast<long long>(stats.windows.size())) + " windows, " +
           withThousands(static_cast<long long>(stats.modes.size())) + " modes, " +
           withThousands(static_cast<long long>(stats.controls.size())) + " controls (" +
           withThousands(stats.events) + " events in " + withThousands(runs) + " runs)";
}

// The pressed counts cover completions whose button was really used, not those tried. Rounds are
// counted in runs that were not planned to complete, and not after a run's first failed round.
std::string completionsLine(const WindowCrawl& crawl)
{
    return "OK pressed " + withThousands(crawl.okPressed) + ", Delete confirmed " + withThousands(crawl.deletesConfirmed) +
           ", Proceed pressed " + withThousands(crawl.proceedPressed) + "; " + withThousands(crawl.roundsCompared) +
           " rounds compared";
}

// One entry for each failure, in the order they were found. The text may run over several lines;
// run() indents its further lines by four and six spaces, so they stand under the two used here.
std::string report(const std::vector<Failure>& failures)
{
    std::ostringstream out;
    for (auto& f : failures)
        out << "  " << f.exportName << " [" << f.mode << "]: " << f.what << "\n";
    return out.str();
}

} // namespace tespr::crawler
