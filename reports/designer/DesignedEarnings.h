// The designer earnings reports of this folder: the four procedures and what their dictionaries share.
#pragma once

#include "core/designer/DesignedReport.h"

namespace tespr {

class Session;

void PrintFedEarningsQL(Session& s);
void PrintStateEarningsQL(Session& s);
void PrintLocalEarningsQL(Session& s);
void PrintEarningsDetailQL(Session& s);

// The four reports' dictionaries, for the tests of their names.
const FieldDictionary& fedEarningsDictionary();
const FieldDictionary& stateEarningsDictionary();
const FieldDictionary& localEarningsDictionary();
const FieldDictionary& earningsDetailDictionary();

// The employee's fields every one of them binds, as the file entry "'PREmp'" at `depth` of its tree; the
// earnings detail report binds six more year figures.
DictionaryFile employeeFile(int depth, bool detail);

// "Company Name": the open company's name, bound as the run's variable.
std::vector<DictionaryField> companyNameVariable();

// The shape every one of them shares: the executive-payroll rule by the employee of the primary row.
template <class Primary>
std::uint16_t employeeOfRow(Session& s)
{
    return s.buffer<Primary>().EmployeeID;
}

} // namespace tespr
