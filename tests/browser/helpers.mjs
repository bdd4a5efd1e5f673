// What the scenarios say to the page: sign in, open a menu item, find a control of the window on top by its
// use name, wait for what the clerk should see.

// A scenario that needs what this server does not offer says so; the run lists it loudly.

import { spawnSync } from "node:child_process";
import path from "node:path";

export async function until(fn, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await fn();
      if (last) return last;
    } catch (e) {
      last = e;
    }
    if (Date.now() > end) throw new Error(`waited ${timeout / 1000} s for ${what}; last: ${last}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

export function check(ok, what) {
  if (!ok) throw new Error(what);
}

export async function signIn(page, user, password) {
  await page.fill("#user", user);
  await page.fill("#password", password);
  await page.click('#signin-form button[type="submit"]');
}

export async function signedIn(page, user, password) {
  await signIn(page, user, password);
  await page.locator("#desk").waitFor({ state: "visible" });
  await until(async () => (await page.locator("#clerk").textContent()) === user, `${user} at the desk`);
  await page.locator("#menu button").first().waitFor();
}

const quote = (s) => JSON.stringify(s);

// The window on top; `procedure` waits until it is that one.
export function top(page, procedure) {
  const sel = "#windows > section.window:not(.beneath)" + (procedure ? `[data-procedure=${quote(procedure)}]` : "");
  return page.locator(sel);
}

export async function open(page, exportName, procedure) {
  await page.click(`[data-use=${quote(`menu:${exportName}`)}]`);
  await top(page, procedure).waitFor();
}

export function control(page, use) {
  return top(page).locator(`[data-use=${quote(use)}]`);
}

export function message(page) {
  return page.locator("dialog.question.message[open]");
}

// Waits for a message box; answers its caption and text.
export async function messageShown(page, caption) {
  const box = message(page);
  await box.waitFor();
  const shown = { caption: await box.locator(".title").textContent().catch(() => ""), text: await box.locator(".text").innerText() };
  if (caption !== undefined) check(shown.caption === caption, `message caption "${shown.caption}", not "${caption}"`);
  return shown;
}

export async function answer(page, buttonCaption) {
  await message(page).locator(`[data-use=${quote(`button:${buttonCaption}`)}]`).click();
  await message(page).waitFor({ state: "detached" });
}

// The rows of a list on the window on top, each as its cells' text (trailing blanks dropped).
export async function rows(page, use = "?Browse:1") {
  return control(page, use).locator("tbody tr").evaluateAll((trs) =>
    trs.map((tr) => [...tr.cells].map((td) => td.textContent.trimEnd())));
}

export async function pickRow(page, firstCell, use = "?Browse:1") {
  const list = await rows(page, use);
  const i = list.findIndex((r) => r[0] === firstCell);
  check(i >= 0, `no row ${firstCell} in ${use}: ${JSON.stringify(list)}`);
  const row = control(page, use).locator(`tr[data-row="${i + 1}"]`);
  await row.click();
  await until(async () => (await row.getAttribute("class") || "").includes("selected"), `row ${firstCell} selected`);
}

// Takes what each box offers first until the window named is on top (a form's notes and questions on OK).
export async function through(page, procedure) {
  await until(async () => {
    if ((await message(page).count()) === 1) await message(page).locator("button").first().click();
    return (await top(page, procedure).count()) === 1;
  }, `${procedure} back after the questions`);
}

// The list row whose cell `column` (from 0) reads `text`, highlighted.
export async function pickBy(page, column, text) {
  const list = await rows(page);
  const i = list.findIndex((r) => (r[column] || "").trim() === text);
  check(i >= 0, `no row ${text} in ${JSON.stringify(list)}`);
  const row = control(page, "?Browse:1").locator(`tr[data-row="${i + 1}"]`);
  await row.click();
  await until(async () => (await row.getAttribute("class") || "").includes("selected"), `row ${text} selected`);
}

// The use name of the control with the focus on the window on top; null when the focus is elsewhere.
export async function focusedUse(page) {
  return page.evaluate(() => {
    const el = document.activeElement;
    const section = el && el.closest("#windows > section.window:not(.beneath)");
    return section ? el.dataset.use || el.closest("[data-use]")?.dataset.use || "" : null;
  });
}

// The group boxes shown on the window on top: where they are and how many of their controls show.
export async function visibleGroups(page) {
  return top(page).evaluate((section) => [...section.querySelectorAll("fieldset.group")]
    .filter((g) => g.getClientRects().length > 0)
    .map((g) => {
      const r = g.getBoundingClientRect();
      const shown = [...g.querySelectorAll("[data-n]")].filter((el) => el.getClientRects().length > 0).length;
      return { use: g.dataset.use || "", top: Math.round(r.top), left: Math.round(r.left), right: Math.round(r.right), shown };
    }));
}

// What a list of the window on top says of its place in the whole list ("Row 3 of 40"), and its scroll bar.
export async function listPlace(page, use = "?Browse:1") {
  return control(page, use).evaluate((table) => {
    const wrap = table.closest(".list");
    const place = wrap.querySelector(".place");
    const thumb = wrap.querySelector(".scrollbar .thumb");
    return { text: place ? place.textContent : null, thumb: thumb ? { top: thumb.offsetTop, height: thumb.offsetHeight } : null,
      first: table.querySelector("tbody tr td")?.textContent.trimEnd() ?? null };
  });
}

// A report's preview, once its print was asked for: shown with a page of the `what` (a message instead
// fails the step with what it said), its PDF button offered when `pdf`, and closed.
export async function previewClosed(page, what, { pdf = false } = {}) {
  const preview = page.locator("dialog.question.preview[open]");
  await until(async () => (await preview.count()) > 0 || (await message(page).count()) > 0, `the ${what}'s preview`);
  if (await message(page).count()) {
    const shown = await messageShown(page);
    throw new Error(`the ${what} said "${shown.caption}": ${shown.text}`);
  }
  await until(async () => (await preview.locator("img").count()) >= 1, `a page of the ${what}`);
  if (pdf) check(await preview.locator('[data-use="preview:Generate PDF File"]').count() === 1, "no PDF button");
  await preview.locator('[data-use="button:Close"]').click();
  await preview.waitFor({ state: "detached" });
}

// ---- A report family's saved definitions, as its scenario goes through them ----

// What the company's database holds now, as sqlite3 prints it (a row a line).
export function stored(t, sql) {
  // A read waits out a writer's moment on the file instead of failing "database is locked".
  const r = spawnSync("sqlite3", ["-cmd", ".timeout 5000", path.join(t.company, "company.db"), sql], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`sqlite3: ${r.stderr}`);
  return r.stdout.trim();
}

// The demo clerk signed in, and the family's list (procedure `list`) opened from its menu line; `what`
// names the list when it is not shown. Answers the page.
export async function definitionsOpened(t, exportName, list, what) {
  const page = await t.browser();
  await t.step("signed in", async () => { await signedIn(page, "DEM", t.clerks.DEM); });
  await t.step("the list opened from the menu", async () => {
    await open(page, exportName, list);
    check(await control(page, "?Browse:1").count() === 1, `the ${what} list is not shown`);
  });
  return page;
}

// The list's Insert: its form open with the title typed (and left by Tab, unless `leave` is false).
export async function definitionStarted(page, form, title, { leave = true } = {}) {
  await control(page, "?Insert").click();
  await top(page, form).waitFor();
  await control(page, "?PRLIM:ReportTitle").fill(title);
  if (leave) await control(page, "?PRLIM:ReportTitle").press("Tab");
}

// OK on the form: back on the list, which shows the definition.
export async function definitionSaved(page, list, title) {
  await control(page, "?OK").click();
  await top(page, list).waitFor();
  await until(async () => (await rows(page)).some((r) => r[0] === title), "the new definition listed");
}

// The last steps: the definition deleted, gone from the list and from PRLIMITS (`alsoGone` checks what
// else must go with it, the step then named `step`), and the list closed.
export async function definitionDeleted(t, page, list, title, { step = "the definition deleted", alsoGone = () => {} } = {}) {
  await t.step(step, async () => {
    await pickRow(page, title);
    await control(page, "?Delete").click();
    await answer(page, "Yes");
    await until(async () => !(await rows(page)).some((r) => r[0] === title), "the definition gone from the list");
    check(stored(t, `SELECT COUNT(*) FROM PRLIMITS WHERE ReportTitle = '${title}'`) === "0", "the definition is still stored");
    alsoGone();
  });
  await t.step("the list closed", async () => {
    await control(page, "?Close").click();
    await top(page, list).waitFor({ state: "detached" });
  });
}
