// The interface to the outside tax-forms program: saved export definitions ("Aatrix" rows of PRLIMITS), the
// folders of the program and of its data files, and the export run that writes the program's control file
// "config.ini" and data file "AtrxData.auf" for a period and starts the program. The record layer (item
// codes, lines of the data file) needs no window, so the tests read it alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
class ExportTable;
struct ClerkPath;
struct PRLIMITS;
struct PREMP;
struct PRTRANS;

// ---- Settings ---------------------------------------------------------------------------------------------

// The suite settings file the folders live in ("Tessaro.ini" under INIPATH, section "Norvane Tessaro").
std::filesystem::path taxFormsSettingsFile(Session& s);
struct TaxFormsFolders {
    std::string program;  // "AatrixPath": where the forms program is installed
    std::string data;     // "AatrixDataPath": the program's data files
};
TaxFormsFolders readTaxFormsFolders(Session& s);
bool writeTaxFormsFolders(Session& s, const TaxFormsFolders& folders);
// The folders outside the company that the server's operator lets the forms program's data files go to:
// "AatrixServerFolders" of the same section, separated by ";". No window writes it: a folder a clerk
// types is never one of them.
std::vector<std::filesystem::path> taxFormsServerFolders(Session& s);
// The data folder where a clerk's path may lead: inside the company folder (none of its private files) or
// inside one of the operator's folders.
ClerkPath taxFormsDataFolder(Session& s, std::string_view folder);
// The file name of the forms program in its program folder.
inline constexpr std::string_view kFormsProgram = "AatrixForms.exe";

// ---- Item codes -------------------------------------------------------------------------------------------

// The seven state tax items of a detail line, in the order the run tests them.
enum class TaxItem { StateWithholding, UnemploymentCo, UnemploymentEmp, DisabilityCo, DisabilityEmp, CompCo, CompEmp };
// Place of a state among the 51 codes of the states and DC sorted alphabetically (AK 1 ... WY 51), else 0.
int statePosition(std::string_view state);
// The item code of an item in a state (codes below 9000 are the program's own tax codes).
std::uint16_t taxItemCode(TaxItem item, std::string_view state);
// What the item routines set for one item.
struct TaxItemInfo {
    std::uint16_t code = 0;
    std::string taxCode;      // the code in four digits when below 9000, else empty
    std::string description;  // "CA State Withholding Emp"
    std::string account;      // the state's account number for the item, or empty
};
TaxItemInfo taxItemInfo(Session& s, TaxItem item, std::string_view state);

// ---- Values and lines -------------------------------------------------------------------------------------

// 01/05/2020; empty for a date not set.
std::string taxFormsDate(const Date& d);
// Two places, no grouping, empty when zero. A value wider than the field is written whole, never cut.
std::string taxFormsAmount(const Decimal& v);

// The period of a definition; `set` is false for a type or period the form does not offer.
struct TaxFormsPeriod {
    bool set = false;
    Date start, end;
    std::string quarter, month;
};
TaxFormsPeriod taxFormsPeriod(const PRLIMITS& definition);

// The control file's lines (key, tab, value), without line ends.
std::vector<std::string> taxFormsConfigLines(const PRLIMITS& definition, std::string_view fedTaxId,
                                             const std::string& dataFolder, std::string_view vendor);

// The EMP line of an employee; the W-2 box 13 flags come from the employee's prior figures of `w2Year`.
std::string taxFormsEmpLine(Session& s, const PREMP& e, int w2Year);
std::string taxFormsGenLine(const PRTRANS& t);

// ---- Definitions ----------------------------------------------------------------------------------------

// One form the forms program offers, a line of its "forms.txt" (fields split at the tabs).
struct TaxForm {
    std::string name, displayName, state, type;
    long modifyDate = 0;
    int skipPay = 0, reportPeriod = 0, dataBreakout = 0;
    std::string description;
};
std::filesystem::path taxFormsListFile(Session& s);
// The forms of "forms.txt"; empty when the file cannot be read.
std::vector<TaxForm> readTaxForms(const std::filesystem::path& file);
struct DefinitionFamily;
const DefinitionFamily& taxFormsFamily();

// ---- Procedures -------------------------------------------------------------------------------------------

// The export run for the definition in the PRLIMITS buffer.
void AatrixExport(Session& s);
// The browse "Payroll Forms", the form of one definition and the folder setup "Aatrix Program Interface".
void BrowseAatrix(Session& s);
void UpdateAatrix(Session& s);
void SetupAatrix(Session& s);
void registerTaxFormsExports(ExportTable& table);

} // namespace tespr
