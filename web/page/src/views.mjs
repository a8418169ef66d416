// What the page draws: statuses, the progress bar, the result box, the
// characters found by parts and the coverage table.

import { cutAt } from "./engine.mjs";
import { TEXT } from "./messages.mjs";

const LONG_TEXT = 200000; // code units: a result this long is shown line by line
const MOST_FOUND = 300;

export const $ = (id) => document.getElementById(id);

export function say(id, text, error = false) {
  $(id).textContent = text;
  $(id).classList.toggle("error", error);
}

export function isLong(text) {
  return text.length > LONG_TEXT;
}

// The most of a result the box shows: the browser lays a box out whole, and
// a few million characters, or some ten thousand lines, would hold the page
// for a tenth of a second and more. 复制 copies the whole result.
const SHOWN_AT_MOST = 100000; // code units
const SHOWN_LINES_AT_MOST = 2000;

// The beginning of text the box shows: all of it, or as much as the bounds
// allow, cut after a line break when the lines are the bound.
function shownPart(text) {
  let lineEnd = -1;
  for (let lines = 0; lines < SHOWN_LINES_AT_MOST; lines++) {
    lineEnd = text.indexOf("\n", lineEnd + 1);
    if (lineEnd < 0 || lineEnd >= SHOWN_AT_MOST) return text.slice(0, cutAt(text, 0, SHOWN_AT_MOST));
  }
  return text.slice(0, lineEnd + 1);
}

let wholeResult = "";
// The whole of the result last shown, which 复制 copies.
export const resultText = () => wholeResult;

// The result, brought into view: a command started from elsewhere (换一种,
// at the foot of the options on a phone) shows what it changed. Gives what
// the status says when the box shows only the result's beginning, or "".
export function showResult(text) {
  wholeResult = text;
  const shown = shownPart(text);
  $("result").classList.toggle("long", isLong(text));
  $("result").value = shown;
  $("result").dataset.length = String(text.length);
  $("result").scrollIntoView({ block: "nearest" });
  return shown.length < text.length ? TEXT.resultCut(text.length, shown.length) : "";
}

// A field's fault, said right under the field, which is unfolded, brought
// into view and given the focus: on a phone the status line may be far
// away.
export function showFieldFault(id, text) {
  const field = $(id);
  const details = field.closest("details");
  if (details) details.open = true;
  let note = $(`${id}-fault`);
  if (!note) {
    note = document.createElement("p");
    note.id = `${id}-fault`;
    note.className = "status error field-fault";
    note.setAttribute("role", "alert");
    // After the field's own row (换法编号 stands in one with 换一种).
    (field.closest(".vary") ?? field).after(note);
  }
  note.textContent = text;
  field.scrollIntoView({ block: "center" });
  field.focus({ preventScroll: true });
}

export function clearFieldFaults() {
  for (const note of document.querySelectorAll(".field-fault")) note.remove();
}

export const progress = {
  show(label, done, total) {
    $("progress").hidden = false;
    $("progress").querySelector(".bar").style.width = `${total ? (100 * done) / total : 0}%`;
    $("progress").querySelector(".label").textContent = total ? `${label} ${Math.floor((100 * done) / total)}%` : label;
  },
  hide() {
    $("progress").hidden = true;
  },
};

export function showFound(found, parts) {
  const list = $("found");
  list.replaceChildren();
  if (found.length === 0) {
    say("find-status", TEXT.notFound(parts.join(" ")));
    return;
  }
  say("find-status", TEXT.found(found.length, MOST_FOUND));
  for (const { character, parts: pieces } of found.slice(0, MOST_FOUND)) {
    const item = document.createElement("li");
    const strong = document.createElement("span");
    strong.className = "character";
    strong.textContent = character;
    item.append(strong, pieces);
    list.append(item);
  }
}

export function showCoverage({ chinese, split, whole }) {
  const out = $("coverage-result");
  out.replaceChildren();
  const summary = document.createElement("p");
  summary.id = "coverage-summary";
  summary.textContent = chinese === 0 ? TEXT.noChinese : TEXT.coverage(chinese, split);
  out.append(summary);
  if (whole.length === 0) return;
  const table = document.createElement("table");
  const head = table.insertRow();
  for (const title of ["未拆分的字", "次数"]) {
    const cell = document.createElement("th");
    cell.textContent = title;
    head.append(cell);
  }
  for (const [character, count] of whole) {
    const row = table.insertRow();
    row.insertCell().textContent = character;
    row.insertCell().textContent = count;
  }
  out.append(table);
}

// Offers text as a file to save.
export function download(content, name, type = "text/tab-separated-values;charset=utf-8") {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([content], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}
