// The 拆分方式: the top-bottom set, the separator and the mark format of the
// split (and of reading it back), each judged by the engine.

import { faultText } from "./messages.mjs";

// The words of the 只拆这些词 field: separated by blanks, commas or line
// breaks; none means the whole text is split.
export function wordsOf(field) {
  return field.split(/[\s,，、]+/u).filter((word) => word !== "");
}

// The options as the engine takes them: empty text is none.
export function splitForms(options) {
  const words = wordsOf(options.only);
  return {
    separator: options.separator === "" ? null : options.separator,
    mark: options.mark === "" ? null : options.mark,
    only: words.length === 0 ? null : words,
  };
}

// What is wrong with the options for a split: null, or {field, text}.
export function splitFault(zelk, options) {
  if (options.mark !== "") {
    const fault = zelk.markFault(options.mark);
    if (fault) return { field: "mark", text: faultText(fault) };
  }
  // The words are judged as the split prepares them (onlyFault), in steps.
  return null;
}

// What is wrong with the separator for reading back: null, or {field, text}.
export function joinFault(zelk, options) {
  if (options.separator === "") return null;
  const fault = zelk.separatorFault(options.separator);
  return fault ? { field: "separator", text: faultText(fault) } : null;
}

// A fault of the split that is the 只拆这些词 field's: {field, text}, or null.
export function onlyFault(error) {
  const fault = error && error.fault;
  return fault && fault.code.startsWith("Only") ? { field: "only", text: faultText(fault) } : null;
}

// What the folded 拆分方式 shows of the options: "默认" when none is set.
export function optionsSummary(options) {
  const parts = [];
  if (options.topBottom) parts.push("上下结构也拆");
  if (options.separator !== "") parts.push(`分隔符“${options.separator}”`);
  if (options.mark !== "") parts.push(`标注 ${options.mark}`);
  const words = wordsOf(options.only).length;
  if (words > 0) parts.push(`只拆 ${words} 个词`);
  return parts.length === 0 ? "默认" : parts.join("，");
}
