// The letter case of text fields: the style the user chose for each field, remembered by the field's key
// in the library's settings file, and the popup on a field that lets the user choose it.
#pragma once

#include <string>
#include <string_view>

namespace tespr {

class Session;
class WindowManager;

// The style remembered for `key`: "DEF" (as typed), "CAP" (capitalised) or "UPR" (all capitals); blank when
// none is. Kept in section "Field Case" of the session's current INI manager, else of "tespr.INI" in the
// session's current folder, like the windows' places.
std::string rememberedCase(Session& s, std::string_view key);
// Remembers one of the three styles for `key`; anything else is ignored.
void rememberCase(Session& s, std::string_view key, std::string_view style);

// Lets the user choose how letters typed into a text field are cased (Ctrl+left click on the field):
// as typed, capitalised or all capitals. The choice is remembered under `key` (the field's name, such
// as "PRLO:LocalName") and applied whenever a window with a field of that key opens. Call it once the
// field is built, with the case the window designs for it already set.
void FieldCasePopup(WindowManager& w, const std::string& control, const std::string& key);

} // namespace tespr
