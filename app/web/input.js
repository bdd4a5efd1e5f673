// The clerk's input: clicks, double clicks and right clicks, keys (Esc and Enter among them), a drop list's
// type-ahead, what leaving a field sends, and the focus: what the clerk is in the middle of is kept across a
// redraw, and the focus is put back where the clerk or the window has it. Only the window on top takes
// input; a click on one behind brings it forward.

import { post } from "./api.js";
import { controlOf, holdAlso, page, quietly, sectionOf, send, topId, windowOf, windows } from "./state.js";
import { fieldTypes, isDirty, setShown, shownOf } from "./elements.js";

const typedIn = new Set(["Entry", "Spin", "Text", "Combo"]);
const standardKeys = new Set(["Tab", "ShiftTab", "Enter", "Esc", "Up", "Down", "Left", "Right", "PageUp", "PageDown",
  "Home", "End", "Delete", "MouseLeft", "MouseLeft2"]);
const browserKeys = { ArrowUp: "Up", ArrowDown: "Down", PageUp: "PageUp", PageDown: "PageDown", Home: "Home",
  End: "End", Delete: "Delete", Insert: "Insert", F1: "F1", F2: "F2", F7: "F7", F10: "F10" };

// What the clerk is in the middle of: the focused control and text typed (or a drop list's choice) not yet
// sent, and the cell being edited in place on the window on top.
export function remember() {
  const el = document.activeElement;
  const cell = page.root.querySelector(`section.window[data-window="${topId()}"] input.cell`);
  const editing = cell ? cellKey(cell) : null;
  if (!el || !page.root.contains(el) || !el.dataset.use) return { editing };
  const section = el.closest("section.window");
  return { window: section && Number(section.dataset.window), use: el.dataset.use, dirty: isDirty(el) ? el.value : null,
    start: el.selectionStart, end: el.selectionEnd, focus: windows.get(Number(section?.dataset.window))?.focus,
    keyed: el.keyed, editing };
}

function cellKey(cell) {
  const tr = cell.closest("tr[data-row]");
  return `${cell.dataset.use}:${tr?.dataset.row}:${cell.closest("td")?.cellIndex}`;
}

export function restore(kept) {
  const id = topId();
  if (id === undefined) return;
  const snap = windows.get(id);
  const section = sectionOf(id);
  let target = null;
  // A row just started in place (Add, or a cell edited anew) takes what the clerk types next.
  const cell = section && section.querySelector("input.cell");
  if (cell && cellKey(cell) !== kept.editing) target = cell;
  // The field the clerk is typing in keeps the focus until the clerk leaves it.
  if (!target && kept.dirty != null && kept.window === id) target = byUse(section, kept.use);
  // The window moved its focus (Enter, a refusal keeping the field): follow it unless the clerk typed on
  // or moved on since.
  const moved = page.movedTo;
  if (!target && moved && moved.window === id) target = byUse(section, moved.target || moved.use);
  if (!target && kept.use !== undefined && kept.window === id && (kept.dirty !== null || kept.focus === snap.focus))
    target = byUse(section, kept.use);
  if (!target && snap.focus) target = byUse(section, snap.focus);
  // A window whose focus is on nothing the clerk can reach starts on the first control that takes it, so
  // that keys (Esc, Tab) reach the window.
  if (!target && section && !section.contains(document.activeElement)) target = firstFocusable(section);
  if (!target) return;
  if (target === document.activeElement && kept.dirty == null) return;
  quietly(() => {
    target.focus();
    if (target === cell) cell.select();
    if (kept.use === target.dataset.use && kept.dirty != null && "value" in target) {
      target.value = kept.dirty;
      target.keyed = kept.keyed;
      if (kept.start != null && target.setSelectionRange) target.setSelectionRange(kept.start, kept.end);
    }
  });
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

// A field typed into and not yet sent goes first, as leaving it would have sent it.
function flush(w) {
  const el = document.activeElement;
  if (!el || !page.root.contains(el) || !isDirty(el) || el.classList.contains("cell")) return;
  const c = controlOf(el, w);
  if (c && (typedIn.has(c.type) || c.type === "DropList")) {
    el.keyed = false;
    setShown(el, el.value);
    send(w, { kind: "Accepted", control: c.use, text: el.value });
  }
}

export function onClick(e) {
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

export function onDoubleClick(e) {
  const w = windowOf(e.target);
  const tr = w && e.target.closest("tr[data-row]");
  if (!tr || e.target.closest("input")) return;
  const c = controlOf(tr, w);
  if (!c) return;
  // The click before it already moved the selection here.
  send(w, { kind: "Accepted", control: c.use });
}

export function onChange(e) {
  if (page.restoring) return;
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

export function onKey(e) {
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
      holdAlso(e, el);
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
export function onStrayKey(e) {
  if (e.key !== "Escape" || e.defaultPrevented || document.querySelector("dialog[open]")) return;
  if (e.target !== document.body && e.target !== document.documentElement) return;
  const id = topId();
  if (id === undefined) return;
  e.preventDefault();
  send({ id, snap: windows.get(id) }, { kind: "AlertKey", key: "Esc" });
}

// A click on a window behind brings its desk forward; its own controls take clicks once it is in front. A
// click on a row of one of its lists chooses that row too, once the window is in front.
export async function onBringForward(e) {
  const section = e.target.closest("section.window");
  if (!section || e.button !== 0) return;
  const id = Number(section.dataset.window);
  if (id === topId() || !windows.has(id)) return;
  e.preventDefault();
  const w = { id, snap: windows.get(id) };
  // The window's body is inert while it is behind, so the click lands on the window itself: the row is the
  // one under the pointer.
  const tr = [...section.querySelectorAll("tr[data-row]")].find((row) => {
    const r = row.getBoundingClientRect();
    return e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom;
  });
  const table = tr && tr.closest("table");
  const c = table && controlOf(table, w);
  const r = await post("/api/focus", { window: id });
  if (r.ok && c && c.type === "List" && Number(tr.dataset.row) !== c.selected)
    send(w, { kind: "NewSelection", control: c.use, row: Number(tr.dataset.row) });
}

// A right click on a list opens the list's own popup menu.
export function onContextMenu(e) {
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
export function onLeave(e) {
  const el = e.target;
  if (!page.restoring && el.tagName !== "SELECT" && !el.classList.contains("cell") && isDirty(el)) {
    const w = windowOf(el);
    const c = w && controlOf(el, w);
    if (c && typedIn.has(c.type)) {
      setShown(el, el.value);
      send(w, { kind: "Accepted", control: c.use, text: el.value });
    }
    return;
  }
  if (el.tagName === "SELECT" && !page.restoring) typed = { list: "", text: "", at: 0 };
  if (page.restoring || el.tagName !== "SELECT" || !el.keyed) return;
  el.keyed = false;
  const w = windowOf(el);
  const c = w && controlOf(el, w);
  if (!c || el.value === shownOf(el)) return;
  setShown(el, el.value);
  send(w, { kind: "Accepted", control: c.use, text: el.value });
}

export function onFocus(e) {
  if (page.restoring) return;
  const w = windowOf(e.target);
  if (!w) return;
  const c = controlOf(e.target, w);
  if (c && c.use && c.type === "Button") {
    // A button takes no Selected: the clerk stays on it while the window catches up with the field before it
    // (the states until then still name that field, and must not pull the clerk back to it).
    const moved = page.movedTo;
    const pending = moved && moved.window === w.id && !moved.confirmed;
    page.movedTo = { window: w.id, use: pending ? moved.use : w.snap.focus, target: c.use, confirmed: !pending };
    return;
  }
  if (!c || !fieldTypes.has(c.type) || c.use === w.snap.focus || !c.use) return;
  w.snap.focus = c.use;
  page.movedTo = { window: w.id, use: c.use };
  send(w, { kind: "Selected", control: c.use });
}
