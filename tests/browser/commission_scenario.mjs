// The commission definitions at the browser on the demo company: the clerk opens the list from the Reports
// menu, adds a standard definition (asked which kind), adds a profit-sharing definition with one manager
// through the rate-table form, prints it (a new definition includes neither unpaid nor paid jobs, so the
// report says it has nothing to print), deletes it again (asked to confirm), and closes the list.
import { answer, check, control, message, messageShown, open, rows, signedIn, top, until } from "./helpers.mjs";

export const commissionScenario = {
  name: "commission: the standard and profit-sharing definitions with a manager's rates",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });
    await t.step("BrowseCommissionReportLimits from the menu", async () => {
      await open(page, "BROWSECOMMISSIONREPORTLIMITS@F", "BrowseCommissionReportLimits");
      check(await control(page, "?Browse:1").count() === 1, "the list of definitions");
    });
    const before = (await rows(page)).length;

    await t.step("a standard definition added", async () => {
      await control(page, "?Insert").click();
      await message(page).waitFor();
      await answer(page, "Standard");
      await top(page, "UpdateCommissionReportLimits").waitFor();
      await control(page, "?PRLIM:ReportTitle").fill("Sales by month");
      await control(page, "?OK").click();
      await top(page, "BrowseCommissionReportLimits").waitFor();
      await until(async () => (await rows(page)).length === before + 1, "the definition listed");
    });

    await t.step("a profit-sharing definition with a manager added", async () => {
      await control(page, "?Insert").click();
      await message(page).waitFor();
      await answer(page, "Profit Sharing");
      await top(page, "UpdateCommissionProfitShareReport").waitFor();
      await control(page, "?PRLIM:ReportTitle").fill("Managers share");
      await control(page, "?InsertManager").click();
      await top(page, "UpdateCommissionProfitShareDetail").waitFor();
      await control(page, "?ES1").fill("2.5");
      await control(page, "?OK").click();
      await top(page, "UpdateCommissionProfitShareReport").waitFor();
      await until(async () => (await rows(page, "?ManagerList")).length === 1, "the manager listed");
      await control(page, "?OK").click();
      await top(page, "BrowseCommissionReportLimits").waitFor();
      await until(async () => (await rows(page)).length === before + 2, "both definitions listed");
    });

    await t.step("the profit-sharing definition printed", async () => {
      await page.locator("tbody tr", { hasText: "Managers share" }).first().click();
      await control(page, "?Print").click();
      const shown = await messageShown(page, "Nothing to Print...");
      check(shown.text.includes("Your Limits have excluded") || shown.text.includes("The primary file has no records!"),
            `the report's empty note, not "${shown.text}"`);
      await answer(page, "Ok");
      await top(page, "BrowseCommissionReportLimits").waitFor();
    });

    await t.step("the profit-sharing definition deleted", async () => {
      await page.locator("tbody tr", { hasText: "Managers share" }).first().click();
      await control(page, "?Delete").click();
      await message(page).waitFor();
      await answer(page, "Yes");
      await until(async () => (await rows(page)).length === before + 1, "the definition gone");
    });

    await t.step("BrowseCommissionReportLimits closed", async () => {
      await control(page, "?Close").click();
      await top(page, "BrowseCommissionReportLimits").waitFor({ state: "detached" });
    });
  },
};
