// The federal returns (Forms 941, 944 and 940): their figures are kept in forms.ini in the company folder,
// one section per form. Other subsystems reach the returns' windows through the procedure table; what
// they may use directly is here.
#pragma once

#include <filesystem>

namespace tespr {

class Session;
class ExportTable;

// Enters the setups and prints of Forms 941, 944 and 940 in the procedure table.
void registerFederalReturnExports(ExportTable& table);

// forms.ini in the company folder (DATAPATH), which every clerk of the company shares.
std::filesystem::path formsIniPath(Session& s);

} // namespace tespr
