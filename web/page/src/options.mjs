// The 拆分方式: the set for every structure, the separator and the mark format of the
// split (and of reading it back), each judged by the engine, the words split
// alone or kept whole, and the markup kept. Each is named as zelk-split's
// option: separator (--separator), mark (--mark), only (--only), keep
// (--keep), keepMarkup (--keep-markup), onePerWord (--one-per-word),
// varySeed (--vary),
// structures (--with structures).

import { faultText, TEXT } from "./messages.mjs";
import { wordCount } from "./wordField.mjs";

// The seed of 换法编号 as a number, null when the field is empty, undefined
// when it holds anything but digits alone that make a number from 0 to
// 4294967295 (leading zeros too): the rule of zelk-split --vary.
export function varySeedOf(field) {
  if (field === "") return null;
  if (!/^[0-9]+$/.test(field)) return undefined;
  const seed = Number(field.replace(/^0+(?=.)/, "").slice(0, 11));
  return seed > 4294967295 ? undefined : seed;
}

// The options as the engine takes them: empty text is none.
// The word fields go as they stand, to be read a part at a time.
export function splitForms(options) {
  const words = wordCount(options.only);
  return {
    separator: options.separator === "" ? null : options.separator,
    mark: options.mark === "" ? null : options.mark,
    only: words === 0 ? null : options.only,
    keep: wordCount(options.keep) === 0 ? null : options.keep,
    keepMarkup: options.keepMarkup,
    onePerWord: options.onePerWord && words > 0,
    vary: varySeedOf(options.varySeed) ?? null,
  };
}

// The options as the engine's reading back takes them.
export function joinForms(options) {
  return { separator: options.separator, keepMarkup: options.keepMarkup };
}

// What is wrong with the options for a split: null, or {field, text}.
export function splitFault(zelk, options) {
  if (varySeedOf(options.varySeed) === undefined) return { field: "vary-seed", text: TEXT.varySeedFault };
  if (options.mark !== "") {
    const fault = zelk.markFault(options.mark);
    if (fault) return { field: "mark", text: faultText(fault) };
  }
  // The words are judged as the split prepares them (wordListFault), in steps.
  return null;
}

// What is wrong with the separator for reading back: null, or {field, text}.
export function joinFault(zelk, options) {
  if (options.separator === "") return null;
  const fault = zelk.separatorFault(options.separator);
  return fault ? { field: "separator", text: faultText(fault) } : null;
}

// A fault of the split that is a word field's (只拆这些词, 不拆这些词):
// {field, text}, or null.
export function wordListFault(error) {
  const fault = error && error.fault;
  if (!fault || !fault.code.startsWith("Only")) return null;
  const field = error.list ?? "only";
  return { field, text: faultText(fault, field) };
}

// What the folded 拆分方式 shows of the options: "默认" when none is set.
export function optionsSummary(options) {
  const parts = [];
  if (options.structures) parts.push("所有结构都拆");
  if (options.separator !== "") parts.push(`分隔符“${options.separator}”`);
  if (options.mark !== "") parts.push(`标注 ${options.mark}`);
  const words = wordCount(options.only);
  if (words > 0) parts.push(options.onePerWord ? `只拆 ${words} 个词（每词一字）` : `只拆 ${words} 个词`);
  const kept = wordCount(options.keep);
  if (kept > 0) parts.push(`不拆 ${kept} 个词`);
  if (varySeedOf(options.varySeed) != null) parts.push(`换法 ${varySeedOf(options.varySeed)}`);
  if (!options.keepMarkup) parts.push("链接等也拆");
  return parts.length === 0 ? "默认" : parts.join("，");
}
