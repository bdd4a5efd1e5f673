// Reading a handcheck import device's file or files against the company: each check's employee found (by
// its outside number first), each line's job, equipment, account and import code checked and translated, each
// deduction line's deduction found.
// The files are read straight from where the device names them: no work copy in the company folder.
#include <algorithm>
#include <memory>

#include "core/library/Library.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMX.h"

namespace tespr {

// Named, not anonymous: the unity build joins this file with the timesheet reader's.
namespace handcheck_reading {

// Connects the text layer of the handcheck import to the company's data. ReadHandcheckFiles turns
// the device row into a layout, reads one or two files and passes their text to readHandcheckFiles
// with the callbacks from handcheckChecks. A callback gets a decoded header or line, completes it
// in place and returns an empty string, or the reason to refuse it. Refusals stay in the preview
// and are also copied to the session's import errors, which are cleared at the start of a reading.
std::string checkEmployee(Session& s, HandcheckHeader& h)
{
    Alias<PREMP> emp(s);
    clear(emp);
    if (!clip(h.IQEXTERNALEMPLOYEEID).empty()) {
        emp.ExternalID = clip(h.IQEXTERNALEMPLOYEEID);
        // An outside number that is not found refuses the check, even when the record also has an
        // employee number. Falling back to that number could put the check on another person.
        if (get(emp, PRE::KEYEXTERNALID) != err::None)
            return "External Employee: " + padTo(h.IQEXTERNALEMPLOYEEID, 20);
        h.IQEMPLOYEEID = emp.EmployeeID;
    } else {
        emp.EmployeeID = h.IQEMPLOYEEID;
        // A blank Employee ID field decodes to 0, so 0 is refused without a lookup.
        if (h.IQEMPLOYEEID == 0 || get(emp, PRE::KEYEMPLOYEEID) != err::None)
            return "Employee: " + std::to_string(h.IQEMPLOYEEID);
    }
    // The name on file replaces the one the import file gave.
    h.IQEMPLOYEENAME = emp.FullName.str();
    return {};
}

// Later steps override earlier ones in DQDTYPE: 1 for a job, 3 for equipment, 2 for neither, and
// then whatever the import code says. A line with both a job and equipment therefore ends as 3.
// The first failure is returned at once, and `d` may by then be partly changed.
std::string checkDistribution(Session& s, std::uint32_t device, DistributionLookups& seen, HandcheckDetail& d)
{
    const std::string job = clip(d.DQJOBID), code = clip(d.DQCOSTCODE);
    if (!job.empty()) {
        d.DQDTYPE = 1;
        if (!seen.job(s, job))
            return "Non-Existent Job: " + padTo(job, 10);
        if (code.empty())
            return "Missing Cost Code";
        if (!seen.costCode(s, job, code))
            return code + " not budgeted on Job " + job;
    }
    const std::string equipment = clip(d.DQEQUIPMENT), category = clip(d.DQCATEGORY);
    if (!equipment.empty()) {
        d.DQDTYPE = 3;
        if (!seen.equipment(s, equipment))
            return "Equipment: " + padTo(equipment, 10);
        // Both parts are padded to 10 so that the pair stays unambiguous: joined bare, AB with C
        // and A with BC would make the same key.
        if (!seen.category(s, padTo(equipment, 10) + padTo(category, 10)))
            return "Cost Category: " + padTo(category, 10);
    }
    if (job.empty() && equipment.empty())
        d.DQDTYPE = 2;
    // A deduction of the check that the company does not have would be lost when the check is written.
    if (d.DQTYPE == 'D') {
        Alias<PRDED> ded(s);
        clear(ded);
        // The decoder accepts 0 to 255 for a deduction number, so the cast loses nothing.
        ded.DEDNUMBER = UShort(d.DQDEDUCTION);
        if (get(ded, PRD::KEYDEDNUMBER) != err::None)
            return "Unknown Deduction: " + std::to_string(d.DQDEDUCTION);
    }
    const std::string account = clip(d.DQGLACCOUNT);
    if (!account.empty()) {
        if (!seen.account(s, account))
            return "GL Account: " + padTo(account, 10);
    }
    const std::string importCode = clip(d.DQCOSTDISTRIBUTION);
    if (!importCode.empty()) {
        bool translated = false, bad = false;
        // The device is part of the lookup, so the same import code can mean different things on
        // two devices. If a code has several rows they are applied in turn and the later values
        // stand, while a single row of another type refuses the line.
        eachRow<PRTIMX>(s, PRTX::KEYIMPORTCODE, [&](PRTIMX& x) {
            const std::string type = clip(x.TYPE.view());
            if (type == "Job") {
                d.DQDTYPE = 1;
                d.DQJOBID = x.JobID.str();
                d.DQCOSTCODE = x.CostCode.str();
            } else if (type == "G/L Account") {
                d.DQDTYPE = 2;
                d.DQGLACCOUNT = cutTo(x.GLAccount.view(), 10);
            } else if (type == "Equipment") {
                d.DQDTYPE = 3;
                d.DQEQUIPMENT = x.EquipmentID.str();
                d.DQCATEGORY = x.Category.str();
            } else {
                bad = true;
            }
            translated = true;
        }, importCode, device);
        // This comes before the test of `translated`, because a row of an unknown type sets that
        // flag too.
        if (bad)
            return "Bad Table, Import Code:" + padTo(importCode, 30);
        if (!translated)
            return "Unknown Import Code:" + padTo(importCode, 30);
    }
    return {};
}

} // namespace handcheck_reading

// A blank report type counts as format C. The detail list is stored across two fields, and both
// are padded before joining: without its trailing blanks the first would pull the second to the
// left and break the groups of three.
HandcheckLayout handcheckLayout(const PRLIMITS& device)
{
    const std::string format = clip(device.REPORTTYPE.view());
    return {.format = format.empty() ? 'C' : format.front(), .dateFormat = clip(device.JobFrom.view()),
            .decimalShift = int(device.PRIORYEAR), .twoFiles = device.QUARTER == 2,
            .headerItems = decodeFieldList(device.FieldList.view()),
            .detailItems = decodeFieldList(device.NameFrom.padded() + device.NameTo.padded())};
}

// The callbacks hold the session by reference and must not outlive it. `seen` is held through a
// shared pointer, so copies of the detail callback go on using the same lookups.
HandcheckChecks handcheckChecks(Session& s, const PRLIMITS& device)
{
    const std::uint32_t id = device.LimitID;
    // One reading's checks share what they have looked up.
    auto seen = std::make_shared<DistributionLookups>();
    return {.header = [&s](HandcheckHeader& h) { return handcheck_reading::checkEmployee(s, h); },
            .detail = [&s, id, seen](HandcheckDetail& d) {
                return handcheck_reading::checkDistribution(s, id, *seen, d);
            }};
}

// False means that the reading stopped and the clerk was told why. True means that the files were
// read; there may still be refused records in preview.errors.
bool ReadHandcheckFiles(Session& s, const PRLIMITS& device, HandcheckPreview& preview)
{
    clearImportErrors(s);
    preview = {};
    const HandcheckLayout layout = handcheckLayout(device);
    // Tested before the files are opened, so that an unusable layout is reported as such and not
    // as a file problem.
    if (auto problem = handcheckLayoutProblem(layout); !problem.empty()) {
        message(s, problem, "Handcheck Import");
        return false;
    }
    const std::string headerPath = clip(device.W2Filename.view()), detailPath = clip(device.Filename.view());
    std::string problem;
    const auto header = readImportFile(s, headerPath, problem);
    if (!header) {
        message(s, "The file " + headerPath + " cannot be read.|" + problem, "Handcheck Import");
        return false;
    }
    std::optional<std::string> detail;
    // The detail file is read inside the test, and for a two-file device alone. Otherwise `detail`
    // stays empty and the text layer gets an empty string.
    if (layout.twoFiles && !(detail = readImportFile(s, detailPath, problem))) {
        message(s, "The file " + detailPath + " cannot be read.|" + problem, "Handcheck Import");
        return false;
    }
    preview = readHandcheckFiles(layout, *header, detail ? *detail : std::string(), handcheckChecks(s, device));
    for (const ImportError& e : preview.errors)
        addImportError(s, e.record, e.description);
    return true;
}

} // namespace tespr
