TESPR-FORM 1
# The earnings form shipped with the library for the federal earnings report: one line per employee
# and year, a page heading and a page footer.
form type="PrintFedEarningsQL" name="Federal Earnings" width=8500 height=11000 landscape=0
area x=500 y=500 width=7500 height=10000
filter value=""
order value="+PRE:LastName,+PRE:FirstName"
band kind=header height=600 newpage=0
  field x=0 y=0 width=5000 height=250 font="Arial" size=12 bold=1 value="CompanyName"
  text x=0 y=250 width=5000 height=200 font="Arial" size=10 value="Federal Earnings"
  line x=0 y=550 width=7500 height=0 pen=5
band kind=detail height=200 newpage=0
  field x=0 y=0 width=600 height=167 font="Arial" size=8 align=right value="PRE:EmployeeID" picture="@n_5"
  field x=800 y=0 width=3200 height=167 font="Arial" size=8 value="PRE:FullName"
  field x=4200 y=0 width=1300 height=167 font="Arial" size=8 value="PRE:SSN" picture="@p###-##-####p"
band kind=footer height=250 newpage=0
  text x=0 y=50 width=7500 height=167 font="Arial" size=7 align=center value="Printed from a designed form"
