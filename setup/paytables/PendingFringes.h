// Procedures the fringe windows open that are built elsewhere in the library.
#pragma once

#include <string>

namespace tespr {

class Session;
class WindowManager;

// The standard deductions and employer accruals; as a picker it leaves the choice in the PRDED buffer.
void BrowsePRDed(Session& s);
// The letter-case popup of a text field (Ctrl+left click), remembered under the field's key.
void FieldCasePopup(WindowManager& w, const std::string& control, const std::string& key);

} // namespace tespr
