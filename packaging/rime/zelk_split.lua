-- 澄墨拆字 for Rime: after each candidate that holds a character the
-- dictionary splits, the same text split (拆), as zelk-split writes it.
-- The switch zelk_split turns it on (拆) and off (不拆); zelk_split_first
-- puts the split before the candidate it comes from.
-- The splits are in zelk_split_data.lua, written by zelk-dict rime.

local loaded, splits = pcall(require, "zelk_split_data")
if not loaded or type(splits) ~= "table" then
  log.error("zelk_split: the splits (lua/zelk_split_data.lua) cannot be read: " .. tostring(splits)
    .. "; candidates are given without splits. Write the package again with zelk-dict rime.")
  splits = nil
end

-- The text with each character replaced by its split, or nil when no
-- character of it has one that differs from it.
local function split(text)
  local pieces, changed = {}, false
  for _, code in utf8.codes(text) do
    local character = utf8.char(code)
    local piece = splits[character]
    if piece ~= nil and piece ~= character then
      changed = true
      pieces[#pieces + 1] = piece
    else
      pieces[#pieces + 1] = character
    end
  end
  return changed and table.concat(pieces) or nil
end

local function filter(input, env)
  local context = env.engine.context
  local on = splits ~= nil and context:get_option("zelk_split")
  local first = context:get_option("zelk_split_first")
  for candidate in input:iter() do
    -- A split is not split again (the filter twice in a schema).
    local text = on and candidate.type ~= "zelk" and utf8.len(candidate.text) and split(candidate.text)
    if not text then
      yield(candidate)
    else
      local made = Candidate("zelk", candidate.start, candidate._end, text, "拆")
      if first then
        yield(made)
        yield(candidate)
      else
        yield(candidate)
        yield(made)
      end
    end
  end
end

-- The filter, and the split alone, which the tests compare with zelk-split's.
return { func = filter, split = split }
