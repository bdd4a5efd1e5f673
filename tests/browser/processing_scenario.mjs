// The payroll processing window at the browser on the demo company: the batches with their tag boxes and
// weights, the timesheet form opened by Add on the highlighted batch on the batch it left, and the entries tagged from
// the list's menu: tag, invert, the tagged ones only, untag; a drop of job timesheets refused; the batch form
// and the proof listing's definitions with their form opened and given up.
import { check, control, message, messageShown, answer, open, rows, signedIn, top, until } from "./helpers.mjs";

const batches = "BROWSEPRBATCH@F";

async function menuItem(page, list, item) {
  await control(page, list).locator("tbody tr.selected").first().click({ button: "right" });
  const menu = page.locator("dialog.question[open] [role=menu]");
  await menu.waitFor();
  await menu.locator(`[data-use="item:${item}"]`).click();
  await menu.waitFor({ state: "detached" });
}

async function taggedRows(page, list) {
  return control(page, list).locator("tbody tr").evaluateAll((trs) =>
    trs.map((tr) => ["rgb(105, 105, 105)", "rgb(64, 64, 64)"].includes(tr.cells[1].style.backgroundColor)));
}

export const processingScenario = {
  name: "processing: the payroll processing window",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });

    await t.step("the batches with their boxes", async () => {
      await open(page, batches, "BrowsePRBatch");
      const list = await rows(page, "?BROWSE:1");
      check(list.length >= 1, "no batch listed");
      const boxes = await control(page, "?BROWSE:1").locator("tbody tr td:first-child .icon").count();
      check(boxes === list.length, `${boxes} tag boxes for ${list.length} batches`);
    });

    await t.step("the timesheet form opened by Add on the highlighted batch", async () => {
      // The second batch, where employee 101 has no timesheet yet.
      const list = await rows(page, "?BROWSE:1");
      const i = list.findIndex((r) => r[1].trim() === "2");
      check(i >= 0, `no batch 2 in ${JSON.stringify(list)}`);
      await control(page, "?BROWSE:1").locator("tbody tr").nth(i).click();
      await until(async () => (await control(page, "?BROWSE:1").locator("tbody tr.selected").innerText()).includes("next"),
        "batch 2 highlighted");
      const before = (await rows(page, "?LIST")).length;
      await control(page, "?INSERT").click();
      // The first timesheet of a batch asks for the pay period's end first.
      await until(async () => (await top(page).getAttribute("data-procedure")) !== "BrowsePRBatch", "the timesheet form");
      if ((await top(page).getAttribute("data-procedure")) === "SetPayPeriod") {
        await control(page, "?OK").click();
      }
      await top(page, "UpdatePRTimHd").waitFor();
      // Given up: nothing is added, and the batch's mark goes at the window's next event.
      await control(page, "?Cancel").click();
      if (await message(page).count()) await answer(page, "Yes");
      await top(page, "BrowsePRBatch").waitFor();
      check((await rows(page, "?LIST")).length === before, "a cancelled timesheet was listed");
      // A batch that held entries when the list was filled shows in bold, and lists them (other clerks of
      // this run may add to other batches meanwhile, which the list shows at its next fill).
      const bold = await control(page, "?BROWSE:1").locator("tbody tr").evaluateAll((trs) =>
        trs.findIndex((tr) => tr.cells[1] && tr.cells[1].classList.contains("bold")));
      check(bold >= 0, "no batch with entries is bold");
      await control(page, "?BROWSE:1").locator("tbody tr").nth(bold).click();
      await until(async () => (await rows(page, "?LIST")).length > 0, "the bold batch's entries");
    });

    await t.step("entries tagged, inverted, shown tagged only and untagged", async () => {
      const n = (await rows(page, "?LIST")).length;
      await menuItem(page, "?LIST", "Select");
      await until(async () => (await taggedRows(page, "?LIST")).filter(Boolean).length === 1, "one entry tagged");
      await menuItem(page, "?LIST", "Invert");
      await until(async () => (await taggedRows(page, "?LIST")).filter(Boolean).length === n - 1, "the tags inverted");
      await menuItem(page, "?LIST", "Filter On");
      await until(async () => (await rows(page, "?LIST")).length === n - 1, "the tagged entries only");
      await menuItem(page, "?LIST", "Filter Off");
      await until(async () => (await rows(page, "?LIST")).length === n, "every entry again");
      await menuItem(page, "?LIST", "Deselect All");
      await until(async () => (await taggedRows(page, "?LIST")).filter(Boolean).length === 0, "no entry tagged");
    });

    await t.step("job timesheets dragged onto a batch are refused", async () => {
      const jobTab = control(page, "?TAB2");
      if (!(await jobTab.count()) || !(await jobTab.isVisible())) return;
      await jobTab.click();
      const jobRows = await rows(page, "?LIST:2");
      if (jobRows.length === 0) return;
      await control(page, "?LIST:2").locator("tbody tr").first().dragTo(control(page, "?BROWSE:1").locator("tbody tr").first());
      const shown = await messageShown(page, "Unable to Move");
      check(shown.text.includes("Job timesheets cannot be moved"), `message "${shown.text}"`);
      await answer(page, "OK");
    });

    await t.step("the batch form opened from the batch list and given up", async () => {
      const before = (await rows(page, "?BROWSE:1")).length;
      await control(page, "?INSERT:3").click();
      await top(page, "UpdatePRBatch").waitFor();
      await control(page, "?Cancel").click();
      if (await message(page).count()) await answer(page, "Yes");
      await top(page, "BrowsePRBatch").waitFor();
      await until(async () => (await rows(page, "?BROWSE:1")).length === before, "no batch added");
    });

    await t.step("the proof listing's definitions with their form, given up", async () => {
      await control(page, "?PROOFLIST").click();
      await top(page, "BrowseTimeProofLimits").waitFor();
      await control(page, "?Insert").click();
      await top(page, "UpdateTimeProofLimits").waitFor();
      await control(page, "?Cancel").click();
      if (await message(page).count()) await answer(page, "Yes");
      await top(page, "BrowseTimeProofLimits").waitFor();
      await control(page, "?Close").click();
      await top(page, "BrowsePRBatch").waitFor();
      await control(page, "?DASUNTAGALL").click();
    });

    await t.step("closed", async () => {
      await control(page, "?CLOSE").click();
      await top(page, "BrowsePRBatch").waitFor({ state: "detached" });
    });
  },
};
