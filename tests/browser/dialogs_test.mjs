// The page's dialogs that the demo's windows do not reach in the scenarios (the previewer with Print, the
// printed report's download, the file dialog's listing, upload and answer, the calendar and the colour),
// and what windows carry that the demo's windows do not show (bold rows and tabs, tool tips, a wizard's
// sheet, a password field, the help asked for), each against a stand-in server that streams a state and
// keeps what the page sends back.
//
//   node dialogs_test.mjs ARTIFACTS        (exits 77 when Chromium or playwright-core is missing)

import { createServer } from "node:http";
import { existsSync, mkdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { check, until } from "./helpers.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.join(here, "../../app/web");
const artifacts = path.resolve(process.argv[2] || "browser-artifacts");
const chromiumPath = process.env.TESPR_CHROMIUM || "/usr/bin/chromium";
if (!existsSync(chromiumPath)) {
  console.log(`SKIP: no Chromium at ${chromiumPath}`);
  process.exit(77);
}
let chromium;
try {
  ({ chromium } = await import(path.join(here, "node_modules/playwright-core/index.mjs")));
} catch {
  console.log("SKIP: no playwright-core in tests/browser/node_modules");
  process.exit(77);
}
mkdirSync(artifacts, { recursive: true });

const png = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==", "base64");
const csrf = "c".repeat(64);

// ---- The stand-in server ----

const posted = [];          // { path, headers, body } of every POST
let stream = null;
let number = 0;
let current = null;
let onAction = null;        // the stand-in's answer to an action, where a case wants one
let onFocus = null;         // ... and to a window brought forward
const pageAsks = [];        // { path, afterAnswer } of every preview page asked for
let holdPages = null;       // while set, page requests wait for their answer (a long report's slow pages)
const held = [];

function state(fields) {
  number += 1;
  return { kind: "state", number, taken: 0, windows: [], order: [], question: null, progress: null, refusal: null,
    filesWritten: [], downloads: [], help: { file: "", topic: "" }, clipboard: "", cursor: "Arrow", beeps: 0,
    signedOut: false, ...fields };
}

function publish(fields) {
  current = state(fields);
  if (stream) stream.write(`event: state\ndata: ${JSON.stringify(current)}\n\n`);
}

// A change: the windows given as diffs; the rest as the last state had it.
function publishChange(windows) {
  number += 1;
  const change = { ...current, kind: "change", number, windows };
  stream.write(`event: change\ndata: ${JSON.stringify(change)}\n\n`);
}

// A window's snapshot as the server sends it: control n is controls[n - 1], each with the fields a snapshot
// always carries; a control's parent lists it among its children.
function snapshot(procedure, controls, fields = {}) {
  const full = controls.map((c, i) => ({ number: i + 1, type: "Entry", use: "", text: "", tip: "", shown: "",
    picture: "", hidden: false, disabled: false, readOnly: false, required: false, masked: false, reachable: true,
    editable: true, on: false, textCase: "AsTyped", parent: 0, linkedTo: 0, children: [], onValue: "1", offValue: "0",
    choices: [], columns: [], rows: [], selected: 0, weight: 400, wizard: false, textRows: 1, editRow: 0,
    editColumn: 0, progressValue: 0, ...c }));
  for (const c of full) if (c.parent) full[c.parent - 1].children.push(c.number);
  return { procedure, caption: procedure, helpFile: "", helpTopic: "", font: null, focus: "", alerts: [], controls: full,
    ...fields };
}

function oneWindow(snap, fields = {}) { return { windows: [{ id: 1, snapshot: snap }], order: [1], ...fields }; }

const listing = {
  "": [{ name: "reports", dir: true, size: 0 }, { name: "notes.txt", dir: false, size: 12 }, { name: "old.rpt", dir: false, size: 99 }],
  reports: [{ name: "march.rpt", dir: false, size: 40 }],
};

const server = createServer((req, res) => {
  const url = new URL(req.url, "http://x");
  let body = [];
  req.on("data", (d) => body.push(d));
  req.on("end", () => {
    body = Buffer.concat(body);
    if (req.method === "POST") posted.push({ path: req.url, headers: req.headers, body });
    const send = (status, type, data) => { res.writeHead(status, { "Content-Type": type }); res.end(data); };
    const p = url.pathname;
    if (p === "/api/session" || p === "/api/signin") return send(200, "application/json", JSON.stringify({ user: "DEM", csrf }));
    if (p === "/api/menu") return send(200, "application/json", "[]");
    if (p === "/api/events") {
      res.writeHead(200, { "Content-Type": "text/event-stream" });
      stream = res;
      res.write(`event: state\ndata: ${JSON.stringify(current)}\n\n`);
      return;
    }
    if (p === "/api/action") {
      send(202, "text/plain", "taken");
      if (onAction) onAction(JSON.parse(body));
      return;
    }
    if (p === "/api/focus") {
      send(202, "text/plain", "focused");
      if (onFocus) onFocus(JSON.parse(body));
      return;
    }
    if (/^\/api\/preview\/\d+\/\d+$/.test(p)) {
      pageAsks.push({ path: p, afterAnswer: answers().some((a) => a && p.startsWith(`/api/preview/${a.question}/`)) });
      if (holdPages) {
        const hold = holdPages;
        return held.push(() => send(hold.answered() ? 404 : 200, "image/png", png));
      }
      return send(200, "image/png", png);
    }
    if (p === "/api/download/d1") {
      res.writeHead(200, { "Content-Type": "application/pdf", "Content-Disposition": 'attachment; filename="States.pdf"' });
      return res.end("%PDF-1.7 stand-in");
    }
    if (p === "/api/files") {
      const dir = url.searchParams.get("dir") || "";
      return send(200, "application/json", JSON.stringify({ dir, entries: listing[dir] || [] }));
    }
    if (p === "/api/files/upload") return send(201, "text/plain", "kept");
    const file = path.join(web, p === "/" ? "index.html" : p);
    if (!file.startsWith(web) || !existsSync(file)) return send(404, "text/plain", "none");
    send(200, file.endsWith(".js") ? "text/javascript" : file.endsWith(".css") ? "text/css" : "text/html", readFileSync(file));
  });
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const address = `http://127.0.0.1:${server.address().port}/`;

const answers = () => posted.filter((p) => p.path === "/api/action").map((p) => JSON.parse(p.body).answer);
const events = () => posted.filter((p) => p.path === "/api/action").map((p) => JSON.parse(p.body).event).filter(Boolean);
const section = () => page.locator("#windows section.window").last();
const win = (use) => page.locator(`#windows section.window [data-use=${JSON.stringify(use)}]`);
const weight = (locator) => locator.evaluate((e) => getComputedStyle(e).fontWeight);
const pageText = () => page.evaluate(() => document.documentElement.outerHTML + document.body.innerText);
async function answered(question) {
  return until(() => answers().find((a) => a && a.question === question), `an answer to question ${question}`, 10000);
}

// ---- The cases ----

const failures = [];
const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args });
const page = await browser.newPage({ viewport: { width: 1100, height: 800 } });
page.setDefaultTimeout(10000);
page.on("pageerror", (e) => failures.push(`script error in the page: ${e.stack}`));
page.on("console", (m) => { if (/Content.Security.Policy/i.test(m.text())) failures.push(m.text()); });

const cases = [
  ["previewer prints", async () => {
    publish({ question: { id: 1, kind: "Preview", title: "State Listing", text: "", choices: [], defaultChoice: 0,
      icon: "None", pageCount: 2 } });
    const dialog = page.locator("dialog.question.preview[open]");
    await dialog.waitFor();
    await until(() => dialog.locator("img").evaluateAll((imgs) => imgs.length === 2 &&
      imgs.every((i) => i.complete && i.naturalWidth === 1)), "both pages drawn");
    check(await dialog.locator('img[data-use="page:2"]').getAttribute("src") === "/api/preview/1/2", "page 2's address");
    await dialog.locator('[data-use="button:Print"]').click();
    check((await answered(1)).choice === 1, "Print did not answer 1");
  }],
  ["previewer closes", async () => {
    publish({ question: { id: 2, kind: "Preview", title: "", text: "", choices: [], defaultChoice: 0, icon: "None", pageCount: 1 } });
    await page.locator('dialog.question.preview[open] [data-use="button:Close"]').click();
    check((await answered(2)).choice === 0, "Close did not answer 0");
  }],
  // A long report's pages on their way when the previewer closes: its answer is not held up behind them, and
  // no page is asked for after it (the server has no pages of a closed preview: each would be "not found").
  ["previewer closed stops asking for its pages", async () => {
    const id = 40;
    holdPages = { answered: () => answers().some((a) => a && a.question === id) };
    const ended = new Set();
    const pageRequest = (r) => r.url().includes(`/api/preview/${id}/`);
    const onEnd = (r) => { if (pageRequest(r)) ended.add(r); };
    const issued = new Set();
    const onRequest = (r) => { if (pageRequest(r)) issued.add(r); };
    page.on("request", onRequest);
    page.on("requestfinished", onEnd);
    page.on("requestfailed", onEnd);
    try {
      publish({ question: { id, kind: "Preview", title: "Whole crew", text: "", choices: [], defaultChoice: 0,
        icon: "None", pageCount: 60 } });
      // The first pages asked for and not yet drawn, as a long report's are while the server makes them.
      await until(() => issued.size >= 2, "the first pages asked for");
      await page.locator('dialog.question.preview[open] [data-use="button:Close"]').click();
      await answered(id);
      publish({});
      await page.locator("dialog.question.preview").waitFor({ state: "detached" });
      for (const answer of held.splice(0)) answer();
      await until(() => [...issued].every((r) => ended.has(r)), "every page request ended");
      const late = pageAsks.filter((a) => a.path.startsWith(`/api/preview/${id}/`) && a.afterAnswer);
      check(late.length === 0, `${late.length} pages of the closed preview asked for after it closed (${issued.size} asked in all)`);
    } finally {
      holdPages = null;
      for (const answer of held.splice(0)) answer();
      page.off("request", onRequest);
      page.off("requestfinished", onEnd);
      page.off("requestfailed", onEnd);
    }
  }],
  ["printed report downloads", async () => {
    publish({ downloads: [{ id: "d1", name: "States.pdf" }] });
    const link = page.locator('a[data-use="download"]');
    await link.waitFor();
    const [download] = await Promise.all([page.waitForEvent("download"), link.click()]);
    const saved = path.join(artifacts, "dialogs-download.pdf");
    await download.saveAs(saved);
    check(readFileSync(saved, "latin1").startsWith("%PDF-"), "the download is not the PDF");
  }],
  ["file dialog browses, uploads and answers a relative path", async () => {
    publish({ question: { id: 3, kind: "File", title: "Open a Report", text: "", choices: [], defaultChoice: 0,
      icon: "None", file: { title: "Open a Report", fileName: "", filter: "Reports|*.rpt|All Files|*.*", save: false } } });
    const dialog = page.locator("dialog.question.file[open]");
    await dialog.locator('[data-use="entry:old.rpt"]').waitFor();
    check(await dialog.locator('[data-use="entry:notes.txt"]').count() === 0, "the filter let notes.txt through");
    check(await dialog.locator('a[data-use="files:download"]').first().getAttribute("href") ===
      "/api/files/download?path=old.rpt", "the download link of old.rpt");
    await dialog.locator('[data-use="entry:reports"]').click();
    await dialog.locator('[data-use="entry:march.rpt"]').waitFor();
    await dialog.locator('[data-use="files:upload"]').setInputFiles({ name: "april.rpt", mimeType: "text/plain",
      buffer: Buffer.from("april figures") });
    const up = await until(() => posted.find((p) => p.path.startsWith("/api/files/upload")), "the upload");
    check(up.path === "/api/files/upload?dir=reports&name=april.rpt", `uploaded to ${up.path}`);
    check(up.body.toString() === "april figures" && up.headers["x-csrf-token"] === csrf, "the upload's body or token");
    await page.screenshot({ path: path.join(artifacts, "dialogs-file.png") });
    await dialog.locator('[data-use="button:OK"]').click();
    check((await answered(3)).text === "reports/april.rpt", "the answer is not the relative path");
  }],
  ["calendar and colour answer in the window's terms", async () => {
    publish({ question: { id: 4, kind: "Calendar", title: "Pay Date", text: "", choices: [], defaultChoice: 0,
      icon: "None", date: "2026-12-31" } });
    await page.locator('dialog.question.calendar[open] [data-use="date"]').fill("2027-01-15");
    await page.locator('dialog.question.calendar[open] [data-use="button:OK"]').click();
    check((await answered(4)).date === "2027-01-15", "the calendar's date");
    // 0x0000FF is red to the windows (0xBBGGRR).
    publish({ question: { id: 5, kind: "Colour", title: "", text: "", choices: [], defaultChoice: 0, icon: "None", colour: 255 } });
    const colour = page.locator('dialog.question.colour[open] [data-use="colour"]');
    check(await colour.inputValue() === "#ff0000", "red is not shown as red");
    await colour.fill("#0000ff");
    await page.locator('dialog.question.colour[open] [data-use="button:OK"]').click();
    check((await answered(5)).colour === 0xff0000, "blue is not answered as 0xFF0000");
    // A message with a named icon shows that icon, not a standard one.
    publish({ question: { id: 6, kind: "Message", title: "Important Employee Note", text: "Badge|Renew",
      choices: ["&OK"], defaultChoice: 1, icon: "None", iconName: "~bell.ico" } });
    const note = page.locator("dialog.question[open]");
    // The message is drawn once the page takes the published state: wait for it before counting.
    await note.locator('[data-use="icon:~bell.ico"]').waitFor({ timeout: 5000 }).catch(() => {});
    check(await note.locator('[data-use="icon:~bell.ico"]').count() === 1, "no bell icon");
    check(await note.locator(".message-body.icon-named .icon").count() === 1, "the bell is not the only icon");
    await note.locator('[data-use="button:OK"]').click();
    check((await answered(6)).choice === 1, "the note's OK");
  }],
  ["bold rows and tabs, tool tips as titles", async () => {
    publish(oneWindow(snapshot("Batches", [
      { use: "?Name", tip: "Your name" },
      { type: "Button", use: "?Go", text: "&Go", tip: "Go on" },
      { type: "List", use: "?Rows", columns: [{ header: "Batch" }], selected: 1,
        rows: [[{ text: "B1", weight: 0 }], [{ text: "B2", weight: 700 }], [{ text: "B3", weight: 400 }]] },
      { type: "Sheet", use: "?Sheet", selected: 1 },
      { type: "Tab", use: "?General", text: "General", parent: 4 },
      { type: "Tab", use: "?Taxes", text: "Taxes", parent: 4, weight: 700, tip: "Has records" },
    ])));
    const cells = win("?Rows").locator("tbody td");
    await cells.first().waitFor();
    const weights = [];
    for (let i = 0; i < 3; i++) weights.push(await weight(cells.nth(i)));
    check(weights.join() === "400,700,400", `row weights ${weights}`);
    check(await weight(win("?Taxes")) === "700" && await weight(win("?General")) === "400", "the tab weights");
    const titles = [await win("?Name").getAttribute("title"), await win("?Go").getAttribute("title"),
      await win("?Taxes").getAttribute("title"), await win("?General").getAttribute("title")];
    check(JSON.stringify(titles) === JSON.stringify(["Your name", "Go on", "Has records", null]), `titles ${titles}`);
  }],
  ["a wizard's sheet shows no tab headers and takes no tab chosen", async () => {
    publish(oneWindow(snapshot("Wizard", [
      { type: "Sheet", use: "?CURRENTTAB", selected: 2, wizard: true },
      { type: "Tab", use: "?TAB1", text: "General", parent: 1 },
      { type: "Tab", use: "?TAB2", text: "Pay", parent: 1 },
      { use: "?First", parent: 2 },
      { use: "?Second", parent: 3 },
      { type: "Button", use: "?NEXT", text: "&Next" },
    ])));
    await win("?Second").waitFor();
    check(await page.locator('#windows [role="tablist"]').isHidden(), "the tab headers are shown");
    check(await win("?First").isHidden(), "the page not showing is shown");
    const before = events().length;
    await win("?TAB1").dispatchEvent("click");
    await page.waitForTimeout(300);
    check(events().length === before, `a tab was chosen in a wizard: ${JSON.stringify(events().slice(before))}`);
    // Out of wizard mode the headers come back and a tab may be chosen.
    const sheet = { ...current.windows[0].snapshot.controls[0], wizard: false };
    publishChange([{ id: 1, diff: { changed: [sheet], added: [], removed: [] } }]);
    await page.locator('#windows [role="tablist"]').waitFor();
    await win("?TAB1").click();
    const chosen = await until(() => events().slice(before).find((e) => e.kind === "NewSelection"), "the tab chosen");
    check(chosen.control === "?CURRENTTAB" && chosen.row === 1, `chose ${JSON.stringify(chosen)}`);
  }],
  ["a masked field is a password input that never echoes a value", async () => {
    // A value the server would never send for a masked field: the page must not show it even so.
    publish(oneWindow(snapshot("EditPassword", [
      { type: "Prompt", text: "New Password" },
      { use: "?NEWPASSWORD", masked: true, shown: "leaked-value" },
      { use: "?Other" },
    ])));
    const field = win("?NEWPASSWORD");
    await field.waitFor();
    check(await field.getAttribute("type") === "password", "the masked field is not a password input");
    check(await field.inputValue() === "", "the masked field shows a value the server sent");
    check(!(await pageText()).includes("leaked-value"), "the sent value is in the page");
    const before = events().length;
    await field.fill("typed-secret-7");
    await field.press("Tab");
    const sent = await until(() => events().slice(before).find((e) => e.kind === "Accepted"), "the password sent");
    check(sent.control === "?NEWPASSWORD" && sent.text === "typed-secret-7", `sent ${JSON.stringify(sent)}`);
    // The server takes it and shows asterisks: the field keeps what the clerk typed, and the DOM never holds it.
    const masked = { ...current.windows[0].snapshot.controls[1], shown: "*".repeat(14) };
    publishChange([{ id: 1, diff: { changed: [masked], added: [], removed: [] } }]);
    await until(async () => await win("?NEWPASSWORD").inputValue() === "typed-secret-7", "the typed password kept");
    check(!(await pageText()).includes("typed-secret-7"), "the typed password is in the page's DOM or text");
    publishChange([{ id: 1, diff: { changed: [{ ...masked, shown: "" }], added: [], removed: [] } }]);
    await until(async () => await win("?NEWPASSWORD").inputValue() === "", "the field emptied with the server's value");
  }],
  ["the help asked for names its file and topic", async () => {
    const help = { file: "tespr.hlp", topic: "html/PR_Employees.htm#pr_insert" };
    const snap = snapshot("Helped", [{ use: "?Name" }], { alerts: ["F1"], focus: "?Name" });
    publish(oneWindow(snap));
    await win("?Name").waitFor();
    const panel = page.locator('[data-use="help"]');
    check(await panel.isHidden(), "a help panel without help asked for");
    publish(oneWindow(snap, { help }));
    await panel.waitFor();
    check(await panel.locator('[data-use="help:topic"]').textContent() === help.topic, "the topic shown");
    check(await panel.locator('[data-use="help:file"]').textContent() === help.file, "the file shown");
    await page.screenshot({ path: path.join(artifacts, "dialogs-help.png") });
    await panel.locator('[data-use="help:Close"]').click();
    await panel.waitFor({ state: "hidden" });
    publish(oneWindow(snap, { help }));
    await page.waitForTimeout(300);
    check(await panel.isHidden(), "a closed help panel came back without help asked for");
    // F1 asks again for the same topic: the state carries the same help, and the panel comes back.
    const before = events().length;
    await win("?Name").press("F1");
    const f1 = await until(() => events().slice(before).find((e) => e.kind === "AlertKey"), "F1 sent");
    check(f1.key === "F1", `sent ${JSON.stringify(f1)}`);
    publish(oneWindow(snap, { help }));
    await panel.waitFor();
    publish(oneWindow(snap));
    await panel.waitFor({ state: "hidden" });
  }],
  ["two windows stand side by side, and a click on the one behind brings it forward", async () => {
    const list = snapshot("Employees", [{ use: "?Find" }, { type: "Button", use: "?Close", text: "&Close" }]);
    const batches = snapshot("Batches", [{ use: "?Batch" }, { type: "Button", use: "?Close", text: "&Close" }]);
    publish({ windows: [{ id: 1, desk: 1, snapshot: list }, { id: 2, desk: 2, snapshot: batches }], order: [1, 2] });
    const behind = page.locator('#windows section.window[data-window="1"]');
    const front = page.locator('#windows section.window[data-window="2"]');
    await front.locator('[data-use="?Batch"]').waitFor();
    const a = await behind.boundingBox(), b = await front.boundingBox();
    // Side by side (or overlapping): they share the height of the page, neither a strip under the other.
    check(a.y < b.y + b.height && b.y < a.y + a.height, `the windows stand one above the other: ${JSON.stringify([a, b])}`);
    check(await behind.locator('[data-use="?Find"]').isVisible(), "the window behind does not show its controls");
    let asked = null;
    onFocus = (body) => {
      asked = body;
      publish({ windows: [{ id: 1, desk: 1, snapshot: list }, { id: 2, desk: 2, snapshot: batches }], order: [2, 1] });
    };
    // A window behind takes no input of its own: the click lands on it, not on its field.
    const field = await behind.locator('[data-use="?Find"]').boundingBox();
    await page.mouse.click(field.x + 5, field.y + 5);
    await until(() => asked, "the window behind asked forward");
    onFocus = null;
    check(asked.window === 1, `asked ${JSON.stringify(asked)} forward`);
    await page.locator('#windows section.window[data-window="1"]:not(.beneath)').waitFor();
    // In front, it takes the clerk's click as its own.
    const before = events().length;
    await behind.locator('[data-use="?Close"]').click();
    const pressed = await until(() => events().slice(before).find((e) => e.kind === "Accepted"), "Close pressed");
    check(pressed.control === "?Close", `pressed ${JSON.stringify(pressed)}`);
  }],
  ["a click on a row of a list behind brings its window forward and selects the row clicked", async () => {
    const list = snapshot("Employees", [{ type: "List", use: "?Rows", columns: [{ header: "Name" }], selected: 1,
      rows: [[{ text: "Ann" }], [{ text: "Bob" }], [{ text: "Cat" }]] }]);
    const batches = snapshot("Batches", [{ use: "?Batch" }]);
    publish({ windows: [{ id: 1, desk: 1, snapshot: list }, { id: 2, desk: 2, snapshot: batches }], order: [1, 2] });
    const behind = page.locator('#windows section.window[data-window="1"]');
    const row = behind.locator('tr[data-row="3"]');
    await row.waitFor();
    let asked = null;
    onFocus = (body) => {
      asked = body;
      publish({ windows: [{ id: 1, desk: 1, snapshot: list }, { id: 2, desk: 2, snapshot: batches }], order: [2, 1] });
    };
    const before = posted.length;
    const box = await row.boundingBox();
    await page.mouse.click(box.x + 5, box.y + box.height / 2);
    await until(() => asked, "the window behind asked forward");
    onFocus = null;
    const chose = await until(() => posted.slice(before).map((p) => p.path === "/api/action" ? JSON.parse(p.body) : null)
      .find((a) => a && a.event && a.event.kind === "NewSelection"), "the row chosen");
    check(chose.window === 1 && chose.event.control === "?Rows" && chose.event.row === 3, `sent ${JSON.stringify(chose)}`);
    const order = posted.slice(before).map((p) => p.path).filter((p) => p === "/api/focus" || p === "/api/action");
    check(order[0] === "/api/focus", `the row was chosen before the window came forward: ${order}`);
  }],
  ["typing at a clerk's pace is never cut by the page's own focus changes", async () => {
    // The stand-in answers as the server does, a little later: the focus where the clerk put it, a field taken
    // shown back, and a control beside it redrawn.
    const make = (focus, shown = {}) => snapshot("Address", [
      { type: "Prompt", text: "Name", linkedTo: 2 }, { use: "?NAME", shown: shown["?NAME"] || "" },
      { type: "Prompt", text: "State", linkedTo: 4 }, { use: "?STATE", shown: shown["?STATE"] || "", maxLength: 2 },
      { type: "Button", use: "?LookupState", linkedTo: 4 },
      { type: "Prompt", text: "City", linkedTo: 7 }, { use: "?CITY", shown: shown["?CITY"] || "" },
    ], { focus });
    const answers = [];
    for (let round = 1; round <= 5; round++) {
      const shown = {};
      let focus = "?NAME";
      publish(oneWindow(make(focus)));
      await win("?NAME").waitFor();
      const before = events().length;
      onAction = (body) => {
        const e = body.event;
        if (!e) return;
        if (e.kind === "Selected") focus = e.control;
        if (e.kind === "Accepted") {
          shown[e.control] = e.text;
          shown["?CITY"] = `${e.control} taken`;
        }
        answers.push(setTimeout(() => publish(oneWindow(make(focus, { ...shown }))), 40));
      };
      await win("?NAME").click();
      await page.keyboard.type("Smith", { delay: 30 });
      await page.keyboard.press("Tab");
      await page.keyboard.type("NV", { delay: 30 });
      await page.waitForTimeout(200);
      const sent = events().slice(before);
      check(!sent.some((e) => e.kind === "Accepted" && e.control === "?STATE"),
        `round ${round}: the state was taken while the clerk typed it: ${JSON.stringify(sent)}`);
      check(await win("?STATE").inputValue() === "NV", `round ${round}: the state field holds "${await win("?STATE").inputValue()}"`);
      await page.keyboard.press("Tab");
      const taken = await until(() => events().slice(before).filter((e) => e.kind === "Accepted" && e.control === "?STATE")
        .map((e) => e.text).join("|"), "the state taken when the clerk left it", 3000);
      check(taken === "NV", `round ${round}: the state was taken as ${taken}`);
      onAction = null;
      answers.forEach(clearTimeout);
    }
  }],
  ["the clerk tabbed onto a button stays there while the window catches up with the field before it", async () => {
    const make = (focus) => snapshot("Line", [{ use: "?A" }, { use: "?B" }, { type: "Button", use: "?OK", text: "&OK" }], { focus });
    publish(oneWindow(make("?A")));
    await win("?A").waitFor();
    await win("?A").focus();
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    check(await page.evaluate(() => document.activeElement?.dataset?.use) === "?OK", "Tab did not reach OK");
    // A state published before the window took ?B, then the one that shows it took it.
    for (const focus of ["?A", "?B"]) {
      publish(oneWindow(make(focus)));
      await until(async () => Number(await page.locator("#desk").getAttribute("data-state")) === number, "the state drawn");
      const on = await page.evaluate(() => document.activeElement?.dataset?.use);
      check(on === "?OK", `a state naming ${focus} took the clerk from OK to ${on}`);
    }
    // The window moving its focus (a refusal at OK) is followed.
    publish(oneWindow(make("?A")));
    await until(async () => await page.evaluate(() => document.activeElement?.dataset?.use) === "?A", "the focus moved by the window followed");
  }],
  ["a field shows its value without padding and takes what is typed where the clerk clicks", async () => {
    publish(oneWindow(snapshot("Line", [
      { type: "Prompt", text: "Job", linkedTo: 2 }, { use: "?JOB", shown: "CIV       ", maxLength: 10 },
      { type: "Prompt", text: "Message", linkedTo: 4 }, { use: "?MESSAGE", shown: "", maxLength: 6 },
    ], { focus: "?JOB" })));
    const job = win("?JOB");
    await job.waitFor();
    check(await job.inputValue() === "CIV", `the job shows "${await job.inputValue()}"`);
    const box = await job.boundingBox();
    await page.mouse.click(box.x + box.width - 4, box.y + box.height / 2);
    await page.keyboard.type("IC", { delay: 30 });
    check(await job.inputValue() === "CIVIC", `the job took "${await job.inputValue()}"`);
    const before = events().length;
    await page.keyboard.press("Tab");
    const sent = await until(() => events().slice(before).find((e) => e.kind === "Accepted"), "the job sent");
    check(sent.text === "CIVIC", `sent ${JSON.stringify(sent)}`);
    // A field left alone sends nothing for its blanks.
    publish(oneWindow(snapshot("Line", [{ use: "?JOB", shown: "CIV       ", maxLength: 10 }, { use: "?OTHER" }], { focus: "?JOB" })));
    await win("?OTHER").waitFor();
    const quiet = events().length;
    await win("?OTHER").click();
    await page.waitForTimeout(200);
    check(!events().slice(quiet).some((e) => e.kind === "Accepted"), `a field left untouched was sent: ${JSON.stringify(events().slice(quiet))}`);
  }],
  ["Enter takes a date prompt, and Esc reaches the window after a question", async () => {
    publish({ question: { id: 7, kind: "Calendar", title: "Select a Date", text: "", choices: [], defaultChoice: 0,
      icon: "None", date: "2026-12-18" } });
    const date = page.locator('dialog.question.calendar[open] [data-use="date"]');
    await date.waitFor();
    await date.focus();
    await page.keyboard.press("Enter");
    check((await answered(7)).date === "2026-12-18", "Enter did not take the date");
    const snap = snapshot("Batches", [{ use: "?Batch" }, { type: "Button", use: "?Close", text: "&Close" }], { focus: "?Batch" });
    publish(oneWindow(snap, { question: { id: 8, kind: "Message", title: "Post", text: "Post it?", choices: ["&Yes", "&No"],
      defaultChoice: 1, icon: "Question" } }));
    await page.locator('dialog.question[open] [data-use="button:Yes"]').click();
    await answered(8);
    publish(oneWindow(snap));
    await page.locator("dialog.question[open]").waitFor({ state: "detached" });
    const before = events().length;
    await page.keyboard.press("Escape");
    const esc = await until(() => events().slice(before).find((e) => e.kind === "AlertKey"), "Esc sent to the window", 3000);
    check(esc.key === "Esc", `sent ${JSON.stringify(esc)}`);
  }],
  ["Esc is the window's Cancel, with nothing typed sent; in a cell it puts the cell back", async () => {
    publish(oneWindow(snapshot("UpdateNote", [
      { type: "Prompt", text: "Note", linkedTo: 2 }, { use: "?NOTE", shown: "" },
      { type: "List", use: "?Lines", columns: [{ header: "Hours" }], rows: [[{ text: "8.00" }]], selected: 1 },
      { type: "Button", use: "?Cancel", text: "Cancel" },
    ], { focus: "?NOTE" })));
    await win("?NOTE").waitFor();
    let before = events().length;
    await win("?NOTE").click();
    await page.keyboard.type("half typed", { delay: 10 });
    await page.keyboard.press("Escape");
    const esc = await until(() => events().slice(before).find((e) => e.kind === "AlertKey"), "Esc sent");
    await page.waitForTimeout(200);
    const sent = events().slice(before).filter((e) => e.kind !== "Selected");
    check(sent.length === 1 && esc.key === "Esc" && !esc.control, `Esc sent ${JSON.stringify(sent)}`);
    // A cell edited in place.
    const editing = { ...current.windows[0].snapshot.controls[2], editRow: 1, editColumn: 1 };
    publishChange([{ id: 1, diff: { changed: [editing], added: [], removed: [] } }]);
    const cell = win("?Lines:cell");
    await cell.waitFor();
    before = events().length;
    await cell.fill("9");
    await cell.press("Escape");
    const put = await until(() => events().slice(before).find((e) => e.kind === "EditCell"), "the cell's Esc");
    check(put.key === "Esc" && put.row === 1 && put.column === 1 && put.text === undefined, `sent ${JSON.stringify(put)}`);
    check(!events().slice(before).some((e) => e.kind === "AlertKey"), "the cell's Esc went to the window too");
  }],
  ["Tab right after a choice lands where the window's answer puts the fields, and nothing typed is lost", async () => {
    // The stand-in answers each action 150 ms later as the windows do: the choice shows and hides fields, the
    // focus moves on past a choice, and the state says which action it answers.
    const cases = [
      { what: "a tab chosen with the mouse", wrong: "?FIRST", right: "?RATE",
        make: (chosen, focus) => snapshot("Employee", [
          { type: "Sheet", use: "?Sheet", selected: chosen === "Rates" ? 2 : 1 },
          { type: "Tab", use: "?TAB1", text: "General", parent: 1 },
          { type: "Tab", use: "?TAB2", text: "Rates", parent: 1 },
          { type: "Prompt", text: "First Name", linkedTo: 5, parent: 2 }, { use: "?FIRST", parent: 2 },
          { type: "Prompt", text: "Regular Rate", linkedTo: 7, parent: 3 }, { use: "?RATE", parent: 3 },
          { type: "Button", use: "?OK", text: "&OK" },
        ], { focus }),
        choose: async () => { await page.getByRole("tab", { name: "Rates" }).click(); },
        answer: (e) => e.kind === "NewSelection" ? "Rates" : null },
      { what: "a drop list's value typed ahead", wrong: "?JOB", right: "?ACCOUNT",
        make: (chosen, focus) => snapshot("Distribution", [
          { type: "Prompt", text: "Type", linkedTo: 2 },
          { type: "DropList", use: "?TYPE", shown: chosen || "Job", choices: ["Job", "G/L Account"] },
          { type: "Prompt", text: "Job", linkedTo: 4, hidden: chosen === "G/L Account" },
          { use: "?JOB", hidden: chosen === "G/L Account" },
          { type: "Prompt", text: "Account", linkedTo: 6, hidden: chosen !== "G/L Account" },
          { use: "?ACCOUNT", hidden: chosen !== "G/L Account" },
          { type: "Button", use: "?OK", text: "&OK" },
        ], { focus }),
        choose: async () => {
          await win("?TYPE").focus();
          await page.keyboard.press("g");
        },
        answer: (e) => e.kind === "Accepted" && e.control === "?TYPE" ? e.text : null },
    ];
    for (const k of cases) {
      let chosen = null, focus = "";
      publish(oneWindow(k.make(chosen, focus)));
      await section().locator("[data-use]").first().waitFor();
      const before = events().length;
      const timers = [];
      onAction = (body) => {
        const e = body.event;
        if (!e) return;
        const choice = k.answer(e);
        if (choice) {
          chosen = choice;
          focus = k.right;
        } else if (e.kind === "Selected") {
          focus = e.control;
        }
        const answer = k.make(chosen, focus);
        timers.push(setTimeout(() => publish({ ...oneWindow(answer), taken: body.sent }), 150));
      };
      await k.choose();
      await page.keyboard.press("Tab");
      await page.keyboard.type("5100", { delay: 30 });
      await page.keyboard.press("Tab");
      const typed = await until(() => events().slice(before).find((e) => e.kind === "Accepted" && e.text === "5100"),
        `${k.what}: what was typed sent`, 4000).catch(() => null);
      const sent = events().slice(before);
      onAction = null;
      timers.forEach(clearTimeout);
      check(typed && typed.control === k.right, `${k.what}: the typing went to ${typed?.control}: ${JSON.stringify(sent)}`);
      check(!sent.some((e) => e.control === k.wrong), `${k.what}: the field about to go was sent ${JSON.stringify(sent)}`);
      check(await win(k.right).inputValue() === "5100", `${k.what}: ${k.right} holds "${await win(k.right).inputValue()}"`);
    }
  }],
  ["a refusal is told in the window it was for, naming the field and what was not taken", async () => {
    const snap = snapshot("Address", [{ type: "Prompt", text: "State:", linkedTo: 2 }, { use: "?STATE" }, { use: "?CITY" }],
      { focus: "?CITY" });
    publish(oneWindow(snap, { refusal: { state: number + 1, window: 1, control: "?STATE", text: "NV",
      why: "control ?STATE is hidden, disabled or on a tab not shown" } }));
    const note = section().locator('[data-use="refusal:window"]');
    await note.waitFor();
    const text = await note.textContent();
    check(/"NV" for State was not taken/.test(text) && /hidden/.test(text), `the note says "${text}"`);
    check(await page.locator("#refusal").isHidden(), "the refusal is told away from the window too");
    // It stays through the window drawn anew.
    publish(oneWindow(snap));
    await until(async () => Number(await page.locator("#desk").getAttribute("data-state")) === number, "the state drawn");
    check(await note.count() === 1, "the note went with a redraw");
  }],
  ["a button without text has a caption and a title, never its use name", async () => {
    publish(oneWindow(snapshot("Files", [
      { type: "Prompt", text: "Program", linkedTo: 2 }, { use: "?PROGRAM" },
      { type: "Button", use: "?LookupFile" },
      { type: "Prompt", text: "Data", linkedTo: 5 }, { use: "?DATA" },
      { type: "Button", use: "?LookupFile:2" },
      { type: "Prompt", text: "Date", linkedTo: 8 }, { use: "?PERIODENDDATE" },
      { type: "Button", use: "?PERIODENDDATE:Calendar", linkedTo: 8 },
      { type: "Button", use: "?ADD:2" },
    ])));
    await win("?ADD:2").waitFor();
    for (const use of ["?LookupFile", "?LookupFile:2", "?PERIODENDDATE:Calendar", "?ADD:2"]) {
      const b = win(use);
      const text = (await b.textContent()).trim(), title = (await b.getAttribute("title")) || "";
      check(text !== "" && !/[?:]|^[A-Z]+$|Lookup|PERIODENDDATE/.test(text), `${use} shows "${text}"`);
      check(title !== "" && !/[?:]/.test(title), `${use} has the title "${title}"`);
    }
  }],
  ["documents a question asks about open while it waits", async () => {
    const snap = snapshot("Checks", [{ use: "?Run" }]);
    publish(oneWindow(snap, { downloads: [{ id: "d1", name: "States.pdf" }],
      question: { id: 9, kind: "Message", title: "Print", text: "Did all checks print properly?", choices: ["&Yes", "&No"],
        defaultChoice: 1, icon: "Question" } }));
    const dialog = page.locator("dialog.question[open]");
    await dialog.waitFor();
    const link = dialog.locator('a[data-use="download"]');
    const [download] = await Promise.all([page.waitForEvent("download", { timeout: 3000 }), link.click({ timeout: 3000 })]);
    check(download.suggestedFilename() === "States.pdf", `took ${download.suggestedFilename()}`);
    check(await dialog.count() === 1, "the question went when the document was opened");
    await dialog.locator('[data-use="button:Yes"]').click();
    check((await answered(9)).choice === 1, "the question's answer");
  }],
  ["a window laid out as a grid is drawn as one, and Tab moves along its row", async () => {
    const days = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"];
    const controls = [{ type: "Group", use: "?HoursGroup", text: "Weekly Hours and Rates" }];
    const add = (c) => { controls.push({ parent: 1, ...c }); return controls.length; };
    add({ type: "Prompt", use: "?RatesHeading", text: "Rates" });
    for (const [label, use] of [["Regular", "?QREGRATE"], ["Overtime", "?QOVTRATE"], ["Premium", "?QPREMIUMRATE"]]) {
      const p = add({ type: "Prompt", text: label });
      controls[p - 1].linkedTo = add({ use });
    }
    days.forEach((d, i) => {
      add({ type: "Text", use: `?DAY${i + 1}NAME`, shown: d, editable: false });
      add({ type: "Text", use: `?DAY${i + 1}DATE`, shown: `12/${14 + i}`, editable: false });
      for (const row of ["REG", "OVT", "PREMIUM"]) add({ use: `?Q${row}HOURS${i + 1}` });
    });
    add({ type: "Prompt", use: "?TotalHeading", text: "Total" });
    for (const t of ["TOTALREG", "TOTALOVT", "TOTALPREM"]) add({ type: "Text", use: `?LOC:${t}`, shown: "0.00", editable: false });
    controls.push({ type: "Button", use: "?OK", text: "&OK" });
    publish(oneWindow(snapshot("UpdatePRTempQ", controls, { focus: "?QREGHOURS1" })));
    await win("?QREGHOURS7").waitFor();
    const at = async (use) => win(use).boundingBox();
    const heads = [], regs = [];
    for (let i = 1; i <= 7; i++) { heads.push(await at(`?DAY${i}NAME`)); regs.push(await at(`?QREGHOURS${i}`)); }
    for (let i = 1; i < 7; i++) {
      check(Math.abs(heads[i].y - heads[0].y) < 2 && heads[i].x > heads[i - 1].x, `the days are not in a row: ${JSON.stringify(heads)}`);
      check(Math.abs(regs[i].y - regs[0].y) < 2 && regs[i].x > regs[i - 1].x, "the regular hours are not in a row");
      check(Math.abs(regs[i].x - heads[i].x) < heads[i].width, `day ${i + 1}'s hours are not under its name`);
    }
    const ovt = await at("?QOVTHOURS1");
    check(ovt.y > regs[0].y + 2 && Math.abs(ovt.x - regs[0].x) < 2, "overtime is not the row under regular");
    const rowOf = (use) => win(use).evaluate((el) => el.closest("tr")?.textContent || "");
    check((await rowOf("?QOVTHOURS3")).includes("Overtime"), "the overtime row has no prompt");
    const box = await section().boundingBox();
    check(box.height < 600, `the window is ${box.height} px high`);
    await win("?QREGHOURS1").focus();
    for (let i = 0; i < 5; i++) {
      await page.keyboard.type("8", { delay: 30 });
      await page.keyboard.press("Tab");
    }
    const focused = await page.evaluate(() => document.activeElement?.dataset?.use);
    check(focused === "?QREGHOURS6", `five days typed land on ${focused}`);
    check(await win("?QREGHOURS5").inputValue() === "8" && await win("?QOVTHOURS1").inputValue() === "",
      "the hours landed off the regular row");
  }],
];

publish({});
await page.goto(address);
await page.locator("#desk").waitFor({ state: "visible" });
for (const [name, run] of cases) {
  if (process.env.TESPR_ONLY && !name.includes(process.env.TESPR_ONLY)) continue;
  try {
    await run();
    console.log(`ok   ${name}`);
  } catch (e) {
    failures.push(`${name}: ${e.stack || e}`);
    await page.screenshot({ path: path.join(artifacts, `dialogs-failure-${name.replace(/\W+/g, "-")}.png`) }).catch(() => {});
  }
}
await browser.close();
if (stream) stream.end();
server.closeAllConnections?.();
server.close();
for (const f of failures) console.log(`FAIL ${f}`);
process.exit(failures.length ? 1 : 0);
