// The Florida wage file at the browser on the demo company: the clerk adds Florida in the state list, gives
// an employee a Florida state row with a quarter's reported figures, opens the quarter-end definitions from
// the Reports menu, fills a Florida state definition's form, opens its Export window, fills it, writes the
// file and takes the download the browser offers: 512 positions a record, RA, RE, RS, RT.
import { readFileSync } from "node:fs";

import { answer, check, control, message, messageShown, open, pickBy, signedIn, stored, through, top, until } from "./helpers.mjs";

// The year before this one: among the export window's years, and one the demo has no Florida figures of.
const year = new Date().getFullYear() - 1;
const employee = "101";
const title = "Florida reemployment wages";

export const stateWageFileScenario = {
  name: "state wage file: a Florida file exported from a state definition",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("Florida added in the state list, without income tax", async () => {
      await open(page, "BROWSEPRSTATE@F", "BrowsePRState");
      await control(page, "?Insert").click();
      await top(page, "UpdatePRState").waitFor();
      await control(page, "?PRS:StateID").selectOption("FL");
      await until(async () => (await control(page, "?PRS:StateName").inputValue()).trim() === "Florida", "the name Florida");
      await control(page, "?PRS:Tax").uncheck();
      await control(page, "?PRS:TaxID").fill("1234567-8");
      await control(page, "?PRS:TaxID").press("Tab");
      await control(page, "?OK").click();
      await through(page, "BrowsePRState");
      await control(page, "?Close").click();
      await top(page, "BrowsePRState").waitFor({ state: "detached" });
      check(stored(t, "SELECT COUNT(*) FROM PRSTATE WHERE StateID = 'FL'") === "1", "Florida is not stored");
    });

    await t.step("an employee's Florida row with the first quarter's figures", async () => {
      await open(page, "BROWSEPREMP@F", "BrowsePREmp");
      await pickBy(page, 2, employee);
      await control(page, "?Change").click();
      await top(page, "UpdatePREmp").waitFor();
      // The demo's employees were hired without Social Security numbers, which a wage file must carry.
      await top(page).getByRole("tab", { name: "Personal", exact: true }).click();
      await control(page, "?PRE:SSN").fill("123-45-6789");
      await control(page, "?PRE:SSN").press("Tab");
      await top(page).getByRole("tab", { name: "State/Local" }).click();
      await control(page, "?INSERT:5").click();
      await top(page, "UpdatePREmployeeStateTax").waitFor();
      await control(page, "?PRES:StateID").fill("FL");
      await control(page, "?PRES:StateID").press("Tab");
      await control(page, "?OK").click();
      await through(page, "UpdatePREmp");
      await control(page, "?CHANGE:5").click();
      await top(page, "UpdatePREmployeeStateTax").waitFor();
      await control(page, "?AddYear").click();
      await top(page, "UpdatePRPriorS").waitFor();
      for (const [use, value] of [["?EarningsYear", String(year)], ["?PRPS:Q1StateGrossUser", "12345.67"],
                                  ["?PRPS:Q1UnemploymentWagesUser", "7000"]]) {
        await control(page, use).fill(value);
        await control(page, use).press("Tab");
      }
      await control(page, "?OK").click();
      await through(page, "UpdatePREmployeeStateTax");
      await control(page, "?OK").click();
      await through(page, "UpdatePREmp");
      await control(page, "?OK").click();
      await through(page, "BrowsePREmp");
      await control(page, "?Close").click();
      await top(page, "BrowsePREmp").waitFor({ state: "detached" });
      check(stored(t, `SELECT Q1StateGrossUser FROM PRPRIORS WHERE EmployeeID = ${employee} AND StateID = 'FL' ` +
                      `AND EarningsYear = ${year}`) === "1234567", "the Florida figures are not stored");
    });

    await t.step("a Florida state definition's form from the Reports menu", async () => {
      await open(page, "BROWSEQUARTERENDLIMITS@F", "BrowseQuarterEndLimits");
      await control(page, "?Insert").click();
      await top(page, "UpdateQuarterEndLimits").waitFor();
      await control(page, "?PRLIM:ReportTitle").fill(title);
      await control(page, "?PRLIM:STATEFEDERAL:S").check();
      await control(page, "?PRLIM:StateID").fill("FL");
      await control(page, "?PRLIM:StateID").press("Tab");
      check(await control(page, "?Export").isVisible(), "the form offers no Export for a company with a Florida employee");
    });

    await t.step("the export window filled and the file written", async () => {
      await control(page, "?Export").click();
      await top(page, "ExportStateEOQ").waitFor();
      const format = await control(page, "?Format").inputValue();
      check(format === "Florida Unemployment Tax", `the window proposes the layout "${format}"`);
      await control(page, "?PRLIM:W2YEAR").selectOption(String(year));
      await control(page, "?PRLIM:QUARTER:1").check();
      for (const [use, value] of [["?PRLIM:Filename", "florida-wages.txt"], ["?ContactPhone", "(850) 555-0142"],
                                  ["?ContactEmail", "clerk@tessaro.example"]]) {
        await control(page, use).fill(value);
        await control(page, use).press("Tab");
      }
      const before = await page.locator('#downloads a[data-use="download"]').count();
      await control(page, "?ExportNow").click();
      const shown = await messageShown(page);
      check(shown.caption === "File Export Complete", `the export said "${shown.caption}": ${shown.text}`);
      // Offered as it is made: in the message that says so, and above the windows still open.
      check(await message(page).locator('a[data-use="download"]').count() === 1, "the message offers no file");
      await answer(page, "OK");
      await until(async () => (await page.locator('#downloads a[data-use="download"]').count()) > before, "the file offered");
      const offered = await page.locator('#downloads a[data-use="download"]').last().boundingBox();
      const window = await top(page, "ExportStateEOQ").boundingBox();
      check(offered && window && offered.y + offered.height <= window.y, "the offered file is not above the open window");
    });

    await t.step("the download is Florida's file", async () => {
      const link = page.locator('a[data-use="download"]').last();
      const [download] = await Promise.all([page.waitForEvent("download"), link.click()]);
      const file = t.artifact(download.suggestedFilename());
      await download.saveAs(file);
      const records = readFileSync(file, "latin1").split("\r\n");
      check(records.pop() === "", "the file does not end in CR LF");
      check(records.every((r) => r.length === 512), `record lengths ${records.map((r) => r.length)}`);
      const codes = records.map((r) => r.slice(0, 2)).join(" ");
      check(codes === "RA RE RS RT", `the records are ${codes}`);
      check(records[2].slice(196, 202) === `03${year}`, `the period is "${records[2].slice(196, 202)}"`);
      check(records[2].slice(202, 213) === "00001234567", `the gross is "${records[2].slice(202, 213)}"`);
      check(records[3].slice(9, 24) === "000000001234567", `the total is "${records[3].slice(9, 24)}"`);
    });

    await t.step("the windows closed without keeping the definition", async () => {
      await control(page, "?Close").click();
      await top(page, "UpdateQuarterEndLimits").waitFor();
      await control(page, "?Cancel").click();
      if (await message(page).count()) await answer(page, "Yes");
      await top(page, "BrowseQuarterEndLimits").waitFor();
      await control(page, "?Close").click();
      await top(page, "BrowseQuarterEndLimits").waitFor({ state: "detached" });
    });
  },
};
