// Drawing a window from its snapshot. Windows carry no positions, so a window is laid out by its control
// tree: a prompt with its field and lookup buttons on one line, groups and options as fieldsets, sheets with
// their tabs as buttons, grids of like controls as tables, lists as tables (lists.js). Every control's
// element carries its use name (data-use) and its number (data-n). A masked field is a password input: the
// server sends it asterisks only, and the page never writes what the clerk typed into the DOM.

import { ctl } from "./state.js";
import { elementId, fieldTypes, flags, plain, useOf } from "./elements.js";
import { list } from "./lists.js";

export function drawWindow(id, snap) {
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
    // some() passes over holes, so a family missing a member (?BUTTON6 alone) is counted by its members
    if (ns.length < 5 || Object.keys(ns).length !== ns.length) continue;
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
export function tidy(section) {
  const held = [...section.querySelectorAll(".line, .buttons, fieldset.group")].reverse();
  for (const box of held) {
    const own = box.dataset.hide === "1";
    const shown = [...box.children].some((el) => el.tagName !== "LEGEND" && !el.hidden);
    box.hidden = own || !shown;
  }
}

export function control(snap, id, c) {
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
