// The windows, drawn from their snapshots. Windows carry no positions, so a window is laid out by its
// control tree: a prompt with its field and lookup buttons on one line, groups and options as fieldsets,
// sheets with their tabs as buttons, lists as tables. Every control's element carries its use name
// (data-use) and its number (data-n); only the window on top takes input. A masked field is a password
// input: the server sends it asterisks only, and the page never writes what the clerk typed into the DOM.

import { act, post } from "./api.js";

const windows = new Map();      // id -> snapshot, as last applied
let order = [];                 // ids, the top last
let seen = 0;                   // the state the drawn windows come from
let root = null;
let restoring = false;          // focus moved by the page, not the clerk
// The control the clerk moved the focus to, until a state shows the window took it: states published before
// then still name the focus as it was, and must not pull the clerk back.
let movedTo = null;

export function stateNumber() { return seen; }
export function windowCount() { return order.length; }

// "&Save" -> "Save", "A && B" -> "A & B".
export function plain(text) { return (text || "").replace(/&(&?)/g, "$1"); }

const fieldTypes = new Set(["Entry", "Spin", "Text", "Check", "Option", "List", "DropList", "Combo"]);
const typedIn = new Set(["Entry", "Spin", "Text", "Combo"]);
const standardKeys = new Set(["Tab", "ShiftTab", "Enter", "Esc", "Up", "Down", "Left", "Right", "PageUp", "PageDown",
  "Home", "End", "Delete", "MouseLeft", "MouseLeft2"]);
const browserKeys = { ArrowUp: "Up", ArrowDown: "Down", PageUp: "PageUp", PageDown: "PageDown", Home: "Home",
  End: "End", Delete: "Delete", Insert: "Insert", F1: "F1", F2: "F2", F7: "F7", F10: "F10" };

export function mount(element) {
  root = element;
  root.addEventListener("click", onClick);
  root.addEventListener("dblclick", onDoubleClick);
  root.addEventListener("change", onChange);
  root.addEventListener("keydown", onKey);
  root.addEventListener("focusin", onFocus);
  root.addEventListener("focusout", onLeave);
  root.addEventListener("wheel", onWheel, { passive: false });
  let fitting = false;
  window.addEventListener("resize", () => {
    if (fitting) return;
    fitting = true;
    requestAnimationFrame(() => {
      fitting = false;
      fitLists();
    });
  });
  root.addEventListener("pointerdown", onBarDown);
  root.addEventListener("pointerdown", onBringForward);
  document.addEventListener("keydown", onStrayKey);
  document.addEventListener("keydown", onHeldKey, { capture: true });
  root.addEventListener("contextmenu", onContextMenu);
}

// After a question goes the focus is on the page's body: it goes back to the window on top, so that its keys
// (Esc, Tab) reach it.
export function refocus() {
  const el = document.activeElement;
  if (el && el !== document.body && el.isConnected) return;
  if (document.querySelector("dialog[open]")) return;
  restore({});
}

export function clear() {
  windows.clear();
  order = [];
  seen = 0;
  if (root) root.replaceChildren();
}

// A "state" message replaces every window; a "change" message adds new windows whole and applies diffs.
export function apply(message) {
  const kept = remember();
  const redraw = new Set();
  const patches = new Map();
  // Controls replaced or moved under the focus are not the clerk leaving them: the browser takes a field
  // it removes as changed, which must not send what the clerk has typed so far.
  restoring = true;
  try {
    if (message.kind === "state") {
      windows.clear();
      root.replaceChildren();
    }
  } finally {
    restoring = false;
  }
  for (const w of message.windows) {
    if (w.snapshot) {
      windows.set(w.id, w.snapshot);
      redraw.add(w.id);
    } else if (w.diff && windows.has(w.id)) {
      if (applyDiff(windows.get(w.id), w.diff)) redraw.add(w.id);
      else patches.set(w.id, w.diff);
    }
  }
  order = message.order;
  for (const id of [...windows.keys()]) if (!order.includes(id)) windows.delete(id);
  seen = message.number;
  const named = movedTo && message.windows.find((w) => w.id === movedTo.window && "focus" in (w.snapshot || w.diff || {}));
  const focusNow = named ? (named.snapshot || named.diff).focus : undefined;
  if (movedTo && (movedTo.window !== topId() || (message.refusal && message.refusal.state === message.number)))
    movedTo = null;
  else if (movedTo && movedTo.target) {
    // On a button: kept there once the window has taken the field before it, until the window moves its focus.
    if (focusNow === movedTo.use) movedTo.confirmed = true;
    else if (focusNow !== undefined && movedTo.confirmed) movedTo = null;
  } else if (movedTo && focusNow === movedTo.use) movedTo = null;
  restoring = true;
  try {
    draw(redraw, patches);
  } finally {
    restoring = false;
  }
  restore(kept);
  fitLists();
  // After a reload the page's count starts again from what the session has taken.
  if (message.taken > sentCount) sentCount = message.taken;
  if (held && message.taken >= held.after) release(Boolean(message.question));
}

// Applies a diff to the snapshot; true when the control tree changed, so the window is drawn anew.
function applyDiff(snap, diff) {
  for (const key of ["caption", "at", "helpFile", "helpTopic", "font", "focus", "alerts"])
    if (key in diff) snap[key] = diff[key];
  let structural = diff.added.length > 0 || diff.removed.length > 0;
  for (const c of diff.changed) {
    const old = snap.controls[c.number - 1];
    if (!old || old.type !== c.type || old.parent !== c.parent || old.linkedTo !== c.linkedTo ||
        old.children.join() !== c.children.join() || !isLeaf(c))
      structural = true;
    snap.controls[c.number - 1] = c;
  }
  // controls[n - 1] stays control n: a removed control leaves a gap.
  for (const n of diff.removed) delete snap.controls[n - 1];
  for (const c of diff.added) snap.controls[c.number - 1] = c;
  return structural;
}

function isLeaf(c) { return !["Sheet", "Tab", "Group", "Option", "Radio"].includes(c.type); }

function topId() { return order[order.length - 1]; }

function draw(redraw, patches) {
  const present = new Map();
  for (const section of root.querySelectorAll(":scope > section.window"))
    present.set(Number(section.dataset.window), section);
  for (const [id, section] of present) if (!windows.has(id)) section.remove();
  for (const id of order) {
    const snap = windows.get(id);
    let section = present.get(id);
    if (!section || redraw.has(id)) {
      const fresh = drawWindow(id, snap);
      if (section) section.replaceWith(fresh);
      section = fresh;
      tidy(section);
    } else if (patches.has(id)) {
      section.querySelector(".caption").textContent = plain(snap.caption);
      for (const c of patches.get(id).changed) {
        const old = section.querySelector(`[data-n="${c.number}"]`);
        if (!old) continue;
        const fresh = control(snap, id, c);
        // The field the clerk is typing into stays when it would be drawn the same (a drop list keeps its
        // type-ahead, a text field its caret).
        if (old === document.activeElement && (old.tagName === "SELECT" || old.tagName === "TEXTAREA" ||
            (old.tagName === "INPUT" && old.type === "text")) && old.outerHTML === fresh.outerHTML)
          continue;
        keepSecret(old, fresh, c);
        old.replaceWith(fresh);
      }
      tidy(section);
    }
    const top = id === topId();
    section.classList.toggle("beneath", !top);
    // A window behind takes no keys; a click on it brings it forward (onBringForward).
    section.querySelector(":scope > .body").inert = !top;
    section.removeAttribute("inert");
    if (!section.isConnected) root.append(section);
  }
  // The windows keep their places side by side, in the order they were opened; moving one that holds the
  // focus would take the focus from the field the clerk is typing in.
  const sections = [...root.querySelectorAll(":scope > section.window")];
  const sorted = [...sections].sort((a, b) => Number(a.dataset.window) - Number(b.dataset.window));
  if (sorted.some((s, i) => s !== sections[i])) for (const s of sorted) root.append(s);
  drawNote();
}

// ---- What the window refused, told in the window ----

let note = null;                // { window, text, timer }

// A refused event of the clerk is told under the caption of the window it was for, naming the field and what
// was not taken; false when that window is not drawn (the page tells it elsewhere then).
export function showNote(r) {
  const snap = windows.get(r.window);
  if (!snap) return false;
  const c = snap.controls.find((k) => k && k.use === r.control);
  const name = c ? labelOf(snap, c) : "";
  const what = r.text != null ? `"${r.text}"${name ? ` for ${name}` : ""} was not taken`
    : c && c.type === "Button" ? `${name || "The button"} was not pressed` : `Not taken${name ? ` in ${name}` : ""}`;
  clearTimeout(note?.timer);
  note = { window: r.window, text: `${what}: ${r.why}`, timer: setTimeout(() => { note = null; drawNote(); }, 8000) };
  drawNote();
  return true;
}

function drawNote() {
  for (const p of root.querySelectorAll("p.refusal-note")) p.remove();
  const section = note && root.querySelector(`section.window[data-window="${note.window}"]`);
  if (!section) return;
  const p = document.createElement("p");
  p.className = "refusal-note";
  p.setAttribute("role", "status");
  p.dataset.use = "refusal:window";
  p.textContent = note.text;
  section.querySelector(".caption").after(p);
}

// What the clerk calls a control: its prompt, else its own text.
function labelOf(snap, c) {
  const prompt = snap.controls.find((k) => k && k.type === "Prompt" && k.linkedTo === c.number);
  return plain((prompt || c).text || "").replace(/:\s*$/, "").trim();
}

// What the clerk is in the middle of: the focused control and text typed (or a drop list's choice) not yet
// sent, and the cell being edited in place on the window on top.
function remember() {
  const el = document.activeElement;
  const cell = root.querySelector(`section.window[data-window="${topId()}"] input.cell`);
  const editing = cell ? cellKey(cell) : null;
  if (!el || !root.contains(el) || !el.dataset.use) return { editing };
  const section = el.closest("section.window");
  return { window: section && Number(section.dataset.window), use: el.dataset.use, dirty: isDirty(el) ? el.value : null,
    start: el.selectionStart, end: el.selectionEnd, focus: windows.get(Number(section?.dataset.window))?.focus,
    keyed: el.keyed, editing };
}

function cellKey(cell) {
  const tr = cell.closest("tr[data-row]");
  return `${cell.dataset.use}:${tr?.dataset.row}:${cell.closest("td")?.cellIndex}`;
}

function restore(kept) {
  const id = topId();
  if (id === undefined) return;
  const snap = windows.get(id);
  const section = root.querySelector(`section.window[data-window="${id}"]`);
  let target = null;
  // A row just started in place (Add, or a cell edited anew) takes what the clerk types next.
  const cell = section && section.querySelector("input.cell");
  if (cell && cellKey(cell) !== kept.editing) target = cell;
  // The field the clerk is typing in keeps the focus until the clerk leaves it.
  if (!target && kept.dirty != null && kept.window === id) target = byUse(section, kept.use);
  // The window moved its focus (Enter, a refusal keeping the field): follow it unless the clerk typed on
  // or moved on since.
  if (!target && movedTo && movedTo.window === id) target = byUse(section, movedTo.target || movedTo.use);
  if (!target && kept.use !== undefined && kept.window === id && (kept.dirty !== null || kept.focus === snap.focus))
    target = byUse(section, kept.use);
  if (!target && snap.focus) target = byUse(section, snap.focus);
  // A window whose focus is on nothing the clerk can reach starts on the first control that takes it, so
  // that keys (Esc, Tab) reach the window.
  if (!target && section && !section.contains(document.activeElement)) target = firstFocusable(section);
  if (!target) return;
  if (target === document.activeElement && kept.dirty == null) return;
  restoring = true;
  try {
    target.focus();
    if (target === cell) cell.select();
    if (kept.use === target.dataset.use && kept.dirty != null && "value" in target) {
      target.value = kept.dirty;
      target.keyed = kept.keyed;
      if (kept.start != null && target.setSelectionRange) target.setSelectionRange(kept.start, kept.end);
    }
  } finally {
    restoring = false;
  }
}

const focusable = "input:not([type=hidden]), select, textarea, button:not([data-tab]), table[tabindex]";

// What takes the focus for a control: the control's element, or for an option its chosen radio. A prompt, a
// group or a sheet takes none.
function byUse(section, use) {
  if (!section || !use) return null;
  for (const el of section.querySelectorAll("[data-use]")) {
    if (el.dataset.use !== use) continue;
    const target = el.matches("fieldset.option") ? el.querySelector("input:checked:not(:disabled)") ||
      el.querySelector("input:not(:disabled)") : el;
    if (target && canFocus(target)) return target;
  }
  return null;
}

function canFocus(el) {
  return el.matches(focusable) && !el.disabled && !el.closest("[hidden], fieldset:disabled") && el.tabIndex >= 0 &&
    el.getClientRects().length > 0;
}

function firstFocusable(section) {
  for (const el of section.querySelectorAll(focusable)) {
    if (!canFocus(el)) continue;
    // An option is entered at its chosen radio.
    if (el.type === "radio" && !el.checked && el.closest("fieldset.option")?.querySelector("input:checked:not(:disabled)"))
      continue;
    return el;
  }
  return null;
}

function isDirty(el) {
  return (el.tagName === "INPUT" && (el.type === "text" || el.type === "password") || el.tagName === "TEXTAREA" ||
    el.tagName === "SELECT") && el.value !== shownOf(el);
}

// What the field last showed or sent. A password input keeps it off the DOM: the server never sends the value,
// so it is what the clerk sent, held by the element alone.
function shownOf(el) { return el.type === "password" ? (el.sent ?? "") : el.dataset.shown; }

function setShown(el, value) {
  if (el.type === "password") el.sent = value;
  else el.dataset.shown = value;
}

// A masked field redrawn after the clerk sent it keeps what was typed while the server holds as many
// characters; otherwise it starts empty.
function keepSecret(old, fresh, c) {
  if (!c.masked || old.type !== "password" || fresh.type !== "password" || old.sent === undefined) return;
  if ([...old.sent].length !== [...c.shown].length) return;
  fresh.value = old.sent;
  fresh.sent = old.sent;
}

// ---- Drawing ----

function drawWindow(id, snap) {
  const section = document.createElement("section");
  section.className = "window";
  section.dataset.window = id;
  section.dataset.procedure = snap.procedure;
  const caption = document.createElement("h2");
  caption.className = "caption";
  caption.textContent = plain(snap.caption);
  const body = document.createElement("div");
  body.className = "body";
  body.append(...children(snap, id, snap.controls.filter((c) => c && c.parent === 0).map((c) => c.number)));
  section.append(caption, body);
  return section;
}

function ctl(snap, n) { return snap.controls[n - 1]; }

// The children of one container, in the order they were built, as lines: a prompt with its field (and the
// boxes after it that have no prompt of their own, as City, State and Zip under one prompt) and the fields'
// lookup buttons, a field alone, a row of buttons, or a container. Groups sit side by side where there is room.
function children(snap, id, numbers) {
  const here = new Set(numbers);
  const lookups = new Map();
  const promptOf = new Map();       // field -> the prompt naming it, wherever the prompt was built
  for (const n of numbers) {
    const c = ctl(snap, n);
    if (c && c.type === "Button" && c.linkedTo && here.has(c.linkedTo)) {
      if (!lookups.has(c.linkedTo)) lookups.set(c.linkedTo, []);
      lookups.get(c.linkedTo).push(c);
    }
    if (c && c.type === "Prompt" && c.linkedTo && here.has(c.linkedTo) && fieldTypes.has(ctl(snap, c.linkedTo)?.type) &&
        !promptOf.has(c.linkedTo))
      promptOf.set(c.linkedTo, c);
  }
  const named = new Set([...promptOf.values()].map((p) => p.number));
  const taken = new Set();
  const out = [];
  let buttons = null;
  let prompted = null;              // the last line a prompt began, while boxes without a prompt may join it
  const line = (...nodes) => {
    const div = document.createElement("div");
    div.className = "line";
    div.append(...nodes);
    out.push(div);
    buttons = null;
    prompted = null;
    return div;
  };
  const withLookups = (f) => [control(snap, id, f), ...(lookups.get(f.number) || []).map((b) => {
    taken.add(b.number);
    return control(snap, id, b);
  })];
  const boxes = new Set(["Entry", "Spin", "Combo", "DropList"]);
  const grid = findGrid(snap, numbers);
  if (grid) for (const n of grid.members) taken.add(n);
  for (const n of numbers) {
    if (grid && n === grid.at) {
      out.push(drawGrid(snap, id, grid));
      buttons = null;
      prompted = null;
    }
    if (taken.has(n)) continue;
    const c = ctl(snap, n);
    if (!c || c.type === "Radio" || c.type === "Tab") continue;
    const p = c.type === "Prompt" ? (named.has(n) ? c : null) : promptOf.get(n);
    if (p) {
      const f = ctl(snap, p.linkedTo);
      taken.add(p.number);
      taken.add(f.number);
      prompted = null;
      const l = line(control(snap, id, p), ...withLookups(f));
      if (f.type !== "Option" && f.type !== "List" && f.type !== "Check") prompted = l;
    } else if (c.type === "Prompt") {
      line(control(snap, id, c));
    } else if (prompted && boxes.has(c.type)) {
      prompted.append(...withLookups(c));
    } else if (fieldTypes.has(c.type) && c.type !== "Option") {
      line(...withLookups(c));
    } else if (c.type === "Button" && !(c.linkedTo && lookups.has(c.linkedTo))) {
      if (!buttons) {
        buttons = document.createElement("div");
        buttons.className = "buttons";
        out.push(buttons);
      }
      buttons.append(control(snap, id, c));
      prompted = null;
    } else {
      out.push(control(snap, id, c));
      buttons = null;
      prompted = null;
    }
  }
  return out;
}

// A grid laid out in the window's controls: families of controls numbered 1..N alike (?DAY3NAME, ?QREGHOURS3),
// at least five, of which one family or more is typed in. The families not typed in head the columns; each
// family typed in is a row, labelled by the prompted fields just before the grid (a rate beside "Regular") and
// ended by the display fields after a prompt just after it (the row's total). Tab goes along a row.
const gridCells = new Set(["Entry", "Spin", "Combo", "DropList", "Check"]);

function findGrid(snap, numbers) {
  const families = new Map();       // "?DAY#NAME" -> [control number of 1, of 2, ...]
  for (const n of numbers) {
    const c = ctl(snap, n);
    const m = c && /^(\?[A-Za-z_]+?)(\d+)([A-Za-z_]*)$/.exec(c.use || "");
    if (!m) continue;
    const key = `${m[1]}#${m[3]}`;
    if (!families.has(key)) families.set(key, []);
    families.get(key)[Number(m[2]) - 1] = n;
  }
  const bySize = new Map();
  for (const [key, ns] of families) {
    if (ns.length < 5 || ns.some((n) => n === undefined)) continue;
    if (!bySize.has(ns.length)) bySize.set(ns.length, []);
    bySize.get(ns.length).push({ key, ns });
  }
  for (const [size, fams] of bySize) {
    const typed = fams.filter((f) => f.ns.every((n) => gridCells.has(ctl(snap, n).type)));
    if (fams.length < 2 || typed.length === 0) continue;
    const heads = fams.filter((f) => !typed.includes(f));
    const members = new Set(fams.flatMap((f) => f.ns));
    const first = numbers.findIndex((n) => members.has(n));
    let last = -1;
    numbers.forEach((n, i) => { if (members.has(n)) last = i; });
    // Before the grid: [a heading prompt] then a prompt with its field per row.
    const labels = [];
    let i = first - 1;
    while (labels.length < typed.length && i >= 1) {
      const p = ctl(snap, numbers[i - 1]), f = ctl(snap, numbers[i]);
      if (!p || !f || p.type !== "Prompt" || p.linkedTo !== f.number) break;
      labels.unshift([p.number, f.number]);
      i -= 2;
    }
    const corner = labels.length && i >= 0 && ctl(snap, numbers[i])?.type === "Prompt" && !ctl(snap, numbers[i]).linkedTo
      ? numbers[i] : 0;
    // After the grid: a prompt heading one display field per row.
    // (boxes drawn over the grid, such as the weekend's shading, hold nothing and are passed over)
    const after = numbers.slice(last + 1).filter((n) => !(ctl(snap, n)?.type === "Group" && !ctl(snap, n).children.length));
    const totalHead = after.length > typed.length && ctl(snap, after[0])?.type === "Prompt" ? after[0] : 0;
    const totals = totalHead && after.slice(1, 1 + typed.length).every((n) => !gridCells.has(ctl(snap, n)?.type))
      ? after.slice(1, 1 + typed.length) : [];
    const rowLabels = labels.length === typed.length ? labels : [];
    for (const [p, f] of rowLabels) members.add(p).add(f);
    if (rowLabels.length && corner) members.add(corner);
    if (totals.length) { members.add(totalHead); totals.forEach((n) => members.add(n)); }
    return { at: numbers[first], size, heads, rows: typed, labels: rowLabels, corner: rowLabels.length ? corner : 0,
      totalHead: totals.length ? totalHead : 0, totals, members };
  }
  return null;
}

function drawGrid(snap, id, g) {
  const table = document.createElement("table");
  table.className = "grid";
  const cell = (tr, tag, ...nodes) => {
    const td = document.createElement(tag);
    td.append(...nodes);
    tr.append(td);
    return td;
  };
  const draw = (n) => control(snap, id, ctl(snap, n));
  const lead = g.labels.length ? 2 : 0;
  const head = table.createTHead();
  g.heads.forEach((f, r) => {
    const tr = head.insertRow();
    if (lead) {
      cell(tr, "th");
      cell(tr, "th", ...(r === 0 && g.corner ? [draw(g.corner)] : []));
    }
    for (const n of f.ns) cell(tr, "th", draw(n));
    if (g.totalHead) cell(tr, "th", ...(r === 0 ? [draw(g.totalHead)] : []));
  });
  const body = table.createTBody();
  g.rows.forEach((f, r) => {
    const tr = body.insertRow();
    if (lead) {
      cell(tr, "th", draw(g.labels[r][0]));
      cell(tr, "td", draw(g.labels[r][1]));
    }
    for (const n of f.ns) cell(tr, "td", draw(n));
    if (g.totals.length) cell(tr, "td", draw(g.totals[r]));
  });
  return table;
}

// What a container shows follows what it holds: a line, a row of buttons or a group whose controls are
// all hidden is hidden with them, and shown again when one of them is. Innermost first.
function tidy(section) {
  const held = [...section.querySelectorAll(".line, .buttons, fieldset.group")].reverse();
  for (const box of held) {
    const own = box.dataset.hide === "1";
    const shown = [...box.children].some((el) => el.tagName !== "LEGEND" && !el.hidden);
    box.hidden = own || !shown;
  }
}

function elementId(id, n) { return `w${id}-c${n}`; }

// The window's colours are 0xBBGGRR (-1 = the page's own); the page's #RRGGBB.
function pageColour(n) {
  const hex = (v) => v.toString(16).padStart(2, "0");
  return `#${hex(n & 255)}${hex((n >> 8) & 255)}${hex((n >> 16) & 255)}`;
}

function flags(el, c) {
  el.dataset.n = c.number;
  if (c.hidden) {
    el.hidden = true;
    el.dataset.hide = "1";
  }
  if (c.required) el.classList.add("required");
  if (c.tip) el.title = c.tip;
  if (c.colours && c.colours.text >= 0) el.style.color = pageColour(c.colours.text);
}

function useOf(el, c, fallback) {
  if (c.use) el.dataset.use = c.use;
  else if (fallback) el.dataset.use = fallback;
}

function control(snap, id, c) {
  switch (c.type) {
  case "Prompt": {
    const label = document.createElement("label");
    label.textContent = plain(c.text);
    if (c.linkedTo) label.htmlFor = elementId(id, c.linkedTo);
    useOf(label, c);
    flags(label, c);
    if (c.disabled) label.classList.add("disabled");
    return label;
  }
  case "Entry": case "Spin": case "Text": case "Combo": {
    if (c.masked) return password(id, c);
    const el = document.createElement(c.type === "Text" && c.textRows > 1 ? "textarea" : "input");
    if (el.tagName === "INPUT") el.type = "text";
    else el.rows = c.textRows;
    el.value = shownText(c);
    el.dataset.shown = el.value;
    el.id = elementId(id, c.number);
    el.autocomplete = "off";
    el.spellcheck = false;
    el.disabled = c.disabled;
    el.readOnly = c.readOnly || !c.editable;
    // The field's width: the server refuses more, so the page takes no more than it holds.
    if (c.maxLength > 0) el.maxLength = c.maxLength;
    if (c.textCase === "Upper") el.classList.add("upper");
    if ((c.type === "Combo" || c.type === "Entry") && c.choices && c.choices.length) {
      const list = document.createElement("datalist");
      list.id = `${el.id}-choices`;
      for (const choice of c.choices) list.append(new Option(choice));
      el.setAttribute("list", list.id);
      const wrap = document.createElement("span");
      wrap.append(el, list);
      useOf(el, c);
      flags(wrap, c);
      return wrap;
    }
    useOf(el, c);
    flags(el, c);
    return el;
  }
  case "Check": {
    const label = document.createElement("label");
    label.className = "check";
    const box = document.createElement("input");
    box.type = "checkbox";
    box.id = elementId(id, c.number);
    box.checked = c.on;
    box.disabled = c.disabled || c.readOnly || !c.editable;
    useOf(box, c);
    label.append(box, plain(c.text));
    flags(label, c);
    return label;
  }
  case "DropList": {
    const select = document.createElement("select");
    select.id = elementId(id, c.number);
    const shown = c.shown.trim();
    if (!c.choices.some((v) => v.trim() === shown)) select.append(new Option("", "", true, true));
    for (const v of c.choices) select.append(new Option(v, v, false, v.trim() === shown));
    select.dataset.shown = select.value;
    select.disabled = c.disabled || c.readOnly || !c.editable;
    useOf(select, c);
    flags(select, c);
    return select;
  }
  case "Option": {
    const set = document.createElement("fieldset");
    set.className = "option";
    const legend = document.createElement("legend");
    legend.textContent = plain(c.text);
    set.append(legend);
    for (const n of c.children) {
      const r = ctl(snap, n);
      if (!r || r.type !== "Radio") continue;
      const label = document.createElement("label");
      const radio = document.createElement("input");
      radio.type = "radio";
      radio.name = elementId(id, c.number);
      radio.value = r.onValue || plain(r.text);
      radio.checked = r.on;
      radio.disabled = r.disabled || c.readOnly || !c.editable;
      useOf(radio, r, `radio:${plain(r.text)}`);
      label.append(radio, plain(r.text));
      flags(label, r);
      set.append(label);
    }
    set.disabled = c.disabled;
    useOf(set, c);
    flags(set, c);
    return set;
  }
  case "List": return list(id, c);
  case "Sheet": {
    const sheet = document.createElement("div");
    sheet.className = "sheet";
    const tabs = document.createElement("div");
    tabs.className = "tabs";
    tabs.setAttribute("role", "tablist");
    // A wizard goes page by page: Back and Next choose the page, not the clerk.
    tabs.hidden = c.wizard;
    if (c.wizard) sheet.classList.add("wizard");
    sheet.append(tabs);
    let i = 0;
    for (const n of c.children) {
      const t = ctl(snap, n);
      if (!t || t.type !== "Tab") continue;
      i += 1;
      const button = document.createElement("button");
      button.type = "button";
      button.setAttribute("role", "tab");
      button.textContent = plain(t.text);
      button.dataset.tab = i;
      button.setAttribute("aria-selected", String(i === c.selected));
      button.disabled = t.disabled;
      button.hidden = t.hidden;
      if (t.weight >= 600) button.classList.add("bold");
      if (t.tip) button.title = t.tip;
      useOf(button, t, `tab:${plain(t.text)}`);
      tabs.append(button);
      const panel = document.createElement("div");
      panel.className = "tab-panel";
      panel.setAttribute("role", "tabpanel");
      panel.hidden = i !== c.selected;
      panel.append(...children(snap, id, t.children));
      sheet.append(panel);
    }
    useOf(sheet, c);
    flags(sheet, c);
    return sheet;
  }
  case "Group": {
    const set = document.createElement("fieldset");
    set.className = "group";
    if (c.text) {
      const legend = document.createElement("legend");
      legend.textContent = plain(c.text);
      set.append(legend);
    }
    set.append(...children(snap, id, c.children));
    set.disabled = c.disabled;
    useOf(set, c);
    flags(set, c);
    return set;
  }
  case "Button": {
    const b = document.createElement("button");
    b.type = "button";
    const own = plain(c.text);
    const made = own ? null : buttonCaption(c);
    b.textContent = own || made.text;
    if (made) b.title = made.title;
    if (c.linkedTo || (made && made.text !== made.title)) b.classList.add("lookup");
    b.disabled = c.disabled;
    useOf(b, c);
    flags(b, c);
    return b;
  }
  case "Progress": {
    const p = document.createElement("progress");
    p.max = 100;
    p.value = c.progressValue;
    useOf(p, c);
    flags(p, c);
    return p;
  }
  default: {     // an image: its file stays on the server
    const span = document.createElement("span");
    span.className = "image";
    useOf(span, c);
    flags(span, c);
    return span;
  }
  }
}

// A field shows its value without the blanks that pad it to its width (nor those a number is right-aligned
// with), so that a click after the text puts the caret where typing goes on.
function shownText(c) {
  const text = c.shown.replace(/\s+$/, "");
  return /^@[nNeEdDtT]/.test(c.picture || "") ? text.replace(/^\s+/, "") : text;
}

// A button without text: a look-up's "…", a calendar's, or its use name in words, each with a title.
function buttonCaption(c) {
  const words = c.use.replace(/^\?/, "").replace(/:\d+$/, "").split(/[:_]/).pop()
    .replace(/([a-z])([A-Z])/g, "$1 $2").trim();
  if (/calendar/i.test(c.use)) return { text: "\u{1F4C5}", title: "Calendar" };
  if (c.linkedTo || /lookup|look_up|select|browse|find|file|folder|path/i.test(c.use)) return { text: "…", title: "Look up" };
  const title = words === words.toUpperCase() ? words.charAt(0) + words.slice(1).toLowerCase() : words;
  return { text: title || "…", title: title || "Button" };
}

function password(id, c) {
  const el = document.createElement("input");
  el.type = "password";
  el.value = "";
  el.id = elementId(id, c.number);
  el.autocomplete = "off";
  el.disabled = c.disabled;
  el.readOnly = c.readOnly || !c.editable;
  useOf(el, c);
  flags(el, c);
  return el;
}

const iconGlyphs = { "~checkon.ico": "\u2611", "~checkoff.ico": "\u2610", "~attach.ico": "\u{1F4CE}" };

function list(id, c) {
  const wrap = document.createElement("div");
  wrap.className = "list";
  const table = document.createElement("table");
  table.id = elementId(id, c.number);
  table.tabIndex = c.disabled ? -1 : 0;
  const head = table.createTHead().insertRow();
  c.columns.forEach((col, i) => {
    const th = document.createElement("th");
    th.textContent = plain(col.header);
    th.dataset.col = i + 1;
    head.append(th);
  });
  const body = table.createTBody();
  c.rows.forEach((cells, r) => {
    const tr = body.insertRow();
    tr.dataset.row = r + 1;
    if (r + 1 === c.selected) tr.classList.add("selected");
    cells.forEach((cell, col) => {
      const td = tr.insertCell();
      if (c.editRow === r + 1 && c.editColumn === col + 1) {
        const input = document.createElement("input");
        input.type = "text";
        input.className = "cell";
        input.value = cell.text.trimEnd();
        input.dataset.shown = input.value;
        input.dataset.use = `${c.use}:cell`;
        td.append(input);
      } else {
        td.textContent = cell.text;
      }
      // A cell's picture by its name ("~checkon.ico"), drawn as a character the page has.
      if (cell.icon) {
        const pic = document.createElement("span");
        pic.className = "icon";
        pic.dataset.icon = cell.icon;
        pic.textContent = iconGlyphs[cell.icon.toLowerCase()] || "\u25A1";
        td.prepend(pic);
      }
      // A tree's line: indented by its level, with the box that opens or closes it.
      if (cell.level || cell.box) {
        td.style.paddingLeft = `${0.5 + 1.2 * (cell.level || 0)}em`;
        if (cell.box) {
          const box = document.createElement("span");
          box.className = "treebox";
          box.textContent = cell.box === 1 ? "+" : "\u2212";
          box.dataset.box = cell.box;
          td.prepend(box);
        }
      }
      if (cell.weight >= 600) td.classList.add("bold");
      // A cell's own colours (-1 = the list's); a highlighted row takes the selected ones.
      const own = cell.colours || {};
      const chosen = r + 1 === c.selected;
      const fore = chosen ? own.selectedText : own.text, back = chosen ? own.selectedBackground : own.background;
      if (fore >= 0) td.style.color = pageColour(fore);
      if (back >= 0) td.style.backgroundColor = pageColour(back);
    });
  });
  if (c.disabled) wrap.classList.add("disabled");
  // Rows dragged from a list with a drag id onto a list whose drop id names it: the drop names the row
  // under the mouse and whether Ctrl was held.
  if (c.dragId && !c.disabled)
    body.querySelectorAll("tr").forEach((tr) => {
      tr.draggable = true;
      tr.addEventListener("dragstart", (e) => e.dataTransfer.setData("text/x-tespr-drag", c.dragId));
    });
  if (c.dropId) {
    const takes = c.dropId.split(",");
    table.addEventListener("dragover", (e) => { if (e.dataTransfer.types.includes("text/x-tespr-drag")) e.preventDefault(); });
    table.addEventListener("drop", (e) => {
      const dragId = e.dataTransfer.getData("text/x-tespr-drag");
      if (!takes.includes(dragId)) return;
      e.preventDefault();
      const w = windowOf(table);
      const tr = e.target.closest("tr[data-row]");
      if (w) send(w, { kind: "Drop", control: c.use, dragId, row: tr ? Number(tr.dataset.row) : 0,
        modifiers: { shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey } });
    });
  }
  useOf(table, c);
  wrap.append(table);
  if (c.count !== undefined) placed(wrap, id, c);
  flags(wrap, c);
  return wrap;
}

// A list whose rows the server pages: a scroll bar over the whole list beside the page, and the selected
// row's place in it. The wheel and the bar ask the server for the page at a place; it never sends more.
const scrolledTo = new Map();       // "window:list" -> the first row asked for and not yet shown

function placed(wrap, id, c) {
  wrap.classList.add("paged");
  const key = `${id}:${c.use}`;
  if (scrolledTo.get(key) === c.first) scrolledTo.delete(key);
  const bar = document.createElement("div");
  bar.className = "scrollbar";
  bar.setAttribute("role", "scrollbar");
  bar.setAttribute("aria-valuemin", "1");
  bar.setAttribute("aria-valuemax", String(c.count));
  bar.setAttribute("aria-valuenow", String(c.first));
  const thumb = document.createElement("div");
  thumb.className = "thumb";
  const shown = Math.max(c.rows.length, 1);
  if (c.count > shown) {
    thumb.style.top = `${(100 * (c.first - 1)) / c.count}%`;
    thumb.style.height = `${Math.max((100 * shown) / c.count, 6)}%`;
  } else {
    bar.classList.add("whole");
  }
  bar.append(thumb);
  const place = document.createElement("div");
  place.className = "place";
  place.setAttribute("aria-live", "polite");
  place.textContent = c.count === 0 ? "No rows" : c.selected > 0 ? `Row ${c.first + c.selected - 1} of ${c.count}`
    : `Rows ${c.first} to ${c.first + c.rows.length - 1} of ${c.count}`;
  wrap.append(bar, place);
}

// The first row of the page the list would show at `first`, kept inside the whole list.
function scrollList(w, c, first) {
  const last = Math.max(1, c.count - c.rows.length + 1);
  const target = Math.min(Math.max(1, Math.round(first)), last);
  const key = `${w.id}:${c.use}`;
  if (target === (scrolledTo.has(key) ? scrolledTo.get(key) : c.first)) return;
  scrolledTo.set(key, target);
  send(w, { kind: "AlertKey", control: c.use, key: "Home", row: target });
}

function pagedList(e) {
  const w = windowOf(e.target);
  const wrap = w && e.target.closest(".list.paged");
  const c = wrap && controlOf(wrap, w);
  return c && c.type === "List" && !c.disabled && !c.editRow && c.count !== undefined ? { w, c, wrap } : null;
}

// The paged list the clerk is in shows as many rows as the window has room for: the server is asked for
// pages of that size when the window is opened or resized.
const sizedTo = new Map();          // "window:list" -> the rows last asked for
function fitLists() {
  const id = topId();
  const section = id !== undefined && root.querySelector(`section.window[data-window="${id}"]`);
  if (!section) return;
  const w = { id, snap: windows.get(id) };
  for (const wrap of section.querySelectorAll(".list.paged")) {
    const c = controlOf(wrap, w);
    // Only the list the clerk is in: asking for rows takes the window's focus to the list.
    if (!c || c.disabled || c.editRow || c.use !== w.snap.focus || wrap.closest("[hidden]")) continue;
    const row = wrap.querySelector("tbody tr");
    const height = row ? row.getBoundingClientRect().height : 0;
    if (!height) continue;
    const want = Math.max(5, Math.min(100, Math.floor((window.innerHeight * 0.6) / height)));
    const key = `${id}:${c.use}`;
    if (want === c.rows.length) {
      sizedTo.delete(key);
      continue;
    }
    if ((want > c.rows.length && c.count <= c.rows.length) || sizedTo.get(key) === want) continue;
    sizedTo.set(key, want);
    send(w, { kind: "AlertKey", control: c.use, key: "Home", row: Math.max(1, c.first), column: want });
  }
}

// A notch of the wheel moves the page three rows, as a desktop list does.
let wheelSum = 0;
function onWheel(e) {
  const on = pagedList(e);
  if (!on || e.ctrlKey) return;
  e.preventDefault();
  wheelSum += e.deltaMode === 1 ? e.deltaY * 33 : e.deltaMode === 2 ? e.deltaY * 100 * on.c.rows.length : e.deltaY;
  const rows = Math.trunc(wheelSum / 33);
  if (rows === 0) return;
  wheelSum -= rows * 33;
  const key = `${on.w.id}:${on.c.use}`;
  const from = scrolledTo.has(key) ? scrolledTo.get(key) : on.c.first;
  scrollList(on.w, on.c, from + rows);
}

// A press on the bar above or below its thumb moves a page; the thumb dragged moves to where it is let go.
function onBarDown(e) {
  const bar = e.target.closest(".scrollbar");
  const on = bar && e.button === 0 && pagedList(e);
  if (!on) return;
  e.preventDefault();
  const thumb = bar.querySelector(".thumb");
  const track = bar.getBoundingClientRect();
  const key = `${on.w.id}:${on.c.use}`;
  const from = scrolledTo.has(key) ? scrolledTo.get(key) : on.c.first;
  if (e.target !== thumb) {
    const above = e.clientY < thumb.getBoundingClientRect().top;
    scrollList(on.w, on.c, from + (above ? -1 : 1) * on.c.rows.length);
    return;
  }
  const startY = e.clientY;
  const startTop = thumb.offsetTop;
  const room = Math.max(1, track.height - thumb.offsetHeight);
  const at = (ev) => Math.min(Math.max(0, startTop + ev.clientY - startY), room);
  const move = (ev) => { thumb.style.top = `${at(ev)}px`; };
  const up = (ev) => {
    window.removeEventListener("pointermove", move);
    window.removeEventListener("pointerup", up);
    const last = Math.max(1, on.c.count - on.c.rows.length + 1);
    scrollList(on.w, on.c, 1 + (at(ev) / room) * (last - 1));
  };
  window.addEventListener("pointermove", move);
  window.addEventListener("pointerup", up);
}

// ---- The clerk's input ----

function windowOf(el) {
  const section = el.closest("section.window");
  if (!section) return null;
  const id = Number(section.dataset.window);
  if (id !== topId()) return null;
  return { id, snap: windows.get(id) };
}

function controlOf(el, w) {
  const holder = el.closest("[data-n]");
  return holder ? ctl(w.snap, Number(holder.dataset.n)) : null;
}

function send(w, event) {
  // Help asked again for the topic already published changes nothing in the state: the page is told.
  if (event.key === "F1" || (event.kind === "Accepted" && event.control === "?Help"))
    root.dispatchEvent(new CustomEvent("help-asked"));
  sentCount += 1;
  if (isChoice(w, event)) hold(sentCount);
  return act({ seen, sent: sentCount, window: w.id, event });
}

// ---- Keys held while the window answers a choice ----
// A tab, a drop list's value, a check box or a radio chosen may show, hide or move the fields after it, and
// the browser would move the focus by the layout it has now: Tab would land in a field the window is about
// to hide, and what the clerk typed there would be lost. So from such a choice until the window's answer is
// drawn the clerk's keys are held, then played in order on the layout the window answered with.

let sentCount = 0;              // the actions this page sent; the state says how many the session took
let held = null;                // { after: the choice's count, keys: [...], timer }
const holdAtMost = 2000;        // a window that does not answer by then gets the keys all the same

function isChoice(w, event) {
  const c = w.snap.controls.find((k) => k && k.use === event.control);
  if (!c) return false;
  if (event.kind === "NewSelection") return c.type === "Sheet" || c.type === "DropList" || c.type === "Option";
  return event.kind === "Accepted" && event.text !== undefined && ["DropList", "Check", "Option"].includes(c.type);
}

function hold(after) {
  if (held) held.after = after;
  else held = { after, keys: [], timer: setTimeout(release, holdAtMost) };
}

function placeOf(el) {
  const section = el && el.closest && el.closest("section.window");
  return section ? { window: Number(section.dataset.window), use: el.dataset.use } : null;
}

function onHeldKey(e) {
  if (!held || e.defaultPrevented || ["Shift", "Control", "Alt", "Meta", "CapsLock"].includes(e.key)) return;
  if (document.querySelector("dialog[open]")) return;
  const el = document.activeElement;
  if (el && el !== document.body && !root.contains(el)) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  held.keys.push(heldKey(e, el));
}

// Keys played go on from where the one before left the focus; only the first starts where the clerk was.
function heldKey(e, el) {
  return { key: e.key, shiftKey: e.shiftKey, ctrlKey: e.ctrlKey, altKey: e.altKey, metaKey: e.metaKey,
    from: held.keys.length === 0 ? placeOf(el) : null };
}

function release(asked = false) {
  if (!held) return;
  const { keys, timer } = held;
  clearTimeout(timer);
  held = null;
  // Keys meant for the window do not answer a question it opened meanwhile.
  if (asked || document.querySelector("dialog[open]")) return;
  for (let i = 0; i < keys.length; i++) {
    // A key played made a choice again: the rest wait for that answer.
    if (held) {
      held.keys.push({ ...keys[i], from: placeOf(document.activeElement) }, ...keys.slice(i + 1));
      return;
    }
    play(keys[i]);
  }
}

function typesText(el) {
  return el && (el.tagName === "TEXTAREA" || (el.tagName === "INPUT" && (el.type === "text" || el.type === "password"))) &&
    !el.readOnly && !el.disabled;
}

function play(k) {
  const el = document.activeElement;
  if (k.key === "Tab") {
    tabFrom(k.from, k.shiftKey);
    return;
  }
  const plainKey = !k.ctrlKey && !k.altKey && !k.metaKey;
  if (plainKey && typesText(el) && (k.key.length === 1 || k.key === "Backspace")) {
    const from = el.selectionStart ?? el.value.length, to = el.selectionEnd ?? from;
    if (k.key === "Backspace") el.setRangeText("", from === to ? Math.max(0, from - 1) : from, to, "end");
    else if (!(el.maxLength > 0 && el.value.length - (to - from) >= el.maxLength)) el.setRangeText(k.key, from, to, "end");
    return;
  }
  // Any other key goes to the page's own handling of it, as it would have.
  const target = el && root.contains(el) ? el : document.body;
  const ev = new KeyboardEvent("keydown", { key: k.key, shiftKey: k.shiftKey, ctrlKey: k.ctrlKey, altKey: k.altKey,
    metaKey: k.metaKey, bubbles: true, cancelable: true });
  target.dispatchEvent(ev);
  if (!ev.defaultPrevented && target.tagName === "BUTTON" && (k.key === "Enter" || k.key === " ")) target.click();
}

// Tab as the browser takes it, on the layout drawn now, from where the clerk pressed it: the next control of
// the window on top that takes the focus (an option at its chosen radio, once), round to the first.
function tabFrom(from, back) {
  const id = topId();
  const section = root.querySelector(`section.window[data-window="${id}"]`);
  if (!section) return;
  const all = [...section.querySelectorAll("input:not([type=hidden]), select, textarea, button, table[tabindex]")];
  let at = from && from.window === id && from.use ? all.findIndex((el) => el.dataset.use === from.use) : -1;
  if (at < 0) at = all.indexOf(document.activeElement);
  const start = all[at];
  const takes = (el) => !el.disabled && !el.closest("[hidden], fieldset:disabled, [inert]") && el.tabIndex >= 0 &&
    el.getClientRects().length > 0 && !(el.type === "radio" && start && start.type === "radio" && el.name === start.name) &&
    !(el.type === "radio" && !el.checked && el.closest("fieldset.option")?.querySelector("input:checked:not(:disabled)"));
  const n = all.length;
  for (let k = 1; k <= n; k++) {
    const el = all[(((at < 0 ? (back ? 0 : -1) : at) + (back ? -k : k)) % n + n) % n];
    if (!takes(el)) continue;
    el.focus();
    if (typesText(el)) el.select();
    return;
  }
}

// A field typed into and not yet sent goes first, as leaving it would have sent it.
function flush(w) {
  const el = document.activeElement;
  if (!el || !root.contains(el) || !isDirty(el) || el.classList.contains("cell")) return;
  const c = controlOf(el, w);
  if (c && (typedIn.has(c.type) || c.type === "DropList")) {
    el.keyed = false;
    setShown(el, el.value);
    send(w, { kind: "Accepted", control: c.use, text: el.value });
  }
}

function onClick(e) {
  const w = windowOf(e.target);
  if (!w) return;
  const tab = e.target.closest("button[data-tab]");
  if (tab) {
    const sheet = controlOf(tab, w);
    if (sheet && !sheet.wizard && Number(tab.dataset.tab) !== sheet.selected)
      send(w, { kind: "NewSelection", control: sheet.use, row: Number(tab.dataset.tab) });
    return;
  }
  // Ctrl with the left button on a field is the window's own click (a figure put back, the letter case).
  const field = e.ctrlKey && e.target.closest("input[data-n]:not(.cell)");
  if (field) {
    const c = controlOf(field, w);
    if (c && !c.disabled) {
      e.preventDefault();
      flush(w);
      send(w, { kind: "AlertKey", control: c.use, key: "MouseLeft",
        modifiers: { shift: e.shiftKey, ctrl: true, alt: e.altKey } });
    }
    return;
  }
  const button = e.target.closest("button[data-n]");
  if (button) {
    const c = controlOf(button, w);
    if (c) {
      flush(w);
      send(w, { kind: "Accepted", control: c.use });
    }
    return;
  }
  const th = e.target.closest("th[data-col]");
  if (th) {
    const c = controlOf(th, w);
    if (c) send(w, { kind: "HeaderPressed", control: c.use, column: Number(th.dataset.col),
      modifiers: { shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey } });
    return;
  }
  const tr = e.target.closest("tr[data-row]");
  const box = tr && e.target.closest("span.treebox");
  if (box) {
    // The box opens or closes its line as Ctrl+Right or Ctrl+Left would, naming the row.
    const c = controlOf(tr, w);
    if (c) send(w, { kind: "AlertKey", control: c.use, key: box.dataset.box === "1" ? "Right" : "Left",
      modifiers: { shift: false, ctrl: true, alt: false }, row: Number(tr.dataset.row) });
    return;
  }
  if (tr && !e.target.closest("input")) {
    const c = controlOf(tr, w);
    if (c && Number(tr.dataset.row) !== c.selected)
      send(w, { kind: "NewSelection", control: c.use, row: Number(tr.dataset.row) });
  }
}

function onDoubleClick(e) {
  const w = windowOf(e.target);
  const tr = w && e.target.closest("tr[data-row]");
  if (!tr || e.target.closest("input")) return;
  const c = controlOf(tr, w);
  if (!c) return;
  // The click before it already moved the selection here.
  send(w, { kind: "Accepted", control: c.use });
}

function onChange(e) {
  if (restoring) return;
  const w = windowOf(e.target);
  if (!w) return;
  const el = e.target;
  if (el.classList.contains("cell")) return;       // a cell is left by Enter or Tab
  const c = controlOf(el, w);
  if (!c) return;
  if (el.type === "checkbox") {
    send(w, { kind: "Accepted", control: c.use, text: el.checked ? c.onValue || "1" : c.offValue || "0" });
  } else if (el.type === "radio") {
    const option = controlOf(el.closest("fieldset.option"), w);
    send(w, { kind: "Accepted", control: option.use, text: el.value });
  } else if (el.tagName === "SELECT") {
    // A choice made with the keys is type-ahead: it is taken when the clerk leaves the list or presses
    // Enter. One picked with the mouse is taken at once.
    if (el.keyed) return;
    setShown(el, el.value);
    send(w, { kind: "Accepted", control: c.use, text: el.value });
  } else if (typedIn.has(c.type) && el.value !== shownOf(el)) {
    setShown(el, el.value);
    send(w, { kind: "Accepted", control: c.use, text: el.value });
  }
}

function listens(snap, key) { return standardKeys.has(key) || (snap.alerts || []).includes(key); }

function onKey(e) {
  const w = windowOf(e.target);
  if (!w) return;
  const el = e.target;
  const c = controlOf(el, w);
  const mods = { shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey };
  if (el.classList.contains("cell") && (e.key === "Enter" || e.key === "Tab" || e.key === "Escape")) {
    e.preventDefault();
    // Esc puts the cell back as it was; nothing typed in it is sent.
    if (e.key === "Escape") send(w, { kind: "EditCell", control: c.use, row: c.editRow, column: c.editColumn, key: "Esc" });
    else send(w, { kind: "EditCell", control: c.use, text: el.value, row: c.editRow, column: c.editColumn,
      key: e.key === "Tab" ? (e.shiftKey ? "ShiftTab" : "Tab") : "Enter" });
    return;
  }
  // Esc is the window's: its Cancel button, else its close box. What is typed and not sent stays unsent, as
  // Cancel takes no field.
  if (e.key === "Escape") {
    e.preventDefault();
    send(w, { kind: "AlertKey", key: "Esc", modifiers: mods });
    return;
  }
  if (el.tagName === "SELECT" && c) {
    // Tab off a value typed ahead in the list takes it, and the Tab waits for the window's answer to it.
    if (e.key === "Tab" && el.keyed) {
      e.preventDefault();
      typed = { list: "", text: "", at: 0 };
      el.keyed = false;
      setShown(el, el.value);
      send(w, { kind: "Accepted", control: c.use, text: el.value, key: e.shiftKey ? "ShiftTab" : "Tab" });
      if (held) held.keys.push(heldKey(e, el));
      return;
    }
    if (e.key === "Enter") {
      e.preventDefault();
      typed = { list: "", text: "", at: 0 };
      el.keyed = false;
      setShown(el, el.value);
      send(w, { kind: "Accepted", control: c.use, text: el.value, key: "Enter" });
      return;
    }
    if (e.key.length === 1 && e.key !== " " && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      typeAhead(el, `${w.id}:${c.use}`, e.key);
      return;
    }
    if (["ArrowUp", "ArrowDown", "PageUp", "PageDown", "Home", "End"].includes(e.key)) {
      el.keyed = true;
      return;     // the drop list's own keys: they choose, they are not the window's
    }
  }
  if (c && typedIn.has(c.type) && e.key === "Enter" && el.tagName === "INPUT") {
    e.preventDefault();
    setShown(el, el.value);
    send(w, { kind: "Accepted", control: c.use, text: el.value, key: "Enter" });
    return;
  }
  if (c && c.type === "List" && el.tagName === "TABLE") {
    if (e.key === "Enter") {
      e.preventDefault();
      send(w, { kind: "Accepted", control: c.use });
      return;
    }
    if (e.key.length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey) {
      e.preventDefault();
      send(w, { kind: "Typed", control: c.use, text: e.key });
      return;
    }
  }
  const key = browserKeys[e.key];
  // Arrows and paging keys belong to the field outside a list.
  if (!key || (["Up", "Down", "PageUp", "PageDown", "Home", "End", "Delete"].includes(key) && !(c && c.type === "List")))
    return;
  if (!listens(w.snap, key)) return;
  e.preventDefault();
  flush(w);
  send(w, { kind: "AlertKey", control: c ? c.use : w.snap.focus, key, modifiers: mods });
}

// A key the page's body took, with no question open: Esc is the window's on top.
function onStrayKey(e) {
  if (e.key !== "Escape" || e.defaultPrevented || document.querySelector("dialog[open]")) return;
  if (e.target !== document.body && e.target !== document.documentElement) return;
  const id = topId();
  if (id === undefined) return;
  e.preventDefault();
  send({ id, snap: windows.get(id) }, { kind: "AlertKey", key: "Esc" });
}

// A click on a window behind brings its desk forward; its own controls take clicks once it is in front.
function onBringForward(e) {
  const section = e.target.closest("section.window");
  if (!section || e.button !== 0) return;
  const id = Number(section.dataset.window);
  if (id === topId() || !windows.has(id)) return;
  e.preventDefault();
  post("/api/focus", { window: id });
}

// A right click on a list opens the list's own popup menu.
function onContextMenu(e) {
  const w = windowOf(e.target);
  const table = w && e.target.closest("table");
  const c = table && controlOf(table, w);
  if (!c || c.type !== "List" || !listens(w.snap, "MouseRight")) return;
  e.preventDefault();
  const tr = e.target.closest("tr[data-row]");
  if (tr && Number(tr.dataset.row) !== c.selected)
    send(w, { kind: "NewSelection", control: c.use, row: Number(tr.dataset.row) });
  send(w, { kind: "AlertKey", control: c.use, key: "MouseRight",
    modifiers: { shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey } });
}

// A drop list's type-ahead, kept by the page so that it survives the list being drawn anew between two
// keys: the choice starting with what was typed within a second, or the same letter again stepping through
// the choices that start with it.
let typed = { list: "", text: "", at: 0 };
function typeAhead(select, list, key) {
  const now = Date.now();
  const text = (typed.list === list && now - typed.at < 1000 ? typed.text : "") + key.toLowerCase();
  typed = { list, text, at: now };
  const choices = [...select.options].filter((o) => o.text.trim() !== "");
  const starts = (o, t) => o.text.trim().toLowerCase().startsWith(t);
  let hit = choices.find((o) => starts(o, text));
  if ([...text].every((ch) => ch === text[0])) {
    const same = choices.filter((o) => starts(o, text[0]));
    const at = same.findIndex((o) => o.value === select.value);
    if (same.length && (text.length > 1 || !hit)) hit = same[(at + 1) % same.length];
  }
  if (!hit || hit.value === select.value) return;
  select.value = hit.value;
  select.keyed = true;
}

// Leaving a drop list takes the choice typed into it; leaving a field takes what was typed, also where the
// page drew the field anew under the clerk's typing (no change event comes then).
function onLeave(e) {
  const el = e.target;
  if (!restoring && el.tagName !== "SELECT" && !el.classList.contains("cell") && isDirty(el)) {
    const w = windowOf(el);
    const c = w && controlOf(el, w);
    if (c && typedIn.has(c.type)) {
      setShown(el, el.value);
      send(w, { kind: "Accepted", control: c.use, text: el.value });
    }
    return;
  }
  if (el.tagName === "SELECT" && !restoring) typed = { list: "", text: "", at: 0 };
  if (restoring || el.tagName !== "SELECT" || !el.keyed) return;
  el.keyed = false;
  const w = windowOf(el);
  const c = w && controlOf(el, w);
  if (!c || el.value === shownOf(el)) return;
  setShown(el, el.value);
  send(w, { kind: "Accepted", control: c.use, text: el.value });
}

function onFocus(e) {
  if (restoring) return;
  const w = windowOf(e.target);
  if (!w) return;
  const c = controlOf(e.target, w);
  if (c && c.use && c.type === "Button") {
    // A button takes no Selected: the clerk stays on it while the window catches up with the field before it
    // (the states until then still name that field, and must not pull the clerk back to it).
    const pending = movedTo && movedTo.window === w.id && !movedTo.confirmed;
    movedTo = { window: w.id, use: pending ? movedTo.use : w.snap.focus, target: c.use, confirmed: !pending };
    return;
  }
  if (!c || !fieldTypes.has(c.type) || c.use === w.snap.focus || !c.use) return;
  w.snap.focus = c.use;
  movedTo = { window: w.id, use: c.use };
  send(w, { kind: "Selected", control: c.use });
}
