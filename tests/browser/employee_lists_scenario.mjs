// The employee-list definitions at the browser on the demo company: the clerk opens the list from the
// Reports menu, adds a definition through its form (Print Labels closes the data boxes, and unticking it
// opens them again), sees it listed, prints it as the full employee listing to the previewer, begins
// another and gives it up (nothing added), and closes the list.
import { answer, check, control, message, messageShown, open, pickRow, rows, signedIn, top, until } from "./helpers.mjs";

export const employeeListsScenario = {
  name: "employee lists: the definitions and their form",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("BrowseEmployeeListLimits from the menu", async () => {
      await open(page, "BROWSEEMPLOYEELISTLIMITS@F", "BrowseEmployeeListLimits");
      check(await control(page, "?Browse:1").count() === 1, "the list of definitions");
    });

    const before = (await rows(page)).length;
    await t.step("UpdateEmployeeListLimits from Add", async () => {
      await control(page, "?Insert").click();
      await top(page, "UpdateEmployeeListLimits").waitFor();
      await control(page, "?PRLIM:ReportTitle").fill("Crew listing");
      await control(page, "?PRLIM:PRIORYEAR").click();
      await until(async () => await control(page, "?PRLIM:INCLUDEPERSONALDATA").isDisabled(), "the data boxes closed");
      await control(page, "?PRLIM:PRIORYEAR").click();
      await until(async () => await control(page, "?PRLIM:INCLUDEPERSONALDATA").isEnabled(), "the data boxes open");
      await control(page, "?OK").click();
      await top(page, "BrowseEmployeeListLimits").waitFor();
      await until(async () => (await rows(page)).length === before + 1, "the definition listed");
    });

    await t.step("the definition printed as the full listing to the previewer", async () => {
      await pickRow(page, "Crew listing");
      await control(page, "?Print").click();
      const preview = page.locator("dialog.question.preview[open]");
      await until(async () => (await preview.count()) > 0 || (await message(page).count()) > 0, "the listing's preview");
      if (await message(page).count()) {
        const shown = await messageShown(page);
        throw new Error(`the print said "${shown.caption}": ${shown.text}`);
      }
      await until(async () => (await preview.locator("img").count()) >= 1, "a page of the listing");
      await preview.locator('[data-use="button:Close"]').click();
      await preview.waitFor({ state: "detached" });
      await top(page, "BrowseEmployeeListLimits").waitFor();
    });

    await t.step("a second definition given up", async () => {
      await control(page, "?Insert").click();
      await top(page, "UpdateEmployeeListLimits").waitFor();
      await control(page, "?Cancel").click();
      if (await message(page).count()) await answer(page, "Yes");
      await top(page, "BrowseEmployeeListLimits").waitFor();
      await until(async () => (await rows(page)).length === before + 1, "nothing added");
    });

    await t.step("BrowseEmployeeListLimits closed", async () => {
      await control(page, "?Close").click();
      await top(page, "BrowseEmployeeListLimits").waitFor({ state: "detached" });
    });
  },
};
