// The words of the 只拆这些词 and 不拆这些词 fields: separated by blanks,
// commas or line breaks.
const SEPARATORS = /[\s,，、]+/u;
export function wordsOf(field) {
  return field.split(SEPARATORS).filter((word) => word !== "");
}

// Which code units separate words, by the same rule (every separator is one
// code unit of the BMP): made on first use.
let separatorTable = null;
function separators() {
  if (separatorTable === null) {
    separatorTable = new Uint8Array(0x10000);
    const one = new RegExp(`^(?:${SEPARATORS.source})$`, "u");
    for (let unit = 0; unit < 0x10000; unit++) {
      if (unit < 0xd800 || unit > 0xdfff) separatorTable[unit] = one.test(String.fromCharCode(unit)) ? 1 : 0;
    }
  }
  return separatorTable;
}
const isSeparator = (unit) => separators()[unit] === 1;

// Every code unit that separates words, in one string: the engine reads a
// field by them (ScopeTask.addField).
let units = null;
export function separatorUnits() {
  if (units === null) {
    const table = separators();
    units = "";
    for (let unit = 0; unit < table.length; unit++) if (table[unit] === 1) units += String.fromCharCode(unit);
  }
  return units;
}

// wordsOf(field).length, counted without making the words: the summary says
// it as the field changes, and a field of half a million words takes a few
// milliseconds. A click reads both fields several times over: the last
// counts are kept (a field read again is, as a rule, the same string).
const counted = [];
export function wordCount(field) {
  const known = counted.find((entry) => entry.field === field);
  if (known) return known.count;
  const count = countWords(field);
  counted.unshift({ field, count });
  counted.length = Math.min(counted.length, 2);
  return count;
}

function countWords(field) {
  // An empty field, as both are when the page starts, needs no table.
  if (field === "") return 0;
  const table = separators();
  let count = 0;
  let inWord = false;
  for (let i = 0; i < field.length; i++) {
    const separator = table[field.charCodeAt(i)] === 1;
    if (!separator && !inWord) count++;
    inWord = !separator;
  }
  return count;
}

// The end of the part of field from start of about step code units: just
// after a separator, or the field's end, so that the words of the parts are
// the field's words.
export function cutAtSeparator(field, start, step) {
  let end = Math.min(start + Math.max(1, step), field.length);
  while (end < field.length && !isSeparator(field.charCodeAt(end - 1))) end++;
  return end;
}
