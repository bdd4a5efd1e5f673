// The lists: a list control drawn as a table (its cells' pictures, tree lines, colours, rows dragged and
// dropped), and a browse list whose rows the server pages, with its scroll bar, the wheel, and the page
// size fitted to the window.

import { controlOf, sectionOf, send, topId, windowOf, windows } from "./state.js";
import { elementId, flags, pageColour, plain, useOf } from "./elements.js";

const iconGlyphs = { "~checkon.ico": "\u2611", "~checkoff.ico": "\u2610", "~attach.ico": "\u{1F4CE}" };

export function list(id, c) {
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
export function fitLists() {
  const id = topId();
  const section = id !== undefined && sectionOf(id);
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
export function onWheel(e) {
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
export function onBarDown(e) {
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
