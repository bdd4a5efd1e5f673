// The union reports at the browser on the demo company: the clerk opens the month-end union definitions
// from the Union reports menu, adds a detail definition through its form (the summary has no grouping by
// fringe, the detail has), duplicates it, deletes the copy, and closes the list; then opens the union
// transactions window, looks at both tabs of the first check and closes it.

import { answer, check, control, message, open, rows, signedIn, stored, top, until } from "./helpers.mjs";

const title = "Month-end contributions";

export const unionsScenario = {
  name: "unions: month-end definitions and union transactions",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the month-end definitions from the menu", async () => {
      await open(page, "BROWSEPRUNIONREPORTLIMITS@F", "BrowsePRUnionReportLimits");
      check(await control(page, "?Browse:1").count() === 1, "the list of month-end union definitions");
    });

    await t.step("a detail definition added through the form", async () => {
      await control(page, "?Insert").click();
      await top(page, "UpdatePRUnionReportLimits").waitFor();
      await control(page, "?PRLIM:REPORTTITLE").fill(title);
      check(await control(page, "?PRLIM:PRINTORDER:F").isDisabled(), "By Fringe offered with the summary");
      await control(page, "?PRLIM:REPORTTYPE:D").check();
      await until(async () => !(await control(page, "?PRLIM:PRINTORDER:F").isDisabled()), "By Fringe offered with the detail");
      await control(page, "?PRLIM:PRINTORDER:F").check();
      await control(page, "?OK").click();
      await top(page, "BrowsePRUnionReportLimits").waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
      check(stored(t, `SELECT Report || '|' || REPORTTYPE || '|' || PRINTORDER FROM PRLIMITS WHERE ReportTitle = '${title}'`) ===
        "Union Report|D|F", "the definition is not stored as a month-end detail by fringe");
    });

    await t.step("the definition duplicated and the copy deleted", async () => {
      const copy = `Copy of ${title}`;
      const i = (await rows(page)).findIndex((r) => r[0] === title);
      await control(page, "?Browse:1").locator(`tr[data-row="${i + 1}"]`).click();
      await control(page, "?DUPLICATE").click();
      await until(async () => (await rows(page)).some((r) => r[0] === copy), "the copy listed");
      const j = (await rows(page)).findIndex((r) => r[0] === copy);
      await control(page, "?Browse:1").locator(`tr[data-row="${j + 1}"]`).click();
      await control(page, "?Delete").click();
      await message(page).waitFor();
      await answer(page, "Yes");
      await until(async () => !(await rows(page)).some((r) => r[0] === copy), "the copy gone");
      check(stored(t, `SELECT COUNT(*) FROM PRLIMITS WHERE ReportTitle = '${copy}'`) === "0", "the copy is still stored");
    });

    await t.step("the list closed", async () => {
      await control(page, "?Close").click();
      await top(page, "BrowsePRUnionReportLimits").waitFor({ state: "detached" });
    });

    await t.step("the union transactions of a check on both tabs", async () => {
      await open(page, "BROWSEPRUNTRAN@F", "BrowsePRUnTran");
      check(await control(page, "?Browse:1").count() === 1, "the list of checks");
      check(await control(page, "?UnionTransactions").count() === 1, "the union transactions of the check");
      await top(page, "BrowsePRUnTran").getByRole("tab", { name: "Timesheet Detail Union Identifier", exact: true }).click();
      await control(page, "?DetailLines").waitFor();
      await control(page, "?Close").click();
      await top(page, "BrowsePRUnTran").waitFor({ state: "detached" });
    });
  },
};
