/*
 * Does the work of one clip run apart from the desktop. It opens the database, builds a session
 * over it, and pushes the whole clipboard text through a single split or join run. It decides the
 * outcome by comparing the output with the input.
 */
#include "clip/ClipWork.h"

#include <memory>

#include "database/AdoConnection.h"
#include "database/AdoQuery.h"
#include "database/ConnectionSettings.h"
#include "lookup/DatabaseDictionary.h"
#include "session/DictionarySession.h"
#include "tools/JoinModelFile.h"
#include "tools/SetFiles.h"
#include "tools/ToolRun.h"

namespace zelk::clip {

namespace {

// The session's own parts beside the database: the shipped sets when a set
// or a varied split needs them, the join model when a reading back does.
session::DictionarySession SessionFor(const ClipOptions& options) {
    // The sets are loaded only as far as --with or --vary ask, and the join model only for a
    // reading back.
    session::DictionarySession session(tool::RunSets(options.set, options.vary));
    if (options.join) session.SetModel(tool::LoadJoinModel(std::nullopt));
    return session;
}

}  // namespace

ClipResult Transform(const ClipOptions& options, const std::optional<std::u16string>& clipboard,
                     std::uint32_t seed) {
    // A missing clipboard text and an empty one are both NoText, decided before any database is
    // opened.
    if (!clipboard || clipboard->empty()) return {ClipOutcome::NoText, {}};
    const std::string database =
        options.database.empty() ? tool::DefaultDatabase(true) : options.database;
    db::TADOConnection connection(db::BuildConnectionString(database));
    connection.Open();
    // The declaration order matters: the session is destroyed before the cursor its store reads
    // through, and the cursor before its connection.
    db::TADOQuery cursor("ADOQuery1", connection);
    session::DictionarySession session = SessionFor(options);
    session.UseStore(std::make_shared<lookup::DatabaseDictionary>(cursor));
    std::u16string text;
    if (options.join) {
        const std::unique_ptr<session::JoinRun> run = session.StartJoin(options.Join());
        // Anything Finish returns is appended after Push's output, so text the run still holds at
        // the end is not lost.
        text = run->Push(*clipboard);
        text += run->Finish();
    } else {
        const std::unique_ptr<session::SplitRun> run = session.StartSplit(options.Split(seed));
        text = run->Push(*clipboard);
        text += run->Finish();
    }
    // Identical output is reported as Unchanged, so the clipboard is not rewritten with the same
    // text.
    if (text == *clipboard) return {ClipOutcome::Unchanged, {}};
    return {ClipOutcome::Replaced, std::move(text)};
}

}  // namespace zelk::clip
