// The quarter-end definitions at the browser on the demo company: the clerk opens the list from the Reports
// menu, adds a federal definition in the form and saves it, changes its quarter to the one of the demo's
// paid checks, prints it (the federal report opens in the previewer, which offers its PDF), and deletes it.

import {
  check, control, definitionDeleted, definitionSaved, definitionsOpened, definitionStarted, pickRow, previewClosed,
  stored, top, until
} from "./helpers.mjs";

// The year and quarter of a day number as the company stores dates (day 4 = 1 January 1801).
function quarterOf(day) {
  const d = new Date(Date.UTC(1801, 0, 1) + (day - 4) * 86400000);
  return { year: d.getUTCFullYear(), quarter: Math.floor(d.getUTCMonth() / 3) + 1 };
}

const title = "Federal figures of the quarter";
const list = "BrowseQuarterEndLimits";
const form = "UpdateQuarterEndLimits";

export const quarterEndScenario = {
  name: "quarter end: a federal definition added, changed, printed and deleted",
  async run(t) {
    const page = await definitionsOpened(t, "BROWSEQUARTERENDLIMITS@F", list, "quarter-end definitions");

    await t.step("a federal definition added through the form", async () => {
      await definitionStarted(page, form, title, { leave: false });
      await control(page, "?PRLIM:STATEFEDERAL:F").check();
      await definitionSaved(page, list, title);
      check(stored(t, `SELECT Report || '|' || STATEFEDERAL FROM PRLIMITS WHERE ReportTitle = '${title}'`) === "Quarter End|F",
        "the new definition is not stored as a federal quarter-end definition");
    });

    // The quarter of the demo's paid pay, so that the report has pay to show: the year figures keep pay
    // under its check's date.
    const last = Number(stored(t, "SELECT COALESCE(MAX(CheckDate), 0) FROM PRTRANS WHERE Paid <> 0"));
    check(last > 0, "the demo company has no posted checks");
    const { year, quarter } = quarterOf(last);

    await t.step("the definition changed to the quarter of the demo's checks", async () => {
      await pickRow(page, title);
      await control(page, "?Change").click();
      await top(page, form).waitFor();
      await control(page, `?PRLIM:QUARTER:${quarter}`).check();
      // The form answers the choice before the year is typed, so that its answer cannot overwrite the typing.
      await until(async () => await control(page, `?PRLIM:QUARTER:${quarter}`).isChecked(), "the quarter chosen");
      const yearField = control(page, "?PRLIM:W2YEAR");
      await yearField.waitFor({ state: "visible" });
      await yearField.fill(String(year));
      await yearField.press("Tab");
      await until(async () => (await yearField.inputValue()) === String(year), `the year ${year} shown`);
      await control(page, "?OK").click();
      await top(page, list).waitFor();
      const saved = stored(t, `SELECT QUARTER || '|' || W2YEAR FROM PRLIMITS WHERE ReportTitle = '${title}'`);
      check(saved === `${quarter}|${year}`, `the definition keeps ${saved}, not quarter ${quarter} of ${year}`);
    });

    await t.step("the definition printed to the previewer, which offers its PDF", async () => {
      await pickRow(page, title);
      await control(page, "?Print").click();
      await previewClosed(page, "report", { pdf: true });
      // Employees past the FUTA limit are listed after the print.
      if ((await top(page).getAttribute("data-procedure")) === "AdjustFUTA") {
        await control(page, "?Close").click();
        await top(page, "AdjustFUTA").waitFor({ state: "detached" });
      }
      await top(page, list).waitFor();
    });

    await definitionDeleted(t, page, list, title);
  },
};
