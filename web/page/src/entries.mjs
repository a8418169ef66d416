// The 库 panel: the user's own entries over the default dictionary, looked
// up, saved, deleted, imported and exported. Each action gives what the
// panel says: {text, error}.

import { EngineFault } from "./engine.mjs";
import { faultText, TEXT } from "./messages.mjs";

const emptyKey = () => ({ text: TEXT.emptyKey, error: true, focus: "key" });

export class Entries {
  constructor(zelk, store) {
    this.zelk = zelk;
    this.store = store;
  }

  // Reads what is stored, as far as it can be read. The engine keeps the
  // good lines; a value with lines at fault is copied aside first, and the
  // faults are said. null when all went well; with kept false when no copy
  // could be made, and nothing may then be written over the value.
  load() {
    const stored = this.store.read();
    const { faults } = this.zelk.loadUserEntries(stored);
    if (faults.length === 0) return null;
    const kept = this.store.keepUnreadable(stored) !== null;
    const say = kept ? TEXT.entriesUnreadable : TEXT.entriesUnreadableNotKept;
    return { text: say(faults.length, faultText(faults[0])), error: true, kept };
  }

  // Writes the engine's entries over what is stored: what to say when that
  // could not be done (storage full or refused), the engine then back on
  // what is stored, so that the page never uses what it did not keep.
  // null when they were written.
  keep() {
    if (this.store.write(this.zelk.userEntries())) return null;
    this.zelk.loadUserEntries(this.store.read());
    return { text: TEXT.storageRefused, error: true };
  }

  // A change of the stored entries: made on what is stored now (another
  // tab may have changed it), then written back at once. A stored value
  // with unreadable lines is never written over unless a copy of it was
  // kept first.
  change(apply) {
    const problem = this.load();
    if (problem && !problem.kept) return { text: TEXT.notChangedUnreadable, error: true };
    const result = apply();
    const refused = this.keep();
    if (refused) return refused;
    return problem && !result.error ? { ...result, text: `${result.text}${problem.text}` } : result;
  }

  lookup(key) {
    if (key === "") return emptyKey();
    const found = this.zelk.lookup(key);
    if (!found.found) return { text: TEXT.noEntry(key), error: true, focus: "key", value: "" };
    return { text: found.own ? TEXT.ownEntry : TEXT.defaultEntry, value: found.value };
  }

  save(key, value) {
    if (key === "") return emptyKey();
    if (value === "") return { text: TEXT.emptyReplacement, error: true, focus: "value" };
    return this.change(() => {
      this.zelk.save(key, value);
      return { text: TEXT.saved };
    });
  }

  // Whether the key has an entry of the user's to delete: null, or what to say.
  refuseDelete(key) {
    if (key === "") return emptyKey();
    this.load();
    const found = this.zelk.lookup(key);
    return found.found && found.own ? null : { text: TEXT.nothingToDelete(key), error: true };
  }

  remove(key) {
    return this.change(() =>
      this.zelk.remove(key) ? { text: TEXT.deleted } : { text: TEXT.nothingToDelete(key), error: true },
    );
  }

  // A file's bytes, read strictly: nothing changes when a line is at fault.
  import(bytes, name) {
    const problem = this.load();
    if (problem && !problem.kept) return { text: TEXT.notChangedUnreadable, error: true };
    let summary;
    try {
      summary = this.zelk.importUserEntries(bytes, name);
    } catch (error) {
      if (!(error instanceof EngineFault)) throw error;
      return { text: TEXT.importRefused(faultText(error.fault)), error: true };
    }
    if (this.keep()) return { text: TEXT.importNotKept, error: true };
    return { text: TEXT.imported(summary) };
  }

  // The TSV of the user's entries, and how many there are.
  export() {
    this.load();
    const tsv = this.zelk.userEntries();
    return { tsv, count: tsv.split("\n").filter((line) => line).length };
  }
}
