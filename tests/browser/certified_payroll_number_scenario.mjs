// A certified report printed at the browser to its end on the demo company: the clerk adds a one-week
// definition of the demo's certified week with the DD Form 879 statement, prints it from the list (report
// and statement previewed and closed), confirms the statement's payment date, and raises the payroll
// number of the job worked on; the job's payroll number is one higher after the question than before it.
import {
  answer, check, control, definitionDeleted, definitionSaved, definitionsOpened, definitionStarted, messageShown, pickRow,
  previewClosed, stored, top, until
} from "./helpers.mjs";

// A day number as the company stores dates (day 4 = 1 January 1801) and as the clerk types it (mm/dd/yy).
const dayOne = Date.UTC(1801, 0, 1) - 4 * 86400000;
const asDate = (day) => new Date(dayOne + day * 86400000);
function typed(day) {
  const d = asDate(day);
  const two = (n) => String(n).padStart(2, "0");
  return `${two(d.getUTCMonth() + 1)}/${two(d.getUTCDate())}/${two(d.getUTCFullYear() % 100)}`;
}

const title = "Civic annex week with DD 879";
const job = "CIVIC";
const list = "BrowseCertifiedLimits";
const form = "UpdateCertifiedLimits";

// The previewer the report (or its statement) opens after the preview question, closed without printing.
async function previewedAndClosed(page, what) {
  await messageShown(page, "Preview");
  await answer(page, "Yes");
  await previewClosed(page, what);
}

const payrollNumber = (t) => Number(stored(t, `SELECT PayrollNumber FROM JCHEADER WHERE trim(JOBID) = '${job}'`));

export const certifiedPayrollNumberScenario = {
  name: "certified payroll number: a week printed with its DD 879 statement, then the job's payroll number raised",
  async run(t) {
    // The Saturday that ends the week of the demo's posted certified lines.
    const lastLine = Number(stored(t, `SELECT MAX(Date) FROM PRDETAIL WHERE trim(JobID) = '${job}' AND trim(CertID) <> ''`));
    check(lastLine > 0, "the demo has no posted certified lines");
    const weekEnd = lastLine + ((6 - asDate(lastLine).getUTCDay()) + 7) % 7;

    const page = await definitionsOpened(t, "BROWSECERTIFIEDLIMITS@F", list, "certified definitions");

    await t.step("a one-week definition with the DD 879 statement added", async () => {
      await definitionStarted(page, form, title);
      for (const use of ["?PRLIM:DATEFROM", "?PRLIM:DATETO"]) {
        await control(page, use).fill(typed(weekEnd));
        await control(page, use).press("Tab");
      }
      await control(page, "?PRLIM:PRINTSTATEMENTOFCOMPLIANCE").check();
      await until(async () => await control(page, "?LOC:STATEMENTOFCOMPLIANCE").isEnabled(), "the statement's form offered");
      await control(page, "?LOC:STATEMENTOFCOMPLIANCE").selectOption({ label: "DD Form 879" });
      await definitionSaved(page, list, title);
      const saved = stored(t, `SELECT DATEFROM || '|' || DATETO || '|' || PRINTSTATEMENTOFCOMPLIANCE || '|' || GENERAL
                               FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === `${weekEnd}|${weekEnd}|1|1`, `the definition is stored as ${saved}`);
    });

    await t.step("the report printed from the list and previewed", async () => {
      await pickRow(page, title);
      await control(page, "?PRINT").click();
      await previewedAndClosed(page, "report");
    });

    await t.step("the statement's payment date confirmed", async () => {
      await top(page, "GetPaymentDate").waitFor();
      check((await control(page, "?MOD:PAYMENTDATE").inputValue()).trim() !== "", "no payment date is offered");
      await control(page, "?OK").click();
      await top(page, "GetPaymentDate").waitFor({ state: "detached" });
      await previewedAndClosed(page, "statement");
    });

    await t.step("the payroll number raised for the job worked on", async () => {
      await top(page, "UpdatePayrollNumber").waitFor();
      const before = payrollNumber(t);
      await control(page, "?INCREMENTTYPE:0").check();
      await control(page, "?Continue").click();
      await top(page, list).waitFor();
      const after = payrollNumber(t);
      check(after === before + 1, `the job's payroll number went from ${before} to ${after}`);
    });

    await definitionDeleted(t, page, list, title);
  },
};
