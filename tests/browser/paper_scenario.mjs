// The paper prompts at the browser on the demo company: the payroll setup's Alignment Check asks for check
// stock, prints the test check and asks for plain paper, each prompt a small window of its own with only
// its own instructions; Cancel Check Run in the first still leads to the second.
import { check, control, message, open, signedIn, top, until } from "./helpers.mjs";

const checkStock = ["?CHECKS1", "?CHECKS2", "?CHECKS3"];
const plainPaper = ["?ALIGNMENT", "?PAPER2", "?PAPER3"];

async function caption(page) {
  return (await top(page).locator(".caption").first().textContent()).trim();
}

// The prompt on top: its caption, the instructions it shows and hides; then the button pressed, and what
// comes on top after it.
async function paperPrompt(t, page, expected, shown, hidden, button, next) {
  await top(page, "SwapPaperWindow").waitFor();
  await until(async () => (await caption(page)) === expected, `the prompt "${expected}"`);
  for (const use of shown) check(await control(page, use).isVisible(), `${use} is not shown under "${expected}"`);
  for (const use of hidden) check(!(await control(page, use).isVisible()), `${use} is shown under "${expected}"`);
  check(await control(page, "?BUTTON1").isVisible(), "no Print Setup button");
  await t.shootAll(expected);
  await control(page, button).click();
  await until(async () => (await top(page).getAttribute("data-procedure")) !== "SwapPaperWindow" ||
    (await caption(page)) !== expected, `the prompt "${expected}" closed`);
  if (next) await top(page, next).waitFor();
}

export const paperScenario = {
  name: "paper prompts: the alignment check from the payroll setup",
  async run(t) {
    const page = await t.browser();
    await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });
    await t.step("the setup's paycheck tab", async () => {
      await open(page, "UPDATEPRSETUP@F", "UpdatePRSetup");
      await control(page, "?POSTINGSTAB").click();
      await control(page, "?ALIGNMENTCHECK").waitFor({ state: "visible" });
    });
    for (const first of ["?CONTINUE", "?CANCEL"]) {
      await t.step(`check stock, left by ${first}`, async () => {
        await control(page, "?ALIGNMENTCHECK").click();
        await paperPrompt(t, page, "Switch to Check Stock!", checkStock, plainPaper.concat(["?PAPER1"]), first);
      });
      await t.step(`plain paper after ${first}`, async () => {
        await paperPrompt(t, page, "Switch to Plain Paper?", plainPaper, checkStock.concat(["?PAPER1"]), "?CONTINUE",
          "UpdatePRSetup");
      });
    }
    await t.step("the setup given up", async () => {
      const windows = page.locator("#windows > section.window");
      await control(page, "?Cancel").click();
      await until(async () => (await message(page).count()) > 0 || (await windows.count()) === 0,
        "the setup closed or a question");
      if (await message(page).count()) await message(page).locator('[data-use="button:Yes"]').click();
      await until(async () => (await windows.count()) === 0, "the setup closed");
    });
  },
};
