// The deduction definitions at the browser on the demo company: the clerk opens them from the Reports menu,
// adds a definition (the form opened by Insert, given up with Cancel, which adds nothing) and closes the list.
import { check, control, message, open, rows, signedIn, top, until, answer } from "./helpers.mjs";

export const deductionReportScenario = {
  name: "deduction report: the definitions list and its form",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the definitions from the menu", async () => {
      await open(page, "BROWSEDEDUCTIONREPORTLIMITS@F", "BrowseDeductionReportLimits");
      check(await control(page, "?Browse:1").count() === 1, "the list of deduction definitions");
    });

    await t.step("a definition begun and given up", async () => {
      const before = (await rows(page)).length;
      await control(page, "?Insert").click();
      await top(page, "UpdateDeductionReportLimits").waitFor();
      await control(page, "?PRLIM:ReportTitle").fill("Plan year");
      await control(page, "?Cancel").click();
      if (await message(page).count()) await answer(page, "Yes");
      await top(page, "BrowseDeductionReportLimits").waitFor();
      await until(async () => (await rows(page)).length === before, "no definition added");
    });

    await t.step("the list closed", async () => {
      await control(page, "?Close").click();
      await top(page, "BrowseDeductionReportLimits").waitFor({ state: "detached" });
    });
  },
};
