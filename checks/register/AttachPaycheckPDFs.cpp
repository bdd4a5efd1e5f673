// The filing of a check run's PDFs: once the printed checks are posted, the PDF of each check (a voucher
// or a paycheck) becomes an attachment of the check's ledger row, and the attachment store takes in the
// batch's files before the paycheck PDFs are removed. The voucher PDFs stay for the voucher e-mail. Nothing
// is asked of the clerk meanwhile: "Storing Check Images ..." shows as a progress window. The check run files
// them inside its posting's write, so a check is posted with its filed copy or not at all; what goes wrong
// is told once the posting is kept.
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "checks/paychecks/Paychecks.h"
#include "checks/register/Register.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

class PdfFiling {
public:
    explicit PdfFiling(Session& s) : s_(s) {}
    void file();

private:
    // Writes the attachment row of one check; its record id, or 0 when it could not be written.
    ULong addRow(const GLTRANS& ledger, const PREMP& employee, bool voucher, const std::string& suitePath,
                 const fs::path& localPath);
    void progress(int percent) { s_.ui().progress({.title = "Storing Check Images ...", .percent = percent}); }

    Session& s_;
    ULong FirstImageID = 0;
    ULong LastImageID = 0;
    std::vector<std::string> PDFQ;    // the files filed, by name alone
};

void PdfFiling::file()
{
    FirstImageID = LastImageID = 0;
    PDFQ.clear();
    progress(0);
    Alias<SYSTEMS> sys(s_);
    set(sys.fileBuffer(), -1);
    if (next(sys) != err::None || sys.PaycheckJournal == 0)
        return;

    std::vector<GLTRANS> rows;
    eachRow(s_, GLT::KEYJOURNALNO, [&](const GLTRANS& row) { rows.push_back(row); },
            Decimal(static_cast<long long>(sys.PaycheckJournal)));
    // Each check's ledger rows (its bank and wages sides) carry its employee: its PDF is filed once, on
    // the first of them.
    std::set<std::pair<long, std::string>> filed;
    // The paycheck PDFs filed, by how many rows name each (two checks under one number name one file).
    std::map<fs::path, int> paychecks;
    std::size_t done = 0;
    for (const auto& ledger : rows) {
        progress(int(100 * done++ / rows.size()));
        if (ledger.EmployeeID == 0)
            continue;
        const std::string checkNo = clip(ledger.CheckNo.view());
        if (!filed.insert({ledger.EmployeeID, checkNo}).second)
            continue;
        // The fields the filing names and captions the check's PDF by, not the employee's hundreds.
        Alias<PREMP> employee(s_);
        static const std::vector<int> filedBy =
            columnsOf(&PREMP::DirectDeposit, &PREMP::DirectDepositFullAmt, &PREMP::FullName);
        employee.fileBuffer().columns = filedBy;
        employee.EmployeeID = static_cast<UShort>(ledger.EmployeeID);
        if (get(employee, PRE::KEYEMPLOYEEID) != err::None)
            clear(employee);
        bool voucher = employee.DirectDeposit == 1 && employee.DirectDepositFullAmt == 1;
        std::string suitePath = checkPdfName(s_, checkNo, voucher);
        fs::path local = toLocalPath(suitePath, s_.currentFolder);
        std::error_code ec;
        if (suitePath.empty() || !fs::exists(local, ec)) {
            // A direct-deposit employee's check printed on paper (or the other way round) lies under
            // the other name.
            suitePath = checkPdfName(s_, checkNo, !voucher);
            local = toLocalPath(suitePath, s_.currentFolder);
            if (suitePath.empty() || !fs::exists(local, ec))
                continue;
            voucher = !voucher;
        }
        const ULong id = addRow(ledger, employee, voucher, suitePath, local);
        if (id == 0)
            continue;
        if (FirstImageID == 0)
            FirstImageID = id;
        LastImageID = id;
        PDFQ.push_back(cutTo(local.filename().string(), 20));
        if (!voucher)
            ++paychecks[local];
    }
    if (FirstImageID == 0)
        return;

    auto& IMG = s_.buffer<IMAGES>();
    clear(On<IMAGES>(s_));
    IMG.RANGEID = std::to_string(FirstImageID) + ":" + std::to_string(LastImageID);
    if (tespr::add(On<IMAGES>(s_)) != err::None) {
        tellAfterPosting(s_, [&s = s_] { message(s, "Error Inserting Images", ""); });
        return;
    }
    // The paycheck PDFs go once stored: each is moved into the store rather than copied and then removed,
    // but for one that two rows name, which both rows get a copy of.
    std::set<fs::path> moved;
    for (const auto& [local, rowsNaming] : paychecks)
        if (rowsNaming == 1)
            moved.insert(local);
    if (!STOREIMAGEFILE(s_, moved))
        tellAfterPosting(s_, [&s = s_] {
            message(s, "Not every check's PDF could be stored with its ledger check.", "Storing Check Images",
                    Icon::Exclamation);
        });

    const fs::path folder = toLocalPath(checkPdfName(s_, "Paychecks.pdf"), s_.currentFolder).parent_path();
    std::error_code ec;
    fs::remove(folder / "Paychecks.pdf", ec);
    for (const auto& name : PDFQ)
        if (name.rfind("Pay", 0) == 0)
            fs::remove(folder / name, ec);
}

ULong PdfFiling::addRow(const GLTRANS& ledger, const PREMP& employee, bool voucher, const std::string& suitePath,
                        const fs::path& localPath)
{
    auto& IMG = s_.buffer<IMAGES>();
    clear(On<IMAGES>(s_));
    IMG.Type = "GLTrans";
    IMG.NUMERICID = ledger.RecordID;
    IMG.CAPTION = cutTo(std::string(voucher ? filedVoucherCaption : "Check #") + clip(ledger.CheckNo.view()) +
                            ", Employee (" + std::to_string(ledger.EmployeeID) + ") " + clip(employee.FullName.view()),
                        50);
    IMG.IMAGETYPE = "PDF";
    IMG.FILENAME = suitePath;
    Date day = GETFILEDATE(s_, localPath.string());
    Time time = GETFILETIME(s_, localPath.string());
    if (day.dayNumber() == 0)
        day = s_.clock().today();
    if (time.value() == 0)
        time = s_.clock().clock();
    IMG.FILEDATE = day;
    IMG.FILETIME = time;
    if (tespr::add(On<IMAGES>(s_)) != err::None) {
        tellAfterPosting(s_, [&s = s_] { message(s, "Error Inserting Images", ""); });
        return 0;
    }
    return IMG.RECORDID;
}

} // namespace

void AttachPaycheckPDFs(Session& s)
{
    // The progress window closes and the cursor comes back however the filing ends.
    struct Shown {
        Session& s;
        ~Shown()
        {
            s.ui().progress({.title = "Storing Check Images ...", .percent = -1});
            s.ui().setCursor(Cursor::Arrow);
        }
    } shown{s};
    s.ui().setCursor(Cursor::Wait);
    PdfFiling(s).file();
    s.GLOBALRESPONSE = RequestCompleted;
}

} // namespace tespr
