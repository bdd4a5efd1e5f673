// How the page draws and drives forms for a clerk: controls shown after the form was drawn, drop lists
// taking type-ahead, the focus on a new row and on windows whose first control takes none, lists that
// scroll over the whole file, and forms laid out by their tabs and groups.

import { spawnSync } from "node:child_process";
import path from "node:path";

import { check, control, focusedUse, listPlace, message, open, rows, signedIn, top, until, visibleGroups }
  from "./helpers.mjs";

// Closes every window as a clerk does, with its Cancel or Close: changes are given up, none is saved.
async function closeAll(page) {
  const windows = page.locator("#windows > section.window");
  for (let i = 0; i < 10; i += 1) {
    const count = await windows.count();
    if (count === 0) return;
    if (await message(page).count()) {
      const giveUp = (await message(page).locator(".title").textContent()) === "Confirm Cancel" ? "Yes" : "No";
      await message(page).locator(`[data-use="button:${giveUp}"]`).click();
      await message(page).waitFor({ state: "detached" });
    } else {
      const button = (await control(page, "?Cancel").count()) ? control(page, "?Cancel") : control(page, "?Close");
      await button.click();
    }
    await until(async () => (await windows.count()) < count || (await message(page).count()) > 0,
      "the window closed or a question");
  }
  throw new Error("the windows would not close");
}

export const pageScenarios = [
  {
    name: "page: a control hidden when drawn appears when the window shows it",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      await t.step("pay item form", async () => {
        await open(page, "BROWSEPRPAYPAK@F", "BrowsePRPayPak");
        await control(page, "?Change").click();
        await top(page, "UpdatePRPayPak").waitFor();
        await control(page, "?Items:Insert").click();
        await top(page, "UpdatePRPayItm").waitFor();
        check(await control(page, "?PRPI:JobID").isHidden(), "the job shows before Job is chosen");
        check(await control(page, "?PRPI:GLAccount").isVisible(), "the account is not shown for a new item");
      });
      await t.step("detail type Job", async () => {
        await control(page, "?PRPI:DETAILTYPE").selectOption("Job");
        for (const use of ["?JobPrompt", "?PRPI:JobID", "?PRPI:JobID:Lookup", "?CostCodePrompt", "?PRPI:CostCode"])
          await control(page, use).waitFor({ state: "visible", timeout: 5000 });
        check(await control(page, "?PRPI:GLAccount").isHidden(), "the account still shows for a job item");
      });
      await t.step("back to the account", async () => {
        await control(page, "?PRPI:DETAILTYPE").selectOption("G/L Account");
        await control(page, "?PRPI:GLAccount").waitFor({ state: "visible", timeout: 5000 });
        await control(page, "?PRPI:JobID").waitFor({ state: "hidden", timeout: 5000 });
      });
      await closeAll(page);
    },
  },

  {
    name: "page: a drop list takes type-ahead and is accepted on leaving it",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      await open(page, "BROWSEPRSTATE@F", "BrowsePRState");
      await control(page, "?Insert").click();
      await top(page, "UpdatePRState").waitFor();
      const state = control(page, "?PRS:StateID");
      // What the page sent for the drop list: one choice each time the clerk leaves it or presses Enter.
      const sent = [];
      page.on("request", (r) => {
        if (!r.url().endsWith("/api/action")) return;
        const event = JSON.parse(r.postData() || "{}").event;
        if (event && event.kind === "Accepted" && event.control === "?PRS:StateID") sent.push(event.text);
      });
      await t.step("typed NY", async () => {
        await state.focus();
        await until(async () => (await focusedUse(page)) === "?PRS:StateID", "the focus on the state");
        await page.keyboard.type("NY");
        check((await state.inputValue()) === "NY", `type-ahead chose ${await state.inputValue()}`);
        check((await focusedUse(page)) === "?PRS:StateID", `the focus went to ${await focusedUse(page)} while typing`);
      });
      await t.step("left with Tab", async () => {
        await page.keyboard.press("Tab");
        await until(async () => (await control(page, "?PRS:StateName").inputValue()).trim() === "New York",
          "the name New York");
        check((await state.inputValue()) === "NY", `the state is ${await state.inputValue()}`);
        check(JSON.stringify(sent) === '["NY"]', `the drop list sent ${JSON.stringify(sent)}`);
      });
      await t.step("Enter accepts", async () => {
        await state.focus();
        await page.keyboard.type("CA");
        await page.keyboard.press("Enter");
        await until(async () => (await control(page, "?PRS:StateName").inputValue()).trim() === "California",
          "the name California");
        check(JSON.stringify(sent) === '["NY","CA"]', `the drop list sent ${JSON.stringify(sent)}`);
      });
      await control(page, "?Cancel").click();
      await top(page, "BrowsePRState").waitFor();
      await closeAll(page);
    },
  },

  {
    name: "page: Add in a list edited in place puts the focus in the new row",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      await open(page, "BROWSEPRWC@F", "BrowsePRWC");
      await t.step("added", async () => {
        await control(page, "?Insert").click();
        const cell = control(page, "?Browse:1").locator("input.cell");
        await cell.waitFor();
        // Typed at once, as a clerk does after Add: nothing may be lost.
        await page.keyboard.type("7777");
        check((await cell.inputValue()) === "7777", `the new row's cell took "${await cell.inputValue()}"`);
        const row = await cell.evaluate((el) => el.closest("tr").dataset.row);
        check(await cell.evaluate((el) => el.closest("td").cellIndex === 0), "the cell edited is not the first");
        check(Number(row) >= 1, "the cell is in no row");
      });
      await t.step("left unsaved", async () => {
        await control(page, "?Close").click();
        await until(async () => (await page.locator("#windows > section.window").count()) === 0, "the list closed");
        await open(page, "BROWSEPRWC@F", "BrowsePRWC");
        check(!(await rows(page)).some((r) => r[0].trim() === "7777"), "the row abandoned was kept");
      });
      await closeAll(page);
    },
  },

  {
    name: "page: a window whose first control takes no focus starts on the first that does",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      await open(page, "BROWSEPRDED@F", "BrowsePRDed");
      await t.step("deduction form", async () => {
        await control(page, "?Insert").click();
        await top(page, "UpdatePRDed").waitFor();
        await until(async () => (await focusedUse(page)) !== null, "the focus in the deduction form");
        await page.keyboard.press("Escape");
        await top(page, "BrowsePRDed").waitFor();
      });
      await t.step("send to", async () => {
        await control(page, "?SendTo").click();
        await top(page, "SendTo_Window").waitFor();
        await until(async () => (await focusedUse(page)) !== null, "the focus in Send To");
        await page.keyboard.press("Escape");
        await top(page, "BrowsePRDed").waitFor();
      });
      await closeAll(page);
    },
  },

  {
    name: "page: a form is laid out by its tabs and groups",
    async run(t) {
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      await open(page, "BROWSEPRDED@F", "BrowsePRDed");
      await control(page, "?Insert").click();
      await top(page, "UpdatePRDed").waitFor();
      await t.step("wide", async () => {
        const groups = await visibleGroups(page);
        check(groups.length >= 3, `groups shown: ${JSON.stringify(groups)}`);
        check(groups.some((g) => groups.some((o) => o !== g && Math.abs(o.top - g.top) < 2 && o.left !== g.left)),
          `no two groups side by side: ${JSON.stringify(groups)}`);
        check(groups.every((g) => g.shown > 0), `a group shows nothing: ${JSON.stringify(groups)}`);
        const height = await top(page).evaluate((el) => el.getBoundingClientRect().height);
        check(height < 1400, `the form is ${height} px high`);
      });
      await t.step("every box with its prompt", async () => {
        check((await boxesWithoutPrompt(page)).length === 0, `boxes without a prompt: ${await boxesWithoutPrompt(page)}`);
      });
      await t.step("narrow", async () => {
        await page.setViewportSize({ width: 700, height: 900 });
        const groups = await visibleGroups(page);
        const overflow = await top(page).evaluate((el) => el.scrollWidth - el.clientWidth);
        check(overflow <= 1, `the form is ${overflow} px wider than a narrow window`);
        check(groups.every((g) => g.right <= 700), `a group runs off a narrow window: ${JSON.stringify(groups)}`);
        await page.setViewportSize({ width: 1280, height: 900 });
      });
      await closeAll(page);
      // The setup options put an account and its lookup, then the job's, after one prompt on many lines.
      await t.step("second boxes", async () => {
        await open(page, "UPDATEPRSETUP@F", "UpdatePRSetup");
        check((await boxesWithoutPrompt(page)).length === 0, `boxes without a prompt: ${await boxesWithoutPrompt(page)}`);
      });
      await closeAll(page);
    },
  },

  {
    name: "page: a list scrolls over the whole file and shows its place",
    async run(t) {
      seedCodes(t.company, 60);
      const page = await t.browser();
      await signedIn(page, "DEM", t.clerks.DEM);
      await open(page, "BROWSEPRWC@F", "BrowsePRWC");
      const list = control(page, "?Browse:1");
      let count;
      await t.step("opened", async () => {
        const place = await listPlace(page);
        const m = /^Row 1 of (\d+)$/.exec(place.text || "");
        check(m && Number(m[1]) >= 61, `the list says ${place.text}`);
        count = Number(m[1]);
        const thumb = await until(async () => {
          const p = await listPlace(page);
          return p.thumb && p.thumb.height > 0 && p.thumb;
        }, "the scroll bar's thumb");
        check(thumb.top === 0, `the thumb ${JSON.stringify(thumb)}`);
        check((await rows(page)).length < count, "the page holds the whole list");
      });
      await t.step("wheel", async () => {
        const before = await listPlace(page);
        await list.hover();
        await page.mouse.wheel(0, 100);
        const after = await until(async () => {
          const p = await listPlace(page);
          return p.first !== before.first && p;
        }, "the list moved by the wheel");
        const n = Number(/^Row (\d+) of/.exec(after.text)?.[1]);
        check(n > 1 && n < count, `after the wheel the list says ${after.text}`);
        check(after.thumb.top > 0, `the thumb stayed at the top: ${JSON.stringify(after.thumb)}`);
      });
      await t.step("bar pressed below the thumb", async () => {
        const before = await listPlace(page);
        const bar = await list.evaluate((table) => {
          const r = table.closest(".list").querySelector(".scrollbar").getBoundingClientRect();
          return { x: r.x + r.width / 2, y: r.bottom - 3 };
        });
        await page.mouse.click(bar.x, bar.y);
        await until(async () => (await listPlace(page)).first !== before.first, "a page further on");
      });
      await t.step("end", async () => {
        await list.focus();
        await page.keyboard.press("End");
        await until(async () => (await listPlace(page)).text === `Row ${count} of ${count}`, `row ${count} of ${count}`);
        const p = await listPlace(page);
        const bar = await list.evaluate((table) => table.closest(".list").querySelector(".scrollbar").offsetHeight);
        check(Math.abs(p.thumb.top + p.thumb.height - bar) <= 2, `the thumb is not at the end: ${JSON.stringify(p.thumb)} of ${bar}`);
      });
      await t.step("window resized", async () => {
        // The rows of the last page may still be coming after End on a busy machine.
        const tall = await until(async () => {
          const n = (await rows(page)).length;
          return n > 10 && n;
        }, "more than ten rows in a tall window");
        await page.setViewportSize({ width: 640, height: 500 });
        await until(async () => (await rows(page)).length < tall, "fewer rows in a smaller window");
        const box = await list.evaluate((table) => table.closest(".list").getBoundingClientRect().right);
        check(box <= 640, `the list runs off a narrow window to ${box}`);
        const p = await listPlace(page);
        check(/^Row \d+ of \d+$/.test(p.text), `a resized list says ${p.text}`);
        await page.setViewportSize({ width: 1280, height: 900 });
        await until(async () => (await rows(page)).length === tall, "the rows back in a tall window");
      });
      await closeAll(page);
    },
  },
];

// The lines of the window on top, on every tab, that hold a box but no prompt.
async function boxesWithoutPrompt(page) {
  return top(page).evaluate((section) => [...section.querySelectorAll(".line")]
    .filter((l) => !l.hidden && l.querySelector("input[type=text]:not(.cell), select") && !l.querySelector("label:not(.check)"))
    .map((l) => [...l.querySelectorAll("[data-use]")].map((el) => el.dataset.use).join(" ")));
}

// Rows added straight to the company, as another station would: `count` workers' compensation codes.
function seedCodes(company, count) {
  const values = Array.from({ length: count }, (_, i) =>
    `(${9000 + i}, 'S${String(i).padStart(3, "0")}', 'Seeded code ${i}')`).join(", ");
  const sql = `.timeout 10000\nINSERT INTO PRWC (RECORDID, WCID, Description) VALUES ${values};`;
  const r = spawnSync("sqlite3", [path.join(company, "company.db")], { input: sql, encoding: "utf8" });
  if (r.status !== 0) throw new Error(`cannot seed the codes: ${r.stderr}`);
}
