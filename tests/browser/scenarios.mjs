// What a clerk at a browser must be able to do, each as the clerk does it: clicks and typing on the page.

import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";

import { answer, check, control, message, messageShown, open, pickRow, rows, signIn, signedIn, top, until }
  from "./helpers.mjs";

const states = "BROWSEPRSTATE@F";

async function closeWindow(page, button = "?Close") {
  await control(page, button).click();
  await until(async () => (await page.locator("#windows > section.window").count()) === 0, "every window closed");
}

export const scenarios = [
  {
    name: "1 sign-in",
    async run(t) {
      const page = await t.browser();
      await t.step("wrong password", async () => {
        await signIn(page, "DEM", "not the password");
        await until(async () => (await page.locator("#signin-error").textContent()).includes("wrong"), "the refusal");
        check(await page.locator("#desk").isHidden(), "the desk is shown after a wrong password");
        const cookies = await page.context().cookies();
        check(!cookies.some((c) => c.name === "tespr_session"), "a wrong password got a session cookie");
        const status = await page.evaluate(async () => (await fetch("/api/session")).status);
        check(status === 401, `the session answered ${status} after a wrong password`);
      });
      await t.step("signed in", async () => {
        await signedIn(page, "DEM", t.clerks.DEM);
        check((await page.locator("#menu button").count()) > 0, "no menu after sign-in");
      });
    },
  },

  {
    name: "2 add a state",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      let before;
      await t.step("state list", async () => {
        await open(page, states, "BrowsePRState");
        before = await rows(page);
        check(before.some((r) => r[0] === "CA") && !before.some((r) => r[0] === "TX"), `rows ${JSON.stringify(before)}`);
      });
      await t.step("form opened", async () => {
        await control(page, "?Insert").click();
        await top(page, "UpdatePRState").waitFor();
      });
      await t.step("a field takes no more than it holds", async () => {
        const taxId = control(page, "?PRS:TaxID");
        check((await taxId.getAttribute("maxlength")) === "20", `the tax ID's maxlength ${await taxId.getAttribute("maxlength")}`);
        await taxId.pressSequentially("X".repeat(24));
        check((await taxId.inputValue()).length === 20, `the tax ID took ${(await taxId.inputValue()).length} characters`);
        await taxId.fill("");
      });
      await t.step("code fills in the name", async () => {
        await control(page, "?PRS:StateID").selectOption("TX");
        await until(async () => (await control(page, "?PRS:StateName").inputValue()).trim() === "Texas", "the name Texas");
        await control(page, "?PRS:TaxID").fill("TX-777");
        await control(page, "?PRS:TaxID").press("Tab");
      });
      await t.step("state listed", async () => {
        await control(page, "?OK").click();
        await top(page, "BrowsePRState").waitFor();
        await until(async () => (await rows(page)).some((r) => r[0] === "TX" && r[1] === "Texas"), "Texas listed");
      });
      await t.step("popup menu", async () => {
        await control(page, "?Browse:1").locator("tr[data-row]").first().click({ button: "right" });
        const popup = page.locator("dialog.question.popup[open]");
        await popup.waitFor();
        check(await popup.locator('[role="menuitem"]').count() > 0, "an empty popup menu");
      });
      await t.step("popup menu left", async () => {
        await page.keyboard.press("Escape");
        await page.locator("dialog.question.popup").waitFor({ state: "detached" });
      });
      await closeWindow(page);
    },
  },

  {
    name: "3 duplicate state refused",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      await open(page, states, "BrowsePRState");
      const before = await rows(page);
      await t.step("form with a state on file", async () => {
        await control(page, "?Insert").click();
        await top(page, "UpdatePRState").waitFor();
        await control(page, "?PRS:StateID").selectOption("CA");
        await until(async () => (await control(page, "?PRS:StateName").inputValue()).trim() === "California", "the name");
      });
      await t.step("refusal shown", async () => {
        await control(page, "?OK").click();
        const shown = await messageShown(page);
        check(/duplicate/i.test(shown.text), `the refusal says "${shown.text}"`);
      });
      await t.step("cancelled", async () => {
        await answer(page, "OK");
        await control(page, "?Cancel").click();
        await top(page, "BrowsePRState").waitFor();
        const after = await rows(page);
        check(JSON.stringify(after) === JSON.stringify(before), `the list changed: ${JSON.stringify(after)}`);
      });
      await closeWindow(page);
    },
  },

  {
    name: "4 access denied",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "CLK", t.clerks.CLK);
      await t.step("codes list", async () => { await open(page, "BROWSEPRWC@F", "BrowsePRWC"); });
      await t.step("add refused", async () => {
        await control(page, "?Insert").click();
        const shown = await messageShown(page, "Access Denied");
        check(/insufficient/i.test(shown.text), `the message says "${shown.text}"`);
        check(await message(page).locator('[data-use="icon:Exclamation"]').count() === 1, "no exclamation icon");
      });
      await answer(page, "OK");
      check(await control(page, "?Browse:1").locator("input.cell").count() === 0, "a new row was opened to edit");
      await closeWindow(page);
    },
  },

  {
    name: "5 record changed",
    async run(t) {
      const first = await t.browser();
      const second = await t.browser();
      await signedIn(first, "DEM", t.clerks.DEM);
      await signedIn(second, "CLK", t.clerks.CLK);
      await t.step("both change Nevada", async () => {
        for (const page of [first, second]) {
          await open(page, states, "BrowsePRState");
          await pickRow(page, "NV");
          await control(page, "?Change").click();
          await top(page, "UpdatePRState").waitFor();
          await until(async () => (await control(page, "?PRS:StateName").inputValue()).trim() === "Nevada", "Nevada's form");
        }
      });
      await t.step("first saves", async () => {
        // F10 is OK: the field typed into goes first.
        await control(first, "?PRS:TaxID").fill("NV-FIRST");
        await control(first, "?PRS:TaxID").press("F10");
        await top(first, "BrowsePRState").waitFor();
      });
      await t.step("second is told", async () => {
        await control(second, "?PRS:TaxID").fill("NV-SECOND");
        await control(second, "?OK").click();
        await messageShown(second, "Record Changed");
      });
      await t.step("second sees the first's change", async () => {
        await answer(second, "OK");
        await until(async () => (await control(second, "?PRS:TaxID").inputValue()).trim() === "NV-FIRST",
          "the first clerk's Tax ID shown");
      });
      await control(second, "?Cancel").click();
      await top(second, "BrowsePRState").waitFor();
      await closeWindow(second);
      await closeWindow(first);
    },
  },

  {
    name: "6 state listing preview and print",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      const item = page.locator("#menu button").filter({ hasText: /state/i }).filter({ hasText: /list|report|print/i });
      check(await item.count() === 1, "the menu has no state listing");
      await t.step("asks whether to preview", async () => {
        await item.click();
        const shown = await messageShown(page);
        check(/preview/i.test(shown.text), `the question is "${shown.text}"`);
      });
      const preview = page.locator("dialog.question.preview[open]");
      await t.step("pages shown", async () => {
        await answer(page, "Yes");
        await preview.waitFor();
        const pages = preview.locator("img");
        // The pages in view are drawn; those further on are asked for only as they come into view.
        await until(async () => await pages.count() > 0 && pages.evaluateAll((imgs) => imgs[0].naturalWidth > 0 &&
          imgs.every((i) => !i.getAttribute("src") || (i.complete && i.naturalWidth > 0))), "the pages drawn");
        const png = await page.context().request.get(new URL(await pages.first().getAttribute("src"), t.address).href);
        check(png.ok() && (await png.body()).subarray(0, 4).toString("latin1") === "\x89PNG", "page 1 is not a PNG");
      });
      await t.step("printed to a PDF", async () => {
        await preview.locator('[data-use="button:Print"]').click();
        const link = page.locator('a[data-use="download"]');
        await link.first().waitFor();
        const [download] = await Promise.all([page.waitForEvent("download"), link.last().click()]);
        const saved = t.artifact(download.suggestedFilename());
        await download.saveAs(saved);
        check(readFileSync(saved).subarray(0, 5).toString("latin1") === "%PDF-", "the download is not a PDF");
      });
      await t.step("Email Report (pdf) opens the e-mail dialog, and Cancel sends nothing", async () => {
        await item.click();
        await messageShown(page);
        await answer(page, "Yes");
        await preview.waitFor();
        await preview.locator('[data-use="preview:Email Report (pdf)"]').click();
        await top(page, "CPCSPDFEmailer").waitFor();
        const attachment = await control(page, "?Attachment").textContent();
        check(/State Tax Setup\.pdf/.test(attachment), `the dialog attaches "${attachment}"`);
        await control(page, "?ToAddress").fill("ann@example");
        await control(page, "?ToAddress").press("Tab");
        await control(page, "?Send").click();
        const refused = await messageShown(page, "Invalid Email Address");
        check(/not a valid email address/.test(refused.text), `the refusal says "${refused.text}"`);
        await answer(page, "OK");
        await control(page, "?Cancel").click();
        await top(page, "CPCSPDFEmailer").waitFor({ state: "detached" });
      });
    },
  },

  {
    name: "7 help asked for",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      await open(page, states, "BrowsePRState");
      const panel = page.locator('[data-use="help"]');
      check(await panel.isHidden(), "a help panel before any help was asked for");
      await t.step("F1 names the window's topic", async () => {
        await control(page, "?Browse:1").focus();
        await control(page, "?Browse:1").press("F1");
        await panel.waitFor();
        const topic = await panel.locator('[data-use="help:topic"]').textContent();
        check(topic === "html/SU_PR_Tax_Tables.htm", `the topic shown is "${topic}"`);
      });
      await panel.locator('[data-use="help:Close"]').click();
      await panel.waitFor({ state: "hidden" });
      await closeWindow(page);
    },
  },

  {
    name: "8 forged requests and open addresses",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      const request = page.context().request;
      const csrf = await page.evaluate(async () => (await (await fetch("/api/session")).json()).csrf);
      const openStates = (headers) => request.post(`${t.origin}/api/open`,
        { headers: { "Content-Type": "application/json", ...headers }, data: { export: states } });
      await t.step("forged posts refused", async () => {
        const cases = [
          ["no token", { Origin: t.origin }, 403],
          ["a wrong token", { Origin: t.origin, "X-CSRF-Token": "0".repeat(64) }, 403],
          ["another origin", { Origin: "http://elsewhere.example", "X-CSRF-Token": csrf }, 403],
          ["no origin", { "X-CSRF-Token": csrf }, 403],
        ];
        for (const [what, headers, status] of cases) {
          const r = await openStates(headers);
          check(r.status() === status, `a post with ${what} answered ${r.status()}`);
        }
        await page.waitForTimeout(500);
        check(await page.locator("#windows > section.window").count() === 0, "a refused post opened a window");
        // The same post with the token from the page's origin is taken: the refusals above were the token's.
        const r = await openStates({ Origin: t.origin, "X-CSRF-Token": csrf });
        check(r.status() === 202, `the genuine post answered ${r.status()}`);
        await top(page, "BrowsePRState").waitFor();
      });
      await closeWindow(page);
      await t.step("open address without TLS refused", async () => {
        const r = spawnSync(t.tespr, ["serve", t.company, "--listen", "0.0.0.0:0"], { encoding: "utf8", timeout: 30000 });
        check(r.status !== null && r.status !== 0, `tespr serve on 0.0.0.0 without TLS answered ${r.status}`);
        check(/needs TLS/.test(r.stderr), `unexpected refusal: ${r.stderr}`);
      });
    },
  },
];
