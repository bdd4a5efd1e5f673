// Localities (local income taxes of a state), the province form, and the letter case of text fields.
#pragma once

#include <string>
#include <string_view>

namespace tespr {

class Session;
class ExportTable;
class WindowManager;

// The form on one locality, opened by the state form with the state in the PRSTATE buffer.
void UpdatePRLocal(Session& s);
// Every locality of every state by code; also the locality picker.
void BrowsePRLocal(Session& s);
// The form on one province row, opened by the state list of a Canadian company.
void UpdatePRProvince(Session& s);

// Lets the user choose how letters typed into a text field are cased (Ctrl+left click on the field):
// as typed, capitalised or all capitals. The choice is remembered under `key` (the field's name, such
// as "PRLO:LocalName") and applied whenever a window with a field of that key opens. Call it once the
// field is built, with the case the window designs for it already set.
void FieldCasePopup(WindowManager& w, const std::string& control, const std::string& key);

void registerLocalityExports(ExportTable& table);

} // namespace tespr
