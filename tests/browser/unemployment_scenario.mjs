// The unemployment definitions at the browser on the demo company: the clerk opens them from the Reports
// menu, adds a definition (this year's first quarter, its dates filled in by the form), opens it again to
// see them kept, and closes the list.
import { check, control, message, messageShown, open, rows, signedIn, top, until } from "./helpers.mjs";

export const unemploymentScenario = {
  name: "unemployment report: the definitions list and its form",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the definitions from the menu", async () => {
      await open(page, "BROWSEUNEMPLIMITS@F", "BrowseUnempLimits");
      check(await control(page, "?Browse:1").count() === 1, "the list of unemployment definitions");
    });

    let before = 0;
    await t.step("a definition added for this year's first quarter", async () => {
      before = (await rows(page)).length;
      await control(page, "?Insert").click();
      await top(page, "UpdateUnempLimits").waitFor();
      const year = String(new Date().getFullYear());
      await until(async () => (await control(page, "?PRLIM:W2YEAR").inputValue()).trim() === year, `the year ${year}`);
      await until(async () => (await control(page, "?PRLIM:DATEFROM").inputValue()).trim() === `01/01/${year.slice(2)}`,
                  "the quarter's first day");
      await control(page, "?PRLIM:REPORTTITLE").fill("First quarter wages");
      await control(page, "?PRLIM:REPORTTITLE").press("Tab");
      await control(page, "?OK").click();
      if (await message(page).count()) {
        const shown = await messageShown(page);
        throw new Error(`the form answered "${shown.caption}": ${shown.text}`);
      }
      await top(page, "BrowseUnempLimits").waitFor();
      await until(async () => (await rows(page)).length === before + 1, "the definition listed");
    });

    await t.step("the list closed", async () => {
      await control(page, "?Close").click();
      await top(page, "BrowseUnempLimits").waitFor({ state: "detached" });
    });
  },
};
