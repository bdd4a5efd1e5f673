// What the employee form's files share: the form's working values, and the routines of its events, its
// descriptions and its save. Only the employee master's own files include it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "employees/master/EmployeeAudit.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

struct AttachmentList;
struct USERDEF;
class DetailList;
template <class R>
class FileSource;

// Site settings the employee form reads; the host sets them for the session.
struct EmployeeSettings {
    int CURRENTFISCALPERIOD = 0;    // the current fiscal period; none: today's year and month
    std::string PROJECTMANAGERTITLE = "Project Manager";
    std::string SUPERINTENDENTTITLE = "Superintendent";
};
EmployeeSettings& employeeSettings(Session& s);

// A procedure of another library, called by name: false, with the user told that the feature is not
// available, when the procedure table lacks it.
bool haveProcedure(Session& s, std::string_view name);
// The procedure by name, telling the user instead of failing when the table lacks it.
Procedure guardedProcedure(std::string name);

// The entries whose code must be set up for the employee before it is used; their rejected flags.
enum CodeEntry { TaxStateEntry, WCompStateEntry, LBStateEntry, UnempStateEntry, Locality1Entry, Locality2Entry };

inline constexpr int tabCount = 10;

// The rows of R whose key begins with `value`, in key order, read into a buffer of their own.
template <class R, class V, class F>
void forEachRow(Session& s, KeyRef<R> key, const V& value, F f)
{
    Alias<R> a(s);
    a.fileBuffer().prefix = {View<R>::fieldValue(value)};
    set(a.fileBuffer(), key.index);
    while (next(a) == err::None)
        f(static_cast<R&>(a));
}

struct EmployeeForm {
    Session& s;
    FormWindow& w;
    PREMP& PRE;
    int request = 0;
    FileSource<PREMP>* record = nullptr;   // the row the form edits, as the window saves it

    // Wizard and tabs.
    Control* sheet = nullptr;
    std::array<Control*, tabCount> tabs{};
    std::array<std::string, tabCount> tabNames;
    std::string TABTITLE;
    int currentPage = 1;
    Byte ENTRYWIZARD = 0;
    Byte EDITUSERDEFINED = 0;

    // Values shown in place of coded fields.
    Byte LOC_FICA = 0;
    bool ficaVariant = false;       // the stored FICA was 2
    std::string MARITALSTATUS;
    std::string LOC_ETHNICCODE;
    std::string LOC_EEOCATEGORY;
    std::string GLACCOUNTDESC, WCDESCRIPTION, LBDESCRIPTION, CERTDESCRIPTION, FRINGEDESCRIPTION, SHIFTDESCRIPTION,
        JOBNAME, COSTCODEDESCRIPTION, PAYPACKAGEDESCRIPTION, BILLINGCRAFTNAME;

    std::string PhotoFile;
    ExtractedCopy photoCopy;        // the stored photograph written out when its file is gone
    ExtractedCopy previewCopy;      // the same for the attachment preview
    bool noPhoto = false;
    bool photoChanged = false;

    std::string costCodeSuffix;     // the cost code's type a look-up kept; used for the rest of the form's life
    std::shared_ptr<AttachmentList> attachments;   // the Attachments tab's list
    std::vector<std::shared_ptr<DetailList>> lists; // the tabs' lists of the employee's rows
    std::vector<std::shared_ptr<void>> filledLists; // the lists the form fills itself, and what ends with them
    std::vector<ULong> madeStateRows;               // state rows this opening added; gone if it is abandoned

    bool canada = false;
    bool wageRight = false;
    std::array<bool, 6> rejected{};

    // The employee as the form opened it (the timesheet push and the activity line), and with its
    // deductions for the change history.
    std::string openedImage;
    EmployeeOpening opening;
    // The user fields' prompts as the form read them: one row every employee shares, written back only
    // when this clerk changed a prompt.
    std::array<std::string, 15> promptsOpened{};
};

// The fifteen prompts of the user fields' row (EmployeeSave.cpp).
std::array<std::string, 15> userFieldPrompts(const USERDEF& u);

// Events (EmployeeFormEvents.cpp).
void SetEntryWizardMode(EmployeeForm& f);
void wizardStep(EmployeeForm& f, int direction);   // Back (-1) and Next (+1)
void showWizardPage(EmployeeForm& f, int page);    // the page holding a field the save wants
void RebuildDisplayName(EmployeeForm& f);
void ShowClassificationColour(EmployeeForm& f);
// The photograph's place: scaled to at most 156 high, then 134 wide, centred on (392, 127).
Rect FitEmployeePhoto(int width, int height);
void weighTabCaptions(EmployeeForm& f);
void addFieldEvents(EmployeeForm& f);
std::string stateNotSetUpText(std::string_view state);
std::string localityNotSetUpText(std::string_view locality);

// Commands of the General, Personal and Rates tabs (EmployeeCommands.cpp).
void addCommandEvents(EmployeeForm& f);
void showAddressMap(EmployeeForm& f);
void sendEmployeeEmail(EmployeeForm& f);
void printEmployeeEnvelope(EmployeeForm& f);
void chooseClassificationColour(EmployeeForm& f);
void editHealthCoverage(EmployeeForm& f);
void choosePhotoFile(EmployeeForm& f);
void lookUpCostCode(EmployeeForm& f);

// The list tabs' buttons, the attachments, the W-2 view and help (EmployeeAttachments.cpp). The
// attachments tab's controls are made on the tab the window is building.
void buildAttachmentsTab(EmployeeForm& f);
void reloadAttachments(EmployeeForm& f);
// The preview of the highlighted attachment: a picture itself (its file, else the stored copy, else the
// no-photo picture), any other kind by its kind's picture; hidden while the list is empty.
void previewAttachment(EmployeeForm& f);
void addAttachments(EmployeeForm& f, const std::vector<std::string>& dropped);
void deleteAttachment(EmployeeForm& f);
void addListTabCommands(EmployeeForm& f);
void showTabHelp(EmployeeForm& f);      // the topic of the chosen tab
// The tabs' lists of the employee's rows (EmployeeTabLists.cpp), each made on the tab the window is building.
void buildStateLists(EmployeeForm& f);
void buildDeductionsList(EmployeeForm& f);   // with the moves of the calculation order
void buildFederalYears(EmployeeForm& f);   // the years list and the W-2 view of the highlighted year
void buildDocumentsList(EmployeeForm& f);
void buildDependantsList(EmployeeForm& f);
void buildHistoryList(EmployeeForm& f);

// The unemployment wages of the year (today's), summed over the employee's state figures, into the form's
// value and into the stored row's field alone (UpdatePREmp.cpp).
void recalculateYtdSuta(EmployeeForm& f);

// Descriptions (EmployeeFormLookups.cpp).
std::string describeCostCode(Session& s, std::string_view code);
void showDefaultDescriptions(EmployeeForm& f);
std::string eeoCategoryText(const Decimal& code);
Decimal eeoCategoryCode(std::string_view text);
std::string ethnicityText(std::string_view code);
std::string ethnicityCode(std::string_view text);

// The delete of the employee in the PRE buffer under the employee list's rules (EmployeeDelete.cpp): the
// rights, the current year's wages, posted checks (with the offer to mark the employee inactive), unposted
// timesheets and checks, then the clerk's confirmation. True once the employee is gone.
bool DeleteEmployee(Session& s);

// The save (EmployeeSave.cpp): the checks and questions of OK, then one transaction over every row the save
// writes, with `writeEmployee` (the form's insert or update) inside it. False leaves the form open and every
// file as it was.
bool saveEmployee(EmployeeForm& f, const std::function<bool()>& writeEmployee);
// Brings the employee's unposted timesheet lines up to the changed defaults and rates; answers the lines
// written. Runs inside the caller's transaction.
int pushToTimesheets(Session& s, const PREMP& opened, const PREMP& now);

} // namespace tespr
