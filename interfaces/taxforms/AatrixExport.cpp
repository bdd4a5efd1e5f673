// The tax-forms export run: the control file and the data file of the definition's period, written
// straight into the program's data folder, then the forms program (or the text viewer) on them.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/library/Library.h"
#include "interfaces/taxforms/TaxForms.h"
#include "platform/data/Records.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;

// Writes the lines to `target` through a private file of the same folder (created exclusively,
// owner-only) that replaces the target whole, so no half-written or foreign file is ever read, and no
// copy with the employees' numbers stays behind. False when anything failed; nothing is left then.
bool replaceWith(const fs::path& target, const std::vector<std::string>& lines)
{
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += std::size_t(n);
    }
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

std::string revisionText(const Decimal& revision)
{
    // Four places right-aligned with one decimal: 12.30 is "12.3", 9.50 is " 9.5".
    std::string text = revision.round(1).rescale(1).toString();
    if (text.find('.') == std::string::npos)
        text += ".0";
    return text.size() < 4 ? std::string(4 - text.size(), ' ') + text : text;
}

struct Item {
    TaxItem item;
    Decimal amount;
    std::string state;
    Decimal extra;  // the item's further wage figure (ESI field 7)
    bool esi;
};

// The tax items of a detail line in the order they are written. The line keeps no capped disability
// wages of its own: both disability items carry its disability gross.
std::vector<Item> itemsOf(const PRDETAIL& d)
{
    const std::string state = std::string(d.State.view());
    const std::string unemp = std::string(d.UnempState.view());
    const std::string wc = std::string(d.WCState.view());
    std::vector<Item> all{
        {TaxItem::StateWithholding, d.StateWith.value(), state, {}, true},
        {TaxItem::UnemploymentCo, d.StateUnempAccr.value(), unemp, d.StateUnempWages.value(), true},
        {TaxItem::UnemploymentEmp, d.StateUnempWith.value(), unemp, d.StateUnempWages.value(), true},
        {TaxItem::DisabilityCo, d.SDIEmplr.value(), state, d.SDIGross.value(), true},
        {TaxItem::DisabilityEmp, d.SDIWithheld.value(), state, d.SDIGross.value(), true},
        {TaxItem::CompCo, d.WCEmplr.value(), wc, {}, false},
        {TaxItem::CompEmp, d.WCEmple.value(), wc, {}, false},
    };
    std::erase_if(all, [](const Item& i) { return i.amount.isZero(); });
    return all;
}

std::string stateField(std::string_view state)
{
    std::string two(state.substr(0, 2));
    two.resize(2, ' ');
    return two;
}

} // namespace

void AatrixExport(Session& s)
{
    auto& lim = s.buffer<PRLIMITS>();
    const TaxFormsFolders folders = readTaxFormsFolders(s);
    // The data folder is where a clerk's path may lead, or one the server's operator named.
    const ClerkPath confined = taxFormsDataFolder(s, folders.data);
    if (!confined) {
        message(s, confined.refusal + "|Nothing was handed to the forms program.", "Aatrix Write Error",
                Icon::Exclamation);
        return;
    }
    const fs::path& dataFolder = confined.path;
    const IniFile settings(taxFormsSettingsFile(s));
    const std::string vendor = clip(settings.getString("Norvane Tessaro", "AatrixVendorCode", "NRVTSPR"));

    Alias<SYSTEMS> sys(s);
    clear(sys.fileBuffer());
    setStored(On<SYSTEMS>(sys));
    if (const int rc = next(sys); rc != err::None)
        message(s, "Error: " + std::to_string(rc) + "||" + err::text(rc), "");

    // The control file.
    Alias<PRLIMITS> def(s);
    def.LimitID = lim.LimitID;
    if (get(def, PRLIM::KEYLIMITID) != err::None)
        static_cast<PRLIMITS&>(def) = lim;
    replaceWith(dataFolder / "config.ini",
                taxFormsConfigLines(def, sys.FedTaxID.view(), folders.data, vendor));

    const TaxFormsPeriod period = taxFormsPeriod(def);
    std::vector<std::string> head, pims, body;
    head.push_back("VER\t1.8\t" + clip(sys.COMPANYNAME.view()) + "\tNorvane, rev. " +
                   revisionText(sys.Revision.value()));
    head.push_back("DAT\t" + std::to_string(period.end.year()) + "\t" + period.quarter + "\t" + period.month +
                   "\t" + taxFormsDate(period.start) + "\t" + taxFormsDate(period.end));
    {
        std::vector<std::string> f(35);
        f[0] = "CMP";
        f[1] = clip(sys.COMPANYNAME.view());
        f[3] = clip(sys.ADDRESS1.view());
        f[4] = clip(sys.Address2.view());
        f[5] = clip(sys.CITY.view());
        f[6] = clip(sys.STATE.view());
        f[9] = clip(sys.ZIP.view());
        f[16] = clip(sys.PHONE.view());
        f[18] = clip(sys.FAX.view());
        f[20] = clip(sys.FedTaxID.view());
        std::string line = f[0];
        for (std::size_t i = 1; i < f.size(); ++i)
            line += "\t" + f[i];
        body.push_back(line);
    }

    std::vector<std::uint16_t> codes;
    // The W-2 box 13 flags belong to the year the forms are for.
    const int w2Year = period.set ? period.end.year() : s.clock().today().year();
    eachRow(s, PRE::KEYEMPLOYEEID, [&](const PREMP& e) {
        bool first = true;
        eachRow(s, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
            if (!period.set || t.Paid == 0 || t.CheckDate < period.start || period.end < t.CheckDate)
                return;
            if (first) {
                body.push_back(taxFormsEmpLine(s, e, w2Year));
                first = false;
            }
            body.push_back(taxFormsGenLine(t));
            eachRow(s, PRDET::KEYTRANSID, [&](const PRDETAIL& d) {
                for (const Item& i : itemsOf(d)) {
                    const TaxItemInfo info = taxItemInfo(s, i.item, clip(i.state));
                    if (std::find(codes.begin(), codes.end(), info.code) == codes.end()) {
                        codes.push_back(info.code);
                        pims.push_back("PIM\t" + clip(info.description) + "\t" + std::to_string(info.code) + "\t" +
                                       clip(d.Description.view()) + "\t" + info.taxCode + "\t" + clip(i.state) +
                                       "\tF\t" + info.account);
                    }
                    const std::string wage = taxFormsAmount(d.Amount.value());
                    body.push_back(std::string(i.esi ? "ESI" : "ELI") + "\t" + stateField(i.state) + "\t" +
                                   taxFormsDate(t.CheckDate) + "\t" + std::to_string(info.code) + "\t" +
                                   (i.esi ? wage : "") + "\t" + wage + "\t" +
                                   (i.esi ? taxFormsAmount(i.extra) : "") + "\t" + taxFormsAmount(i.amount) +
                                   "\t\t\t\t\t" + taxFormsDate(t.PeriodEndDate));
                }
            }, t.TransID);
        }, e.EmployeeID);
    });

    if (codes.empty()) {
        message(s, "There are no checks in the date range you selected.", "No Data Found", Icon::Information);
        return;
    }
    std::vector<std::string> lines = std::move(head);
    lines.insert(lines.end(), pims.begin(), pims.end());
    lines.insert(lines.end(), body.begin(), body.end());
    const fs::path dataFile = dataFolder / "AtrxData.auf";
    if (!replaceWith(dataFile, lines)) {
        message(s, "The data file " + dataFile.string() + " could not be written.|Nothing was handed to the forms program.",
                "Aatrix Write Error", Icon::Exclamation);
        return;
    }

    // The forms program runs only from its own folder and only as a plain file there, with no arguments.
    const fs::path program = toLocalPath(folders.program, s.currentFolder) / std::string(kFormsProgram);
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(program, ec))) {
        s.shell().run(program.string(), {}, true);
        return;
    }
    message(s,
            "Aatrix Software must be installed correctly to view this form.|Notepad will display the data in the "
            "proper Aatrix format.",
            "Aatrix Form is Unavailable", Icon::Exclamation);
    const std::string viewer = clip(settings.getString("Norvane Tessaro", "TextViewer", ""));
    if (viewer.empty())
        s.shell().open(dataFile.string());
    else
        s.shell().run(viewer, {dataFile.string()}, true);
}

} // namespace tespr
