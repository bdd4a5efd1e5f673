// The health-coverage forms at the browser on the demo company, as the clerk goes: the reporting window from
// the Reports menu, every employee shown, a coverage provider added and picked from the providers list, the
// months of the highlighted employee set in the coverage detail window, the employee tagged and the forms
// printed to the previewer, then the window closed. As a large employer, another member of the aggregated
// group is added through its form and found listed and stored before the clerk goes back to a small employer.

import { check, control, message, open, rows, signedIn, stored, top, until } from "./helpers.mjs";

const member = { name: "Browser Sister Company", ein: "12-3456789" };

export const healthCoverageScenario = {
  name: "health coverage: reporting window, a provider, a covered individual and the forms",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the reporting window from the menu, every employee shown", async () => {
      await open(page, "UPDATEHEALTHCOVERAGEREPORTING@F", "UpdateHealthCoverageReporting");
      await control(page, "?LOC:INCLUDEUNPAID").check();
      await until(async () => (await rows(page, "?EMPLOYEELIST")).length > 0, "the employees listed");
      await control(page, "?EMPLOYEELIST").locator('tr[data-row="1"]').click();
    });

    await t.step("a group member added through its form as a large employer", async () => {
      await control(page, "?LOC:ALE:1").check();
      await control(page, "?TAB6").click();
      await control(page, "?INSERT").click();
      await top(page, "UpdatePRALE").waitFor();
      await control(page, "?PRA:NAME").fill(member.name);
      await control(page, "?PRA:EIN").fill(member.ein);
      await control(page, "?OK").click();
      await top(page, "UpdateHealthCoverageReporting").waitFor();
      await until(async () => (await rows(page, "?LIST")).some((r) => r[0] === member.name && r[1] === member.ein),
                  "the member listed");
      check(stored(t, `SELECT EIN FROM PRALE WHERE Name = '${member.name}'`) === member.ein,
            "the member is not stored with its EIN");
      await control(page, "?LOC:ALE:0").check();
      await control(page, "?TAB1").waitFor();
    });

    await t.step("a provider added in the providers list and picked", async () => {
      await control(page, "?TAB1").click();
      await control(page, "?LOOKUPPRINSURE").click();
      await top(page, "BrowsePRInsure").waitFor();
      await control(page, "?Insert").click();
      await top(page, "UpdatePRInsure").waitFor();
      await control(page, "?PRIN:ProviderName").fill("Browser Health Plan");
      await control(page, "?PRIN:ProviderCity").fill("Salem");
      await control(page, "?OK").click();
      await top(page, "BrowsePRInsure").waitFor();
      await until(async () => (await rows(page)).some((r) => r[0] === "Browser Health Plan"), "the provider listed");
      const list = await rows(page);
      const i = list.findIndex((r) => r[0] === "Browser Health Plan");
      await control(page, "?Browse:1").locator(`tr[data-row="${i + 1}"]`).click();
      await control(page, "?Select").click();
      await top(page, "UpdateHealthCoverageReporting").waitFor();
      await until(async () => (await control(page, "?PRIN:ProviderName").inputValue()).trim() === "Browser Health Plan",
                  "the provider shown on the 1095-B tab");
    });

    await t.step("a covered individual's months set", async () => {
      await control(page, "?BUTTONCHANGECOVERAGE").click();
      await top(page, "UpdateHealthCoverageDetail").waitFor();
      await control(page, "?MOD:COVERAGEDESCRIPTION").selectOption("Covered all 12 months");
      await control(page, "?OKBUTTON").click();
      await top(page, "UpdateHealthCoverageReporting").waitFor();
      await until(async () => {
        const covered = await rows(page, "?COVEREDINDIVIDUALSLIST");
        return covered.length > 0 && covered[0][3].trim() === "X";
      }, "the employee covered all year");
    });

    await t.step("the employee tagged and the forms previewed", async () => {
      await control(page, "?BUTTONTAG").click();
      await control(page, "?PRINT").click();
      const preview = page.locator("dialog.question.preview[open]");
      await preview.waitFor();
      check(await message(page).count() === 0, "a message came with the preview");
      await until(async () => (await preview.locator("img").count()) >= 1, "a page of the forms");
      check(await preview.locator('[data-use="preview:Generate PDF File"]').count() === 0, "a PDF button");
      await preview.locator('[data-use="button:Close"]').click();
      await preview.waitFor({ state: "detached" });
    });

    await t.step("the window closed", async () => {
      await control(page, "?OK").click();
      await top(page, "UpdateHealthCoverageReporting").waitFor({ state: "detached" });
    });
  },
};
