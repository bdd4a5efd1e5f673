// The ID-card design at the browser on the demo company: the clerk begins an employee-list definition,
// ticks Print Labels, picks the business-card stock 8371 from the stock list, opens "Design ID Cards",
// chooses "Logo Only" (the sample card loses its company name), leaves out the hire date, closes the
// design with OK, gives the definition up and closes the list.
import { answer, check, control, message, open, pickRow, signedIn, top, until } from "./helpers.mjs";

export const idCardsScenario = {
  name: "ID cards: the card design window from the employee-list form",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("UpdateEmployeeListLimits for business cards", async () => {
      await open(page, "BROWSEEMPLOYEELISTLIMITS@F", "BrowseEmployeeListLimits");
      await control(page, "?Insert").click();
      await top(page, "UpdateEmployeeListLimits").waitFor();
      await control(page, "?PRLIM:PRIORYEAR").click();
      await control(page, "?SelectLabelFormat").click();
      await top(page, "SELECTCHECKFORMAT").waitFor();
      await pickRow(page, "8371", "?List");
      await control(page, "?Select").click();
      await top(page, "UpdateEmployeeListLimits").waitFor();
      await until(async () => await control(page, "?DesignIDCards").isVisible(), "the Design ID Cards button shown");
    });

    await t.step("DesignIDCards: logo only, no hire date", async () => {
      await control(page, "?DesignIDCards").click();
      await top(page, "DesignIDCards").waitFor();
      check(await control(page, "?CompanyName").isVisible(), "the company name on the sample card");
      await control(page, "?PRLIM:REPORTBASEDON:L").click();
      await until(async () => !(await control(page, "?CompanyName").isVisible()), "the company name gone in logo-only mode");
      await control(page, "?PRLIM:MATERIAL").click();
      await control(page, "?OK").click();
      await top(page, "UpdateEmployeeListLimits").waitFor();
    });

    await t.step("the definition given up and the list closed", async () => {
      await control(page, "?Cancel").click();
      if (await message(page).count()) await answer(page, "Yes");
      await top(page, "BrowseEmployeeListLimits").waitFor();
      await control(page, "?Close").click();
      await top(page, "BrowseEmployeeListLimits").waitFor({ state: "detached" });
    });
  },
};
